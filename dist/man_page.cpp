/*
 * Turns the plain-text man page sources into roff and pulls the usage lines out of them.
 * ParseManPage splits the text into lines, takes name and section from the first line and the
 * summary from the second, and keeps the rest as the body. ManRoff and SynopsisBlocks then walk
 * that body line by line, sorting each line by its leading characters. Inline and TextLine escape
 * every piece of text that reaches the roff output.
 */
#include "dist/man_page.h"

#include <cctype>
#include <sstream>

namespace {

constexpr const char* kLiteralIndent = "    ";
constexpr const char* kItemStart = "- ";
constexpr const char* kItemIndent = "  ";

// rfind starting at position 0 can only match at the very start, so this tests the prefix without
// scanning the line.
bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Dropping a trailing carriage return lets sources with CRLF line ends pass the prefix and
        // empty-line tests below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Escapes roff's special characters; backquoted spans become bold.
std::string Inline(const std::string& text) {
    std::string out;
    bool bold = false;
    for (char c : text) {
        // Each backquote flips between bold and roman: "`-x` y" becomes "\fB\-x\fR y".
        if (c == '`') {
            out += bold ? "\\fR" : "\\fB";
            bold = !bold;
        } else if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // An unmatched backquote would leave bold on after this text; closing it here keeps the font
    // change within the line.
    if (bold) out += "\\fR";
    return out;
}

// A line of text in the output: one that would start with a control
// character is protected.
std::string TextLine(const std::string& text) {
    const std::string line = Inline(text);
    return (!line.empty() && (line[0] == '.' || line[0] == '\'')) ? "\\&" + line : line;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool ParseManPage(const std::string& text, ManPage* page, std::string* error) {
    std::vector<std::string> lines = Lines(text);
    if (lines.size() < 2) {
        *error = "a man page source starts with its name and section, then the summary";
        return false;
    }
    std::istringstream head(lines[0]);
    if (!(head >> page->name >> page->section) || lines[1].empty()) {
        *error = "first line: NAME SECTION; second line: the summary";
        return false;
    }
    page->summary = lines[1];
    page->body.assign(lines.begin() + 2, lines.end());
    return true;
}

std::string ManRoff(const ManPage& page) {
    std::string out = ".TH \"" + Upper(page.name) + "\" \"" + page.section + "\" \"\" \"Zelkor\" \"Zelkor manual\"\n";
    out += ".SH NAME\n" + Inline(page.name) + " \\- " + Inline(page.summary) + "\n";
    bool literal = false;
    for (const std::string& line : page.body) {
        const bool isLiteral = StartsWith(line, kLiteralIndent);
        // Fill and indent change only where the line kind switches, so a run of literal lines
        // forms one unfilled, indented block.
        if (literal && !isLiteral) out += ".fi\n.in\n";
        if (!literal && isLiteral) out += ".PP\n.in +4n\n.nf\n";
        literal = isLiteral;
        // The literal test must come first because kItemIndent is a prefix of kLiteralIndent, so a
        // four-space line would otherwise be taken as an item continuation.
        if (isLiteral) out += TextLine(line.substr(4)) + "\n";
        else if (StartsWith(line, "# ")) out += ".SH " + Upper(line.substr(2)) + "\n";
        else if (StartsWith(line, kItemStart)) out += ".IP \\(bu 2\n" + TextLine(line.substr(2)) + "\n";
        else if (StartsWith(line, kItemIndent)) out += TextLine(line.substr(2)) + "\n";
        else if (line.empty()) out += ".PP\n";
        else out += TextLine(line) + "\n";
    }
    if (literal) out += ".fi\n.in\n";
    return out;
}

std::vector<std::vector<std::string>> SynopsisBlocks(const ManPage& page) {
    std::vector<std::vector<std::string>> blocks;
    bool inSynopsis = false;
    for (const std::string& line : page.body) {
        if (StartsWith(line, "# ")) inSynopsis = line == "# SYNOPSIS";
        else if (inSynopsis && StartsWith(line, kLiteralIndent)) {
            const std::string usage = line.substr(4);
            // The first usage line always opens a block, so back() is valid. After that a block
            // starts only on a line that is the name itself or begins with the name and a space,
            // so "zelkor-cli-x" does not start one.
            if (blocks.empty() || StartsWith(usage, (page.name + " ").c_str()) || usage == page.name) blocks.emplace_back();
            blocks.back().push_back(usage);
        }
    }
    return blocks;
}
