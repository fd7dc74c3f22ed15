// The dialog of "Charger en mémoire ..." and "Sauver la mémoire ...": the
// bank, the address, the count of bytes (to save) and the file, with a
// button to browse for it. OK hands them to `act`, which loads or saves and
// returns "" or the refusal in French; a refusal shows in the dialog, which
// stays open, and nothing was placed or written.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class MemoryFileDialog : public QDialog {
public:
    enum class Kind { Load, Save };
    // `at` is "ME0:ADDR" or "ME1:ADDR"; `count` is "" when loading.
    using Act = std::function<std::string(const std::string& at, const std::string& count, const std::string& path)>;

    MemoryFileDialog(Kind kind, Act act, QWidget* parent);

    // The fields, for tests and for the next opening's presets.
    QComboBox* bank() const { return bank_; }
    QLineEdit* address() const { return address_; }
    QLineEdit* count() const { return count_; }  // null when loading
    QLineEdit* file() const { return file_; }
    QLabel* refusal() const { return refusal_; }
    QPushButton* okButton() const { return ok_; }

    // Tests answer the browse button instead of a person ("": cancelled).
    std::function<std::string()> browseHook;

private:
    void Browse();
    void Apply();

    Kind kind_;
    Act act_;
    QComboBox* bank_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* file_ = nullptr;
    QLabel* refusal_ = nullptr;
    QPushButton* ok_ = nullptr;
};
