// The expression language of conditions, watches and the monitor's numbers:
//
//   numbers      hex (7650, 0x7650, and FFFF where no register or label has
//                that name: 0FF is sure), decimal after # (#100)
//   registers    A X Y U P S, the halves XL XH YL YH UL UH (and PL PH SL SH)
//   flags        C Z H V IE (0 or 1)
//   memory       [e] the first bank's byte at e, [e].w its word (high byte
//                first, as the CPU stores addresses); #[e], #[e].w the second
//   labels       NAME, NAME+n (any label the debugger knows)
//   operators    ! ~ - (unary), * / %, + -, << >>, & ^ |, < <= > >=, == !=,
//                && ||, parentheses; values are 32-bit signed
//
// Memory is read without side effects (the keyboard port is not scanned).
// A bad expression gets an error with its column (1 = the first character).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cpu/record.h"

class Labels;

struct ExpressionError {
    size_t column = 0;  // 1-based
    std::string message;
};

// "column 5: expected ')'".
std::string DescribeError(const ExpressionError& error);

class Expression {
public:
    // The empty expression (always true).
    Expression() = default;

    // Parses `text`; `labels` may be null (no label is known then).
    static std::optional<Expression> Parse(std::string_view text, const Labels* labels, ExpressionError* error);

    bool empty() const { return code_.empty(); }
    const std::string& text() const { return text_; }

    // The value on this record; false with the reason (division by zero)
    // in `error`. The empty expression is 1.
    bool Evaluate(const LH5801* m, int32_t* value, std::string* error) const;

    struct Op {
        uint8_t kind;
        int32_t value;
    };

private:
    std::string text_;
    std::vector<Op> code_;  // postfix
};

// A register or flag by its expression name ("A", "XH", "C", "IE" ...): its
// value, and setting it (false for an unknown name or a value too wide).
std::optional<int32_t> RegisterValue(const LH5801* m, std::string_view name);
bool SetRegister(LH5801* m, std::string_view name, int32_t value);
