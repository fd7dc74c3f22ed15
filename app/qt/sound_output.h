// The buzzer heard: the changes the emulation thread records are made into
// 48 kHz PCM (app/sound.h) every 5 ms and fed to the default audio output
// through Qt Multimedia by a SoundFeed (app/sound_feed.h), which keeps the
// sink's buffer full: it never runs dry and the sound stays under 100 ms
// behind the machine. The pump runs on a thread of its own, so a busy
// window does not starve the sink. While the machine runs at maximum speed
// or is off it is silent; with no audio device it is silent too, and says
// so once. ZELKOR_SOUND_LOG=1 prints, once a second on standard error, the
// emulated time made, what the sink holds, the lag it reports and the
// feed's counts.
#pragma once

#include <QObject>
#include <QThread>
#include <functional>
#include <string>

class BuzzerRing;
class Emulator;
class SoundPump;

class SoundOutput : public QObject {
public:
    SoundOutput(Emulator& emulator, std::function<void(const std::string&)> notice);
    ~SoundOutput() override;

    void SetOn(bool on);
    bool IsOn() const { return on_; }

private:
    std::function<void(const std::string&)> notice_;
    bool on_ = false;
    QThread thread_;
    SoundPump* pump_ = nullptr;  // lives on thread_
};
