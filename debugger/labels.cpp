/*
 * Fills a Labels table from symbol text, tab-separated address tables and the built-in firmware
 * symbols, and answers lookups by name and by address. Every source goes through Add, which checks
 * the name and keeps byName_ (one address per name, the first one kept) and the byAddress_
 * multimap (possibly several names per address) in step. The file loaders read the whole file with
 * ReadFile, then walk it line by line with EachLine, adding a FILE:LINE: reason to problems for
 * each rejected line and counting the rest.
 */
#include "debugger/labels.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "debug/symbols.h"
#include "facts/hex.h"

namespace {

// Four hex digits, as the address table writes its addresses.
std::optional<uint16_t> Address4(std::string_view s) {
    // Exactly four characters, so 7650 is taken while 765 or 07650 is rejected.
    if (s.size() != 4) return std::nullopt;
    const std::optional<uint32_t> v = ParseHex(s, 0xFFFF);
    if (!v) return std::nullopt;
    return static_cast<uint16_t>(*v);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// 16 << 20 bytes, the 16 MB the problem message names.
constexpr std::uintmax_t kLabelFileMax = 16 << 20;

// A regular file of at most kLabelFileMax bytes (not a device that never ends).
std::optional<std::string> ReadFile(const std::string& path, std::vector<std::string>* problems) {
    std::error_code error;
    // A missing path makes is_regular_file false with `error` set and nothing thrown, so the size
    // is only asked of a regular file.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kLabelFileMax) {
        problems->push_back(path + ": not a label file (a regular file of 16 MB at most)");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems->push_back(path + ": cannot open");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls `line(number, text)` for each line, without its CR LF.
template <typename F>
void EachLine(std::string_view text, F&& line) {
    size_t number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view one = text.substr(0, end);
        if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
        line(++number, one);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::string Where(const std::string& source, size_t line) { return source + ":" + std::to_string(line) + ": "; }

}  // namespace

bool IsLabelName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '$') return false;
    return true;
}

bool Labels::Add(uint16_t address, std::string_view name) {
    if (!IsLabelName(name)) return false;
    std::string key(name);
    // A repeated name keeps its first address and still returns true, so the loaders count it as
    // added.
    if (byName_.count(key)) return true;  // the first one wins
    byName_.emplace(key, address);
    byAddress_.emplace(address, std::move(key));
    return true;
}

void Labels::Clear() {
    byAddress_.clear();
    byName_.clear();
}

size_t Labels::LoadSymbolText(std::string_view text, const std::string& source, std::vector<std::string>* problems) {
    size_t added = 0;
    EachLine(text, [&](size_t number, std::string_view line) {
        const std::string_view t = Trim(line);  // a user's file may indent its lines
        if (t.empty() || t[0] == ';') return;
        SymbolEntry entry;
        if (!ParseSymbolLine(t, entry)) {
            problems->push_back(Where(source, number) + "expected HHHH NAME");
        } else if (!Add(entry.address, entry.name)) {
            problems->push_back(Where(source, number) + "not a label name: '" + entry.name + "'");
        } else {
            ++added;
        }
    });
    return added;
}

size_t Labels::LoadAddressTableText(std::string_view text, const std::string& source,
                                    std::vector<std::string>* problems) {
    size_t added = 0;
    int labelColumn = -1, addressColumn = -1;
    EachLine(text, [&](size_t number, std::string_view line) {
        std::vector<std::string_view> fields;
        // Splits on every tab and keeps empty fields, so column indexes stay aligned: "A\t\tB"
        // gives three fields.
        for (size_t start = 0;;) {
            const size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        if (number == 1) {
            for (size_t i = 0; i < fields.size(); ++i) {
                if (Trim(fields[i]) == "LABEL") labelColumn = static_cast<int>(i);
                if (Trim(fields[i]) == "ADDRESS") addressColumn = static_cast<int>(i);
            }
            if (labelColumn < 0 || addressColumn < 0)
                problems->push_back(Where(source, number) + "expected a header naming LABEL and ADDRESS");
            return;
        }
        if (labelColumn < 0 || addressColumn < 0) return;
        const size_t need = static_cast<size_t>(std::max(labelColumn, addressColumn));
        // Any row with fewer fields than the higher of the two column indexes needs is skipped
        // without a problem.
        if (fields.size() <= need) return;  // an empty row
        const std::string_view name = Trim(fields[labelColumn]);
        const std::string_view address = Trim(fields[addressColumn]);
        // Rows with an empty LABEL are skipped silently.
        if (name.empty()) return;
        const std::optional<uint16_t> at = Address4(address);
        if (!at) {
            problems->push_back(Where(source, number) + "expected a 4-digit hex ADDRESS");
        } else if (!Add(*at, name)) {
            problems->push_back(Where(source, number) + "not a label name: '" + std::string(name) + "'");
        } else {
            ++added;
        }
    });
    return added;
}

std::optional<size_t> Labels::LoadSymbolFile(const std::string& path, std::vector<std::string>* problems) {
    const auto text = ReadFile(path, problems);
    if (!text) return std::nullopt;
    return LoadSymbolText(*text, path, problems);
}

std::optional<size_t> Labels::LoadAddressTable(const std::string& path, std::vector<std::string>* problems) {
    const auto text = ReadFile(path, problems);
    if (!text) return std::nullopt;
    return LoadAddressTableText(*text, path, problems);
}

std::optional<uint16_t> Labels::Find(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return std::nullopt;
    return it->second;
}

std::string_view Labels::At(uint16_t address) const {
    const auto it = byAddress_.find(address);
    return it == byAddress_.end() ? std::string_view() : std::string_view(it->second);
}

std::string Labels::Describe(uint16_t address) const {
    // upper_bound then one step back finds the highest labelled address at or below `address`:
    // with LOOP at 1000, address 100A lands on 1000 with offset 0A.
    auto it = byAddress_.upper_bound(address);
    if (it == byAddress_.begin()) return "";
    --it;
    const unsigned offset = address - it->first;
    // kLabelReach is 0x100, so 10FF still reads LOOP+FF while 1100 gives "" unless a nearer label
    // exists.
    if (offset >= kLabelReach) return "";
    // The first label of that address (multimap order keeps insertion order).
    const auto first = byAddress_.lower_bound(it->first);
    if (offset == 0) return first->second;
    // Hex, as the expression language reads numbers: a leading 0 before a
    // letter, so that NAME+0A is not read as NAME plus register A.
    char digits[8];
    // Offset 0A prints "A", a letter, so the result is LOOP+0A; offset 1F stays LOOP+1F.
    std::snprintf(digits, sizeof digits, "%X", offset);
    return first->second + (std::isalpha(static_cast<unsigned char>(digits[0])) ? "+0" : "+") + digits;
}

size_t AddImageLabels(Labels& labels, const LH5801* m) {
    // Only the bundled firmware's symbols are built in; for any other image nothing is added.
    if (!RunsBundledFirmware(m)) return 0;
    size_t added = 0;
    // Each accepted Add counts one, including a name already present.
    for (const SymbolEntry& s : FirmwareSymbols().symbols) added += labels.Add(s.address, s.name) ? 1 : 0;
    return added;
}
