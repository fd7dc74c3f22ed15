/*
 * Parses bank-and-address text, checks whether a run of bytes fits in a bank, and copies bytes
 * into or out of a bank. CheckMemoryFit must pass before PlaceBytes, which does no range check of
 * its own.
 */
#include "app/memory_file.h"

#include <cctype>

#include "facts/hex.h"
#include "machine/memory.h"

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Whether ME0 address a stores what is written there.
bool Me0Keeps(const LH5801* m, uint16_t a) {
    if (a >= 0x8000) return false;
    // 7000–7FFF and 4000–47FF always keep their bytes; any other address below 8000 depends on
    // ME0WritableBelow7000 for this machine.
    if (a >= 0x7000 || (a >= 0x4000 && a < 0x4800)) return true;
    return ME0WritableBelow7000(m, a);
}

}  // namespace

std::optional<BankAddress> ParseBankAddress(std::string_view text) {
    Bank bank = Bank::ME0;
    if (StartsWithIgnoringCase(text, "ME0:")) {
        text.remove_prefix(4);
    } else if (StartsWithIgnoringCase(text, "ME1:")) {
        bank = Bank::ME1;
        text.remove_prefix(4);
    }
    // This rejects text such as "ME0:10000" before any parsing; text without a prefix goes to ME0.
    if (text.size() > 4) return std::nullopt;  // an address is at most four digits
    const auto address = ParseHex(text, 0xFFFF);
    if (!address) return std::nullopt;
    return BankAddress{bank, static_cast<uint16_t>(*address)};
}

const char* BankName(Bank bank) { return bank == Bank::ME0 ? "ME0" : "ME1"; }

MemoryFit CheckMemoryFit(const LH5801* m, BankAddress at, size_t size) {
    // Checked first: FFF0 with 0x20 bytes reaches 0x10010, so pastEnd is set and no address is
    // scanned.
    if (at.address + size > 0x10000) return {false, true, 0};
    if (at.bank == Bank::ME0)
        for (size_t i = 0; i < size; ++i) {
            const auto a = static_cast<uint16_t>(at.address + i);
            // The scan stops at the first refused address: 0x100 bytes at 7F80 report 8000.
            if (!Me0Keeps(m, a)) return {false, false, a};
        }
    return {};
}

void PlaceBytes(LH5801* m, BankAddress at, std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto a = static_cast<uint16_t>(at.address + i);
        const auto v = static_cast<uint8_t>(bytes[i]);
        if (at.bank == Bank::ME0) ME0Write(m, a, v);
        else m->ME1[a] = v;
    }
}

std::string TakeBytes(LH5801* m, BankAddress at, uint32_t count) {
    std::string bytes(count, '\0');
    for (uint32_t i = 0; i < count; ++i) {
        // The uint16_t cast would wrap past FFFF, so callers keep the address plus `count` within
        // 0x10000.
        const auto a = static_cast<uint16_t>(at.address + i);
        bytes[i] = static_cast<char>(at.bank == Bank::ME0 ? ME0Read(m, a) : m->ME1[a]);
    }
    return bytes;
}
