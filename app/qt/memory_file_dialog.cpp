/*
 * Builds and runs the memory dialog for loading or saving. The constructor lays out a form of
 * bank, hexadecimal address, byte count and file, with a refusal line that stays hidden at first;
 * the count field exists only when saving, so count_ stays null for a load. OK goes to Apply,
 * which checks that each field is filled and then hands them to act_. An empty answer closes the
 * dialog as accepted, while any other text is shown in red and the dialog stays open.
 */
#include "app/qt/memory_file_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

MemoryFileDialog::MemoryFileDialog(Kind kind, Act act, QWidget* parent)
    : QDialog(parent), kind_(kind), act_(std::move(act)) {
    const bool save = kind == Kind::Save;
    setWindowTitle(QString::fromUtf8(save ? "Sauver la mémoire" : "Charger en mémoire"));
    auto* form = new QFormLayout;
    bank_ = new QComboBox(this);
    bank_->addItems({QStringLiteral("ME0"), QStringLiteral("ME1")});
    form->addRow(QString::fromUtf8("&Banque :"), bank_);
    address_ = new QLineEdit(QStringLiteral("4000"), this);
    // The validator lets only one to four hex digits be typed, so the address reaches Apply as 0
    // to FFFF, or empty.
    address_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{1,4}")), this));
    form->addRow(QString::fromUtf8("&Adresse (hexadécimal) :"), address_);
    if (save) {
        count_ = new QLineEdit(QStringLiteral("256"), this);
        // Five decimal digits at most allow 0 to 99999; whether a count fits the memory is for
        // act_ to judge.
        count_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,5}")), this));
        form->addRow(QString::fromUtf8("&Nombre d'octets :"), count_);
    }
    file_ = new QLineEdit(this);
    auto* browse = new QPushButton(QString::fromUtf8("&Parcourir ..."), this);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    auto* fileLabel = new QLabel(QString::fromUtf8("&Fichier :"), this);
    // The label's shortcut letter then moves the focus to the file field.
    fileLabel->setBuddy(file_);  // a row of two widgets has no buddy of its own
    form->addRow(fileLabel, fileRow);
    refusal_ = new QLabel(this);
    refusal_->setWordWrap(true);
    refusal_->setStyleSheet(QStringLiteral("color: #b00000"));
    refusal_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QString::fromUtf8(save ? "&Sauver" : "&Charger"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Annuler"));
    // accepted goes to Apply rather than to accept, so a refusal keeps the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Apply(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(refusal_);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void MemoryFileDialog::Browse() {
    const QString title = windowTitle();
    const std::string chosen =
        browseHook ? browseHook()
                   : (kind_ == Kind::Save ? QFileDialog::getSaveFileName(this, title, file_->text())
                                          : QFileDialog::getOpenFileName(this, title, file_->text()))
                         .toStdString();
    if (!chosen.empty()) file_->setText(QString::fromStdString(chosen));
}

void MemoryFileDialog::Apply() {
    std::string refusal;
    // The empty-field checks come first, in the order of the form, so act_ runs only with every
    // needed field filled.
    if (address_->text().isEmpty())
        refusal = "Indiquez l'adresse, en hexadécimal (0 à FFFF).";
    else if (count_ && count_->text().isEmpty())
        refusal = "Indiquez le nombre d'octets à sauver.";
    else if (file_->text().trimmed().isEmpty())
        refusal = "Choisissez un fichier.";
    else
        refusal = act_((bank_->currentText() + ':' + address_->text().toUpper()).toStdString(),
                       count_ ? count_->text().toStdString() : std::string(), file_->text().trimmed().toStdString());
    if (refusal.empty()) return accept();
    refusal_->setText(QString::fromStdString(refusal));
    refusal_->show();
}
