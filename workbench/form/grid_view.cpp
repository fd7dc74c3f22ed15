/*
 * Shows a GridModel in a table view drawn in the face's colours and small fixed font. Column
 * widths come from each field's width in characters and are applied again on every model reset.
 * Cell editors are limited to the field's capacity. Outside an editor, Ctrl+Delete removes the
 * current row after a confirmation, and Insert adds a row and opens its first cell for editing.
 * When an edit moves its row, RowMoved sends the current cell after it.
 */
#include "workbench/form/grid_view.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <utility>

#include "workbench/art/face_colours.h"
#include "workbench/form/css.h"
#include "workbench/form/dialogs.h"
#include "workbench/form/grid_model.h"
#include "workbench/form/texts.h"
#include "workbench/table.h"

namespace {

// The grid's colours: its own background, the selected cell, the titles, and
// scroll bars in the same family.
QString GridStyle() {
    // The font's family and pixel size go into the header rule, so the titles use the same face
    // font as the cells.
    const QFont font = FaceFont();
    QString style = QStringLiteral(
        "QTableView { background: @glass; color: @text; gridline-color: @line;"
        "  selection-color: @selectionText; selection-background-color: @selection; }"
        "QLineEdit { background: @editor; color: @text; border: 1px solid @selection; }"
        "QHeaderView { background: @title; }"
        "QHeaderView::section { background: @title; color: @titleText; border: none;"
        "  border-right: 1px solid @rule; padding: 0 3px; font-family: \"@font\"; font-size: @sizepx; }"
        "QTableCornerButton::section { background: @title; border: none; }"
        "QScrollBar { background: @line; border: none; }"
        "QScrollBar:horizontal { height: @barpx; } QScrollBar:vertical { width: @barpx; }"
        "QScrollBar::handle { background: @title; border: 1px solid @rule; }"
        "QScrollBar::handle:horizontal { min-width: 20px; } QScrollBar::handle:vertical { min-height: 20px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
    // Longer names first, so that none is cut by a shorter one it starts with.
    const std::pair<const char*, QString> values[] = {
        {"@selectionText", Css(face::kSelectionText)}, {"@selection", Css(face::kSelection)},
        {"@titleText", Css(face::kGridTitleText)},     {"@title", Css(face::kGridTitle)},
        {"@glass", Css(face::kGlassColour)},           {"@text", Css(face::kFieldText)},
        {"@line", Css(face::kGridLine)},               {"@editor", Css(face::kCellEditor)},
        {"@rule", Css(face::kGridTitleRule)},          {"@font", font.family()},
        {"@size", QString::number(font.pixelSize())},  {"@bar", QString::number(GridView::kScrollBarWidth)},
    };
    // Each name is replaced everywhere it occurs; "@sizepx" with a pixel size of 11 becomes
    // "11px", and "@barpx" becomes the scroll bar width followed by px.
    for (const auto& [name, value] : values) style.replace(QLatin1String(name), value);
    return style;
}

// Cell editors that take no more characters than the field holds.
class CapacityDelegate : public QStyledItemDelegate {
public:
    CapacityDelegate(const Table& table, QObject* parent) : QStyledItemDelegate(parent), table_(table) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line editors get the limit; since the table holds one Latin-1 byte per character, a
        // field of capacity 4 accepts "C000" but not a fifth character.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(static_cast<int>(table_.layout().fields[static_cast<size_t>(index.column())].capacity));
        return editor;
    }

private:
    const Table& table_;
};

}  // namespace

QFont FaceFont() {
    // One function serves the cells, the headers and the row heights, so all of them measure the
    // same font.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The face's small font: 8 points at the 96 dots per inch it was drawn for.
    font.setPixelSize(11);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

GridView::GridView(GridModel& model, Dialogs& dialogs, QWidget* parent)
    : QTableView(parent), model_(model), dialogs_(dialogs) {
    setModel(&model);
    setFont(FaceFont());
    setStyleSheet(GridStyle());
    setItemDelegate(new CapacityDelegate(model.table(), this));
    setTabKeyNavigation(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setFont(FaceFont());
    verticalHeader()->hide();
    // A row is the font's height plus 3 pixels, and never less than the height plus 1.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(FaceFont()).height() + 3);
    verticalHeader()->setMinimumSectionSize(QFontMetrics(FaceFont()).height() + 1);
    ApplyWidths();
    // Widths are applied again after every reset, such as after Attach, AddRow or an edit that
    // moved its row.
    connect(&model, &QAbstractItemModel::modelReset, this, &GridView::ApplyWidths);
    // The cursor follows a row that an edit moved.
    connect(&model, &GridModel::RowMoved, this, &GridView::SelectCell);
}

void GridView::ApplyWidths() {
    // Each column gets its field width in '0' characters plus 8 pixels; a field width of 4 with a
    // 7-pixel '0' gives 36 pixels.
    const qreal charWidth = QFontMetricsF(FaceFont()).horizontalAdvance(QLatin1Char('0'));
    const auto& fields = model_.table().layout().fields;
    for (size_t column = 0; column < fields.size(); ++column)
        setColumnWidth(static_cast<int>(column), qRound(fields[column].width * charWidth) + 8);
}

int GridView::ColumnsWidth() const {
    int width = 0;
    // Sums the current widths, so columns the user has resized count at their new size.
    for (int column = 0; column < model_.columnCount(); ++column) width += columnWidth(column);
    return width;
}

void GridView::SelectCell(int row, int column) {
    // A row outside the model clears the selection instead of leaving a stale cell marked.
    if (row < 0 || row >= model_.rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex cell = model_.index(row, column);
    setCurrentIndex(cell);
    scrollTo(cell, QAbstractItemView::PositionAtCenter);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // The shortcuts act only outside an editor, so Delete and Insert keep their usual meaning
    // while a cell is being edited.
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
            DeleteCurrentRow();
            return;
        }
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            AddRow();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void GridView::DeleteCurrentRow() {
    const QModelIndex current = currentIndex();
    // With no current cell, or a No answer, the table is left as it is; Enter answers Yes.
    if (!current.isValid() || !dialogs_.Confirm(texts::kDeleteRow, Dialogs::Default::Yes)) return;
    model_.RemoveRow(current.row());
}

void GridView::AddRow() {
    const int row = model_.AddRow();
    // A detached model adds nothing and returns -1, so there is no cell to open.
    if (row < 0) return;
    const QModelIndex cell = model_.index(row, 0);
    setCurrentIndex(cell);
    edit(cell);
}
