/*
 * Turns command-line words into option name/value pairs, checks the value forms that several verbs
 * share, and prints memory dumps. ReadOptions runs first: it splits each word and asks the verb's
 * takesValue predicate whether the option needs a value. ParseByteStore and ParseDump then check
 * the ADDR forms so that every range ends by FFFF. PrintDump formats one of those ranges, reading
 * each byte through the function it is passed. Every error line passes its words through Shown, so
 * each message stays on one line.
 */
#include "app/cli/options.h"

#include <cstdio>

#include "app/cli/parse.h"
#include "machine/memory.h"

// For example, the joined value "1000\nprog.bin" is shown as "1000 prog.bin".
std::string Shown(std::string word) {
    for (char& c : word)
        if (c == '\n') c = ' ';
    return word;
}

std::optional<std::vector<OptionWord>> ReadOptions(const std::string& verb, const std::vector<std::string>& args,
                                                   bool (*takesValue)(const std::string&), std::ostream& err) {
    std::vector<OptionWord> options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Any word without a leading "--" is refused, so no positional arguments are accepted.
        if (word.rfind("--", 0) != 0) {
            err << "zelkor-cli " << verb << ": unexpected argument '" << Shown(word) << "'\n";
            return std::nullopt;
        }
        OptionWord o;
        // The split is at the first '=', so "--reg=A=1F" gives the name "--reg" and the value
        // "A=1F". Without '=', substr(0, npos) keeps the whole word as the name.
        const size_t eq = word.find('=');
        o.name = word.substr(0, eq);
        if (eq != std::string::npos) {
            o.value = word.substr(eq + 1);
            o.hasValue = true;
        }
        // A value-taking option given without '=' takes the next word as its value even if that
        // word starts with "--". For example, "--steps --trace" makes "--trace" the value of
        // --steps.
        if (takesValue(o.name) && !o.hasValue) {
            if (i + 1 >= args.size()) {
                err << "zelkor-cli " << verb << ": option " << Shown(o.name) << " needs a value\n";
                return std::nullopt;
            }
            o.value = args[++i];
            o.hasValue = true;
        } else if (!takesValue(o.name) && o.hasValue) {
            err << "zelkor-cli " << verb << ": option " << Shown(o.name) << " takes no value ('" << Shown(word) << "')\n";
            return std::nullopt;
        }
        options.push_back(std::move(o));
    }
    return options;
}

void ReportBadValue(std::ostream& err, const std::string& verb, const OptionWord& o, const std::string& why) {
    err << "zelkor-cli " << verb << ": bad value for " << Shown(o.name) << ": '" << Shown(o.value) << "' (" << Shown(why) << ")\n";
}

std::optional<ByteStore> ParseByteStore(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto address = ParseHex(std::string_view(text).substr(0, colon), 0xFFFF);
    auto bytes = ParseHexBytes(std::string_view(text).substr(colon + 1));
    // The check uses the sum, so the last byte may sit at FFFF. "FFFE:0102" fits, but "FFFF:0102"
    // is refused because FFFF+2 is 10001.
    if (!address || !bytes || *address + bytes->size() > 0x10000) return std::nullopt;
    return ByteStore{static_cast<uint16_t>(*address), std::move(*bytes)};
}

std::optional<Dump> ParseDump(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto address = ParseHex(std::string_view(text).substr(0, colon), 0xFFFF);
    const auto count = ParseDecimal(std::string_view(text).substr(colon + 1), 0x10000);
    // A count of zero is refused. "FFF0:16" fits because FFF0 plus 16 reaches exactly 10000, but
    // "FFF0:17" is refused.
    if (!address || !count || *count == 0 || *address + *count > 0x10000) return std::nullopt;
    return Dump{static_cast<uint16_t>(*address), static_cast<uint32_t>(*count)};
}

void PrintDump(std::ostream& out, const char* bank, const Dump& d, uint8_t (*read)(LH5801*, uint16_t), LH5801* m) {
    // Eight chars hold "FFFF:" or " HH" together with the terminating NUL.
    char text[8];
    std::snprintf(text, sizeof text, "%04X:", d.address);
    out << bank << ' ' << text;
    for (uint32_t i = 0; i < d.count; ++i) {
        // Because ParseDump bounds the range, address+i never passes FFFF and the cast does not
        // wrap.
        std::snprintf(text, sizeof text, " %02X", read(m, static_cast<uint16_t>(d.address + i)));
        out << text;
    }
    out << '\n';
}

uint8_t DumpReadMe0(LH5801* m, uint16_t a) { return ME0Read(m, a); }

uint8_t DumpReadMe1Array(LH5801* m, uint16_t a) { return m->ME1[a]; }
