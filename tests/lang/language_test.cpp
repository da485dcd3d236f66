/*
 * Tests reading a language file into the window's texts, its controls and the firm panel.
 * ReadLanguage takes a parsed INI file and a set of switches. Keys the file lacks get their
 * built-in defaults, and a reload starts again from those defaults. The message tables come from
 * the file only when it names a language. The WindowLanguage fixture writes files into a fresh
 * program folder and drives the whole window through LoadLanguage, checking that the harpoon text
 * and the modified flag survive a reload and a save.
 */
#include "lang/language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "app/optionsform.h"
#include "platform/codec.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

// The window's texts and controls, read from a file given as UTF-8 text.
struct Loaded {
  LanguageTexts texts;
  MainControls controls;
  FirmOrderControls firm;
  // The text is written as UTF-8 and converted to CP1251 before parsing, the encoding
  // WriteLanguage also uses for its files.
  void Read(const std::string& utf8, LanguageSwitches switches = {}) {
    ReadLanguage(vx::IniFile::FromBytes(vx::Utf8ToCp1251(utf8)), switches, texts, controls, firm);
  }
};

std::vector<std::string> Entries(const CMessageTextArray& table) {
  std::vector<std::string> out;
  // Each entry becomes "key=text", so two tables compare in order and a mismatch prints readably.
  for (const CMessageText* e : table) out.push_back(std::to_string(e->Key) + "=" + e->Text);
  return out;
}

// "<missing>" as the fallback makes an absent key fail instead of matching an empty default. Every
// key, and each message section entry by entry, must equal its built-in default.
TEST(LanguageFile, ShippedRussianFileHoldsExactlyTheBuiltInTexts) {
  std::string bytes;
  ASSERT_TRUE(vx::ReadFileBytes(fs::path(VELARIX_SOURCE_DATA_DIR) / "Language" / "Velarix_rus.lng", bytes));
  const vx::IniFile ini = vx::IniFile::FromBytes(bytes);
  EXPECT_EQ(ini.ReadString("Language", "Type", ""), "ForVelarix");
  EXPECT_FALSE(ini.ReadString("Language", "Name", "").empty());
  for (const LanguageKey& key : LanguageKeys()) {
    EXPECT_EQ(ini.ReadString(key.Section, key.Key, "<missing>"), key.Default) << key.Section << " " << key.Key;
  }
  for (const OptionsLanguageKey& key : OptionsLanguageKeys()) {
    EXPECT_EQ(ini.ReadString("FormOptions", key.Key, "<missing>"), key.Default) << key.Key;
  }
  for (auto section : {kMessageCaptionsSection, kMessageTextsSection, kDopLineNamesSection}) {
    EXPECT_EQ(Entries(ReadMessageSection(ini, section)), Entries(BuiltinMessageTable(section))) << section;
  }
  // Listed, so the settings dialog offers it.
  std::string list;
  ASSERT_TRUE(vx::ReadFileBytes(fs::path(VELARIX_SOURCE_DATA_DIR) / "Language" / "ListLanguage.txt", list));
  EXPECT_NE(list.find("Velarix_rus.lng"), std::string::npos);
}

// Texts set on controls before reading are overwritten, so an empty file still gives every target
// its default. The new-document name gets ".vx" added, and the message table is the built-in one.
TEST(LanguageFile, WithoutAFileEveryTargetGetsItsDefault) {
  Loaded l;
  l.controls.dxRibbon1Tab1.SetCaption("design-time text");
  l.controls.cxLVMultiFact.SetColumn(1, "x");
  l.Read("");
  EXPECT_EQ(l.texts.TextNewDoc, "Новый.vx");
  EXPECT_EQ(l.texts.BlankOptimRaskroy, "Включена функция \"Оптимизация раскроя\"");
  EXPECT_EQ(l.texts.UnitSm, "см");
  EXPECT_EQ(l.controls.dxRibbon1Tab1.Caption(), "Информация о заказе");
  EXPECT_EQ(l.controls.cxLVMultiFact.Columns()[1], "Фактура");
  EXPECT_EQ(l.controls.cxRGTypeLenLine.Items()[1], "Стороны целиком");
  EXPECT_EQ(l.controls.cxBDelFig.Hint(), "Удалить");
  EXPECT_EQ(l.controls.dxRibbon1.RecentHeader, "Последние потолки:");
  EXPECT_EQ(l.controls.cxBSaveIspoln.Caption(), "Исправить");
  EXPECT_EQ(l.controls.dxBEKoefRasX.Caption(), "Коэффициент растяжения по X");
  EXPECT_EQ(l.controls.dxBCGarpun.Items(), (std::vector<std::string>{"Невидимый", "Видимый", "Без гарпуна"}));
  ASSERT_TRUE(l.texts.MessageTexts && l.texts.MessageCaptions && l.texts.DopLineNames);
  EXPECT_EQ(Entries(*l.texts.MessageTexts), Entries(BuiltinMessageTable(kMessageTextsSection)));
  EXPECT_EQ(l.texts.DopLineNames->Count(), 26);
  // The firm's texts are read only in the firm edition.
  EXPECT_EQ(l.texts.FirmSumPay, "");
}

