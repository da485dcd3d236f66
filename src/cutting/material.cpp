// The film catalogue: caption texts, look-ups, the catalogue ini layout and
// the material block of the ceiling file.
#include <algorithm>

#include "model/helpers.h"
#include "model/records.h"
#include "platform/inifile.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace {

constexpr const char* kBlockMarker = "Ver3MF";
constexpr const char* kCatalogueSection = "Materials";
// A count beyond this is a damaged file, not a catalogue anybody keeps.
constexpr int kMaxCatalogueCount = 10000;

std::string Koefs(const CMaterial& m, bool percent) {
  if (percent)
    return ", X=" + vx::FormatFloat(m.KoefX * 100) + "%, Y=" + vx::FormatFloat(m.KoefY * 100) + "%";
  return ", X=" + vx::FormatFloat(m.KoefX) + ", Y=" + vx::FormatFloat(m.KoefY);
}

}  // namespace

std::string CMaterial::GetCaption(bool withWidth, bool withKoef, bool percent) const {
  std::string text = ID;
  if (!Name.empty()) {
    if (!text.empty()) text += ", ";
    text += Name;
  }
  if (withWidth || withKoef) text += " (";
  if (withWidth) text += vx::FormatFloat(Width);
  if (withKoef) text += Koefs(*this, percent);
  if (withWidth || withKoef) text += ")";
  return text;
}

std::string CMaterial::GetFullCaption(bool percent) const {
  return "(" + ID + ") " + Name + "(" + vx::FormatFloat(Width) + Koefs(*this, percent) + ")";
}

std::string CMaterial::GetPrintCaption(std::string_view label) const {
  return Name + ", " + std::string(label) + "=" + vx::FormatFloat(Width);
}

void CMaterialArray::SaveToIni(vx::IniFile& ini) const {
  ini.WriteInteger(kCatalogueSection, "Count", Count());
  for (int i = 0; i < Count(); ++i) {
    const CMaterial& m = *GetMaterial(i);
    const std::string section = "Material" + std::to_string(i);
    ini.WriteString(section, "ID", m.ID);
    ini.WriteString(section, "Name", m.Name);
    ini.WriteFloat(section, "Width", m.Width);
    ini.WriteFloat(section, "Koef", m.KoefX);
    ini.WriteFloat(section, "KoefY", m.KoefY);
  }
}

void CMaterialArray::LoadFromIni(const vx::IniFile& ini) {
  // A missing material is one with the defaults, but a count beyond the last
  // material the file holds is damage, not thousands of empty films.
  const int count = std::min({ini.ReadInteger(kCatalogueSection, "Count", 0), kMaxCatalogueCount,
                              vx::NumberedNamesEnd(ini.ReadSections(), "Material")});
  for (int i = 0; i < count; ++i) {
    const std::string section = "Material" + std::to_string(i);
    auto m = std::make_unique<CMaterial>();
    m->ID = ini.ReadString(section, "ID", "");
    m->Name = ini.ReadString(section, "Name", "");
    m->Width = ini.ReadFloat(section, "Width", 130.0);
    m->KoefX = ini.ReadFloat(section, "Koef", 0.05);
    m->KoefY = ini.ReadFloat(section, "KoefY", m->KoefX);
    Add(std::move(m));
  }
}

void CMaterialArray::WriteToFile(vx::TextWriter& file, bool multiOn, int bindingIndex) const {
  file.WriteLine(kBlockMarker);
  file.WriteLine(std::to_string(Count()));
  for (const CMaterial* m : *this) {
    file.WriteLine(m->ID);
    file.WriteLine(m->Name);
    file.WriteLine(vx::FormatFloat(m->Width));
    file.WriteLine(vx::FormatFloat(m->WorkWidth));
    file.WriteLine(vx::FormatFloat(m->KoefX));
    file.WriteLine(vx::FormatFloat(m->KoefY));
  }
  file.WriteLine(multiOn ? "yes" : "no");
  file.WriteLine(std::to_string(bindingIndex));
}

bool CMaterialArray::ReadFromFile(vx::LineReader& file, bool& multiOn, int& bindingIndex) {
  const vx::LineReader::Mark start = file.Tell();
  std::string line;
  if (!file.ReadLine(line) || line != kBlockMarker) {
    file.Seek(start);
    return true;
  }
  int count = 0;
  if (!ReadIntLine(file, count) || count < 0) return false;
  // Read the whole block before adding, so a damaged one adds nothing.
  CMaterialArray read;
  for (int i = 0; i < count; ++i) {
    // Each number checked as it is read, so that a refusal names its line.
    auto m = std::make_unique<CMaterial>();
    if (!file.ReadLine(m->ID) || !file.ReadLine(m->Name) || !ReadFieldLine(file, kRollWidthField, m->Width) ||
        !ReadFieldLine(file, kWorkWidthField, m->WorkWidth) || !ReadFieldLine(file, kStretchField, m->KoefX) ||
        !ReadFieldLine(file, kStretchField, m->KoefY))
      return false;
    read.Add(std::move(m));
  }
  std::string multi;
  int binding = 0;
  // The switch line is written as "yes" or "no"; anything else means the
  // lines have slipped and the block is not what its marker promised.
  if (!file.ReadLine(multi) || (multi != "yes" && multi != "no") || !ReadIntFieldLine(file, -1, kMaterialBindingCount - 1, binding))
    return false;
  for (auto& m : read.ReleaseAll()) Add(std::move(m));
  multiOn = multi == "yes";
  bindingIndex = binding;
  return true;
}

CMaterial* CMaterialArray::FindByName(std::string_view name) const {
  for (CMaterial* m : *this)
    if (m->Name == name) return m;
  return nullptr;
}

CMaterial* CMaterialArray::FindById(std::string_view id) const {
  const int index = IndexOfId(id);
  return index >= 0 ? GetMaterial(index) : nullptr;
}

int CMaterialArray::IndexOfId(std::string_view id) const {
  for (int i = 0; i < Count(); ++i)
    if (GetMaterial(i)->ID == id) return i;
  return -1;
}

int CMaterialArray::IndexOfCaption(std::string_view caption, int mode) const {
  const bool percent = mode == 1;
  for (int i = 0; i < Count(); ++i) {
    const CMaterial& m = *GetMaterial(i);
    if (m.GetCaption(true, true, percent) == caption || m.GetFullCaption(percent) == caption ||
        m.GetCaption(false, true, percent) == caption || m.GetCaption(true, false, percent) == caption ||
        m.GetCaption(false, false, percent) == caption)
      return i;
  }
  return -1;
}

CIndexMultiFacture* CIndexMultiFactureArray::FindByKey(int key) const {
  for (CIndexMultiFacture* e : *this)
    if (e->Panel == key) return e;
  return nullptr;
}

int CIndexMultiFactureArray::SumValues() const {
  int sum = 0;
  for (const CIndexMultiFacture* e : *this) sum += e->MaterialIndex;
  return sum;
}
