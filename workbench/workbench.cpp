/*
 * Defines the four table layouts (field names, capacities, grid columns, sort fields) and the
 * folder-level work on the three knowledge tables. LoadTableFiles and SaveModifiedTableFiles go
 * through LoadTable and SaveTable, collecting one message per failed file instead of stopping.
 * TableDirectory picks the folder and, when installed, seeds it with the default files.
 */
#include "workbench/workbench.h"

#include <system_error>

#include "host/paths.h"
#include "workbench/table_file.h"

namespace {

constexpr FieldLayout kMnemoFields[] = {
    {"PAGE", 2, "PAGE", 5},
    {"CODE", 2, "CODE", 6},
    {"MNEMO1", 20, "Pseudo Z80", 19},
    {"MNEMO2", 20, "LH5801", 18},
};
constexpr FieldLayout kRomFields[] = {
    {"LABEL", 10, "LABEL", 9},   {"ADDRESS", 4, "ADDR", 6}, {"CODE", 2, "CODE", 4},
    {"HEXA", 32, "HEXA", 19},    {"MNEMO", 20, "MNEMO", 18}, {"COMMENT", 80, "COMMENT", 80},
};
constexpr FieldLayout kAddrFields[] = {
    {"LABEL", 10, "LABEL", 10},
    {"ADDRESS", 4, "ADDR", 6},
    {"COMMENT", 80, "COMMENT", 80},
};
constexpr FieldLayout kSbrFields[] = {
    {"CODE", 2, "CODE", 4},
    {"MNEMO", 20, "Special SBR params", 19},
};

}  // namespace

const TableLayout kMnemoLayout{"Mnemo", kMnemoFields, -1};
// RomField::ADDRESS and the others index into the arrays above, so each array's order must match
// its enum; -1 keeps Mnemo in file order.
const TableLayout kRomLayout{"ROM", kRomFields, RomField::ADDRESS};
const TableLayout kAddrLayout{"ADDR", kAddrFields, AddrField::ADDRESS};
const TableLayout kSbrLayout{"SBR", kSbrFields, SbrField::CODE};

void Workbench::SetBusy(bool busy) {
    // busyChanged runs only on a real change.
    if (busy_ == busy) return;
    busy_ = busy;
    if (busyChanged) busyChanged(busy);
}

void ClearModifiedFlags(Workbench& wb) {
    wb.rom.SetModified(false);
    ClearKnowledgeModifiedFlags(wb);
}

void ClearKnowledgeModifiedFlags(Workbench& wb) {
    for (Table* t : {&wb.mnemo, &wb.addr, &wb.sbr}) t->SetModified(false);
}

std::vector<std::string> LoadTableFiles(Workbench& wb, const std::filesystem::path& directory) {
    std::vector<std::string> messages;
    // A file that is missing leaves its table empty but does not keep the
    // others from loading.
    const std::pair<Table*, const char*> files[] = {{&wb.sbr, kSbrFile}, {&wb.addr, kAddrFile}, {&wb.mnemo, kMnemoFile}};
    for (const auto& [table, name] : files) {
        std::string error = LoadTable(*table, directory / name);
        if (!error.empty()) messages.push_back(std::move(error));
    }
    ClearModifiedFlags(wb);
    return messages;
}

std::vector<std::string> SaveModifiedTableFiles(Workbench& wb, const std::filesystem::path& directory) {
    std::vector<std::string> messages;
    const std::pair<Table*, const char*> files[] = {{&wb.mnemo, kMnemoFile}, {&wb.addr, kAddrFile}, {&wb.sbr, kSbrFile}};
    for (const auto& [table, name] : files) {
        if (!table->modified()) continue;
        std::string error = SaveTable(*table, directory / name);
        // A table that fails keeps its flag, so a later call tries it again.
        if (error.empty()) table->SetModified(false);
        else messages.push_back(std::move(error));
    }
    return messages;
}

std::filesystem::path TableDirectory(std::vector<std::string>* messages) {
    if (!RunningInstalled()) return ProgramDirectory();
    const std::filesystem::path user = std::filesystem::path(UserDataDirectory()) / "sifter";
    std::string error;
    // On failure the path is still returned; with no user data folder it is the relative path
    // "sifter".
    if (UserDataDirectory().empty()) error = "no home folder for Sifter's tables";
    else if (!MakeDirectories(user.string(), &error)) error = "cannot make the folder of Sifter's tables: " + error;
    if (!error.empty()) {
        messages->push_back(error);
        return user;
    }
    const std::filesystem::path defaults = std::filesystem::path(DataDirectory()) / "sifter";
    for (const char* name : {kMnemoFile, kAddrFile, kSbrFile}) {
        std::error_code failed;
        // A file the user already has is never overwritten by the default.
        if (std::filesystem::exists(user / name, failed)) continue;
        std::filesystem::copy_file(defaults / name, user / name, failed);
        if (failed) messages->push_back((user / name).string() + ": cannot copy the default table: " + failed.message());
    }
    return user;
}
