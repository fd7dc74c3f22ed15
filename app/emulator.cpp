#include "app/emulator.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "app/debugger_view.h"
#include "app/menu.h"
#include "facts/pc_keys.h"
#include "models/catalogue.h"
#include "app/state_file.h"
#include "app/texts.h"
#include "debug/debug_run.h"
#include "machine/ce150.h"
#include "machine/clock.h"
#include "machine/display.h"
#include "machine/memory.h"
#include "host/paths.h"
#include "models/rom_slots.h"
#include "models/tables.h"

namespace {

std::string SaveFailure(const std::string& file, const std::string& error) {
    return "Le fichier d'état " + file + " n'a pas pu être écrit (" + error + "). L'état de la machine n'est pas sauvegardé.";
}

}  // namespace

Emulator::Emulator(Ui& ui, EmulatorOptions options)
    : ui_(ui), options_(std::move(options)), machine_(NewMachine()), thread_(&machine_->record),
      traceSettings_{options_.traceFile, kDefaultTraceLimit} {
    // "Fréquence maximale" in the window: flat out while a program computes,
    // at the real speed while the firmware only waits for a key.
    machine_->host.paceWhileWaiting = true;
    thread_.SetDebugger(&debugger_, [this](const StopInfo& stop) {
        {
            std::lock_guard guard(stopLock_);
            lastStop_ = stop;
        }
        stops_.fetch_add(1, std::memory_order_acq_rel);
    });
    hooks_.running = [this] { return IsOn(); };
    hooks_.powerOn = [this](LH5801*) { PowerOnAndRun(); };
    hooks_.onKeyInterrupt = [this](LH5801*) { Send({CommandKind::OnKey}); };
    hooks_.offKey = [this](LH5801*) { OffKey(); };
    hooks_.drawKey = [this](LH5801*, uint32_t key, bool pressed) { Send({CommandKind::DrawKey, key, pressed}); };
    // The machine sees a key between two steps, where the debugger notes it.
    hooks_.latch = [this](LH5801*, uint32_t key) { Send({CommandKind::KeyLatch, key}); };
}

Emulator::~Emulator() {
    thread_.Stop();
    if (library_.handle) ReleaseModelLibrary(record(), &library_);
}

bool Emulator::IsOn() const { return thread_.Active(); }

// The record is the emulation thread's while it exists: a change goes to it as
// a command; otherwise it is made here, by the same code.
void Emulator::Send(MachineCommand command) {
    if (thread_.Active()) thread_.Post(std::move(command));
    else ApplyCommand(record(), command);
}

// A warning has OK only: it tells, nothing is left to decide.
void Emulator::ShowWarning(const std::string& text) {
    ui_.ShowMessage({kCaptionWarning, text, MessageButtons::Ok, MessageIcon::Warning, true});
}

bool Emulator::Confirm(const std::string& text) {
    return ui_.ShowMessage({kCaptionWarning, text, MessageButtons::OkCancel, MessageIcon::Warning, true});
}

void Emulator::ShowError(const std::string& text) {
    ui_.ShowMessage({"", text, MessageButtons::Ok, MessageIcon::Stop, false});
}

// ---- Start-up --------------------------------------------------------------

bool Emulator::Start() {
    ui_.SetTitle(kTitleOff);
    SetStartMarks();
    std::string error;
    if (!BindModelLibrary(options_.startLibrary, &library_, &error)) {
        ShowError(error);
        return false;
    }
    const StateStart start = StartFromStateFile(record(), &library_, options_.stateFile);
    if (!start.libraryError.empty()) ShowError(start.libraryError);
    ReportStateLoad(start.state);
    SetMarksFromRecord(start.state.outcome == StateLoad::Loaded);
    if (!start.counter) {
        ShowError(kTextNoCounter);
        return false;
    }
    NoteLcdArea();
    ui_.StartSecondTimer();
    started_ = true;
    return true;
}

