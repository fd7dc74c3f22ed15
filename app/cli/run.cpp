#include "app/cli/run.h"

#include <cstdio>
#include <memory>
#include <filesystem>
#include <optional>
#include <sstream>
#include <variant>

#include "app/cli/clock_option.h"
#include "app/cli/options.h"
#include "app/cli/parse.h"
#include "app/session.h"
#include "app/basic_program.h"
#include "app/basic_typing.h"
#include "app/file_io.h"
#include "app/memory_file.h"
#include "app/sound.h"
#include "app/wav.h"
#include "app/typing.h"
#include "app/state_file.h"
#include "cpu/pacing.h"
#include "debug/debug_run.h"
#include "host/frame.h"
#include "machine/clock.h"
#include "machine/display.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "models/catalogue.h"
#include "machine/memory.h"
#include "machine/step.h"
#include "models/rom_file.h"
#include "models/tables.h"

namespace {

// Whether a file name names a place in an existing folder. Never throws: a
// name too long for the system is simply no such place.
bool InAFolder(const std::string& file) {
    if (file.empty()) return false;
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ignored;
    return parent.empty() || std::filesystem::is_directory(parent, ignored);
}

const char* const kVerb = "run";
constexpr uint64_t kCyclesPerMillisecond = kOriginalFrequency / 1000;
constexpr uint64_t kCyclesPerSecond = kOriginalFrequency;
constexpr uint64_t kDefaultHoldMs = 100;
constexpr uint64_t kMaxMs = 24ull * 3600 * 1000;  // a day of emulated time per option
constexpr size_t kMaxTypedBytes = 1 << 20;  // a text to type: a listing, not a disk

// The script, in the order of the command line.
struct Wait { uint64_t ms; };
struct Key { int index; std::string name; };
struct Hold { uint64_t ms; };
struct Lcd {};
struct Png { std::string path; };
struct DumpMe0 { Dump dump; };
struct TypeFile { std::string path; std::string text; TypingPlan plan; };
struct TypeHold { uint64_t ms; };
struct LoadMemory { BankAddress at; std::string path; std::string bytes; };
struct SaveMemory { BankAddress at; uint32_t count; std::string path; };
struct SaveBasic { std::string path; };
struct LoadBasic { std::string path; std::string bytes; TypingPlan plan; };  // plan: a listing's keys
using Action = std::variant<Wait, Key, Hold, Lcd, Png, DumpMe0, TypeFile, TypeHold, LoadMemory, SaveMemory, SaveBasic,
                            LoadBasic>;

struct RunPlan {
    const ModelTables* model = nullptr;
    std::optional<uint32_t> machine, module;
    std::vector<uint8_t> rom;  // empty: the library's ROM
    std::optional<std::string> romPath;  // the file of --rom
    std::optional<std::string> state;  // the state file to start from and write back
    std::optional<ClockTime> clock;    // instead of the host's local time
    std::vector<Action> script;
    bool trace = false;  // a debug run, traced into "traces"
    std::optional<std::string> wav;  // the sound of the whole run
};

// "--load ADDR FILE" and "--save ADDR:COUNT FILE" take two words: they reach
// the option reader as one value, the two joined by a newline.
std::vector<std::string> JoinTwoWordOptions(const std::vector<std::string>& args) {
    std::vector<std::string> joined;
    for (size_t i = 0; i < args.size(); ++i) {
        joined.push_back(args[i]);
        if ((args[i] == "--load" || args[i] == "--save") && i + 2 < args.size() && args[i + 2].rfind("--", 0) != 0) {
            joined.push_back(args[i + 1] + '\n' + args[i + 2]);
            i += 2;
        }
    }
    return joined;
}

// The two words of a joined option, or nullopt when there was one.
std::optional<std::pair<std::string, std::string>> TwoWords(const std::string& value) {
    const size_t newline = value.find('\n');
    if (newline == std::string::npos || newline + 1 == value.size()) return std::nullopt;
    return std::make_pair(value.substr(0, newline), value.substr(newline + 1));
}

constexpr const char* kLoadExpected = "expected ADDR FILE, ADDR hex, ME0:ADDR or ME1:ADDR";
constexpr const char* kSaveExpected = "expected ADDR:COUNT FILE, ADDR hex, ME0:ADDR or ME1:ADDR, COUNT decimal";
constexpr size_t kMaxMemoryFile = 0x10000;

// "[ME0:|ME1:]ADDR:COUNT" that ends by FFFF.
std::optional<std::pair<BankAddress, uint32_t>> ParseBankRange(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto at = ParseBankAddress(std::string_view(text).substr(0, colon));
    const auto count = ParseDecimal(std::string_view(text).substr(colon + 1), 0x10000);
    if (!at || !count || *count == 0 || at->address + *count > 0x10000) return std::nullopt;
    return std::make_pair(*at, static_cast<uint32_t>(*count));
}

bool RunTakesValue(const std::string& name) {
    return name != "--lcd" && name != "--trace";
}

void Bad(std::ostream& err, const OptionWord& o, const std::string& why) { ReportBadValue(err, kVerb, o, why); }

// The key name of a character of --type, or "" when it has none.
std::string KeyNameOfCharacter(char c) {
    if (c == ' ') return "SPACE";
    if (c == '\n') return "ENTER";
    if (std::isalnum(static_cast<unsigned char>(c)) || std::string_view("+-*/().=").find(c) != std::string_view::npos)
        return std::string(1, c);
    return "";
}

std::optional<std::vector<uint8_t>> ReadRom(const OptionWord& o, std::ostream& err) {
    std::vector<uint8_t> bytes(kRomSize);
    std::string why;
    if (!ReadRomFile(o.value, bytes.data(), &why)) {
        Bad(err, o, why);
        return std::nullopt;
    }
    return bytes;
}

// Milliseconds, decimal.
std::optional<uint64_t> Milliseconds(const OptionWord& o, std::ostream& err) {
    auto ms = ParseDecimal(o.value, kMaxMs);
    if (!ms) Bad(err, o, "expected decimal milliseconds, at most a day");
    return ms;
}

// With --state, the model is the one of the machine the file holds (a file
// that cannot be used starts from the defaults of --model). False when
// --model names another.
bool ModelOfState(RunPlan& plan, const std::optional<OptionWord>& model, std::ostream& err) {
    const std::optional<uint32_t> word = StateFileMachine(*plan.state);
    const CatalogueMachine* machine = word ? MachineOfWord(*word) : nullptr;
    if (!machine) return true;
    if (model && machine->library != plan.model->library) {
        Bad(err, *model, *plan.state + " holds a " + std::string(machine->library) + " machine");
        return false;
    }
    plan.model = ModelTablesByLibrary(machine->library);
    return true;
}

// What an option came to: not one of the kind asked, planned, or refused
// (after its one-line error on err).
enum class Planned { NotMine, Done, Refused };

// The options that read or write the user's files (--type-file, --load,
// --save, --save-basic, --load-basic, --wav) and --type-hold. The places of
// the texts to type go to `typed`: they are planned once the model is known.
Planned PlanFileOption(RunPlan& plan, const OptionWord& o, std::vector<size_t>& typed, std::ostream& err) {
    if (o.name == "--type-file") {
        std::string text, why;
        if (!ReadWholeFile(o.value, &text, kMaxTypedBytes, &why)) return Bad(err, o, why), Planned::Refused;
        typed.push_back(plan.script.size());
        plan.script.push_back(TypeFile{o.value, std::move(text), {}});
    } else if (o.name == "--type-hold") {
        auto ms = Milliseconds(o, err);
        if (!ms) return Planned::Refused;
        if (*ms == 0) return Bad(err, o, "expected at least 1 ms"), Planned::Refused;
        plan.script.push_back(TypeHold{*ms});
    } else if (o.name == "--load") {
        const auto words = TwoWords(o.value);
        const auto at = words ? ParseBankAddress(words->first) : std::nullopt;
        if (!at) return Bad(err, o, kLoadExpected), Planned::Refused;
        std::string bytes, why;
        if (!ReadWholeFile(words->second, &bytes, kMaxMemoryFile, &why))
            return Bad(err, o, words->second + ": " + why), Planned::Refused;
        plan.script.push_back(LoadMemory{*at, words->second, std::move(bytes)});
    } else if (o.name == "--save") {
        const auto words = TwoWords(o.value);
        const auto range = words ? ParseBankRange(words->first) : std::nullopt;
        if (!range) return Bad(err, o, kSaveExpected), Planned::Refused;
        if (!InAFolder(words->second)) return Bad(err, o, words->second + ": no such folder"), Planned::Refused;
        plan.script.push_back(SaveMemory{range->first, range->second, words->second});
    } else if (o.name == "--save-basic") {
        if (!InAFolder(o.value)) return Bad(err, o, "no such folder"), Planned::Refused;
        plan.script.push_back(SaveBasic{o.value});
    } else if (o.name == "--load-basic") {
        std::string bytes, why;
        if (!ReadWholeFile(o.value, &bytes, kMaxTypedBytes, &why)) return Bad(err, o, why), Planned::Refused;
        if (!IsProgramImage(o.value)) typed.push_back(plan.script.size());
        plan.script.push_back(LoadBasic{o.value, std::move(bytes), {}});
    } else if (o.name == "--wav") {
        if (!InAFolder(o.value)) return Bad(err, o, "no such folder"), Planned::Refused;
        plan.wav = o.value;
    } else {
        return Planned::NotMine;
    }
    return Planned::Done;
}

// The key indices of --key and --type on the model.
bool ResolveKeys(RunPlan& plan, const std::vector<std::pair<OptionWord, size_t>>& keys, std::ostream& err) {
    for (const auto& [o, place] : keys) {
        Key& key = std::get<Key>(plan.script[place]);
        key.index = KeyIndexByName(*plan.model, key.name);
        if (key.index == 0)
            return Bad(err, o, "no key '" + key.name + "' on " + std::string(plan.model->library)), false;
    }
    return true;
}

// The typed texts' keys on the model: every character no key makes is told,
// and then nothing is typed.
bool PlanTypedTexts(RunPlan& plan, const std::vector<size_t>& typed, std::ostream& err) {
    bool typable = true;
    for (size_t place : typed) {
        Action& action = plan.script[place];
        auto* listing = std::get_if<LoadBasic>(&action);
        auto* file = std::get_if<TypeFile>(&action);
        const std::string& path = listing ? listing->path : file->path;
        TypingPlan& typing = listing ? listing->plan : file->plan;
        typing = PlanTyping(*plan.model, listing ? listing->bytes : file->text);
        for (size_t i = 0; i < typing.untypable.size() && i < kUntypableTold; ++i)
            err << "zelkor-cli " << kVerb << ": " << path << ": " << DescribeUntypable(typing.untypable[i])
                << ": no key of " << plan.model->library << " types it\n";
        if (typing.untypable.size() > kUntypableTold)
            err << "zelkor-cli " << kVerb << ": " << path << ": " << typing.untypable.size() - kUntypableTold
                << " more character(s) that no key of " << plan.model->library << " types\n";
        typable = typable && typing.untypable.empty();
    }
    if (!typable) err << "zelkor-cli " << kVerb << ": nothing typed\n";
    return typable;
}

// Reads every option; the keys are checked against the model once all of
// them (--model and --state anywhere) are known.
std::optional<RunPlan> Plan(const std::vector<std::string>& args, std::ostream& err) {
    const auto options = ReadOptions(kVerb, JoinTwoWordOptions(args), RunTakesValue, err);
    if (!options) return std::nullopt;
    RunPlan plan;
    plan.model = ModelTablesByLibrary(kFirstStart.machine.library);
    std::vector<std::pair<OptionWord, size_t>> keys;  // option, place in the script
    std::vector<size_t> typed;  // places of the texts to type
    std::optional<OptionWord> modelOption;
    for (const OptionWord& o : *options) {
        const Planned file = PlanFileOption(plan, o, typed, err);
        if (file == Planned::Refused) return std::nullopt;
        if (file == Planned::Done) continue;
        if (o.name == "--model") {
            plan.model = ModelTablesByLibrary(o.value);
            if (!plan.model) return Bad(err, o, "expected ZelkorA, Zelkor or Kavro"), std::nullopt;
            modelOption = o;
        } else if (o.name == "--state") {
            if (!InAFolder(o.value)) return Bad(err, o, "no such folder"), std::nullopt;
            plan.state = o.value;
        } else if (o.name == "--clock") {
            plan.clock = ParseClockTime(o.value);
            if (!plan.clock) return Bad(err, o, "expected \"YYYY-MM-DD HH:MM:SS\", a real date and time"), std::nullopt;
        } else if (o.name == "--machine" || o.name == "--module") {
            auto value = ParseDecimal(o.value, UINT32_MAX);
            if (!value) return Bad(err, o, "expected a decimal number"), std::nullopt;
            (o.name == "--machine" ? plan.machine : plan.module) = static_cast<uint32_t>(*value);
        } else if (o.name == "--rom") {
            auto rom = ReadRom(o, err);
            if (!rom) return std::nullopt;
            plan.rom = std::move(*rom);
            plan.romPath = o.value;
        } else if (o.name == "--wait" || o.name == "--hold") {
            auto ms = Milliseconds(o, err);
            if (!ms) return std::nullopt;
            if (o.name == "--wait") plan.script.push_back(Wait{*ms});
            else plan.script.push_back(Hold{*ms});
        } else if (o.name == "--key") {
            keys.emplace_back(o, plan.script.size());
            plan.script.push_back(Key{0, o.value});
        } else if (o.name == "--type") {
            for (char c : UnescapeTyped(o.value)) {
                const std::string name = KeyNameOfCharacter(c);
                if (name.empty()) return Bad(err, o, std::string("no key types '") + c + "'"), std::nullopt;
                keys.emplace_back(o, plan.script.size());
                plan.script.push_back(Key{0, name});
            }
        } else if (o.name == "--trace") {
            plan.trace = true;
        } else if (o.name == "--lcd") {
            plan.script.push_back(Lcd{});
        } else if (o.name == "--png") {
            if (!InAFolder(o.value)) return Bad(err, o, "no such folder"), std::nullopt;
            plan.script.push_back(Png{o.value});
        } else if (o.name == "--dump-me0") {
            auto dump = ParseDump(o.value);
            if (!dump) return Bad(err, o, kDumpExpected), std::nullopt;
            plan.script.push_back(DumpMe0{*dump});
        } else {
            err << "zelkor-cli " << kVerb << ": unknown option " << Shown(o.name) << '\n';
            return std::nullopt;
        }
    }
    if (plan.state && !ModelOfState(plan, modelOption, err)) return std::nullopt;
    if (!ResolveKeys(plan, keys, err) || !PlanTypedTexts(plan, typed, err)) return std::nullopt;
    return plan;
}

// The buzzer's sound over the whole run, in emulated time, made into the
// WAV file's bytes as it comes.
class SoundRecorder {
public:
    explicit SoundRecorder(LH5801* m) : sound_(HostOf(m).cycles), wav_(kSoundRate) {}

