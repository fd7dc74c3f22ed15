/*
 * Turns the layout table of a README into rows of allowed folders and files, then walks a source
 * tree and checks each quoted include against those rows. ReadLayoutTable feeds Lines, Cells and
 * Quoted to build a LayoutTable. IncludeViolations maps each file and each include to a row with
 * RowOf, gathers what the file's row may use through Collect, and decides each include with
 * IsAllowed. Both return their findings as text lines, so a test can print them.
 */
#include "tests/layout/include_rule.h"

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Splits on '\n' into views of the text, so the text must outlive them. A final newline adds no
// empty line, empty lines in between are kept, and a '\r' stays at the end of its line.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The cells of a table line "| a | b | c |".
std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    // Drops the leading bar; text after the last bar is lost and cells keep their spaces, so "| a
    // | b |" gives " a " and " b ".
    line.remove_prefix(1);
    while (!line.empty()) {
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) break;
        cells.push_back(line.substr(0, bar));
        line.remove_prefix(bar + 1);
    }
    return cells;
}

// The texts between backticks.
std::vector<std::string> Quoted(std::string_view cell) {
    std::vector<std::string> words;
    for (;;) {
        const size_t open = cell.find('`');
        if (open == std::string_view::npos) return words;
        const size_t close = cell.find('`', open + 1);
        // An unmatched backtick ends the search, and the text after it is ignored.
        if (close == std::string_view::npos) return words;
        words.emplace_back(cell.substr(open + 1, close - open - 1));
        cell.remove_prefix(close + 1);
    }
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The row whose folder is the longest one `path` starts with, or "".
std::string RowOf(const LayoutTable& table, std::string_view path) {
    std::string best;
    for (const auto& [folder, row] : table.rows)
        if (StartsWith(path, folder) && folder.size() > best.size()) best = folder;
    return best;
}

struct Allowed {
    std::set<std::string> folders, files;
    bool everything = false;
};

// What a row may use: its entries, and what its folder entries' rows may use.
void Collect(const LayoutTable& table, const std::string& folder, Allowed& allowed, std::set<std::string>& seen) {
    // The seen set stops the walk on a cycle or on a folder already visited.
    if (!seen.insert(folder).second) return;
    const auto it = table.rows.find(folder);
    // A used folder under no row, and the empty row of a top-level file, reach here and add
    // nothing.
    if (it == table.rows.end()) return;
    const LayoutRow& row = it->second;
    // If any row reached says "every folder", the file may include anything.
    allowed.everything = allowed.everything || row.everything;
    allowed.files.insert(row.files.begin(), row.files.end());
    for (const std::string& used : row.folders) {
        allowed.folders.insert(used);
        // Follows the row that holds the used folder, which can be a parent row when the entry
        // names part of one, such as "models/skin/" under "models/".
        Collect(table, RowOf(table, used), allowed, seen);
    }
}

bool IsAllowed(const LayoutTable& table, const std::string& fileRow, const Allowed& allowed, const std::string& include) {
    const std::string includedRow = RowOf(table, include);
    // An include under no row of the table is allowed only with everything.
    if (includedRow.empty()) return allowed.everything;
    if (includedRow == fileRow || allowed.everything || allowed.files.count(include)) return true;
    for (const std::string& folder : allowed.folders)
        if (StartsWith(include, folder) && RowOf(table, folder) == includedRow) return true;
    return false;
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".cc" || ext == ".c";
}

}  // namespace

LayoutTable ReadLayoutTable(std::string_view readme) {
    LayoutTable table;
    bool inSection = false, inTable = false;
    int lineNumber = 0, tableLine = 0;
    for (std::string_view line : Lines(readme)) {
        ++lineNumber;
        if (StartsWith(line, "## ")) {
            // A heading after the table ends the read; a heading before it decides whether the
            // section is the layout one.
            if (inTable) break;
            inSection = line == "## Layout";
            continue;
        }
        if (!inSection) continue;
        if (!StartsWith(line, "|")) {
            // The first line without a leading bar after the table ends it, so only the section's
            // first table is read.
            if (inTable) break;
            continue;
        }
        inTable = true;
        if (++tableLine <= 2) continue;  // the header and its rule
        const std::vector<std::string_view> cells = Cells(line);
        const std::vector<std::string> folder = cells.empty() ? std::vector<std::string>{} : Quoted(cells[0]);
        // A row needs at least three cells and a first cell with exactly one quoted word ending in
        // '/'. Otherwise it is reported by its 1-based line number and skipped.
        if (cells.size() < 3 || folder.size() != 1 || folder[0].empty() || folder[0].back() != '/') {
            table.problems.push_back("README.md:" + std::to_string(lineNumber) + ": the first cell names no folder");
            continue;
        }
        // A repeated folder reuses its row: its sets grow, and everything takes the later row's
        // value.
        LayoutRow& row = table.rows[folder[0]];
        const std::string_view uses = cells.back();
        // Only the last cell is read, and "every folder" anywhere in it, quoted or not, grants
        // everything.
        row.everything = uses.find("every folder") != std::string_view::npos;
        for (const std::string& word : Quoted(uses)) {
            // Quoted words ending in '/' are folders and other quoted words containing '/' are
            // files; quoted words without '/', like a library name, are ignored.
            if (!word.empty() && word.back() == '/') row.folders.insert(word);
            else if (word.find('/') != std::string::npos) row.files.insert(word);
        }
    }
    // Having no valid row is itself a problem, whether the heading or the table is absent or every
    // row failed.
    if (table.rows.empty()) table.problems.push_back("README.md: no layout table under \"## Layout\"");
    return table;
}

std::vector<std::string> IncludeViolations(const fs::path& root, const LayoutTable& table) {
    std::vector<std::string> violations;
    // Matches only quoted includes, with optional spaces around '#'; angle-bracket includes are
    // not checked. The regex is built once for all calls.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        // Skipping recursion here keeps build output and dot folders out of the check.
        if (it->is_directory() && (StartsWith(name, "build") || StartsWith(name, "."))) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path());
    }
    // Sorting fixes the report order, because directory iteration order is unspecified.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // generic_string uses '/' on every platform, so the table's folder prefixes match.
        const std::string relative = fs::relative(file, root).generic_string();
        const std::string row = RowOf(table, relative);
        // A file at the root has no '/' and goes on with the empty row, which allows nothing; any
        // deeper file must fall under some row.
        if (row.empty() && relative.find('/') != std::string::npos) {
            violations.push_back(relative + ": lies in no folder of the layout table");
            continue;
        }
        Allowed allowed;
        std::set<std::string> seen;
        Collect(table, row, allowed, seen);
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string included = match[1];
            if (included.find('/') == std::string::npos) continue;  // beside the file
            // Reported as path, line number and rule, for example "cpu/timer.h:3: cpu/ may not use
            // app/menu.h".
            if (!IsAllowed(table, row, allowed, included))
                violations.push_back(relative + ":" + std::to_string(number) + ": " + row + " may not use " + included);
        }
    }
    return violations;
}
