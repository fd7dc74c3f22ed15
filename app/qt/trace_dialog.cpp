/*
 * A window that sets the trace file and its size limit and starts or stops the trace through the
 * Emulator at once. It opens on the Emulator's current trace settings, and Start hands the path
 * and limit to StartTrace. Start and Stop each end with Refresh, which sets the status text and
 * enables Stop only while a trace runs. A half-second timer refreshes the window while it is
 * visible, since a trace can end by itself. Warnings go to warningHook when one is set, else to a
 * message box.
 */
#include "app/qt/trace_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "app/emulator.h"
#include "app/qt/debugger_texts.h"
#include "debug/debug_run.h"

namespace {

// The limit is kept in megabytes so it fits the spin box's int: 1 << 20 megabytes, shifted left by
// 20 in Start, is 2^40 bytes.
constexpr int kMaxLimitMegabytes = 1 << 20;  // a terabyte
constexpr int kRefreshMilliseconds = 500;

}  // namespace

TraceDialog::TraceDialog(Emulator& emulator, QWidget* parent)
    : QDialog(parent), emulator_(emulator), file_(new QLineEdit), limit_(new QSpinBox),
      start_(new QPushButton(QString::fromUtf8(dbgtext::kTraceStart))),
      stop_(new QPushButton(QString::fromUtf8(dbgtext::kTraceStop))), status_(new QLabel) {
    setWindowTitle(QString::fromUtf8(dbgtext::kTraceTitle));
    const TraceSettings& settings = emulator_.traceSettings();
    file_->setText(QString::fromStdString(settings.path));
    file_->setMinimumWidth(320);
    limit_->setRange(0, kMaxLimitMegabytes);
    // The minimum, 0, shows this text instead of "0 Mo" and is passed on as a limit of 0 bytes.
    limit_->setSpecialValueText(QString::fromUtf8(dbgtext::kTraceNoLimit));
    limit_->setSuffix(QString::fromUtf8(dbgtext::kTraceMegabytes));
    // Bytes become whole megabytes by truncation: a 1.5 MB limit shows as 1, and anything under 1
    // MB shows as the no-limit text.
    limit_->setValue(static_cast<int>(settings.limitBytes >> 20));

    auto* browse = new QPushButton(QString::fromUtf8(dbgtext::kTraceBrowse));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_);
    fileRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(dbgtext::kTraceFile), fileRow);
    form->addRow(QString::fromUtf8(dbgtext::kTraceLimit), limit_);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(start_, QDialogButtonBox::ActionRole);
    buttons->addButton(stop_, QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QString::fromUtf8(dbgtext::kTraceClose), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(stop_, &QPushButton::clicked, this, [this] { Stop(); });
    // Close only hides the window, so the window, its timer and a running trace all go on.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    // The trace also ends by itself: at its limit, with the run.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        // A hidden window skips the refresh; the next tick after it is shown again catches up.
        if (isVisible()) Refresh();
    });
    timer->start(kRefreshMilliseconds);
    // Shows the state at once, without waiting for the first tick.
    Refresh();
}

void TraceDialog::Refresh() {
    const bool tracing = emulator_.IsTracing();
    QString text = QString::fromUtf8(tracing ? dbgtext::kTraceRunning : dbgtext::kTraceIdle);
    // A trace started while the machine is off is armed but not yet writing; the note says so.
    if (tracing && !emulator_.IsOn()) text += QLatin1Char(' ') + QString::fromUtf8(dbgtext::kTraceArmedNote);
    status_->setText(text);
    stop_->setEnabled(tracing);
}

void TraceDialog::Browse() {
    const QString chosen =
        QFileDialog::getSaveFileName(this, QString::fromUtf8(dbgtext::kTraceChooseFile), file_->text(), QString(),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty()) file_->setText(chosen);
}

void TraceDialog::Start() {
    const std::string path = file_->text().trimmed().toStdString();
    // A blank or all-space path warns and starts nothing.
    if (path.empty()) return Warn(QString::fromUtf8(dbgtext::kTraceNoFile));
    std::string error;
    // The shift is done in uint64_t, so the largest value, 1048576 << 20, does not overflow.
    if (!emulator_.StartTrace({path, static_cast<uint64_t>(limit_->value()) << 20}, &error))
        Warn(QString::fromStdString(dbgtext::TraceCannotCreate(path, error)));
    // Runs after a failure too, so the status and the Stop button match the Emulator either way.
    Refresh();
}

void TraceDialog::Stop() {
    emulator_.StopTrace();
    Refresh();
}

void TraceDialog::Warn(const QString& text) {
    // With a hook set, no box is shown.
    if (warningHook) return warningHook(text);
    QMessageBox::warning(this, QString::fromUtf8(dbgtext::kWarningCaption), text);
}
