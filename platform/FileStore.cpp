#include "platform/FileStore.h"

#include "io/WholeFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The reasons a file is not written or read, in the window's words.
struct TReasonWords {
  int error;
  const char* words;
};

constexpr TReasonWords kReasonWords[] = {
    {ENOSPC, "на диске нет места"},
    {EDQUOT, "превышена дисковая квота"},
    {EFBIG, "файл слишком велик"},
    {EROFS, "файловая система доступна только для чтения"},
    {EACCES, "нет прав доступа"},
    {EPERM, "операция не разрешена"},
    {ENOENT, "нет такого файла или папки"},
    {ENOTDIR, "часть пути не является папкой"},
    {EISDIR, "это папка"},
    {EEXIST, "файл уже существует"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {ELOOP, "слишком много символических ссылок в пути"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "открыто слишком много файлов"},
    {EIO, "ошибка ввода-вывода"},
    {ENXIO, "нет такого устройства"},
    {ENODEV, "нет такого устройства"},
    {EBUSY, "устройство или файл заняты"},
    {ETXTBSY, "файл занят"},
    {ENOMEM, "недостаточно памяти"},
    {EINTR, "операция прервана"},
    {ESTALE, "файл на сетевом диске больше недоступен"},
    {ETIMEDOUT, "истекло время ожидания"},
};

}  // namespace

QString SystemReason(int error) {
  for (const TReasonWords& r : kReasonWords)
    if (r.error == error) return QString::fromUtf8(r.words);
  // Any other, rare one by its number, with the system's words beside it
  // (strerror_r: saves run on a worker thread too).
  char buffer[256];
  return QStringLiteral("ошибка системы %1 (%2)")
      .arg(error)
      .arg(QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer)));
}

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
