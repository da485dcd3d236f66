/*
 * Tests of the INI reader and writer. Text is parsed with FromBytes, read through the typed Read
 * calls, changed with the Write, Delete and Erase calls, and turned back into bytes with ToBytes,
 * either for checking or for a second FromBytes. Section and key names match without case,
 * Cyrillic included, and when a name repeats only the first is read. Writes change the parsed
 * lines in place, so comments, blank lines and later duplicate sections survive. A file bound to a
 * path loads in its constructor and writes back with Save, and ToBytes keeps the encoding the file
 * was read in.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/codec.h"
#include "platform/inifile.h"
#include "platform/textio.h"

namespace fs = std::filesystem;

namespace {

// Sample converts this text to Windows-1251, so each test starts from a file with no byte-order
// mark. The text holds a trimmed value, a quoted value, a repeated key, a comma decimal, a value
// that is no number, a second section that differs only in case, and a line with no equals sign.
const char kSample[] =
    "; producer data\r\n"
    "[Dialer]\r\n"
    "Name = Потолки и Ко \r\n"
    "Phone=\"  +7 900 \"\r\n"
    "Phone=second\r\n"
    "Koef=0,07\r\n"
    "Bad=abc\r\n"
    "Count=12\r\n"
    "Flag=1\r\n"
    "\r\n"
    "[dialer]\r\n"
    "Late=1\r\n"
    "[Пусто]\r\n"
    "noequals\r\n";

// Each test parses the sample afresh, so writes in one test never reach another.
vx::IniFile Sample() { return vx::IniFile::FromBytes(vx::Utf8ToCp1251(kSample)); }

TEST(IniFile, ReadsWithProfileSemantics) {
  vx::IniFile ini = Sample();
  EXPECT_EQ(ini.ReadString("Dialer", "Name", "-"), "Потолки и Ко");
  EXPECT_EQ(ini.ReadString("DIALER", "name", "-"), "Потолки и Ко");
  // Spaces inside the quotes are kept; only unquoted values are trimmed.
  EXPECT_EQ(ini.ReadString("Dialer", "Phone", "-"), "  +7 900 ") << "quotes stripped, first duplicate wins";
  // [dialer] matches Dialer without case, so it counts as a repeat of that section and its Late
  // key is never reached.
  EXPECT_EQ(ini.ReadString("Dialer", "Late", "-"), "-") << "only the first of duplicate sections is read";
  EXPECT_EQ(ini.ReadString("Dialer", "Missing", "def"), "def");
  EXPECT_EQ(ini.ReadString("Nowhere", "Name", "def"), "def");
  EXPECT_TRUE(ini.SectionExists("пусто")) << "Cyrillic names match without case";
  // Phone is listed once even though it is written twice.
  EXPECT_EQ(ini.ReadSection("Dialer"),
            (std::vector<std::string>{"Name", "Phone", "Koef", "Bad", "Count", "Flag"}));
}

TEST(IniFile, TypedReadsFallBackToTheDefault) {
  vx::IniFile ini = Sample();
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Dialer", "Koef", 0.05), 0.07) << "a comma is a decimal separator too";
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Dialer", "Bad", 0.05), 0.05);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Dialer", "Missing", 130), 130);
  EXPECT_EQ(ini.ReadInteger("Dialer", "Count", 0), 12);
  // Koef holds 0,07, which is not an integer, so the default 7 comes back and the value is not cut
  // down to 0.
  EXPECT_EQ(ini.ReadInteger("Dialer", "Koef", 7), 7);
  EXPECT_TRUE(ini.ReadBool("Dialer", "Flag", false));
  // A value ReadBool cannot read gives back whatever default is passed, as this pair of calls
  // shows.
  EXPECT_TRUE(ini.ReadBool("Dialer", "Bad", true));
  EXPECT_FALSE(ini.ReadBool("Dialer", "Bad", false));
}

TEST(IniFile, WritesInPlaceAndKeepsTheRest) {
  vx::IniFile ini = Sample();
  // The key is found without case and its line is rewritten in place. The stored spelling Name is
  // kept and the spaces around the equals sign are dropped.
  ini.WriteString("dialer", "NAME", "Новое");
  // A new key goes after the last key of the first matching section and before the blank line that
  // ends it.
  ini.WriteInteger("Dialer", "NewKey", 5);
  // A section that is not yet present is appended at the end of the file. A bool is written as 1,
  // and a float is written with a point.
  ini.WriteBool("Other", "On", true);
  ini.WriteFloat("Other", "K", 0.05);
  std::string text = vx::Cp1251ToUtf8(ini.ToBytes());
  EXPECT_NE(text.find("; producer data\r\n[Dialer]\r\nName=Новое\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Flag=1\r\nNewKey=5\r\n\r\n[dialer]"), std::string::npos) << text;
  EXPECT_NE(text.find("[Other]\r\nOn=1\r\nK=0.05\r\n"), std::string::npos) << text;
  vx::IniFile back = vx::IniFile::FromBytes(ini.ToBytes());
  EXPECT_EQ(back.ReadString("Dialer", "Name", ""), "Новое");
  EXPECT_DOUBLE_EQ(back.ReadFloat("Other", "K", 0), 0.05);
}

TEST(IniFile, LineBreaksInValuesCannotSplitTheFile) {
  vx::IniFile ini;
  // The CR and the LFs each become one space, so the value stays on one line and no section can
  // start inside it.
  ini.WriteString("S", "A", "one\r\n[Injected]\nB=2");
  vx::IniFile back = vx::IniFile::FromBytes(ini.ToBytes());
  EXPECT_FALSE(back.SectionExists("Injected"));
  EXPECT_EQ(back.ReadString("S", "A", ""), "one  [Injected] B=2");
}

TEST(IniFile, BinaryAsUppercaseHex) {
  vx::IniFile ini;
  // The length is given explicitly because the first byte is NUL and would otherwise end the
  // literal.
  std::string bytes("\x00\x01\xAB\xff", 4);
  ini.WriteBinary("Logo", "Digest", bytes);
  EXPECT_EQ(ini.ReadString("Logo", "Digest", ""), "0001ABFF");
  std::string out;
  ASSERT_TRUE(ini.ReadBinary("Logo", "Digest", out));
  EXPECT_EQ(out, bytes);
  // An odd count of digits and a character that is not hex are each refused, and the output is
  // left as it was.
  for (const char* bad : {"ABC", "0G", "zz"}) {
    ini.WriteString("Logo", "Bad", bad);
    out = "kept";
    EXPECT_FALSE(ini.ReadBinary("Logo", "Bad", out)) << bad;
    EXPECT_EQ(out, "kept");
  }
}

TEST(IniFile, EraseAndDelete) {
  vx::IniFile ini = Sample();
  // Only the first Phone line is removed, so the second one becomes the one that is read.
  ini.DeleteKey("Dialer", "Phone");
  EXPECT_EQ(ini.ReadString("Dialer", "Phone", "-"), "second");
  // Both [Dialer] and [dialer] match without case and both go, which leaves only the Cyrillic
  // section.
  ini.EraseSection("DIALER");
  EXPECT_FALSE(ini.SectionExists("Dialer"));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Пусто"}));
}

TEST(IniFile, SavesAtomicallyToItsPath) {
  // The process id in the folder name keeps concurrent runs apart.
  fs::path dir = fs::temp_directory_path() / ("vx_ini_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path p = dir / "CurrSettings.ini";
  {
    // A path with no file behind it is not a load failure. The object starts empty, and Save
    // creates the file.
    vx::IniFile missing(p);
    EXPECT_FALSE(missing.LoadFailed());
    missing.WriteString("View", "Grid", "1");
    std::string error;
    ASSERT_TRUE(missing.Save(&error)) << error;
  }
  vx::IniFile again(p);
  EXPECT_EQ(again.ReadString("View", "Grid", "0"), "1");
  // Without a path there is nowhere to save to, so Save fails and fills in the error text.
  vx::IniFile unbound;
  std::string error;
  EXPECT_FALSE(unbound.Save(&error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(dir);
}

// A file read with a byte-order mark is written back in UTF-8; one without
// stays Windows-1251, and what it cannot hold becomes "?".
TEST(IniFile, KeepsTheEncodingItWasReadIn) {
  // The UTF-8 byte-order mark is not taken as part of the first section name, and ToBytes writes
  // it back in front.
  vx::IniFile utf8 = vx::IniFile::FromBytes("\xEF\xBB\xBF[Recent]\r\nPath=Café\r\n");
  EXPECT_EQ(utf8.ReadString("Recent", "Path", ""), "Café");
  utf8.WriteString("Recent", "Note", "✓");
  EXPECT_EQ(utf8.ToBytes(), "\xEF\xBB\xBF[Recent]\r\nPath=Café\r\nNote=✓\r\n");
  EXPECT_EQ(vx::IniFile::FromBytes(utf8.ToBytes()).ReadString("Recent", "Note", ""), "✓");

  vx::IniFile old = vx::IniFile::FromBytes(vx::Utf8ToCp1251("[Recent]\r\nPath=Кухня\r\n"));
  EXPECT_EQ(old.Encoding(), vx::TextEncoding::Cp1251);
  old.WriteString("Recent", "Note", "Zoë");
  EXPECT_EQ(old.ToBytes(), vx::Utf8ToCp1251("[Recent]\r\nPath=Кухня\r\nNote=Zo?\r\n"));
  // After the switch to UTF-8, the stored Zoë comes back whole, so the ? only appears when writing
  // Windows-1251.
  old.SetEncoding(vx::TextEncoding::Utf8Bom);
  EXPECT_EQ(vx::IniFile::FromBytes(old.ToBytes()).ReadString("Recent", "Note", ""), "Zoë");
}


}  // namespace
