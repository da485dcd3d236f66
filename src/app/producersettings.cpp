/*
 * Moves the producer settings between an ini file and a ProducerSettings, and packs a picture's
 * bytes into an ini section as numbered chunks. ReadProducerSettings fills each field it knows
 * from one key, falling back to a default-constructed ProducerSettings. WriteDialogSettings writes
 * back only the keys the dialog edits, so the site, logo digest, producer and dealer sections stay
 * as the file held them. WritePictureToIni and ReadPictureFromIni are a pair: the Count and Pic
 * keys the writer leaves are exactly what the reader checks and joins.
 */
#include "app/producersettings.h"

#include <string>

namespace {

// Bytes per Pic chunk. A picture of n bytes takes n/1023+1 chunks: 2500 bytes give Count 3, with
// chunks of 1023, 1023 and 454 bytes.
constexpr std::size_t kChunk = 1023;
// More chunks than any picture needs: a count beyond it is damage.
constexpr int kMaxChunks = 64 * 1024;

}  // namespace

// An absent section and an empty one both read as no keys, so either counts as not the producer's
// file.
bool IsProducerSettingsFile(const vx::IniFile& ini) { return !ini.ReadSection("Dialer").empty(); }

void ReadProducerSettings(const vx::IniFile& ini, ProducerSettings& s) {
  // The defaults come from the struct itself, so changing a default there changes what a missing
  // key reads as.
  const ProducerSettings d;
  // Every call passes the section first and the key second, here [TypeRaskroy] Type.
  s.TypeRaskroy = ini.ReadInteger("TypeRaskroy", "Type", d.TypeRaskroy);
  s.KoefType = ini.ReadInteger("KoefType", "Type", d.KoefType);
  s.EnterArticul = ini.ReadBool("EnterArticul", "Type", d.EnterArticul);
  s.DealerEditKXY = ini.ReadBool("DealerEditKXY", "Value", d.DealerEditKXY);
  s.ViewProcessGreateListDiagonal = ini.ReadBool("ViewProcessGreateListDiagonal", "Type", d.ViewProcessGreateListDiagonal);
  s.DialogSaveLines = ini.ReadBool("DialogSaveLines", "Type", d.DialogSaveLines);
  s.MaxError = ini.ReadFloat("Error", "Max", d.MaxError);
  s.PrintError = ini.ReadBool("Error", "Print", d.PrintError);
  s.ErrorType = ini.ReadInteger("Error", "Type", d.ErrorType);
  s.QDelPoint = ini.ReadBool("Error", "QDelPoint", d.QDelPoint);
  s.VDelPoint = ini.ReadFloat("Error", "VDelPoint", d.VDelPoint);
  s.ErrorTriangle = ini.ReadBool("Error", "ErrorTriangle", d.ErrorTriangle);
  s.SaveLogoProiz = ini.ReadBool("SaveLogo", "Proiz", d.SaveLogoProiz);
  s.SaveLogoDialer = ini.ReadBool("SaveLogo", "Dialer", d.SaveLogoDialer);
  s.SaveLogoDialerChange = ini.ReadBool("SaveLogo", "DialerChange", d.SaveLogoDialerChange);
  s.NotPayS = ini.ReadFloat("CalcPlochadPerim", "NotPayS", d.NotPayS);
  s.ProcPay = ini.ReadFloat("CalcPlochadPerim", "ProcPay", d.ProcPay);
  s.VisibleRealPlochad = ini.ReadBool("CalcPlochadPerim", "VisibleRealPlochad", d.VisibleRealPlochad);
  s.RoundPerimetr = ini.ReadBool("CalcPlochadPerim", "RoundPerimetr", d.RoundPerimetr);
  s.LenBaget = ini.ReadFloat("CalcPlochadPerim", "LenBaget", d.LenBaget);
  s.VisibleRealPerim = ini.ReadBool("CalcPlochadPerim", "VisibleRealPerim", d.VisibleRealPerim);
  s.TypeLineVector = ini.ReadInteger("CalcPlochadPerim", "TypeLineVector", d.TypeLineVector);
  s.TypeCalcUsadca = ini.ReadInteger("CalcPlochadPerim", "TypeCalcUsadca", d.TypeCalcUsadca);
  s.CountPrintClient = ini.ReadInteger("CountPrint", "Client", d.CountPrintClient);
  s.CountPrintProizv = ini.ReadInteger("CountPrint", "Proizv", d.CountPrintProizv);
  s.PrintDialog = ini.ReadBool("Print", "Dialog", d.PrintDialog);
  s.PrintBaseGraph = ini.ReadBool("PrintClient", "BaseGraph", d.PrintBaseGraph);
  // Text keys ignore the struct's defaults: a missing key always reads as an empty string.
  s.PrintClientName = ini.ReadString("PrintClient", "Name", "");
  s.PrintProizvName = ini.ReadString("PrintProizv", "Name", "");
  s.RotatePanels = ini.ReadBool("PrintProizv", "Rotate", d.RotatePanels);
  s.IgnorPolMinWidth = ini.ReadBool("PrintProizv", "IgnorPolMinWidth", d.IgnorPolMinWidth);
  s.MinWidthPol = ini.ReadFloat("PrintProizv", "MinWidthPol", d.MinWidthPol);
  s.TypeSortXY = ini.ReadInteger("PrintProizv", "TypeSortXY", d.TypeSortXY);
  s.TypeNamePolotna = ini.ReadInteger("PrintProizv", "TypeNamePolotna", d.TypeNamePolotna);
  s.PositionXY = ini.ReadInteger("PrintProizv", "PositionXY", d.PositionXY);
  s.SiteURL = ini.ReadString("Site", "URL", "");
  s.IspolnHash = ini.ReadString("HashLogo", "IspolnHash", "");
  s.DialerHash = ini.ReadString("HashLogo", "DialerHash", "");
  s.IspolnFullName = ini.ReadString("Ispolnitel", "FullName", "");
  s.IspolnPrintName = ini.ReadString("Ispolnitel", "PrintName", "");
  s.IspolnAdress = ini.ReadString("Ispolnitel", "Adress", "");
  s.IspolnTel = ini.ReadString("Ispolnitel", "Tel", "");
  s.IspolnHasLogo = ini.ReadBool("Ispolnitel", "EmptyLogo", d.IspolnHasLogo);
  s.DialerFullName = ini.ReadString("Dialer", "FullName", "");
  s.DialerPrintName = ini.ReadString("Dialer", "PrintName", "");
  s.DialerAdress = ini.ReadString("Dialer", "Adress", "");
  s.DialerTel = ini.ReadString("Dialer", "Tel", "");
  s.DialerHasLogo = ini.ReadBool("Dialer", "EmtyLogo", d.DialerHasLogo);
}

