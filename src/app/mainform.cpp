#include "app/mainform.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "app/links.h"
#include "app/messagetables.h"
#include "app/optionsform.h"
#include "firm/catalogue.h"

namespace {

constexpr const char* kRegistryKey = "SOFTWARE\\Velarix";
constexpr int kMessageSaveChanges = 90;
constexpr const char* kHelpFile = "Velarix.html";

}  // namespace

std::unique_ptr<TfmMain> CreateApplicationForms(vx::Services& services, vx::PlatformPaths paths,
                                                std::vector<std::string> args, EditionSwitches editions) {
  auto main = std::make_unique<TfmMain>(services, std::move(paths), std::move(args), editions);
  main->fmOptionProiz = std::make_unique<TfmOptionProiz>(services);
  main->fmOptions = std::make_unique<TfmOptions>(services, main->Platform());
  main->fmOptionProiz->OnShow = [form = main->fmOptionProiz.get(), &ribbon = main->dxRibbon1] {
    form->ColorScheme = ribbon.ColorScheme();
  };
  return main;
}

const std::vector<TfmMain::StartupStep>& TfmMain::StartupSteps() {
  // Later steps rely on earlier ones: the message tables exist before anything
  // can show a message, the folders before any file is read.
  static const std::vector<StartupStep> steps = {
      {"form", &TfmMain::BuildForm},
      {"build switches", &TfmMain::SetBuildSwitches},
      {"pictures and message tables", &TfmMain::CreatePicturesAndMessageTables},
      {"program folders", &TfmMain::SetProgramFolders},
      {"firm picture", &TfmMain::LoadFirmImage},
      {"page tabs", &TfmMain::HidePageTabs},
      {"registry folders", &TfmMain::ReadRegistryFolders},
      {"user settings", &TfmMain::LoadUserSettings},
      {"producer settings", &TfmMain::LoadProducerSettings},
      {"order database", &TfmMain::OpenOrderDatabase},
      {"material catalogue", &TfmMain::LoadMaterialCatalogue},
      {"language file", &TfmMain::ReadLanguageFile},
      {"order page", &TfmMain::ShowOrderInfoPage},
      {"document reset", &TfmMain::ResetDocument},
      {"wait box", &TfmMain::CreateWaitBox},
      {"recent files", &TfmMain::LoadRecentFiles},
      {"controls", &TfmMain::FinishControls},
      {"cutting controls", &TfmMain::ConnectCuttingHandlers},
      {"order list", &TfmMain::ShowOrderDatabase},
      {"command-line file", &TfmMain::OpenCommandLineFile},
  };
  return steps;
}

TfmMain::TfmMain(vx::Services& services, vx::PlatformPaths paths, std::vector<std::string> args,
                 EditionSwitches editions)
    : vx::Form("fmMain", "Velarix", 1280, 820), services_(services), platform_(std::move(paths)),
      args_(std::move(args)), editions_(editions) {
  SetServices(&services_);
  MinWidth = 600;
  MinHeight = 612;
  // Without producer settings the program ends; nothing after that step runs.
  for (const StartupStep& step : StartupSteps()) {
    (this->*step.Run)();
    if (Terminated) return;
  }
}

TfmMain::~TfmMain() = default;

void TfmMain::SetBuildSwitches() {
  DatabaseMode = editions_.DatabaseMode;
  FirmEdition = editions_.FirmEdition;
  BrandEdition = false;
  if (FirmEdition) {
    FirmVersion = "3.1.22";
    FirmWebAddress = "www.example.com";
  }
}

void TfmMain::CreatePicturesAndMessageTables() {
  IspolnLogo = vx::Picture{};
  DialerLogo = vx::Picture{};
  MessageTexts = std::make_unique<CMessageTextArray>(BuiltinMessageTable(kMessageTextsSection));
  MessageCaptions = std::make_unique<CMessageTextArray>(BuiltinMessageTable(kMessageCaptionsSection));
  DopLineNames = std::make_unique<CMessageTextArray>(BuiltinMessageTable(kDopLineNamesSection));
}

void TfmMain::SetProgramFolders() {
  ProgramDir = vx::FolderText(platform_.ProgramDir, false);
  TempDir = vx::FolderText(platform_.TempDir, true);
  // The folder may not exist on a first start; files written there later
  // report their own failure.
  platform_.EnsureWritableDirs();
}

void TfmMain::HidePageTabs() {
  for (int i = 0; i < cxPageControl1.PageCount(); ++i) cxPageControl1.Page(i)->SetTabVisible(false);
  for (int i = 0; i < PCInfoZakaz.PageCount(); ++i) PCInfoZakaz.Page(i)->SetTabVisible(false);
  for (int i = 0; i < cxPCMultifact.PageCount(); ++i) cxPCMultifact.Page(i)->SetTabVisible(false);
}

