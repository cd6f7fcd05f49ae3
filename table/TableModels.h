#pragma once
// The two tables of the table window over one TTableStore: the rows as they
// came (TInputTableModel) and their results with each failed row's message
// (TResultTableModel). Cells are made when the view asks for them; the
// vertical header gives each row's line in the text it came from. A failed
// row is marked in both tables.

#include "tablecore/TableColumns.h"
#include "tablecore/TableStore.h"

#include <QAbstractTableModel>

#include <string>
#include <string_view>
#include <vector>

namespace table {

class TInputTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TInputTableModel(const TTableStore& store, QObject* parent = nullptr);

  // New settings: other columns, or the same read otherwise.
  void SetSettings(const TTableSettings& settings);
  // The store was loaded anew.
  void Reload();
  // Rows [first, last) have their outcome now.
  void RowsFinished(std::size_t first, std::size_t last);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  // The input cells of `row`, whole.
  const std::vector<std::string>& CellsOf(std::size_t row) const;

  const TTableStore& store_;
  TRowLayout layout_;
  std::vector<std::string> headers_;
  mutable std::vector<std::string> cells_;  // the cells of the line cellsLine_
  mutable std::string_view cellsLine_;
};

class TResultTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TResultTableModel(const TTableStore& store, QObject* parent = nullptr);

  void SetSettings(const TTableSettings& settings);
  void Reload();
  void RowsFinished(std::size_t first, std::size_t last);

  // The messages stand first, where a failed row's reason is seen beside
  // its line; the window hides the column while no row has failed.
  static constexpr int kMessageColumn = 0;
  // The result value a column shows, counted from 0 (not the message).
  static std::size_t ResultIndex(int column) { return static_cast<std::size_t>(column - 1); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  const TTableStore& store_;
  std::vector<std::string> headers_;  // the message's caption first
};

}  // namespace table
