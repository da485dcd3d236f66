// The drawings of the other programs' files: the readers apart from the
// window, and what the window makes of them.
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
#include "storage/imports.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(vx::ReadFileBytes(std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + name, bytes));
  return bytes;
}

// The fixture's lines (without their ends), to change one and join again.
std::vector<std::string> Lines(const std::string& name) { return ImportLines(Fixture(name)); }

std::string Joined(const std::vector<std::string>& lines, const char* eol = "\r\n") {
  std::string out;
  for (const std::string& line : lines) out += vx::Utf8ToCp1251(line) + eol;
  return out;
}

TEST(NewFile, TheFixtureReads) {
  NewFileImport file;
  ASSERT_TRUE(ReadNewFile(Fixture("room.new"), file));
  EXPECT_EQ(file.Date, "12.03.2024");
  EXPECT_EQ(file.Client, "Петров П. П.");
  EXPECT_EQ(file.Address, "ул. Мира 1, кв. 5");
  EXPECT_EQ(file.Tel, "+7 900 000-00-00");
  EXPECT_EQ(file.Film, "Сатин, белый");
  EXPECT_EQ(file.CommentClient, "Позвонить заранее");
  EXPECT_EQ(file.Comment, "Гарпун по контуру");
  EXPECT_EQ(file.CornerCount, 4);
  ASSERT_EQ(file.Corners.size(), 4u);
  EXPECT_EQ(file.Corners[2], std::make_pair(400.0, 300.0));
  ASSERT_EQ(file.Lengths.size(), 5u);
  EXPECT_EQ(file.Lengths[4].First, 0);
  EXPECT_EQ(file.Lengths[4].Second, 2);
  EXPECT_EQ(file.Lengths[4].Length, 500);
  EXPECT_EQ(file.LayoutType, 1);
  EXPECT_EQ(file.FilmWidth, "320");
  // The same file with LF or CR alone reads the same.
  for (const char* eol : {"\n", "\r"}) {
    NewFileImport other;
    ASSERT_TRUE(ReadNewFile(Joined(Lines("room.new"), eol), other));
    EXPECT_EQ(other.Address, file.Address);
    EXPECT_EQ(other.FilmWidth, "320");
    EXPECT_EQ(other.Lengths.size(), 5u);
  }
}

