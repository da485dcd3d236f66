// The settings row of the order database. Each column stands for a key of
// the producer or the user settings file; a row read back goes through the
// same readers as those files, so its values pass the same checks.
#include <algorithm>

#include "app/mainform.h"
#include "app/producersettings.h"

using vx::storage::SqlStatus;
using vx::storage::SqlValue;
using vx::storage::Statement;

namespace {

struct SettingsKey {
  const char* Column;
  bool Producer;  // else a key of the user settings file
  const char* Section;
  const char* Key;
};

// In the order of SettingsColumns(); the order-list filter has no key.
constexpr SettingsKey kSettingsKeys[] = {
    {"TypeRaskroy", true, "TypeRaskroy", "Type"},
    {"TypeKoef", true, "KoefType", "Type"},
    {"DublLinesTV", false, "AllLineInTreView", "Value"},
    {"ViewCreatTV", true, "ViewProcessGreateListDiagonal", "Type"},
    {"ViewErrorTriangle", true, "Error", "ErrorTriangle"},
    {"ViewDialogSaveLines", true, "DialogSaveLines", "Type"},
    {"MaxError", true, "Error", "Max"},
    {"TypeError", true, "Error", "Type"},
    {"ViewPrintError", true, "Error", "Print"},
    {"NotPaySummObrez", true, "CalcPlochadPerim", "NotPayS"},
    {"ProcPayObrez", true, "CalcPlochadPerim", "ProcPay"},
    {"ViewRealSumm", true, "CalcPlochadPerim", "VisibleRealPlochad"},
    {"RoundPerim", true, "CalcPlochadPerim", "RoundPerimetr"},
    {"ViewRealPerim", true, "CalcPlochadPerim", "VisibleRealPerim"},
    {"TypeCalcUsadka", true, "CalcPlochadPerim", "TypeCalcUsadca"},
    {"NamePrintClient", true, "PrintClient", "Name"},
    {"NamePrintProizv", true, "PrintProizv", "Name"},
    {"Rotate180End", true, "PrintProizv", "Rotate"},
    {"IgnorPolMinWidth", true, "PrintProizv", "IgnorPolMinWidth"},
    {"MinWidthPol", true, "PrintProizv", "MinWidthPol"},
    {"TypeSortXY", true, "PrintProizv", "TypeSortXY"},
    {"NumPolotna", true, "PrintProizv", "TypeNamePolotna"},
    {"TypeSysKoord", true, "PrintProizv", "PositionXY"},
    {"CountPrintClient", true, "CountPrint", "Client"},
    {"CountPrintProizv", true, "CountPrint", "Proizv"},
    {"ViewDialogSelPrinter", true, "Print", "Dialog"},
    {"TypeLenLinePrintEdin", false, "PrintSettings", "TypePrintLenLine"},
    {"ViewPointChart", false, "Settings", "NamePoint"},
    {"ViewLengthChart", false, "Settings", "LengthLine"},
    {"ViewLengthDiagonChart", false, "Settings", "LengthDiagon"},
    {"ViewPointShovChart", false, "Settings", "NamePointRask"},
    {"ViewSetka", false, "Setka", "Visible"},
    {"ShagSetka", false, "Setka", "Shag"},
    {"OptimRaskroy", false, "Settings", "OptimizeRaskroy"},
    {"ViewZakaz", false, nullptr, nullptr},
    {"ViewTable", false, "TableView", "Value"},
    {"ViewPointPrint", false, "PrintSettings", "ViewPoint"},
    {"ViewLengthPrint", false, "PrintSettings", "ViewDiagon"},
    {"ViewLengthDiagonPrint", false, "PrintSettings", "ViewLengthLine"},
};

}  // namespace

