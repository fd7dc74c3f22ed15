/*
 * Compiles an expression text into postfix code and evaluates that code against a machine. Parser
 * is a recursive descent by precedence climbing that emits ops (a kind and a value) as it reads.
 * Registers become indexes into kRegisters and labels become constants at parse time, while memory
 * reads stay as operators run at evaluation. Evaluate runs the code on a fixed-size stack with
 * 32-bit arithmetic, wrapping where it converts to unsigned. RegisterValue and SetRegister read
 * and write registers by name through the same table.
 */
#include "debugger/expression.h"

#include <cctype>
#include <limits>

#include "debugger/labels.h"
#include "facts/hex.h"
#include "machine/memory.h"

namespace {

// kConst and kReg push a value. kMem0 through kNeg replace the top of the stack in place, and
// every later kind pops two values and pushes one; Evaluate relies on this order.
enum Kind : uint8_t {
    kConst,
    kReg,  // value: the register's index in kRegisters
    kMem0, kMem0Word, kMem1, kMem1Word,
    kNot, kCompl, kNeg,
    kMul, kDiv, kMod, kAdd, kSub, kShl, kShr, kAnd, kXor, kOr,
    kLt, kLe, kGt, kGe, kEq, kNe, kLogAnd, kLogOr,
};

// `max` is the largest value SetRegister accepts for the register.
struct RegisterFacts {
    const char* name;
    int32_t (*get)(const LH5801*);
    void (*set)(LH5801*, uint16_t);
    int32_t max;
};

// HALF reads or writes one byte of a 16-bit register: SHIFT 0 is the low byte, 8 the high byte.
// Its setter keeps the other byte, so with X=1234, setting XH to AB gives AB34.
#define WORD(R)                                                                          \
    {#R, [](const LH5801* m) -> int32_t { return m->R; }, [](LH5801* m, uint16_t v) { m->R = v; }, 0xFFFF}
#define HALF(N, R, SHIFT)                                                                       \
    {N, [](const LH5801* m) -> int32_t { return (m->R >> SHIFT) & 0xFF; },                       \
     [](LH5801* m, uint16_t v) {                                                                  \
         m->R = static_cast<uint16_t>((m->R & ~(0xFF << SHIFT)) | (v << SHIFT));                  \
     },                                                                                          \
     0xFF}
// Any nonzero flag reads as 1.
#define FLAG(R) {#R, [](const LH5801* m) -> int32_t { return m->R ? 1 : 0; }, [](LH5801* m, uint16_t v) { m->R = v; }, 1}

// Names are matched exactly, so lookups are case-sensitive ("x" is not X). A is masked to its low
// byte when read.
const RegisterFacts kRegisters[] = {
    {"A", [](const LH5801* m) -> int32_t { return m->A & 0xFF; }, [](LH5801* m, uint16_t v) { m->A = v; }, 0xFF},
    WORD(X), WORD(Y), WORD(U), WORD(P), WORD(S),
    HALF("XL", X, 0), HALF("XH", X, 8), HALF("YL", Y, 0), HALF("YH", Y, 8),
    HALF("UL", U, 0), HALF("UH", U, 8), HALF("PL", P, 0), HALF("PH", P, 8),
    HALF("SL", S, 0), HALF("SH", S, 8),
    FLAG(C), FLAG(Z), FLAG(H), FLAG(V), FLAG(IE),
};
#undef WORD
#undef HALF
#undef FLAG

const RegisterFacts* FindRegister(std::string_view name) {
    for (const RegisterFacts& r : kRegisters)
        if (name == r.name) return &r;
    return nullptr;
}

// Names may also contain '.' and '$'.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$';
}

// Precedence climbing straight into postfix code.
class Parser {
public:
    Parser(std::string_view text, const Labels* labels, std::vector<Expression::Op>& code)
        : text_(text), labels_(labels), code_(code) {}

