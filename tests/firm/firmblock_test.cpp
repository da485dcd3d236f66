// The firm block of the ceiling file: read in every edition, and what it puts
// into the order panel, the ribbon and the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "startfolders.h"
#include "firm/firmblock.h"
#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"

namespace fs = std::filesystem;

namespace {

// Reads the firm fixture from the test data folder and converts it from Windows-1251, so the tests
// can search it with UTF-8 literals.
std::string FirmFile() {
  std::string bytes;
  EXPECT_TRUE(vx::ReadFileBytes(std::string(VELARIX_TEST_DATA_DIR) + "/storage/firm.vx", bytes));
  return vx::Cp1251ToUtf8(bytes);
}

// The block alone, as the fixture holds it.
std::string Block() {
  // The block runs from its VerFirm header up to, not including, the first "Ver2\n0\n3\n" after
  // it.
  const std::string file = FirmFile();
  const std::size_t from = file.find("VerFirm\n");
  return file.substr(from, file.find("Ver2\n0\n3\n", from) - from);
}

TEST(FirmBlock, ReadsAndWritesItsLines) {
  // A line after the block checks that reading stops at the block's end and leaves that line for
  // the caller.
  vx::LineReader in(vx::Utf8ToCp1251(Block() + "next\n"));
  std::optional<FirmOrderBlock> block;
  ASSERT_TRUE(ReadFirmOrderBlock(in, block));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->Company, "ООО Ромашка");
  EXPECT_TRUE(block->HasMaterial);
  EXPECT_EQ(block->Width, 310);
  EXPECT_EQ(block->ColorName, "Слоновая кость");
  EXPECT_EQ(block->HarpoonCode, "0");
  EXPECT_EQ(block->Client[10], "p@example.org");
  EXPECT_EQ(block->Comment, (std::vector<std::string>{"Первая строка", "Вторая строка"}));
  std::string next;
  in.ReadLine(next);
  EXPECT_EQ(next, "next");

  vx::TextWriter out;
  WriteFirmOrderBlock(out, *block);
  // Writing the block back gives the fixture's lines byte for byte.
  EXPECT_EQ(vx::Cp1251ToUtf8(out.Bytes()), Block());
}

TEST(FirmBlock, WithoutMaterialColourOrHarpoon) {
  FirmOrderBlock empty;
  vx::TextWriter out;
  WriteFirmOrderBlock(out, empty);
  // An empty block is still written in full: its header, 22 empty field lines and a comment count
  // of zero.
  EXPECT_EQ(out.Bytes(), "VerFirm\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n0\n");
  vx::LineReader in(out.Bytes());
  std::optional<FirmOrderBlock> back;
  ASSERT_TRUE(ReadFirmOrderBlock(in, back));
  EXPECT_FALSE(back->HasMaterial);
  EXPECT_EQ(back->HarpoonCode, "");
  EXPECT_TRUE(back->Comment.empty());
  // Reading consumes every line the writer produced, the count included.
  EXPECT_TRUE(in.AtEnd());
}

TEST(FirmBlock, AbsentOrDamaged) {
  // With no VerFirm header the read succeeds with no block, and the line it looked at stays
  // unread.
  vx::LineReader absent("Ver2\n0\n");
  std::optional<FirmOrderBlock> block;
  ASSERT_TRUE(ReadFirmOrderBlock(absent, block));
  EXPECT_FALSE(block);
  std::string line;
  absent.ReadLine(line);
  EXPECT_EQ(line, "Ver2");

  // The header and 22 empty fields bring the reader to the comment count; the tails give a count
  // that is no number, a count of 3 with one line after it, and 1e9 with no lines at all.
  const std::string head = "VerFirm\n" + std::string(22, '\n');
  for (const std::string& tail : {std::string("two\n"), std::string("3\nonly one\n"), std::string("1e9\n")}) {
    vx::LineReader in(head + tail);
    EXPECT_FALSE(ReadFirmOrderBlock(in, block)) << tail;
  }
  // The count is a number whose whole part is taken.
  vx::LineReader fraction(head + "1.9\nline\nafter\n");
  ASSERT_TRUE(ReadFirmOrderBlock(fraction, block));
  EXPECT_EQ(block->Comment.size(), 1u);
}

