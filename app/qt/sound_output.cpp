#include "app/qt/sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QDateTime>
#include <QMediaDevices>
#include <algorithm>
#include <vector>

#include "app/emulator.h"
#include "cpu/pacing.h"

namespace {

constexpr int kPumpMs = 10;
constexpr int kBufferMs = 50;  // the sink's buffer
constexpr double kFasterThanReal = 1.5;  // emulated time this much faster than host time: silence
constexpr size_t kMaxWaitingSamples = kSoundRate * 50 / 1000;  // with the sink's buffer, at most 100 ms late

}  // namespace

SoundOutput::SoundOutput(Emulator& emulator, std::function<void(const std::string&)> notice)
    : emulator_(emulator), notice_(std::move(notice)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Pump(); });
}

SoundOutput::~SoundOutput() { SetOn(false); }

void SoundOutput::SetOn(bool on) {
    if (on == on_) return;
    on_ = on;
    if (!on) {
        timer_.stop();
        if (sink_) sink_->stop();
        delete sink_;
        sink_ = nullptr;
        device_ = nullptr;
        return;
    }
    if (!OpenDevice()) {
        if (!noticed_ && notice_) notice_("Aucune sortie son n'est disponible : la machine reste muette.");
        noticed_ = true;
    }
    Forget();
    timer_.start(kPumpMs);
}

bool SoundOutput::OpenDevice() {
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(kSoundRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format)) return false;
    sink_ = new QAudioSink(output, format, this);
    sink_->setBufferSize(kSoundRate * 2 * kBufferMs / 1000);
    device_ = sink_->start();
    return device_ != nullptr;
}

void SoundOutput::Forget() {
    BuzzerRing& ring = emulator_.Buzzer();
    BuzzerChange changes[256];
    while (ring.Take(changes, std::size(changes)) != 0) {
    }
    lastNow_ = ring.Now();
    lastHost_ = QDateTime::currentMSecsSinceEpoch();
    sound_ = std::make_unique<BuzzerSound>(lastNow_);
    waiting_.clear();
}

// Takes the changes; makes and plays the sound while the machine keeps the
// real machine's pace, otherwise drops them.
void SoundOutput::Pump() {
    BuzzerRing& ring = emulator_.Buzzer();
    const uint64_t now = ring.Now();
    const qint64 host = QDateTime::currentMSecsSinceEpoch();
    const double emulatedMs = static_cast<double>(now - lastNow_) * 1000.0 / static_cast<double>(kOriginalFrequency);
    const bool realPace = emulator_.IsOn() && now >= lastNow_ &&
                          emulatedMs <= kFasterThanReal * static_cast<double>(host - lastHost_) + kPumpMs;
    if (!device_ || !realPace) return Forget();
    lastNow_ = now;
    lastHost_ = host;
    BuzzerChange changes[256];
    for (size_t n; (n = ring.Take(changes, std::size(changes))) != 0;)
        for (size_t i = 0; i < n; ++i) sound_->Change(changes[i].cycle, changes[i].level);
    sound_->Render(now, waiting_);
    // What the sink has no room for waits for the next pump; more than the
    // lag allows is dropped, oldest first, so the sound never falls behind.
    if (waiting_.size() > kMaxWaitingSamples)
        waiting_.erase(waiting_.begin(), waiting_.end() - static_cast<std::ptrdiff_t>(kMaxWaitingSamples));
    const qint64 room = sink_->bytesFree() / 2;
    const qint64 n = std::min<qint64>(room, static_cast<qint64>(waiting_.size()));
    if (n <= 0) return;
    const qint64 written = device_->write(reinterpret_cast<const char*>(waiting_.data()), n * 2) / 2;
    if (written > 0) waiting_.erase(waiting_.begin(), waiting_.begin() + written);
}
