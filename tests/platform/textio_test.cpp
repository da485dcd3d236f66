#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/codec.h"
#include "platform/textio.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> AllLines(std::string bytes, bool decode = false) {
  vx::LineReader r(std::move(bytes), decode);
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.LineNumber(), static_cast<int>(lines.size()));
  EXPECT_FALSE(r.ReadLine(line));
  EXPECT_EQ(line, "");
  return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, LineEndings) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\n", {"a\rb"}},  // a lone CR inside a line is text
      {"x\r", {"x"}},
      {"a\r\r\nb\r\r\r\n", {"a", "b"}},  // converted twice; a text ending in CR could not survive a save
      {std::string("n\0ul\n", 5), {std::string("n\0ul", 4)}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllLines(c.bytes), c.lines);
}

TEST(LineReader, LongLinesAreReadWhole) {
  std::string longLine(1 << 20, 'x');
  Lines lines = AllLines(longLine + "\r\nend");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), longLine.size());
}

TEST(LineReader, DecodesWindows1251) {
  Lines lines = AllLines(vx::Utf8ToCp1251("Потолок\r\nА1\n"), true);
  EXPECT_EQ(lines, (Lines{"Потолок", "А1"}));
}

TEST(TextWriter, EncodesAndEndsLines) {
  vx::TextWriter lf;
  lf.WriteLine("Ver2");
  lf.WriteLine("Комната");
  EXPECT_EQ(lf.Bytes(), "Ver2\n" + vx::Utf8ToCp1251("Комната") + "\n");
  vx::TextWriter crlf("\r\n");
  crlf.WriteLine("a");
  EXPECT_EQ(crlf.Bytes(), "a\r\n");
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vx_textio_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  size_t FileCount() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(FileTest, AtomicWriteCreatesAndReplaces) {
  fs::path p = dir_ / "order.vx";
  std::string error;
  ASSERT_TRUE(vx::WriteFileAtomic(p, "first", &error)) << error;
  ASSERT_TRUE(vx::WriteFileAtomic(p, "second\n", &error)) << error;
  std::string back;
  ASSERT_TRUE(vx::ReadFileBytes(p, back, &error)) << error;
  EXPECT_EQ(back, "second\n");
  EXPECT_EQ(FileCount(), 1u) << "no temporary file may be left behind";
}

TEST_F(FileTest, AtomicWriteKeepsPermissions) {
  fs::path p = dir_ / "Settings.ini";
  ASSERT_TRUE(vx::WriteFileAtomic(p, "a"));
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(vx::WriteFileAtomic(p, "b"));
  EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileTest, FailedWriteLeavesTheOldFileAndSaysSo) {
  fs::path p = dir_ / "order.vx";
  ASSERT_TRUE(vx::WriteFileAtomic(p, "precious"));
  std::string error;
  // Writing into a missing folder fails before anything is touched.
  EXPECT_FALSE(vx::WriteFileAtomic(dir_ / "missing" / "order.vx", "x", &error));
  EXPECT_FALSE(error.empty());
  // A target that is a folder cannot be replaced; the temporary is removed.
  fs::create_directories(dir_ / "folder.vx" / "inside");
  error.clear();
  EXPECT_FALSE(vx::WriteFileAtomic(dir_ / "folder.vx", "x", &error));
  EXPECT_FALSE(error.empty());
  std::string back;
  ASSERT_TRUE(vx::ReadFileBytes(p, back));
  EXPECT_EQ(back, "precious");
  EXPECT_EQ(FileCount(), 2u);
}

// A set of files appears whole or not at all: a target that cannot be
// written makes the others stay as they were, and no temporary file is left.
TEST_F(FileTest, ASetOfFilesIsWrittenWholeOrNotAtAll) {
  ASSERT_TRUE(vx::WriteFileAtomic(dir_ / "a.txt", "old"));
  fs::create_directories(dir_ / "c.txt");
  std::string error;
  std::size_t failed = 99;
  EXPECT_FALSE(vx::WriteFilesAtomic({{dir_ / "a.txt", "new a"}, {dir_ / "b.txt", "new b"}, {dir_ / "c.txt", "c"}},
                                    &error, &failed));
  EXPECT_EQ(failed, 2u);
  EXPECT_FALSE(error.empty());
  std::string back;
  ASSERT_TRUE(vx::ReadFileBytes(dir_ / "a.txt", back));
  EXPECT_EQ(back, "old");
  EXPECT_FALSE(fs::exists(dir_ / "b.txt"));
  EXPECT_EQ(FileCount(), 2u);

  fs::remove(dir_ / "c.txt");
  ASSERT_TRUE(vx::WriteFilesAtomic({{dir_ / "a.txt", "new a"}, {dir_ / "b.txt", "new b"}}, &error)) << error;
  ASSERT_TRUE(vx::ReadFileBytes(dir_ / "b.txt", back));
  EXPECT_EQ(back, "new b");
  EXPECT_EQ(FileCount(), 2u);
}

TEST_F(FileTest, ReadingMissingOrFolderFails) {
  std::string out = "kept", error;
  EXPECT_FALSE(vx::ReadFileBytes(dir_ / "none.vx", out, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(vx::ReadFileBytes(dir_, out, &error));
  EXPECT_EQ(out, "kept");
}

std::string Read(const fs::path& p) {
  std::string bytes;
  EXPECT_TRUE(vx::ReadFileBytes(p, bytes)) << p;
  return bytes;
}

size_t Temporaries(const fs::path& dir) {
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += vx::IsTemporaryFileName(e.path().filename().string());
  return n;
}

// A name of 255 bytes, the most a Linux file system allows, saves: the
// temporary name does not grow with it.
TEST_F(FileTest, TheLongestNameSaves) {
  const std::string name = std::string(252, 'x') + ".vx";
  ASSERT_EQ(name.size(), 255u);
  std::string error;
  ASSERT_TRUE(vx::WriteFileAtomic(dir_ / name, "first", &error)) << error;
  ASSERT_TRUE(vx::WriteFileAtomic(dir_ / name, "second", &error)) << error;
  EXPECT_EQ(Read(dir_ / name), "second");
  EXPECT_EQ(FileCount(), 1u);
}

// Saving through a symbolic link replaces the file it names and keeps the
// link; relative links, chains and a link to a file not made yet included.
TEST_F(FileTest, SymbolicLinksAreSavedToTheirTarget) {
  fs::create_directories(dir_ / "real");
  ASSERT_TRUE(vx::WriteFileAtomic(dir_ / "real" / "order.vx", "old"));
  fs::create_symlink("real/order.vx", dir_ / "link.vx");
  fs::create_symlink(dir_ / "link.vx", dir_ / "chain.vx");
  fs::create_symlink("real/new.vx", dir_ / "dangling.vx");
  const std::pair<const char*, const char*> cases[] = {
      {"link.vx", "real/order.vx"}, {"chain.vx", "real/order.vx"}, {"dangling.vx", "real/new.vx"}};
  for (const auto& [link, target] : cases) {
    SCOPED_TRACE(link);
    std::string error;
    ASSERT_TRUE(vx::WriteFileAtomic(dir_ / link, std::string("via ") + link, &error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir_ / link));
    EXPECT_EQ(Read(dir_ / target), std::string("via ") + link);
  }
  EXPECT_EQ(Temporaries(dir_) + Temporaries(dir_ / "real"), 0u);
  // A loop is refused, and nothing is made.
  fs::create_symlink("loop2.vx", dir_ / "loop1.vx");
  fs::create_symlink("loop1.vx", dir_ / "loop2.vx");
  std::string error;
  EXPECT_FALSE(vx::WriteFileAtomic(dir_ / "loop1.vx", "x", &error));
  EXPECT_FALSE(error.empty());
}

// A new file gets the mode the umask gives; an existing one keeps its own.
TEST_F(FileTest, NewFilesFollowTheUmaskAndOldOnesKeepTheirMode) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    const mode_t old = ::umask(mask);
    const fs::path p = dir_ / ("new" + std::to_string(mask) + ".vx");
    ASSERT_TRUE(vx::WriteFileAtomic(p, "a"));
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    ASSERT_EQ(::chmod(p.c_str(), 0604), 0);
    ASSERT_TRUE(vx::WriteFileAtomic(p, "b"));
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
  }
}

// Only a regular file of a sane size is read; a FIFO is refused at once
// rather than waited on for ever.
TEST_F(FileTest, OnlyRegularFilesOfASaneSizeAreRead) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo.vx").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder.vx");
  ASSERT_TRUE(vx::WriteFileAtomic(dir_ / "small.vx", std::string(100, 'x')));
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {dir_ / "fifo.vx", "not a regular file"},
      {dir_ / "folder.vx", "Is a directory"},
      {"/dev/zero", "not a regular file"},
      {dir_ / "none.vx", "No such file or directory"},
  };
  for (const auto& c : cases) {
    std::string out = "kept", error;
    EXPECT_FALSE(vx::ReadFileBytes(c.path, out, &error)) << c.path;
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(out, "kept");
  }
  std::string out, error;
  EXPECT_FALSE(vx::ReadFileBytes(dir_ / "small.vx", out, &error, 99));
  EXPECT_EQ(error, "File too large");
  EXPECT_TRUE(vx::ReadFileBytes(dir_ / "small.vx", out, &error, 100));
  // A sparse file past the limit is refused without being read.
  {
    const int fd = ::open((dir_ / "huge.vx").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(vx::kMaxReadBytes) + 1), 0);
    ::close(fd);
  }
  EXPECT_FALSE(vx::ReadFileBytes(dir_ / "huge.vx", out, &error));
  EXPECT_EQ(error, "File too large");
  // Nor is anything but a regular file replaced.
  EXPECT_FALSE(vx::WriteFileAtomic(dir_ / "fifo.vx", "x", &error));
  EXPECT_EQ(Temporaries(dir_), 0u);
}

