// The layer rule as a check: the README's layout table says which folder may
// use which; every quoted #include of the tree must keep to it.
//
// The table's rows run from the first column's folder (`cpu/`) to the last
// column's entries: a folder (`machine/`) lets a file use every header in it
// and what that folder may use in turn; a file (`cpu/record.h`) lets it use
// that header alone; the words "every folder" let it use all. Text outside
// backticks is for the reader. A file belongs to the row of the longest
// folder its path starts with; an include without a folder is its own
// folder's.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct LayoutRow {
    std::set<std::string> folders;  // "machine/", or a part of one: "models/skin/"
    std::set<std::string> files;    // "cpu/record.h"
    bool everything = false;
};

struct LayoutTable {
    std::map<std::string, LayoutRow> rows;  // by folder, "cpu/"
    std::vector<std::string> problems;      // rows the check cannot read
};

// Reads the table under the heading "## Layout" of a README's text.
LayoutTable ReadLayoutTable(std::string_view readme);

// Every include below `root` that the table does not allow, and every source
// file that lies in no folder of the table: "path:line: what". Folders whose
// name starts with "build" or "." are skipped.
std::vector<std::string> IncludeViolations(const std::filesystem::path& root, const LayoutTable& table);