    // Between two steps: empties the ring before it can fill up.
    void Between(LH5801* m) {
        if (HostOf(m).buzzer.Waiting() >= BuzzerRing::kCapacity / 2) Drain(m);
    }

    void Drain(LH5801* m) {
        MachineHost& host = HostOf(m);
        sound_.Hear(host.buzzer);
        sound_.Render(host.cycles, fresh_);
        Keep();
    }

    // The recording of the whole run, up to now.
    WavRecording& Finish(LH5801* m) {
        Drain(m);
        sound_.Finish(HostOf(m).cycles, fresh_);
        Keep();
        return wav_;
    }

private:
    void Keep() {
        wav_.Append(fresh_.data(), fresh_.size());
        fresh_.clear();
    }

    BuzzerSound sound_;
    std::vector<int16_t> fresh_;  // rendered, not yet in the recording
    WavRecording wav_;
};

// Emulated time at maximum speed, deterministic: 1,300,000 cycles a second,
// the clock chip advanced at each emulated second.
class Runner {
public:
    explicit Runner(LH5801* m) : m_(m), start_(HostOf(m).cycles), nextSecond_(start_ + kCyclesPerSecond) {}

    // Whether the runs make the debug run's traced steps (while its trace is open).
    void Trace(bool traced) { traced_ = traced; }

