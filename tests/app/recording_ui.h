// A Ui that records what the emulator asks of it, for tests without a window.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/ui.h"

struct RecordingUi : Ui {
    std::vector<Message> messages;
    // Holds the last state set for each menu id; a later call for the same id overwrites the
    // earlier one.
    std::map<int, bool> checked;
    std::map<int, bool> enabled;
    std::string title;
    // Dialog ids in the order they were shown, with repeats kept.
    std::vector<int> dialogs;
    bool timerStarted = false;
    bool quit = false;

    bool cancel = false;  // the answer to a box with Cancel

    bool ShowMessage(const Message& message) override {
        messages.push_back(message);
        // A box with only Ok always answers true; any other box answers true unless cancel is set.
        return message.buttons == MessageButtons::Ok || !cancel;
    }
    void CheckMenuItem(int id, bool on) override { checked[id] = on; }
    void EnableMenuItem(int id, bool on) override { enabled[id] = on; }
    bool IsMenuItemChecked(int id) const override {
        const auto it = checked.find(id);
        // An id never set reads as unchecked.
        return it != checked.end() && it->second;
    }
    void SetTitle(const std::string& text) override { title = text; }
    void ShowDialog(int id) override { dialogs.push_back(id); }
    void StartSecondTimer() override { timerStarted = true; }
    void Quit() override { quit = true; }

    bool IsEnabled(int id) const {
        const auto it = enabled.find(id);
        // Unlike IsMenuItemChecked, an id never set reads as enabled, so only EnableMenuItem(id,
        // false) disables it.
        return it == enabled.end() || it->second;
    }
    // The checked items among first..last.
    std::vector<int> CheckedIn(int first, int last) const {
        std::vector<int> ids;
        // Both ends are included: first 10, last 12 with only 11 checked gives {11}. If first is
        // greater than last, the result is empty.
        for (int id = first; id <= last; ++id)
            if (IsMenuItemChecked(id)) ids.push_back(id);
        return ids;
    }
};
