/*
 * Reads a language INI file into the main window's message tables, text members and control
 * captions, and maps the file's language name to a locale code. ReadLanguage walks LanguageKeys in
 * order and skips keys whose condition fails against the switches. It reads each remaining key
 * with its default and sends the value to a text member, a label callback, the harpoon list or
 * several of these. Message tables come from the file only when it names a language; otherwise the
 * built-in tables are used.
 */
#include "lang/language.h"

#include <utility>

#include "app/mainform.h"
#include "app/messagetables.h"

namespace {

// A count read from a file is held to what a message table can need.
constexpr int kMaxMessages = 10000;

// Only the two-character pair backslash, n becomes a line break; the ++i skips the n. A backslash
// before anything else, or at the very end, is kept. Example: a, backslash, n, b gives "a", a
// break, "b".
std::string LineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Always and FirmDefaultAlt fall to the default branch, so they are always read.
bool Applies(LanguageKeyWhen when, const LanguageSwitches& sw) {
  switch (when) {
    case LanguageKeyWhen::FirmOnly:
      return sw.FirmEdition;
    case LanguageKeyWhen::KoefFraction:
      return sw.KoefType == 0;
    case LanguageKeyWhen::KoefPercent:
      return sw.KoefType != 0;
    case LanguageKeyWhen::HarpoonList:
      return !sw.DatabaseMode;
    default:
      return true;
  }
}

// The harpoon list is the document's choice: an item chosen shows in the
// new wording, a text that is no item (a file's from another language)
// stays as it is, and rebuilding the list is no change of the document.
void RebuildHarpoonList(vx::ComboBox& combo, std::vector<std::string> items) {
  // The chosen index and the shown text are taken before the items are replaced. The change
  // handler is held aside until the end.
  const int index = combo.ItemIndex();
  const std::string text = combo.Text();
  auto handler = std::move(combo.OnChange);
  combo.SetItems(std::move(items));
  if (index >= 0) {
    // Passing through -1 makes the old index a new assignment, so the item's new wording is shown.
    combo.SetItemIndex(-1);
    combo.SetItemIndex(index);
  } else {
    combo.SetText(text);
  }
  combo.OnChange = std::move(handler);
}

}  // namespace

std::string LanguageLocale(const vx::IniFile& ini) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"русский", "ru"},    {"english", "en"},    {"українська", "uk"}, {"беларуская", "be"},
      {"қазақ", "kk"},      {"deutsch", "de"},    {"français", "fr"},   {"polski", "pl"},
      {"latviešu", "lv"},   {"lietuvių", "lt"},   {"eesti", "et"},      {"español", "es"},
  };
  // Matching is by prefix on the case-folded name, first table entry wins; "English (UK)" folds to
  // a name starting with "english" and gives "en".
  const std::string name = vx::FoldCase(ini.ReadString("Language", "Name", ""));
  for (const auto& [own, code] : kNames) {
    if (name.rfind(own, 0) == 0) return code;
  }
  return {};
}

CMessageTextArray ReadMessageSection(const vx::IniFile& ini, std::string_view section) {
  CMessageTextArray table;
  const int count = ini.ReadInteger(section, "Count", 0);
  // A negative Count reads nothing, and any count is capped at kMaxMessages. An index absent from
  // the file gets an empty text.
  for (int i = 0; i < count && i < kMaxMessages; ++i) {
    table.Add(i, LineBreaks(ini.ReadString(section, std::to_string(i), "")));
  }
  return table;
}

void ReadLanguage(const vx::IniFile& ini, const LanguageSwitches& sw, LanguageTexts& texts, MainControls& controls,
                  FirmOrderControls& firm) {
  // A file that names no language keeps the built-in message tables, even if it has message
  // sections.
  const bool ownMessages = !ini.ReadString("Language", "Name", "").empty();
  for (auto [table, section] : {std::pair{&texts.MessageCaptions, kMessageCaptionsSection},
                                std::pair{&texts.MessageTexts, kMessageTextsSection},
                                std::pair{&texts.DopLineNames, kDopLineNamesSection}}) {
    *table = std::make_unique<CMessageTextArray>(ownMessages ? ReadMessageSection(ini, section)
                                                              : BuiltinMessageTable(section));
  }

  std::vector<std::string> harpoons;
  for (const LanguageKey& key : LanguageKeys()) {
    if (!Applies(key.When, sw)) continue;
    // In the firm edition a FirmDefaultAlt key falls back to kFirmTabDefault instead of its own
    // default.
    const char* def = key.When == LanguageKeyWhen::FirmDefaultAlt && sw.FirmEdition ? kFirmTabDefault : key.Default;
    const std::string value = ini.ReadString(key.Section, key.Key, def);
    if (key.When == LanguageKeyWhen::HarpoonList) harpoons.push_back(value);
    if (key.Text) texts.*key.Text = value;
    if (key.Label) key.Label(controls, firm, value);
  }
  // The extension is added after reading, so the file's value is given without it.
  texts.TextNewDoc += ".vx";
  if (sw.FirmEdition) texts.FirmSumPay += ' ';
  controls.cxBSaveIspoln.SetCaption(texts.TextBtnEdit);
  if (!sw.DatabaseMode) {
    // The firm item is appended after every item read from the file.
    if (sw.FirmEdition) harpoons.push_back(kFirmHarpoon);
    RebuildHarpoonList(controls.dxBCGarpun, std::move(harpoons));
  }
  controls.cxBSaveDialer.SetCaption(texts.TextBtnEdit);
}

void TfmMain::LoadLanguage(const std::string& path) {
  const vx::IniFile ini{std::filesystem::path(path)};
  // The window serves as the texts, the controls and the firm controls at once.
  ReadLanguage(ini, {FirmEdition, DatabaseMode, KoefType}, *this, *this, *this);
}
