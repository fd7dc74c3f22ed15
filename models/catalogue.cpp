/*
 * Looks up entries in the constant catalogue tables by linear search, returning the first match or
 * nullptr. RomSlotFor maps a ROM identifier to its 1-based position in the machine's list.
 */
#include "models/catalogue.h"

const CatalogueMachine* MachineOfItem(int id) {
    for (const CatalogueMachine& machine : kCatalogueMachines)
        for (const RomItem& rom : machine.roms)
            if (rom.id == id) return &machine;
    return nullptr;
}

const CatalogueMachine* MachineOfWord(uint32_t word) {
    for (const CatalogueMachine& machine : kCatalogueMachines)
        if (machine.word == word) return &machine;
    return nullptr;
}

const CatalogueMachine* MachineOfLibrary(std::string_view library) {
    for (const CatalogueMachine& machine : kCatalogueMachines)
        if (machine.library == library) return &machine;
    return nullptr;
}

const CatalogueModule* ModuleOfItem(int id) {
    for (const CatalogueModule& module : kCatalogueModules)
        if (static_cast<int>(module.id) == id) return &module;
    return nullptr;
}

int RomSlotFor(const CatalogueMachine& machine, uint32_t romId) {
    for (int slot = 1; slot <= machine.Slots(); ++slot)
        if (static_cast<uint32_t>(machine.roms[slot - 1].id) == romId) return slot;
    // An unknown identifier falls back to the last slot, the optimised ROM; e.g. Kavro with 261
    // finds neither 260 nor 262 and gives 2.
    return machine.Slots();
}
