// Plain records of the film layout, the reference lists and the message
// tables, with their lists.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "model/lists.h"

namespace vx {
class IniFile;
class LineReader;
class TextWriter;
}  // namespace vx

// One film of the material catalogue.
struct CMaterial {
  std::string ID;
  std::string Name;
  double Width = 0;  // roll width in cm, unstretched
  double KoefX = 0;  // stretch as a fraction, 0.05 is 5 %
  double KoefY = 0;
  double WorkWidth = 0;  // the catalogue file does not hold it

  // "ID, Name (Width, X=kx, Y=ky)", the parts chosen by the flags; with
  // `percent` the coefficients read as percentages.
  std::string GetCaption(bool withWidth, bool withKoef, bool percent) const;
  // "(ID) Name(Width, X=kx, Y=ky)"
  std::string GetFullCaption(bool percent) const;
  // "Name, label=Width"
  std::string GetPrintCaption(std::string_view label) const;
};

// The ways a block's materials are bound to the panels (the items of the
// binding radio group): top down, bottom up; -1 is the group with none.
inline constexpr int kMaterialBindingCount = 2;

class CMaterialArray : public CObectArray<CMaterial> {
 public:
  CMaterial* GetMaterial(int index) const { return Get(index); }
  int Add(std::unique_ptr<CMaterial> material) { return Append(std::move(material)); }

  // The catalogue layout: [Materials] Count, then [Material<i>]. Loading
  // appends; a file without [Materials] adds nothing.
  void SaveToIni(vx::IniFile& ini) const;
  void LoadFromIni(const vx::IniFile& ini);
  // The "Ver3MF" block of the ceiling file.
  void WriteToFile(vx::TextWriter& file, bool multiOn, int bindingIndex) const;
  // Appends the block's materials. Without the block the reader is left where
  // it was, the outputs untouched, and the result is true; false for a block
  // that is damaged (a count that is not one, a binding index past the
  // bindings, a number out of its field's range, or too few lines).
  bool ReadFromFile(vx::LineReader& file, bool& multiOn, int& bindingIndex);

  CMaterial* FindByName(std::string_view name) const;
  CMaterial* FindById(std::string_view id) const;
  int IndexOfId(std::string_view id) const;
  const std::string& GetIdAt(int index) const { return Get(index)->ID; }
  // The first material one of whose caption forms equals the text; mode 1
  // compares the percent forms. -1 when none does.
  int IndexOfCaption(std::string_view caption, int mode) const;
};

// The material record of one panel of the cutting layout.
struct CIndexMultiFacture {
  int Panel = 0;
  int MaterialIndex = 0;  // -1 when the materials ran out
  double FilmArea = 0;
  double AreaStretched = 0;
  double Area = 0;
  double Length = 0;

  CIndexMultiFacture() = default;
  CIndexMultiFacture(int panel, int materialIndex) : Panel(panel), MaterialIndex(materialIndex) {}
};

class CIndexMultiFactureArray : public CObectArray<CIndexMultiFacture> {
 public:
  CIndexMultiFacture* GetEntry(int index) const { return Get(index); }
  void AddEntry(int key, int second) { Append(std::make_unique<CIndexMultiFacture>(key, second)); }
  CIndexMultiFacture* FindByKey(int key) const;
  // The MaterialIndex fields summed: the panel count of a list of strip groups.
  int SumValues() const;
};

// The cutting parameters of one region of a hand-drawn film piece.
struct CVectorShov {
  std::string Name;  // reference side, its two corner names joined
  int MaterialIndex = -1;
  double Width = 0;
  double KoefX = 0.07;
  double KoefY = 0.07;
  int LayoutKind = 0;
  std::string Text1;
  std::string Text2;
  double OffsetP1 = 0;
  double OffsetP2 = 0;
  double Shift = 0;
  bool ShiftUp = false;

  // Twelve lines in the ceiling file.
  void WriteToFile(vx::TextWriter& file) const;
  bool ReadFromFile(vx::LineReader& file);
};

class CVectorShovArray : public CObectArray<CVectorShov> {
 public:
  // The template copied for every new region.
  std::unique_ptr<CVectorShov> DefaultSeam = std::make_unique<CVectorShov>();

  CVectorShov* GetSeam(int index) const { return Get(index); }
  int AddCopy(const CVectorShov& seam) { return Append(std::make_unique<CVectorShov>(seam)); }

  // The count, the records, then the default seam's record.
  void WriteToFile(vx::TextWriter& file) const;
  bool ReadFromFile(vx::LineReader& file);
};

struct CColorFactura {
  std::string ID;
  std::string Name;
};

class CColorFacturaArray : public CObectArray<CColorFactura> {
 public:
  CColorFactura* GetColor(int index) const { return Get(index); }
  int Add(std::unique_ptr<CColorFactura> color) { return Append(std::move(color)); }
  CColorFactura* FindByName(std::string_view name) const {
    for (CColorFactura* c : *this)
      if (c->Name == name) return c;
    return nullptr;
  }
  int IndexOfId(std::string_view id) const {
    for (int i = 0; i < Count(); ++i)
      if (GetColor(i)->ID == id) return i;
    return -1;
  }
};

// One entry of a reference list; the list may hold derived entries.
struct CSpravochnik {
  std::string ID;
  std::string Name;

  CSpravochnik() = default;
  CSpravochnik(const CSpravochnik&) = default;
  CSpravochnik& operator=(const CSpravochnik&) = default;
  virtual ~CSpravochnik() = default;
};

// A wall profile.
struct CBaget : CSpravochnik {
  std::string Articul;
  double Length = 0;
  // "(12) Стеновой"
  std::string GetCaption() const { return "(" + Articul + ") " + Name; }
};

class CSpravochnikArray : public CObectArray<CSpravochnik> {
 public:
  CSpravochnik* GetEntry(int index) const { return Get(index); }
  int Add(std::unique_ptr<CSpravochnik> entry) { return Append(std::move(entry)); }
  int IndexOfId(std::string_view id) const {
    for (int i = 0; i < Count(); ++i)
      if (Get(i)->ID == id) return i;
    return -1;
  }
  const std::string& GetIdAt(int index) const { return Get(index)->ID; }
};

struct CMessageText {
  int Key = 0;
  std::string Text;
};

class CMessageTextArray : public CObectArray<CMessageText> {
 public:
  int Add(int key, std::string text) { return Append(std::make_unique<CMessageText>(CMessageText{key, std::move(text)})); }
  CMessageText* GetEntry(int index) const { return Get(index); }
};