void TfmMain::ReadRegistryFolders() {
  // Without a folder in the registry the user's own copy comes first, then
  // the shipped one; the data folder itself is never written.
  const std::string config = vx::FolderText(platform_.ConfigDir, false);
  const auto hasCatalogue = [](const std::string& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(vx::JoinPath(folder, "Factura.ini")), ec);
  };
  PathFactura = vx::ReadRegistryValue(platform_, kRegistryKey, "PathFactura");
  if (PathFactura.empty()) {
    for (const std::string& folder : {config, vx::FolderText(platform_.DefaultInstallDir, false), ProgramDir}) {
      PathFactura = folder;
      if (hasCatalogue(folder)) break;
    }
  }
  PathSettings = vx::ReadRegistryValue(platform_, kRegistryKey, "PathSettings");
  if (PathSettings.empty()) PathSettings = config;
}

void TfmMain::ReadLanguageFile() {
  LanguageFile = vx::JoinPath(vx::JoinPath(ProgramDir, "Language"), DefLanguage);
  // The built-in texts are the default file's: without that file nothing is
  // missed. Another language gone, or any language file that is no ini, is
  // told.
  const vx::IniFile ini{std::filesystem::path(LanguageFile)};
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(LanguageFile), ec)) {
    if (DefLanguage != kDefaultLanguageFile)
      StartupSettingsNotes.push_back(
          FormatTemplate(MessageText(MessageTexts.get(), kMessageSettingsFileMissing), {LanguageFile}));
  } else if (ini.LoadFailed() || ini.ReadSections().empty()) {
    StartupSettingsNotes.push_back(
        FormatTemplate(MessageText(MessageTexts.get(), kMessageSettingsFileDamaged), {LanguageFile}));
  }
  LoadLanguage(LanguageFile);
  // The list's item that opens the catalogue speaks the chosen language.
  if (!DatabaseMode) FillMaterialCombo({});
  ShowStartupSettingsNotes();
}

void TfmMain::ShowStartupSettingsNotes() {
  if (StartupSettingsNotes.empty()) return;
  std::string lines;
  for (const std::string& note : StartupSettingsNotes) lines += (lines.empty() ? "" : "\n") + note;
  StartupSettingsNotes.clear();
  ShowMessage(kMessageStartedWithDefaults, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation, lines);
}

void TfmMain::ShowOrderInfoPage() { PCInfoZakaz.SetActivePageIndex(FirmEdition ? 1 : 0); }

void TfmMain::CreateWaitBox() {
  fmProgressBar = std::make_unique<TfmProgressBar>(services_);
  fmProgressBar->OnShow = [this] { fmProgressBar->ColorScheme = dxRibbon1.ColorScheme(); };
}

void TfmMain::FinishControls() {
  cxILogoIspoln.AutoSize = true;
  cxILogoDialer.AutoSize = true;
  StretchEditsLive = true;
  OnePage = true;
  // The producer's site item makes sense only with an address it may open.
  dxBLBSite.SetVisible(!vx::WebLink(SiteURL).empty());
}

// --- the window's look and events

void TfmMain::ApplyWindowLook() {
  dxRibbon1.SetColorScheme("Black");
  SetCaption("Velarix");
  // The database-only controls stay hidden outside the database mode.
  for (vx::Control* c : std::initializer_list<vx::Control*>{&dxBLBSelectClient, &dxBLBSelectFactura, &dxBCProfil,
                                                            &dxBBAllList, &cxGBListZakaz, &cxBSelectDialer}) {
    c->SetVisible(DatabaseMode);
  }
  // Nothing fills the printing-picture combo or reads its choice: an empty
  // list the user could open would do nothing.
  dxBCArt.SetVisible(false);
}

void TfmMain::FormShow() {
  dxRibbonStatusBar1Resize();
  ApplyWindowLook();
}

void TfmMain::FormActivate() { ApplyWindowLook(); }

void TfmMain::FormResize() {
  // Equal scale alone only ever widens a range, so a chart made narrow and
  // wide again would keep a shrunken drawing: the shown one is fitted anew.
  switch (cxPageControl1.ActivePageIndex()) {
    case kBaseDrawingPage: FitChart1(); break;
    case kFormsPage: FitChart2(); break;
    case kCuttingPage: FitChart3(); break;
    default: break;
  }
  ApplyWindowLook();
}

void TfmMain::dxRibbonStatusBar1Resize() {}

// --- closing

