/*
 * Implements the dialog interface with modal Qt dialogs whose parent is the widget given to
 * SetParent (none until then), each message box captioned with the application's name.
 */
#include "workbench/form/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// The caption of the message boxes: the program's name.
QString Caption() { return QApplication::applicationName(); }

}  // namespace

bool QtDialogs::Confirm(const QString& question, Default byDefault) {
    // Making `byDefault` the default button is what lets Enter answer the question.
    const auto button = byDefault == Default::Yes ? QMessageBox::Yes : QMessageBox::No;
    return QMessageBox::question(parent_, Caption(), question, QMessageBox::Yes | QMessageBox::No, button) ==
           QMessageBox::Yes;
}

std::optional<QString> QtDialogs::AskText(const QString& title, const QString& prompt, const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, initial, &ok);
    // A cancelled prompt gives no value, while an accepted empty line comes back as an empty
    // string, so callers can tell the two apart.
    if (!ok) return std::nullopt;
    return text;
}

QString QtDialogs::OpenFileName(const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
}

QString QtDialogs::SaveFileName(const QString& filter) {
    // The commands add the extension themselves, so the dialog must not.
    return QFileDialog::getSaveFileName(parent_, QString(), QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void QtDialogs::Error(const QString& text) {
    // Abort is the only button; the box returns once the user presses it.
    QMessageBox::critical(parent_, Caption(), text, QMessageBox::Abort);
}

void QtDialogs::Inform(const QString& text) { QMessageBox::information(parent_, Caption(), text); }
