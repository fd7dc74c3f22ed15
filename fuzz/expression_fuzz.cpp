// The expression language against any text: a refused one names a column
// within the text (or just after it) and a message; an accepted one
// evaluates on a record without reading outside it.
#include <cstdlib>
#include <string_view>

#include "debugger/expression.h"
#include "debugger/labels.h"
#include "machine/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Machine> machine = NewMachine();
    static Labels labels = [] {
        Labels l;
        l.Add(0xC1D7, "put_char");
        l.Add(0x7600, "display");
        return l;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ExpressionError error;
    const auto e = Expression::Parse(text, &labels, &error);
    if (!e) {
        if (error.column < 1 || error.column > size + 1 || error.message.empty()) std::abort();
        return 0;
    }
    int32_t value;
    std::string why;
    if (!e->Evaluate(&machine->record, &value, &why) && why.empty()) std::abort();
    return 0;
}
