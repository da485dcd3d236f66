// The producer settings file as the main window uses it: read at start,
// rewritten by the settings dialog, the dealer button and the logo digests.
// The file is deciphered into memory only; its plain text never reaches the
// disk.
#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "app/producersettings.h"
#include "app/settingscipher.h"
#include "app/unstorabletext.h"
#include "platform/bitmap.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace {

constexpr const char* kSettingsFileName = "Settings.ini";
constexpr int kMessageDamaged = 6;
constexpr int kMessageSettingsDamaged = 14;
constexpr int kMessageSettingsMissing = 15;
// A damaged writable copy, the name it was moved to and the file read instead.
constexpr int kMessageSettingsSetAside = 166;
// The tip of the stretch fields while the producer keeps them to the material's own.
constexpr const char* kStretchLockedHint =
    "Коэффициент растяжения задан материалом: изменять его запрещено настройками производителя";

}  // namespace

namespace {

// A free name beside `path` for a damaged file kept for the producer to look
// at: "Settings.ini.damaged", then "Settings.ini.damaged-2" and on.
std::filesystem::path SetAsideName(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path aside = path.string() + ".damaged";
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = path.string() + ".damaged-" + std::to_string(n);
  return aside;
}

}  // namespace

std::optional<vx::IniFile> TfmMain::OpenSettingsFile(std::vector<std::string>* read) {
  // The shipped file is read when the writable folder has none yet; the
  // writes still go to the writable folder, never to the data folder.
  std::vector<std::string> looked;
  struct Found {
    std::string path;
    vx::IniFile ini;
  };
  std::vector<Found> found;
  for (const std::string& folder : {PathSettings, ProgramDir}) {
    const std::string path = vx::JoinPath(folder, kSettingsFileName);
    if (std::find(looked.begin(), looked.end(), path) != looked.end()) continue;
    looked.push_back(path);
    std::string cipher;
    if (!vx::ReadFileBytes(std::filesystem::path(path), cipher)) continue;
    found.push_back({path, vx::IniFile::FromBytes(DecipherSettings(cipher))});
    if (IsProducerSettingsFile(found.back().ini)) break;
  }
  if (found.empty()) {
    if (read) *read = std::move(looked);
    return std::nullopt;
  }
  // A damaged writable copy would stand before a sound shipped one at every
  // start: it is renamed, said, and the shipped one used. The last file read
  // is what the caller gets, damaged or not.
  Found& used = found.back();
  if (IsProducerSettingsFile(used.ini)) {
    for (std::size_t i = 0; i + 1 < found.size(); ++i) {
      const std::filesystem::path damaged(found[i].path);
      const std::filesystem::path aside = SetAsideName(damaged);
      std::error_code ec;
      std::filesystem::rename(damaged, aside, ec);
      if (ec) continue;
      StartupSettingsNotes.push_back(FormatTemplate(MessageText(MessageTexts.get(), kMessageSettingsSetAside),
                                                    {found[i].path, aside.string(), used.path}));
    }
  }
  if (read) *read = {used.path};
  return std::move(used.ini);
}

// The producer's tools read the file too: it stays Windows-1251.
bool TfmMain::SaveSettingsFile(const vx::IniFile& ini, bool report) {
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(PathSettings), ec);
  if (vx::WriteFileAtomic(std::filesystem::path(vx::JoinPath(PathSettings, kSettingsFileName)),
                          EncipherSettings(ini.ToBytes(vx::TextEncoding::Cp1251)), &error)) {
    return true;
  }
  if (report) ShowFileFailure(kMessageWriteFailed, vx::JoinPath(PathSettings, kSettingsFileName), error);
  return false;
}

bool TfmMain::UpdateSettingsFile(const std::function<void(vx::IniFile&)>& change, bool report) {
  std::optional<vx::IniFile> ini = OpenSettingsFile();
  // A damaged copy set aside after the start (the dialogs exist) is said at once.
  if (fmOptions && !StartupSettingsNotes.empty()) {
    std::string lines;
    for (const std::string& note : StartupSettingsNotes) lines += (lines.empty() ? "" : "\n") + note;
    StartupSettingsNotes.clear();
    services_.MessageBox(lines, GetMessageText(MessageCaptions.get(), kCaptionWarning),
                         vx::kMbOk | vx::kMbIconExclamation);
  }
  // A file that did not decipher is the producer's to replace; writing our
  // few keys over it would leave a file without everything else.
  if (!ini || !IsProducerSettingsFile(*ini)) {
    if (report) ShowMessage(kMessageSettingsDamaged, kCaptionError, vx::kMbOk | vx::kMbIconStop);
    return false;
  }
  change(*ini);
  return SaveSettingsFile(*ini, report);
}