class FirmOpen : public ::testing::Test {
 protected:
  // One material, M1 Белый мат, 320 wide with stretch 0.07, in the list and in the texture combo,
  // for the opened files to match against.
  void SetUp() override {
    root = FreshTestFolder("vx_firm_");
    fs::remove_all(root);
    fs::create_directories(root);
    fm = CreateApplicationForms(services, StartFolders(root), {});
    auto white = std::make_unique<CMaterial>();
    white->ID = "M1";
    white->Name = "Белый мат";
    white->Width = 320;
    white->KoefX = white->KoefY = 0.07;
    fm->Materials->Add(std::move(white));
    fm->CBFactura.SetItems({"Белый мат"});
  }
  void TearDown() override {
    // The forms are destroyed before the folder they were started on is removed.
    fm.reset();
    fs::remove_all(root);
  }

  // The fixture with the block's lines changed.
  void OpenWith(const std::string& from, const std::string& to) {
    // from must occur in the fixture, and only its first occurrence is replaced; an empty from
    // opens the fixture as it is. The file is written in Windows-1251, as the application reads
    // it.
    std::string text = FirmFile();
    if (!from.empty()) text.replace(text.find(from), from.size(), to);
    ASSERT_TRUE(vx::WriteFileAtomic(root / "firm.vx", vx::Utf8ToCp1251(text)));
    ASSERT_TRUE(fm->OpenCeilingFile((root / "firm.vx").string()));
  }

  fs::path root;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
};

TEST_F(FirmOpen, AKnownTextureBecomesCurrentWithTheFilesSizes) {
  OpenWith({}, {});
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->CurMaterial->ID, "M1");
  // The block names M1 with width 310 and stretch 0.06: the current material takes those sizes
  // while the material list keeps its one entry.
  EXPECT_EQ(fm->CurMaterial->Width, 310);
  EXPECT_EQ(fm->CurMaterial->KoefX, 0.06);
  EXPECT_EQ(fm->Materials->Count(), 1);
  EXPECT_EQ(fm->CBFactura.ItemIndex(), 0);
  // The colour is new: it joins the colour combo and becomes current.
  EXPECT_EQ(fm->CBColorFactura.Text(), "Слоновая кость");
  ASSERT_TRUE(fm->CurColor);
  EXPECT_EQ(fm->CurColor->ID, "C7");
  // The ribbon's order header follows the firm panel.
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "F-21");
  EXPECT_EQ(fm->dxDateZakaz.Text(), "07.07.2010");
  EXPECT_EQ(fm->dxBEClient.Text(), "ООО Ромашка");
  EXPECT_EQ(fm->TEClientCity.Text(), "Тула");
  EXPECT_EQ(fm->MComment.Lines().size(), 2u);
  EXPECT_TRUE(services.Messages.empty());
  // Opened twice, the comment is not doubled.
  OpenWith({}, {});
  EXPECT_EQ(fm->MComment.Lines().size(), 2u);
}

TEST_F(FirmOpen, AnUnknownTextureJoinsTheCatalogue) {
  // Only the texture name changes; a name not in the material list is added to it and to the
  // combo.
  OpenWith("Белый мат\n310", "Матовый бежевый\n310");
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->CurMaterial->Name, "Матовый бежевый");
  EXPECT_EQ(fm->Materials->Count(), 2);
  EXPECT_EQ(fm->CBFactura.Text(), "Матовый бежевый");
  EXPECT_EQ(fm->CBColorFactura.Text(), "Слоновая кость");
}

