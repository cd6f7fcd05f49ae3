// Replacing a file whole or not at all, and reading a bounded head of one.
//
// Failures are made with limits that hold for every user, root included:
// a folder that does not exist, a folder in the file's place, and a file-size
// limit (RLIMIT_FSIZE) below the new content.

#include "platform/FileStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace {

std::string Contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  const QByteArray data = file.readAll();
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

void Put(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Caps the size of any file this process writes, for the fixture's life.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Past the limit write() fails with EFBIG instead of killing the process.
    saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved_;
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, saved_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit saved_{};
  void (*saved_handler_)(int) = nullptr;
};

class FileStore : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  QString Path(const QString& name) const { return folder_.filePath(name); }
  QStringList Entries() const { return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
  QTemporaryDir folder_;
};

TEST_F(FileStore, WritesANewFileAndReplacesAnOldOneExactly) {
  const std::string first("line one\r\n\xC0\xD1\xCA\r\n", 16);
  ASSERT_FALSE(platform::ReplaceFile(Path("a.txt"), first).has_value());
  EXPECT_EQ(Contents(Path("a.txt")), first);
  ASSERT_FALSE(platform::ReplaceFile(Path("a.txt"), "2").has_value());
  EXPECT_EQ(Contents(Path("a.txt")), "2");  // cut to the new length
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
    Put(Path("keep.prj"), old_text);
    std::optional<QString> reason;
    {
      const FileSizeLimit limit(c.limit);  // a full disk, as far as this write goes
      reason = platform::ReplaceFile(Path("keep.prj"), std::string(c.size, '7'));
    }
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(*reason, QString::fromLocal8Bit(std::strerror(EFBIG)));  // the system's words
    EXPECT_EQ(Contents(Path("keep.prj")), old_text);
    EXPECT_EQ(Entries(), QStringList{"keep.prj"});
  }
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
  Put(Path("small"), "0 0 0\r\n");
  EXPECT_EQ(platform::ReadFileHead(Path("small"), 100), std::optional<std::string>("0 0 0\r\n"));
  Put(Path("empty"), "");
  EXPECT_EQ(platform::ReadFileHead(Path("empty"), 100), std::optional<std::string>(""));
  Put(Path("big"), std::string(5000, 'x'));
  const auto head = platform::ReadFileHead(Path("big"), 1000);
  ASSERT_TRUE(head.has_value());
  EXPECT_EQ(*head, std::string(1000, 'x'));
}

}  // namespace