// The marks of a start before the state file is read: the ROM of a first
// start, original frequency, 2 x 2 pixels, no debug mode. The "&Debug" items
// are available with or without it.
void Emulator::SetStartMarks() {
    ui_.CheckMenuItem(kCmdPixels2, true);
    ui_.CheckMenuItem(kCmdPixels3, false);
    ui_.CheckMenuItem(kCmdDebugMode, false);
    CheckMachineItem(kFirstStart.romItem);
    ui_.CheckMenuItem(kCmdMaxFrequency, false);
    ui_.CheckMenuItem(kCmdOriginalFrequency, true);
}

// The marks follow the record: its module, speed and pixel size, and after a
// state file its machine, when that machine's library is the one bound, with
// the ROM item remembered beside the state file when it is one of that
// machine's.
void Emulator::SetMarksFromRecord(bool restored) {
    const CatalogueMachine* machine = MachineOfWord(record()->Machine);
    if (restored && machine && machine->library == library_.name) {
        const int remembered = ReadRomItem(options_.stateFile);
        CheckMachineItem(MachineOfItem(remembered) == machine ? remembered : machine->OptimisedItem());
    }
    CheckModule(record()->Module);
    CheckSpeed(record()->FrequenceMax);
    CheckPixels(record()->PixelSize);
}

void Emulator::ReportStateLoad(const StateLoadResult& result) {
    const std::string& name = options_.stateFile;
    if (result.outcome == StateLoad::WrongSize) {
        std::string text = "Le fichier d'état " + name + " fait " + std::to_string(result.size) +
                           " octets au lieu de " + std::to_string(kRecordSize) + " : il n'est pas chargé";
        if (!result.keptAs.empty()) text += " et il est conservé sous le nom " + result.keptAs;
        else text += " (" + result.error + ")";
        ShowWarning(text + ". La machine repart de son état initial.");
    } else if (result.outcome == StateLoad::Unreadable) {
        ShowWarning("Le fichier d'état " + name + " ne peut pas être lu (" + result.error +
                    "). La machine repart de son état initial.");
    }
}

// The dots of rows 1-7, 3 x 3 pixels each, placed from the library's LCD
// origin as row 0 would be: the first shown row starts one cell below it.
void Emulator::NoteLcdArea() {
    constexpr int kCell = 3;
    lcdArea_ = {record()->LcdOriginX, record()->LcdOriginY + kCell, kDisplayColumns * kCell,
                (kDisplayRows - 1) * kCell};
}

// ---- Menu marks ------------------------------------------------------------

void Emulator::CheckMachineItem(int id) {
    for (int item : MachineItems()) ui_.CheckMenuItem(item, item == id);
}

void Emulator::CheckModule(uint32_t module) {
    for (int item : ModuleItems()) ui_.CheckMenuItem(item, item == static_cast<int>(module));
}

void Emulator::CheckSpeed(uint32_t frequenceMax) {
    const bool maximum = frequenceMax == 1;
    ui_.CheckMenuItem(kCmdMaxFrequency, maximum);
    ui_.CheckMenuItem(kCmdOriginalFrequency, !maximum);
}

void Emulator::CheckPixels(uint32_t pixelSize) {
    const bool small = pixelSize == kSkinDotsSmall;
    ui_.CheckMenuItem(kCmdPixels2, small);
    ui_.CheckMenuItem(kCmdPixels3, !small);
}

void Emulator::EnableConfiguration(bool enabled) {
    for (int id : ConfigurationItems()) ui_.EnableMenuItem(id, enabled);
}

// ---- Menu commands ---------------------------------------------------------

