#include "app/qt/sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/emulator.h"
#include "app/sound.h"
#include "app/sound_feed.h"
#include "app/texts.h"

namespace {

constexpr int kPumpMs = 5;
constexpr int kBufferMs = 60;  // asked of the sink; the feed keeps what it grants full
constexpr int kExcessMs = 30;  // waiting beyond the sink's buffer: cut
constexpr uint64_t kLongestStep = kOriginalFrequency;  // emulated time made at once; more: start afresh

constexpr size_t Samples(int ms) { return static_cast<size_t>(kSoundRate) * static_cast<size_t>(ms) / 1000; }

}  // namespace

// The sink, the sound and the feed, on the sound thread. It reads only the
// buzzer's ring (made for a reader on another thread).
class SoundPump : public QObject {
public:
    // `noDevice` is called (once) when there is no audio output.
    SoundPump(BuzzerRing& ring, std::function<void()> noDevice) : ring_(ring), noDevice_(std::move(noDevice)) {}

    void SetOn(bool on);

private:
    void Pump();
    bool OpenDevice();
    void Forget();  // drops the changes and starts the sound afresh at now
    void Log(size_t queued);

    BuzzerRing& ring_;
    std::function<void()> noDevice_;
    bool told_ = false;  // of no device
    QTimer* timer_ = nullptr;
    QAudioSink* sink_ = nullptr;
    QIODevice* device_ = nullptr;
    std::unique_ptr<BuzzerSound> sound_;
    std::unique_ptr<SoundFeed> feed_;
    uint64_t lastNow_ = 0;
    std::vector<int16_t> made_;  // scratch: the samples of one pump
    // ZELKOR_SOUND_LOG
    bool log_ = qEnvironmentVariableIsSet("ZELKOR_SOUND_LOG");
    uint64_t written_ = 0;  // samples written to the sink since it opened
    QElapsedTimer logClock_, pumpClock_;
    qint64 longestPump_ = 0;  // ms between two pumps, since the last log
    uint64_t logNow_ = 0;
};

void SoundPump::SetOn(bool on) {
    if (!on) {
        delete timer_;
        timer_ = nullptr;
        if (sink_) sink_->stop();
        delete sink_;
        sink_ = nullptr;
        device_ = nullptr;
        feed_.reset();
        return;
    }
    if (timer_) return;
    if (!OpenDevice()) {
        SetOn(false);
        if (!told_) noDevice_();
        told_ = true;
        return;
    }
    Forget();
    written_ = 0;
    logClock_.start();
    pumpClock_.start();
    logNow_ = lastNow_;
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { Pump(); });
    timer_->start(kPumpMs);
    Pump();  // primes the sink with silence
}

bool SoundPump::OpenDevice() {
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(kSoundRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format)) return false;
    sink_ = new QAudioSink(output, format, this);
    sink_->setBufferSize(static_cast<qsizetype>(Samples(kBufferMs) * 2));
    device_ = sink_->start();
    if (!device_) return false;
    // A sink starts playing once its buffer is (nearly) full: the feed keeps
    // it full, half of it the least before padding.
    const size_t capacity = static_cast<size_t>(std::max<qsizetype>(sink_->bufferSize(), 2)) / 2;
    feed_ = std::make_unique<SoundFeed>(SoundFeedLimits{capacity, capacity / 2, capacity + Samples(kExcessMs)});
    return true;
}

void SoundPump::Forget() {
    ring_.Skip();
    lastNow_ = ring_.Now();
    sound_ = std::make_unique<BuzzerSound>(lastNow_);
}

// Makes the sound of the changes up to now while the machine keeps the real
// machine's pace (else drops them: silence), and feeds the sink. A machine
// that is off makes no time: the feed pads with silence.
void SoundPump::Pump() {
    const uint64_t now = ring_.Now();
    made_.clear();
    if (!ring_.Paced() || now < lastNow_ || now - lastNow_ > kLongestStep) {
        Forget();
    } else {
        lastNow_ = now;
        sound_->Hear(ring_);
        sound_->Render(now, made_);
        feed_->Add(made_);
    }
    const size_t capacity = static_cast<size_t>(std::max<qsizetype>(sink_->bufferSize(), 0)) / 2;
    const size_t room = std::min(static_cast<size_t>(std::max<qsizetype>(sink_->bytesFree(), 0)) / 2, capacity);
    const size_t queued = capacity - room;
    made_.clear();
    feed_->Feed(queued, room, made_);
    if (!made_.empty()) {
        const qint64 n = device_->write(reinterpret_cast<const char*>(made_.data()), static_cast<qint64>(made_.size() * 2));
        if (n > 0) written_ += static_cast<uint64_t>(n / 2);
    }
    if (log_) Log(queued);
}

void SoundPump::Log(size_t queued) {
    longestPump_ = std::max(longestPump_, pumpClock_.restart());
    if (logClock_.elapsed() < 1000) return;
    const qint64 hostMs = logClock_.restart();
    const auto ms = [](uint64_t samples) { return static_cast<double>(samples) * 1000.0 / kSoundRate; };
    const double playedMs = static_cast<double>(sink_->processedUSecs()) / 1000.0;
    const SoundFeedCounts& c = feed_->counts();
    std::fprintf(stderr,
                 "sound: %.0f ms emulated in %lld ms, pumps at most %lld ms apart; the sink holds %.1f of %.1f ms, "
                 "%.1f ms wait; lag %.1f ms (written %.0f ms, played %.0f ms); padded %.0f ms (%llu times), "
                 "cut %.0f ms, dropped %llu, repeated %llu\n",
                 static_cast<double>(lastNow_ - std::min(logNow_, lastNow_)) * 1000.0 / kOriginalFrequency,
                 static_cast<long long>(hostMs), static_cast<long long>(longestPump_), ms(queued),
                 static_cast<double>(sink_->bufferSize()) * 500.0 / kSoundRate, ms(feed_->Waiting()),
                 ms(written_) - playedMs + ms(feed_->Waiting()), ms(written_), playedMs, ms(c.padded),
                 static_cast<unsigned long long>(c.starved), ms(c.cut), static_cast<unsigned long long>(c.dropped),
                 static_cast<unsigned long long>(c.repeated));
    logNow_ = lastNow_;
    longestPump_ = 0;
}

SoundOutput::SoundOutput(Emulator& emulator, std::function<void(const std::string&)> notice)
    : notice_(std::move(notice)) {
    pump_ = new SoundPump(emulator.Buzzer(), [this] {
        QMetaObject::invokeMethod(this, [this] {
            if (notice_) notice_(kTextNoSoundOutput);
        });
    });
    pump_->moveToThread(&thread_);
    thread_.setObjectName(QStringLiteral("son"));
    thread_.start(QThread::TimeCriticalPriority);
}

SoundOutput::~SoundOutput() {
    QMetaObject::invokeMethod(pump_, [this] { pump_->SetOn(false); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete pump_;
}

void SoundOutput::SetOn(bool on) {
    if (on == on_) return;
    on_ = on;
    QMetaObject::invokeMethod(pump_, [this, on] { pump_->SetOn(on); });
}
