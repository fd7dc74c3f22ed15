// "Fichier Trace ...": the trace file and its size limit, and the trace
// started or stopped at once (Emulator::StartTrace, StopTrace). A window
// that stays open beside the machine.
#pragma once

#include <QDialog>
#include <functional>

class Emulator;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TraceDialog : public QDialog {
public:
    TraceDialog(Emulator& emulator, QWidget* parent);

    // The controls, for the tests.
    QLineEdit* file() const { return file_; }
    QSpinBox* limit() const { return limit_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }
    QLabel* status() const { return status_; }

    // The state shown again (the trace may have stopped at its limit or with
    // the run).
    void Refresh();

    // Tests see the warnings instead of a box.
    std::function<void(const QString&)> warningHook;

private:
    void Browse();
    void Start();
    void Stop();
    void Warn(const QString& text);

    Emulator& emulator_;
    QLineEdit* file_;
    QSpinBox* limit_;
    QPushButton* start_;
    QPushButton* stop_;
    QLabel* status_;
};