    // Errors carry a 1-based column. Empty or blank text fails with "expected an expression".
    // After a full expression, any leftover character is an error.
    bool Parse(ExpressionError* error) {
        Skip();
        if (pos_ >= text_.size()) return Fail("expected an expression"), Report(error);
        if (!Binary(0) && !failed_) Fail("expected a value");
        if (!failed_) {
            Skip();
            if (pos_ < text_.size()) Fail("unexpected '" + std::string(1, text_[pos_]) + "'");
        }
        return !failed_ || Report(error);
    }

private:
    bool Report(ExpressionError* error) {
        if (error) *error = error_;
        return false;
    }
    // Only the first failure is kept; the messages of the calls that unwind after it are dropped.
    void Fail(std::string message) {
        if (failed_) return;
        failed_ = true;
        error_ = {pos_ + 1, std::move(message)};
    }
    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool Take(std::string_view s) {
        Skip();
        if (text_.substr(pos_, s.size()) != s) return false;
        pos_ += s.size();
        return true;
    }
    void Emit(uint8_t kind, int32_t value = 0) { code_.push_back({kind, value}); }

    struct BinaryOp {
        const char* text;
        int level;
        Kind kind;
    };
    // Longer texts first, so that "<=" is not read as "<".
    static constexpr BinaryOp kBinary[] = {
        {"||", 1, kLogOr}, {"&&", 2, kLogAnd}, {"==", 6, kEq}, {"!=", 6, kNe}, {"<=", 7, kLe}, {">=", 7, kGe},
        {"<<", 8, kShl},   {">>", 8, kShr},    {"<", 7, kLt},  {">", 7, kGt},  {"|", 3, kOr},  {"^", 4, kXor},
        {"&", 5, kAnd},    {"+", 9, kAdd},     {"-", 9, kSub}, {"*", 10, kMul}, {"/", 10, kDiv}, {"%", 10, kMod},
    };

    // The first table match wins, so "<=" is matched before "<". Levels run from || (1, loosest)
    // to * / % (10, tightest).
    const BinaryOp* PeekBinary() {
        Skip();
        for (const BinaryOp& op : kBinary) {
            const std::string_view t(op.text);
            if (text_.substr(pos_, t.size()) != t) continue;
            // "|" and "&" alone, not the start of "||" "&&" (those come first anyway).
            return &op;
        }
        return nullptr;
    }

    // The right operand is parsed at level+1, which makes operators left-associative. "1-2-3"
    // emits 1 2 - 3 -, which gives -4. depth_ stops runaway recursion at kMaxDepth.
    bool Binary(int minLevel) {
        if (++depth_ > kMaxDepth) return Fail("expression nested too deeply"), false;
        if (!Unary()) return --depth_, false;
        for (;;) {
            const BinaryOp* op = PeekBinary();
            if (!op || op->level < minLevel) break;
            pos_ += std::string_view(op->text).size();
            if (!Binary(op->level + 1)) {
                if (!failed_) Fail("expected a value after '" + std::string(op->text) + "'");
                return --depth_, false;
            }
            Emit(op->kind);
        }
        --depth_;
        return true;
    }

    // Prefix operators nest through recursion, so "--5" negates twice. The same depth limit
    // applies.
    bool Unary() {
        Skip();
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        if (c == '!' || c == '~' || c == '-') {
            ++pos_;
            if (++depth_ > kMaxDepth) return Fail("expression nested too deeply"), false;
            const bool ok = Unary();
            --depth_;
            if (!ok) return failed_ ? false : (Fail(std::string("expected a value after '") + c + "'"), false);
            Emit(c == '!' ? kNot : c == '~' ? kCompl : kNeg);
            return true;
        }
        return Primary();
    }

    bool Primary() {
        Skip();
        // Unary has already checked that a character remains here.
        const char c = text_[pos_];
        if (c == '(') {
            ++pos_;
            if (!Binary(0)) return failed_ ? false : (Fail("expected a value after '('"), false);
            if (!Take(")")) return Fail("expected ')'"), false;
            return true;
        }
        // "[e]" reads the first bank and "#[e]" the second. A '#' not followed by '[' starts a
        // decimal number. A token starting with a digit is hex, and one starting with a letter
        // goes through Name.
        if (c == '[' || (c == '#' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '[')) return Memory(c == '#');
        if (c == '#') return Decimal();
        if (std::isdigit(static_cast<unsigned char>(c))) return Hex();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return Name();
        return false;
    }

