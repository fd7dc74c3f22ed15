/*
 * Runs the monitor's text commands against the emulated machine. Monitor::Execute bounds the line,
 * splits it into words with Split and hands them to a fresh Session, whose Execute dispatches on
 * the first word to one handler per command. Handlers parse their arguments first, turning numbers
 * into values through the expression language, then reach the record and debugger only inside
 * target_.Call lambdas, copying results out to locals. Output goes into the MonitorReply as lines:
 * Say appends, Error replaces everything said so far with a single error line, and Mismatch
 * appends and marks a failed expect.
 */
#include "debugger/monitor.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>

#include "debug/annotations.h"
#include "debug/symbols.h"
#include "debugger/disassembly.h"
#include "facts/decimal.h"
#include "facts/hex.h"
#include "machine/memory.h"

namespace {

// The words of a line: blanks separate them; "..." is one word (without its
// quotes; \" and \\ inside stand for " and \, other backslashes stay, so
// that type "RUN\n" still ends with ENTER).
bool Split(std::string_view line, std::vector<std::string>* words, std::string* error) {
    // Quoted text joins across blanks: type "RUN\n" gives the words type and RUN\n with the
    // backslash kept, while "a\"b" gives a"b. An unclosed quote fails with the column one past the
    // line's end.
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) return *error = "column " + std::to_string(i + 1) + ": the quote is not closed", false;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words->push_back(std::move(word));
    }
    return true;
}

// A decimal word into `value`, left as it was when the word is not one of
// at most `max`.
bool Decimal(const std::string& text, uint64_t max, uint64_t* value) {
    const std::optional<uint64_t> v = ParseDecimal(text, max);
    if (v) *value = *v;
    return v.has_value();
}

// One command line's work: holds references to the target and to the reply that Monitor::Execute
// returns, so it lives only for that call.
class Session {
public:
    Session(MonitorTarget& target, MonitorReply& reply) : target_(target), reply_(reply) {}

    void Execute(std::vector<std::string> words);

private:
    using Words = std::vector<std::string>;

    void Say(std::string line) { reply_.lines.push_back(std::move(line)); }
    // assign drops every line said before, so a failed command replies with its error alone even
    // after partial output.
    void Error(const std::string& why) {
        reply_.lines.assign(1, "error " + why);
        reply_.error = true;
    }
    // Unlike Error, keeps earlier lines and sets expectFailed rather than error.
    void Mismatch(const std::string& why) {
        reply_.lines.push_back("expect failed: " + why);
        reply_.expectFailed = true;
    }

    // An expression's value on the current record; false after the error line.
    bool Value(const std::string& text, int32_t* value, const char* what);
    bool Address(const std::string& text, uint16_t* a);
    bool Byte(const std::string& text, uint8_t* b);
    bool Range(const std::string& text, uint16_t* first, uint16_t* last);

    void Break(const Words& w, bool log);
    void Run(const RunRequest& request);
    void Report(const StopInfo& stop);
    void At();
    void Regs();
    void Set(const Words& w);
    void Mem(const Words& w);
    void Poke(const Words& w);
    void Dis(const Words& w);
    void Hist(const Words& w);
    void LabelsCommand(const Words& w);
    void Back(const Words& w);
    void Expect(const Words& w);
    void Breaks();

    MonitorTarget& target_;
    MonitorReply& reply_;
};

// Parses and evaluates inside target_.Call with the debugger's labels, so label names resolve; the
// error line is raised after the call, from the text copied into why.
bool Session::Value(const std::string& text, int32_t* value, const char* what) {
    bool ok = false;
    std::string why;
    target_.Call([&](LH5801* m, Debugger& d) {
        ExpressionError error;
        const auto e = Expression::Parse(text, &d.labels(), &error);
        if (!e) {
            why = std::string("bad ") + what + " '" + text + "': " + DescribeError(error);
            return;
        }
        std::string evalError;
        if (!e->Evaluate(m, value, &evalError)) {
            why = std::string("bad ") + what + " '" + text + "': " + evalError;
            return;
        }
        ok = true;
    });
    if (!ok) Error(why);
    return ok;
}

