/*
 * Checks how the producer's enciphered Settings.ini is read at start, shown in the main window,
 * edited through the options dialog and the dealer block, and written back. The fixture builds
 * fresh program, configuration and cache folders under a temporary root. It starts the forms with
 * scripted services that record message boxes, shell calls and dialogs, and that answer them from
 * queues. The helpers always go to the file in use: the user's copy once one exists, else the
 * shipped one. Tests also cover logo chunks stored as hex keys, the logo cache and its digest,
 * setting aside damaged user copies, folder choices stored in the registry file, and relabelling
 * the dialog from a language file.
 */
#include "app/producersettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/optionsform.h"
#include "app/settingscipher.h"
#include "platform/bitmap.h"
#include "platform/codec.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

// Builds a picture of one colour; width * height is computed in int before widening, so it serves
// only the small sizes used here.
vx::Picture Solid(int width, int height, std::uint32_t color) {
  vx::Picture p;
  p.Width = width;
  p.Height = height;
  p.Pixels.assign(static_cast<std::size_t>(width * height), color);
  return p;
}

// Traced from the cases, each PicN chunk holds up to 1023 bytes as 2046 hex digits. 0 bytes gives
// one empty chunk. 1022 bytes gives one chunk of 2044 digits. 1023 gives two chunks, the second
// empty. 1024 gives a second chunk of 2 digits, and 2046 gives three, the last empty. An exact
// multiple of 1023 therefore ends with an empty chunk.
TEST(LogoChunks, CountsAndChunksByBitmapSize) {
  struct Case {
    std::size_t size;
    int count;
    std::size_t lastHexChars;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{1022, 1, 2044}, Case{1023, 2, 0}, Case{1024, 2, 2}, Case{2046, 3, 0}}) {
    SCOPED_TRACE(c.size);
    std::string bytes(c.size, '\0');
    // Multiplying by 7 spreads the byte values, zero included, so the round trip checks binary
    // content and not just text.
    for (std::size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<char>(i * 7);
    vx::IniFile ini;
    // A stale key left in the section must be gone after the write, so writing replaces the whole
    // section.
    ini.WriteString("DialerLogo", "Stale", "x");
    WritePictureToIni(ini, kDealerLogoSection, bytes);
    EXPECT_FALSE(ini.ValueExists("DialerLogo", "Stale"));
    EXPECT_EQ(ini.ReadInteger("DialerLogo", "Count", 0), c.count);
    if (c.count > 1) {
      EXPECT_EQ(ini.ReadString("DialerLogo", "Pic0", "").size(), 2046u);
    }
    EXPECT_TRUE(ini.ValueExists("DialerLogo", "Pic" + std::to_string(c.count - 1)));
    EXPECT_EQ(ini.ReadString("DialerLogo", "Pic" + std::to_string(c.count - 1), "").size(), c.lastHexChars);
    std::string back;
    // The picture is read back from the serialised bytes, not the in-memory ini, so the stored
    // text form itself is what is tested.
    ASSERT_TRUE(ReadPictureFromIni(vx::IniFile::FromBytes(ini.ToBytes()), kDealerLogoSection, back));
    EXPECT_EQ(back, bytes);
  }
  // A bitmap of 664 x 1 pixels is a file of exactly 2046 bytes.
  EXPECT_EQ(vx::EncodeBitmap(Solid(664, 1, 0xFF112233)).size(), 2046u);
}

// A zero count, a count above the chunks present together with a digit that is not hex, a negative
// count and a huge count must each be refused, with the output string left as it was.
TEST(LogoChunks, DamagedSectionsAreRefused) {
  for (const char* file : {"[DialerLogo]\nCount=0\n", "[DialerLogo]\nCount=2\nPic0=4Z\n", "[DialerLogo]\nCount=-3\n",
                           "[DialerLogo]\nCount=999999999\n"}) {
    SCOPED_TRACE(file);
    std::string bytes = "unchanged";
    EXPECT_FALSE(ReadPictureFromIni(vx::IniFile::FromBytes(file), kDealerLogoSection, bytes));
    EXPECT_EQ(bytes, "unchanged");
  }
  // Lower-case digits are read too.
  std::string bytes;
  ASSERT_TRUE(ReadPictureFromIni(vx::IniFile::FromBytes("[DialerLogo]\nCount=1\nPic0=ab0F\n"), kDealerLogoSection, bytes));
  EXPECT_EQ(bytes, "\xAB\x0F");
}

// Each test gets its own root; ReadSettings works before any start, so the prepared folders
// already hold a shipped settings file.
class ProducerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_producer_");
    paths = StartFolders(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // The file in use: the user's saved copy once there is one, else the shipped one.
  fs::path SettingsPath() const {
    const fs::path saved = paths.ConfigDir / "Settings.ini";
    return fs::exists(saved) ? saved : paths.ProgramDir / "Settings.ini";
  }
  // The UTF-8 text is converted to Windows-1251 before enciphering, the form the program reads;
  // after a user copy exists, these helpers no longer touch the shipped file.
  void WriteSettings(const std::string& utf8) {
    ASSERT_TRUE(vx::WriteFileAtomic(SettingsPath(), EncipherSettings(vx::Utf8ToCp1251(utf8))));
  }
  void WriteSettings(const vx::IniFile& ini) { ASSERT_TRUE(vx::WriteFileAtomic(SettingsPath(), EncipherSettings(ini.ToBytes()))); }
  // EXPECT rather than ASSERT lets the helper still return a value; a failed read is reported but
  // the test goes on.
  vx::IniFile ReadSettings() const {
    std::string bytes;
    EXPECT_TRUE(vx::ReadFileBytes(SettingsPath(), bytes));
    return vx::IniFile::FromBytes(DecipherSettings(bytes));
  }
  // The read result is not checked, so a missing file can be compared with the empty cipher of the
  // first case.
  std::string SettingsBytes() const {
    std::string bytes;
    vx::ReadFileBytes(SettingsPath(), bytes);
    return bytes;
  }
  // Builds the main window from the settings; its Terminated flag tells whether the start gave up.
  std::unique_ptr<TfmMain> Start() { return CreateApplicationForms(services, paths, {}); }

  fs::path root;
  vx::PlatformPaths paths;
  vx::ScriptedServices services;
};