// The address is part C, A and B; the telephone lines 19 and 20; empty
// parts are left out, with no ", " to spare.
TEST(NewFile, JoinedTexts) {
  const struct {
    const char* a;
    const char* b;
    const char* c;
    const char* tel2;
    const char* address;
    const char* tel;
  } cases[] = {
      {"", "кв. 5", "ул. Мира 1", "", "ул. Мира 1, кв. 5", "+7 900 000-00-00"},
      {"дом 2", "", "", "8 800", "дом 2", "+7 900 000-00-00, 8 800"},
      {"", "", "", "", "", "+7 900 000-00-00"},
      {"a", "b", "c", "t", "c, a, b", "+7 900 000-00-00, t"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = Lines("room.new");
    lines[13] = c.a;
    lines[14] = c.b;
    lines[16] = c.c;
    lines[19] = c.tel2;
    NewFileImport file;
    ASSERT_TRUE(ReadNewFile(Joined(lines), file));
    EXPECT_EQ(file.Address, c.address);
    EXPECT_EQ(file.Tel, c.tel);
  }
}

TEST(Sd2File, TheFixtureReads) {
  Sd2FileImport file;
  ASSERT_TRUE(ReadSd2File(Fixture("room.sd2"), file));
  EXPECT_EQ(file.Number, "17");
  EXPECT_EQ(file.Client, "Иванов И. И.");
  EXPECT_EQ(file.CornerCount, 4);
  EXPECT_EQ(file.Corners.size(), 4u);
  // The record of length 0 is left out.
  ASSERT_EQ(file.Lengths.size(), 5u);
  EXPECT_EQ(file.Film, "Сатин матовый");
  EXPECT_EQ(file.FilmWidth, 320);
  std::vector<std::string> lines = Lines("room.sd2");
  lines[11] = "SIDES:3;0_1=123.456;1_2=0.004;#";
  lines[42] = "[0;0;1;0;1;1;]";
  ASSERT_TRUE(ReadSd2File(Joined(lines, "\n"), file));
  ASSERT_EQ(file.Lengths.size(), 2u);
  EXPECT_DOUBLE_EQ(file.Lengths[0].Length, 123.46);
  EXPECT_EQ(file.Lengths[1].Length, 0);  // not 0 as written, so kept
}

// Damaged copies of both formats are refused.
TEST(Imports, DamagedFilesAreRefused) {
  const std::vector<std::string> room = Lines("room.new");
  const std::vector<std::string> sd2 = Lines("room.sd2");
  auto newWith = [&](std::size_t line, const char* text) {
    std::vector<std::string> lines = room;
    lines[line - 1] = text;
    return Joined(lines);
  };
  auto newCut = [&](std::size_t lines) { return Joined(std::vector<std::string>(room.begin(), room.begin() + lines)); };
  auto sd2With = [&](std::size_t line, const char* text) {
    std::vector<std::string> lines = sd2;
    lines[line] = text;
    return Joined(lines);
  };
  const struct {
    const char* what;
    std::string bytes;
    bool sd2;
  } cases[] = {
      {"new: cut in the header", newCut(30), false},
      {"new: cut inside the corners", newCut(46), false},
      {"new: cut inside the records", newCut(60), false},
      {"new: cut before the segment", newCut(71), false},
      {"new: N = abc", newWith(38, "abc"), false},
      {"new: N = 10^9", newWith(38, "1000000000"), false},
      {"new: M = 10^9", newWith(39, "1000000000"), false},
      {"new: an index past the corners", newWith(52, "4"), false},
      {"new: a negative index", newWith(51, "-1"), false},
      {"new: a segment corner past the corners", newWith(73, "9"), false},
      {"new: a layout that is no integer", newWith(71, "один"), false},
      {"sd2: no line 42", Joined(std::vector<std::string>(sd2.begin(), sd2.begin() + 42)), true},
      {"sd2: N = abc", sd2With(11, "SIDES:abc;0_1=400;#"), true},
      {"sd2: N = 10^9", sd2With(11, "SIDES:1000000000;0_1=400;#"), true},
      {"sd2: an index past the corners", sd2With(11, "SIDES:4;0_4=400;#"), true},
      {"sd2: a record without its end", sd2With(11, "SIDES:4;0_1=400#"), true},
      {"sd2: a length that is no number", sd2With(11, "SIDES:4;0_1=четыре;#"), true},
      {"sd2: a short line 11", sd2With(11, "SIDES"), true},
      {"sd2: an odd count of coordinates", sd2With(42, "[0;0;400;0;400;]"), true},
      {"sd2: a coordinate that is no number", sd2With(42, "[0;0;x;0;]"), true},
      {"sd2: an empty wrapped client", sd2With(22, ""), true},
      {"sd2: a film width that is no number", sd2With(38, "широкий"), true},
  };
  for (const auto& c : cases) {
    if (c.sd2) {
      Sd2FileImport file;
      EXPECT_FALSE(ReadSd2File(c.bytes, file)) << c.what;
    } else {
      NewFileImport file;
      EXPECT_FALSE(ReadNewFile(c.bytes, file)) << c.what;
    }
  }
}

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_import_");
    fm = CreateApplicationForms(services, StartFolders(root), {});
  }
  void TearDown() override {
    fm.reset();
    fs::remove_all(root);
  }
  // The bytes written under `name` and opened.
  bool Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(vx::WriteFileAtomic(root / name, bytes));
    services.Messages.clear();
    return fm->OpenCeilingFile((root / name).string());
  }
  std::vector<std::string> LineNames() const {
    std::vector<std::string> names;
    for (const CLine* line : *fm->Lines) names.push_back(line->Name);
    return names;
  }

  fs::path root;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
};

TEST_F(ImportTest, ANewFileOpensBuilt) {
  fm->dxBENumZakaz.SetText("старый номер");
  ASSERT_TRUE(Open("room.new", Fixture("room.new")));
  EXPECT_EQ(fm->dxBEAdress.Text(), "ул. Мира 1, кв. 5");
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"AB", "BC", "CD", "AD", "AC"}));
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_EQ(fm->BaseArea, 120000);
  EXPECT_TRUE(fm->dxBTypeRaskroy1.Down());
  EXPECT_EQ(fm->dxBCLineRaskr.Text(), "AB");
  // The file carries no order number: the one typed before stays.
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "старый номер");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Выбранная фактура: Сатин, белый\nШирина полотна: 320 см");
  EXPECT_EQ(services.Messages[0].Caption, "Предупреждение");
  EXPECT_FALSE(fm->Modified);
  EXPECT_FALSE(fm->HasFilePath);
  EXPECT_EQ(fm->dxRibbon1.DocumentName(), (root / "room.new").string());
}

