#include "table/TableModels.h"

#include "tablecore/TableExport.h"
#include "tablecore/TableMessages.h"
#include "text/NumberFormat.h"

#include <QBrush>
#include <QColor>

namespace table {

namespace {

// A failed row's background, in both tables.
QBrush FailedRowBrush() { return QBrush(QColor(0xff, 0xd8, 0xd8)); }

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A cell shows at most this many bytes of its text, and a row's tooltip this
// many of its line, "…" after them: laying out and painting a text costs
// with its length, so a megabyte cell must not be drawn whole on every
// repaint, and a tooltip stays within the screen. The store keeps the whole
// text, which the copy and the save write.
constexpr std::size_t kShownCellBytes = 256;
constexpr std::size_t kShownTooltipBytes = 200;

QString ShownText(std::string_view text, std::size_t limit) {
  const std::string_view shown = Prefix(text, limit);
  QString s = Utf8(shown);
  if (shown.size() < text.size()) s += QStringLiteral("…");
  return s;
}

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
  cellsLine_ = {};
  endResetModel();
}

void TInputTableModel::Reload() {
  beginResetModel();
  cellsLine_ = {};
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
      const std::vector<std::string>& cells = CellsOf(row);
      const auto column = static_cast<std::size_t>(index.column());
      return column < cells.size() ? QVariant(ShownText(cells[column], kShownCellBytes)) : QVariant();
    }
    case Qt::ToolTipRole: return ShownText(store_.Line(row), kShownTooltipBytes);
    case Qt::BackgroundRole: return store_.State(row) == ERowState::Failed ? QVariant(FailedRowBrush()) : QVariant();
    default: return {};
  }
}

const std::vector<std::string>& TInputTableModel::CellsOf(std::size_t row) const {
  // A view asks for the cells of a row one after another: the row is split
  // once for them all, however long it is.
  const std::string_view line = store_.Line(row);
  if (line.data() != cellsLine_.data() || line.size() != cellsLine_.size()) {
    InputCellTexts(line, layout_, cells_);
    cellsLine_ = line;
  }
  return cells_;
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
