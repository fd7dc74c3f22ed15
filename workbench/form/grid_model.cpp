/*
 * Serves one workbench table to Qt views: cells are read through the table's at, converted from
 * Latin-1, and edits go back through PostField. While detached, rowCount is zero and data returns
 * nothing, so views stop reading rows. Attach, Detach and AddRow reset the whole model, and views
 * then read everything again. RemoveRow uses the narrower begin/endRemoveRows pair. An edit that
 * moves its row resets the model and then signals RowMoved with the row's new index.
 */
#include "workbench/form/grid_model.h"

#include "workbench/table.h"

namespace {

// The tables hold Latin-1 bytes; Qt holds Unicode.
QString ToQt(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

GridModel::GridModel(Table& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Zero rows while detached keeps views from asking for any cell of a table another thread may
    // be changing.
    return parent.isValid() || !attached_ ? 0 : static_cast<int>(table_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.fieldCount(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // Edit role returns the same text as display, so an opened editor starts with the cell's
    // current bytes.
    if (!attached_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    if (static_cast<size_t>(index.row()) >= table_.size()) return {};
    return ToQt(table_.at(static_cast<size_t>(index.row()), index.column()));
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !attached_) return false;
    const size_t row = static_cast<size_t>(index.row());
    if (row >= table_.size()) return false;
    // Characters outside Latin-1 cannot survive this conversion, since the table stores one byte
    // per character.
    const QByteArray text = value.toString().toLatin1();
    const std::string_view bytes(text.constData(), static_cast<size_t>(text.size()));
    if (bytes == table_.at(row, index.column())) return true;  // nothing to post
    // PostField returns the index the row holds after the post; it differs from `row` only when
    // the new value changed the row's sort position.
    const size_t moved = table_.PostField(row, index.column(), bytes);
    if (moved == row) {
        // The signal covers every column of the row, not just the edited cell.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    } else {
        // A new sort key moved the row; the rows between shifted with it.
        beginResetModel();
        endResetModel();
        // Emitted after the reset has finished, so a receiver that selects the moved cell finds
        // the model already rebuilt.
        emit RowMoved(static_cast<int>(moved), index.column());
    }
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= table_.fieldCount()) return {};
    const std::string_view title = table_.layout().fields[static_cast<size_t>(section)].title;
    return QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size()));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void GridModel::Detach() {
    if (!attached_) return;
    beginResetModel();
    attached_ = false;
    endResetModel();
}

void GridModel::Attach() {
    beginResetModel();
    attached_ = true;
    endResetModel();
}

void GridModel::RemoveRow(int row) {
    if (!attached_ || row < 0 || static_cast<size_t>(row) >= table_.size()) return;
    beginRemoveRows(QModelIndex(), row, row);
    table_.Remove(static_cast<size_t>(row));
    endRemoveRows();
}

int GridModel::AddRow() {
    if (!attached_) return -1;
    beginResetModel();
    // A reset rather than begin/endInsertRows is used because the new row's index is known only
    // once Append has placed it.
    const size_t row = table_.Append(table_.NewRow());
    endResetModel();
    return static_cast<int>(row);
}