TEST_F(ProducerSettingsTest, AFileThatCannotBeUsedEndsTheProgramUntouched) {
  struct Case {
    const char* name;
    std::string cipher;  // the file's bytes; empty: no file at all
  };
  vx::IniFile noDialer = ReadSettings();
  noDialer.EraseSection("Dialer");
  // Writing and then deleting a key leaves a [Dialer] section with no values, unlike noDialer,
  // where the section is gone.
  vx::IniFile emptyDialer = noDialer;
  emptyDialer.WriteString("Dialer", "x", "1");
  emptyDialer.DeleteKey("Dialer", "x");
  const Case cases[] = {
      {"missing in both folders", ""},
      {"no [Dialer]", EncipherSettings(noDialer.ToBytes())},
      {"an empty [Dialer]", EncipherSettings(emptyDialer.ToBytes())},
      {"not enciphered", "[Dialer]\nFullName=plain\n"},
      {"another pass phrase", EncipherSettings("[Dialer]\nFullName=x\n", "Some-other-pass-phrase-25")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.Messages.clear();
    // No user copy exists in a fresh root, so removing the path in use removes the shipped file
    // and both folders are empty.
    if (c.cipher.empty()) {
      fs::remove(SettingsPath());
    } else {
      ASSERT_TRUE(vx::WriteFileAtomic(SettingsPath(), c.cipher));
    }
    auto fm = Start();
    EXPECT_TRUE(fm->Terminated);
    ASSERT_EQ(services.Messages.size(), 1u);
    // One box names the file (where it was looked for) and says the program ends.
    const std::string& text = services.Messages[0].Text;
    // The text must begin with the not-found wording when no file existed and the damaged wording
    // otherwise, name the shipped path followed by a newline, and end with the closing line.
    const std::string said = c.cipher.empty() ? "Файл с настройками не найден!\nОбратитесь к производителю!\n"
                                              : "Файл с настройками поврежден!\nОбратитесь к производителю за новым!\n";
    EXPECT_EQ(text.substr(0, said.size()), said) << text;
    EXPECT_NE(text.find((paths.ProgramDir / "Settings.ini").string() + "\n"), std::string::npos) << text;
    const std::string ends = "\nПрограмма будет закрыта.";
    // std::min keeps substr in range when the text is shorter than the expected ending.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), ends.size())), ends) << text;
    EXPECT_EQ(services.Messages[0].Caption, "Ошибка");
    EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconStop);
    // The file is left byte for byte as it was, or still absent.
    EXPECT_EQ(SettingsBytes(), c.cipher);
    // The document was never made: nothing after the settings ran.
    EXPECT_EQ(fm->dxRibbon1.DocumentName(), "");
  }
}

// Traced values: "0,07" reads as 0.07 through the comma, the non-numeric Error/Type "two" gives 0,
// and KoefType 1 picks the caption checked here. DealerEditKXY 1 enables that edit, and a web URL
// shows the site button. SaveLogo/DialerChange 0 hides all three logo controls, and the percent
// sign in Tel passes through unchanged.
TEST_F(ProducerSettingsTest, ValuesAndTheirEffectsOnTheWindow) {
  vx::IniFile ini = ReadSettings();
  ini.WriteString("EnterArticul", "Type", "1");
  ini.WriteString("KoefType", "Type", "1");
  ini.WriteString("DealerEditKXY", "Value", "1");
  ini.WriteString("Error", "Max", "0,07");
  ini.WriteString("Error", "Type", "two");
  ini.WriteString("Site", "URL", "https://producer.example.org");
  ini.WriteString("SaveLogo", "DialerChange", "0");
  ini.WriteString("Ispolnitel", "FullName", "ООО «Потолки»");
  ini.WriteString("Dialer", "Tel", "+7 100%");
  WriteSettings(ini);
  auto fm = Start();
  ASSERT_FALSE(fm->Terminated);
  EXPECT_TRUE(fm->EnterArticul && fm->dxBEArt.Visible());
  EXPECT_EQ(fm->MaxError, 0.07);
  EXPECT_EQ(fm->ErrorType, 0);
  EXPECT_EQ(fm->dxBEKoefRasX.Caption(), "Процент растяжения по X");
  EXPECT_TRUE(fm->dxBEKoefRasX.Enabled());
  EXPECT_TRUE(fm->dxBLBSite.Visible());
  EXPECT_FALSE(fm->cxLLogoDialer.Visible() || fm->CBLogoDialer.Visible() || fm->cxBELogoDialer.Visible());
  EXPECT_EQ(fm->cxTENameIspoln.Text(), "ООО «Потолки»");
  EXPECT_EQ(fm->cxTETelDialer.Text(), "+7 100%");
  // Both dealer fields start locked until the dealer block is opened.
  EXPECT_FALSE(fm->cxTENameDialer.Enabled() || fm->cxTETelDialer.Enabled());
  EXPECT_EQ(fm->PathSettings, vx::FolderText(paths.ConfigDir, false));
  EXPECT_TRUE(services.Messages.empty());
  fm->dxBLBSite.Click();
  // The click goes to the shell-open service, whose outcome the scripted log records.
  EXPECT_EQ(services.Log.back(), "ShellOpen|https://producer.example.org -> ok");
}

