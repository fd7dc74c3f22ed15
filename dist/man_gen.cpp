// Writes the roff man page of a source in dist/man/ (dist/man_page.h):
//
//   zelkor-man-gen SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "dist/man_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelkor-man-gen SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ManPage page;
    std::string error;
    // When the source cannot be opened or read, `in` tests false and the parse is skipped, so the
    // message chosen below is "cannot read" rather than a parse error.
    if (!in || !ParseManPage(text.str(), &page, &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], in ? error.c_str() : "cannot read");
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << ManRoff(page);
    // A failed open or write of the output surfaces only here, since flush returns the stream in
    // its failed state.
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