TEST_F(ImportTest, NewFileVariants) {
  // Lines 43 to 50 are the corners, 51 to 69 the five records, 71 the layout.
  const struct {
    const char* what;
    std::size_t line;
    const char* text;
    bool built;
    int layoutDown;  // 0-based button, -1 for the reset one
  } cases[] = {
      {"M = 4 is not built", 39, "4", false, 0},
      {"layout 0 changes nothing", 71, "0", true, -1},
      {"layout 5 changes nothing", 71, "5", true, -1},
      {"layout 3", 71, "3", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = Lines("room.new");
    lines[c.line - 1] = c.text;
    // Four records: the diagonal's goes.
    if (c.line == 39) lines.erase(lines.begin() + 65, lines.begin() + 69);
    ASSERT_TRUE(Open("room.new", Joined(lines)));
    EXPECT_EQ(fm->BaseBuilt, c.built);
    EXPECT_EQ(fm->dxBBRotate.Enabled(), c.built);
    vx::Button* layouts[] = {&fm->dxBTypeRaskroy1, &fm->dxBTypeRaskroy2, &fm->dxBTypeRaskroy3, &fm->dxBTypeRaskroy4};
    for (int k = 0; c.layoutDown >= 0 && k < 4; ++k) EXPECT_EQ(layouts[k]->Down(), k == c.layoutDown) << k;
    EXPECT_FALSE(fm->Modified);
  }
  // The record (1, 0) sets the side AB; an LF-only copy gives the same.
  std::vector<std::string> lines = Lines("room.new");
  lines[42 + 8] = "1";
  lines[42 + 9] = "0";
  ASSERT_TRUE(Open("room.new", Joined(lines, "\n")));
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"AB", "BC", "CD", "AD", "AC"}));
  EXPECT_EQ(fm->Lines->GetLine(0)->Length, 400);
}

// Corners placed by the file but too few lengths: no perimeter is shown;
// the film's empty middle part leaves no gap in the message.
TEST_F(ImportTest, ANewFileNotBuiltShowsNoPerimeter) {
  std::vector<std::string> lines = Lines("room.new");
  lines[38] = "4";
  lines.erase(lines.begin() + 65, lines.begin() + 69);
  lines[21] = "Сатин";
  lines[22] = "";
  lines[23] = "белый";
  ASSERT_TRUE(Open("room.new", Joined(lines)));
  ASSERT_FALSE(fm->BaseBuilt);
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(1), "Периметр: 0 м");
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(3), "Периметр вырезов: 0 м");
  EXPECT_EQ(fm->Perimeter, 0);
  EXPECT_EQ(fm->LCalcError.Caption(), "");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Выбранная фактура: Сатин, белый\nШирина полотна: 320 см");
}

TEST_F(ImportTest, AnSd2FileOpensWithItsSidesFirst) {
  ASSERT_TRUE(Open("room.sd2", Fixture("room.sd2")));
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"AB", "BC", "CD", "AD", "AC"}));
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "17");
  EXPECT_EQ(fm->dxBEClient.Text(), "Иванов И. И.");
  EXPECT_TRUE(fm->BaseBuilt);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Выбранная фактура: Сатин матовый\nШирина полотна: 320 см");
  EXPECT_FALSE(fm->HasFilePath);
  std::vector<std::string> lines = Lines("room.sd2");
  lines[11] = "SIDES:2;0_1=400;#";
  ASSERT_TRUE(Open("two.sd2", Joined(lines)));
  EXPECT_EQ(fm->dxBECountPoints.Text(), "3");
}

// An import changes what its file carries and keeps the rest of the order:
// the number, article, harpoon, offsets and material for a *.new file; the
// date, address, telephone, comments, harpoon and cutting parameters for a
// *.sd2 file, which names its own film and so empties the material.
TEST_F(ImportTest, ImportsKeepWhatTheirFilesDoNotCarry) {
  auto m = std::make_unique<CMaterial>();
  m->ID = "M1";
  m->Name = "Белый мат";
  m->Width = 320;
  m->KoefX = m->KoefY = 0.07;
  fm->Materials->Add(std::move(m));
  fm->FillMaterialCombo({});
  for (const char* file : {"room.new", "room.sd2"}) {
    SCOPED_TRACE(file);
    const bool sd2 = std::string(file).ends_with("sd2");
    fm->dxMaterial.SetItemIndex(1);
    ASSERT_TRUE(fm->CurMaterial);
    fm->dxBENumZakaz.SetText("N-1");
    fm->dxDateZakaz.SetText("01.01.2020");
    fm->dxBEAdress.SetText("старый адрес");
    fm->dxBETelClient.SetText("111");
    fm->dxBECommentClient.SetText("клиенту");
    fm->dxBEComment.SetText("в цех");
    fm->dxBCGarpun.SetItemIndex(2);
    fm->dxBEArt.SetText("АРТ");
    fm->dxBEOtstupP1.SetText("7");
    fm->dxBEOtstupUp.SetText("3");
    fm->dxBTypeRaskroy5.Click();
    fm->dxBCountPointByEllipse.SetText("12");

    ASSERT_TRUE(Open(file, Fixture(file)));
    EXPECT_EQ(fm->dxBENumZakaz.Text(), sd2 ? "17" : "N-1");
    EXPECT_EQ(fm->dxDateZakaz.Text(), sd2 ? "01.01.2020" : "12.03.2024");
    EXPECT_EQ(fm->dxBEAdress.Text(), sd2 ? "старый адрес" : "ул. Мира 1, кв. 5");
    EXPECT_EQ(fm->dxBETelClient.Text(), sd2 ? "111" : "+7 900 000-00-00");
    EXPECT_EQ(fm->dxBECommentClient.Text() == "клиенту", sd2);
    EXPECT_EQ(fm->dxBEComment.Text() == "в цех", sd2);
    EXPECT_EQ(fm->dxBCGarpun.ItemIndex(), 2);
    EXPECT_EQ(fm->dxBEOtstupP1.Text(), "7");
    EXPECT_EQ(fm->dxBEOtstupUp.Text(), "3");
    EXPECT_EQ(fm->dxBCountPointByEllipse.Text(), "12");
    // The *.new file's layout type is 1; the *.sd2 file has none.
    EXPECT_EQ(fm->dxBTypeRaskroy5.Down(), sd2);
    EXPECT_EQ(fm->dxBTypeRaskroy1.Down(), !sd2);
    EXPECT_EQ(fm->dxBEArt.Text(), sd2 ? "" : "АРТ");
    EXPECT_EQ(fm->CurMaterial.has_value(), !sd2);
    EXPECT_EQ(fm->dxMaterial.Text().empty(), sd2);
    // Only the film message is said, and the order opens unchanged.
    EXPECT_EQ(services.Messages.size(), 1u);
    EXPECT_FALSE(fm->Modified);
  }
}

