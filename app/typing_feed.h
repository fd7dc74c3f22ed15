// Texts typed into the running machine from the window: a paste, a dropped
// file, the character of a PC key press. Each job's keys go through the
// typing engine on the emulation thread, jobs one after the other; a long
// job runs the machine at maximum speed (and back to its speed after), and
// the firmware that only waits for a key is not paced meanwhile.
//
//   TypingFeed feed(emulator);
//   feed.Add(keys, fast);        // window thread
//   feed.Progress(&done, &all);  // the title
//   feed.Cancel();               // Escape
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "app/emulator.h"
#include "app/basic_typing.h"
#include "app/typing.h"

class TypingFeed {
public:
    explicit TypingFeed(Emulator& emulator) : emulator_(emulator), shared_(std::make_shared<Shared>()) {}

    // Queues the keys; `fast` runs the machine at maximum speed while they
    // are typed. Nothing when the machine is off.
    void Add(std::vector<uint8_t> keys, bool fast);

    // Queues one key held while `held` is true, and at least until the
    // firmware has scanned it (a PC key the user presses).
    void AddHeld(uint8_t key, std::shared_ptr<std::atomic<bool>> held);

    // Queues a BASIC listing's keys, typed in program mode (MODE is key
    // `modeKey`), as BasicListingTyping types them.
    void AddListing(std::vector<uint8_t> keys, uint8_t modeKey);

    // Stops the job being typed and drops the queued ones.
    void Cancel();

    // Whether keys are being typed or wait to be; the keys of the jobs so
    // far and how many are typed.
    bool Busy() const;
    void Progress(size_t* done, size_t* all) const;

    // True once for each job the firmware stopped reading the keyboard in.
    bool TakeStalled();

    // After the machine went off while keys were typed: forgets them, and
    // gives the record its speed back.
    void MachineOff();

private:
    struct Job {
        std::vector<uint8_t> keys;
        bool fast;
        uint8_t modeKey = 0;  // a BASIC listing's: typed in program mode
        std::shared_ptr<std::atomic<bool>> held = {};
    };
    void Queue(Job job);
    struct Shared {
        std::mutex lock;  // guards pending, watching and cancelled
        std::deque<Job> pending;
        bool watching = false;
        std::atomic<size_t> done{0}, all{0};
        std::atomic<bool> stalled{false};
        std::atomic<bool> cancel{false};
        // The emulation thread's own.
        std::unique_ptr<TypingEngine> engine;          // the job being typed: one of these
        std::unique_ptr<BasicListingTyping> listing;
        size_t doneBefore = 0;
        bool active = false;  // a job has begun since the last end
        bool fastNow = false;
        uint32_t speed = 0;
        bool paceWhileWaiting = false;
    };
    // Between two steps, on the emulation thread: false when all is typed.
    static bool Step(Shared& s, LH5801* m);
    static void Finish(Shared& s, LH5801* m);

    Emulator& emulator_;
    std::shared_ptr<Shared> shared_;
};
