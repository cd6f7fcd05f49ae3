// Replacing a file whole or not at all: the temporary file beside it, the
// old file kept on any failure, the write in place where the folder takes
// no new file.
//
// Failures are made with limits that hold for every user, root included: a
// file-size limit (RLIMIT_FSIZE) below the new content stands for a disk
// that fills during the write, a folder made where the file was to go
// makes the rename fail, and a folder without write permission is tried by
// an unprivileged user in a child process.

#include "io/WholeFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/UnprivilegedChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::FileSizeLimit;

const char* StepName(io::EFileStep step) {
  switch (step) {
    case io::EFileStep::Access: return "Access";
    case io::EFileStep::CreateTemporary: return "CreateTemporary";
    case io::EFileStep::ReadOldContent: return "ReadOldContent";
    case io::EFileStep::Write: return "Write";
    case io::EFileStep::Sync: return "Sync";
    case io::EFileStep::Close: return "Close";
    case io::EFileStep::Rename: return "Rename";
    case io::EFileStep::WriteInPlace: return "WriteInPlace";
  }
  return "?";
}

// "ok", or the failed step and its error by name ("Write EFBIG"), then the
// restore's error when there was one.
std::string Outcome(const std::optional<io::TFileError>& error) {
  if (!error) return "ok";
  std::string text = std::string(StepName(error->step)) + " " + strerrorname_np(error->error);
  if (error->restoreError != 0) text += std::string(" restore ") + strerrorname_np(error->restoreError);
  return text;
}

