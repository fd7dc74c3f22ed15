// Labels: names of addresses of the first bank, from our firmware's symbol
// file, Sifter's address table, user label files and the monitor's own
// `labels add`. Shown as NAME or NAME+n (the nearest label at or below, within
// kLabelReach bytes), usable in expressions.
//
// Symbol and user label files: one label per line, "HHHH NAME", optionally
// followed by " ; comment"; lines starting with ";" and empty lines are
// skipped. Sifter's ASMADDR.txt: tab-separated, a header naming the LABEL and
// ADDRESS columns.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cpu/record.h"

constexpr uint16_t kLabelReach = 0x100;

class Labels {
public:
    // A name: a letter or _ first, then letters, digits, _ . $ (what the
    // expression language can read back). Returns false for another name.
    bool Add(uint16_t address, std::string_view name);
    void Clear();

    // Each loader returns the number of labels added; each line it cannot
    // read adds "FILE:LINE: why" to `problems`. A file that cannot be opened
    // returns nullopt with the reason in `problems`.
    std::optional<size_t> LoadSymbolFile(const std::string& path, std::vector<std::string>* problems);
    std::optional<size_t> LoadAddressTable(const std::string& path, std::vector<std::string>* problems);
    size_t LoadSymbolText(std::string_view text, const std::string& source, std::vector<std::string>* problems);
    size_t LoadAddressTableText(std::string_view text, const std::string& source, std::vector<std::string>* problems);

    // Names are case-sensitive; the first found wins for Find.
    std::optional<uint16_t> Find(std::string_view name) const;
    // "NAME" at a labelled address, "NAME+n" within reach, else "".
    std::string Describe(uint16_t address) const;
    // The label exactly at `address`, or "".
    std::string_view At(uint16_t address) const;

    size_t size() const { return byName_.size(); }
    // Every label, by address.
    const std::multimap<uint16_t, std::string>& all() const { return byAddress_; }

private:
    std::multimap<uint16_t, std::string> byAddress_;
    std::unordered_map<std::string, uint16_t> byName_;
};

// Whether `name` is a label name as Add accepts it.
bool IsLabelName(std::string_view name);

// The labels of the image the machine runs: our firmware's symbols (built
// into the program) when C000-FFFF hold the bundled image. Returns the
// number added.
size_t AddImageLabels(Labels& labels, const LH5801* m);