// NewDoc=New comes back as "New.vx", and the empty MaterialList stays empty instead of falling
// back. MainMenu key 1 is absent, so Tab2 keeps its default. One key may reach several controls:
// BtnEdit captions both edit buttons.
TEST(LanguageFile, ValuesReplaceDefaultsUnchangedAndAnEmptyValueStaysEmpty) {
  Loaded l;
  l.Read(
      "[TextPas]\nNewDoc=New\nBtnEdit=Edit\nMaterialList=\n"
      "[MainMenu2Popup]\n0=Out\n"
      "[MainMenu]\n0=Order\n"
      "[MainForm]\n2_2=Add\n4_7=By panels\n");
  EXPECT_EQ(l.texts.TextNewDoc, "New.vx");
  EXPECT_EQ(l.texts.TextMaterialList, "");
  EXPECT_EQ(l.controls.dxRibbon1Tab1.Caption(), "Order");
  EXPECT_EQ(l.controls.dxRibbon1Tab2.Caption(), "Базовый чертеж");
  // One key labels all four outward items.
  for (vx::Button* b : {&l.controls.dxBOut, &l.controls.dxBOutRect, &l.controls.dxBOutArc, &l.controls.dxBRoundAngleOut}) {
    EXPECT_EQ(b->Caption(), "Out");
  }
  EXPECT_EQ(l.controls.cxBAddFig.Hint(), "Add");
  EXPECT_EQ(l.controls.cxRGTypeLenLine.Items()[0], "By panels");
  EXPECT_EQ(l.controls.cxBSaveIspoln.Caption(), "Edit");
  EXPECT_EQ(l.controls.cxBSaveDialer.Caption(), "Edit");
}