    // The recorder that hears the buzzer during the runs.
    void Record(SoundRecorder* recorder) { recorder_ = recorder; }

    // Runs `ms` emulated milliseconds; false once the CPU has executed OFF.
    bool Run(uint64_t ms) {
        const uint64_t& cycles = HostOf(m_).cycles;
        const uint64_t target = cycles + ms * kCyclesPerMillisecond;
        return RunUntil([&] { return cycles >= target; });
    }

    // Runs until `done()`, asked before every step, is true; false once the
    // CPU has executed OFF.
    template <typename Done>
    bool RunUntil(Done&& done) {
        const uint64_t& cycles = HostOf(m_).cycles;
        const auto stop = [&] {
            for (; cycles >= nextSecond_; nextSecond_ += kCyclesPerSecond) ClockAdvanceSecond(m_);
            if (recorder_) recorder_->Between(m_);
            return done();
        };
        NullTracer plain;
        return !(traced_ ? DebugRunLoop(m_, stop) : RunLoop(m_, plain, stop));
    }

    double Seconds() const { return static_cast<double>(HostOf(m_).cycles - start_) / kCyclesPerSecond; }

private:
    LH5801* m_;
    bool traced_ = false;
    SoundRecorder* recorder_ = nullptr;
    uint64_t start_;
    uint64_t nextSecond_;
};

struct Session {
    LH5801* m;
    ModelLibrary* library;  // the caller's, bound for the run
    Runner runner;
    KeyboardHooks hooks;
    uint32_t currentKey = 0;
    uint64_t holdMs = kDefaultHoldMs;
    TypingSettings typing;
    const ModelTables* model = nullptr;
};

// The line of the key `done` of a typed text.
size_t LineOfKey(const TypingPlan& plan, size_t done) {
    size_t line = 1;
    while (line < plan.keysOfLine.size() && plan.keysOfLine[line] <= done) ++line;
    return line;
}

// The file's bytes placed in memory, or refused whole.
bool LoadMemoryFile(LH5801* m, const LoadMemory& load, std::ostream& err) {
    const MemoryFit fit = CheckMemoryFit(m, load.at, load.bytes.size());
    if (!fit.fits) {
        char where[64];
        if (fit.pastEnd)
            std::snprintf(where, sizeof where, "%zu bytes at %s %04X run past FFFF", load.bytes.size(), BankName(load.at.bank),
                          load.at.address);
        else
            std::snprintf(where, sizeof where, "ME0 %04X keeps no byte on this machine", fit.refused);
        err << "zelkor-cli " << kVerb << ": " << load.path << " does not fit: " << where << "; nothing loaded\n";
        return false;
    }
    PlaceBytes(m, load.at, load.bytes);
    return true;
}

// The bytes written to the file, or one line on err that says why not.
bool WriteOrTell(const std::string& path, const std::string& bytes, std::ostream& err) {
    std::string why;
    if (WriteWholeFile(path, bytes.data(), bytes.size(), &why)) return true;
    err << "zelkor-cli " << kVerb << ": cannot write " << path << ": " << why << '\n';
    return false;
}

bool SaveMemoryFile(LH5801* m, const SaveMemory& save, std::ostream& err) {
    return WriteOrTell(save.path, TakeBytes(m, save.at, save.count), err);
}

void TellNoBasic(const std::string& path, const char* what, std::ostream& err) {
    err << "zelkor-cli " << kVerb << ": the running ROM has no BASIC; " << path << " " << what << "\n";
}

// The program as a listing, or as the raw program area for *.img.
bool SaveBasicProgram(LH5801* m, const std::string& path, std::ostream& err) {
    const std::vector<BasicKeyword> keywords = ReadBasicKeywords(m);
    if (keywords.empty()) return TellNoBasic(path, "not written", err), false;
    std::string bytes, why;
    const bool read = BasicProgramFile(m, keywords, path, &bytes, &why);
    if (!read) {
        err << "zelkor-cli " << kVerb << ": no program to save (" << why << "); " << path << " not written\n";
        return false;
    }
    return WriteOrTell(path, bytes, err);
}

// An image placed at the start pointer, or a listing typed in program mode:
// false once the CPU is off.
bool LoadBasicProgram(Session& s, const LoadBasic& load, std::ostream& err, int& status) {
    if (ReadBasicKeywords(s.m).empty()) {
        TellNoBasic(load.path, "not loaded", err);
        status = 1;
        return true;
    }
    if (IsProgramImage(load.path)) {
        std::string why;
        if (!PlaceBasicProgramImage(s.m, load.bytes, &why)) {
            err << "zelkor-cli " << kVerb << ": " << load.path << ": " << why << "; nothing loaded\n";
            status = 1;
        }
        return true;
    }
    BasicListingTyping typing(static_cast<uint8_t>(KeyIndexByName(*s.model, "MODE")), load.plan.keys, s.typing);
    TypingState state = TypingState::Typing;
    const bool on = s.runner.RunUntil([&] { return (state = typing.Advance(s.m)) != TypingState::Typing; });
    if (on && state == TypingState::Stalled) {
        err << "zelkor-cli " << kVerb << ": " << load.path << ": " << typing.Failure() << "; typing stopped at line "
            << LineOfKey(load.plan, typing.KeysDone()) << "\n";
        status = 1;
    }
    return on;
}

// A text typed through the typing engine: false once the CPU is off.
bool TypeText(Session& s, const TypeFile& file, std::ostream& err, int& status) {
    TypingEngine engine(file.plan.keys, s.typing);
    TypingState state = TypingState::Typing;
    const bool on = s.runner.RunUntil([&] { return (state = engine.Advance(s.m)) != TypingState::Typing; });
    if (on && state == TypingState::Stalled) {
        err << "zelkor-cli " << kVerb << ": " << file.path << ": the keyboard was not read for "
            << kTypingStallMs / 1000 << " s of emulated time; typing stopped at line "
            << LineOfKey(file.plan, engine.KeysDone()) << ", " << engine.KeyCount() - engine.KeysDone()
            << " key(s) not typed\n";
        status = 1;
    }
    return on;
}

// A key pressed, held, released, then the gap: false once the CPU is off.
bool PressKey(Session& s, int index) {
    s.currentKey = static_cast<uint32_t>(index);
    KeyPress(s.m, s.currentKey, s.hooks);
    const bool on = s.runner.Run(s.holdMs);
    KeyRelease(s.currentKey, s.m);
    return on && s.runner.Run(s.holdMs);
}

// The machine's frame as drawn so far, published and taken as the window
// would paint it.
const std::vector<uint32_t>& PublishedFrame(LH5801* m) {
    MachineHost& host = HostOf(m);
    if (host.frame.dirty) host.frames.Publish(host.frame);
    host.frames.TakeLatest();
    return host.frames.Front();
}

// Obeys one action; false once the CPU is off.
bool Obey(Session& s, const Action& action, std::ostream& out, std::ostream& err, int& status) {
    if (const auto* wait = std::get_if<Wait>(&action)) return s.runner.Run(wait->ms);
    if (const auto* key = std::get_if<Key>(&action)) return PressKey(s, key->index);
    if (const auto* file = std::get_if<TypeFile>(&action)) return TypeText(s, *file, err, status);
    if (const auto* load = std::get_if<LoadMemory>(&action)) {
        if (!LoadMemoryFile(s.m, *load, err)) status = 1;
        return true;
    }
    if (const auto* save = std::get_if<SaveBasic>(&action)) {
        if (!SaveBasicProgram(s.m, save->path, err)) status = 1;
        return true;
    }
    if (const auto* load = std::get_if<LoadBasic>(&action)) return LoadBasicProgram(s, *load, err, status);
    if (const auto* save = std::get_if<SaveMemory>(&action)) {
        if (!SaveMemoryFile(s.m, *save, err)) status = 1;
        return true;
    }
    if (const auto* hold = std::get_if<Hold>(&action)) s.holdMs = hold->ms;
    else if (const auto* typeHold = std::get_if<TypeHold>(&action))
        s.typing.holdCycles = typeHold->ms * kCyclesPerMillisecond;
    else if (std::holds_alternative<Lcd>(action)) out << DisplaySnapshot(s.m) << std::flush;
    else if (const auto* png = std::get_if<Png>(&action)) {
        std::string error;
        if (!SaveFramePng(PublishedFrame(s.m), png->path, &error)) {
            err << "zelkor-cli " << kVerb << ": cannot save " << png->path << ": " << error << '\n';
            status = 1;
        }
    } else if (const auto* dump = std::get_if<DumpMe0>(&action)) {
        PrintDump(out, "ME0", dump->dump, DumpReadMe0, s.m);
    }
    return true;
}

// What became of the state file of --state, told on standard error when the
// machine cannot start from it.
void ReportState(const StateStart& start, const std::string& path, std::ostream& err) {
    const std::string prefix = std::string("zelkor-cli ") + kVerb + ": ";
    if (!start.libraryError.empty()) err << prefix << start.libraryError << '\n';
    if (start.state.outcome == StateLoad::WrongSize) {
        err << prefix << path << " is " << start.state.size << " bytes, not " << kRecordSize << "; not loaded, ";
        if (!start.state.keptAs.empty()) err << "kept as " << start.state.keptAs;
        else err << "and not kept aside (" << start.state.error << ")";
        err << "; the machine starts from its defaults\n";
    } else if (start.state.outcome == StateLoad::Unreadable) {
        err << prefix << "cannot read " << start.state.error << "; the machine starts from its defaults\n";
    }
}

// The program's start, from the state file of --state or as a first start
// without one, the command line's choices of model, machine, module, ROM and
// time, maximum speed, then power-on. Returns the FrequenceMax the state file
// holds (so that it goes back into the file), or nullopt when the host has no
// high-resolution counter.
std::optional<uint32_t> StartMachine(Session& s, const RunPlan& plan, std::ostream& err) {
    LH5801* m = s.m;
    bool restored = false;
    if (plan.state) {
        const StateStart start = StartFromStateFile(m, s.library, *plan.state);
        ReportState(start, *plan.state, err);
        if (!start.counter) return std::nullopt;
        restored = start.state.outcome == StateLoad::Loaded;
    } else if (!FirstStart(m, *s.library)) {
        return std::nullopt;
    }
    const uint32_t frequenceMax = m->FrequenceMax;
    if (!restored) m->Machine = MachineOfLibrary(plan.model->library)->word;
    if (plan.machine) m->Machine = *plan.machine;
    if (plan.module) m->Module = *plan.module;
    if (!plan.rom.empty()) std::copy(plan.rom.begin(), plan.rom.end(), &m->ME0[kRomBase]);
    if (plan.clock) ClockSetTime(m, *plan.clock);
    m->FrequenceMax = 1;
    PowerOn(m);
    RunStart(m);
    return frequenceMax;
}

// The record written back to the state file of --state.
int WriteState(Session& s, const std::string& path, uint32_t frequenceMax, std::ostream& err) {
    s.m->FrequenceMax = frequenceMax;
    std::string error;
    if (SaveState(*s.m, path, &error)) return 0;
    err << "zelkor-cli " << kVerb << ": " << error << "; the machine's state is not saved\n";
    return 1;
}

// The recording, whole or cut at the format's limit; a cut one is a failure.
bool WriteWav(const std::string& path, WavRecording& wav, std::ostream& err) {
    if (!WriteOrTell(path, wav.Bytes(), err)) return false;
    if (!wav.Cut()) return true;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", static_cast<double>(wav.Samples()) / kSoundRate);
    err << "zelkor-cli " << kVerb << ": the sound of the run is longer than a WAV file holds; " << path
        << " has its first " << seconds << " s only\n";
    return false;
}

// The debug run: the trace file "traces" in the current directory, traced
// steps. When the file cannot be created the run goes on untraced.
void BeginTrace(Session& s, std::ostream& err) {
    std::string error;
    if (!BeginDebugRun(s.m, kTraceFileName, &error))
        err << "zelkor-cli " << kVerb << ": cannot create \"" << kTraceFileName << "\" (" << error
            << "); the run goes on without a trace\n";
    s.runner.Trace(true);
}

}  // namespace