// The producer's site opens as a web or mail link only: a settings file
// cannot make the button start a program or open a local file.
TEST_F(ProducerSettingsTest, TheSiteLinkNeverOpensAFile) {
  vx::IniFile ini = ReadSettings();
  // A file URL hides the site button.
  ini.WriteString("Site", "URL", "file:///etc/passwd");
  WriteSettings(ini);
  auto fm = Start();
  EXPECT_FALSE(fm->dxBLBSite.Visible());
  // Clicking the hidden button must still reach no ShellOpen call.
  fm->dxBLBSite.Click();
  for (const std::string& call : services.Log) EXPECT_EQ(call.find("ShellOpen"), std::string::npos) << call;
}

// Every value of the file, section by section.
std::vector<std::string> Values(const vx::IniFile& ini) {
  std::vector<std::string> out;
  // Entries come out in the order ReadSections and ReadSectionValues give them, so comparing two
  // lists checks order as well as content.
  for (const std::string& section : ini.ReadSections()) {
    for (const auto& [key, value] : ini.ReadSectionValues(section)) out.push_back(section + "/" + key + "=" + value);
  }
  return out;
}

// "0" and "0.25" are written first, so any change in how the dialog formats them on write-back
// shows up, and Adress is a key the dialog does not show and must keep.
TEST_F(ProducerSettingsTest, TheDialogWritesBackWhatItShowedAndKeepsTheRest) {
  vx::IniFile ini = ReadSettings();
  ini.WriteString("Error", "QDelPoint", "0");
  ini.WriteString("Error", "VDelPoint", "0.25");
  ini.WriteString("CalcPlochadPerim", "LenBaget", "2.75");
  ini.WriteString("Ispolnitel", "Adress", "Москва");
  WriteSettings(ini);
  const std::vector<std::string> before = Values(ReadSettings());
  auto fm = Start();
  services.ModalAnswers.push_back(vx::kIdOk);
  // An OK with nothing typed must leave every value, shown or not, exactly as before.
  fm->dxBarButton8Click();
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(Values(ReadSettings()), before);

  // What the user types reaches the file; a comma reads as the separator.
  TfmOptions& o = *fm->fmOptions;
  // FormShow fills the controls first; the edits after it stand for typing before the queued modal
  // answer closes the dialog.
  o.OnShow = [&o] {
    o.FormShow();
    o.cxTELenProfil.SetText("3,5");
    o.RGTypeError.SetItemIndex(2);
  };
  services.ModalAnswers.push_back(vx::kIdOk);
  fm->dxBarButton8Click();
  // "3,5" reaches the window as 3.5 and the file as "3.5", with a dot.
  EXPECT_EQ(fm->LenBaget, 3.5);
  EXPECT_EQ(fm->ErrorType, 2);
  EXPECT_EQ(ReadSettings().ReadString("CalcPlochadPerim", "LenBaget", ""), "3.5");
  EXPECT_EQ(ReadSettings().ReadString("Error", "Type", ""), "2");
  EXPECT_EQ(ReadSettings().ReadString("Ispolnitel", "Adress", ""), "Москва");
}

// Each key the dialog owns, away from its default, survives a start and an OK
// without change: every control is filled from its own member and read back.
TEST_F(ProducerSettingsTest, EveryDialogKeySurvivesAnUnchangedOk) {
  const std::vector<std::array<const char*, 3>> keys = {
      {"TypeRaskroy", "Type", "1"},        {"KoefType", "Type", "1"},
      {"EnterArticul", "Type", "1"},       {"DealerEditKXY", "Value", "1"},
      {"ViewProcessGreateListDiagonal", "Type", "0"}, {"DialogSaveLines", "Type", "1"},
      {"Error", "Max", "0.5"},             {"Error", "Print", "1"},
      {"Error", "Type", "2"},              {"Error", "ErrorTriangle", "1"},
      {"Error", "QDelPoint", "0"},         {"Error", "VDelPoint", "0.25"},
      {"SaveLogo", "Proiz", "1"},          {"SaveLogo", "Dialer", "0"},
      {"SaveLogo", "DialerChange", "0"},   {"CalcPlochadPerim", "NotPayS", "2.5"},
      {"CalcPlochadPerim", "ProcPay", "30"}, {"CalcPlochadPerim", "VisibleRealPlochad", "0"},
      {"CalcPlochadPerim", "RoundPerimetr", "1"}, {"CalcPlochadPerim", "LenBaget", "3.25"},
      {"CalcPlochadPerim", "VisibleRealPerim", "0"}, {"CalcPlochadPerim", "TypeLineVector", "1"},
      {"CalcPlochadPerim", "TypeCalcUsadca", "1"}, {"Print", "Dialog", "1"},
      {"PrintClient", "BaseGraph", "0"},   {"PrintClient", "Name", "Бланк 100%"},
      {"PrintProizv", "Name", "Цех"},      {"PrintProizv", "Rotate", "0"},
      {"PrintProizv", "IgnorPolMinWidth", "0"}, {"PrintProizv", "MinWidthPol", "4.5"},
      {"PrintProizv", "TypeSortXY", "2"},  {"PrintProizv", "TypeNamePolotna", "1"},
      {"PrintProizv", "PositionXY", "3"},  {"CountPrint", "Client", "3"},
      {"CountPrint", "Proizv", "4"}};
  vx::IniFile ini = ReadSettings();
  // Every key is written before the start, so the window is filled from these values and not from
  // the shipped ones.
  for (const auto& [section, key, value] : keys) ini.WriteString(section, key, value);
  WriteSettings(ini);
  auto fm = Start();
  ASSERT_FALSE(fm->Terminated);
  services.ModalAnswers.push_back(vx::kIdOk);
  fm->dxBarButton8Click();
  const vx::IniFile after = ReadSettings();
  for (const auto& [section, key, value] : keys) {
    // "<missing>" makes a dropped key fail with a value of its own, apart from an empty one.
    EXPECT_EQ(after.ReadString(section, key, "<missing>"), value) << section << " " << key;
  }
}