// Leftovers of killed saves go at the next save in their folder; a save that
// is still going on (its temporary locked) and files of other names stay.
TEST_F(FileTest, LeftoversOfKilledSavesAreRemovedAtTheNextSave) {
  for (const char* name : {".velarix-AbC123", ".velarix-zzzzzz"}) std::ofstream(dir_ / name) << "half a save";
  std::ofstream(dir_ / ".velarix-short") << "not ours";
  std::ofstream(dir_ / "velarix-AbC124") << "not ours";
  const int live = ::open((dir_ / ".velarix-live01").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  ASSERT_TRUE(vx::WriteFileAtomic(dir_ / "order.vx", "saved"));
  EXPECT_FALSE(fs::exists(dir_ / ".velarix-AbC123"));
  EXPECT_FALSE(fs::exists(dir_ / ".velarix-zzzzzz"));
  EXPECT_TRUE(fs::exists(dir_ / ".velarix-live01"));
  EXPECT_TRUE(fs::exists(dir_ / ".velarix-short"));
  EXPECT_TRUE(fs::exists(dir_ / "velarix-AbC124"));
  ::close(live);
}

// A save killed half way leaves the old or the new file whole, never a mix;
// the next save leaves no temporary file behind.
TEST_F(FileTest, ASaveKilledHalfWayLeavesAWholeFile) {
  const fs::path p = dir_ / "order.vx";
  const std::string a(4 << 20, 'a');
  const std::string b(4 << 20, 'b');
  ASSERT_TRUE(vx::WriteFileAtomic(p, a));
  for (int round = 0; round < 3; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) vx::WriteFileAtomic(p, i % 2 ? a : b);
    }
    // Kill it while it saves: wait until a temporary of it is there.
    for (int wait = 0; wait < 2000 && Temporaries(dir_) == 0; ++wait)
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = Read(p);
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
  ASSERT_TRUE(vx::WriteFileAtomic(p, "after"));
  EXPECT_EQ(Temporaries(dir_), 0u);
  EXPECT_EQ(FileCount(), 1u);
}

}  // namespace
