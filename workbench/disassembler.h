// The disassembly pass over the ROM table, and the purge of operand rows.
//
// The pass walks the ROM rows from the row whose ADDRESS is the start text
// while the end address is not below the current row's address. For each
// instruction it takes the pattern of its opcode from the Mnemo table in the
// chosen dialect ("?" if none), lets an SBR row extend a special subroutine
// call's pattern, fills the placeholders from the following rows
//   n  -> &HH      pp -> &HHLL (comment: the ADDR comment of HHLL)
//   +e -> +&DD     -e -> -&DD  (comment: "Jump to " / "Jump back to " and
//                               the target, with its ADDR label if it has one)
// and writes MNEMO, HEXA and the comment into the instruction's first row.
// The operand rows stay, with an empty MNEMO, until the purge.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "workbench/workbench.h"

enum class Dialect { PseudoZ80, LH5801 };  // the Mnemo fields MNEMO1 and MNEMO2

// The end of a running pass (the TO field), which the window may move from
// its own thread while the pass runs on the worker thread.
class PassEnd {
public:
    explicit PassEnd(std::string text) : text_(std::move(text)) {}
    void Set(std::string text);
    std::string Get() const;

private:
    mutable std::mutex mutex_;
    std::string text_;
};

// A pass that runs in slices, so that its caller can report progress, move
// the end and cancel between them.
//
//   DisassemblyPass pass(wb, Dialect::LH5801, "C000", "C0FF");
//   while (pass.Step(64)) if (cancelled) { pass.Undo(); break; }
//   if (!pass.error().empty()) show(pass.error());
//
// Rows that Clean removed: an instruction's row keeps its bytes in HEXA, so a
// row holds the bytes of its address and of the addresses up to the next
// row's, and the pass takes operands from there. Where that cannot be done it
// stops with a message that says why, before changing the row: an operand
// byte that no row holds, or an instruction that now ends inside the bytes a
// row holds (its pattern changed since the purge), whose rest has no row.
class DisassemblyPass {
public:
    DisassemblyPass(Workbench& wb, Dialect dialect, std::string from, std::string to);
    DisassemblyPass(const DisassemblyPass&) = delete;
    DisassemblyPass& operator=(const DisassemblyPass&) = delete;

    // Decodes up to `count` instructions; true while there is more to do.
    bool Step(size_t count);
    // The end address is read again before every instruction, so the user may
    // change it while the pass runs.
    void SetEnd(std::string to) { end_ = std::move(to); }
    // Puts back every row the pass changed, as it was before, and its
    // modified mark; the pass is done then.
    void Undo();

    bool done() const { return done_; }
    // "" unless a start or end text is no hex number, no row has the start
    // address, a row holds no address, the bytes after a purge cannot be
    // read, or the ROM table was reordered under the pass.
    const std::string& error() const { return error_; }
    // Instructions decoded so far; the save commands are enabled by the first.
    size_t instructions() const { return instructions_; }
    // The row where the next instruction starts (for progress).
    size_t row() const { return row_; }

private:
    void Stop(std::string error = "");
    std::string StartRowMissing(const std::string& from) const;
    bool StillInRange();
    void DecodeOne();
    size_t Held(size_t row) const;
    std::string ByteAt(size_t row, size_t offset) const;
    std::string NextByte() const;
    std::string TakeByte(std::string& bytes);
    std::string Lookup(const std::string& code, bool fdPage);
    void IndexMnemo();
    void SubstituteBytes(std::string& pattern, std::string& bytes);
    void SubstituteAddresses(std::string& pattern, std::string& bytes);
    void SubstituteJumps(std::string& pattern, std::string& bytes, bool forward);
    void Store(size_t startRow, const std::string& pattern, const std::string& bytes);

    Workbench& wb_;
    int field_;
    std::string end_;
    size_t row_ = 0;     // the row of the last byte taken
    size_t offset_ = 0;  // which of the bytes that row holds
    uint32_t start_ = 0;  // address of the instruction being decoded
    uint32_t taken_ = 0;  // its bytes taken so far
    std::string missing_;  // why an operand byte could not be taken
    bool ranOut_ = false;  // an operand was missing past the last row
    bool done_ = false;
    std::string error_;
    std::string comment_;
    size_t instructions_ = 0;
    uint64_t layout_ = 0;
    uint64_t mnemoRevision_ = 0;
    bool mnemoIndexed_ = false;
    bool wasModified_ = false;
    std::vector<std::pair<size_t, Table::Row>> undo_;  // rows as they were before the pass
    std::unordered_map<std::string, size_t> firstPage_, fdPage_;
};

struct PassResult {
    std::string error;
    size_t instructions = 0;
    bool cancelled = false;  // the listing is as it was before the pass
};

// The whole pass in one call; `progress` hears of it every few dozen
// instructions, and a cancel puts back every row the pass changed. The end is
// read again between slices, so another thread may move it.
PassResult RunDisassemblyPass(Workbench& wb, Dialect dialect, std::string_view from, const PassEnd& to,
                              const Progress& progress = {});
PassResult RunDisassemblyPass(Workbench& wb, Dialect dialect, std::string_view from, std::string_view to,
                              const Progress& progress = {});

struct PurgeResult {
    size_t removed = 0;
    bool cancelled = false;  // nothing was removed
};

// Deletes every ROM row whose MNEMO is empty or only spaces. `progress` hears
// of the scan, and a cancel during it removes nothing.
PurgeResult Purge(Workbench& wb, const Progress& progress = {});