bool Session::Address(const std::string& text, uint16_t* a) {
    int32_t v;
    if (!Value(text, &v, "address")) return false;
    // Values outside 0..FFFF are refused, not wrapped: -1 is an error here.
    if (v < 0 || v > 0xFFFF) return Error("address " + text + " is not in 0000..FFFF"), false;
    *a = static_cast<uint16_t>(v);
    return true;
}

bool Session::Byte(const std::string& text, uint8_t* b) {
    int32_t v;
    if (!Value(text, &v, "byte")) return false;
    // Accepts -128..FF so a negative byte wraps: -1 stores FF and -80 (hex) stores 80.
    if (v < -128 || v > 0xFF) return Error("byte " + text + " is not in 00..FF"), false;
    *b = static_cast<uint8_t>(v);
    return true;
}

bool Session::Range(const std::string& text, uint16_t* first, uint16_t* last) {
    // ADDR..ADDR splits at the first ".." and evaluates both sides; a lone address gives a
    // one-byte range with first equal to last.
    const size_t dots = text.find("..");
    if (dots == std::string::npos) {
        if (!Address(text, first)) return false;
        *last = *first;
        return true;
    }
    return Address(text.substr(0, dots), first) && Address(text.substr(dots + 2), last);
}

// Reads [exec|read|write|access] [io] RANGE, then the options =BYTE, if COND... and hits N in any
// order; without a kind word the BreakRule's own default kind stays.
void Session::Break(const Words& w, bool log) {
    BreakRule rule;
    rule.log = log;
    size_t i = 1;
    if (i < w.size()) {
        if (w[i] == "exec") rule.kind = BreakKind::Execute, ++i;
        else if (w[i] == "read") rule.kind = BreakKind::Read, ++i;
        else if (w[i] == "write") rule.kind = BreakKind::Write, ++i;
        else if (w[i] == "access") rule.kind = BreakKind::Access, ++i;
    }
    // io selects the second bank for memory kinds only; after exec the word io is not a keyword
    // and is read as the address expression.
    if (rule.kind != BreakKind::Execute && i < w.size() && w[i] == "io") rule.bank = Bank::ME1, ++i;
    if (i >= w.size()) return Error("expected an address or ADDR..ADDR after " + w[0]);
    if (!Range(w[i++], &rule.first, &rule.last)) return;
    for (; i < w.size(); ++i) {
        // A value filter is only read for memory kinds; on an exec rule =BYTE falls through to the
        // unexpected-word error.
        if (w[i][0] == '=' && rule.kind != BreakKind::Execute) {
            uint8_t v;
            if (!Byte(w[i].substr(1), &v)) return;
            rule.value = v;
        } else if (w[i] == "if") {
            std::string condition;
            // Takes every word up to hits as the condition, rejoined with single spaces, so if A
            // == 3 hits 2 gives the condition "A == 3"; stepping i back lets the loop's ++i land
            // on hits.
            for (++i; i < w.size() && w[i] != "hits"; ++i) condition += (condition.empty() ? "" : " ") + w[i];
            if (condition.empty()) return Error("expected a condition after if");
            rule.condition = condition;
            --i;
        } else if (w[i] == "hits") {
            // The count is a decimal of at most UINT32_MAX.
            if (++i >= w.size() || !Decimal(w[i], UINT32_MAX, &rule.hitCount))
                return Error("expected a decimal count after hits");
        } else {
            return Error("unexpected '" + w[i] + "' in " + w[0]);
        }
    }
    std::string error, description;
    // An id of 0 means refusal with the reason in error; description then stays empty and selects
    // the error path.
    target_.Call([&](LH5801*, Debugger& d) {
        const int id = d.AddBreakpoint(rule, &error);
        if (id) description = DescribeBreakpoint(*d.FindBreakpoint(id));
    });
    if (description.empty()) return Error(error);
    Say(description);
}

void Session::At() {
    target_.Call([&](LH5801* m, Debugger& d) {
        const DisassembledLine line = Disassemble(m, m->P, &d.labels());
        const std::string name = d.labels().Describe(m->P);
        Say("at P=" + FormatHex(m->P, 4) + (name.empty() ? "" : " " + name) + "  " + line.text);
    });
}

// Every run command ends here: the stop's description, then the at line for the instruction at P.
void Session::Report(const StopInfo& stop) {
    std::string text;
    target_.Call([&](LH5801*, Debugger& d) { text = DescribeStop(stop, d.labels()); });
    Say(text);
    At();
}

