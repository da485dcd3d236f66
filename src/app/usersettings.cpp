// What belongs to the person at this computer: the user settings file and the
// recent-files list, both in the per-user state folder. Both are written
// whole to a temporary file and renamed over the old one, in UTF-8 so that
// every path and note survives; the Windows-1251 files of before still read.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "platform/codec.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace {

constexpr const char* kUserSettingsFile = "CurrSettings.ini";
constexpr const char* kRecentFilesFile = "Velarix.tmp";
// The list keeps this many files from one run to the next.
constexpr std::size_t kRecentFilesKept = 10;
constexpr const char* kDefaultGridStep = "30";
// A damaged count must not make a list of millions of empty lines.
constexpr int kMaxTextLines = 1000;

void ReadLines(const vx::IniFile& ini, std::string_view section, std::vector<std::string>& lines) {
  lines.clear();
  // A missing line is an empty one, but none past the last the file holds.
  const int count = std::min({ini.ReadInteger(section, "CountLines", 0), kMaxTextLines,
                              vx::NumberedNamesEnd(ini.ReadSection(section), "Line")});
  for (int i = 0; i < count; ++i) lines.push_back(ini.ReadString(section, "Line" + std::to_string(i), ""));
}

void WriteLines(vx::IniFile& ini, std::string_view section, const std::vector<std::string>& lines) {
  ini.EraseSection(section);
  ini.WriteInteger(section, "CountLines", static_cast<int>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) ini.WriteString(section, "Line" + std::to_string(i), lines[i]);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

// A grid step must be a positive number: the grid is drawn step by step.
bool UsableGridStep(const std::string& text) {
  double step = 0;
  return vx::TryParseFloat(text, step) && step > 0;
}

}  // namespace

void TfmMain::LoadUserSettings() {
  const std::filesystem::path path(TempDir + kUserSettingsFile);
  const vx::IniFile ini(path);
  // A file without a single section (empty, cut short, not an ini at all)
  // is damaged; a missing one is a first start.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && (ini.LoadFailed() || ini.ReadSections().empty()))
    StartupSettingsNotes.push_back(FormatTemplate(MessageText(MessageTexts.get(), kMessageSettingsFileDamaged), {path.string()}));
  ReadUserSettings(ini);
}

void TfmMain::ReadUserSettings(const vx::IniFile& ini) {
  DefLanguage = ini.ReadString("Settings", "DefLanguage", kDefaultLanguageFile);
  // The name is joined to the Language folder and must stay in it.
  if (!vx::IsPlainFileName(DefLanguage)) DefLanguage = kDefaultLanguageFile;
  cxBETextNamePoint.SetDown(ini.ReadBool("Settings", "NamePoint", true));
  cxBETextLineLen.SetDown(ini.ReadBool("Settings", "LengthLine", false));
  cxBETextLenDiagonal.SetDown(ini.ReadBool("Settings", "LengthDiagon", false));
  dxBNamePointRasskroy.SetDown(ini.ReadBool("Settings", "NamePointRask", true));
  dxBBOptimizeRaskroy.SetDown(ini.ReadBool("Settings", "OptimizeRaskroy", false));
  ReadLines(ini, "OptionProiz", OptionProizLines);
  ReadLines(ini, "OptionClient", OptionClientLines);
  dxBBShowSetka.SetDown(ini.ReadBool("Setka", "Visible", false));
  const std::string step = ini.ReadString("Setka", "Shag", kDefaultGridStep);
  dxBEShagSetki.SetText(UsableGridStep(step) ? step : kDefaultGridStep);
  const std::string variant = ini.ReadString("PrintType", "Type", "1");
  dxBBPrintXYVar1.SetDown(variant == "1");
  dxBBPrintXYVar2.SetDown(variant == "2");
  dxBBPrintXYVar3.SetDown(variant == "3");
  TableView = ini.ReadBool("TableView", "Value", true);
  PCLines.SetActivePageIndex(TableView ? 0 : 1);
  AllLineInTreView = ini.ReadBool("AllLineInTreView", "Value", true);
  dxBWritePoint.SetDown(ini.ReadBool("PrintSettings", "ViewPoint", true));
  dxBViewDiagon.SetDown(ini.ReadBool("PrintSettings", "ViewDiagon", true));
  dxBDrawLengthLinePrint.SetDown(ini.ReadBool("PrintSettings", "ViewLengthLine", true));
  WindowGeometry.Left = ini.ReadInteger("Window", "Left", 0);
  WindowGeometry.Top = ini.ReadInteger("Window", "Top", 0);
  WindowGeometry.Width = std::max(0, ini.ReadInteger("Window", "Width", 0));
  WindowGeometry.Height = std::max(0, ini.ReadInteger("Window", "Height", 0));
  WindowGeometry.Maximized = ini.ReadBool("Window", "Maximized", false);
  UpdatingControls = true;
  cxRGTypeLenLine.SetItemIndex(ini.ReadInteger("PrintSettings", "TypePrintLenLine", 0));
  UpdatingControls = false;
  // The step typed later is held to the same rule.
  dxBEShagSetki.OnExit = [this] {
    if (!UsableGridStep(dxBEShagSetki.Text())) dxBEShagSetki.SetText(kDefaultGridStep);
  };
}