// A number the user mistyped keeps the setting it had, in the window and in
// the file; the others typed with it are taken.
TEST_F(ProducerSettingsTest, AMistypedNumberKeepsItsSetting) {
  // Each case pairs a dialog edit with the main form member it feeds, through pointers to members;
  // kept is the text the file must still hold for that key.
  struct Case {
    vx::Edit TfmOptions::*edit;
    double TfmMain::*member;
    const char* section;
    const char* key;
    const char* kept;
  };
  const Case cases[] = {
      {&TfmOptions::cxTEMaxError, &TfmMain::MaxError, "Error", "Max", "3"},
      {&TfmOptions::cxTEDelPointVal, &TfmMain::VDelPoint, "Error", "VDelPoint", "1"},
      {&TfmOptions::cxTENotPayS, &TfmMain::NotPayS, "CalcPlochadPerim", "NotPayS", "1"},
      {&TfmOptions::cxTEProcPayPolotno, &TfmMain::ProcPay, "CalcPlochadPerim", "ProcPay", "50"},
      {&TfmOptions::cxTELenProfil, &TfmMain::LenBaget, "CalcPlochadPerim", "LenBaget", "2.5"},
      {&TfmOptions::EMinWidthPol, &TfmMain::MinWidthPol, "PrintProizv", "MinWidthPol", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto fm = Start();
    // The member's value right after the start, read through the pointer to member.
    const double before = (*fm).*c.member;
    TfmOptions& o = *fm->fmOptions;
    o.OnShow = [&o, &c] {
      o.FormShow();
      (o.*c.edit).SetText("2.5 м");
      o.cxTENameBlankPrintClient.SetText("Бланк");
    };
    services.ModalAnswers.push_back(vx::kIdOk);
    fm->dxBarButton8Click();
    EXPECT_EQ((*fm).*c.member, before);
    EXPECT_EQ(fm->PrintClientName, "Бланк");
    // The name change makes OK write the file, so the mistyped key must be written with its old
    // value, not dropped.
    EXPECT_EQ(ReadSettings().ReadString(c.section, c.key, ""), c.kept);
  }
}

// "Ok" with a field that is no number names it and keeps the dialog open on
// its page.
TEST_F(ProducerSettingsTest, OkNamesAFieldThatIsNoNumber) {
  struct Case {
    vx::Edit TfmOptions::*edit;
    const char* name;
    int page;
  };
  const Case cases[] = {
      {&TfmOptions::cxTEMaxError, "Максимальная погрешность", 1},
      {&TfmOptions::cxTENotPayS, "Не оплачиваемая площадь обрезков до", 2},
      {&TfmOptions::cxTELenProfil, "Длина багета", 2},
      {&TfmOptions::EMinWidthPol, "Исключать полотна с шириной < или =", 2},
  };
  auto fm = Start();
  TfmOptions& o = *fm->fmOptions;
  // The dialog gets the main form's message tables, so its boxes carry the texts checked here.
  o.MessageTexts = fm->MessageTexts.get();
  o.MessageCaptions = fm->MessageCaptions.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o.FormShow();
    // Every number field is set to "1" first, so only the field under test is wrong.
    for (vx::Edit* e : {&o.cxTEDelPointVal, &o.cxTEMaxError, &o.cxTENotPayS, &o.cxTEProcPayPolotno, &o.EMinWidthPol,
                        &o.cxTELenProfil})
      e->SetText("1");
    (o.*c.edit).SetText("abc-5");
    services.Messages.clear();
    // The result is reset to none before each click; a refused OK leaves it none and turns the
    // page control to the page holding the field (1 or 2).
    o.SetModalResult(vx::kIdNone);
    o.cxBOk.Click();
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_EQ(services.Messages[0].Text, std::string("Значение поля \"") + c.name + "\" не является числом!");
    EXPECT_EQ(o.ModalResult(), vx::kIdNone);
    EXPECT_EQ(o.PageControl.ActivePageIndex(), c.page);
    (o.*c.edit).SetText("2.5");
    services.Messages.clear();
    o.cxBOk.Click();
    EXPECT_TRUE(services.Messages.empty());
    EXPECT_EQ(o.ModalResult(), vx::kIdOk);
  }
}

