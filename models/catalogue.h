// The machine catalogue: the machines the Configuration menu offers, each
// with its library, its Machine word and its ROM items (one per slot, the
// optimised ROM last), the memory modules with their identifiers and texts,
// and the machine of a first start. The menu, the first-start defaults, the
// machine change, the model libraries' slot rule and the marks a state file
// brings back are all derived from it.
//
//   const CatalogueMachine* machine = MachineOfItem(id);  // a ROM item
//   int slot = RomSlotFor(*machine, id);                  // 1..machine->Slots()
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "cpu/record.h"  // the Machine and Module words

// A Configuration item that chooses a machine and the ROM of one slot.
struct RomItem {
    int id;
    std::string_view text;
};

struct CatalogueMachine {
    std::string_view library;  // also the prefix of its slot files, "<library>-rom<N>.bin"
    uint32_t word;             // the record's Machine word
    std::span<const RomItem> roms;  // menu order: item N chooses slot N; the last is the optimised ROM

    constexpr int Slots() const { return static_cast<int>(roms.size()); }
    // The item a state file marks when it brings this machine back.
    constexpr int OptimisedItem() const { return roms.back().id; }
};

struct CatalogueModule {
    uint32_t id;  // the record's Module word and the menu item
    std::string_view text;
    bool implemented;  // a memory module; the software modules only warn
};

namespace catalogue_data {

inline constexpr RomItem kZelkorRoms[] = {
    {252, "Sharp PC 1500 Rom première génération"},
    {253, "Sharp PC 1500 Rom seconde génération"},
    {254, "Sharp PC 1500 Rom optimisée"},
};
inline constexpr RomItem kZelkorARoms[] = {
    {256, "Sharp PC 1500A Rom première génération"},
    {257, "Sharp PC 1500A Rom seconde génération"},
    {258, "Sharp PC 1500A Rom optimisée"},
};
inline constexpr RomItem kKavroRoms[] = {
    {260, "Tandy Kavro Rom première génération"},
    {262, "Tandy Kavro Rom optimisée"},
};

}  // namespace catalogue_data

// In menu order.
inline constexpr CatalogueMachine kCatalogueMachines[] = {
    {"Zelkor", kMachinePC1500, catalogue_data::kZelkorRoms},
    {"ZelkorA", kMachinePC1500A, catalogue_data::kZelkorARoms},
    {"Kavro", kMachinePC2, catalogue_data::kKavroRoms},
};

// In menu order, kModuleNone to kModuleLastSoftware.
inline constexpr CatalogueModule kCatalogueModules[] = {
    {kModuleNone, "Pas de module mémoire", true},
    {kModuleCE151, "Module mémoire CE-151  : 4 Ko", true},
    {kModuleCE159, "Module mémoire CE-159  : 8 Ko", true},
    {kModuleCE161, "Module mémoire CE-161  : 16 Ko", true},
    {kModuleMaximum, "Module mémoire Maximum : 20 Ko", true},
    {kModuleFirstSoftware, "CE-501A : Module développement graphiques", false},
    {kModuleFirstSoftware + 1, "CE-501B : Module graphiques commerciaux", false},
    {kModuleFirstSoftware + 2, "CE-502A : Module statistiques générales", false},
    {kModuleFirstSoftware + 3, "CE-502B : Module distribution statistique", false},
    {kModuleFirstSoftware + 4, "CE-503A : Module ingénerie électrique", false},
    {kModuleFirstSoftware + 5, "CE-503B : Module analyse de circuits", false},
    {kModuleFirstSoftware + 6, "CE-504A : Module finance", false},
    {kModuleFirstSoftware + 7, "CE-505A : Module mathématique", false},
    {kModuleLastSoftware, "CE-507A : Module calcul", false},
};

// A first start: the PC-1500A with its optimised ROM and the CE-161.
struct FirstStartChoice {
    const CatalogueMachine& machine;
    int romItem;
    uint32_t module;
};
inline constexpr FirstStartChoice kFirstStart{kCatalogueMachines[1], kCatalogueMachines[1].OptimisedItem(), kModuleCE161};

// Every ROM item of every machine, in menu order.
inline constexpr size_t kRomItemCount = [] {
    size_t n = 0;
    for (const CatalogueMachine& machine : kCatalogueMachines) n += machine.roms.size();
    return n;
}();

// The machine of a ROM item, of a Machine word, of a library name; nullptr
// for any other.
const CatalogueMachine* MachineOfItem(int id);
const CatalogueMachine* MachineOfWord(uint32_t word);
const CatalogueMachine* MachineOfLibrary(std::string_view library);

// The module of a menu item (its Module word), or nullptr.
const CatalogueModule* ModuleOfItem(int id);

// The slot (1..Slots()) that a ROM identifier chooses: the place of its item
// in the machine's list; any other identifier chooses the last slot.
int RomSlotFor(const CatalogueMachine& machine, uint32_t romId);
