// A BASIC listing typed into a running BASIC ROM as a user would type it, so
// that the firmware tokenises it: MODE until the PRO annunciator is lit, the
// listing through the typing engine, then MODE until the mode it was in (RUN
// or RESERVE) is lit again. A numbered line typed in RUN mode would be an
// error, hence the first step.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/typing.h"

class BasicListingTyping {
public:
    BasicListingTyping(uint8_t modeKey, std::vector<uint8_t> listingKeys, TypingSettings settings = {});

    // As TypingEngine::Advance; Stalled also when PRO does not light.
    TypingState Advance(LH5801* m);

    void Cancel();
    size_t KeysDone() const;
    size_t KeyCount() const { return listingKeys_; }

    // What stopped it, in English, when Advance returned Stalled.
    const std::string& Failure() const { return failure_; }

private:
    enum class Stage { Start, ToProgram, Listing, Back, Done };
    TypingState Step(LH5801* m);
    // Presses MODE (through its own engine) until `lit` says so, three times at most.
    TypingState ModeUntil(LH5801* m, bool lit, Stage next, const char* what);

    uint8_t modeKey_;
    TypingSettings settings_;
    std::vector<uint8_t> keys_;
    size_t listingKeys_;
    std::unique_ptr<TypingEngine> listing_;
    std::unique_ptr<TypingEngine> mode_;  // one MODE press
    Stage stage_ = Stage::Start;
    int modePresses_ = 0;
    bool wasReserve_ = false;
    std::atomic<bool> cancel_{false};
    std::string failure_;
    TypingState final_ = TypingState::Typing;
};
