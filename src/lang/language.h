// The language file: every text the main window shows or prints, with a
// built-in Russian default for each key, so the program runs without one.
// The file is only ever read.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/mainctrls.h"
#include "app/mainstate.h"
#include "firm/firmpanel.h"
#include "platform/inifile.h"

// One item's text of a list control (radio group, combo box), the others
// kept; an index past the items changes nothing.
template <class C>
void SetItemText(C& control, std::size_t index, const std::string& text) {
  std::vector<std::string> items = control.Items();
  if (index >= items.size()) return;
  items[index] = text;
  control.SetItems(std::move(items));
}

// When a key is read at all, or with which default.
enum class LanguageKeyWhen {
  Always,
  FirmOnly,        // only in the firm edition
  FirmDefaultAlt,  // another default in the firm edition
  KoefFraction,    // stretch shown as a fraction
  KoefPercent,     // stretch shown as a percentage
  HarpoonList,     // an item of the harpoon list, rebuilt outside the database mode
};

// One key of a caption or text section. A key fills a text member or labels
// controls (or both are null: a control this window does not have).
struct LanguageKey {
  const char* Section;
  const char* Key;
  const char* Default;
  std::string LanguageTexts::*Text;
  void (*Label)(MainControls&, FirmOrderControls&, const std::string&);
  LanguageKeyWhen When;
};

// The keys in the order they are read.
const std::vector<LanguageKey>& LanguageKeys();
inline constexpr const char* kFirmTabDefault = "Расчет площади";
inline constexpr const char* kFirmHarpoon = "Harpoon4";

// What decides the reads that depend on settings.
struct LanguageSwitches {
  bool FirmEdition = false;
  bool DatabaseMode = false;
  int KoefType = 0;
};

// Reads a language file (already open; a missing file is an empty one) into
// the three message tables, the text members and the control captions.
void ReadLanguage(const vx::IniFile& ini, const LanguageSwitches& switches, LanguageTexts& texts,
                  MainControls& controls, FirmOrderControls& firm);

// A message section of a file: Count entries, "\n" (backslash, n) in a value
// becoming a line break. Entries missing from the file are not made up.
// The locale ("ru", "en", ...) of the language a language file names in
// [Language] Name, for the desktop's own dialogs; empty when unknown.
std::string LanguageLocale(const vx::IniFile& ini);

CMessageTextArray ReadMessageSection(const vx::IniFile& ini, std::string_view section);
