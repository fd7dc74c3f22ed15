#include "workbench/disassembler.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "workbench/hex.h"

namespace {

std::string InvalidAddress(std::string_view text) { return "Invalid address \"" + std::string(text) + "\" !"; }

// Whether a comment already carries the text a pass would append, so that a
// second pass over the same range adds nothing.
bool Holds(std::string_view comment, std::string_view text) {
    if (text.empty() || comment == text) return true;
    const std::string appended = std::string(text) + ' ';
    return comment.find(appended) != std::string_view::npos || comment.ends_with(text);
}

// A target computed without wrapping at 64 K: at least four digits, and a
// minus sign below 0000.
std::string TargetText(int64_t target) {
    if (target >= 0) return HexText(static_cast<uint32_t>(target), 4);
    std::string text = "-";
    text += HexText(static_cast<uint32_t>(-target), 4);
    return text;
}

// A hex text of whole bytes that begins with `code`: the bytes an
// instruction's row keeps in HEXA.
bool HoldsBytes(const std::string& hexa, const std::string& code) {
    if (hexa.size() < 4 || hexa.size() % 2 != 0 || hexa.compare(0, code.size(), code) != 0) return false;
    return hexa.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

}  // namespace

void PassEnd::Set(std::string text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
}

std::string PassEnd::Get() const {
    std::lock_guard lock(mutex_);
    return text_;
}

DisassemblyPass::DisassemblyPass(Workbench& wb, Dialect dialect, std::string from, std::string to)
    : wb_(wb), field_(dialect == Dialect::PseudoZ80 ? MnemoField::MNEMO1 : MnemoField::MNEMO2),
      end_(std::move(to)), wasModified_(wb.rom.modified()) {
    if (!ParseHex(from)) Stop(InvalidAddress(from));
    else if (!ParseHex(end_)) Stop(InvalidAddress(end_));
    else if ((row_ = wb_.rom.Find(RomField::ADDRESS, from)) == Table::npos) Stop(StartRowMissing(from));
    layout_ = wb_.rom.layoutRevision();
}

// Why no row starts at `from`: it lies among the bytes of an instruction whose
// operand rows Clean removed, or the listing has no such address at all.
std::string DisassemblyPass::StartRowMissing(const std::string& from) const {
    const uint32_t wanted = *ParseHex(from);
    for (size_t row = 0; row < wb_.rom.size(); ++row) {
        const std::optional<uint32_t> address = ParseHex(wb_.rom.at(row, RomField::ADDRESS));
        if (address && *address < wanted && wanted < *address + Held(row))
            return "FROM " + from + " lies inside the instruction at " + wb_.rom.at(row, RomField::ADDRESS) +
                   ", whose operand rows Clean removed: start the pass at " + wb_.rom.at(row, RomField::ADDRESS) +
                   " or at another row's address";
    }
    return "No row of the listing has the address " + from + " (FROM): the pass has nowhere to start";
}

void DisassemblyPass::Stop(std::string error) {
    done_ = true;
    if (error_.empty()) error_ = std::move(error);
}

bool DisassemblyPass::Step(size_t count) {
    for (; count > 0 && !done_; --count) {
        if (wb_.rom.layoutRevision() != layout_) {
            Stop("The listing changed during the pass; it stopped after " + std::to_string(instructions_) +
                 " instructions");
            break;
        }
        if (!StillInRange()) break;
        DecodeOne();
    }
    return !done_;
}

void DisassemblyPass::Undo() {
    if (wb_.rom.layoutRevision() == layout_) {
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) wb_.rom.Post(it->first, std::move(it->second));
        wb_.rom.SetModified(wasModified_);
    }
    undo_.clear();
    instructions_ = 0;
    done_ = true;
}

bool DisassemblyPass::StillInRange() {
    const std::optional<uint32_t> end = ParseHex(end_);
    if (!end) {
        Stop(InvalidAddress(end_));
        return false;
    }
    const std::string& text = wb_.rom.at(row_, RomField::ADDRESS);
    const std::optional<uint32_t> current = ParseHex(text);
    if (!current) {
        Stop("The row after the last instruction has no address (\"" + text + "\"); the pass stopped there");
        return false;
    }
    if (*end < *current) Stop();
    start_ = *current;
    return !done_;
}

// How many bytes a row holds: its own, and after a purge those its HEXA
// keeps for the addresses up to the next row's.
size_t DisassemblyPass::Held(size_t row) const {
    const std::string& hexa = wb_.rom.at(row, RomField::HEXA);
    if (!HoldsBytes(hexa, wb_.rom.at(row, RomField::CODE))) return 1;
    const size_t kept = hexa.size() / 2;
    if (row + 1 >= wb_.rom.size()) return kept;
    const std::optional<uint32_t> here = ParseHex(wb_.rom.at(row, RomField::ADDRESS));
    const std::optional<uint32_t> next = ParseHex(wb_.rom.at(row + 1, RomField::ADDRESS));
    if (!here || !next || *next <= *here) return 1;
    return std::min<size_t>(kept, *next - *here);
}