// Settings.ini stays Windows-1251: a name it cannot hold whole is named with
// its characters; No keeps the dialog (or the dealer block) open and the file
// as it was, Yes stores the characters as "?".
TEST_F(ProducerSettingsTest, TextTheSettingsFileCannotHoldIsReported) {
  auto fm = Start();
  TfmOptions& o = *fm->fmOptions;
  o.MessageTexts = fm->MessageTexts.get();
  o.MessageCaptions = fm->MessageCaptions.get();
  o.FormShow();
  for (vx::Edit* e : {&o.cxTEDelPointVal, &o.cxTEMaxError, &o.cxTENotPayS, &o.cxTEProcPayPolotno, &o.EMinWidthPol,
                      &o.cxTELenProfil})
    e->SetText("1");
  // The check mark has no Windows-1251 form, so the box lists it; answering No keeps the result
  // none.
  o.cxTENameBlankPrintClient.SetText("Bon de commande ✓");
  o.SetModalResult(vx::kIdNone);
  services.MessageAnswers.push_back(vx::kIdNo);
  o.cxBOk.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "В поле \"Бланк для клиента: Название\" есть символы, которые нельзя сохранить в файле: ✓\n"
                                       "Они будут заменены на \"?\". Продолжить сохранение?");
  EXPECT_EQ(o.ModalResult(), vx::kIdNone);
  services.MessageAnswers.push_back(vx::kIdYes);
  // Yes lets OK close the dialog, with the mark to be stored as "?".
  o.cxBOk.Click();
  EXPECT_EQ(o.ModalResult(), vx::kIdOk);

  // The first click opens the dealer block; "Zoë" then meets the same check. No keeps the field
  // editable and the file unchanged, and Yes locks the block and stores "Zo?".
  const std::string before = SettingsBytes();
  fm->cxBSaveDialer.Click();
  fm->cxTENameDialer.SetText("Zoë");
  services.Messages.clear();
  services.MessageAnswers.push_back(vx::kIdNo);
  fm->cxBSaveDialer.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find("\"Дилер: Название\""), std::string::npos);
  EXPECT_TRUE(fm->cxTENameDialer.Enabled());
  EXPECT_EQ(SettingsBytes(), before);
  services.MessageAnswers.push_back(vx::kIdYes);
  fm->cxBSaveDialer.Click();
  EXPECT_FALSE(fm->cxTENameDialer.Enabled());
  EXPECT_EQ(ReadSettings().ReadString("Dialer", "FullName", ""), "Zo?");
}

// The shipped folder is read-only on an installed system (and the source
// tree when run from a build): the dialog's OK saves into the user's
// configuration folder, which the next start reads first.
TEST_F(ProducerSettingsTest, SavingGoesToTheUsersFolderAndIsReadBack) {
  // The bytes of the shipped file, which must still be there after the save.
  const std::string shipped = SettingsBytes();
  {
    // The inner block destroys this window before the files are checked and a second start reads
    // them.
    auto fm = Start();
    TfmOptions& o = *fm->fmOptions;
    o.OnShow = [&o] {
      o.FormShow();
      o.cxTELenProfil.SetText("4.25");
    };
    services.ModalAnswers.push_back(vx::kIdOk);
    fm->dxBarButton8Click();
    EXPECT_TRUE(services.Messages.empty());
  }
  std::string still;
  ASSERT_TRUE(vx::ReadFileBytes(paths.ProgramDir / "Settings.ini", still));
  EXPECT_EQ(still, shipped);
  ASSERT_TRUE(fs::exists(paths.ConfigDir / "Settings.ini"));
  auto fm = Start();
  // The second start reads the user's copy first, so the typed 4.25 comes back.
  EXPECT_EQ(fm->LenBaget, 4.25);
}

TEST_F(ProducerSettingsTest, ADialogThatIsCancelledWritesNothing) {
  auto fm = Start();
  const std::string bytes = SettingsBytes();
  // Cancel must leave the file byte for byte as it was.
  services.ModalAnswers.push_back(vx::kIdCancel);
  fm->dxBarButton8Click();
  EXPECT_EQ(SettingsBytes(), bytes);
}

TEST_F(ProducerSettingsTest, NeverWritesOverAFileThatNoLongerDeciphers) {
  auto fm = Start();
  const std::string damaged = "\x01\x02garbage that is not the producer's file";
  // The file in use is damaged after the start, while the window still holds good settings.
  ASSERT_TRUE(vx::WriteFileAtomic(SettingsPath(), damaged));
  // A setting changed: the file is to be written.
  TfmOptions& o = *fm->fmOptions;
  o.OnShow = [&o] {
    o.FormShow();
    // Toggling a checkbox makes the OK a real change, so a write is attempted.
    o.CBPrintError.SetChecked(!o.CBPrintError.Checked());
  };
  services.ModalAnswers.push_back(vx::kIdOk);
  fm->dxBarButton8Click();
  EXPECT_EQ(SettingsBytes(), damaged);
  ASSERT_EQ(services.Messages.size(), 1u);
  // The box has the damaged wording but not the closing line, and the window is not ended.
  EXPECT_EQ(services.Messages[0].Text, "Файл с настройками поврежден!\nОбратитесь к производителю за новым!");
}