bool CheckRunOptions(const std::vector<std::string>& args, std::ostream& err) { return Plan(args, err).has_value(); }

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               std::vector<uint32_t>* lastFrame) {
    const auto plan = Plan(args, err);
    if (!plan) return 2;
    auto machine = NewMachine();
    ModelLibrary library;
    Session s{&machine->record, &library, Runner(&machine->record), {}, 0, kDefaultHoldMs, {}, plan->model};
    std::string error;
    if (!BindModelLibrary(std::string(plan->model->library), s.library, &error)) {
        err << "zelkor-cli " << kVerb << ": " << error << '\n';
        return 1;
    }
    s.hooks.powerOn = [](LH5801* m) {
        PowerOn(m);
        RunStart(m);
    };
    s.hooks.offKey = OffKeyWhileRunning;
    const std::optional<uint32_t> frequenceMax = StartMachine(s, *plan, err);
    if (!frequenceMax) {
        err << "zelkor-cli " << kVerb << ": the host has no high-resolution counter\n";
        ReleaseModelLibrary(s.m, s.library);
        return 1;
    }

    if (plan->trace) BeginTrace(s, err);
    std::optional<SoundRecorder> recorder;
    if (plan->wav) s.runner.Record(&recorder.emplace(s.m));

    int status = 0;
    size_t done = 0;
    bool on = true;
    for (; done < plan->script.size() && on; ++done) on = Obey(s, plan->script[done], out, err, status);
    // The trace ends when the CPU is off, before the display is blanked, or
    // with the script.
    EndDebugRun(s.m);
    if (!on) {
        RunEnd(s.m);
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", s.runner.Seconds());
        err << "zelkor-cli " << kVerb << ": the CPU executed OFF after " << seconds
            << " s of emulated time; the machine is off";
        if (done < plan->script.size()) err << ", " << plan->script.size() - done << " remaining option(s) not obeyed";
        err << '\n';
    }
    if (recorder && !WriteWav(*plan->wav, recorder->Finish(s.m), err)) status = 1;
    if (plan->state && WriteState(s, *plan->state, *frequenceMax, err) != 0) status = 1;
    if (lastFrame) *lastFrame = PublishedFrame(s.m);
    ReleaseModelLibrary(s.m, s.library);
    return status;
}

