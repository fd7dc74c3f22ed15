// Memory files: the bytes of a file placed in either bank at an address, and
// a range of either bank written to a file. A file that does not fit (past
// FFFF, or over ME0 bytes the memory map does not store: ROM, absent RAM) is
// refused before any byte is placed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cpu/record.h"
#include "debugger/debugger.h"  // Bank, the two banks as the debugger names them

struct BankAddress {
    Bank bank;
    uint16_t address;
};

// "4000", "ME0:4000" or "ME1:F000" (hex, bank names in any case).
std::optional<BankAddress> ParseBankAddress(std::string_view text);

// "ME0" / "ME1".
const char* BankName(Bank bank);

struct MemoryFit {
    bool fits = true;
    bool pastEnd = false;     // the bytes run past FFFF
    uint16_t refused = 0;     // else the first ME0 address that keeps no byte
};

// Whether `size` bytes fit at `at` on this machine (its model and module).
MemoryFit CheckMemoryFit(const LH5801* m, BankAddress at, size_t size);

// Places the bytes (ME0 through the memory map, so system RAM's mirrors
// follow; ME1 as plain storage, without the ports' side effects). The caller
// has checked the fit.
void PlaceBytes(LH5801* m, BankAddress at, std::string_view bytes);

// `count` bytes from `at` (ME0 as the CPU reads them, ME1 as stored).
std::string TakeBytes(LH5801* m, BankAddress at, uint32_t count);
