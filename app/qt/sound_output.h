// The buzzer heard: the changes the emulation thread records are made into
// 48 kHz PCM (app/sound.h) every 10 ms and pushed to the default audio
// output through Qt Multimedia, at most 100 ms behind the machine. While the
// machine runs faster than the real one (maximum speed, a long paste) it is
// silent; with no audio device it is silent too, and says so once.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sound.h"

class Emulator;
class QAudioSink;
class QIODevice;

class SoundOutput : public QObject {
public:
    SoundOutput(Emulator& emulator, std::function<void(const std::string&)> notice);
    ~SoundOutput() override;

    void SetOn(bool on);
    bool IsOn() const { return on_; }

private:
    void Pump();
    bool OpenDevice();
    void Forget();  // drops the changes and starts the sound afresh at now

    Emulator& emulator_;
    std::function<void(const std::string&)> notice_;
    bool on_ = false;
    bool noticed_ = false;
    QAudioSink* sink_ = nullptr;
    QIODevice* device_ = nullptr;
    std::unique_ptr<BuzzerSound> sound_;
    std::vector<int16_t> waiting_;  // made, not yet taken by the sink
    uint64_t lastNow_ = 0;
    qint64 lastHost_ = 0;  // ms
    QTimer timer_;
};