class WholeFile : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "orbconv-whole-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    top_ = pattern;
    fs::create_directory(Folder());
    // Open to the unprivileged user, who must reach the folder.
    fs::permissions(top_, fs::perms(0755));
  }
  void TearDown() override {
    SetFolderMode(0755);
    fs::remove_all(top_);
  }

  fs::path Folder() const { return top_ / "files"; }
  std::string Path(const std::string& name) const { return (Folder() / name).string(); }
  void SetFolderMode(unsigned mode) const { chmod(Folder().c_str(), static_cast<mode_t>(mode)); }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(Folder())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The file's bytes, or "<no file>".
  std::string Bytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    if (!in) return "<no file>";
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Put(const std::string& name, const std::string& bytes, unsigned mode = 0644) const {
    std::ofstream(Path(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(chmod(Path(name).c_str(), static_cast<mode_t>(mode)), 0);
  }
  unsigned Mode(const std::string& name) const {
    struct stat s {};
    stat(Path(name).c_str(), &s);
    return s.st_mode & 07777;
  }

  fs::path top_;
};

TEST_F(WholeFile, WritesANewFileAndReplacesAnOldOneExactly) {
  const std::string first("line one\r\n\xC0\xD1\xCA\r\n\0end", 20);
  ASSERT_EQ(Outcome(io::ReplaceWholeFile(Path("a.txt"), first)), "ok");
  EXPECT_EQ(Bytes("a.txt"), first);
  ASSERT_EQ(Outcome(io::ReplaceWholeFile(Path("a.txt"), "2")), "ok");
  EXPECT_EQ(Bytes("a.txt"), "2");  // cut to the new length
  ASSERT_EQ(Outcome(io::ReplaceWholeFile(Path("a.txt"), "")), "ok");
  EXPECT_EQ(Bytes("a.txt"), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.txt"});  // no temporary left behind
}

// The streaming form gives the pieces in order; nothing is in the old
// file's place before Commit.
TEST_F(WholeFile, StreamedPiecesReplaceTheFileAtCommitOnly) {
  Put("big.csv", "old\n");
  io::TWholeFileWriter file(Path("big.csv"));
  std::string want;
  for (int k = 0; k < 1000; ++k) {
    const std::string piece = std::to_string(k) + std::string(static_cast<std::size_t>(k % 97), 'x') + "\n";
    ASSERT_TRUE(file.Write(piece)) << k;
    want += piece;
  }
  EXPECT_EQ(Bytes("big.csv"), "old\n");
  EXPECT_EQ(Entries().size(), 2u);  // the old file and the temporary beside it
  ASSERT_TRUE(file.Commit());
  EXPECT_FALSE(file.Failed());
  EXPECT_EQ(Bytes("big.csv"), want);
  EXPECT_EQ(Entries(), std::vector<std::string>{"big.csv"});
  EXPECT_FALSE(file.Write("more"));  // the write is over
}

// The new file has the old one's mode, or 0666 less the umask.
TEST_F(WholeFile, KeepsTheOldModeAndGivesANewFileTheUmasks) {
  Put("private", "old", 0640);
  ASSERT_EQ(Outcome(io::ReplaceWholeFile(Path("private"), "new")), "ok");
  EXPECT_EQ(Mode("private"), 0640u);
  const mode_t saved = umask(027);
  const std::optional<io::TFileError> made = io::ReplaceWholeFile(Path("fresh"), "new");
  umask(saved);
  ASSERT_EQ(Outcome(made), "ok");
  EXPECT_EQ(Mode("fresh"), 0640u);
}

// Through a symbolic link the file it names is replaced; the link stays.
TEST_F(WholeFile, FollowsASymbolicLink) {
  fs::create_directory(Folder() / "real");
  Put("real/settings.prj", "old");
  fs::create_symlink("real/settings.prj", Folder() / "settings.prj");
  ASSERT_EQ(Outcome(io::ReplaceWholeFile(Path("settings.prj"), "new")), "ok");
  EXPECT_TRUE(fs::is_symlink(Folder() / "settings.prj"));
  EXPECT_EQ(Bytes("real/settings.prj"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"real", "settings.prj"}));
}

// A disk that fills during the write: in one piece or in the middle of a
// stream of them, the old file stays byte for byte and no temporary is left.
TEST_F(WholeFile, ADiskThatFillsKeepsTheOldFile) {
  struct Case {
    const char* what;
    std::size_t pieces;
    std::size_t pieceBytes;
    rlim_t limit;
  };
  const Case cases[] = {
      {"one piece", 1, 300, 200},
      {"the third of five pieces", 5, 1000, 2500},
      {"the last byte", 4, 256, 1023},
  };
  const std::string old_text = "old autosave\r\n\xC0\xD1\xCA\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("keep.prj", old_text);
    std::optional<io::TFileError> error;
    std::size_t written = 0;
    {
      const FileSizeLimit limit(c.limit);
      io::TWholeFileWriter file(Path("keep.prj"));
      for (std::size_t k = 0; k < c.pieces && file.Write(std::string(c.pieceBytes, '7')); ++k) ++written;
      if (!file.Failed()) file.Commit();
      error = file.Error();
    }
    EXPECT_EQ(Outcome(error), "Write EFBIG");
    EXPECT_EQ(written, c.limit / c.pieceBytes);  // the pieces below the limit went out
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, Path("keep.prj"));
    EXPECT_EQ(Bytes("keep.prj"), old_text);
    EXPECT_EQ(Entries(), std::vector<std::string>{"keep.prj"});
  }
}

