// Replacing a file whole or not at all, and reading a bounded head of one.
//
// Failures are made with limits that hold for every user, root included:
// a folder that does not exist, a folder in the file's place, and a file-size
// limit (RLIMIT_FSIZE) below the new content.

#include "io/AutosaveWrite.h"
#include "io/Report.h"
#include "platform/FileStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/UnprivilegedChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using test_support::FileBytes;
using test_support::PutFileBytes;

using test_support::FileSizeLimit;

// The reason of a write beyond the file-size limit (EFBIG), in the window's
// words.
const QString kTooLarge = QStringLiteral("файл слишком велик");

class FileStore : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  QString Path(const QString& name) const { return folder_.filePath(name); }
  QStringList Entries() const {
    return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  QTemporaryDir folder_;
};

TEST_F(FileStore, WritesANewFileAndReplacesAnOldOneExactly) {
  const std::string first("line one\r\n\xC0\xD1\xCA\r\n", 16);
  ASSERT_FALSE(platform::ReplaceFile(Path("a.txt"), first).has_value());
  EXPECT_EQ(FileBytes(Path("a.txt")), first);
  ASSERT_FALSE(platform::ReplaceFile(Path("a.txt"), "2").has_value());
  EXPECT_EQ(FileBytes(Path("a.txt")), "2");    // cut to the new length
  EXPECT_EQ(Entries(), QStringList{"a.txt"});  // no temporary left behind
}