void Emulator::Command(int id) {
    if (!started_ || shutDown_) return;
    if (MachineOfItem(id)) return ChangeMachine(id);
    if (id >= kCmdCe150First && id <= kCmdCe150Last) {
        Send({CommandKind::Ce150});
        return ShowWarning(kTextNotReady);
    }
    if (id == kCmdCe153 || id == kCmdCe158) return ShowWarning(kTextEquipmentUnsupported);
    if (const CatalogueModule* module = ModuleOfItem(id)) return ChooseModule(*module);
    if (id >= kCmdFirstDebug && id <= kCmdLastDebug) return DebugItem(id);
    switch (id) {
        case kCmdHardReset: return HardResetCommand();
        case kCmdKeyboard: return ui_.ShowDialog(kDialogKeyboard);
        case kCmdAbout: return ui_.ShowDialog(kDialogAbout);
        case kCmdHelp: return ui_.ShowDialog(kDialogHelp);
        case kCmdDebugMode: return ToggleDebugMode();
        case kCmdMaxFrequency: return SetFrequenceMax(1);
        case kCmdOriginalFrequency: return SetFrequenceMax(0);
        case kCmdPixels2: return SetPixelSize(kSkinDotsSmall);
        case kCmdPixels3: return SetPixelSize(kSkinDotsFull);
        case kCmdSaveProgram:
        case kCmdLoadProgram:
        case kCmdPaste:
        case kCmdLoadMemory:
        case kCmdSaveMemory:
        case kCmdSound: return ShowWarning(kTextNotImplemented);  // without the window's program menu
        case kCmdQuit: return Shutdown();
        default: return;
    }
}

void Emulator::ChangeMachine(int id) {
    if (IsOn()) return ShowWarning(kTextChangeWhenStopped);
    ui_.ShowMessage({kCaptionInformation, kTextResetNeeded, MessageButtons::Ok, MessageIcon::Information, true});
    std::string error;
    if (!::ChangeMachine(record(), &library_, *MachineOfItem(id), static_cast<uint32_t>(id), &error))
        return ShowError(error);
    CheckMachineItem(id);
    NoteLcdArea();
    TellRefusedRomFile(*MachineOfItem(id), static_cast<uint32_t>(id));
    if (!WriteRomItem(options_.stateFile, id, &error)) ShowWarning(kTextRomItemNotWritten + error);
}

// The library has put the bundled image in place of a user ROM file it
// refused; the user learns it here, not only on the terminal.
void Emulator::TellRefusedRomFile(const CatalogueMachine& machine, uint32_t romId) {
    const RomSlotRefusal refusal = CheckRomSlotFile(LibraryDirectory(), machine.library, RomSlotFor(machine, romId));
    if (!refusal.path.empty()) ShowWarning(RomFileRefusedText(refusal.path, refusal.why));
}

// Hard Reset's record changes (FrequenceMax 1 among them) are made by
// HardResetMachine, on the thread that owns the record. Cancel keeps all.
void Emulator::HardResetCommand() {
    if (!Confirm(kTextHardReset)) return;
    Send({CommandKind::HardReset});
    CheckModule(kFirstStart.module);
    CheckSpeed(1);
}

// A software module the program does not implement is only told: the
// memory module in place stays.
void Emulator::ChooseModule(const CatalogueModule& module) {
    if (!module.implemented) return ShowWarning(kTextModuleNotImplemented);
    CheckModule(module.id);
    Send({CommandKind::Module, module.id});
}

// Unchecked, "Mode débug" also ends a trace that is being written.
void Emulator::ToggleDebugMode() {
    const bool debug = !ui_.IsMenuItemChecked(kCmdDebugMode);
    ui_.CheckMenuItem(kCmdDebugMode, debug);
    if (!debug) StopTrace();
}

// We know too little of the reserve keys' RAM tables to show them: that item
// keeps its notice, as does any item the user interface cannot show.
void Emulator::DebugItem(int id) {
    if (id == kCmdReserveMode || !ui_.OpenDebugView(id)) ShowWarning(kTextFunctionUnsupported);
}

bool Emulator::StartTrace(const TraceSettings& settings, std::string* error) {
    traceSettings_ = settings;
    bool opened = false;
    CallOnMachine([&](LH5801* m) {
        opened = BeginDebugRun(m, settings.path, error);
        if (opened) HostOf(m).traceLimit = settings.limitBytes;
    });
    return opened;
}

void Emulator::StopTrace() {
    CallOnMachine([](LH5801* m) { ::StopTrace(m); });
}

bool Emulator::IsTracing() {
    bool open = false;
    CallOnMachine([&](LH5801* m) { open = HostOf(m).trace != nullptr; });
    return open;
}