void TfmMain::LoadProducerSettings() {
  std::vector<std::string> read;
  std::optional<vx::IniFile> ini = OpenSettingsFile(&read);
  if (!ini || !IsProducerSettingsFile(*ini)) {
    // One box: the file (or where it was looked for), that the program
    // ends, and what the start found before.
    std::string text = MessageText(MessageTexts.get(), ini ? kMessageSettingsDamaged : kMessageSettingsMissing);
    for (const std::string& path : read) text += "\n" + path;
    text += "\n" + MessageText(MessageTexts.get(), kMessageProgramEnds);
    for (const std::string& note : StartupSettingsNotes) text += "\n" + note;
    services_.MessageBox(text, GetMessageText(MessageCaptions.get(), kCaptionError), vx::kMbOk | vx::kMbIconStop);
    Terminated = true;
    return;
  }
  ReadProducerSettings(*ini, *this);

  dxBEArt.SetVisible(EnterArticul);
  ShowStretchCoefficients();
  ShowDealerLogoControls();
  dxBLBSite.SetVisible(!vx::WebLink(SiteURL).empty());
  dxBarSeparatorHelp.SetVisible(!vx::WebLink(SiteURL).empty());

  // The blocks' texts and pictures are shown with the new document, which
  // the start-up makes next; here the pictures are read.
  const auto takeLogo = [&](bool has, std::string_view section, vx::Picture& logo, vx::Edit& path,
                            const std::string& emptyText) {
    if (has) {
      LoadLogoFromIni(*ini, section, logo);
    } else {
      logo = vx::Picture{};
      path.SetText(emptyText);
    }
  };
  takeLogo(IspolnHasLogo, kProducerLogoSection, IspolnLogo, cxBELogoIspoln, "Логотип не задан");
  takeLogo(DialerHasLogo, kDealerLogoSection, DialerLogo, cxBELogoDialer, TextLogoEmpty);
  // The producer's block is the producer's own: its button is never offered.
  cxBSaveIspoln.SetVisible(false);
  cxBSaveIspoln.SetEnabled(false);
  // The dealer block starts read-only.
  for (vx::Control* c : std::initializer_list<vx::Control*>{&cxTENameDialer, &cxTENamePrintDialer, &cxTEAdressDialer,
                                                            &cxTETelDialer, &cxBELogoDialer, &cxBELogoDialerButton,
                                                            &CBLogoDialer}) {
    c->SetEnabled(false);
  }
}

namespace {

std::filesystem::path LogoCache(const vx::PlatformPaths& paths, std::string_view section) {
  return paths.CacheDir / (section == kProducerLogoSection ? "ImgIsp.bmp" : "ImgDia.bmp");
}

const char* DigestKey(std::string_view section) {
  return section == kProducerLogoSection ? "IspolnHash" : "DialerHash";
}

}  // namespace

void TfmMain::LoadLogoFromIni(const vx::IniFile& ini, std::string_view section, vx::Picture& logo) {
  const bool known = section == kProducerLogoSection || section == kDealerLogoSection;
  if (known) {
    const std::string& digest = section == kProducerLogoSection ? IspolnHash : DialerHash;
    const std::filesystem::path cache = LogoCache(platform_, section);
    std::string bytes;
    if (!digest.empty() && vx::ReadFileBytes(cache, bytes) && Sha1Hex(bytes) == digest &&
        vx::DecodeBitmap(bytes, logo)) {
      return;
    }
  }
  std::string bytes;
  vx::Picture read;
  // A damaged logo is left out: the settings themselves are still good.
  if (!ReadPictureFromIni(ini, section, bytes) || !vx::DecodeBitmap(bytes, read)) return;
  logo = read;
  if (!known) return;
  // The cache only saves work at the next start; failing to keep it is no
  // reason to bother the user.
  const std::string cached = vx::EncodeBitmap(logo);
  if (!vx::WriteFileAtomic(LogoCache(platform_, section), cached)) return;
  UpdateSettingsFile([&](vx::IniFile& file) { file.WriteString("HashLogo", DigestKey(section), Sha1Hex(cached)); },
                     false);
}

