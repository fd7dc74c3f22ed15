/*
 * Runs a state machine that advances one step per call: it switches the machine to PRO mode, types
 * a listing and switches back. Start records whether RESERVE was lit. ToProgram and Back press
 * MODE through a short-lived one-key TypingEngine until the wanted annunciator lights. Listing
 * forwards each call to the engine built from the listing's keys. The first result other than
 * Typing is latched in final_ and returned by every later call. Cancel sets an atomic flag,
 * checked at the top of each step, and passes the cancel on to the listing engine.
 */
#include "app/basic_typing.h"

namespace {

constexpr int kModePresses = 3;  // RUN, PRO and RESERVE: any of them within three presses

}  // namespace

BasicListingTyping::BasicListingTyping(uint8_t modeKey, std::vector<uint8_t> listingKeys, TypingSettings settings)
    : modeKey_(modeKey), settings_(settings), listingKeys_(listingKeys.size()) {
    listing_ = std::make_unique<TypingEngine>(std::move(listingKeys), settings);
}

void BasicListingTyping::Cancel() {
    cancel_.store(true, std::memory_order_relaxed);
    listing_->Cancel();
}

// Only listing keys are counted. MODE presses go through their own engines and never show here.
size_t BasicListingTyping::KeysDone() const { return listing_->KeysDone(); }

TypingState BasicListingTyping::ModeUntil(LH5801* m, bool lit, Stage next, const char* what) {
    if (mode_) {
        const TypingState state = mode_->Advance(m);
        if (state == TypingState::Typing) return state;
        mode_.reset();
        if (state != TypingState::Done) {
            if (state == TypingState::Stalled) failure_ = "the keyboard was not read while MODE was pressed";
            return state;
        }
        // A finished press is not judged on this call; the annunciators are checked on the next
        // one.
        return TypingState::Typing;  // look at the annunciators at the next step
    }
    if (lit) {
        stage_ = next;
        // The press count is reset, so the return to RUN or RESERVE gets its own three presses.
        modePresses_ = 0;
        return TypingState::Typing;
    }
    if (modePresses_ == kModePresses) {
        failure_ = std::string("MODE pressed ") + std::to_string(kModePresses) + " times did not light " + what;
        return TypingState::Stalled;
    }
    ++modePresses_;
    mode_ = std::make_unique<TypingEngine>(std::vector<uint8_t>{modeKey_}, settings_);
    return TypingState::Typing;
}

TypingState BasicListingTyping::Advance(LH5801* m) {
    if (stage_ == Stage::Done) return final_;
    const TypingState state = Step(m);
    if (state != TypingState::Typing) {
        stage_ = Stage::Done;
        final_ = state;
    }
    return state;
}

TypingState BasicListingTyping::Step(LH5801* m) {
    // During Listing, cancelling is left to the listing engine, which already received Cancel. In
    // the other stages, a pending MODE press is cancelled and advanced once before returning
    // Cancelled.
    if (cancel_.load(std::memory_order_relaxed) && stage_ != Stage::Listing) {
        if (mode_) mode_->Cancel(), mode_->Advance(m);
        return TypingState::Cancelled;
    }
    switch (stage_) {
        case Stage::Start:
            // The Back stage returns to RESERVE if it was lit here, and to RUN otherwise.
            wasReserve_ = m->Reserve != 0;
            stage_ = Stage::ToProgram;
            [[fallthrough]];
        case Stage::ToProgram: return ModeUntil(m, m->Pro != 0, Stage::Listing, "PRO");
        case Stage::Listing: {
            const TypingState state = listing_->Advance(m);
            if (state == TypingState::Done) stage_ = Stage::Back;
            if (state == TypingState::Stalled) failure_ = "the keyboard was not read for " +
                                                          std::to_string(kTypingStallMs / 1000) + " s of emulated time";
            // Done from the listing becomes Typing, so the caller keeps calling and the Back stage
            // runs.
            return state == TypingState::Done ? TypingState::Typing : state;
        }
        case Stage::Back: {
            const bool back = wasReserve_ ? m->Reserve != 0 : m->Run != 0;
            const TypingState state = ModeUntil(m, back, Stage::Done, wasReserve_ ? "RESERVE" : "RUN");
            // When ModeUntil moves the stage to Done it returns Typing. That is turned into Done
            // here so that Advance latches it.
            if (stage_ == Stage::Done && state == TypingState::Typing) return TypingState::Done;  // back in its mode
            return state;
        }
        case Stage::Done: break;
    }
    return final_;
}
