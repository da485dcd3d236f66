// What the ceiling file's writer can put in each field, told by the tests
// apart from the reader's own checks: a file that opens holds nothing else.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/helpers.h"
#include "platform/numbers.h"
#include "storage/ceilingfile.h"

// A file's lines with their line ends, so joining them gives the bytes back.
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start + 1));
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

inline std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l;
  return out;
}

// Each number the reader checks, with its field's name and range.
using NumberVisit = std::function<void(const char* field, double value, const FieldRange& range)>;
inline void ForEachNumber(const CeilingFile& f, const NumberVisit& visit) {
  const CeilingHeader& h = f.Header;
  if (h.Ellipse.CurveLength) visit("curve length", *h.Ellipse.CurveLength, kCurveLengthField);
  if (h.Cutting.Stretch) {
    visit("stretch", h.Cutting.Stretch->first, kStretchField);
    visit("stretch", h.Cutting.Stretch->second, kStretchField);
  }
  const auto point = [&visit](const char* field, double x, double y) {
    visit(field, x, kCoordinateField);
    visit(field, y, kCoordinateField);
  };
  for (const auto& [x, y] : h.Coordinates) point("corner coordinate", x, y);
  for (const CLine* l : f.Lines) visit("side", l->Length, kLengthField);
  for (const CFigure* fig : f.Figures) {
    for (double d : {fig->L1, fig->L2, fig->L3, fig->A, fig->B, fig->C}) visit("form size", d, kFormSizeField);
    if (fig->Points)
      for (const CPoint* p : *fig->Points) point("form point", p->X, p->Y);
    if (fig->Lines)
      for (const CLine* l : *fig->Lines) visit("form side", l->Length, kLengthField);
  }
  for (const CLampArray* group : f.Lamps)
    for (const CLamp* lamp : *group) point("lamp", lamp->X, lamp->Y);
  for (const CMaterialArray* list : {&f.MultiMaterials, &f.UserMaterials})
    for (const CMaterial* m : *list) {
      visit("material", m->Width, kRollWidthField);
      visit("material", m->KoefX, kStretchField);
      visit("material", m->KoefY, kStretchField);
    }
  if (f.UserPanels)
    for (const CUserPolotno* piece : *f.UserPanels) {
      for (const CPoint* p : piece->OutlineCopy) point("piece vertex", p->X, p->Y);
      for (const CVectorShov* seam : piece->Seams)
        for (double d : {seam->OffsetP1, seam->OffsetP2, seam->Shift}) visit("seam offset", d, kSizeField);
    }
  if (h.Firm && h.Firm->HasMaterial) {
    visit("firm material", h.Firm->Width, kRollWidthField);
    visit("firm material", h.Firm->KoefX, kStretchField);
    visit("firm material", h.Firm->KoefY, kStretchField);
  }
}

// The texts the reader took, each as the writer puts it on one line.
inline std::vector<std::string> Texts(const CeilingFile& f) {
  const CeilingHeader& h = f.Header;
  std::vector<std::string> texts;
  for (const PartyBlock* p : {&h.Manufacturer, &h.Dealer})
    texts.insert(texts.end(), {p->FullName, p->PrintName, p->Address, p->Tel});
  const OrderBlock& o = h.Order;
  texts.insert(texts.end(), {o.Number, o.Date, o.Client, o.Address, o.Tel, o.MaterialCaption, o.MaterialId,
                             o.Comment, o.Harpoon.value_or(""), o.Article.value_or(""), o.CommentClient.value_or("")});
  texts.insert(texts.end(), {h.Ellipse.Radius1, h.Ellipse.Radius2, h.Cutting.Segment, h.Cutting.OffsetUp,
                             h.Cutting.OffsetDown, h.Cutting.OffsetP1.value_or(""), h.Cutting.OffsetP2.value_or(""),
                             h.Cutting.OldStretchText});
  if (h.Firm) {
    texts.insert(texts.end(), {h.Firm->Number, h.Firm->Date, h.Firm->Company, h.Firm->MaterialId,
                               h.Firm->MaterialName, h.Firm->ColorId, h.Firm->ColorName, h.Firm->HarpoonCode});
    texts.insert(texts.end(), h.Firm->Client.begin(), h.Firm->Client.end());
    texts.insert(texts.end(), h.Firm->Comment.begin(), h.Firm->Comment.end());
  }
  for (const CLine* l : f.Lines) texts.push_back(l->Name);
  for (const CFigure* fig : f.Figures) {
    texts.insert(texts.end(), {fig->Name, fig->Name2});
    if (fig->Lines)
      for (const CLine* l : *fig->Lines) texts.push_back(l->Name);
  }
  for (const CMaterialArray* list : {&f.MultiMaterials, &f.UserMaterials})
    for (const CMaterial* m : *list) texts.insert(texts.end(), {m->ID, m->Name});
  if (f.UserPanels)
    for (const CUserPolotno* piece : *f.UserPanels)
      for (const CVectorShov* seam : piece->Seams) texts.insert(texts.end(), {seam->Name, seam->Text1, seam->Text2});
  return texts;
}

