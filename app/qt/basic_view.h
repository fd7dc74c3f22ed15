// The BASIC views of the "&Debug" menu ("Stack Basic ...", "Registres
// arithmétiques ...", "Variables fixes ..."): a table of what a BASIC ROM
// keeps in the system RAM, decoded (debugger/basic_views.h) from a copy of
// the record, refreshed twice a second while it is shown.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "debugger/basic_views.h"

class Emulator;
class QTableWidget;

enum class BasicViewKind { Stack, ArithmeticRegisters, FixedVariables };

class BasicView : public QWidget {
public:
    BasicView(Emulator& emulator, BasicViewKind kind, QWidget* parent);

    // The table read again from a copy of the record.
    void Refresh();
    QTableWidget* table() const { return table_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::vector<BasicRow> Rows(const LH5801& m, const Labels& labels) const;

    Emulator& emulator_;
    const BasicViewKind kind_;
    QTableWidget* table_;
    QTimer timer_;
};