    bool Memory(bool second) {
        pos_ += second ? 2 : 1;
        if (!Binary(0)) return failed_ ? false : (Fail("expected an address"), false);
        if (!Take("]")) return Fail("expected ']'"), false;
        // ".w" must follow ']' directly, with no spaces, and reads a big-endian word.
        const bool word = text_.substr(pos_, 2) == ".w" || text_.substr(pos_, 2) == ".W";
        if (word) pos_ += 2;
        Emit(second ? (word ? kMem1Word : kMem1) : (word ? kMem0Word : kMem0));
        return true;
    }

    // "#255" gives 255. Values above the int32 maximum fail, as does a trailing name character
    // ("#12A"). On overflow the error column points at the first digit.
    bool Decimal() {
        const size_t start = ++pos_;
        int64_t value = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_++] - '0');
            if (value > std::numeric_limits<int32_t>::max()) return pos_ = start, Fail("number too large"), false;
        }
        if (pos_ == start) return Fail("expected decimal digits after '#'"), false;
        if (pos_ < text_.size() && IsNameChar(text_[pos_])) return Fail("not a decimal digit"), false;
        Emit(kConst, static_cast<int32_t>(value));
        return true;
    }

    // An optional 0x prefix is allowed; values up to FFFFFFFF are accepted. Values above 7FFFFFFF
    // become negative as int32: FFFFFFFF gives -1.
    bool Hex() {
        const size_t start = pos_;
        if (text_.substr(pos_, 2) == "0x" || text_.substr(pos_, 2) == "0X") pos_ += 2;
        const size_t digits = pos_;
        int64_t value = 0;
        for (int digit; pos_ < text_.size() && (digit = HexDigitValue(text_[pos_])) >= 0; ++pos_) {
            value = value * 16 + digit;
            if (value > 0xFFFFFFFFll) return pos_ = start, Fail("number too large"), false;
        }
        if (pos_ == digits) return Fail("expected hex digits"), false;
        if (pos_ < text_.size() && IsNameChar(text_[pos_])) return Fail("not a hex digit"), false;
        Emit(kConst, static_cast<int32_t>(static_cast<uint32_t>(value)));
        return true;
    }

    // Lookup order is register, then label, then hex. So "A" is the register, not 0xA; a label
    // spelled like a register is hidden; and "E123" is a number only when no label has that name.
    bool Name() {
        const size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
        std::string_view name = text_.substr(start, pos_ - start);
        // "[e].w" belongs to the bracket, never to a name: a name never ends in '.'.
        while (!name.empty() && name.back() == '.') {
            name.remove_suffix(1);
            --pos_;
        }
        if (const RegisterFacts* r = FindRegister(name)) {
            Emit(kReg, static_cast<int32_t>(r - kRegisters));
            return true;
        }
        if (labels_) {
            if (auto a = labels_->Find(name)) {
                Emit(kConst, *a);
                return true;
            }
        }
        // Hex digits that name nothing are a number: E123, FFFF.
        if (const std::optional<uint32_t> number = ParseHex(name, 0xFFFFFFFF)) {
            Emit(kConst, static_cast<int32_t>(*number));
            return true;
        }
        pos_ = start;
        Fail("unknown name '" + std::string(name) + "'");
        return false;
    }

    static constexpr int kMaxDepth = 200;
    std::string_view text_;
    const Labels* labels_;
    std::vector<Expression::Op>& code_;
    size_t pos_ = 0;
    int depth_ = 0;
    bool failed_ = false;
    ExpressionError error_;
};

// Addresses wrap to 16 bits: -1 gives FFFF and 12345 gives 2345.
uint16_t Address(int32_t v) { return static_cast<uint16_t>(v); }

}  // namespace

std::string DescribeError(const ExpressionError& error) {
    return "column " + std::to_string(error.column) + ": " + error.message;
}

std::optional<Expression> Expression::Parse(std::string_view text, const Labels* labels, ExpressionError* error) {
    Expression e;
    e.text_ = std::string(text);
    Parser parser(text, labels, e.code_);
    if (!parser.Parse(error)) return std::nullopt;
    return e;
}

