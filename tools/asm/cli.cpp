/*
 * Turns the arguments into a CommandLine, runs the assembler on the source, and writes the
 * results. ParseCommandLine reads each argument once through ParseOne. It then derives the output
 * and symbol paths and rejects any path that would overwrite the source or another output.
 * RunAssembler returns 2 for a bad command line and 1 when the assembly has errors, writing
 * nothing in that case. Otherwise it writes the image, the symbol file, the listing and the
 * depfile in that order, each by WriteFile. The first write that fails stops the run with status
 * 1, and any files already written stay in place.
 */
#include "tools/asm/cli.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "facts/hex.h"

namespace lh5801asm {

// Printed to `out` for --help, and to `err` after any command-line error.
const char* const kUsage =
    "usage: lh5801-as SOURCE [-o OUTPUT] [-l LISTING] [--range START-END] [--fill HH]\n"
    "                 [--depfile FILE]\n"
    "\n"
    "Assembles LH5801 source into a raw binary, from the lowest to the highest\n"
    "address written, or exactly START-END (hex) with unwritten bytes set to HH\n"
    "(default FF). OUTPUT defaults to SOURCE with the extension .bin. Beside\n"
    "it goes the symbol file, OUTPUT with the extension .sym: one line\n"
    "\"HHHH NAME ; comment\" per label. On any error nothing is written and the\n"
    "exit status is 1.\n"
    "\n"
    "  -o OUTPUT          the binary to write\n"
    "  -l LISTING         also write a listing: address, bytes, source line\n"
    "  --range START-END  e.g. C000-FFFF for a 16 KB ROM image\n"
    "  --fill HH          the byte for addresses that nothing wrote\n"
    "  --depfile FILE     write the sources read, for the build system\n"
    "  --help             this text\n"
    "\n"
    "Syntax, one statement a line, case-insensitive:\n"
    "  label:  MNEMONIC operands   ; comment\n"
    "  Operands as the opcode map writes them: LDA (X)  LDA #(X)  STA (ab)\n"
    "  STA #(ab)  ADI (X),i  ANI #(ab),i  LDI XH,i  LDI S,ab  JMP ab  SJP ab\n"
    "  VEJ (C0)  VMJ i  PSH A  STX P; ab and i are expressions.\n"
    "  Branches take a target: BZS label picks the forward or the backward\n"
    "  opcode; LOP UL,label goes backward only; the distance is at most 255.\n"
    "  Numbers: &1F, 0x1F, 1FH (hex), 31 (decimal), 'A' (character).\n"
    "  Expressions: + - * / & | ^ << >> ~, unary -, parentheses (an operand\n"
    "  wholly in parentheses is a memory operand), HIGH(x), LOW(x), $ (the\n"
    "  address of the current line).\n"
    "  Directives: ORG addr | name EQU value | name = value | DB byte or \"text\",...\n"
    "  | DW word,... (high byte first) | DS count[,fill] (fill default FF)\n"
    "  | RES count (reserves addresses, for variables: nothing is written)\n"
    "  | INCLUDE \"file\" (relative to the including file)\n";

namespace {

// Drops an "&" or "0x" prefix and gives the rest to ParseHex with the upper bound `most`. For
// example, "&C000" and "0xC000" both reach ParseHex as "C000". The "0x" prefix is stripped only
// when at least one character follows it.
std::optional<uint32_t> HexValue(std::string_view t, uint32_t most) {
    if (!t.empty() && t[0] == '&') t.remove_prefix(1);
    else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t.remove_prefix(2);
    return ParseHex(t, most);
}

// Splits at the first dash and reads each side as hex no greater than FFFF. For example,
// "C000-FFFF" gives {0xC000, 0xFFFF}, while "FFFF-C000" fails because start exceeds end. On
// failure `range` is left untouched.
bool ParseRange(const std::string& text, Range& range) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    const std::optional<uint32_t> start = HexValue(std::string_view(text).substr(0, dash), 0xFFFF);
    const std::optional<uint32_t> end = HexValue(std::string_view(text).substr(dash + 1), 0xFFFF);
    if (!start || !end || *start > *end) return false;
    range = {*start, *end};
    return true;
}

// Takes the value of an option given as "--name VALUE" or "--name=VALUE";
// false if args[i] is not that option. A missing value sets `error`.
bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name, std::string& value,
                 std::string& error) {
    const std::string& a = args[i];
    // The "=" form is accepted only for long names, so "-o=x" is not taken as -o with the value
    // "x". The rfind at position 0 is a starts-with test.
    if (name.size() > 2 && a.rfind(name + "=", 0) == 0) {
        value = a.substr(name.size() + 1);
        return true;
    }
    if (a != name) return false;
    // With the value missing, this still returns true so that the caller stops trying other
    // options, but `error` is now set. Otherwise `i` moves past the value, so the loop in
    // ParseCommandLine skips it.
    if (i + 1 >= args.size()) error = name + " needs a value";
    else value = args[++i];
    return true;
}