void Session::Run(const RunRequest& request) { Report(target_.Run(request)); }

void Session::Regs() {
    target_.Call([&](LH5801* m, Debugger&) {
        char t[160];
        // A is masked to its low byte; each flag prints as 0 or 1.
        std::snprintf(t, sizeof t, "regs A=%02X X=%04X Y=%04X U=%04X S=%04X P=%04X C=%d Z=%d H=%d V=%d IE=%d",
                      m->A & 0xFF, m->X, m->Y, m->U, m->S, m->P, m->C ? 1 : 0, m->Z ? 1 : 0, m->H ? 1 : 0,
                      m->V ? 1 : 0, m->IE ? 1 : 0);
        Say(t);
    });
}

void Session::Set(const Words& w) {
    // Exactly one word NAME=VALUE, split at its first =; VALUE is a full expression, so set X=Y+1
    // loads Y plus one into X.
    if (w.size() != 2 || w[1].find('=') == std::string::npos) return Error("expected set REG=VALUE");
    const std::string name = w[1].substr(0, w[1].find('='));
    int32_t value;
    if (!Value(w[1].substr(w[1].find('=') + 1), &value, "value")) return;
    bool ok = false;
    target_.Call([&](LH5801* m, Debugger& d) {
        ok = SetRegister(m, name, value);
        if (ok) d.TouchedOutsideSteps(m);
    });
    if (!ok) return Error("no register '" + name + "', or " + FormatHex(static_cast<uint32_t>(value), 2) + " does not fit it");
    Regs();
}

void Session::Mem(const Words& w) {
    size_t i = 1;
    const bool io = i < w.size() && w[i] == "io";
    if (io) ++i;
    if (i >= w.size() || w.size() > i + 2) return Error("expected mem [io] ADDR [COUNT]");
    uint16_t a;
    if (!Address(w[i], &a)) return;
    uint64_t count = 16;
    // COUNT is decimal up to 65536, enough to dump the whole 16-bit bank in one call.
    if (i + 1 < w.size() && !Decimal(w[i + 1], 0x10000, &count)) return Error("expected a decimal COUNT up to 65536");
    target_.Call([&](LH5801* m, Debugger&) {
        // Rows of 16 bytes, the last one shorter; addresses wrap at FFFF within a row, so mem FFF8
        // 16 gives one row headed FFF8 holding FFF8..FFFF then 0000..0007.
        for (uint64_t done = 0; done < count; done += 16) {
            std::string hex, text;
            for (uint64_t k = done; k < count && k < done + 16; ++k) {
                const uint16_t at = static_cast<uint16_t>(a + k);
                const uint8_t b = ReadByte(m, io ? Bank::ME1 : Bank::ME0, at);
                hex += " " + FormatHex(b, 2);
                text += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
            }
            Say(std::string("mem ") + (io ? "ME1 " : "ME0 ") + FormatHex(static_cast<uint16_t>(a + done), 4) + ":" + hex +
                "  " + text);
        }
    });
}

void Session::Poke(const Words& w) {
    size_t i = 1;
    const bool io = i < w.size() && w[i] == "io";
    if (io) ++i;
    if (i + 1 >= w.size()) return Error("expected poke [io] ADDR BYTE...");
    uint16_t a;
    if (!Address(w[i], &a)) return;
    std::vector<uint8_t> bytes;
    // Every byte is evaluated before anything is written, so one bad byte leaves memory unchanged.
    for (size_t k = i + 1; k < w.size(); ++k) {
        uint8_t b;
        if (!Byte(w[k], &b)) return;
        bytes.push_back(b);
    }
    target_.Call([&](LH5801* m, Debugger& d) {
        for (size_t k = 0; k < bytes.size(); ++k)
            WriteByte(m, io ? Bank::ME1 : Bank::ME0, static_cast<uint16_t>(a + k), bytes[k]);
        d.TouchedOutsideSteps(m);
    });
    Say("ok poke " + std::to_string(bytes.size()) + (bytes.size() == 1 ? " byte" : " bytes"));
}