void TfmMain::cxBSaveDialerClick() {
  const bool editable = !cxTENameDialer.Enabled();
  // A save the user stops leaves the block open for editing.
  if (!editable && !ConfirmStorableTexts(services_, MessageTexts.get(), MessageCaptions.get(), PartyTexts(true))) return;
  for (vx::Edit* e : {&cxTENameDialer, &cxTENamePrintDialer, &cxTEAdressDialer, &cxTETelDialer}) e->SetEnabled(editable);
  cxBSaveDialer.SetCaption(editable ? TextBtnSave : TextBtnEdit);
  CBLogoDialer.SetEnabled(editable && SaveLogoDialerChange);
  cxBELogoDialer.SetEnabled(CBLogoDialer.Checked() && CBLogoDialer.Enabled());
  cxBELogoDialerButton.SetEnabled(editable);
  if (CBLogoDialer.Checked()) cxBELogoDialer.SetText("Logo.bmp");
  if (!editable) SaveDealerSettings();
  const std::string cached = vx::EncodeBitmap(DialerLogo);
  if (!cached.empty() && vx::WriteFileAtomic(LogoCache(platform_, kDealerLogoSection), cached)) {
    UpdateSettingsFile([&](vx::IniFile& file) { file.WriteString("HashLogo", "DialerHash", Sha1Hex(cached)); },
                       false);
  }
}

void TfmMain::cxBELogoDialerPropertiesButtonClick() {
  if (!cxBELogoDialer.Enabled()) return;
  vx::FileDialogRequest request;
  request.Filter = "BMP|*.bmp";
  const auto path = services_.OpenPictureDialog(request);
  if (!path) return;
  std::string bytes;
  vx::Picture picture;
  if (!vx::ReadFileBytes(std::filesystem::path(*path), bytes) || !vx::DecodeBitmap(bytes, picture)) {
    ShowMessage(kMessageDamaged, kCaptionError, vx::kMbOk | vx::kMbIconStop);
    return;
  }
  cxILogoDialer.SetPicture(std::move(picture));
  cxBELogoDialer.SetText(*path);
}

void TfmMain::SaveDealerSettings() {
  std::error_code ec;
  std::filesystem::remove(LogoCache(platform_, kDealerLogoSection), ec);
  const std::string picture = vx::EncodeBitmap(cxILogoDialer.GetPicture());
  UpdateSettingsFile([&](vx::IniFile& ini) {
    ini.WriteString("Dialer", "FullName", cxTENameDialer.Text());
    ini.WriteString("Dialer", "PrintName", cxTENamePrintDialer.Text());
    ini.WriteString("Dialer", "Adress", cxTEAdressDialer.Text());
    ini.WriteString("Dialer", "Tel", cxTETelDialer.Text());
    ini.WriteString("Dialer", "State", cxBSaveDialer.Caption());
    ini.WriteBool("Dialer", "EmtyLogo", CBLogoDialer.Checked());
    WritePictureToIni(ini, kDealerLogoSection, picture);
  });
  DialerFullName = cxTENameDialer.Text();
  DialerPrintName = cxTENamePrintDialer.Text();
  DialerAdress = cxTEAdressDialer.Text();
  DialerTel = cxTETelDialer.Text();
  DialerHasLogo = CBLogoDialer.Checked();
  if (DialerHasLogo) DialerLogo = cxILogoDialer.GetPicture();
}

void TfmMain::ShowDealerLogoControls() {
  for (vx::Control* c : std::initializer_list<vx::Control*>{&cxLLogoDialer, &CBLogoDialer, &cxBELogoDialer,
                                                            &cxBELogoDialerButton}) {
    c->SetVisible(SaveLogoDialerChange);
  }
}

void TfmMain::ShowStretchCoefficients() {
  StretchEditsLive = false;
  const bool fraction = KoefType == 0;
  const std::string& caption = fraction ? TextKoefRast : TextProcRast;
  dxBEKoefRasX.SetCaption(caption + " X");
  dxBEKoefRasY.SetCaption(caption + " Y");
  // A field the producer locked says so, not only that it is greyed.
  for (vx::Edit* e : {&dxBEKoefRasX, &dxBEKoefRasY}) {
    e->SetEnabled(DealerEditKXY);
    e->SetHint(DealerEditKXY ? std::string() : kStretchLockedHint);
  }
  if (CurMaterial) {
    const double scale = fraction ? 1.0 : 100.0;
    dxBEKoefRasX.SetText(vx::FormatFloat(StretchX * scale));
    dxBEKoefRasY.SetText(vx::FormatFloat(StretchY * scale));
  }
  StretchEditsLive = true;
}