// A user's copy that cannot be used (cut short, damaged, another producer's
// cipher, no dealer block) would stop every start although the shipped file
// is sound: it is renamed beside itself, the box names both names, and the
// shipped settings are used. A second damaged copy does not replace the
// first one set aside.
TEST_F(ProducerSettingsTest, ADamagedUserCopyIsSetAsideAndTheShippedOneUsed) {
  const vx::IniFile shipped = ReadSettings();
  vx::IniFile noDialer = shipped;
  noDialer.EraseSection("Dialer");
  // Cases: an empty file, garbage, plain text, another pass phrase, no dealer section, and the
  // first 10 bytes of a sound cipher.
  const std::string cases[] = {
      "",
      "\x01\x02garbage that is not the producer's file",
      "[Dialer]\nFullName=plain\n",
      EncipherSettings("[Dialer]\nFullName=x\n", "Some-other-pass-phrase-25"),
      EncipherSettings(noDialer.ToBytes()),
      EncipherSettings(shipped.ToBytes()).substr(0, 10),
  };
  const fs::path user = paths.ConfigDir / "Settings.ini";
  int n = 0;
  for (const std::string& damaged : cases) {
    SCOPED_TRACE(n);
    ++n;
    services.Messages.clear();
    // The configuration folder is created, as it need not exist before the first save.
    fs::create_directories(paths.ConfigDir);
    ASSERT_TRUE(vx::WriteFileAtomic(user, damaged));
    auto fm = Start();
    ASSERT_FALSE(fm->Terminated);
    // The first copy set aside takes the bare name; case n takes "-n", as in
    // "Settings.ini.damaged-3" for the third, because the earlier ones stay in the folder.
    const fs::path aside = paths.ConfigDir / (n == 1 ? std::string("Settings.ini.damaged")
                                                     : "Settings.ini.damaged-" + std::to_string(n));
    EXPECT_FALSE(fs::exists(user));
    std::string kept;
    ASSERT_TRUE(vx::ReadFileBytes(aside, kept));
    EXPECT_EQ(kept, damaged);
    ASSERT_EQ(services.Messages.size(), 1u);
    const std::string& text = services.Messages[0].Text;
    // The box must name the copy's old path, its new path and the shipped file.
    for (const fs::path& named : {user, aside, paths.ProgramDir / "Settings.ini"})
      EXPECT_NE(text.find(named.string()), std::string::npos) << text << "\n" << named;
    // The shipped values, read here from the shipped file itself.
    EXPECT_EQ(fm->LenBaget, std::stod(shipped.ReadString("CalcPlochadPerim", "LenBaget", "")));
    EXPECT_EQ(fm->cxTENameIspoln.Text(), shipped.ReadString("Ispolnitel", "FullName", ""));
  }
  // The shipped file itself is never renamed, damaged or not.
  ASSERT_TRUE(vx::WriteFileAtomic(paths.ProgramDir / "Settings.ini", "damaged"));
  auto fm = Start();
  EXPECT_TRUE(fm->Terminated);
  EXPECT_TRUE(fs::exists(paths.ProgramDir / "Settings.ini"));
}

