#pragma once
// TTableWindow, the table window: converts a whole table of rows at once
// with the batch converter's library, so that its numbers are
// orbconv-batch's digit for digit.
//
// Rows come in by Ctrl+V of spreadsheet text or «Открыть…» of a text or CSV
// file, and go out by Ctrl+C of a selection (tab-separated, with a header
// row), by «Сохранить…» (CSV or TSV, the file replaced whole), and by a
// double-click on a row, which writes it into the main window's fields. A
// row that cannot be converted stays in place, marked, with its message.
// The conversion and the saves (of the table, of its results as an OEM) run
// off the window's thread, with a progress bar and «Отмена».
//
// The window only reads its fields, starts the work and shows the outcome;
// the rows are read and converted in TableRowConverter.h.

#include "table/MainWindowLink.h"
#include "table/TableJobs.h"
#include "table/TableModels.h"
#include "tablecore/TableColumns.h"
#include "tablecore/TableSettingsText.h"
#include "tablecore/TableStore.h"

#include <QByteArray>
#include <QItemSelection>
#include <QWidget>

#include <istream>
#include <memory>
#include <string>
#include <optional>
#include <string_view>

class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

class TTableWindow : public QWidget {
  Q_OBJECT

public:
  // `mainWindow` is where the window takes its settings from and sends a
  // double-clicked row; without one it does neither.
  explicit TTableWindow(std::unique_ptr<table::TMainWindowLink> mainWindow = nullptr, QWidget* parent = nullptr);
  ~TTableWindow() override;

  // Takes the Earth radius, the orbit panel's input modes, the date and the
  // time since freezing from the main window's fields.
  void TakeMainWindowSettings();

  // Ctrl+V: the clipboard's text replaces the table (element sets as
  // OpenFile takes them).
  void Paste();
  // The rows of `utf8` replace the table.
  void LoadText(const QByteArray& utf8);
  // «Открыть…»: asks for a file and loads it; OpenFile loads `path`.
  void Open();
  // A file of two- or three-line element sets (tle/TleReader.h) is opened
  // as rows of the absolute state at each set's epoch, dated in the first
  // column (tablecore/TableElementSets.h); an orbit data message (OPM, OMM,
  // OEM) as a row per state in its frame and time system, which choose the
  // conversion and the time scale (tablecore/OdmRows.h); any other file as
  // rows. A file dropped on the window opens the same way.
  bool OpenFile(const QString& path);
  // «Перевести»: converts every row off the window's thread.
  void Convert();
  // «Отмена»: stops the conversion or the saving that runs.
  void Cancel();
  // Ctrl+C: the selection of the focused table (the result table when
  // neither has the focus; the whole table when nothing is selected), as
  // tab-separated text with a header row; a large one off the window's
  // thread, with the progress bar and «Отмена». CopyText makes the text at
  // once.
  void Copy();
  QString CopyText(QTableView* view) const;
  // «Сохранить…»: asks for a file name and saves; SaveTo saves to `path`,
  // as CSV when its name ends in ".csv", else as TSV.
  void Save();
  void SaveTo(const QString& path);
  // «Сохранить OEM…»: the results as an orbit ephemeris message, KVN, or XML
  // when the name ends in ".xml" (tablecore/OdmEphemeris.h); only for a
  // conversion whose results are in a frame a message names. SaveEphemerisTo
  // starts the writing to `path` off the window's thread, as a save of the
  // table (false when a job runs); its end says what was written, or why not.
  void SaveEphemeris();
  bool SaveEphemerisTo(const QString& path);
  // Double-click: the row into the main window.
  void ShowRowInMainWindow(int row);

  bool Busy() const { return job_->Running(); }
  table::TTableJob* Job() const { return job_; }
  const table::TTableStore& Store() const { return store_; }

  // The controls, named by role.
  QComboBox* ConversionBox = nullptr;
  QRadioButton* DateInColumn = nullptr;
  QRadioButton* DateForAll = nullptr;
  QLineEdit* DateEdit = nullptr;
  QRadioButton* FreezeInColumn = nullptr;
  QRadioButton* FreezeForAll = nullptr;
  QLineEdit* FreezeEdit = nullptr;
  QLineEdit* RadiusEdit = nullptr;
  // The times of element sets opened or pasted: "" each at its epoch, or
  // START:STOP:STEP minutes from each epoch.
  QLineEdit* ElementSetTimesEdit = nullptr;
  QComboBox* SizeBox = nullptr;
  QComboBox* AnomalyBox = nullptr;
  QComboBox* FromNodeBox = nullptr;
  // The time scale of the dates of the IAU conversions that turn with the
  // Earth: UTC, TT, TAI, GPS, UT1.
  QComboBox* TimeScaleBox = nullptr;
  QPushButton* BtnPaste = nullptr;
  QPushButton* BtnOpen = nullptr;
  QPushButton* BtnConvert = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnCopy = nullptr;
  QPushButton* BtnSave = nullptr;
  QPushButton* BtnSaveOem = nullptr;
  QProgressBar* Progress = nullptr;
  QLabel* StatusLabel = nullptr;
  QTableView* InputView = nullptr;
  QTableView* ResultView = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

signals:
  // A conversion or a save ended (done, cancelled or failed).
  void JobEnded();

private:
  void BuildControls();
  // Each column as wide as its widest likely text.
  void SizeTableColumns(bool dateFirst);
  void ConnectControls();
  // The settings that shape the columns, read from the controls.
  table::TTableSettings LayoutSettings() const;
  // All settings, the typed values read; nothing, with the message shown,
  // when one cannot be read.
  std::optional<table::TTableSettings> ReadSettings() const;
  // An option changed: when the results no longer hold for it, new
  // columns and the results gone (ClearResults).
  void SettingsChanged();
  void ClearResults();
  // The element sets of `text` as rows: of the file at `path`, or pasted
  // when `path` is empty.
  bool OpenElementSets(const QString& path, std::string_view text);
  // The orbit data message of the file at `path` as rows.
  bool OpenMessage(const QString& path, std::istream& in);
  table::TTypedTexts TypedTexts() const;
  void EnableControls();
  // The message column, while some row has failed.
  void ShowMessageColumn();
  void ShowStatus();
  void JobDone(const table::TJobEnd& end, const QString& savedPath);
  // The end of an ephemeris save to `path`: the status line, or a message.
  void EphemerisSaved(const table::TJobEnd& end, const table::TEphemerisSaved& saved, const QString& path, bool xml);
  // The state line after the table was saved to `path`.
  QString SavedStatus(const QString& path) const;
  // What Ctrl+C copies from `view`: its selection, or all of it.
  QItemSelection CopySelection(QTableView* view) const;
  table::TExportColumns CopyColumns(QTableView* view, const QItemSelection& selection) const;

  std::unique_ptr<table::TMainWindowLink> mainWindow_;
  table::TTableStore store_;
  table::TInputTableModel* inputModel_ = nullptr;
  table::TResultTableModel* resultModel_ = nullptr;
  table::TTableJob* job_ = nullptr;
  table::TTableSettings converted_;  // the settings of the results shown
  std::size_t shownDone_ = 0;        // rows whose outcome the views were told of
  bool converting_ = false;
  QString openedPath_;
  // What the state line says of the message the rows came from, and what a
  // saved ephemeris keeps of it; empty for other rows.
  QString messageNote_;
  std::string objectName_, objectId_, itrfRealisation_;
};
