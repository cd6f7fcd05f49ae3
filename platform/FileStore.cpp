#include "platform/FileStore.h"

#include <QFile>
#include <QFileInfo>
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

// Whether QSaveFile will write `path` in place: its folder admits no new
// file, while the file itself exists and may be written. (The fallback is
// taken exactly when the temporary file cannot be made for lack of
// permission.)
bool WritesInPlace(const QString& path) {
  const QFileInfo file(path);
  return file.isFile() && file.isWritable() && !QFileInfo(file.absolutePath()).isWritable();
}

// The whole old content of a file about to be written in place.
std::optional<QByteArray> ReadWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

bool PutBack(const QString& path, const QByteArray& old_content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(old_content) == old_content.size() && file.flush();
}

}  // namespace

std::optional<QString> ReplaceFile(const QString& path, std::string_view bytes) {
  std::optional<QByteArray> old_content;
  if (WritesInPlace(path)) {
    old_content = ReadWhole(path);
    // What cannot be read cannot be put back: the file is left alone.
    if (!old_content) return QStringLiteral("прежнее содержимое файла не читается");
  }
  QSaveFile file(path);
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  const auto size = static_cast<qint64>(bytes.size());
  // The explicit flush matters: commit() flushes the last buffered bytes
  // while closing but renames the temporary file even when that flush
  // failed, so a short file would replace the old one.
  errno = 0;
  if (file.write(bytes.data(), size) != size || !file.flush()) {
    QString reason = WriteFailureReason(file, errno);
    file.cancelWriting();
    if (old_content) {
      file.commit();  // closes the file written in place; nothing is renamed
      if (!PutBack(path, *old_content)) reason += QStringLiteral("; прежнее содержимое файла восстановить не удалось");
    }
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