// The message tables follow the file's Name. With an empty name, the built-in 196 texts are used
// and the file's section is ignored. With a name, only the file's sections count, sized by Count,
// and missing entries or tables read as empty. GetMessageText gives an empty text past a table's
// end.
TEST(LanguageFile, MessageTables) {
  struct Case {
    const char* name;
    std::string file;
    int texts;           // entries of the message texts
    std::string text3;   // message 3
    std::string caption; // caption 0 (empty past the table)
  };
  const Case cases[] = {
      {"no name: built-in messages, own captions",
       "[Language]\nName=\n[MeessageText]\nCount=1\n0=x\n[MainMenu]\n0=Order\n", 196,
       "Слишком мало углов для построения чертежа!", "Предупреждение"},
      {"named: the file's tables, a line break from \\n",
       "[Language]\nName=Test\n[MeessageText]\nCount=4\n3=first\\nsecond\n[MeessageCaptions]\nCount=1\n0=Warn\n", 4,
       "first\nsecond", "Warn"},
      {"named without sections: empty tables, no fall-back", "[Language]\nName=Test\n", 0, "", ""},
      {"a count past the file's keys gives empty entries",
       "[Language]\nName=Test\n[MeessageText]\nCount=5\n0=a\n", 5, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded l;
    l.Read(c.file);
    EXPECT_EQ(l.texts.MessageTexts->Count(), c.texts);
    EXPECT_EQ(GetMessageText(l.texts.MessageTexts.get(), 3), c.text3);
    EXPECT_EQ(GetMessageText(l.texts.MessageCaptions.get(), 0), c.caption);
  }
  // "\n" in a caption section stays as it is.
  Loaded l;
  // Unlike message texts, a control caption keeps a written backslash-n as two characters.
  l.Read("[MainMenu]\n0=two\\nlines\n");
  EXPECT_EQ(l.controls.dxRibbon1Tab1.Caption(), "two\\nlines");
}

TEST(LanguageFile, ReadsThatDependOnSettings) {
  {
    SCOPED_TRACE("percent: the fraction keys are not read");
    Loaded l;
    // With this switch the captions keep their percent defaults and the file's fraction keys are
    // ignored.
    l.Read("[MainMenu3_0]\n4_0=fraction X\n5_0=fraction Y\n", {false, false, 1});
    EXPECT_EQ(l.controls.dxBEKoefRasX.Caption(), "Процент растяжения по X");
    EXPECT_EQ(l.controls.dxBEKoefRasY.Caption(), "Процент растяжения по Y");
  }
  {
    SCOPED_TRACE("database mode: the harpoon list is left alone, its caption is not");
    Loaded l;
    l.controls.dxBCGarpun.SetItems({"a", "b"});
    // The harpoon items set beforehand survive, though the caption key is read.
    l.Read("[MainMenu0_2]\n2=Harpoon\n2_0=Invisible\n", {false, true, 0});
    EXPECT_EQ(l.controls.dxBCGarpun.Items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(l.controls.dxBCGarpun.Caption(), "Harpoon");
  }
  {
    SCOPED_TRACE("firm edition");
    Loaded l;
    // The firm edition reads the Firm section and the firm texts. The harpoon list gains a last
    // item, Harpoon4, which the file does not give.
    l.Read("[Firm]\nVisible=Seen\n", {true, false, 0});
    EXPECT_EQ(l.controls.dxRibbon1Tab4.Caption(), "Расчет площади");
    EXPECT_EQ(l.texts.FirmSumPay, "Площадь к оплате ");
    EXPECT_EQ(l.firm.RBGarpun1.Caption(), "Seen");
    EXPECT_EQ(l.controls.dxBCGarpun.Items().back(), "Harpoon4");
  }
}

// Every key a file may hold for the firm panel and the printing page is read,
// and each reaches its own control.
TEST(LanguageFile, EveryKeyOfTheFirmPanelAndThePrintingPageIsRead) {
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"Firm", "Color"},     {"Firm", "Visible"},  {"Firm", "NoVisible"}, {"Firm", "NoGarpun"},
      {"Firm", "Harpoon4"},  {"Firm", "DopInfo"},  {"Firm", "FIO"},       {"Firm", "Street"},
      {"Firm", "Index"},     {"Firm", "Tel"},      {"Firm", "Fax"},       {"Firm", "House"},
      {"Firm", "Room"},      {"Firm", "City"},     {"Firm", "Country"},   {"Firm", "Mobile"},
      {"Firm", "Comment"},   {"Firm", "ListFactura"}, {"Firm", "TableXY"}, {"Firm", "ViewDiag"},
      {"Firm", "ViewXY"},    {"Firm", "SaveImage"}, {"MainForm", "4_0"}};
  for (const auto& [section, key] : expected) {
    const auto& keys = LanguageKeys();
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const LanguageKey& k) {
      return std::string_view(k.Section) == section && std::string_view(k.Key) == key;
    })) << section << " " << key;
  }
  Loaded l;
  // Distinct values 1 to 6 show that each key reaches a different control: ViewDiag captions
  // CBFirmDiagonali, and ViewXY captions CBFirmKoord.
  l.Read("[Firm]\nVisible=1\nNoVisible=2\nNoGarpun=3\nHarpoon4=4\nViewDiag=5\nViewXY=6\n[MainForm]\n4_0=Zero point\n",
         {true, false, 0});
  EXPECT_EQ(l.firm.CBFirmDiagonali.Caption(), "5");
  EXPECT_EQ(l.firm.CBFirmKoord.Caption(), "6");
  EXPECT_EQ(l.firm.RBGarpun1.Caption(), "1");
  EXPECT_EQ(l.firm.RBGarpun2.Caption(), "2");
  EXPECT_EQ(l.firm.RBGarpun3.Caption(), "3");
  EXPECT_EQ(l.firm.RBGarpun4.Caption(), "4");
  EXPECT_EQ(l.controls.LNullPointMontage.Caption(), "Zero point");
}

TEST(LanguageFile, AReloadLeavesNothingOfThePreviousFile) {
  Loaded l;
  l.Read("[Language]\nName=Test\n[MeessageText]\nCount=1\n0=old\n[TextPas]\nAngle=Angle\n[PrintBlank]\nUp=Up\n");
  // The second file has no Name and neither Angle nor Up, so the table returns to the 196 built-in
  // messages and those texts to their defaults. NewDoc is absent too, and its default gets ".vx"
  // only once across both loads.
  l.Read("[TextPas]\nGradus=Degree\n");
  EXPECT_EQ(l.texts.TextAngle, "Угол");
  EXPECT_EQ(l.texts.TextGradus, "Degree");
  EXPECT_EQ(l.texts.BlankUp, "Вверх");
  EXPECT_EQ(l.texts.MessageTexts->Count(), 196);
  EXPECT_EQ(l.texts.TextNewDoc, "Новый.vx");  // ".vx" once, not once per load
}