// A side measured twice leaves the drawing fewer lengths than it takes to be
// built again: saved and opened, it keeps the corners its file placed, and
// the next save loses nothing.
TEST_F(ImportTest, ADrawingPlacedByItsCornersKeepsThemThroughSaves) {
  ASSERT_TRUE(Open("room.new", Fixture("room_side_twice.new")));
  ASSERT_TRUE(fm->BaseBuilt);
  ASSERT_EQ(fm->Lines->Count(), 4);
  const fs::path first = root / "first.vx";
  ASSERT_TRUE(fm->WriteCeilingFile(first.string()));
  services.Messages.clear();
  ASSERT_TRUE(fm->OpenCeilingFile(first.string()));
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_TRUE(fm->dxBBRotate.Enabled());
  const std::vector<std::pair<double, double>> corners = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
  ASSERT_EQ(fm->BasePoints->Count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fm->BasePoints->GetPoint(i)->X, corners[static_cast<std::size_t>(i)].first) << i;
    EXPECT_EQ(fm->BasePoints->GetPoint(i)->Y, corners[static_cast<std::size_t>(i)].second) << i;
  }
  EXPECT_EQ(fm->BaseArea, 120000);
  const fs::path second = root / "second.vx";
  ASSERT_TRUE(fm->WriteCeilingFile(second.string()));
  std::string a, b;
  ASSERT_TRUE(vx::ReadFileBytes(first, a));
  ASSERT_TRUE(vx::ReadFileBytes(second, b));
  EXPECT_TRUE(a == b);
}

// A damaged import says so and leaves the open document as it was.
TEST_F(ImportTest, DamagedImportsLeaveTheDocument) {
  fm->dxBEClient.SetText("Клиент");
  std::vector<std::string> sd2 = Lines("room.sd2");
  sd2[42] = "[0;0;400;]";
  std::vector<std::string> room = Lines("room.new");
  room[37] = "1000000000";
  // Numbers the measuring programs could not have written.
  std::vector<std::string> roomCorner = Lines("room.new");
  roomCorner[43] = "нет";
  std::vector<std::string> roomLength = Lines("room.new");
  roomLength[52] = "-1e308";
  std::vector<std::string> sd2Corner = Lines("room.sd2");
  sd2Corner[42] = "[0;0;400;0;1e300;5;]";
  std::vector<std::string> sd2Length = Lines("room.sd2");
  sd2Length[11] = "SIDES:2;0_1=-400;#";
  for (const auto& [name, bytes] :
       {std::make_pair("bad.sd2", Joined(sd2)), std::make_pair("bad.new", Joined(room)),
        std::make_pair("corner.new", Joined(roomCorner)), std::make_pair("length.new", Joined(roomLength)),
        std::make_pair("corner.sd2", Joined(sd2Corner)), std::make_pair("length.sd2", Joined(sd2Length))}) {
    SCOPED_TRACE(name);
    services.Messages.clear();
    EXPECT_FALSE(Open(name, bytes));
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_EQ(services.Messages[0].Text, "Файл поврежден! Открыть не возможно!");
    EXPECT_EQ(fm->dxBEClient.Text(), "Клиент");
    EXPECT_TRUE(fm->Modified);
  }
}

}  // namespace
