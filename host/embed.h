// Builds a file into the program: ZELKOR_EMBED(symbol, "path") puts the
// file's bytes into read-only data under `symbol`, with `symbol_end` right
// after them (followed by one zero byte, so a text file ends as a C string),
// and declares both. The build passes the path; it must also list the file
// in the source's OBJECT_DEPENDS, as the compiler's dependency scan does not
// see .incbin. Another source of the same program declares them with
// ZELKOR_EMBED_EXTERN(symbol).
//
//   ZELKOR_EMBED(my_table, MY_TABLE_FILE);
//   std::string_view text = ZELKOR_EMBEDDED_TEXT(my_table);
#pragma once

#include <cstddef>
#include <string_view>

#define ZELKOR_EMBED_EXTERN(symbol)                                         \
    extern "C" const unsigned char symbol[] __attribute__((visibility("hidden"))); \
    extern "C" const unsigned char symbol##_end[] __attribute__((visibility("hidden")))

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
    ZELKOR_EMBED_EXTERN(symbol)

// The embedded bytes (without the zero byte after them): their size, and
// the whole as a text.
#define ZELKOR_EMBEDDED_SIZE(symbol) static_cast<size_t>(symbol##_end - symbol)
#define ZELKOR_EMBEDDED_TEXT(symbol) \
    std::string_view(reinterpret_cast<const char*>(symbol), ZELKOR_EMBEDDED_SIZE(symbol))