TEST_F(FirmOpen, HarpoonCodes) {
  struct Case {
    const char* code;
    int button;  // -1: none checked
    const char* ribbon;
  };
  // The harpoon line of the fixture's order block says "Невидимый".
  const Case cases[] = {{"0", 0, "Видимый"}, {"1", 1, "Невидимый"}, {"2", 2, "Без гарпуна"}, {"3", 3, ""},
                        {"", -1, "Невидимый"}, {"7", -1, "Невидимый"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The colour line is followed by the harpoon code line. Each pass reopens the file, so the
    // buttons and ribbon show that pass alone: codes 0 to 3 check the button of that index, code 3
    // clears the ribbon, and an empty or unknown code checks none and leaves the ribbon at
    // Невидимый.
    OpenWith("Слоновая кость\n0\n", std::string("Слоновая кость\n") + c.code + "\n");
    for (int b = 0; b < 4; ++b) EXPECT_EQ(fm->HarpoonButton(b)->Checked(), b == c.button) << b;
    EXPECT_EQ(fm->dxBCGarpun.Text(), c.ribbon);
  }
}

// A file from the firm edition, opened and saved here, keeps its block: the
// order panel is the firm's record of the client.
TEST_F(FirmOpen, SavingKeepsTheBlockOfAFirmFile) {
  OpenWith({}, {});
  ASSERT_TRUE(fm->WriteCeilingFile((root / "saved.vx").string()));
  std::string saved;
  ASSERT_TRUE(vx::ReadFileBytes(root / "saved.vx", saved));
  saved = vx::Cp1251ToUtf8(saved);
  const std::size_t from = saved.find("VerFirm\n");
  ASSERT_NE(from, std::string::npos);
  // The saved file holds the block exactly as the fixture had it.
  EXPECT_EQ(saved.substr(from, Block().size()), Block());

  // A new document, or a file without the block, saves none.
  fm->dxBarLargeButton1.Click();
  // After the new document the saved file has no VerFirm header at all.
  ASSERT_TRUE(fm->WriteCeilingFile((root / "new.vx").string()));
  ASSERT_TRUE(vx::ReadFileBytes(root / "new.vx", saved));
  EXPECT_EQ(saved.find("VerFirm"), std::string::npos);
}

// The block's copy of the order header follows the ribbon, where it is
// edited outside the firm edition: the edits survive a save and an open.
TEST_F(FirmOpen, RibbonEditsOfTheOrderSurviveSaveAndReopen) {
  OpenWith({}, {});
  // The order header is changed on the ribbon only, then saved, and the saved file is reopened;
  // KeepFirmBlock stays set after that reopen.
  fm->dxBENumZakaz.SetText("F-22");
  fm->dxDateZakaz.SetText("08.08.2011");
  fm->dxBEClient.SetText("ООО Лютик");
  ASSERT_TRUE(fm->WriteCeilingFile((root / "saved.vx").string()));
  ASSERT_TRUE(fm->OpenCeilingFile((root / "saved.vx").string()));
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "F-22");
  EXPECT_EQ(fm->dxDateZakaz.Text(), "08.08.2011");
  EXPECT_EQ(fm->dxBEClient.Text(), "ООО Лютик");
  EXPECT_TRUE(fm->KeepFirmBlock);
}

TEST_F(FirmOpen, ABlockWithoutATextureKeepsTheOrdersMaterial) {
  std::string text = FirmFile();
  // The order part is made to name M1 at 320 wide, and the block's five texture lines (id, name,
  // width and the two stretches) are blanked, so only the order says which material.
  const std::string order = "Сидоров\n\n\n\n\nVer2";
  text.replace(text.find(order), order.size(), "Сидоров\n\n\nM1, Белый мат (320, X=0.07, Y=0.07)\nM1\nVer2");
  const std::string texture = "M1\nБелый мат\n310\n0.06\n0.06\n";
  text.replace(text.find(texture), texture.size(), "\n\n\n\n\n");
  ASSERT_TRUE(vx::WriteFileAtomic(root / "firm.vx", vx::Utf8ToCp1251(text)));
  ASSERT_TRUE(fm->OpenCeilingFile((root / "firm.vx").string()));
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->CurMaterial->ID, "M1");
  // The width is the order's 320, not the block's 310, and no material is added; the block's
  // company is still read.
  EXPECT_EQ(fm->CurMaterial->Width, 320);
  EXPECT_EQ(fm->Materials->Count(), 1);
  EXPECT_EQ(fm->TECompany.Text(), "ООО Ромашка");
}

TEST_F(FirmOpen, AFileWithoutTheBlockLeavesThePanelEmpty) {
  // The full fixture is opened first, so the panel has values for the plain file to clear.
  OpenWith({}, {});
  std::string text = FirmFile();
  const std::size_t from = text.find("VerFirm\n");
  text.erase(from, text.find("Ver2\n0\n3\n", from) - from);
  ASSERT_TRUE(vx::WriteFileAtomic(root / "plain.vx", vx::Utf8ToCp1251(text)));
  ASSERT_TRUE(fm->OpenCeilingFile((root / "plain.vx").string()));
  EXPECT_EQ(fm->TECompany.Text(), "");
  EXPECT_TRUE(fm->MComment.Lines().empty());
  // The client comes from the order part of the file, which erasing the block leaves in place.
  EXPECT_EQ(fm->dxBEClient.Text(), "Сидоров");
}

}  // namespace