void Session::Dis(const Words& w) {
    uint16_t a = 0;
    // Without ADDR the listing starts at P, read inside the call; COUNT defaults to 8 lines, up to
    // 4096.
    bool fromP = w.size() < 2;
    if (!fromP && !Address(w[1], &a)) return;
    uint64_t count = 8;
    if (w.size() > 2 && !Decimal(w[2], 4096, &count)) return Error("expected a decimal COUNT up to 4096");
    if (w.size() > 3) return Error("expected dis [ADDR [COUNT]]");
    target_.Call([&](LH5801* m, Debugger& d) {
        if (fromP) a = m->P;
        // The original system ROM's comments, for any image but ours.
        const bool romComments = !RunsBundledFirmware(m);
        for (uint64_t k = 0; k < count; ++k) {
            const DisassembledLine line = Disassemble(m, a, &d.labels());
            std::string text = FormatLine(line, &d.labels());
            const std::string_view comment = romComments ? RomComment(a) : std::string_view();
            // Joins the line's own ; comment with a space, or opens one with two spaces and ;.
            if (!comment.empty())
                text += (text.find("  ; ") == std::string::npos ? "  ; " : " ") + std::string(comment);
            Say("dis " + text);
            // Each line advances by its instruction length, wrapping at FFFF.
            a = static_cast<uint16_t>(a + line.length);
        }
    });
}

void Session::Hist(const Words& w) {
    uint64_t count = 20;
    // COUNT is decimal up to kHistorySize, default 20; fewer recorded entries simply print fewer
    // lines.
    if (w.size() > 2 || (w.size() == 2 && !Decimal(w[1], kHistorySize, &count)))
        return Error("expected hist [COUNT], COUNT decimal up to " + std::to_string(kHistorySize));
    target_.Call([&](LH5801*, Debugger& d) {
        const History& h = d.history();
        const size_t n = std::min<size_t>(count, h.size());
        if (n == 0) Say("hist empty (recorded while breakpoints are set, while stepping, or after history on)");
        // Prints the n newest entries oldest first, each numbered -k counting back to the most
        // recent, -1.
        for (size_t k = n; k > 0; --k) {
            const HistoryEntry& e = h.Newest(k - 1);
            std::string bytes;
            for (int i = 0; i < e.length; ++i) bytes += FormatHex(e.bytes[i], 2) + " ";
            const std::string name = d.labels().Describe(e.p);
            char regs[96];
            std::snprintf(regs, sizeof regs, "A=%02X X=%04X Y=%04X U=%04X S=%04X", e.a, e.x, e.y, e.u, e.s);
            Say("hist -" + std::to_string(k) + " " + FormatHex(e.p, 4) + " " + bytes + (name.empty() ? "" : name + " ") +
                regs);
        }
    });
}

void Session::LabelsCommand(const Words& w) {
    if (w.size() == 1) {
        target_.Call([&](LH5801*, Debugger& d) {
            Say("ok " + std::to_string(d.labels().size()) + " labels");
        });
        return;
    }
    if (w[1] == "load" && w.size() == 3) {
        std::vector<std::string> problems;
        std::optional<size_t> added;
        target_.Call([&](LH5801*, Debugger& d) {
            // A name ending in .txt (case-sensitive) loads as a tab-separated address table,
            // anything else as a symbol file.
            const bool table = w[2].size() >= 4 && w[2].substr(w[2].size() - 4) == ".txt";
            added = table ? d.labels().LoadAddressTable(w[2], &problems) : d.labels().LoadSymbolFile(w[2], &problems);
        });
        // A failed load reports its first problem; after a load every problem line becomes a
        // warning before the count.
        if (!added) return Error(problems.empty() ? "cannot read " + w[2] : problems.front());
        for (const std::string& p : problems) Say("warning " + p);
        return Say("ok " + std::to_string(*added) + " labels from " + w[2]);
    }
    if (w[1] == "add" && w.size() == 4) {
        uint16_t a;
        if (!Address(w[2], &a)) return;
        bool ok = false;
        target_.Call([&](LH5801*, Debugger& d) { ok = d.labels().Add(a, w[3]); });
        if (!ok) return Error("not a label name: '" + w[3] + "'");
        return Say("label " + FormatHex(a, 4) + " " + w[3]);
    }
    if (w[1] == "find" && w.size() == 3) {
        std::optional<uint16_t> a;
        target_.Call([&](LH5801*, Debugger& d) { a = d.labels().Find(w[2]); });
        if (!a) return Error("no label '" + w[2] + "'");
        return Say("label " + FormatHex(*a, 4) + " " + w[2]);
    }
    if (w[1] == "at" && w.size() == 3) {
        uint16_t a;
        if (!Address(w[2], &a)) return;
        std::string name;
        target_.Call([&](LH5801*, Debugger& d) { name = d.labels().Describe(a); });
        // An address further than kLabelReach past the nearest label at or below shows as -.
        return Say("label " + FormatHex(a, 4) + " " + (name.empty() ? "-" : name));
    }
    Error("expected labels [load FILE | add ADDR NAME | find NAME | at ADDR]");
}