// One argument (with its value); false with `error` set if it is wrong.
bool ParseOne(const std::vector<std::string>& args, size_t& i, CommandLine& cl, std::string& error) {
    std::string value;
    // Assigns and returns true, and parsing goes on, so later arguments are still checked.
    if (args[i] == "--help" || args[i] == "-h") return cl.help = true;
    // The first option that matches consumes the argument. Returning error.empty() turns a missing
    // value into failure.
    if (OptionValue(args, i, "-o", cl.output, error) || OptionValue(args, i, "-l", cl.listing, error) ||
        OptionValue(args, i, "--depfile", cl.depfile, error))
        return error.empty();
    if (OptionValue(args, i, "--range", value, error)) {
        Range range;
        // The range text is checked only if the value was present, so a missing value keeps its
        // own message.
        if (error.empty() && !ParseRange(value, range)) error = "--range wants START-END in hex, START <= END <= FFFF: '" + value + "'";
        cl.options.range = range;
        return error.empty();
    }
    if (OptionValue(args, i, "--fill", value, error)) {
        const std::optional<uint32_t> fill = HexValue(value, 0xFF);
        if (error.empty() && !fill) error = "--fill wants one hex byte: '" + value + "'";
        // When parsing fails, value_or keeps the field at a defined byte; the error returned below
        // still fails the parse.
        cl.options.fill = static_cast<uint8_t>(fill.value_or(0xFF));
        return error.empty();
    }
    // Any unmatched argument beginning with '-' is an unknown option, including "-" alone. The
    // comma operator sets the error and then yields false.
    if (!args[i].empty() && args[i][0] == '-') return error = "unknown option '" + args[i] + "'", false;
    if (!cl.source.empty()) return error = "one SOURCE only: '" + cl.source + "' and '" + args[i] + "'", false;
    cl.source = args[i];
    return true;
}

// fs::equivalent catches two different spellings of one existing file. The error_code keeps it
// from throwing when a file does not exist yet. The lexical fallback then covers outputs not yet
// created, e.g. "out/../rom.asm" against "rom.asm".
bool SamePath(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& cl, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i)
        if (!ParseOne(args, i, cl, error)) return false;
    // Help skips the check for SOURCE, so "--help" alone succeeds.
    if (cl.help) return true;
    if (cl.source.empty()) return error = "no SOURCE given", false;
    // For example, "rom.asm" gives the output "rom.bin" and the symbol file "rom.sym". The symbol
    // file is always derived from the output, even when -o is given.
    if (cl.output.empty()) cl.output = std::filesystem::path(cl.source).replace_extension(".bin").string();
    cl.symbols = std::filesystem::path(cl.output).replace_extension(".sym").string();
    // The listing and depfile are skipped when empty; the symbols path is never empty at this
    // point.
    for (const std::string* other : {&cl.output, &cl.symbols, &cl.listing, &cl.depfile}) {
        if (!other->empty() && SamePath(*other, cl.source)) return error = "'" + *other + "' is the source; it would be overwritten", false;
    }
    // This happens when the output itself ends in .sym, e.g. "-o rom.sym": replace_extension then
    // yields the same path.
    if (SamePath(cl.symbols, cl.output)) return error = "the output '" + cl.output + "' has the extension of the symbol file, .sym", false;
    if (!cl.listing.empty() && SamePath(cl.listing, cl.output)) return error = "the listing and the output are the same file", false;
    if (!cl.listing.empty() && SamePath(cl.listing, cl.symbols)) return error = "the listing and the symbol file are the same file", false;
    return true;
}

namespace {

// Writes beside the target and renames, so that a failed write leaves any
// earlier file as it was.
bool WriteFile(const std::string& path, std::string_view data, std::ostream& err) {
    // The temporary sits beside the target, so the rename below stays within one directory.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Closing before the check makes errors from flushing buffered data show in the stream
        // state.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            err << "lh5801-as: cannot write '" << path << "'\n";
            return false;
        }
    }
    std::error_code ec;
    // Replaces an existing target only after all the data is on disk. On failure the temporary is
    // removed so no ".part" file is left behind.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        err << "lh5801-as: cannot write '" << path << "': " << ec.message() << "\n";
        return false;
    }
    return true;
}

// "output: source include..." with spaces escaped, as make and Ninja read it.
std::string DependencyText(const CommandLine& cl, const Assembly& a) {
    const auto escape = [](const std::string& path) {
        std::string s;
        for (char c : path) {
            if (c == ' ' || c == '#') s += '\\';
            if (c == '$') s += '$';
            s += c;
        }
        return s;
    };
    std::string text = escape(cl.output) + ":";
    // The files come in the order they were read, starting with the main source, including any
    // file that had parse errors.
    for (const std::string& f : a.files) {
        text += ' ';
        text += escape(f);
    }
    return text + "\n";
}

}  // namespace

int RunAssembler(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine cl;
    std::string error;
    if (!ParseCommandLine(args, cl, error)) {
        // Prints the usage after the message, so a bad command line always shows the syntax.
        err << "lh5801-as: " << error << "\n" << kUsage;
        return 2;
    }
    if (cl.help) {
        out << kUsage;
        return 0;
    }
    const Assembly a = Assemble(cl.source, cl.options);
    // Every diagnostic is printed, followed by the count.
    for (const Diagnostic& d : a.errors) err << d.Text() << "\n";
    if (!a.ok()) {
        err << "lh5801-as: " << a.errors.size() << (a.errors.size() == 1 ? " error" : " errors") << ", nothing written\n";
        return 1;
    }
    const std::vector<uint8_t> image = Image(a, cl.options);
    // Views the image bytes as characters for WriteFile, without copying them.
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (!WriteFile(cl.output, bytes, err)) return 1;
    if (!WriteFile(cl.symbols, SymbolText(a), err)) return 1;
    if (!cl.listing.empty() && !WriteFile(cl.listing, ListingText(a), err)) return 1;
    if (!cl.depfile.empty() && !WriteFile(cl.depfile, DependencyText(cl, a), err)) return 1;
    return 0;
}

}  // namespace lh5801asm
