// Builds a file into the program: ZELKOR_EMBED(symbol, "path") puts the
// file's bytes into read-only data under `symbol`, with `symbol_end` right
// after them (followed by one zero byte, so a text file ends as a C string).
// The build passes the path; it must also list the file in the source's
// OBJECT_DEPENDS, as the compiler's dependency scan does not see .incbin.
//
//   ZELKOR_EMBED(my_table, MY_TABLE_FILE);
//   std::string_view text = ZELKOR_EMBEDDED_TEXT(my_table);
#pragma once

#include <cstddef>
#include <string_view>

#define ZELKOR_EMBED(symbol, path)                   \
    asm(".pushsection .rodata\n"                     \
        ".balign 16\n"                               \
        ".hidden " #symbol "\n"                      \
        ".globl " #symbol "\n" #symbol ":\n"         \
        ".incbin \"" path "\"\n"                     \
        ".hidden " #symbol "_end\n"                  \
        ".globl " #symbol "_end\n" #symbol "_end:\n" \
        ".byte 0\n"                                  \
        ".popsection\n");                            \
    extern "C" const char symbol[];                  \
    extern "C" const char symbol##_end[]

// The embedded bytes as a view (without the zero byte after them).
#define ZELKOR_EMBEDDED_TEXT(symbol) \
    std::string_view(symbol, static_cast<size_t>(symbol##_end - symbol))