// zelkor-cli debug: the machine of the run options, started as `run` starts it.
struct RunMachine::Parts {
    RunPlan plan;
    std::unique_ptr<Machine> machine;
    ModelLibrary library;
    KeyboardHooks hooks;
    uint32_t frequenceMax = 0;
};

RunMachine::RunMachine() : parts_(std::make_unique<Parts>()) {}
RunMachine::~RunMachine() = default;

LH5801* RunMachine::record() { return &parts_->machine->record; }

namespace {

// The run verb's messages, told as debug's.
void AsDebug(const std::string& text, std::ostream& err) {
    const std::string from = std::string("zelkor-cli ") + kVerb + ":";
    std::string told = text;
    for (size_t at = told.find(from); at != std::string::npos; at = told.find(from, at + 1))
        told.replace(at, from.size(), "zelkor-cli debug:");
    err << told;
}

}  // namespace

int RunMachine::Start(const std::vector<std::string>& args, std::ostream& err) {
    std::ostringstream planErr;
    auto plan = Plan(args, planErr);
    AsDebug(planErr.str(), err);
    if (!plan) return 2;
    if (!plan->script.empty() || plan->trace) {
        err << "zelkor-cli debug: --wait, --key, --type, --hold, --type-file, --type-hold, --load, --save, "
               "--load-basic, --save-basic, --lcd, --png, --dump-me0 and --trace are not debug options; the "
               "monitor's wait, key, type, lcd, png and mem commands do part of their work\n";
        return 2;
    }
    if (plan->wav) {  // planned apart from the script: it would be ignored without a word
        err << "zelkor-cli debug: --wav is not a debug option; the debug run records no sound\n";
        return 2;
    }
    Parts& p = *parts_;
    p.plan = std::move(*plan);
    p.machine = NewMachine();
    std::string error;
    if (!BindModelLibrary(std::string(p.plan.model->library), &p.library, &error)) {
        err << "zelkor-cli debug: " << error << '\n';
        return 1;
    }
    p.hooks.powerOn = [](LH5801* m) {
        PowerOn(m);
        RunStart(m);
    };
    p.hooks.offKey = OffKeyWhileRunning;
    Session s{record(), &p.library, Runner(record()), {}, 0, kDefaultHoldMs, {}, p.plan.model};
    std::ostringstream startErr;
    const std::optional<uint32_t> frequenceMax = StartMachine(s, p.plan, startErr);
    AsDebug(startErr.str(), err);
    if (!frequenceMax) {
        err << "zelkor-cli debug: the host has no high-resolution counter\n";
        ReleaseModelLibrary(record(), &p.library);
        return 1;
    }
    p.frequenceMax = *frequenceMax;
    return 0;
}

