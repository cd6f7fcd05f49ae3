#pragma once
// The application object: owns the message loop and shows every exception
// that escapes a handler, after which the program carries on.
//
// Exceptions must never unwind through Qt's own frames. Handlers are therefore
// connected through RunHandler (below), which catches at our boundary and
// hands the exception to the application object; `notify` catches whatever
// still escapes an event delivery as a last line.

#include <QApplication>

#include <exception>
#include <utility>

class TApplication : public QApplication {
  Q_OBJECT
public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the message of `error` in a message box titled with the program's
  // name: a floating-point fault in the words of words/FaultWords.h, any
  // other error its what(). Safe to call without an application object
  // (tests).
  static void ShowException(const std::exception& error);
  static void ShowUnknownException();
};

// The domain-error count when the running handler began: a NaN written to a
// field is a fault unless a domain error was reported since then.
unsigned long HandlerDomainErrorMark();

namespace handler_detail {
void BeginHandler();
}

// Runs one event handler; any exception it throws ends the handler there and
// is shown by the application object.
template <class Fn>
void RunHandler(Fn&& handler) noexcept {
  try {
    handler_detail::BeginHandler();
    std::forward<Fn>(handler)();
  } catch (const std::exception& error) {
    TApplication::ShowException(error);
  } catch (...) {
    TApplication::ShowUnknownException();
  }
}

// A slot that runs `method` of `object` with `sender` through RunHandler.
template <class Obj, class Sender>
auto Guarded(Obj* object, void (Obj::*method)(QObject*), Sender* sender) {
  return [object, method, sender] { RunHandler([&] { (object->*method)(sender); }); };
}
