/*
 * Collects jobs of keys on the window thread and types them on the emulation thread, through a
 * watch that calls Step between emulation steps. Queue, Busy and MachineOff reach the Shared
 * record only under its lock or through its atomics. Step takes one job at a time, feeds it to a
 * TypingEngine or a BasicListingTyping until it stops typing, and then takes the next. When no job
 * is left, or Cancel was asked, Step clears the queue and Finish puts back the speed and pacing.
 */
#include "app/typing_feed.h"

#include <utility>

#include "machine/machine.h"

void TypingFeed::Add(std::vector<uint8_t> keys, bool fast) { Queue({std::move(keys), fast}); }

void TypingFeed::AddListing(std::vector<uint8_t> keys, uint8_t modeKey) { Queue({std::move(keys), true, modeKey}); }

void TypingFeed::AddHeld(uint8_t key, std::shared_ptr<std::atomic<bool>> held) {
    Queue({{key}, false, 0, std::move(held)});
}

void TypingFeed::Queue(Job job) {
    // Jobs are dropped while the machine is off and when they hold no keys, so they never reach
    // the totals.
    if (!emulator_.IsOn() || job.keys.empty()) return;
    Shared& s = *shared_;
    std::lock_guard guard(s.lock);
    s.all += job.keys.size();
    s.pending.push_back(std::move(job));
    // A watch already installed picks up the new job at its next step; only the first job after an
    // end installs one, and it clears any cancel left from before.
    if (s.watching) return;
    s.watching = true;
    s.cancel = false;
    // The lambda holds its own copy of the shared_ptr, so the record lives as long as the watch,
    // even after MachineOff swaps shared_ptr out.
    std::shared_ptr<Shared> shared = shared_;
    emulator_.Watch([shared](LH5801* m) { return Step(*shared, m); });
}

void TypingFeed::Cancel() { shared_->cancel = true; }

bool TypingFeed::Busy() const {
    std::lock_guard guard(shared_->lock);
    return shared_->watching;
}

void TypingFeed::Progress(size_t* done, size_t* all) const {
    *done = shared_->done.load();
    *all = shared_->all.load();
}

bool TypingFeed::TakeStalled() { return shared_->stalled.exchange(false); }

// The speed and the waiting firmware's pacing as they were before the jobs.
void TypingFeed::Finish(Shared& s, LH5801* m) {
    // Speed and pacing are put back only if this run of jobs changed them, so an end with no job
    // taken leaves the machine as it was.
    if (s.fastNow) m->FrequenceMax = s.speed;
    s.fastNow = false;
    if (s.active) HostOf(m).paceWhileWaiting = s.paceWhileWaiting;
    s.active = false;
    s.doneBefore = 0;
}

void TypingFeed::MachineOff() {
    // Acts only when jobs remained and the machine is now off; the fresh record serves later jobs,
    // and the old one goes to the call that restores its speed.
    if (!Busy() || emulator_.IsOn()) return;
    // The thread ended with keys to type: its watch is gone; the record is
    // the window's, and gets its speed back.
    std::shared_ptr<Shared> old = std::exchange(shared_, std::make_shared<Shared>());
    emulator_.CallOnMachine([old](LH5801* m) { Finish(*old, m); });
}

bool TypingFeed::Step(Shared& s, LH5801* m) {
    // A new job is taken only when none is being typed; otherwise the step goes on with the
    // current one.
    if (!s.engine && !s.listing) {
        Job job;
        {
            std::lock_guard guard(s.lock);
            // Cancel also ends here: the queue is dropped, the counters go back to zero, and
            // returning false removes the watch.
            if (s.pending.empty() || s.cancel) {
                s.pending.clear();
                s.watching = false;
                s.done = 0;
                s.all = 0;
                Finish(s, m);
                return false;
            }
            job = std::move(s.pending.front());
            s.pending.pop_front();
        }
        MachineHost& host = HostOf(m);
        if (!s.active) {
            s.active = true;
            // Pacing is saved only at the first job of a run, so Finish restores the value from
            // before any job, not the false set below.
            s.paceWhileWaiting = host.paceWhileWaiting;
        }
        host.paceWhileWaiting = false;
        host.paceUntil = 0;
        // FrequenceMax 1 is maximum speed, and the old value is saved once; a slow job after a
        // fast one keeps the fast speed until the end.
        if (job.fast && !s.fastNow) {
            s.speed = m->FrequenceMax;
            m->FrequenceMax = 1;
            s.fastNow = true;
        }
        if (job.modeKey) s.listing = std::make_unique<BasicListingTyping>(job.modeKey, std::move(job.keys));
        else s.engine = std::make_unique<TypingEngine>(std::move(job.keys));
        if (job.held) s.engine->HoldWhile(std::move(job.held));
    }
    if (s.cancel) s.engine ? s.engine->Cancel() : s.listing->Cancel();
    const TypingState state = s.engine ? s.engine->Advance(m) : s.listing->Advance(m);
    // The done count spans all jobs: with doneBefore at 10 and 3 keys typed in this job, done is
    // 13.
    s.done = s.doneBefore + (s.engine ? s.engine->KeysDone() : s.listing->KeysDone());
    if (state == TypingState::Typing) return true;
    if (state == TypingState::Stalled) s.stalled = true;
    // A job counts as fully typed even when it stalled or was cancelled, so the next job's
    // progress starts after all its keys.
    s.doneBefore += s.engine ? s.engine->KeyCount() : s.listing->KeyCount();
    s.engine.reset();
    s.listing.reset();
    return true;  // the next job, or the end, at the next step
}
