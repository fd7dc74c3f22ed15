// The PC keys that stand for keys of the machine: host virtual-key codes and
// the key index (skin entry) each one presses. The window's key presses, the
// keyboard picture of the "Clavier ..." dialog and the tests read this one
// table.
#pragma once

#include <array>
#include <cstdint>

namespace pc_keys_data {

// Host virtual-key codes 8-163 and their key indices.
struct PcKey {
    uint8_t code;
    uint8_t key;
};
inline constexpr PcKey kPcKeys[] = {
    {8, 25},    {9, 55},    {13, 60},   {16, 8},    {27, 1},    {32, 57},   {37, 53},   {38, 59},
    {39, 65},   {40, 58},   {44, 47},   {63, 47},   {46, 48},   {59, 48},   {48, 61},   {96, 61},
    {49, 49},   {97, 49},   {50, 50},   {98, 50},   {51, 51},   {99, 51},   {52, 35},   {100, 35},
    {53, 36},   {101, 36},  {54, 37},   {102, 37},  {55, 21},   {103, 21},  {56, 22},   {104, 22},
    {57, 23},   {105, 23},  {106, 38},  {107, 64},  {109, 52},  {110, 62},  {111, 24},  {112, 2},
    {113, 3},   {114, 4},   {115, 5},   {116, 6},   {117, 7},   {162, 56},  {163, 56},
};
// Letters A-Z (codes 65-90) in order.
inline constexpr uint8_t kLetterKeys[26] = {26, 44, 42, 28, 13, 29, 30, 31, 18, 32, 33, 34, 46,
                                            45, 19, 20, 11, 14, 27, 15, 17, 43, 12, 41, 16, 40};

inline constexpr auto kPcKeyTable = [] {
    std::array<uint8_t, 256> table{};
    for (const PcKey& k : kPcKeys) table[k.code] = k.key;
    for (int i = 0; i < 26; ++i) table[65 + i] = kLetterKeys[i];
    return table;
}();

}  // namespace pc_keys_data

// The key index of a host virtual-key code, 0 when it has none.
constexpr uint32_t PcKeyIndex(int virtualKeyCode) {
    if (virtualKeyCode < 8 || virtualKeyCode > 163) return 0;
    return pc_keys_data::kPcKeyTable[static_cast<size_t>(virtualKeyCode)];
}
