/*
 * Tests how the main form starts up, using CreateApplicationForms with a scripted services object
 * and per-test folders from StartFolders. It checks the document's start values, how folders are
 * chosen from the registry file and the default install folder, the window's look, the mapping of
 * tabs to pages, the close question, and the help menu's links and error messages. It also checks
 * that a file named on the command line reaches the recent list. The services object supplies
 * queued message-box answers and records every message and logged call, and the tests compare
 * those records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "startfolders.h"
#include "platform/paths.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"

namespace fs = std::filesystem;

namespace {

// Every test gets its own folders; nothing touches the real home.
class MainFormTest : public ::testing::Test {
 protected:
  // The root is removed before use so that leftovers from an earlier run can never be read as
  // registry or settings files. Only the program folder is created here; the temp folder, for
  // example, must be made by start-up itself.
  void SetUp() override {
    root = FreshTestFolder("vx_main_");
    fs::remove_all(root);
    paths = StartFolders(root);
    fs::create_directories(paths.ProgramDir);
  }
  void TearDown() override { fs::remove_all(root); }

  // Callers pass only key=value lines, because the program's section header is prepended here. A
  // failed ASSERT inside this void helper returns from the helper only, not from the whole test.
  void WriteRegistry(const std::string& body) {
    fs::create_directories(paths.UserRegistry.parent_path());
    ASSERT_TRUE(vx::WriteFileAtomic(paths.UserRegistry, "[SOFTWARE\\Velarix]\n" + body));
  }
  // Each call builds a whole new form set over the same services and paths, so anything a start
  // leaves on disk, such as the recent list, is seen by the next start; args are the command-line
  // arguments.
  std::unique_ptr<TfmMain> Start(std::vector<std::string> args = {}) {
    return CreateApplicationForms(services, paths, std::move(args));
  }

  fs::path root;
  vx::PlatformPaths paths;
  vx::ScriptedServices services;
};

// The names are compared as one whole list, so inserting, renaming or moving any start-up step
// makes this test fail.
TEST_F(MainFormTest, StartupRunsItsStepsInOrder) {
  std::vector<std::string> names;
  for (const auto& step : TfmMain::StartupSteps()) names.push_back(step.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"form", "build switches", "pictures and message tables",
                                             "program folders", "firm picture", "page tabs", "registry folders",
                                             "user settings",
                                             "producer settings", "order database", "material catalogue",
                                             "language file", "order page", "document reset", "wait box",
                                             "recent files", "controls", "cutting controls", "order list",
                                             "command-line file"}));
}

// Starts with no arguments and no registry, so every value below is the built-in default.
TEST_F(MainFormTest, StartValuesOfTheDocument) {
  auto fm = Start();
  EXPECT_FALSE(fm->DatabaseMode || fm->FirmEdition || fm->BrandEdition);
  EXPECT_TRUE(fm->FirmVersion.empty() && fm->FirmImage.GetPicture().Empty());
  ASSERT_TRUE(fm->BasePoints && fm->Lines && fm->Contour && fm->LevelLines && fm->UndoList && fm->RedoList);
  EXPECT_EQ(fm->BasePoints->Count() + fm->Lines->Count() + fm->Contour->Count(), 0);
  // Null, not empty: later steps test whether the outline was ever built.
  EXPECT_EQ(fm->CutContour, nullptr);
  EXPECT_EQ(fm->CutPoints, nullptr);
  EXPECT_EQ(fm->UserPanels, nullptr);
  EXPECT_FALSE(fm->CurMaterial.has_value());
  ASSERT_TRUE(fm->Materials && fm->MultiMaterials && fm->UserMaterials && fm->Colors);
  ASSERT_TRUE(fm->RulerLines1 && fm->RulerLines2 && fm->RulerLines3);
  EXPECT_EQ(fm->ZoomFactor, 1.0);
  EXPECT_EQ(fm->PrintMode, 0);
  EXPECT_TRUE(fm->OnePage);
  EXPECT_TRUE(fm->StretchEditsLive);
  EXPECT_TRUE(fm->SyncLastCornerName);
  EXPECT_TRUE(fm->TrackLineNameEdits);
  EXPECT_TRUE(fm->AnchorEditsLive);
  EXPECT_FALSE(fm->HasFilePath || fm->BaseBuilt || fm->CuttingDone || fm->StepBuildMode);
  // An untouched new document has nothing to save.
  EXPECT_FALSE(fm->Modified);
  EXPECT_EQ(fm->dxRibbon1.DocumentName(), "Новый.vx");
  EXPECT_EQ(fm->FilePath, "");
  EXPECT_EQ(fm->DefLanguage, "Velarix_rus.lng");
  EXPECT_EQ(fm->MaxError, 3.0);
  EXPECT_EQ(fm->ProcPay, 50.0);
  EXPECT_EQ(fm->LenBaget, 2.5);
  EXPECT_TRUE(fm->SaveLogoDialer);
  EXPECT_FALSE(fm->SaveLogoProiz);
  EXPECT_TRUE(fm->IspolnLogo.Empty() && fm->DialerLogo.Empty());
  // These counts equal the sizes of the built-in tables checked in messagetables_test: 196 texts,
  // 9 captions and 26 line names.
  EXPECT_EQ(fm->MessageTexts->Count(), 196);
  EXPECT_EQ(fm->MessageCaptions->Count(), 9);
  EXPECT_EQ(fm->DopLineNames->Count(), 26);
  ASSERT_TRUE(fm->fmProgressBar && fm->fmOptionProiz);
  EXPECT_EQ(fm->fmProgressBar->Caption(), "Подождите");
  EXPECT_EQ(fm->fmOptionProiz->MOptionInfa.Lines().size(), 7u);
  EXPECT_TRUE(services.Log.empty());  // a start-up without trouble asks nothing
}

TEST_F(MainFormTest, FoldersOnAFirstStartWithoutRegistry) {
  auto fm = Start();
  EXPECT_EQ(fm->ProgramDir, vx::FolderText(paths.ProgramDir, false));
  // The temp folder text must end in a slash, and start-up must also create the folder on disk.
  EXPECT_EQ(fm->TempDir.back(), '/');
  EXPECT_TRUE(fs::is_directory(paths.TempDir));
  // No catalogue in the default folder: the program folder serves.
  EXPECT_EQ(fm->PathFactura, fm->ProgramDir);
  // The shipped settings are read from the program folder; what is saved
  // goes to the user's configuration folder.
  EXPECT_EQ(fm->PathSettings, vx::FolderText(paths.ConfigDir, false));
  EXPECT_EQ(fm->LanguageFile, fm->ProgramDir + "/Language/Velarix_rus.lng");
}

// Only a Factura.ini file in the default install folder makes that folder the catalogue folder;
// the file needs nothing beyond its section header.
TEST_F(MainFormTest, CatalogueInTheDefaultFolderKeepsThatFolder) {
  fs::create_directories(paths.DefaultInstallDir);
  ASSERT_TRUE(vx::WriteFileAtomic(paths.DefaultInstallDir / "Factura.ini", "[Factura]\n"));
  auto fm = Start();
  EXPECT_EQ(fm->PathFactura, vx::FolderText(paths.DefaultInstallDir, false));
}

// The registry paths do not exist, yet they are taken exactly as written and start-up does not
// terminate.
TEST_F(MainFormTest, RegistryFoldersAreUsedUnchecked) {
  WriteRegistry("PathFactura=/nowhere/factura\nPathSettings=/nowhere/settings\n");
  auto fm = Start();
  EXPECT_EQ(fm->PathFactura, "/nowhere/factura");
  // No settings file there: the program folder's is read, and what is saved
  // still goes to the folder the registry names.
  EXPECT_FALSE(fm->Terminated);
  EXPECT_EQ(fm->PathSettings, "/nowhere/settings");
}

// The command-line path is only handed on through Arguments here. Every page tab is hidden, so the
// ribbon alone switches pages.
TEST_F(MainFormTest, ShownWindowHasItsLookAndHidesPageTabs) {
  auto fm = Start({"/tmp/order.vx"});
  fm->FormShow();
  EXPECT_EQ(fm->Caption(), "Velarix");
  EXPECT_EQ(fm->dxRibbon1.ColorScheme(), "Black");
  EXPECT_EQ(fm->dxRibbon1.TabCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(fm->cxPageControl1.Page(i)->TabVisible());
  EXPECT_FALSE(fm->dxBLBSelectClient.Visible());
  EXPECT_FALSE(fm->cxGBListZakaz.Visible());
  EXPECT_FALSE(fm->dxBLBSite.Visible());
  EXPECT_EQ(fm->Arguments(), (std::vector<std::string>{"/tmp/order.vx"}));
}

// Tabs are visited out of order, so the page index must follow the tab index directly rather than
// depend on the previous page.
TEST_F(MainFormTest, EveryTabShowsItsPage) {
  auto fm = Start();
  fm->CurMaterial = CMaterial{};  // the cutting tab opens only with a material
  for (int tab : {3, 1, 4, 2, 0}) {
    fm->dxRibbon1.SetActiveTabIndex(tab);
    EXPECT_EQ(fm->cxPageControl1.ActivePageIndex(), tab);
  }
}

// The close question, each answer and what follows from it.
struct CloseCase {
  const char* name;
  bool modified;
  // Queued message-box results, consumed in order by each question that is asked.
  std::vector<int> answers;
  // saves is what the save callback returns; saveCalls and questions are the expected numbers of
  // callback calls and message boxes.
  bool saves;
  bool mayClose;
  int saveCalls;
  int questions;
};

class CloseQuery : public MainFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuery, DecidesAsTheUserAnswered) {
  const CloseCase c = GetParam();
  auto fm = Start();
  fm->FilePath = "/home/u/Кухня.vx";
  services.MessageAnswers.assign(c.answers.begin(), c.answers.end());
  int saveCalls = 0;
  // The modified flag and the path are passed separately from the form, and the question text
  // embeds that path.
  bool mayClose = QueryCloseDocument(services, *fm, c.modified, fm->FilePath, [&] {
    ++saveCalls;
    return c.saves;
  });
  EXPECT_EQ(mayClose, c.mayClose);
  EXPECT_EQ(saveCalls, c.saveCalls);
  ASSERT_EQ(static_cast<int>(services.Messages.size()), c.questions);
  if (c.questions) {
    EXPECT_EQ(services.Messages[0].Text, "Сохранить текущие изменения в файле /home/u/Кухня.vx?");
    EXPECT_EQ(services.Messages[0].Caption, "Сохранение");
    EXPECT_EQ(services.Messages[0].Flags, vx::kMbYesNoCancel | vx::kMbIconQuestion);
  }
}

// Unmodified closes without asking. Cancel keeps the document. No closes without saving. Yes calls
// save once and closes only when save returns true.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuery,
    ::testing::Values(CloseCase{"Unmodified", false, {}, false, true, 0, 0},
                      CloseCase{"Cancel", true, {vx::kIdCancel}, true, false, 0, 1},
                      CloseCase{"No", true, {vx::kIdNo}, true, true, 0, 1},
                      CloseCase{"YesSaved", true, {vx::kIdYes}, true, true, 1, 1},
                      CloseCase{"YesSaveCancelledOrFailed", true, {vx::kIdYes}, false, false, 1, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// The first exit answers Yes, but the save does not complete, so the form stays shown and still
// modified. The second exit answers No, and the form is hidden.
TEST_F(MainFormTest, ExitKeepsAModifiedDocumentThatWasNotSaved) {
  auto fm = Start();
  fm->Modified = true;
  services.MessageAnswers = {vx::kIdYes, vx::kIdNo};
  fm->dxBExit.Click();
  EXPECT_TRUE(fm->Visible());
  EXPECT_EQ(fm->Modified, true);
  fm->dxBExit.Click();
  EXPECT_FALSE(fm->Visible());
  EXPECT_EQ(services.Log.back(), "HideForm|fmMain");
}

TEST_F(MainFormTest, HelpMenuOpensLinksAndTheAboutBox) {
  auto fm = Start();
  fm->TextProgramm = "Программа";
  fm->TextAbout = "О программе, Версия";
  const fs::path help = paths.ProgramDir / "Velarix.html";
  ASSERT_TRUE(vx::WriteFileAtomic(help, "<html></html>"));
  // The log below shows that button 11 opens the help file, 14 the mail link and 12 the about box,
  // whose text is TextAbout followed by the version.
  fm->dxBarLargeButton11.Click();
  fm->dxBarLargeButton14.Click();
  fm->dxBarLargeButton12.Click();
  ASSERT_EQ(services.Log.size(), 3u);
  EXPECT_EQ(services.Log[0], "ShellOpen|" + help.string() + " -> ok");
  EXPECT_EQ(services.Log[1], "ShellOpen|" + MailLink(kDeveloperMail, "Программа Velarix") + " -> ok");
  EXPECT_EQ(services.Log[2], "ShowModal|fmAbout|О программе, Версия 1.22 -> 2");
  EXPECT_TRUE(services.Messages.empty());
  // With no browser or mail program each link says what it could not open.
  services.ShellSucceeds = false;
  // Button 13 opens the program site. With ShellSucceeds false, each link gives exactly one stop
  // message that contains its target.
  for (vx::Button* link : {&fm->dxBarLargeButton13, &fm->dxBarLargeButton14}) {
    services.Messages.clear();
    link->Click();
    ASSERT_EQ(services.Messages.size(), 1u);
    const std::string target = link == &fm->dxBarLargeButton13 ? std::string(kProgramSite)
                                                                : MailLink(kDeveloperMail, "Программа Velarix");
    EXPECT_NE(services.Messages[0].Text.find(target), std::string::npos) << services.Messages[0].Text;
    EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconStop);
  }
}

// The help guide is the program's own file: its absence or a desktop that
// cannot show it is said, with the path, instead of nothing happening.
TEST_F(MainFormTest, HelpThatIsMissingOrNotOpenedIsReported) {
  auto fm = Start();
  const fs::path help = paths.ProgramDir / "Velarix.html";
  fm->dxBarLargeButton11.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Файл справки не найден:\n" + help.string());
  EXPECT_EQ(services.Messages[0].Caption, "Ошибка");
  // The help file has not been written yet, so no ShellOpen call may be the last thing logged.
  EXPECT_TRUE(services.Log.empty() || services.Log.back().rfind("ShellOpen", 0) != 0);

  ASSERT_TRUE(vx::WriteFileAtomic(help, "<html></html>"));
  // Now the file exists but the shell fails, which gives a second, different message with the same
  // path.
  services.ShellSucceeds = false;
  fm->dxBarLargeButton11.Click();
  ASSERT_EQ(services.Messages.size(), 2u);
  EXPECT_EQ(services.Messages[1].Text, "Не удалось открыть файл справки в браузере:\n" + help.string());
}

// The shipped guide exists and is the one the command opens.
TEST(HelpGuide, ShipsInTheDataFolder) {
  std::string html;
  // The guide is read from the source data folder, not from the test folders; it must declare
  // Russian and mention every tab title.
  ASSERT_TRUE(vx::ReadFileBytes(fs::path(VELARIX_SOURCE_DATA_DIR) / "Velarix.html", html));
  EXPECT_NE(html.find("<html lang=\"ru\""), std::string::npos);
  for (const char* tab : {"Информация о заказе", "Базовый чертеж", "Дополнительные формы", "Раскрой", "Печать"}) {
    EXPECT_NE(html.find(tab), std::string::npos) << tab;
  }
}

// A file named from the terminal relative to the folder the program started
// in is kept by its whole path: started later from elsewhere, the recent list
// still opens it.
TEST_F(MainFormTest, AFileNamedRelativelyIsKeptByItsWholePath) {
  const fs::path work = root / "work";
  fs::create_directories(work / "files");
  // The stored document is copied under work/files so that it can be named relative to work.
  fs::copy_file(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx", work / "files" / "full.vx");
  const fs::path whole = work / "files" / "full.vx";
  // Back restores the process's current folder on every exit from the test, including a failed
  // ASSERT, so later tests do not run inside the removed root.
  struct Back {
    fs::path folder;
    ~Back() { fs::current_path(folder); }
  } back{fs::current_path()};
  // A plain relative name and one containing . and .. must both resolve to the same whole path.
  for (const std::string& named : {std::string("files/full.vx"), std::string("./files/../files/full.vx")}) {
    SCOPED_TRACE(named);
    fs::current_path(work);
    {
      auto fm = Start({named});
      EXPECT_EQ(fm->FilePath, whole.string());
      EXPECT_EQ(fm->dxRibbon1.DocumentName(), whole.string());
      ASSERT_FALSE(fm->dxRibbon1.RecentItems().empty());
      EXPECT_EQ(fm->dxRibbon1.RecentItems().front(), whole.string());
      // The form is closed and destroyed before the next start, which must find the whole path as
      // its first recent item.
      fm->FormClose();
    }
    // From root the relative name no longer leads to the file, so only a stored whole path can
    // open it.
    fs::current_path(root);
    auto later = Start();
    ASSERT_FALSE(later->dxRibbon1.RecentItems().empty());
    EXPECT_EQ(later->dxRibbon1.RecentItems().front(), whole.string());
    later->dxRibbon1.ClickRecentItem(0);
    EXPECT_EQ(later->FilePath, whole.string());
  }
}

}  // namespace

// The mail link's subject comes from the language file: nothing in it may
// add recipients, headers or a body to the mail the desktop opens.
TEST(MailLinkText, PartsArePercentEscaped) {
  // Every subject byte outside plain letters and digits is percent-escaped, including non-ASCII
  // letters, &, =, ?, #, @ and line breaks. In the address, ? and = are escaped but @ is kept. An
  // empty subject leaves nothing after Subject=.
  EXPECT_EQ(MailLink("dev@velarix.example", "Программа Velarix"),
            "mailto:dev@velarix.example?Subject=%D0%9F%D1%80%D0%BE%D0%B3%D1%80%D0%B0%D0%BC%D0%BC%D0%B0%20Velarix");
  EXPECT_EQ(MailLink("dev@velarix.example", "x&cc=evil@example.org&body=\r\nhi?#"),
            "mailto:dev@velarix.example?Subject=x%26cc%3Devil%40example.org%26body%3D%0D%0Ahi%3F%23");
  EXPECT_EQ(MailLink("a?cc=b@c", ""), "mailto:a%3Fcc%3Db@c?Subject=");
}
