// The machine catalogue: the lookups, the ROM slot rule, and the facts the
// menu and the state file rely on.
#include <gtest/gtest.h>

#include <set>

#include "models/catalogue.h"
#include "models/tables.h"

namespace {

TEST(Catalogue, RomSlotRule) {
    struct Case {
        const char* library;
        uint32_t id;
        int slot;
    };
    const Case cases[] = {
        {"ZelkorA", 256, 1}, {"ZelkorA", 257, 2}, {"ZelkorA", 258, 3}, {"ZelkorA", 999, 3},
        {"ZelkorA", 255, 3}, {"ZelkorA", 0, 3},   {"Zelkor", 252, 1},  {"Zelkor", 253, 2},
        {"Zelkor", 254, 3},  {"Zelkor", 258, 3},  {"Kavro", 260, 1},   {"Kavro", 262, 2},
        {"Kavro", 261, 2},   {"Kavro", 999, 2},   {"Kavro", 259, 2},   {"Kavro", 0xFFFFFFFF, 2},
    };
    for (const Case& c : cases) {
        const CatalogueMachine* machine = MachineOfLibrary(c.library);
        ASSERT_NE(machine, nullptr) << c.library;
        EXPECT_EQ(RomSlotFor(*machine, c.id), c.slot) << c.library << " " << c.id;
    }
}

TEST(Catalogue, LookupsFindTheirMachineOrNothing) {
    EXPECT_EQ(MachineOfItem(253)->library, "Zelkor");
    EXPECT_EQ(MachineOfItem(262)->library, "Kavro");
    EXPECT_EQ(MachineOfItem(261), nullptr);  // a gap in Kavro's items
    EXPECT_EQ(MachineOfItem(255), nullptr);
    EXPECT_EQ(MachineOfWord(kMachinePC1500A)->library, "ZelkorA");
    EXPECT_EQ(MachineOfWord(kMachinePC2)->OptimisedItem(), 262);
    EXPECT_EQ(MachineOfWord(0), nullptr);
    EXPECT_EQ(MachineOfLibrary("zelkora"), nullptr);
    EXPECT_EQ(ModuleOfItem(static_cast<int>(kModuleCE161))->text, "Module mémoire CE-161  : 16 Ko");
    EXPECT_FALSE(ModuleOfItem(static_cast<int>(kModuleLastSoftware))->implemented);
    EXPECT_EQ(ModuleOfItem(static_cast<int>(kModuleNone) - 1), nullptr);
}

// Every machine has its model library; no item or word is taken twice; the
// modules run kModuleNone to kModuleLastSoftware in order, the memory ones
// first.
TEST(Catalogue, EntriesAreConsistent) {
    std::set<int> items;
    std::set<uint32_t> words;
    for (const CatalogueMachine& machine : kCatalogueMachines) {
        EXPECT_NE(ModelTablesByLibrary(machine.library), nullptr) << machine.library;
        EXPECT_TRUE(words.insert(machine.word).second) << machine.library;
        for (const RomItem& rom : machine.roms) EXPECT_TRUE(items.insert(rom.id).second) << rom.id;
    }
    uint32_t expected = kModuleNone;
    for (const CatalogueModule& module : kCatalogueModules) {
        EXPECT_EQ(module.id, expected++);
        EXPECT_FALSE(items.count(static_cast<int>(module.id))) << module.id;
        EXPECT_EQ(module.implemented, module.id < kModuleFirstSoftware) << module.id;
    }
    EXPECT_EQ(expected, kModuleLastSoftware + 1);
}

}  // namespace
