#include "app/SecondaryWindows.h"

#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "app/VectorWindow.h"

#include <memory>

namespace {

std::unique_ptr<TForm2>& MadeAboutWindow() {
  static std::unique_ptr<TForm2> window;
  return window;
}

std::unique_ptr<TOKBottomDlg>& MadeVectorWindow() {
  static std::unique_ptr<TOKBottomDlg> window;
  return window;
}

template <class Window>
Window* MadeOnFirstCall(Window*& global, std::unique_ptr<Window>& made) {
  if (global == nullptr) {
    made = std::make_unique<Window>();
    global = made.get();
  }
  return global;
}

template <class Window>
void Delete(Window*& global, std::unique_ptr<Window>& made) {
  if (!made) return;
  if (global == made.get()) global = nullptr;
  made.reset();
}

}  // namespace

TForm2* AboutWindow() { return MadeOnFirstCall(Form2, MadeAboutWindow()); }

TOKBottomDlg* VectorWindow() { return MadeOnFirstCall(OKBottomDlg, MadeVectorWindow()); }

void DeleteSecondaryWindows() {
  Delete(OKBottomDlg, MadeVectorWindow());
  Delete(Form2, MadeAboutWindow());
}
