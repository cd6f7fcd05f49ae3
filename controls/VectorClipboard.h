#pragma once
// Whole vectors through the clipboard, for the six fields of one state
// vector (X, Y, Z, Vx, Vy, Vz), as engineers move vectors between tools.
//
// Pasting text that holds exactly six numbers into any of the six fields
// (Ctrl+V, Shift+Insert, the context menu's paste, and on X11 the middle
// button's paste of the selection) fills the six in order
// with the numbers' texts, as if typed; any other text pastes into that one
// field as usual. Six numbers one of which the field would not read whole
// ("1,5", "7000km") change nothing, and a message says which and why.
//
// A text that holds no six numbers may be another thing the owner reads
// whole (an element set): the owner's SetOtherPaste takes it first.
//
// The context menu of each field adds «Копировать вектор», which puts the
// six texts on the clipboard as one tab-separated line (a spreadsheet row),
// and «Вставить вектор», which pastes a vector and says so when the
// clipboard holds none; the owner may add entries of its own after them
// (SetMoreEntries).

#include <QClipboard>
#include <QObject>

#include <array>
#include <functional>
#include <string_view>
#include <utility>

class QMenu;
class TFEdit;

// The object name of the standard menu's paste entry, once it fills vectors.
inline constexpr char kPasteEntryName[] = "edit-paste";

class TVectorClipboard : public QObject {
  Q_OBJECT

public:
  using TVectorFields = std::array<TFEdit*, 6>;

  // Serves `fields`; belongs to `owner`.
  TVectorClipboard(const TVectorFields& fields, QObject* owner);

  // A paste of text that is no vector: returns true when it took the text
  // (filled fields or said why not), false to let the text paste as usual.
  using TOtherPaste = std::function<bool(std::string_view text)>;
  void SetOtherPaste(TOtherPaste otherPaste) { otherPaste_ = std::move(otherPaste); }

  // Entries the owner adds at the end of each field's context menu.
  using TMoreEntries = std::function<void(QMenu& menu)>;
  void SetMoreEntries(TMoreEntries moreEntries) { moreEntries_ = std::move(moreEntries); }

  void CopyVector() const;
  void PasteVector() const;

  // The field's context menu: the platform's own, its paste made to fill the
  // vector, then the two vector entries. The caller owns it.
  QMenu* ContextMenu(TFEdit* field) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Pastes the clipboard's text (or the selection's) as a vector. Returns
  // false, having done nothing, when the text is no vector and
  // `vector_only` is false: the field then pastes it itself.
  bool Paste(bool vector_only, QClipboard::Mode mode = QClipboard::Clipboard) const;

  TVectorFields fields_;
  TOtherPaste otherPaste_;
  TMoreEntries moreEntries_;
};
