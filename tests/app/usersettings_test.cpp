/*
 * Drives the main form through starts and closes in a fresh folder to check how view settings,
 * client notes and the recent-file list are kept between runs. Each test builds a TfmMain with
 * Start, which reads CurrSettings.ini and Velarix.tmp from paths.TempDir; the test changes the
 * form and calls FormClose or the save methods to write them back, and a second Start then reads
 * what was written. WriteState seeds files in Windows-1251, and ReadState decodes what the form
 * wrote. Message boxes and calls are caught by ScriptedServices, whose Messages and Log the tests
 * check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "platform/codec.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own root folder, removed in TearDown, so state files and documents never
// carry over from one test to the next.
class UserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_user_");
    paths = StartFolders(root);
    // TempDir is created here because WriteState and the form's saves write straight into it.
    fs::create_directories(paths.TempDir);
    // Paths a user may well have: Cyrillic, blanks and a percent sign.
    docs = root / "Потолки 100%";
    // Documents go in docs. The form drops recent entries whose files are gone, so every path a
    // test adds must exist.
    fs::create_directories(docs);
  }
  void TearDown() override { fs::remove_all(root); }

  // Each call builds new forms over the same services and paths, so a second Start sees only what
  // the first one wrote when it closed.
  std::unique_ptr<TfmMain> Start() { return CreateApplicationForms(services, paths, {}); }
  // Writes a one-byte file so the path exists on disk. The returned string is what the recent list
  // is expected to hold, byte for byte.
  std::string Document(const std::string& name) {
    const fs::path p = docs / name;
    EXPECT_TRUE(vx::WriteFileAtomic(p, "x"));
    return p.string();
  }
  void WriteState(const std::string& name, const std::string& utf8) {
    // Converted to Windows-1251 and written without a byte-order mark, as the older state files
    // were.
    ASSERT_TRUE(vx::WriteFileAtomic(paths.TempDir / name, vx::Utf8ToCp1251(utf8)));
  }
  std::string ReadState(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(vx::ReadFileBytes(paths.TempDir / name, bytes));
    return vx::DecodeTextFile(bytes);
  }
  // Also false when the file cannot be read at all.
  bool StartsWithBom(const std::string& name) {
    std::string bytes;
    return vx::ReadFileBytes(paths.TempDir / name, bytes) && vx::HasUtf8Bom(bytes);
  }

  fs::path root, docs;
  vx::PlatformPaths paths;
  vx::ScriptedServices services;
};

// With no state file, every control takes its default. The step of 30 is the value the odd-value
// cases expect back after a refused step.
TEST_F(UserSettingsTest, DefaultsWithoutAFile) {
  auto fm = Start();
  EXPECT_EQ(fm->DefLanguage, "Velarix_rus.lng");
  EXPECT_TRUE(fm->cxBETextNamePoint.Down());
  EXPECT_FALSE(fm->cxBETextLineLen.Down());
  EXPECT_TRUE(fm->dxBNamePointRasskroy.Down());
  EXPECT_FALSE(fm->dxBBShowSetka.Down());
  EXPECT_FALSE(fm->dxBBOptimizeRaskroy.Down());
  EXPECT_EQ(fm->dxBEShagSetki.Text(), "30");
  EXPECT_TRUE(fm->dxBBPrintXYVar1.Down());
  EXPECT_FALSE(fm->dxBBPrintXYVar2.Down() || fm->dxBBPrintXYVar3.Down());
  EXPECT_EQ(fm->PCLines.ActivePageIndex(), 0);
  EXPECT_TRUE(fm->dxBWritePoint.Down() && fm->dxBViewDiagon.Down() && fm->dxBDrawLengthLinePrint.Down());
  EXPECT_TRUE(fm->OptionClientLines.empty());
  EXPECT_TRUE(fm->dxRibbon1.RecentItems().empty());
}

// The first form is destroyed when its block ends, after FormClose has written both files. Only
// the second form's state is checked.
TEST_F(UserSettingsTest, SettingsRoundTripThroughClose) {
  {
    auto fm = Start();
    fm->cxBETextLineLen.SetDown(true);
    fm->cxBETextNamePoint.SetDown(false);
    fm->dxBBShowSetka.SetDown(true);
    fm->dxBEShagSetki.SetText("12.5");
    fm->dxBBPrintXYVar1.SetDown(false);
    fm->dxBBPrintXYVar2.SetDown(true);
    fm->dxBBOptimizeRaskroy.SetDown(false);
    // Flips whatever state each button starts in. The checks after the restart expect the opposite
    // of each start state.
    for (vx::Button* b : {&fm->cxBETextLenDiagonal, &fm->dxBNamePointRasskroy, &fm->dxBWritePoint, &fm->dxBViewDiagon,
                          &fm->dxBDrawLengthLinePrint})
      b->SetDown(!b->Down());
    // Comes back after the restart as page 1 of PCLines.
    fm->TableView = false;
    fm->cxRGTypeLenLine.SetItemIndex(1);
    // A percent sign, quotes and an empty last line check that notes are stored verbatim and that
    // an empty line still counts.
    fm->OptionClientLines = {"Мастер: Иванов", "скидка 10% \"%s\"", ""};
    fm->DefLanguage = "Другой.lng";
    fm->FormClose();
  }
  auto fm = Start();
  EXPECT_TRUE(fm->cxBETextLineLen.Down());
  EXPECT_FALSE(fm->cxBETextNamePoint.Down());
  EXPECT_TRUE(fm->dxBBShowSetka.Down());
  EXPECT_EQ(fm->dxBEShagSetki.Text(), "12.5");
  EXPECT_TRUE(fm->dxBBPrintXYVar2.Down());
  EXPECT_FALSE(fm->dxBBPrintXYVar1.Down());
  EXPECT_FALSE(fm->dxBBOptimizeRaskroy.Down());
  // Each of these was flipped from its start state.
  EXPECT_TRUE(fm->cxBETextLenDiagonal.Down());
  EXPECT_FALSE(fm->dxBNamePointRasskroy.Down());
  EXPECT_FALSE(fm->dxBWritePoint.Down() || fm->dxBViewDiagon.Down() || fm->dxBDrawLengthLinePrint.Down());
  EXPECT_EQ(fm->PCLines.ActivePageIndex(), 1);
  EXPECT_EQ(fm->cxRGTypeLenLine.ItemIndex(), 1);
  EXPECT_EQ(fm->OptionClientLines, (std::vector<std::string>{"Мастер: Иванов", "скидка 10% \"%s\"", ""}));
  EXPECT_EQ(fm->DefLanguage, "Другой.lng");
}

TEST_F(UserSettingsTest, OddValuesInTheFile) {
  struct Case {
    const char* name;
    std::string file;
    std::string gridStep;
    std::vector<std::string> clientLines;
  };
  // Each case writes one section only, so everything else keeps its default, and each case also
  // checks that DefLanguage stays the default, including the path that climbs out of its folder.
  const Case cases[] = {
      {"a grid step of 0 is refused", "[Setka]\nShag=0\n", "30", {}},
      {"a grid step that is no number is refused", "[Setka]\nShag=abc\n", "30", {}},
      {"a missing line is an empty one", "[OptionClient]\nCountLines=3\nLine0=a\nLine2=c\n", "30", {"a", "", "c"}},
      {"a damaged count makes no endless list", "[OptionClient]\nCountLines=2000000000\nLine0=a\n", "30", {}},
      {"a language outside its folder", "[Settings]\nDefLanguage=../../Settings.ini\n", "30", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteState("CurrSettings.ini", c.file);
    auto fm = Start();
    EXPECT_EQ(fm->dxBEShagSetki.Text(), c.gridStep);
    EXPECT_EQ(fm->DefLanguage, "Velarix_rus.lng");
    // Only the damaged-count case lands here, chosen by its name and empty list. It checks a bound
    // of 1000, not an exact list.
    if (c.clientLines.empty() && std::string(c.name).find("count") != std::string::npos) {
      EXPECT_LE(fm->OptionClientLines.size(), 1000u);
    } else {
      EXPECT_EQ(fm->OptionClientLines, c.clientLines);
    }
  }
}

TEST_F(UserSettingsTest, UnknownPrintVariantLeavesAllUpAndIsWrittenEmpty) {
  // Type 5 matches none of the three print variants.
  WriteState("CurrSettings.ini", "[PrintType]\nType=5\n");
  auto fm = Start();
  EXPECT_FALSE(fm->dxBBPrintXYVar1.Down() || fm->dxBBPrintXYVar2.Down() || fm->dxBBPrintXYVar3.Down());
  fm->FormClose();
  // After close the key is written, but with an empty value.
  const vx::IniFile written(paths.TempDir / "CurrSettings.ini");
  EXPECT_TRUE(written.ValueExists("PrintType", "Type"));
  EXPECT_EQ(written.ReadString("PrintType", "Type", "?"), "");
}

TEST_F(UserSettingsTest, AGridStepTypedAsZeroIsRefused) {
  auto fm = Start();
  fm->dxBEShagSetki.SetText("0");
  // Exit is where the typed text is checked; the refused "0" gives way to 30.
  fm->dxBEShagSetki.Exit();
  EXPECT_EQ(fm->dxBEShagSetki.Text(), "30");
}

TEST_F(UserSettingsTest, RecentFilesRoundTripWithCyrillicAndPercent) {
  // %s and %d in the names check that paths are never used as format text.
  const std::string a = Document("кухня %s 100%.vx");
  const std::string b = Document("зал %d.vx");
  {
    auto fm = Start();
    fm->AddRecentFile(a);
    fm->AddRecentFile(b);
    fm->FormClose();
  }
  auto fm = Start();
  // The file added last comes first.
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), (std::vector<std::string>{b, a}));
  // UTF-8 lines ended by CR LF, the paths verbatim.
  EXPECT_EQ(ReadState("Velarix.tmp"), b + "\r\n" + a + "\r\n");
  EXPECT_TRUE(StartsWithBom("Velarix.tmp"));
}

// Paths and notes with characters Windows-1251 has not survive a restart;
// the files of before, in Windows-1251 without a byte-order mark, still read.
TEST_F(UserSettingsTest, EveryPathAndNoteSurvivesARestartInEitherEncoding) {
  // Letters outside Windows-1251 force both files to be written as UTF-8 with a byte-order mark.
  const std::string cafe = Document("Café.vx");
  const std::string tokyo = Document("東京 ✓.vx");
  const std::vector<std::string> notes = {"Zoë ✓ — 5 €", "Гарантия 10 лет"};
  {
    auto fm = Start();
    fm->AddRecentFile(cafe);
    fm->AddRecentFile(tokyo);
    fm->OptionClientLines = notes;
    fm->FormClose();
  }
  EXPECT_TRUE(StartsWithBom("Velarix.tmp"));
  EXPECT_TRUE(StartsWithBom("CurrSettings.ini"));
  {
    auto fm = Start();
    EXPECT_EQ(fm->dxRibbon1.RecentItems(), (std::vector<std::string>{tokyo, cafe}));
    EXPECT_EQ(fm->OptionClientLines, notes);
    fm->FormClose();
  }
  // Written again as they were read.
  EXPECT_TRUE(StartsWithBom("CurrSettings.ini"));

  const std::string kitchen = Document("кухня.vx");
  // Old-style files are seeded next, in Windows-1251 without a mark, to check they still read.
  WriteState("Velarix.tmp", kitchen + "\r\n");
  WriteState("CurrSettings.ini", "[OptionClient]\r\nCountLines=1\r\nLine0=Гарантия\r\n");
  auto fm = Start();
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), (std::vector<std::string>{kitchen}));
  EXPECT_EQ(fm->OptionClientLines, (std::vector<std::string>{"Гарантия"}));
}

TEST_F(UserSettingsTest, ReadingTheListSkipsWhatIsGoneAndKeepsTen) {
  std::vector<std::string> files;
  for (int i = 0; i < 12; ++i) files.push_back(Document("room" + std::to_string(i) + ".vx"));
  fs::remove(files[1]);
  std::string list;
  // 12 paths with file 1 removed and a blank line after file 4. Skipping the gone file and the
  // blank line leaves 11; the first ten read are files 0 and 2 to 10, so file 11 is dropped.
  for (int i = 0; i < 12; ++i) list += files[static_cast<std::size_t>(i)] + (i == 4 ? "\r\n\r\n" : "\r\n");
  WriteState("Velarix.tmp", list);
  auto fm = Start();
  std::vector<std::string> expected = {files[0]};
  for (int i = 2; i <= 10; ++i) expected.push_back(files[static_cast<std::size_t>(i)]);
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), expected);
}

TEST_F(UserSettingsTest, ClosingWritesTheTenItReadsBack) {
  std::vector<std::string> files;
  for (int i = 0; i < 15; ++i) files.push_back(Document("r" + std::to_string(i) + ".vx"));
  {
    auto fm = Start();
    for (const std::string& f : files) fm->AddRecentFile(f);
    // The list grows past ten while the program runs; only the write on close cuts it to ten.
    EXPECT_EQ(fm->dxRibbon1.RecentItems().size(), 15u);  // no limit while running
    fm->FormClose();
  }
  vx::LineReader reader(ReadState("Velarix.tmp"), false);
  std::vector<std::string> written;
  std::string line;
  while (reader.ReadLine(line)) written.push_back(line);
  EXPECT_EQ(written.size(), 10u);
  auto fm = Start();
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), written);
  // The newest file comes first, and the oldest five are the ones left out.
  EXPECT_EQ(written.front(), files.back());
}

TEST_F(UserSettingsTest, AddingMovesToTheTopAndComparesExactly) {
  const std::string a = Document("a.vx"), b = Document("b.vx"), c = Document("c.vx"), upper = Document("A.vx");
  auto fm = Start();
  for (const std::string& f : {a, b, c}) fm->AddRecentFile(f);
  // Adding a again moves it to the top and keeps c before b.
  fm->AddRecentFile(a);
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), (std::vector<std::string>{a, c, b}));
  // Paths are compared exactly, so "A.vx" is a fifth... no, fourth distinct entry.
  fm->AddRecentFile(upper);
  EXPECT_EQ(fm->dxRibbon1.RecentItems().size(), 4u);
  // A path with no file behind it is not added.
  fm->AddRecentFile((docs / "missing.vx").string());
  EXPECT_EQ(fm->dxRibbon1.RecentItems().size(), 4u);
}

TEST_F(UserSettingsTest, ClickingAnItemWhoseFileIsGoneRemovesIt) {
  const std::string a = Document("a.vx"), b = Document("b.vx");
  auto fm = Start();
  fm->AddRecentFile(a);
  fm->AddRecentFile(b);
  fs::remove(b);
  // b, added last, is at index 0; its file was removed before the click.
  fm->dxRibbon1.ClickRecentItem(0);
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), (std::vector<std::string>{a}));
  // Said, naming the file; nothing else is done.
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find(b), std::string::npos) << services.Messages[0].Text;
  ASSERT_EQ(services.Log.size(), 1u);
  // The one log entry is the message box, so no attempt to open the file shows in the log.
  EXPECT_EQ(services.Log[0].rfind("MessageBox|", 0), 0u);
}

TEST_F(UserSettingsTest, AFailedWriteKeepsWhatWasThereAndSaysSo) {
  auto fm = Start();
  // Something that cannot be replaced by a file stands where both go.
  fs::create_directories(paths.TempDir / "CurrSettings.ini" / "keep");
  fs::create_directories(paths.TempDir / "Velarix.tmp" / "keep");
  fm->AddRecentFile(Document("a.vx"));
  EXPECT_FALSE(fm->SaveUserSettings());
  EXPECT_FALSE(fm->SaveRecentFiles());
  // One message for each failed save.
  EXPECT_EQ(services.Messages.size(), 2u);
  EXPECT_TRUE(fs::exists(paths.TempDir / "CurrSettings.ini" / "keep"));
  EXPECT_TRUE(fs::exists(paths.TempDir / "Velarix.tmp" / "keep"));
  // No temporary files are left behind.
  int entries = 0;
  // Only regular files are counted, so the two blocking folders don't count. Zero means no
  // half-written file was left.
  for (const auto& e : fs::directory_iterator(paths.TempDir)) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 0);
}

// Settings files found damaged (or a chosen language gone) at start are
// named in one box that says the program started with defaults; nothing is
// said on a first start.
TEST_F(UserSettingsTest, DamagedSettingsFilesAreNamedInOneBoxAtStart) {
  const fs::path languages = paths.ProgramDir / "Language";
  const std::string settings = (paths.TempDir / "CurrSettings.ini").string();
  const std::string english = (languages / "Velarix_eng.lng").string();
  const std::string russian = (languages / "Velarix_rus.lng").string();
  const char* kEnglish = "[Settings]\nDefLanguage=Velarix_eng.lng\n";
  const char* kGarbage = "\x01\x02\xff garbage, no ini at all";
  struct Case {
    const char* name;
    const char* userSettings;  // nullptr: no file
    const char* englishFile;   // nullptr: no file
    const char* russianFile;   // nullptr: no file
    std::vector<std::string> lines;
  };
  // With empty settings the default language Velarix_rus.lng is used, which is why "both damaged"
  // names the Russian file after the settings file.
  const Case cases[] = {
      {"a first start", nullptr, nullptr, nullptr, {}},
      {"empty user settings", "", nullptr, nullptr, {settings + " - файл поврежден"}},
      {"garbage user settings", kGarbage, nullptr, nullptr, {settings + " - файл поврежден"}},
      {"the chosen language gone", kEnglish, nullptr, nullptr, {english + " - файл не найден"}},
      {"the chosen language damaged", kEnglish, "", nullptr, {english + " - файл поврежден"}},
      {"a good language", kEnglish, "[MainMenu]\n1=Drawing\n", nullptr, {}},
      {"both damaged", "", nullptr, kGarbage, {settings + " - файл поврежден", russian + " - файл поврежден"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The language folder and the settings file are reset for each case, so no case sees another's
    // files.
    fs::remove_all(languages);
    fs::create_directories(languages);
    fs::remove(paths.TempDir / "CurrSettings.ini");
    if (c.userSettings) WriteState("CurrSettings.ini", c.userSettings);
    if (c.englishFile) {
      ASSERT_TRUE(vx::WriteFileAtomic(english, c.englishFile));
    }
    if (c.russianFile) {
      ASSERT_TRUE(vx::WriteFileAtomic(russian, c.russianFile));
    }
    services.Messages.clear();
    auto fm = Start();
    // Damaged or missing files never stop the start.
    EXPECT_FALSE(fm->Terminated);
    if (c.lines.empty()) {
      // The streamed text is only built when the check fails, that is when Messages has an entry,
      // so front() is reached only then.
      EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
      continue;
    }
    // A heading, then one line for each damaged or missing file.
    std::string expected = "Программа запущена с настройками и текстами по умолчанию:";
    for (const std::string& line : c.lines) expected += "\n" + line;
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_EQ(services.Messages[0].Text, expected);
    EXPECT_EQ(services.Messages[0].Caption, "Предупреждение");
  }
}

// A state folder where nothing can be written: one box at close names both
// files and says the view settings were not kept.
TEST_F(UserSettingsTest, ClosingWhereNothingCanBeWrittenSaysSoInOneBox) {
  auto fm = Start();
  fs::create_directories(paths.TempDir / "CurrSettings.ini" / "keep");
  fs::create_directories(paths.TempDir / "Velarix.tmp" / "keep");
  // Through FormClose both failures share one box, where calling the two saves directly gives two.
  fm->FormClose();
  ASSERT_EQ(services.Messages.size(), 1u);
  const std::string& text = services.Messages[0].Text;
  // rfind at position 0 checks that the text starts with this sentence.
  EXPECT_EQ(text.rfind("Настройки вида и список последних файлов не сохранены", 0), 0u) << text;
  EXPECT_NE(text.find((paths.TempDir / "CurrSettings.ini").string() + ": "), std::string::npos) << text;
  EXPECT_NE(text.find((paths.TempDir / "Velarix.tmp").string() + ": "), std::string::npos) << text;
  EXPECT_EQ(services.Messages[0].Caption, "Ошибка");
}

}  // namespace
