// The man page sources in dist/man/: one plain text file per program, from
// which the build writes the roff page and against which a test checks the
// README's usage blocks.
//
//   zelkor-cli 1                         name and section
//   run the emulator without a window    the one-line summary
//   # SYNOPSIS                           a section heading
//       zelkor-cli exec [...]            4 spaces: a literal line
//   Plain lines fill a paragraph; a blank line ends it.
//   - `--wait MS` runs ...               a list item, continued by lines
//     continued here                     indented by 2 spaces
//
// `text` in backquotes is set in bold.
#pragma once

#include <string>
#include <vector>

struct ManPage {
    std::string name, section, summary;
    std::vector<std::string> body;  // the lines after the summary
};

// False with `error` set when the first two lines are missing or malformed.
bool ParseManPage(const std::string& text, ManPage* page, std::string* error);

// The page in the man(7) macros.
std::string ManRoff(const ManPage& page);

// The usage lines of the SYNOPSIS section without their indent, grouped into
// one block per command (a line that starts with the program's name begins
// a block).
std::vector<std::vector<std::string>> SynopsisBlocks(const ManPage& page);