std::string DisassemblyPass::ByteAt(size_t row, size_t offset) const {
    if (offset == 0) return wb_.rom.at(row, RomField::CODE);
    return wb_.rom.at(row, RomField::HEXA).substr(offset * 2, 2);
}

// The byte after the last one taken, without moving; "" if no row holds it.
std::string DisassemblyPass::NextByte() const {
    if (offset_ + 1 < Held(row_)) return ByteAt(row_, offset_ + 1);
    if (row_ + 1 >= wb_.rom.size()) return "";
    return wb_.rom.at(row_ + 1, RomField::CODE);
}

// Takes the next byte of the instruction and appends it: from the bytes the
// row holds, else from the next row if that row has the byte's address. Past
// the last row the last byte stands in and the pass will end with this
// instruction; a byte that no row holds is noted in `missing_`.
std::string DisassemblyPass::TakeByte(std::string& bytes) {
    const uint32_t wanted = start_ + taken_;
    ++taken_;
    if (offset_ + 1 < Held(row_)) {
        ++offset_;
    } else if (row_ + 1 >= wb_.rom.size()) {
        ranOut_ = true;
    } else if (ParseHex(wb_.rom.at(row_ + 1, RomField::ADDRESS)) == wanted) {
        ++row_;
        offset_ = 0;
    } else {
        if (missing_.empty())
            missing_ = "The pass stopped at " + HexText(start_, 4) + ": its instruction needs the byte of " +
                       HexText(wanted, 4) + ", which no row holds (the next row is " +
                       wb_.rom.at(row_ + 1, RomField::ADDRESS) + ")";
        return "00";
    }
    std::string byte = ByteAt(row_, offset_);
    bytes += byte;
    return byte;
}

void DisassemblyPass::IndexMnemo() {
    firstPage_.clear();
    fdPage_.clear();
    const Table& mnemo = wb_.mnemo;
    for (size_t i = 0; i < mnemo.size(); ++i) {
        const std::string& code = mnemo.at(i, MnemoField::CODE);
        firstPage_.try_emplace(code, i);  // the first row in table order, whatever its page
        if (mnemo.at(i, MnemoField::PAGE) == "FD") fdPage_.try_emplace(code, i);
    }
    mnemoRevision_ = mnemo.revision();
    mnemoIndexed_ = true;
}

// The pattern of a code in the pass's dialect; "?" without one (an empty
// pattern counts as none, so that the purge keeps the instruction's row).
std::string DisassemblyPass::Lookup(const std::string& code, bool fdPage) {
    if (!mnemoIndexed_ || wb_.mnemo.revision() != mnemoRevision_) IndexMnemo();
    const auto& index = fdPage ? fdPage_ : firstPage_;
    const auto found = index.find(code);
    if (found == index.end()) return "?";
    const std::string& pattern = wb_.mnemo.at(found->second, field_);
    return pattern.empty() ? "?" : pattern;
}

void DisassemblyPass::DecodeOne() {
    const size_t startRow = row_;
    offset_ = 0;
    taken_ = 1;
    missing_.clear();
    comment_.clear();
    std::string bytes = wb_.rom.at(row_, RomField::CODE);
    std::string pattern;
    if (bytes == "FD") pattern = Lookup(TakeByte(bytes), true);
    else pattern = Lookup(bytes, false);

    // A special subroutine call: the byte after the call names an SBR row
    // whose parameter pattern replaces the rest of the call's pattern.
    const size_t n = pattern.find('n');
    if (pattern.starts_with("SBR") && n != std::string::npos) {
        const std::string next = NextByte();
        const size_t sbr = next.empty() ? Table::npos : wb_.sbr.Find(SbrField::CODE, next);
        if (sbr != Table::npos) pattern = pattern.substr(0, n + 1) + wb_.sbr.at(sbr, SbrField::MNEMO);
    }

    const size_t firstN = pattern.find('n'), firstPp = pattern.find("pp");
    if (firstN != std::string::npos && firstPp != std::string::npos && firstPp < firstN)
        SubstituteAddresses(pattern, bytes);
    SubstituteBytes(pattern, bytes);
    SubstituteAddresses(pattern, bytes);
    SubstituteJumps(pattern, bytes, true);
    SubstituteJumps(pattern, bytes, false);

    if (!missing_.empty()) {
        Stop(missing_);
        return;
    }
    // The next instruction starts at a row: one that ends among the bytes a
    // row holds would leave the rest of them without a row.
    if (!ranOut_ && offset_ + 1 < Held(row_)) {
        Stop("The pass stopped at " + HexText(start_, 4) + ": its instruction now takes " + std::to_string(taken_) +
             (taken_ == 1 ? " byte" : " bytes") + ", but its row holds " + wb_.rom.at(row_, RomField::HEXA) +
             " and the bytes after them have no row of their own (Clean removed them)");
        return;
    }
    const bool lastRow = ranOut_ || row_ + 1 >= wb_.rom.size();
    if (!lastRow) {
        ++row_;
        offset_ = 0;
    }
    Store(startRow, pattern, bytes);
    if (lastRow) Stop();
}

