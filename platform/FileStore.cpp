#include "platform/FileStore.h"

#include "io/WholeFile.h"

#include <QFile>

#include <cstring>

namespace platform {

namespace {

// The system's words for an errno, in the user's language (strerror_r:
// saves run on a worker thread too).
QString SystemReason(int error) {
  char buffer[256];
  return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

}  // namespace

QString FileErrorReason(const io::TFileError& error) {
  QString reason = error.step == io::EFileStep::ReadOldContent ? QStringLiteral("прежнее содержимое файла не читается")
                                                               : SystemReason(error.error);
  if (error.restoreError != 0) reason += QStringLiteral("; прежнее содержимое файла восстановить не удалось");
  return reason;
}

std::string SystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::optional<QString> ReplaceFile(const QString& path, std::string_view bytes) {
  if (const auto error = io::ReplaceWholeFile(SystemPath(path), bytes)) return FileErrorReason(*error);
  return std::nullopt;
}

std::optional<std::string> ReadFileHead(const QString& path, std::size_t limit) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.read(static_cast<qint64>(limit));
  if (data.isEmpty() && file.error() != QFileDevice::NoError) return std::nullopt;
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace platform