// OK writes the user's copy only when a setting the dialog owns changed: an
// untouched dialog leaves the shipped file in use, so the producer's next
// shipped file still reaches this user. A change, and a change back, are
// written, and only the changed key differs from the file before.
TEST_F(ProducerSettingsTest, OkWritesTheUserCopyOnlyWhenASettingChanged) {
  const fs::path user = paths.ConfigDir / "Settings.ini";
  struct Case {
    std::function<void(TfmOptions&)> change;
    const char* section;
    const char* key;
  };
  // One change per kind of control: checkbox, radio group, number edit, text edit and spin edit.
  const Case cases[] = {
      {[](TfmOptions& o) { o.CBPrintError.SetChecked(!o.CBPrintError.Checked()); }, "Error", "Print"},
      {[](TfmOptions& o) { o.CBRoundPerim.SetChecked(!o.CBRoundPerim.Checked()); }, "CalcPlochadPerim", "RoundPerimetr"},
      {[](TfmOptions& o) { o.RGTypeError.SetItemIndex((o.RGTypeError.ItemIndex() + 1) % 3); }, "Error", "Type"},
      {[](TfmOptions& o) { o.RGTypeKoef.SetItemIndex(1 - o.RGTypeKoef.ItemIndex()); }, "KoefType", "Type"},
      {[](TfmOptions& o) { o.cxTEMaxError.SetText(o.cxTEMaxError.Text() + "1"); }, "Error", "Max"},
      {[](TfmOptions& o) { o.cxTENameBlankPrintClient.SetText(o.cxTENameBlankPrintClient.Text() + "!"); },
       "PrintClient", "Name"},
      {[](TfmOptions& o) { o.dxSECountPrintClient.SetText("7"); }, "CountPrint", "Client"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    fs::remove(user);
    auto fm = Start();
    TfmOptions& o = *fm->fmOptions;
    // Runs the dialog once through OK, changing the case's control only when asked.
    const auto ok = [&](bool change) {
      o.OnShow = [&o, &c, change] {
        o.FormShow();
        if (change) c.change(o);
      };
      services.ModalAnswers.push_back(vx::kIdOk);
      fm->dxBarButton8Click();
    };
    // An untouched OK leaves no user copy.
    ok(false);
    EXPECT_FALSE(fs::exists(user));
    const vx::IniFile before = ReadSettings();
    ok(true);
    ASSERT_TRUE(fs::exists(user));
    const vx::IniFile after = ReadSettings();
    // Every value but the changed one as it was.
    std::vector<std::string> was = Values(before), now = Values(after);
    const std::string prefix = std::string(c.section) + "/" + c.key + "=";
    // rfind from position 0 is a starts-with test on "section/key=".
    const auto changed = [&](const std::string& v) { return v.rfind(prefix, 0) == 0; };
    was.erase(std::remove_if(was.begin(), was.end(), changed), was.end());
    now.erase(std::remove_if(now.begin(), now.end(), changed), now.end());
    EXPECT_EQ(now, was);
    EXPECT_NE(after.ReadString(c.section, c.key, ""), before.ReadString(c.section, c.key, ""));
    // Untouched again: the copy is not written (a removed one stays away).
    fs::remove(user);
    ok(false);
    EXPECT_FALSE(fs::exists(user));
    // The streamed text is built only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  }
}

// The plain text of the settings never reaches a file.
bool AnyPlainSettingsOnDisk(const fs::path& root) {
  // Any regular file under the root that holds a [Dialer] or [Ispolnitel] header means deciphered
  // text was written out.
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    vx::ReadFileBytes(e.path(), bytes);
    if (bytes.find("[Dialer]") != std::string::npos || bytes.find("[Ispolnitel]") != std::string::npos) return true;
  }
  return false;
}

TEST_F(ProducerSettingsTest, DealerBlockIsSavedIntoTheFileAndLockedAgain) {
  auto fm = Start();
  // The first click opens the block: the name becomes editable and the button gets the caption
  // checked here.
  fm->cxBSaveDialer.Click();
  EXPECT_TRUE(fm->cxTENameDialer.Enabled());
  EXPECT_EQ(fm->cxBSaveDialer.Caption(), "Запомнить");
  fm->cxTENameDialer.SetText("Дилер «Север»");
  fm->cxILogoDialer.SetPicture(Solid(3, 2, 0xFF0000FF));
  // The second click stores the name, the logo and the state, locks the block and turns the
  // caption back.
  fm->cxBSaveDialer.Click();
  EXPECT_FALSE(fm->cxTENameDialer.Enabled());
  EXPECT_EQ(fm->cxBSaveDialer.Caption(), "Исправить");
  EXPECT_EQ(fm->DialerFullName, "Дилер «Север»");
  const vx::IniFile ini = ReadSettings();
  EXPECT_EQ(ini.ReadString("Dialer", "FullName", ""), "Дилер «Север»");
  // State holds the button's caption at the time of saving.
  EXPECT_EQ(ini.ReadString("Dialer", "State", ""), "Исправить");
  std::string logo;
  ASSERT_TRUE(ReadPictureFromIni(ini, kDealerLogoSection, logo));
  vx::Picture read;
  ASSERT_TRUE(vx::DecodeBitmap(logo, read));
  EXPECT_TRUE(vx::SamePicture(read, Solid(3, 2, 0xFF0000FF)));
  // The rewritten file must still be recognised as a producer file after the save.
  EXPECT_TRUE(IsProducerSettingsFile(ini));
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_FALSE(AnyPlainSettingsOnDisk(root));
}

// The first start builds ImgDia.bmp in the cache folder and stores its SHA-1 in
// HashLogo/DialerHash. A cache replaced together with a matching digest is shown as it is. A cache
// that no longer matches is rebuilt from the chunks, and the digest is stored again.
TEST_F(ProducerSettingsTest, LogoCacheIsTrustedOnlyWhileItsDigestMatches) {
  const vx::Picture red = Solid(2, 2, 0xFFFF0000);
  vx::IniFile ini = ReadSettings();
  WritePictureToIni(ini, kDealerLogoSection, vx::EncodeBitmap(red));
  WriteSettings(ini);
  {
    auto fm = Start();
    EXPECT_TRUE(vx::SamePicture(fm->DialerLogo, red));
  }
  // The cache was made and its digest stored in the file.
  const fs::path cache = paths.CacheDir / "ImgDia.bmp";
  ASSERT_TRUE(fs::exists(cache));
  EXPECT_EQ(ReadSettings().ReadString("HashLogo", "DialerHash", ""), FileSha1Hex(cache));
  {
    // With the digest matching, the cache is what is shown.
    const vx::Picture green = Solid(2, 2, 0xFF00FF00);
    ASSERT_TRUE(vx::WriteFileAtomic(cache, vx::EncodeBitmap(green)));
    vx::IniFile withHash = ReadSettings();
    withHash.WriteString("HashLogo", "DialerHash", FileSha1Hex(cache));
    WriteSettings(withHash);
    auto fm = Start();
    EXPECT_TRUE(vx::SamePicture(fm->DialerLogo, green));
  }
  {
    // A cache that differs from the digest is rebuilt from the chunks.
    ASSERT_TRUE(vx::WriteFileAtomic(cache, "not a bitmap"));
    auto fm = Start();
    EXPECT_TRUE(vx::SamePicture(fm->DialerLogo, red));
    // After the rebuild the stored digest matches the new cache file.
    EXPECT_EQ(ReadSettings().ReadString("HashLogo", "DialerHash", ""), FileSha1Hex(cache));
  }
  EXPECT_FALSE(AnyPlainSettingsOnDisk(root));
}

TEST_F(ProducerSettingsTest, ADamagedLogoIsLeftOutAndTheProgramStarts) {
  // One chunk is not hex at all; the other reads as hex but does not decode as a bitmap. In both
  // cases the logo stays empty and no box is shown.
  for (const char* chunk : {"ZZ", "424D00"}) {
    SCOPED_TRACE(chunk);
    vx::IniFile ini = ReadSettings();
    ini.EraseSection("DialerLogo");
    ini.WriteString("DialerLogo", "Count", "1");
    ini.WriteString("DialerLogo", "Pic0", chunk);
    WriteSettings(ini);
    auto fm = Start();
    EXPECT_FALSE(fm->Terminated);
    EXPECT_TRUE(fm->DialerLogo.Empty());
    EXPECT_TRUE(services.Messages.empty());
  }
}

}  // namespace