bool TfmMain::SaveUserSettings(std::string* failure) {
  const std::filesystem::path path(TempDir + kUserSettingsFile);
  vx::IniFile ini(path);
  ini.SetEncoding(vx::TextEncoding::Utf8Bom);
  WriteUserSettings(ini);
  std::string error;
  if (ini.Save(&error)) return true;
  if (failure) *failure = TempDir + kUserSettingsFile + ": " + error;
  else ShowFileFailure(kMessageWriteFailed, TempDir + kUserSettingsFile, error);
  return false;
}

void TfmMain::WriteUserSettings(vx::IniFile& ini) const {
  ini.WriteString("Settings", "DefLanguage", DefLanguage);
  ini.WriteBool("Settings", "NamePoint", cxBETextNamePoint.Down());
  ini.WriteBool("Settings", "LengthLine", cxBETextLineLen.Down());
  ini.WriteBool("Settings", "LengthDiagon", cxBETextLenDiagonal.Down());
  ini.WriteBool("Settings", "NamePointRask", dxBNamePointRasskroy.Down());
  ini.WriteBool("Settings", "OptimizeRaskroy", dxBBOptimizeRaskroy.Down());
  WriteLines(ini, "OptionProiz", OptionProizLines);
  WriteLines(ini, "OptionClient", OptionClientLines);
  ini.WriteBool("Setka", "Visible", dxBBShowSetka.Down());
  ini.WriteString("Setka", "Shag", dxBEShagSetki.Text());
  if (WindowGeometry.Width > 0 && WindowGeometry.Height > 0) {
    ini.WriteInteger("Window", "Left", WindowGeometry.Left);
    ini.WriteInteger("Window", "Top", WindowGeometry.Top);
    ini.WriteInteger("Window", "Width", WindowGeometry.Width);
    ini.WriteInteger("Window", "Height", WindowGeometry.Height);
    ini.WriteBool("Window", "Maximized", WindowGeometry.Maximized);
  }
  ini.WriteString("PrintType", "Type",
                  dxBBPrintXYVar1.Down()   ? "1"
                  : dxBBPrintXYVar2.Down() ? "2"
                  : dxBBPrintXYVar3.Down() ? "3"
                                           : "");
  ini.WriteBool("TableView", "Value", TableView);
  ini.WriteBool("AllLineInTreView", "Value", AllLineInTreView);
  ini.WriteBool("PrintSettings", "ViewPoint", dxBWritePoint.Down());
  ini.WriteBool("PrintSettings", "ViewDiagon", dxBViewDiagon.Down());
  ini.WriteBool("PrintSettings", "ViewLengthLine", dxBDrawLengthLinePrint.Down());
  ini.WriteInteger("PrintSettings", "TypePrintLenLine", cxRGTypeLenLine.ItemIndex());
}

void TfmMain::LoadRecentFiles() {
  std::string bytes;
  if (!vx::ReadFileBytes(std::filesystem::path(TempDir + kRecentFilesFile), bytes)) return;
  vx::LineReader reader(vx::DecodeTextFile(bytes), false);
  std::vector<std::string> items;
  std::string line;
  while (items.size() < kRecentFilesKept && reader.ReadLine(line)) {
    if (FileExists(line)) items.push_back(line);
  }
  dxRibbon1.SetRecentItems(std::move(items));
}

bool TfmMain::SaveRecentFiles(std::string* failure) {
  vx::TextWriter out("\r\n", vx::TextEncoding::Utf8Bom);
  const auto& items = dxRibbon1.RecentItems();
  for (std::size_t i = 0; i < items.size() && i < kRecentFilesKept; ++i) out.WriteLine(items[i]);
  std::string error;
  if (vx::WriteFileAtomic(std::filesystem::path(TempDir + kRecentFilesFile), out.Bytes(), &error)) return true;
  if (failure) *failure = TempDir + kRecentFilesFile + ": " + error;
  else ShowFileFailure(kMessageWriteFailed, TempDir + kRecentFilesFile, error);
  return false;
}

void TfmMain::AddRecentFile(const std::string& path) {
  if (!FileExists(path)) return;
  std::vector<std::string> items = dxRibbon1.RecentItems();
  if (auto same = std::find(items.begin(), items.end(), path); same != items.end()) items.erase(same);
  items.insert(items.begin(), path);
  dxRibbon1.SetRecentItems(std::move(items));
}

void TfmMain::dxBarApplicationMenu1ExtraPaneItemClick(int index) {
  const auto& items = dxRibbon1.RecentItems();
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  const std::string path = items[static_cast<std::size_t>(index)];
  if (FileExists(path)) {
    if (QuerySaveChanges()) OpenCeilingFile(path);
    return;
  }
  // Moved or deleted since: said, and taken off the list.
  ShowFileFailure(kMessageCannotOpen, path, "Файл не найден: он перемещен или удален.");
  std::vector<std::string> rest = items;
  rest.erase(rest.begin() + index);
  dxRibbon1.SetRecentItems(std::move(rest));
}
