#include "platform/FileStore.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Why a write failed: the system's reason when it gave one, else Qt's. A
// write cut short by a full disk leaves Qt with only "Unknown error".
QString WriteFailureReason(const QSaveFile& file, int system_error) {
  if (system_error == 0) return file.errorString();
  return QString::fromLocal8Bit(std::strerror(system_error));
}

}  // namespace

std::optional<QString> ReplaceFile(const QString& path, std::string_view bytes) {
  QSaveFile file(path);
  // Never fall back to writing the old file in place.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  const auto size = static_cast<qint64>(bytes.size());
  // The explicit flush matters: commit() flushes the last buffered bytes
  // while closing but renames the temporary file even when that flush
  // failed, so a short file would replace the old one.
  errno = 0;
  if (file.write(bytes.data(), size) != size || !file.flush()) {
    QString reason = WriteFailureReason(file, errno);
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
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