void DisassemblyPass::SubstituteBytes(std::string& pattern, std::string& bytes) {
    for (size_t at; (at = pattern.find('n')) != std::string::npos;) {
        std::string byte = "&";
        byte += TakeByte(bytes);
        pattern.replace(at, 1, byte);
    }
}

void DisassemblyPass::SubstituteAddresses(std::string& pattern, std::string& bytes) {
    for (size_t at; (at = pattern.find("pp")) != std::string::npos;) {
        std::string address = TakeByte(bytes);
        address += TakeByte(bytes);
        pattern.replace(at, 2, "&" + address);
        const size_t named = wb_.addr.Find(AddrField::ADDRESS, address);
        if (named != Table::npos) comment_ = wb_.addr.at(named, AddrField::COMMENT);
    }
}

void DisassemblyPass::SubstituteJumps(std::string& pattern, std::string& bytes, bool forward) {
    const char* placeholder = forward ? "+e" : "-e";
    for (size_t at; (at = pattern.find(placeholder)) != std::string::npos;) {
        const std::string d = TakeByte(bytes);
        pattern.replace(at, 2, std::string(forward ? "+&" : "-&") + d);
        // The displacement counts from the address of its own byte.
        const int64_t a = static_cast<int64_t>(start_) + taken_ - 1;
        const int64_t displacement = ParseHex(d).value_or(0);
        const std::string target = TargetText(forward ? a + displacement + 1 : a + 1 - displacement);
        comment_ = forward ? "Jump to " : "Jump back to ";
        const size_t named = wb_.addr.Find(AddrField::ADDRESS, target);
        if (named != Table::npos && !wb_.addr.at(named, AddrField::LABEL).empty())
            comment_ += wb_.addr.at(named, AddrField::LABEL) + " (" + target + ")";
        else
            comment_ += target;
    }
}

void DisassemblyPass::Store(size_t startRow, const std::string& pattern, const std::string& bytes) {
    Table::Row row = wb_.rom.row(startRow);
    undo_.emplace_back(startRow, row);
    row[RomField::MNEMO] = pattern;
    row[RomField::HEXA] = bytes;
    std::string& comment = row[RomField::COMMENT];
    if (!Holds(comment, comment_)) {
        // One space keeps a comment from the ADDR table apart from the new text.
        if (!comment.empty() && comment.back() != ' ') comment += ' ';
        comment += comment_ + ' ';
    }
    wb_.rom.Post(startRow, std::move(row));  // the address is unchanged: the row stays where it is
    ++instructions_;
}

PassResult RunDisassemblyPass(Workbench& wb, Dialect dialect, std::string_view from, const PassEnd& to,
                              const Progress& progress) {
    DisassemblyPass pass(wb, dialect, std::string(from), to.Get());
    while (pass.Step(64)) {
        if (progress && !progress(pass.row(), wb.rom.size())) {
            pass.Undo();
            return {"", 0, true};
        }
        pass.SetEnd(to.Get());
    }
    return {pass.error(), pass.instructions(), false};
}

PassResult RunDisassemblyPass(Workbench& wb, Dialect dialect, std::string_view from, std::string_view to,
                              const Progress& progress) {
    return RunDisassemblyPass(wb, dialect, from, PassEnd(std::string(to)), progress);
}

PurgeResult Purge(Workbench& wb, const Progress& progress) {
    auto blank = [](const Table::Row& row) { return row[RomField::MNEMO].find_first_not_of(' ') == std::string::npos; };
    // The scan is where a cancel can land; the removal is one sweep after it.
    size_t doomed = 0;
    for (size_t i = 0; i < wb.rom.size(); ++i) {
        if (blank(wb.rom.row(i))) ++doomed;
        if (progress && i % 1024 == 0 && !progress(i, wb.rom.size())) return {0, true};
    }
    if (doomed == 0) return {};
    return {wb.rom.RemoveIf(blank), false};
}
