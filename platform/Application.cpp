#include "platform/Application.h"

#include "fault/DomainError.h"
#include "fault/FloatFault.h"
#include "words/FaultWords.h"
#include "platform/MessageBox.h"

#include <QThread>

namespace {
unsigned long domain_error_mark = 0;
}

unsigned long HandlerDomainErrorMark() { return domain_error_mark; }

void handler_detail::BeginHandler() { domain_error_mark = fault::DomainErrorCount(); }

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The mathematical library's domain errors: "%s: %s error" in a box titled
  // with the program's file name; the function returns a NaN and the
  // computation goes on. Only the window's thread may show a box: a worker
  // thread (the table window's conversion) reads its own count of domain
  // errors instead and reports them with its rows.
  fault::SetDomainErrorReporter([](const char* function) {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    ShowMessage(ProgramTitle(), QString::asprintf("%s: %s error", function, "DOMAIN"));
  });
}

TApplication::~TApplication() { fault::SetDomainErrorReporter(nullptr); }

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowUnknownException();
  }
  return false;
}

void TApplication::ShowException(const std::exception& error) {
  // A floating-point fault carries codes, worded here; any other error its
  // message.
  if (const auto* fault = dynamic_cast<const fault::EFloatFault*>(&error)) {
    ShowMessage(ProgramTitle(), QString::fromStdString(words::RussianFaultText(*fault)));
    return;
  }
  ShowMessage(ProgramTitle(), QString::fromUtf8(error.what()));
}

void TApplication::ShowUnknownException() { ShowMessage(ProgramTitle(), QStringLiteral("Непредвиденная ошибка")); }