// The whole window: the language is read at start, and a reload keeps what
// belongs to the document.
class WindowLanguage : public ::testing::Test {
 protected:
  // Each test gets its own folder from FreshTestFolder, with the program folder's Language
  // directory made. TearDown removes the whole tree.
  void SetUp() override {
    root = FreshTestFolder("vx_lang_");
    paths = StartFolders(root);
    fs::create_directories(paths.ProgramDir / "Language");
  }
  void TearDown() override { fs::remove_all(root); }
  // Files are written in CP1251 under the program folder's Language directory, where start-up and
  // LoadLanguage read them in these tests.
  void WriteLanguage(const std::string& name, const std::string& utf8) {
    ASSERT_TRUE(vx::WriteFileAtomic(paths.ProgramDir / "Language" / name, vx::Utf8ToCp1251(utf8)));
  }

  fs::path root;
  vx::PlatformPaths paths;
  vx::ScriptedServices services;
};

TEST_F(WindowLanguage, StartReadsTheChosenFileAndAReloadKeepsTheHarpoonChoice) {
  WriteLanguage("Velarix_rus.lng", "[MainMenu]\n1=Чертеж\n[TextPas]\nMaterialList=Каталог...\n");
  // The window starts with Velarix_rus.lng, here a file of two keys, so Tab2 and the material
  // list's last item show its texts.
  auto fm = CreateApplicationForms(services, paths, {});
  EXPECT_EQ(fm->dxRibbon1Tab2.Caption(), "Чертеж");
  // The catalogue item of the material list speaks the loaded language.
  EXPECT_EQ(fm->TextMaterialList, "Каталог...");
  EXPECT_EQ(fm->dxMaterial.Items().back(), "Каталог...");
  // Item 2 is chosen and Modified is cleared. After Other.lng loads, the index stays 2 and the
  // text follows the new item names. Modified stays false, and Tab2 returns to its default because
  // Other.lng lacks that key.
  fm->dxBCGarpun.SetItemIndex(2);
  fm->Modified = false;
  WriteLanguage("Other.lng", "[MainMenu0_2]\n2_0=Invisible\n2_1=Visible\n2_2=No harpoon\n");
  fm->LoadLanguage((paths.ProgramDir / "Language" / "Other.lng").string());
  EXPECT_EQ(fm->dxBCGarpun.ItemIndex(), 2);
  EXPECT_EQ(fm->dxBCGarpun.Text(), "No harpoon");
  EXPECT_FALSE(fm->Modified);
  EXPECT_EQ(fm->dxRibbon1Tab2.Caption(), "Базовый чертеж");
}

// A harpoon text that is none of the list's items (a file's from another
// language) is the order's own: a reload keeps it, unchanged and unmarked,
// and it is what the file then stores.
TEST_F(WindowLanguage, AReloadKeepsAHarpoonTextThatIsNoItem) {
  auto fm = CreateApplicationForms(services, paths, {});
  WriteLanguage("English.lng", "[MainMenu0_2]\n2_0=Invisible\n2_1=Visible\n2_2=No harpoon\n");
  const std::string english = (paths.ProgramDir / "Language" / "English.lng").string();
  const std::string russian = (paths.ProgramDir / "Language" / "Velarix_rus.lng").string();
  struct Case {
    const char* name;
    std::string loadedFirst;
    std::string text;
    std::string reloaded;
  };
  const Case cases[] = {
      {"an English file's text under Russian items", russian, "Visible", english},
      {"a Russian file's text under English items", english, "Невидимый", russian},
      {"a text of no language", russian, "Гарпун 5 мм", english},
  };
  // Each case loads one language, sets a harpoon text that is no item of it, clears Modified and
  // loads the other. The text must survive unchanged and unmarked, then through writing, resetting
  // and reopening order.vx.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fm->LoadLanguage(c.loadedFirst);
    fm->dxBCGarpun.SetText(c.text);
    fm->Modified = false;
    fm->LoadLanguage(c.reloaded);
    EXPECT_EQ(fm->dxBCGarpun.Text(), c.text);
    EXPECT_FALSE(fm->Modified);
    const fs::path file = root / "order.vx";
    ASSERT_TRUE(fm->WriteCeilingFile(file.string()));
    // ResetDocument between write and open shows the text is read back from the file, not left
    // over in the window.
    fm->ResetDocument();
    ASSERT_TRUE(fm->OpenCeilingFile(file.string()));
    EXPECT_EQ(fm->dxBCGarpun.Text(), c.text);
  }
}

}  // namespace