// An Expression with no code (never parsed) evaluates to 1, since Parse rejects empty text.
bool Expression::Evaluate(const LH5801* m, int32_t* value, std::string* error) const {
    if (code_.empty()) {
        *value = 1;
        return true;
    }
    // Only pushes are bounds-checked; operators pop what earlier ops pushed.
    int32_t stack[256];
    size_t top = 0;
    for (const Op& op : code_) {
        if (op.kind == kConst || op.kind == kReg) {
            if (top == std::size(stack)) {
                if (error) *error = "expression too long";
                return false;
            }
            stack[top++] = op.kind == kConst ? op.value : kRegisters[op.value].get(m);
            continue;
        }
        int32_t& a = stack[top - 1];
        switch (op.kind) {
            case kMem0: a = ME0Read(m, Address(a)); continue;
            // The high byte comes first. Address(a + 1) wraps, so [FFFF].w reads FFFF then 0000.
            case kMem0Word: a = ME0Read(m, Address(a)) << 8 | ME0Read(m, Address(a + 1)); continue;
            // The second bank is indexed straight into ME1, not through the memory map.
            case kMem1: a = m->ME1[Address(a)]; continue;
            case kMem1Word: a = m->ME1[Address(a)] << 8 | m->ME1[Address(a + 1)]; continue;
            case kNot: a = !a; continue;
            case kCompl: a = ~a; continue;
            // Negating through unsigned wraps instead of overflowing: the int32 minimum stays
            // itself.
            case kNeg: a = static_cast<int32_t>(0u - static_cast<uint32_t>(a)); continue;
            default: break;
        }
        const int32_t b = stack[--top];
        int32_t& l = stack[top - 1];
        // Multiplication, addition and subtraction go through unsigned so overflow wraps:
        // 7FFFFFFF+1 gives 80000000.
        const uint32_t ul = static_cast<uint32_t>(l), ub = static_cast<uint32_t>(b);
        switch (op.kind) {
            case kMul: l = static_cast<int32_t>(ul * ub); break;
            case kDiv:
            case kMod:
                if (b == 0) {
                    if (error) *error = "division by zero";
                    return false;
                }
                // The int32 minimum divided by -1 would overflow, so it yields the minimum for /
                // and 0 for %. Otherwise C++ truncates toward zero: -7/2 is -3 and -7%2 is -1.
                if (l == std::numeric_limits<int32_t>::min() && b == -1) l = op.kind == kDiv ? l : 0;
                else l = op.kind == kDiv ? l / b : l % b;
                break;
            case kAdd: l = static_cast<int32_t>(ul + ub); break;
            case kSub: l = static_cast<int32_t>(ul - ub); break;
            // Shift counts are taken unsigned, so 32 or more, and any negative count, give 0. >>
            // is logical: -1 >> 28 is F.
            case kShl: l = static_cast<int32_t>(ub >= 32 ? 0 : ul << ub); break;
            case kShr: l = static_cast<int32_t>(ub >= 32 ? 0 : ul >> ub); break;
            case kAnd: l = l & b; break;
            case kXor: l = l ^ b; break;
            case kOr: l = l | b; break;
            // Comparisons are signed, so FFFFFFFF (-1) < 0 is 1.
            case kLt: l = l < b; break;
            case kLe: l = l <= b; break;
            case kGt: l = l > b; break;
            case kGe: l = l >= b; break;
            case kEq: l = l == b; break;
            case kNe: l = l != b; break;
            case kLogAnd: l = l && b; break;
            case kLogOr: l = l || b; break;
            default: break;
        }
    }
    *value = stack[0];
    return true;
}

std::optional<int32_t> RegisterValue(const LH5801* m, std::string_view name) {
    const RegisterFacts* r = FindRegister(name);
    if (!r) return std::nullopt;
    return r->get(m);
}

bool SetRegister(LH5801* m, std::string_view name, int32_t value) {
    const RegisterFacts* r = FindRegister(name);
    // Values outside 0..max are refused: A takes 0..FF, the flags 0..1, and X, Y, U, P and S take
    // 0..FFFF.
    if (!r || value < 0 || value > r->max) return false;
    r->set(m, static_cast<uint16_t>(value));
    return true;
}