int RunMachine::KeyIndex(const std::string& name) const { return KeyIndexByName(*parts_->plan.model, name); }

const KeyboardHooks& RunMachine::hooks() const { return parts_->hooks; }

std::vector<std::string> RunMachine::KeyNames(const std::string& text, std::string* error) const {
    std::vector<std::string> names;
    for (char c : UnescapeTyped(text)) {
        const std::string name = KeyNameOfCharacter(c);
        if (name.empty() || KeyIndex(name) == 0) {
            *error = std::string("no key types '") + c + "'";
            return {};
        }
        names.push_back(name);
    }
    return names;
}

bool RunMachine::SavePng(const std::string& path, std::string* error) {
    if (!InAFolder(path)) return *error = "no such folder", false;
    return SaveFramePng(PublishedFrame(record()), path, error);
}

int RunMachine::Finish(std::ostream& err) {
    Parts& p = *parts_;
    int status = 0;
    if (p.plan.state) {
        Session s{record(), &p.library, Runner(record()), {}, 0, kDefaultHoldMs, {}, p.plan.model};
        status = WriteState(s, *p.plan.state, p.frequenceMax, err);
    }
    ReleaseModelLibrary(record(), &p.library);
    return status;
}

const std::optional<std::string>& RunMachine::romPath() const { return parts_->plan.romPath; }