// Only the dialog's keys are written; the fields read from [Site], [HashLogo], [Ispolnitel] and
// [Dialer] are never written here, so saving the dialog leaves those sections untouched.
void WriteDialogSettings(vx::IniFile& ini, const ProducerSettings& s) {
  ini.WriteInteger("TypeRaskroy", "Type", s.TypeRaskroy);
  ini.WriteInteger("KoefType", "Type", s.KoefType);
  ini.WriteBool("EnterArticul", "Type", s.EnterArticul);
  ini.WriteBool("DealerEditKXY", "Value", s.DealerEditKXY);
  ini.WriteBool("ViewProcessGreateListDiagonal", "Type", s.ViewProcessGreateListDiagonal);
  ini.WriteBool("DialogSaveLines", "Type", s.DialogSaveLines);
  ini.WriteFloat("Error", "Max", s.MaxError);
  ini.WriteBool("Error", "Print", s.PrintError);
  ini.WriteInteger("Error", "Type", s.ErrorType);
  ini.WriteBool("Error", "ErrorTriangle", s.ErrorTriangle);
  ini.WriteBool("Error", "QDelPoint", s.QDelPoint);
  ini.WriteFloat("Error", "VDelPoint", s.VDelPoint);
  ini.WriteBool("SaveLogo", "Proiz", s.SaveLogoProiz);
  ini.WriteBool("SaveLogo", "Dialer", s.SaveLogoDialer);
  ini.WriteBool("SaveLogo", "DialerChange", s.SaveLogoDialerChange);
  ini.WriteFloat("CalcPlochadPerim", "NotPayS", s.NotPayS);
  ini.WriteFloat("CalcPlochadPerim", "ProcPay", s.ProcPay);
  ini.WriteBool("CalcPlochadPerim", "VisibleRealPlochad", s.VisibleRealPlochad);
  ini.WriteBool("CalcPlochadPerim", "RoundPerimetr", s.RoundPerimetr);
  ini.WriteFloat("CalcPlochadPerim", "LenBaget", s.LenBaget);
  ini.WriteBool("CalcPlochadPerim", "VisibleRealPerim", s.VisibleRealPerim);
  ini.WriteInteger("CalcPlochadPerim", "TypeLineVector", s.TypeLineVector);
  ini.WriteInteger("CalcPlochadPerim", "TypeCalcUsadca", s.TypeCalcUsadca);
  ini.WriteBool("Print", "Dialog", s.PrintDialog);
  ini.WriteBool("PrintClient", "BaseGraph", s.PrintBaseGraph);
  ini.WriteString("PrintClient", "Name", s.PrintClientName);
  ini.WriteString("PrintProizv", "Name", s.PrintProizvName);
  ini.WriteBool("PrintProizv", "Rotate", s.RotatePanels);
  ini.WriteBool("PrintProizv", "IgnorPolMinWidth", s.IgnorPolMinWidth);
  ini.WriteFloat("PrintProizv", "MinWidthPol", s.MinWidthPol);
  ini.WriteInteger("PrintProizv", "TypeSortXY", s.TypeSortXY);
  ini.WriteInteger("PrintProizv", "TypeNamePolotna", s.TypeNamePolotna);
  ini.WriteInteger("PrintProizv", "PositionXY", s.PositionXY);
  ini.WriteInteger("CountPrint", "Client", s.CountPrintClient);
  ini.WriteInteger("CountPrint", "Proizv", s.CountPrintProizv);
}