namespace {

// The folder picked in the dialog goes to the registry at once, although the dialog is then
// cancelled, while the window's own PathFactura keeps its value.
TEST_F(ProducerSettingsTest, AFolderChosenInTheDialogReachesTheRegistryAtOnce) {
  auto fm = Start();
  const std::string before = fm->PathFactura;
  TfmOptions& o = *fm->fmOptions;
  o.OnShow = [&o] {
    o.FormShow();
    o.BPathFactura.Click();
  };
  services.DialogAnswers.push_back(std::string("/srv/catalogue"));
  services.ModalAnswers.push_back(vx::kIdCancel);
  fm->dxBarButton8Click();
  EXPECT_EQ(vx::ReadRegistryValue(paths, "SOFTWARE\\Velarix", "PathFactura"), "/srv/catalogue");
  EXPECT_EQ(fm->PathFactura, before);
}

// A folder whose name the registry file cannot hold is not stored changed:
// the user is told, and the next start keeps the folder it had.
TEST_F(ProducerSettingsTest, AFolderTheRegistryCannotHoldIsRefusedWithAMessage) {
  auto fm = Start();
  TfmOptions& o = *fm->fmOptions;
  o.OnShow = [&o] {
    o.FormShow();
    o.BPathFactura.Click();
    o.BPathSettings.Click();
  };
  // The first folder is refused with a box naming it, and its registry value stays empty; the
  // second, with Cyrillic and a percent sign, is stored as typed.
  services.DialogAnswers.push_back(std::string("/home/José/каталог"));
  services.DialogAnswers.push_back(std::string("/srv/Настройки 100%"));
  services.ModalAnswers.push_back(vx::kIdCancel);
  fm->dxBarButton8Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find("José"), std::string::npos);
  EXPECT_EQ(vx::ReadRegistryValue(paths, "SOFTWARE\\Velarix", "PathFactura"), "");
  EXPECT_EQ(vx::ReadRegistryValue(paths, "SOFTWARE\\Velarix", "PathSettings"), "/srv/Настройки 100%");
}

TEST_F(ProducerSettingsTest, TheLanguageInUseIsNotReadAgain) {
  fs::create_directories(paths.ProgramDir / "Language");
  ASSERT_TRUE(vx::WriteFileAtomic(paths.ProgramDir / "Language" / "ListLanguage.txt", "Velarix_rus.lng\r\n"));
  ASSERT_TRUE(vx::WriteFileAtomic(paths.ProgramDir / "Language" / "Velarix_rus.lng",
                                  "[Language]\nName=Russian\nType=ForVelarix\n"));
  auto fm = Start();
  // The dealer block is opened, so a reload of the settings would show in the button caption.
  fm->cxBSaveDialer.Click();
  ASSERT_EQ(fm->cxBSaveDialer.Caption(), "Запомнить");
  services.ModalAnswers.push_back(vx::kIdOk);
  fm->dxBarButton8Click();
  // The one language listed stays selected after OK.
  EXPECT_EQ(fm->fmOptions->cxCBLanguage.ItemIndex(), 0);
  // A reload would have put "Исправить" back on the button.
  EXPECT_EQ(fm->cxBSaveDialer.Caption(), "Запомнить");
}

}  // namespace

namespace {

TEST_F(ProducerSettingsTest, TheDealerPicksALogoOnlyWhileTheBlockIsOpen) {
  const fs::path good = root / "logo.bmp";
  const fs::path bad = root / "broken.bmp";
  ASSERT_TRUE(vx::WriteFileAtomic(good, vx::EncodeBitmap(Solid(4, 3, 0xFF00FF00))));
  ASSERT_TRUE(vx::WriteFileAtomic(bad, "BM not really"));
  auto fm = Start();
  // While the block is locked, the logo button opens no file dialog.
  fm->cxBELogoDialerButton.Click();  // read-only: no dialog at all
  EXPECT_TRUE(services.FileDialogs.empty());
  fm->cxBSaveDialer.Click();
  ASSERT_TRUE(fm->cxBELogoDialer.Enabled());
  services.DialogAnswers.push_back(bad.string());
  fm->cxBELogoDialerButton.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  // A file that does not decode leaves the picture empty and shows one box.
  EXPECT_EQ(services.Messages[0].Text, "Файл поврежден! Открыть не возможно!");
  EXPECT_TRUE(fm->cxILogoDialer.GetPicture().Empty());
  services.DialogAnswers.push_back(good.string());
  fm->cxBELogoDialerButton.Click();
  EXPECT_TRUE(vx::SamePicture(fm->cxILogoDialer.GetPicture(), Solid(4, 3, 0xFF00FF00)));
  // A good file fills the picture and puts its path in the edit.
  EXPECT_EQ(fm->cxBELogoDialer.Text(), good.string());
  fm->cxBSaveDialer.Click();
  // Closing the block moves the picked picture into DialerLogo.
  EXPECT_TRUE(vx::SamePicture(fm->DialerLogo, Solid(4, 3, 0xFF00FF00)));
}

}  // namespace

namespace {

TEST(OptionsDialogLanguage, RelabelsFromTheFileOrTheDefaults) {
  const fs::path root = FreshTestFolder("vx_options_lang_");
  fs::create_directories(root);
  const fs::path file = root / "test.lng";
  // Two keys carry a leading space; QDel being relabelled shows keys are matched without it.
  ASSERT_TRUE(vx::WriteFileAtomic(file, "[FormOptions]\nTypeError1=Mean\n ChangeLanguage=Language\n QDel=Merge\n"));
  vx::ScriptedServices services;
  const vx::PlatformPaths paths = vx::PlatformPaths::UnderRoot(root);
  TfmOptions o(services, paths);
  o.SetCaption("design");
  o.LoadLanguage(file.string());
  // Only the middle radio item comes from the file; the other two keep their defaults.
  EXPECT_EQ(o.RGTypeError.Items(), (std::vector<std::string>{"Общая", "Mean", "Максимальная"}));
  EXPECT_EQ(o.GBLanguage.Caption(), "Language/Change the language");
  EXPECT_EQ(o.cxCBDelPoint.Caption(), "Merge");
  // The caption set beforehand is replaced by the default, as the file has no caption key;
  // LComment1 keeps its default for the same reason.
  EXPECT_EQ(o.Caption(), "Настройки");
  EXPECT_EQ(o.LComment1.Caption(), "H - ширина полотна (не растянутая)");
  fs::remove_all(root);
}

}  // namespace
