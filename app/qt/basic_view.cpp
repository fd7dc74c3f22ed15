/*
 * Shows one of three BASIC tables, chosen by BasicViewKind; each row gives a name, a four-digit
 * hex address, its bytes and a decoded value. Refresh copies the rows out under CallDebugger and
 * updates the table after that call returns. The constructor fills the table once, and a timer
 * repeats Refresh while the window is shown and stops when it is hidden.
 */
#include "app/qt/basic_view.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/emulator.h"
#include "app/qt/debugger_texts.h"

namespace {

constexpr int kRefreshMilliseconds = 500;

const char* TitleOf(BasicViewKind kind) {
    switch (kind) {
        case BasicViewKind::Stack: return dbgtext::kBasicStackTitle;
        case BasicViewKind::ArithmeticRegisters: return dbgtext::kArithmeticTitle;
        case BasicViewKind::FixedVariables: return dbgtext::kFixedVariablesTitle;
    }
    // Reached only for a value outside the three kinds.
    return "";
}

// The decoder's English row names that the window shows in French.
QString NameOf(const BasicRow& row) {
    // Rows are matched by address; any other row keeps the decoder's own name.
    if (row.address == kCurrentLine) return QString::fromUtf8(dbgtext::kLineRow);
    if (row.address == kForNextPointer) return QString::fromUtf8(dbgtext::kForNextRow);
    if (row.address == kGosubPointer) return QString::fromUtf8(dbgtext::kGosubRow);
    return QString::fromStdString(row.name);
}

}  // namespace

BasicView::BasicView(Emulator& emulator, BasicViewKind kind, QWidget* parent)
    : QWidget(parent, Qt::Window), emulator_(emulator), kind_(kind), table_(new QTableWidget(0, 4)) {
    setWindowTitle(QString::fromUtf8(TitleOf(kind)));
    table_->setHorizontalHeaderLabels({QString::fromUtf8(dbgtext::kColumnName), QString::fromUtf8(dbgtext::kColumnAddress),
                                       QString::fromUtf8(dbgtext::kColumnBytes), QString::fromUtf8(dbgtext::kColumnValue)});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* note = new QLabel(QString::fromUtf8(dbgtext::kBasicNote));
    note->setWordWrap(true);
    auto* refresh = new QPushButton(QString::fromUtf8(dbgtext::kRefresh));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(note);
    layout->addWidget(refresh, 0, Qt::AlignRight);
    // The fixed variables open 720 pixels wide, the other kinds 560.
    resize(kind == BasicViewKind::FixedVariables ? 720 : 560, 480);
    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(&timer_, &QTimer::timeout, this, [this] { Refresh(); });
    // Fills the table before the first show; the timer stays idle until showEvent starts it.
    Refresh();
}

std::vector<BasicRow> BasicView::Rows(const LH5801& m, const Labels& labels) const {
    switch (kind_) {
        // Only the stack decoder takes the debugger's labels.
        case BasicViewKind::Stack: return BasicStack(m, &labels);
        case BasicViewKind::ArithmeticRegisters: return ArithmeticRegisters(m);
        case BasicViewKind::FixedVariables: return FixedVariables(m);
    }
    return {};
}

void BasicView::Refresh() {
    std::vector<BasicRow> rows;
    emulator_.CallDebugger([&](LH5801* m, Debugger& d) { rows = Rows(*m, d.labels()); });
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const BasicRow& row = rows[static_cast<size_t>(r)];
        // The address is padded to four uppercase hex digits: 0x7A0 shows as "07A0".
        const QString cells[] = {NameOf(row), QStringLiteral("%1").arg(row.address, 4, 16, QLatin1Char('0')).toUpper(),
                                 QString::fromStdString(row.bytes), QString::fromStdString(row.value)};
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* item = table_->item(r, c);
            // Cells are reused across refreshes; an item is created only for a cell that does not
            // exist yet.
            if (!item) table_->setItem(r, c, item = new QTableWidgetItem);
            // Text is set only when it differs, so unchanged cells are left as they are on every
            // timer tick.
            if (item->text() != cells[c]) item->setText(cells[c]);
        }
    }
    table_->resizeColumnsToContents();
}

void BasicView::showEvent(QShowEvent* event) {
    Refresh();
    // Refreshes at once on showing, then every 500 ms.
    timer_.start(kRefreshMilliseconds);
    QWidget::showEvent(event);
}

void BasicView::hideEvent(QHideEvent* event) {
    // Stopped so that a hidden view does not keep reading the machine.
    timer_.stop();
    QWidget::hideEvent(event);
}