void WritePictureToIni(vx::IniFile& ini, std::string_view section, std::string_view bytes) {
  // Erasing first drops chunks of an earlier, longer picture that would otherwise stay behind past
  // the new Count.
  ini.EraseSection(section);
  // Number of full chunks; one more chunk always follows with the rest. For 2046 bytes full is 2,
  // Count is 3, and Pic2 is written empty.
  const std::size_t full = bytes.size() / kChunk;
  ini.WriteInteger(section, "Count", static_cast<int>(full + 1));
  for (std::size_t i = 0; i <= full; ++i) {
    // The last chunk takes everything from i*1023 on, fewer than 1023 bytes and possibly none;
    // empty input writes Count 1 and an empty Pic0.
    ini.WriteBinary(section, "Pic" + std::to_string(i), bytes.substr(i * kChunk, i < full ? kChunk : std::string_view::npos));
  }
}

bool ReadPictureFromIni(const vx::IniFile& ini, std::string_view section, std::string& bytes) {
  // A missing Count reads as 0 and fails at the next line.
  const int count = ini.ReadInteger(section, "Count", 0);
  // The upper bound keeps a damaged Count from driving a huge loop of key lookups.
  if (count <= 0 || count > kMaxChunks) return false;
  // Count and chunks are the section's keys: a larger count is a damaged file.
  if (static_cast<std::size_t>(count) >= ini.ReadSection(section).size() + 1) return false;
  std::string joined;
  for (int i = 0; i < count; ++i) {
    const std::string key = "Pic" + std::to_string(i);
    // Empty values are skipped without decoding; this passes over the empty last chunk of a
    // picture whose size is a multiple of 1023, and a missing Pic key reads the same way.
    if (ini.ReadString(section, key, "").empty()) continue;
    std::string chunk;
    // A chunk that fails to decode ends the read; `bytes` keeps its old contents because it is
    // assigned only on success.
    if (!ini.ReadBinary(section, key, chunk)) return false;
    joined += chunk;
  }
  // Success may still give empty bytes when every chunk was empty.
  bytes = std::move(joined);
  return true;
}
