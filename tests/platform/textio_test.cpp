#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

TEST_F(FileTest, ReadingMissingOrFolderFails) {
  std::string out = "kept", error;
  EXPECT_FALSE(vx::ReadFileBytes(dir_ / "none.vx", out, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(vx::ReadFileBytes(dir_, out, &error));
  EXPECT_EQ(out, "kept");
}

}  // namespace