void Session::Back(const Words& w) {
    std::string error;
    bool ok = false;
    StopInfo stop;
    // back break goes to a breakpoint through BackToBreak and reports it like a run stop; back N
    // passes N, decimal up to UINT64_MAX / 2, to Back.
    if (w.size() == 2 && w[1] == "break") {
        target_.Call([&](LH5801* m, Debugger& d) { ok = d.BackToBreak(m, &stop, &error); });
        if (!ok) return Error(error);
        return Report(stop);
    }
    uint64_t n = 1;
    if (w.size() > 2 || (w.size() == 2 && !Decimal(w[1], UINT64_MAX / 2, &n)))
        return Error("expected back [N] or back break");
    target_.Call([&](LH5801* m, Debugger& d) { ok = d.Back(m, n, &error); });
    if (!ok) return Error(error);
    Say("stop back " + std::to_string(n));
    At();
}

void Session::Breaks() {
    target_.Call([&](LH5801*, Debugger& d) {
        if (d.breakpoints().empty()) Say("ok no breakpoints");
        for (const Breakpoint& b : d.breakpoints()) Say(DescribeBreakpoint(b));
    });
}

void Session::Expect(const Words& w) {
    if (w.size() < 2) return Error("expected expect reg|mem|lcd ...");
    if (w[1] == "reg" && w.size() == 3 && w[2].find('=') != std::string::npos) {
        const std::string name = w[2].substr(0, w[2].find('='));
        int32_t want;
        if (!Value(w[2].substr(w[2].find('=') + 1), &want, "value")) return;
        std::optional<int32_t> have;
        target_.Call([&](LH5801* m, Debugger&) { have = RegisterValue(m, name); });
        // An unknown register name is an error, not a failed expect.
        if (!have) return Error("no register '" + name + "'");
        // Four hex digits when either value is above FF, else two.
        const int digits = *have > 0xFF || want > 0xFF ? 4 : 2;
        if (*have != want)
            return Mismatch("reg " + name + " is " + FormatHex(static_cast<uint32_t>(*have), digits) + ", not " +
                            FormatHex(static_cast<uint32_t>(want), digits));
        return Say("ok expect reg " + name + "=" + FormatHex(static_cast<uint32_t>(want), digits));
    }
    if (w[1] == "mem") {
        size_t i = 2;
        const bool io = i < w.size() && w[i] == "io";
        if (io) ++i;
        // Needs an address and at least one byte; every expected byte is evaluated before memory
        // is read.
        if (i + 1 >= w.size()) return Error("expected expect mem [io] ADDR BYTE...");
        uint16_t a;
        if (!Address(w[i], &a)) return;
        std::vector<uint8_t> want;
        for (size_t k = i + 1; k < w.size(); ++k) {
            uint8_t b;
            if (!Byte(w[k], &b)) return;
            want.push_back(b);
        }
        std::string have, wanted;
        bool same = true;
        target_.Call([&](LH5801* m, Debugger&) {
            for (size_t k = 0; k < want.size(); ++k) {
                const uint16_t at = static_cast<uint16_t>(a + k);
                const uint8_t b = ReadByte(m, io ? Bank::ME1 : Bank::ME0, at);
                // Every byte is read even after a mismatch, so the message lists all read and
                // expected bytes side by side.
                same = same && b == want[k];
                have += (k ? " " : "") + FormatHex(b, 2);
                wanted += (k ? " " : "") + FormatHex(want[k], 2);
            }
        });
        if (!same) return Mismatch(std::string("mem ") + (io ? "io " : "") + FormatHex(a, 4) + " holds " + have + ", not " + wanted);
        return Say(std::string("ok expect mem ") + FormatHex(a, 4) + " " + wanted);
    }
    if (w[1] == "lcd" && w.size() == 3) {
        std::string text;
        target_.Call([&](LH5801* m, Debugger& d) {
            int count = 0;
            const std::vector<uint8_t> patterns = ImagePatterns(m, d.labels(), &count);
            text = DisplayText(m, patterns.data(), count);
        });
        std::string want = w[2];
        while (!want.empty() && want.back() == ' ') want.pop_back();
        if (text != want) return Mismatch("lcd reads \"" + text + "\", not \"" + want + "\"");
        return Say("ok expect lcd \"" + want + "\"");
    }
    Error("expected expect reg NAME=VALUE, expect mem [io] ADDR BYTE... or expect lcd \"TEXT\"");
}