void TfmMain::SaveSettingsToDatabase() {
  if (!DatabaseWritable()) return;
  vx::IniFile producer;
  WriteDialogSettings(producer, *this);
  vx::IniFile user;
  WriteUserSettings(user);
  std::string sql = "UPDATE Settings SET";
  std::vector<SqlValue> values;
  for (const SettingsKey& k : kSettingsKeys) {
    sql += std::string(values.empty() ? " " : ", ") + k.Column + "=?";
    if (!k.Section) {
      values.emplace_back(std::int64_t{cxCBStatus.ItemIndex()});
      continue;
    }
    // The column's type takes the text as a number where it is one.
    values.emplace_back((k.Producer ? producer : user).ReadString(k.Section, k.Key, ""));
  }
  sql += " WHERE IDSettings=1";
  ExecSql(sql, values);
}

void TfmMain::StoreViewSettingsInDatabase() {
  if (!DatabaseWritable()) return;
  // Only the user's columns: the producer's belong to the settings dialog.
  vx::IniFile user;
  WriteUserSettings(user);
  std::string sql = "UPDATE Settings SET";
  std::vector<SqlValue> values;
  for (const SettingsKey& k : kSettingsKeys) {
    if (k.Producer || !k.Section) continue;
    sql += std::string(values.empty() ? " " : ", ") + k.Column + "=?";
    values.emplace_back(user.ReadString(k.Section, k.Key, ""));
  }
  sql += " WHERE IDSettings=1";
  ExecSql(sql, values);
}

void TfmMain::WriteSettingsWithoutColumn(vx::IniFile& file) {
  // The dialog's settings that the row has no column for live in the file
  // in either mode; the others are the row's.
  vx::IniFile all;
  WriteDialogSettings(all, *this);
  for (const std::string& section : all.ReadSections()) {
    for (const auto& [key, value] : all.ReadSectionValues(section)) {
      const bool inRow = std::any_of(std::begin(kSettingsKeys), std::end(kSettingsKeys),
                                     [&section, &name = key](const SettingsKey& k) {
                                       return k.Producer && k.Section == section && k.Key == name;
                                     });
      if (!inRow) file.WriteString(section, key, value);
    }
  }
}

void TfmMain::LoadSettingsFromDatabase() {
  if (!DatabaseOpen()) return;
  std::string sql = "SELECT DefLanguage, DefualtIDDialer";
  for (const SettingsKey& k : kSettingsKeys) sql += std::string(", ") + k.Column;
  sql += " FROM Settings WHERE IDSettings=1";
  Statement st = DM->Db.Prepare(sql);
  if (!st.Next()) {
    if (!st.Status()) ShowDatabaseFailure(st.Status());
    return;
  }
  // The settings in effect, with the row's values over them; a NULL keeps
  // the value in effect.
  std::optional<vx::IniFile> file = OpenSettingsFile();
  vx::IniFile producer = file ? *file : vx::IniFile{};
  WriteDialogSettings(producer, *this);
  vx::IniFile user;
  WriteUserSettings(user);
  const std::string language = st.Text(0);
  user.WriteString("Settings", "DefLanguage", language.empty() ? "Velarix_rus.lng" : language);
  int column = 2;
  for (const SettingsKey& k : kSettingsKeys) {
    const int c = column++;
    if (st.IsNull(c)) continue;
    if (!k.Section) {
      const std::int64_t filter = st.Int(c);
      FlagScope guard(UpdatingOrderGrids, true);
      cxCBStatus.SetItemIndex(filter >= 0 && filter <= 3 ? static_cast<int>(filter) : 3);
      continue;
    }
    (k.Producer ? producer : user).WriteString(k.Section, k.Key, st.Text(c));
  }
  ReadProducerSettings(producer, *this);
  ReadUserSettings(user);
  ShowStretchCoefficients();

  DealerIdText = st.IsNull(1) ? "" : std::to_string(st.Int(1));
  DealerNik.clear();
  if (!DealerIdText.empty()) {
    const auto nik = DM->Db.QueryValue("SELECT Nik FROM Dialer WHERE IDDialer=?", {st.Int(1)});
    if (nik && std::holds_alternative<std::string>(*nik)) DealerNik = std::get<std::string>(*nik);
  }
}