void Emulator::SetFrequenceMax(uint32_t value) {
    Send({CommandKind::Speed, value});
    CheckSpeed(value);
}

void Emulator::SetPixelSize(uint32_t value) {
    Send({CommandKind::PixelSize, value});
    CheckPixels(value);
}

// ---- Keys, the machine on and off ------------------------------------------

void Emulator::MousePress(int x, int y) {
    if (!started_ || shutDown_ || x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) return;
    Poll();  // a run that has ended is reaped first: ON then powers on again
    PressKey(library_.uneTouche(static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16));
}

void Emulator::PcKeyPress(int virtualKey) {
    if (!started_ || shutDown_) return;
    Poll();
    PressKey(PcKeyIndex(virtualKey));
}

// A key pressed while another is down (Ctrl, then Shift and plus) keeps both
// down for the machine; the release lets go of all of them, and draws each
// one up again, so that no key stays drawn pressed.
void Emulator::PressKey(uint32_t key) {
    if (currentKey_ != 0 && currentKey_ != key &&
        std::find(earlierKeys_.begin(), earlierKeys_.end(), currentKey_) == earlierKeys_.end())
        earlierKeys_.push_back(currentKey_);
    currentKey_ = key;
    KeyPress(record(), currentKey_, hooks_);
}

void Emulator::KeyRelease() {
    if (!started_ || shutDown_) return;
    ::KeyRelease(currentKey_, record(), hooks_);
    for (uint32_t key : std::exchange(earlierKeys_, {}))
        if (key != currentKey_) ::KeyRelease(key, record(), hooks_);
}

// Running is set here, before the thread starts, so that the ON key's own
// press is latched like any other key's (as zelkor-cli does).
void Emulator::PowerOnAndRun() {
    LH5801* m = record();
    PowerOn(m);
    EnableConfiguration(false);
    RunStart(m);
    ui_.SetTitle(kTitleOn);
    // "Mode débug" is read at power-on only. The trace opens before the
    // thread starts, so that a failure is told from this thread.
    LoadMachineLabels(m, &debugger_.labels());  // the image may have changed while off
    // A trace started while the machine was off goes on.
    const bool armed = HostOf(m).trace != nullptr;
    const bool debug = armed || ui_.IsMenuItemChecked(kCmdDebugMode);
    std::string traceError;
    if (debug && !armed) {
        if (BeginDebugRun(m, traceSettings_.path, &traceError)) HostOf(m).traceLimit = traceSettings_.limitBytes;
        else ShowWarning(TraceFailureMessage(traceSettings_.path, traceError));
    }
    thread_.Start(debug, [this](LH5801* machine) {
        std::string error;
        bool saved;
        {
            // A key pressed or released meanwhile changes the latch in the record.
            std::lock_guard keys(HostOf(machine).keyboardLock);
            saved = SaveState(*machine, options_.stateFile, &error);
        }
        if (!saved) {
            std::lock_guard guard(saveErrorLock_);
            saveError_ = error;
        }
        EndDebugRun(machine);  // the end box and report; nothing after a normal run
        RunEnd(machine);
    });
}

void Emulator::OffKey() {
    EnableConfiguration(true);
    Send({CommandKind::DotsUnlit});
}

// While the emulation thread exists the clock is its own: the tick goes to
// it as a command, applied between two steps.
void Emulator::SecondTick() {
    if (!started_ || shutDown_) return;
    Send({CommandKind::Second});
}

void Emulator::Poll() {
    if (thread_.TakeTraceLimitReached())
        ShowWarning(TraceLimitMessage(traceSettings_.path, traceSettings_.limitBytes));
    if (thread_.TakeEnded()) RunEnded();
    if (!thread_.Active()) {
        MachineHost& host = HostOf(record());
        if (host.frame.dirty) host.frames.Publish(host.frame);
    }
}

bool Emulator::TakeFrame() { return HostOf(record()).frames.TakeLatest(); }

