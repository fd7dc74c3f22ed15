// The emulator program without its window: start-up, the menu commands, key
// and mouse input, the one-second tick, power-on and the emulation thread,
// the state file and the shut-down. It talks to the user only through `Ui`;
// every call is made on the window thread.
//
//   Emulator emulator(ui);
//   if (!emulator.Start()) return 1;   // a message has been shown
//   ... emulator.Command(id), MousePress(x, y), Poll() at the frame rate ...
//   if (emulator.TakeFrame()) paint emulator.FramePixels();
//   emulator.Shutdown();                // menu "Quitter" or the window closed
//
// While the machine runs, the emulation thread owns the record: the Emulator
// hands it command values and reads it only through Snapshot().
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/debug_menu.h"
#include "app/emulation.h"
#include "app/session.h"
#include "app/state_file.h"
#include "app/ui.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "models/catalogue.h"

struct ModelTables;

struct EmulatorOptions {
    std::string stateFile = "Zelkora.mem";
    std::string startLibrary{kFirstStart.machine.library};  // the library bound at start-up
    std::string traceFile = "traces";      // written by a debug run
};

// Where the debug run's trace goes and how large it may grow (0: no limit).
struct TraceSettings {
    std::string path;
    uint64_t limitBytes = kDefaultTraceLimit;
};

class Emulator {
public:
    explicit Emulator(Ui& ui, EmulatorOptions options = {});
    ~Emulator();

    // The program's start-up. False when the program cannot go on (a message
    // has been shown); the caller then ends the program.
    bool Start();

    // A menu command by identifier.
    void Command(int id);

    // Left button pressed at a client position; any left button or PC key
    // released; a PC key (host virtual-key code) pressed, repeats included.
    void MousePress(int x, int y);
    void PcKeyPress(int virtualKey);
    void KeyRelease();

    // The one-second timer.
    void SecondTick();

    // Housekeeping at the frame rate: notices a run that has ended, publishes
    // what the window thread drew while the machine is off.
    void Poll();

    // The window's frames: true when a newer frame than FramePixels() was
    // published (it then is FramePixels()). 864 x 383, 0xRRGGBB.
    bool TakeFrame();
    const std::vector<uint32_t>& FramePixels() const;

    // The running machine stopped between two steps, and stepped one step at
    // a time (SingleStep returns once the step is made), for the debugger.
    // Nothing while it is off.
    void Pause();
    void Resume();
    void SingleStep();
    bool IsPaused() const;

    // A copy of the record, made between two steps while the machine runs.
    std::unique_ptr<LH5801> Snapshot();

    // Runs `call` on the record where it is safe: on the emulation thread
    // between two steps, or here while the machine is off. Returns once done.
    void CallOnMachine(const std::function<void(LH5801*)>& call);

    // The trace of "Fichier Trace ...", at once: a running machine is traced
    // from its next step, one that is off from its power-on (which then keeps
    // this file). False with the reason when the file cannot be created.
    // At its size limit the trace stops with a notice in the file and a
    // message; StopTrace ends it at once. "Mode débug" at power-on opens a
    // trace with the same settings.
    bool StartTrace(const TraceSettings& settings, std::string* error);
    void StopTrace();
    bool IsTracing();
    const TraceSettings& traceSettings() const { return traceSettings_; }

    // The debugger (debugger/debugger.h) with the record, where it is safe:
    // on the emulation thread between two steps, or here while the machine
    // is off. An edit of the record made here should end with
    // debugger.TouchedOutsideSteps(m).
    void CallDebugger(const std::function<void(LH5801*, Debugger&)>& f);
    // A request of the debugger run on the running machine from where it
    // stands (paused or not); once done the machine pauses. Nothing while off.
    void DebugRun(const RunRequest& request);
    // The stops of the debugger's runs so far (breakpoints, requests done)
    // and the last one.
    uint64_t DebugStops() const { return stops_.load(std::memory_order_acquire); }
    StopInfo LastDebugStop() const;

    // Runs `watch` between every two steps of the running machine until it
    // returns false (the typing engine). Nothing while the machine is off.
    void Watch(std::function<bool(LH5801*)> watch);

    // The buzzer's changes, for the window's sound (any thread may read them,
    // one reader at a time).
    BuzzerRing& Buzzer() { return machine_->host.buzzer; }

    // The name of the bound model library ("ZelkorA" ...).
    const std::string& LibraryName() const { return library_.name; }

    // Shut-down: stops a running machine, writes the state file, releases
    // the skin and the library, and quits. Idempotent.
    void Shutdown();

    // Where the LCD's dots lie in the frame (x, y, width, height): the window
    // scales them without smoothing. Fixed while the machine runs.
    struct Area {
        int x, y, width, height;
    };
    Area LcdArea() const { return lcdArea_; }

    // The record itself: only while the machine is off (tests, start-up).
    LH5801* record() { return &machine_->record; }
    bool IsOn() const;

private:
    void SetStartMarks();
    void SetMarksFromRecord(bool restored);
    void ReportStateLoad(const StateLoadResult& result);
    void ShowWarning(const std::string& text);
    bool Confirm(const std::string& text);
    void ShowError(const std::string& text);
    void CheckMachineItem(int id);
    void CheckModule(uint32_t module);
    void CheckSpeed(uint32_t frequenceMax);
    void CheckPixels(uint32_t pixelSize);
    void Send(MachineCommand command);
    void PressKey(uint32_t key);
    void ChangeMachine(int id);
    void TellRefusedRomFile(const CatalogueMachine& machine, uint32_t romId);
    void HardResetCommand();
    void ChooseModule(const CatalogueModule& module);
    void ToggleDebugMode();
    void DebugItem(int id);
    void SetFrequenceMax(uint32_t value);
    void SetPixelSize(uint32_t value);
    void EnableConfiguration(bool enabled);
    void PowerOnAndRun();
    void OffKey();
    void SaveStateAtQuit();
    void SwitchOffBeforeQuit();
    uint64_t EmulatedCycles();
    void RunEnded();
    void NoteLcdArea();

    Ui& ui_;
    EmulatorOptions options_;
    std::unique_ptr<Machine> machine_;
    ModelLibrary library_;
    KeyboardHooks hooks_;
    uint32_t currentKey_ = 0;
    std::vector<uint32_t> earlierKeys_;  // pressed before currentKey_, still down
    Debugger debugger_;        // used where the record is: on the emulation thread while it runs
    EmulationThread thread_;  // after machine_ and debugger_: it is given both
    mutable std::mutex stopLock_;  // guards lastStop_, written by the emulation thread
    StopInfo lastStop_;
    std::atomic<uint64_t> stops_{0};
    std::mutex saveErrorLock_;
    std::string saveError_;  // written by the emulation thread at its end
    TraceSettings traceSettings_;
    Area lcdArea_{};
    bool started_ = false;
    bool shutDown_ = false;
};