void Session::Execute(Words w) {
    const std::string& c = w[0];
    // Commands taking no arguments use this: true for a lone word, else an error line and false.
    const auto noArguments = [&] {
        if (w.size() == 1) return true;
        Error(c + " takes no arguments");
        return false;
    };
    // break and watch share one parser; watch only sets the rule's log flag.
    if (c == "break" || c == "watch") return Break(w, c == "watch");
    if (c == "delete" || c == "enable" || c == "disable") {
        if (w.size() != 2) return Error("expected " + c + " N" + (c == "delete" ? " or delete all" : ""));
        bool ok = false;
        uint64_t id = 0;
        if (c == "delete" && w[1] == "all") {
            // delete all takes no number.
            target_.Call([&](LH5801*, Debugger& d) { d.DeleteAllBreakpoints(); });
            return Say("ok deleted all");
        }
        // Ids are decimal up to INT32_MAX, so the cast to int stays non-negative.
        if (!Decimal(w[1], INT32_MAX, &id)) return Error("expected a breakpoint number");
        target_.Call([&](LH5801*, Debugger& d) {
            ok = c == "delete" ? d.DeleteBreakpoint(static_cast<int>(id))
                               : d.EnableBreakpoint(static_cast<int>(id), c == "enable");
        });
        if (!ok) return Error("no breakpoint " + w[1]);
        return Say("ok " + c + " " + w[1]);
    }
    // noArguments() ? X() : void() makes both branches void so the return can carry the call.
    if (c == "breaks") return noArguments() ? Breaks() : void();
    if (c == "step") {
        uint64_t n = 1;
        // N is decimal from 1 to UINT64_MAX / 2; step alone or step 1 is StepInto, a larger N an
        // Instructions run of N.
        if (w.size() > 2 || (w.size() == 2 && (!Decimal(w[1], UINT64_MAX / 2, &n) || n == 0)))
            return Error("expected step [N], N decimal from 1");
        return Run(n == 1 ? RunRequest{RunMode::StepInto} : RunRequest{RunMode::Instructions, n});
    }
    if (c == "next") return noArguments() ? Run({RunMode::StepOver}) : void();
    if (c == "finish") return noArguments() ? Run({RunMode::StepOut}) : void();
    if (c == "continue") return noArguments() ? Run({RunMode::Continue}) : void();
    if (c == "until") {
        uint16_t a;
        if (w.size() != 2) return Error("expected until ADDR");
        if (!Address(w[1], &a)) return;
        return Run({RunMode::Until, 0, a});
    }
    if (c == "run") {
        uint64_t n;
        // Exactly run N instr or run N cycles, with N from 1.
        if (w.size() != 3 || !Decimal(w[1], UINT64_MAX / 2, &n) || n == 0 || (w[2] != "instr" && w[2] != "cycles"))
            return Error("expected run N instr|cycles, N decimal from 1");
        return Run({w[2] == "instr" ? RunMode::Instructions : RunMode::Cycles, n});
    }
    if (c == "back") return Back(w);
    if (c == "regs") return noArguments() ? Regs() : void();
    if (c == "set") return Set(w);
    if (c == "mem") return Mem(w);
    if (c == "poke") return Poke(w);
    if (c == "dis") return Dis(w);
    if (c == "hist") return Hist(w);
    if (c == "history") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return Error("expected history on|off");
        // history on|off goes to RecordHistoryAlways; hist lists what was recorded.
        target_.Call([&](LH5801*, Debugger& d) { d.RecordHistoryAlways(w[1] == "on"); });
        return Say("ok history " + w[1]);
    }
    if (c == "labels") return LabelsCommand(w);
    if (c == "key" || c == "type") {
        if (w.size() != 2) return Error("expected " + c + (c == "key" ? " NAME" : " TEXT"));
        std::string error;
        // key and type give their own error text, used as the error line.
        if (!(c == "key" ? target_.Key(w[1], &error) : target_.Type(w[1], &error))) return Error(error);
        return Say("ok " + c);
    }
    if (c == "wait") {
        uint64_t ms;
        // At most one day, 86400000 ms; a stop with reason Caller is the plain end of the wait,
        // any other is reported like a run stop.
        if (w.size() != 2 || !Decimal(w[1], 24ull * 3600 * 1000, &ms)) return Error("expected wait MS, decimal milliseconds");
        const StopInfo stop = target_.Wait(ms);
        if (stop.reason == StopReason::Caller) return Say("ok wait");
        return Report(stop);
    }
    if (c == "lcd") {
        if (!noArguments()) return;
        std::string text;
        target_.Call([&](LH5801* m, Debugger& d) {
            int count = 0;
            const std::vector<uint8_t> patterns = ImagePatterns(m, d.labels(), &count);
            text = DisplayText(m, patterns.data(), count);
        });
        return Say("lcd \"" + text + "\"");
    }
    if (c == "png") {
        if (w.size() != 2) return Error("expected png FILE");
        std::string error;
        if (!target_.SavePng(w[1], &error)) return Error("cannot save " + w[1] + ": " + error);
        return Say("ok png " + w[1]);
    }
    if (c == "save") {
        if (w.size() != 2) return Error("expected save FILE");
        bool ok = false;
        std::string error;
        target_.Call([&](LH5801* m, Debugger&) { ok = target_.SaveRecord(m, w[1], &error); });
        if (!ok) return Error("cannot write " + w[1] + (error.empty() ? "" : ": " + error));
        return Say("ok save " + w[1]);
    }
    if (c == "eval") {
        if (w.size() < 2) return Error("expected eval EXPR");
        std::string text;
        // All words after eval rejoin with single spaces, so eval A + 1 reads as one expression.
        for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
        int32_t v;
        if (!Value(text, &v, "expression")) return;
        // Two hex digits for 0..FF, else four, then the decimal after #: a value of 256 prints
        // value 0100 #256.
        return Say("value " + FormatHex(static_cast<uint32_t>(v), v >= 0 && v <= 0xFF ? 2 : 4) + " #" + std::to_string(v));
    }
    if (c == "expect") return Expect(w);
    if (c == "help") return Say(std::string("ok commands: ") + kMonitorCommands);
    if (c == "quit") {
        if (!noArguments()) return;
        // quit only sets the reply's quit flag and answers ok quit.
        reply_.quit = true;
        return Say("ok quit");
    }
    Error("unknown command '" + c + "'");
}

}  // namespace

// Writes the record's raw bytes, sizeof(LH5801) of them; a file that failed to open leaves the
// stream failed, so flush reports it and the call returns false.
bool MonitorTarget::SaveRecord(const LH5801* m, const std::string& path, std::string* error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(m), sizeof(LH5801));
    if (file.flush()) return true;
    *error = "the file cannot be written";
    return false;
}

MonitorReply Monitor::LineTooLong() {
    MonitorReply reply;
    reply.error = true;
    reply.lines.push_back("error the line is longer than " + std::to_string(kMonitorLineMax) + " characters");
    return reply;
}

MonitorReply Monitor::Execute(std::string_view line) {
    // The length is checked before splitting, so an over-long line gets only that error.
    if (line.size() > kMonitorLineMax) return LineTooLong();
    MonitorReply reply;
    std::vector<std::string> words;
    std::string error;
    if (!Split(line, &words, &error)) {
        reply.error = true;
        reply.lines.push_back("error " + error);
        return reply;
    }
    if (words.empty() || words[0][0] == '#') return reply;  // blank lines and comments
    Session(target_, reply).Execute(std::move(words));
    return reply;
}