// Content written in one go and content left in the write buffer until the
// end both fail whole: the old file stays, no temporary is left.
TEST_F(FileStore, FailureKeepsTheOldFileAndGivesTheReason) {
  struct Case {
    std::size_t size;
    rlim_t limit;
  };
  const Case cases[] = {{300, 200}, {64 * 1024, 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string old_text = "old autosave\r\n";
    PutFileBytes(Path("keep.prj"), old_text);
    std::optional<QString> reason;
    {
      const FileSizeLimit limit(c.limit);  // a full disk, as far as this write goes
      reason = platform::ReplaceFile(Path("keep.prj"), std::string(c.size, '7'));
    }
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(*reason, kTooLarge);  // the system's reason, in Russian
    EXPECT_EQ(FileBytes(Path("keep.prj")), old_text);
    EXPECT_EQ(Entries(), QStringList{"keep.prj"});
  }
}

// The program's two files as the window writes them, on a disk that fills
// in the middle of each: the old file stays byte for byte, the reason is the
// system's.
TEST_F(FileStore, TheAutosaveAndTheReportKeepTheirOldFileOnAFullDisk) {
  io::TReportValues report;
  report.absolute = {6678.137, 0.0, 0.0, 0.0, 7725.76, 0.0};
  report.matrix[0][0] = report.matrix[1][1] = report.matrix[2][2] = 1.0;
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {{"autosave.prj", io::FormatAutosave({})}, {"report.txt", io::FormatReport(report)}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string old_text = "the old " + std::string(f.name) + "\r\n";
    PutFileBytes(Path(f.name), old_text);
    std::optional<QString> reason;
    {
      const FileSizeLimit limit(f.bytes.size() / 2);
      reason = platform::ReplaceFile(Path(f.name), f.bytes);
    }
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(*reason, kTooLarge);
    EXPECT_EQ(FileBytes(Path(f.name)), old_text);
    ASSERT_TRUE(platform::ReplaceFile(Path(f.name), f.bytes) == std::nullopt);  // and with room, the new one
    EXPECT_EQ(FileBytes(Path(f.name)), f.bytes);
  }
  EXPECT_EQ(Entries(), (QStringList{"autosave.prj", "report.txt"}));
}

// Each failure of the writer as the window words it: the system's reason,
// or what the writer could not do in place.
TEST(FileErrorReason, GivesTheSystemsReasonOrWhatCouldNotBeDoneInPlace) {
  const QString full = QStringLiteral("на диске нет места");
  const QString denied = QStringLiteral("нет прав доступа");
  const struct {
    io::TFileError error;
    QString reason;
  } cases[] = {
      {{io::EFileStep::Access, EACCES, "/a/report.txt", 0}, denied},
      {{io::EFileStep::CreateTemporary, ENOENT, "/a/report.txt", 0}, QStringLiteral("нет такого файла или папки")},
      {{io::EFileStep::Write, ENOSPC, "/a/report.txt", 0}, full},
      {{io::EFileStep::Sync, EIO, "/a/report.txt", 0}, QStringLiteral("ошибка ввода-вывода")},
      {{io::EFileStep::Close, ENOSPC, "/a/report.txt", 0}, full},
      {{io::EFileStep::Rename, EISDIR, "/a/report.txt", 0}, QStringLiteral("это папка")},
      {{io::EFileStep::ReadOldContent, EACCES, "/a/report.txt", 0},
       QStringLiteral("прежнее содержимое файла не читается")},
      {{io::EFileStep::WriteInPlace, ENOSPC, "/a/report.txt", 0}, full},
      {{io::EFileStep::WriteInPlace, ENOSPC, "/a/report.txt", ENOSPC},
       full + QStringLiteral("; прежнее содержимое файла восстановить не удалось")},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::FileErrorReason(c.error), c.reason) << static_cast<int>(c.error.step);
}

// The system's reasons in the window's words, Russian, whatever the locale:
// the common ones by name, any other by its number and the system's words.
TEST(SystemReason, IsWordedInRussian) {
  const struct {
    int error;
    const char* reason;
  } cases[] = {
      {ENOSPC, "на диске нет места"},
      {EDQUOT, "превышена дисковая квота"},
      {EFBIG, "файл слишком велик"},
      {EROFS, "файловая система доступна только для чтения"},
      {EACCES, "нет прав доступа"},
      {EPERM, "операция не разрешена"},
      {ENOENT, "нет такого файла или папки"},
      {EIO, "ошибка ввода-вывода"},
      {EISDIR, "это папка"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SystemReason(c.error), QString::fromUtf8(c.reason)) << c.error;
  const QString other = platform::SystemReason(9999);
  EXPECT_TRUE(other.startsWith(QStringLiteral("ошибка системы 9999 ("))) << other.toStdString();
  EXPECT_TRUE(other.endsWith(QStringLiteral(")"))) << other.toStdString();
}

TEST_F(FileStore, MissingFolderOrAFolderInTheWayFails) {
  const auto missing = platform::ReplaceFile(Path("no/such/folder/x.prj"), "1");
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(missing->isEmpty());
  ASSERT_TRUE(QDir(folder_.path()).mkdir("taken"));
  EXPECT_TRUE(platform::ReplaceFile(Path("taken"), "1").has_value());
  EXPECT_TRUE(QFileInfo(Path("taken")).isDir());
}

TEST_F(FileStore, ReadsAHeadOfAtMostTheLimit) {
  EXPECT_FALSE(platform::ReadFileHead(Path("absent.prj"), 100).has_value());
  PutFileBytes(Path("small"), "0 0 0\r\n");
  EXPECT_EQ(platform::ReadFileHead(Path("small"), 100), std::optional<std::string>("0 0 0\r\n"));
  PutFileBytes(Path("empty"), "");
  EXPECT_EQ(platform::ReadFileHead(Path("empty"), 100), std::optional<std::string>(""));
  PutFileBytes(Path("big"), std::string(5000, 'x'));
  const auto head = platform::ReadFileHead(Path("big"), 1000);
  ASSERT_TRUE(head.has_value());
  EXPECT_EQ(*head, std::string(1000, 'x'));
}

// A folder in which no new file may be made. Root may make files anywhere,
// so for root the writes run in a child process under an unprivileged user
// id; anyone else finds the folder's write permission taken away.
class ReadOnlyFolder : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(top_.isValid());
    ASSERT_TRUE(QDir(top_.path()).mkdir("shared"));
    // Open to the unprivileged user, who must reach the folder.
    ASSERT_EQ(chmod(QFile::encodeName(top_.path()).constData(), 0755), 0);
  }
  void TearDown() override { SetFolderMode(0755); }

  QString Path(const QString& name) const { return top_.filePath("shared/" + name); }
  QStringList Entries() const {
    return QDir(top_.filePath("shared")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  void SetFolderMode(mode_t mode) const { chmod(QFile::encodeName(top_.filePath("shared")).constData(), mode); }

  // Puts `bytes` into the file with `mode`, then makes the folder read-only.
  void PutFile(const QString& name, const std::string& bytes, mode_t mode) const {
    PutFileBytes(Path(name), bytes);
    ASSERT_EQ(chmod(QFile::encodeName(Path(name)).constData(), mode), 0);
  }

  // ReplaceFile(path, bytes) run by a user who may not write the folder,
  // under a file-size limit of `size_limit` bytes when it is not 0: the
  // reason of a failure, or "" on success.
  std::string ReplaceAsUser(const QString& path, const std::string& bytes, rlim_t size_limit = 0) const {
    SetFolderMode(0555);
    return test_support::InUnprivilegedChild([&] {
      std::optional<FileSizeLimit> limit;
      if (size_limit != 0) limit.emplace(size_limit);
      const std::optional<QString> reason = platform::ReplaceFile(path, bytes);
      return reason ? reason->toStdString() : std::string();
    });
  }

  QTemporaryDir top_;
};

// The folder refuses new files, so there is no temporary to rename: a file
// that may be written is written in place, after the same checks; a file
// that may not, or none at all, fails as any other write does.
TEST_F(ReadOnlyFolder, AWritableFileIsWrittenInPlaceAndAnyOtherFails) {
  struct Case {
    const char* what;
    bool exists;
    mode_t mode;
    bool written;
  };
  const Case cases[] = {
      {"writable file", true, 0666, true},
      {"read-only file", true, 0444, false},
      {"no file", false, 0, false},
  };
  // Longer than the new content, so a file written in place must be cut to it.
  const std::string old_text = "old autosave, longer than the new one\r\n1 0 1 0 1 0\r\n";
  const std::string new_text = "0 0 0 0 0 0\r\n1 0 1 0 1 0\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetFolderMode(0755);
    QFile::remove(Path("autosave.prj"));
    if (c.exists) PutFile("autosave.prj", old_text, c.mode);
    const std::string reason = ReplaceAsUser(Path("autosave.prj"), new_text);
    if (c.written) {
      EXPECT_EQ(reason, "");
      EXPECT_EQ(FileBytes(Path("autosave.prj")), new_text);
    } else {
      EXPECT_NE(reason, "");
      EXPECT_NE(reason.front(), '<') << reason;  // a reason from the write, not from the test
      EXPECT_EQ(FileBytes(Path("autosave.prj")), c.exists ? old_text : "<no file>");
    }
    EXPECT_EQ(Entries(), c.exists ? QStringList{"autosave.prj"} : QStringList{});
  }
}

// A write in place that fails (here a full disk, as far as this write goes)
// puts the old content back and gives the system's reason.
TEST_F(ReadOnlyFolder, AFailedWriteInPlaceKeepsTheOldContent) {
  const std::string old_text = "old autosave\r\n";
  PutFile("autosave.prj", old_text, 0666);
  const std::string reason = ReplaceAsUser(Path("autosave.prj"), std::string(300, '7'), 200);
  EXPECT_EQ(reason, kTooLarge.toStdString());
  EXPECT_EQ(FileBytes(Path("autosave.prj")), old_text);
  EXPECT_EQ(Entries(), QStringList{"autosave.prj"});
}

// A write in place that fails where even the old content cannot be put
// back in full (it reaches beyond the limit too) says so after the reason;
// a file that cannot be read is not written at all.
TEST_F(ReadOnlyFolder, AWriteInPlaceThatCannotBeUndoneOrCannotStartSaysSo) {
  const std::string old_text(300, 'o');
  PutFile("autosave.prj", old_text, 0666);
  EXPECT_EQ(ReplaceAsUser(Path("autosave.prj"), std::string(400, '7'), 200),
            (kTooLarge + QStringLiteral("; прежнее содержимое файла восстановить не удалось")).toStdString());
  SetFolderMode(0755);
  PutFile("autosave.prj", "write-only\r\n", 0222);
  EXPECT_EQ(ReplaceAsUser(Path("autosave.prj"), "new\r\n"),
            QStringLiteral("прежнее содержимое файла не читается").toStdString());
  SetFolderMode(0755);
  chmod(QFile::encodeName(Path("autosave.prj")).constData(), 0644);
  EXPECT_EQ(FileBytes(Path("autosave.prj")), "write-only\r\n");
  EXPECT_EQ(Entries(), QStringList{"autosave.prj"});
}

}  // namespace