const std::vector<uint32_t>& Emulator::FramePixels() const { return machine_->host.frames.Front(); }

void Emulator::Pause() {
    if (IsOn()) thread_.Pause();
}

void Emulator::Resume() {
    if (IsOn()) thread_.Resume();
}

void Emulator::SingleStep() {
    if (IsOn()) thread_.SingleStep();
}

bool Emulator::IsPaused() const { return IsOn() && thread_.Paused(); }

void Emulator::CallOnMachine(const std::function<void(LH5801*)>& call) {
    if (thread_.Active()) thread_.CallAndWait(call);
    else call(record());
}

void Emulator::CallDebugger(const std::function<void(LH5801*, Debugger&)>& f) {
    CallOnMachine([&](LH5801* m) { f(m, debugger_); });
}

void Emulator::DebugRun(const RunRequest& request) {
    if (IsOn()) thread_.DebugRun(request);
}

StopInfo Emulator::LastDebugStop() const {
    std::lock_guard guard(stopLock_);
    return lastStop_;
}

void Emulator::Watch(std::function<bool(LH5801*)> watch) {
    if (!thread_.Active()) return;
    MachineCommand command{CommandKind::Watch};
    command.watch = std::move(watch);
    thread_.Post(std::move(command));
}

std::unique_ptr<LH5801> Emulator::Snapshot() {
    std::unique_ptr<LH5801> copy;
    CallOnMachine([&](LH5801* m) { copy = std::make_unique<LH5801>(*m); });
    return copy;
}

// The thread has been joined: the record is the window thread's again, and
// so are the commands that came after the thread stopped applying them.
void Emulator::RunEnded() {
    for (const MachineCommand& command : thread_.TakeLeftovers()) ApplyCommand(record(), command);
    ui_.SetTitle(kTitleOff);
    EnableConfiguration(true);  // however the machine went off
    std::string error;
    {
        std::lock_guard guard(saveErrorLock_);
        error = std::exchange(saveError_, {});
    }
    if (!error.empty()) ShowWarning(SaveFailure(options_.stateFile, error));
}

// ---- Shut-down -------------------------------------------------------------

void Emulator::SaveStateAtQuit() {
    std::string error;
    if (!::SaveState(*record(), options_.stateFile, &error)) ShowWarning(SaveFailure(options_.stateFile, error));
}

// A quit while the machine runs first does what the machine's own OFF key
// does: the key held for the firmware until it has switched itself off (so
// that its power-off saves what it keeps, and a BASIC ROM wakes warm), a
// second of emulated time at most. A paused machine is left as it is.
void Emulator::SwitchOffBeforeQuit() {
    if (!thread_.Active() || thread_.Paused()) return;
    ::KeyRelease(currentKey_, record(), hooks_);
    uint32_t off = kKeyOff;
    KeyPress(record(), off, hooks_);
    // Bounded in host time too: a machine paused meanwhile makes no cycles.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    const uint64_t start = EmulatedCycles();
    while (!thread_.TakeEnded() && !thread_.Paused() && std::chrono::steady_clock::now() < giveUp &&
           EmulatedCycles() - start < static_cast<uint64_t>(kOriginalFrequency))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!thread_.Active()) RunEnded();
    ::KeyRelease(off, record(), hooks_);
}

uint64_t Emulator::EmulatedCycles() {
    uint64_t cycles = 0;
    CallOnMachine([&](LH5801* m) { cycles = HostOf(m).cycles; });
    return cycles;
}

void Emulator::Shutdown() {
    if (shutDown_) return;
    if (started_) SwitchOffBeforeQuit();
    shutDown_ = true;
    if (started_) {
        if (thread_.Active()) {
            thread_.Stop();
            if (thread_.TakeEnded()) RunEnded();
            for (const MachineCommand& command : thread_.TakeLeftovers()) ApplyCommand(record(), command);
            SetRunning(record(), 0);
        }
        EndDebugRun(record());  // a trace still open gets its end box
        SaveStateAtQuit();
        ReleaseModelLibrary(record(), &library_);
    }
    ui_.Quit();
}