// What the writer never writes, told apart from the reader's own checks:
// the cutting block's choices, its offsets as numbers, lines joining two
// different corners, forms of the kinds and choices there are, and texts
// without NUL bytes. Empty when the file holds none of it.
inline std::string WriterCannotWrite(const CeilingFile& f) {
  const CuttingBlock& cut = f.Header.Cutting;
  if (cut.LayoutType < 0 || cut.LayoutType > 5) return "layout type";
  if (cut.KoefType != 0 && cut.KoefType != 1) return "stretch type";
  for (const std::string* offset : {&cut.OffsetUp, &cut.OffsetDown}) {
    double value = 0;
    if (!vx::TryParseFloat(*offset, value) || !(std::fabs(value) <= kMaxFieldCoordinate)) return "seam offset";
  }
  const auto selfJoined = [](const CLine& l) { return l.Point1.empty() || l.Point2.empty() || l.Point1 == l.Point2; };
  for (const CLine* l : f.Lines)
    if (selfJoined(*l)) return "side name";
  for (const CFigure* fig : f.Figures) {
    const int kind = static_cast<int>(fig->Kind);
    const int subKind = static_cast<int>(fig->SubKind);
    if (kind < 0 || kind > 16 || subKind < 0 || subKind > 3 || fig->Count < 0 ||
        (fig->OffsetVariant != 0 && fig->OffsetVariant != 1))
      return "form record";
    if (fig->Lines)
      for (const CLine* l : *fig->Lines)
        if (selfJoined(*l)) return "form side name";
  }
  for (const std::string& text : Texts(f))
    if (text.find('\0') != std::string::npos) return "a NUL byte in a text";
  // The radius edits' numbers, the ellipse count edit's range.
  for (const std::string* radius : {&f.Header.Ellipse.Radius1, &f.Header.Ellipse.Radius2}) {
    double value = 0;
    if (!vx::TryParseFloat(*radius, value) || !(value >= 0 && value <= kMaxFieldLength)) return "ellipse radius";
  }
  if (f.Header.Ellipse.CornerCount < 3 || f.Header.Ellipse.CornerCount > 32000) return "ellipse corner count";
  // Lamps numbered on from their group's first number, for a form there is.
  for (const CLampArray* group : f.Lamps) {
    if (group->GroupId < 0 || group->GroupId >= f.Figures.Count() || group->FirstNumber < 0 || group->Count() > 1000)
      return "lamp group";
    for (const CLamp* lamp : *group)
      if (lamp->Number <= group->FirstNumber || lamp->Number > group->FirstNumber + 1000) return "lamp number";
  }
  for (const std::optional<MaterialBlockFlags>* flags : {&f.Header.MultiBlock, &f.Header.UserBlock})
    if (*flags && ((*flags)->BindingIndex < -1 || (*flags)->BindingIndex > 1)) return "material binding";
  if (f.UserPanels)
    for (const CUserPolotno* piece : *f.UserPanels)
      for (const CVectorShov* seam : piece->Seams)
        if (seam->LayoutKind < 0 || seam->LayoutKind > 5) return "drawn seam's layout kind";
  return {};
}

// Every number the reader took is one its field accepts when typed.
inline std::string OutOfRange(const CeilingFile& f) {
  if (f.Header.CornerCount < 0 || f.Header.CornerCount > kMaxCornerCount) return "corner count";
  std::string field = WriterCannotWrite(f);
  ForEachNumber(f, [&field](const char* name, double value, const FieldRange& range) {
    if (field.empty() && !InFieldRange(value, range)) field = name;
  });
  return field;
}