bool QueryCloseDocument(vx::Services& services, const LanguageTexts& texts, bool modified,
                        const std::string& filePath, const std::function<bool()>& save) {
  if (!modified) return true;
  const std::string name = filePath.empty() ? texts.TextNewDoc : filePath;
  const std::string text = FormatText(*texts.MessageTexts, kMessageSaveChanges, name);
  const std::string caption = GetMessageText(texts.MessageCaptions.get(), kCaptionSaving);
  switch (services.MessageBox(text, caption, vx::kMbYesNoCancel | vx::kMbIconQuestion)) {
    case vx::kIdNo:
      return true;
    case vx::kIdYes:
      // Closing after a cancelled or failed save would lose the document.
      return save();
    default:
      return false;
  }
}

void TfmMain::dxBExitClick() { Close(); }

bool TfmMain::QuerySaveChanges() {
  return QueryCloseDocument(services_, *this, Modified, FilePath, [this] { return SaveDocument(); });
}

void TfmMain::FormCloseQuery(bool& canClose) { canClose = QueryLeaveDocument(); }

void TfmMain::FormClose() {
  // Both go to the state folder: one that cannot be written fails both, and
  // one box tells it.
  std::vector<std::string> failures(2);
  const bool settings = SaveUserSettings(&failures[0]);
  const bool recent = SaveRecentFiles(&failures[1]);
  // The settings row would put the user's view options back at the next start.
  StoreViewSettingsInDatabase();
  if (settings && recent) return;
  std::string lines;
  for (const std::string& failure : failures) {
    if (failure.empty()) continue;
    if (!lines.empty()) lines += '\n';
    lines += failure;
  }
  services_.MessageBox(FormatTemplate(MessageText(MessageTexts.get(), kMessageSettingsNotSaved), {lines}),
                       GetMessageText(MessageCaptions.get(), kCaptionError), vx::kMbOk | vx::kMbIconStop);
}

int TfmMain::ShowMessage(int text, int caption, int flags, const std::string& argument) {
  return services_.MessageBox(FormatTemplate(MessageText(MessageTexts.get(), text), {argument}),
                              GetMessageText(MessageCaptions.get(), caption), flags);
}

namespace {

constexpr int kMessageDigitsOnly = 142;
constexpr int kMessageLettersOnly = 143;

}  // namespace

void TfmMain::FilterLengthKey(std::string& key, const std::string& text) {
  if (key.empty()) return;
  vx::FilterNumberKey(key, text);
  if (key.empty()) dxRibbonStatusBar1.ShowNote(MessageText(MessageTexts.get(), kMessageDigitsOnly));
}

void TfmMain::FilterNameKey(std::string& key, const std::string& text) {
  if (key.empty()) return;
  vx::FilterCornerNameKey(key, text);
  if (key.empty()) dxRibbonStatusBar1.ShowNote(MessageText(MessageTexts.get(), kMessageLettersOnly));
}

std::string TfmMain::PastedCornerName(const std::string& text) {
  std::string name = vx::LatinLookalikes(text);
  if (!vx::IsCornerNameText(name)) dxRibbonStatusBar1.ShowNote(MessageText(MessageTexts.get(), kMessageLettersOnly));
  return name;
}

void TfmMain::ShowFileFailure(int text, const std::string& path, const std::string& reason) {
  services_.MessageBox(FileFailureText(MessageTexts.get(), text, path, reason),
                       GetMessageText(MessageCaptions.get(), kCaptionError), vx::kMbOk | vx::kMbIconStop);
}

// --- help menu

// The help is an HTML guide in the data folder, opened by the desktop's
// browser; a missing or unopened guide is reported, never silence.
void TfmMain::dxBarLargeButton11Click() {
  const std::string path = vx::JoinPath(ProgramDir, kHelpFile);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(path), ec)) {
    ShowMessage(kMessageHelpMissing, kCaptionError, vx::kMbOk | vx::kMbIconStop, path);
    return;
  }
  if (!services_.ShellOpen(path)) ShowMessage(kMessageHelpNotOpened, kCaptionError, vx::kMbOk | vx::kMbIconStop, path);
}

void TfmMain::dxBarLargeButton12Click() {
  TfmAbout about(services_, TextAbout, dxRibbon1.ColorScheme());
  about.ShowModal();
}

void TfmMain::dxBarLargeButton13Click() {
  OpenLink(services_, kProgramSite, MessageTexts.get(), MessageCaptions.get());
}

void TfmMain::dxBarLargeButton14Click() {
  OpenLink(services_, MailLink(kDeveloperMail, TextProgramm + " Velarix"), MessageTexts.get(), MessageCaptions.get());
}

void TfmMain::dxBLBSiteClick() {
  // The address comes from a settings file: it may open a web page or a
  // mail, never a file or a program.
  const std::string link = vx::WebLink(SiteURL);
  if (!link.empty()) OpenLink(services_, link, MessageTexts.get(), MessageCaptions.get());
}
