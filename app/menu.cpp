/*
 * Builds the menu bar as constant tables at compile time, with the machine ROM items and module
 * items taken from the catalogue, and answers lookups over them. The Configuration popup is laid
 * out twice by the same function: once to count its items and once to fill an array of that count,
 * so its size follows the catalogue. The lists of machine, module and greyed items are assembled
 * from the same sources.
 */
#include "app/menu.h"

#include <array>

#include "models/catalogue.h"

namespace {

// The Configuration popup: the machines' ROM items, the peripherals, the
// memory modules and then the software modules, Hard Reset; a separator
// after each group.
constexpr MenuItem kPeripherals[] = {
    {201, "CE-150 Imprimante Rom première génération"},
    {202, "CE-150 Imprimante Rom seconde génération"},
    {203, "CE-150 Imprimante Rom optimisée"},
    {kMenuSeparator, ""},
    {204, "CE-153 Tablette"},
    {kMenuSeparator, ""},
    {205, "CE-158 RS-232"},
    {kMenuSeparator, ""},
};

constexpr MenuItem kHardReset = {250, "&Hard Reset"};

// Lays the popup out into `out` (when given); returns the number of items.
constexpr size_t LayOutConfiguration(MenuItem* out) {
    // With `out` null, only the count advances, which lets BuildConfiguration size its array in a
    // constant expression.
    size_t n = 0;
    const auto add = [&](MenuItem item) {
        if (out) out[n] = item;
        ++n;
    };
    for (const CatalogueMachine& machine : kCatalogueMachines) {
        for (const RomItem& rom : machine.roms) add({rom.id, rom.text});
        // Each machine's ROM items are followed by one separator, even when a machine has no ROM
        // items.
        add({kMenuSeparator, ""});
    }
    for (const MenuItem& item : kPeripherals) add(item);
    for (size_t k = 0; k < std::size(kCatalogueModules); ++k) {
        const CatalogueModule& module = kCatalogueModules[k];
        // A separator goes where the `implemented` flag changes between neighbours: implemented,
        // implemented, then not implemented gets one separator, before the third.
        if (k > 0 && module.implemented != kCatalogueModules[k - 1].implemented) add({kMenuSeparator, ""});
        add({static_cast<int>(module.id), module.text});
    }
    // Closes the module group so that Hard Reset stands alone at the end.
    add({kMenuSeparator, ""});
    add(kHardReset);
    return n;
}

constexpr auto BuildConfiguration() {
    // The first call only counts; its result fixes the array's length.
    std::array<MenuItem, LayOutConfiguration(nullptr)> items{};
    LayOutConfiguration(items.data());
    return items;
}
constexpr auto kConfiguration = BuildConfiguration();

constexpr MenuItem kEmulator[] = {
    {263, "&Clavier ..."},
    {kMenuSeparator, ""},
    {264, "&Mode débug"},
    {265, "&Fréquence maximale"},
    {266, "Fréquence &originale"},
    {kMenuSeparator, ""},
    {267, "Pixels &2*2"},
    {268, "Pixels &3*3"},
    {kMenuSeparator, ""},
    {100, "&Sauver un programme ..."},
    {101, "&Charger un programme ..."},
    {103, "Co&ller un texte"},
    {104, "Charger en &mémoire ..."},
    {105, "Sauver la mémoi&re ..."},
    {kMenuSeparator, ""},
    {106, "So&n"},
    {kMenuSeparator, ""},
    {102, "&Quitter"},
};

constexpr MenuItem kDebug[] = {
    {300, "Fichier Trace ..."},
    {301, "Mode Pas à Pas ..."},
    {302, "Desassemblage ..."},
    {303, "Dump mémoire ..."},
    {kMenuSeparator, ""},
    {304, "Registres ..."},
    {305, "Ports ..."},
    {kMenuSeparator, ""},
    {306, "Stack Basic ..."},
    {307, "Registres arithmétiques ..."},
    {308, "Variables fixes ..."},
    {kMenuSeparator, ""},
    {309, "Mode reserve ..."},
};

constexpr MenuItem kInformations[] = {
    {400, "&De l'aide ..."},
    {401, "&A propos de ..."},
};

constexpr MenuPopup kMenuBar[] = {
    {"&Configuration", kConfiguration},
    {"&Emulateur", kEmulator},
    {"&Debug", kDebug},
    {"&Informations", kInformations},
};

constexpr auto kMachineItems = [] {
    // Filled in the popup's order; kRomItemCount must equal the number of ROM items across all
    // machines.
    std::array<int, kRomItemCount> items{};
    size_t n = 0;
    for (const CatalogueMachine& machine : kCatalogueMachines)
        for (const RomItem& rom : machine.roms) items[n++] = rom.id;
    return items;
}();

constexpr auto kModuleItems = [] {
    std::array<int, std::size(kCatalogueModules)> items{};
    for (size_t n = 0; n < items.size(); ++n) items[n] = static_cast<int>(kCatalogueModules[n].id);
    return items;
}();

// 201, 202 and 203 are the three CE-150 items, followed by CE-153 and CE-158.
constexpr int kPeripheralItems[] = {kCmdCe150First, kCmdCe150First + 1, kCmdCe150Last, kCmdCe153, kCmdCe158};

constexpr auto kConfigurationItems = [] {
    // Hard Reset is not among these items, so it stays usable while the machine runs.
    std::array<int, kMachineItems.size() + std::size(kPeripheralItems) + kModuleItems.size()> items{};
    size_t n = 0;
    for (int id : kMachineItems) items[n++] = id;
    for (int id : kPeripheralItems) items[n++] = id;
    for (int id : kModuleItems) items[n++] = id;
    return items;
}();

}  // namespace

std::span<const MenuPopup> MenuBar() { return kMenuBar; }

std::string_view MenuText(int id) {
    // Answered at once, because every separator has id 0 and no text.
    if (id == kMenuSeparator) return {};
    for (const MenuPopup& popup : kMenuBar)
        for (const MenuItem& item : popup.items)
            if (item.id == id) return item.text;
    return {};
}

std::span<const int> MachineItems() { return kMachineItems; }

std::span<const int> ModuleItems() { return kModuleItems; }

std::span<const int> ConfigurationItems() { return kConfigurationItems; }
