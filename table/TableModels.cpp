#include "table/TableModels.h"

#include "tablecore/TableExport.h"
#include "text/NumberFormat.h"

#include <QBrush>
#include <QColor>

namespace table {

namespace {

// A failed row's background, in both tables.
QBrush FailedRowBrush() { return QBrush(QColor(0xff, 0xd8, 0xd8)); }

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QVariant Header(const std::vector<std::string>& headers, const TTableStore& store, int section,
                Qt::Orientation orientation, int role) {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical)
    return section >= 0 && static_cast<std::size_t>(section) < store.RowCount()
               ? QVariant(QString::number(store.LineNumber(static_cast<std::size_t>(section))))
               : QVariant();
  return section >= 0 && static_cast<std::size_t>(section) < headers.size() ? QVariant(Utf8(headers[section]))
                                                                              : QVariant();
}

int RowsOf(const TTableStore& store) { return static_cast<int>(store.RowCount()); }

}  // namespace

TInputTableModel::TInputTableModel(const TTableStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

void TInputTableModel::SetSettings(const TTableSettings& settings) {
  beginResetModel();
  layout_ = LayoutOf(settings);
  headers_ = InputHeaders(settings);
  endResetModel();
}

void TInputTableModel::Reload() {
  beginResetModel();
  endResetModel();
}

void TInputTableModel::RowsFinished(std::size_t first, std::size_t last) {
  if (first >= last) return;
  emit dataChanged(index(static_cast<int>(first), 0), index(static_cast<int>(last - 1), columnCount() - 1),
                   {Qt::BackgroundRole});
}

int TInputTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowsOf(store_); }

int TInputTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant TInputTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole: {
      InputCellTexts(store_.Line(row), layout_, cells_);
      const auto column = static_cast<std::size_t>(index.column());
      return column < cells_.size() ? QVariant(Utf8(cells_[column])) : QVariant();
    }
    case Qt::ToolTipRole: return Utf8(store_.Line(row));
    case Qt::BackgroundRole:
      return store_.State(row) == ERowState::Failed ? QVariant(FailedRowBrush()) : QVariant();
    default: return {};
  }
}

QVariant TInputTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return Header(headers_, store_, section, orientation, role);
}

TResultTableModel::TResultTableModel(const TTableStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

void TResultTableModel::SetSettings(const TTableSettings& settings) {
  beginResetModel();
  headers_ = ResultHeaders(settings.conversion);
  headers_.insert(headers_.begin(), kMessageHeader);
  endResetModel();
}

void TResultTableModel::Reload() {
  beginResetModel();
  endResetModel();
}

void TResultTableModel::RowsFinished(std::size_t first, std::size_t last) {
  if (first >= last) return;
  emit dataChanged(index(static_cast<int>(first), 0), index(static_cast<int>(last - 1), columnCount() - 1));
}

int TResultTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowsOf(store_); }

int TResultTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant TResultTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const ERowState state = store_.State(row);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      if (index.column() == kMessageColumn) return Utf8(store_.Message(row));
      if (role == Qt::DisplayRole && state == ERowState::Converted)
        return QString::fromStdString(text::ShortestText(store_.Results(row)[ResultIndex(index.column())]));
      return {};
    case Qt::BackgroundRole: return state == ERowState::Failed ? QVariant(FailedRowBrush()) : QVariant();
    default: return {};
  }
}

QVariant TResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return Header(headers_, store_, section, orientation, role);
}

}  // namespace table