// The rename fails: a folder was made where the new file was to go.
TEST_F(WholeFile, AFailedRenameKeepsWhatStandsThereAndRemovesTheTemporary) {
  io::TWholeFileWriter file(Path("out.txt"));
  ASSERT_TRUE(file.Write("results\n"));
  fs::create_directory(Folder() / "out.txt");
  Put("out.txt/inside", "kept");
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(Outcome(file.Error()), "Rename EISDIR");
  EXPECT_EQ(Bytes("out.txt/inside"), "kept");
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(WholeFile, AMissingFolderOrAFolderInTheFilesPlaceFailsAtOnce) {
  io::TWholeFileWriter missing(Path("no/such/folder/x.prj"));
  EXPECT_EQ(Outcome(missing.Error()), "CreateTemporary ENOENT");
  EXPECT_FALSE(missing.Write("1"));
  EXPECT_FALSE(missing.Commit());
  EXPECT_EQ(missing.Error()->path, Path("no/such/folder/x.prj"));

  fs::create_directory(Folder() / "taken");
  EXPECT_EQ(Outcome(io::ReplaceWholeFile(Path("taken"), "1")), "Rename EISDIR");
  EXPECT_TRUE(fs::is_directory(Folder() / "taken"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});
}

// Abandoned, or destroyed before Commit (a cancelled save), the write
// leaves the old file and no temporary.
TEST_F(WholeFile, AnAbandonedWriteLeavesTheOldFile) {
  Put("table.tsv", "the old file\n");
  {
    io::TWholeFileWriter file(Path("table.tsv"));
    ASSERT_TRUE(file.Write("half of the new one"));
  }
  EXPECT_EQ(Bytes("table.tsv"), "the old file\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"table.tsv"});

  io::TWholeFileWriter file(Path("table.tsv"));
  ASSERT_TRUE(file.Write("half of the new one"));
  file.Abandon();
  EXPECT_FALSE(file.Commit());
  EXPECT_FALSE(file.Failed());  // given up, not failed
  EXPECT_EQ(Bytes("table.tsv"), "the old file\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"table.tsv"});
}

// The folder refuses new files, so there is no temporary to rename: a file
// that may be written (and read, for its old content) is written in place;
// any other fails, each at its own step, and is left as it was.
TEST_F(WholeFile, InAFolderThatTakesNoNewFileAWritableFileIsWrittenInPlace) {
  struct Case {
    const char* what;
    bool exists;
    unsigned mode;
    const char* outcome;
  };
  const Case cases[] = {
      {"writable file", true, 0666, "ok"},
      {"read-only file", true, 0444, "Access EACCES"},
      {"write-only file", true, 0222, "ReadOldContent EACCES"},
      {"no file", false, 0, "CreateTemporary EACCES"},
  };
  // Longer than the new content, so a file written in place must be cut to it.
  const std::string old_text = "old autosave, longer than the new one\r\n1 0 1 0 1 0\r\n";
  const std::string new_text = "0 0 0 0 0 0\r\n1 0 1 0 1 0\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetFolderMode(0755);
    fs::remove(Folder() / "autosave.prj");
    if (c.exists) Put("autosave.prj", old_text, c.mode);
    SetFolderMode(0555);
    const std::string outcome = test_support::InUnprivilegedChild(
        [&] { return Outcome(io::ReplaceWholeFile(Path("autosave.prj"), new_text)); });
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(Bytes("autosave.prj"), !c.exists ? "<no file>" : outcome == "ok" ? new_text : old_text);
    EXPECT_EQ(Entries(), c.exists ? std::vector<std::string>{"autosave.prj"} : std::vector<std::string>{});
  }
}

// In place, the new content waits in memory for Commit: an abandoned write
// never touches the file.
TEST_F(WholeFile, AnAbandonedWriteInPlaceLeavesTheFileUntouched) {
  Put("autosave.prj", "old autosave\r\n", 0666);
  SetFolderMode(0555);
  const std::string outcome = test_support::InUnprivilegedChild([&] {
    io::TWholeFileWriter file(Path("autosave.prj"));
    return file.Write(std::string(5000, '7')) ? std::string("written") : Outcome(file.Error());
  });
  EXPECT_EQ(outcome, "written");
  EXPECT_EQ(Bytes("autosave.prj"), "old autosave\r\n");
}

// A write in place on a disk that fills puts the old content back; where
// even that cannot be written in full (old content beyond the limit too),
// the error says so.
TEST_F(WholeFile, AFailedWriteInPlacePutsTheOldContentBack) {
  struct Case {
    const char* what;
    std::string old_text;
    const char* outcome;
  };
  const Case cases[] = {
      {"old content below the limit", "old autosave\r\n", "WriteInPlace EFBIG"},
      {"old content beyond the limit", std::string(300, 'o'), "WriteInPlace EFBIG restore EFBIG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetFolderMode(0755);
    Put("autosave.prj", c.old_text, 0666);
    SetFolderMode(0555);
    const std::string outcome = test_support::InUnprivilegedChild([&] {
      const FileSizeLimit limit(200);
      return Outcome(io::ReplaceWholeFile(Path("autosave.prj"), std::string(400, '7')));
    });
    EXPECT_EQ(outcome, c.outcome);
    // Only the bytes below the limit were ever overwritten, and they are back.
    EXPECT_EQ(Bytes("autosave.prj"), c.old_text);
    EXPECT_EQ(Entries(), std::vector<std::string>{"autosave.prj"});
  }
}

}  // namespace
