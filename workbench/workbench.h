// Sifter's core: the four tables, their files, and the busy state of the
// long commands. Free of any toolkit; the window and `sifter-cli` both drive
// it. The rest of the surface:
//   table.h         the table type (rows, sort field, posting, hook)
//   table_file.h    the table text format
//   listing.h       ROM images, assembler sources, text listings
//   disassembler.h  the disassembly pass (whole or in slices) and the purge
//   worker.h        the thread the window runs the long commands on
//
//   Workbench wb;
//   std::vector<std::string> messages;
//   const auto tables = TableDirectory(&messages);
//   for (auto& message : LoadTableFiles(wb, tables)) show(message);
//   LoadRomImage(wb, "rom.bin", "C000", false);                 // listing.h
//   RunDisassemblyPass(wb, Dialect::LH5801, "C000", "FFFF");    // disassembler.h
//   SaveListing(wb, "rom.TXT");                                 // listing.h
//   for (auto& message : SaveModifiedTableFiles(wb, tables)) show(message);
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "workbench/table.h"

// Fields of each table, by index.
namespace MnemoField { enum : int { PAGE, CODE, MNEMO1, MNEMO2 }; }
namespace RomField { enum : int { LABEL, ADDRESS, CODE, HEXA, MNEMO, COMMENT }; }
namespace AddrField { enum : int { LABEL, ADDRESS, COMMENT }; }
namespace SbrField { enum : int { CODE, MNEMO }; }

// Fields, capacities, sort field and grid columns of each table.
extern const TableLayout kMnemoLayout;
extern const TableLayout kRomLayout;
extern const TableLayout kAddrLayout;
extern const TableLayout kSbrLayout;

// The table files, beside the program.
inline constexpr const char* kMnemoFile = "ASM1500.txt";
inline constexpr const char* kAddrFile = "ASMADDR.txt";
inline constexpr const char* kSbrFile = "ASMSBR.txt";

// Reports progress of a long command: rows or instructions done of about
// `total`. Returning false cancels the command, which then leaves the tables
// as they were before it started.
using Progress = std::function<bool(size_t done, size_t total)>;

class Worker;

struct Workbench {
    Table mnemo{kMnemoLayout};
    Table rom{kRomLayout};
    Table addr{kAddrLayout};
    Table sbr{kSbrLayout};

    // True while a long command runs on the worker thread (the "Busy" mark),
    // which then owns the four tables: nothing else may touch them until the
    // command is finished. Set and cleared by the Worker (worker.h) on the
    // thread that starts commands, and only read there.
    bool busy() const { return busy_; }
    // Called, on that thread, whenever busy() changes.
    std::function<void(bool)> busyChanged;

private:
    friend class Worker;
    void SetBusy(bool busy);
    bool busy_ = false;
};

void ClearModifiedFlags(Workbench& wb);
// Switching on forgets the edits of the three knowledge tables (they are not
// saved at close then) but keeps the mark of a listing that is not saved.
void ClearKnowledgeModifiedFlags(Workbench& wb);

// Window start: loads SBR, ADDR and Mnemo from their files in `directory`,
// each on its own, then clears the four modified flags. Returns one message
// per file that is missing or unreadable (that table stays empty) or that has
// a bad line (the rows before it are kept).
std::vector<std::string> LoadTableFiles(Workbench& wb, const std::filesystem::path& directory);

// Window close: saves Mnemo, ADDR and SBR, each only if modified, and clears
// the flag of each one written. Returns one message per file that could not be
// written; the others are still written.
std::vector<std::string> SaveModifiedTableFiles(Workbench& wb, const std::filesystem::path& directory);

// The folder of the table files. In the build tree, the program's own folder.
// Installed, the user's $XDG_DATA_HOME/zelkor/sifter, made at first start with
// copies of the installed defaults (PREFIX/share/zelkor/sifter), which are
// never written; a file the user already has is kept. Returns one message per
// thing that failed (the folder, a copy); the folder is returned all the same.
std::filesystem::path TableDirectory(std::vector<std::string>* messages);
