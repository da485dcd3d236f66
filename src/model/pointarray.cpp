/*
 * Keeps an outline polygon's vertices, its owned list of hole polygons and its automatic naming
 * state. Names are CornerLabel labels addressed by a 0-based position, and a new automatic name
 * takes position Count() + NameOffset - UnnamedCount, so unnamed vertices use up no label.
 * FreeHoles resets the hole list, and HoleCount reads a null list as empty. Look-ups and the
 * conversions to contours and clipper paths read the outline first and the holes after it.
 */
#include "model/pointarray.h"

#include <climits>
#include <utility>

#include "model/helpers.h"
#include "platform/numbers.h"

namespace {

// 0-based position of an exact label (case counts, unlike CornerIndex);
// -1 for the empty text and for anything the sequence never produces.
long long LabelPosition(std::string_view name) {
  const int index = CornerIndex(name);
  // CornerIndex is 1-based, with 0 for no label; the round trip rejects any text that only
  // resembles a label. The long long result lets callers add 1 without overflow.
  if (index == 0 || CornerLabel(index) != name) return -1;
  return index - 1LL;
}

// The label at a position; positions past the 32-bit range have none.
std::string LabelAt(long long position) {
  // The value position + 1 must still fit an int for CornerLabel.
  if (position < 0 || position >= INT_MAX) return {};
  return CornerLabel(static_cast<int>(position + 1));
}

}  // namespace

void CPoint::SwapCandidates() {
  if (!HasAlternative) return;
  std::swap(X, X2);
  std::swap(Y, Y2);
  Swapped = !Swapped;
}

// --- construction and release

CPointArray::CPointArray() : Holes(std::make_unique<COptionPointArray>()) {}

// Delegating first creates the empty hole list that the copied holes are added to.
CPointArray::CPointArray(const CPointArray& other) : CPointArray() {
  SourceForm = other.SourceForm;
  for (const CPoint* v : other) AddCopy(*v);
  for (int h = 0; h < other.HoleCount(); ++h) {
    auto hole = std::make_unique<CPointArray>();
    hole->SourceForm = other.HoleAt(h)->SourceForm;
    for (const CPoint* v : *other.HoleAt(h)) hole->AddCopy(*v);
    Holes->Add(std::move(hole));
  }
}

CPointArray::CPointArray(int count, int nameOffset) : CPointArray() {
  NameOffset = nameOffset;
  for (int i = 0; i < count; ++i)
    Append(std::make_unique<CPoint>(LabelAt(static_cast<long long>(Count()) + NameOffset - UnnamedCount)));
}

CPointArray::CPointArray(const std::string& lastName) : CPointArray() {
  // A text that is no exact label gives -1 + 1 = 0, the first position.
  NameOffset = static_cast<int>(LabelPosition(lastName) + 1);
}

CPointArray::CPointArray(CPointArray&& other) noexcept = default;
CPointArray& CPointArray::operator=(CPointArray&& other) noexcept = default;
CPointArray::~CPointArray() = default;

// HoleAt dereferences the list directly, so after this only code guarded by HoleCount may reach
// the holes.
void CPointArray::FreeHoles() { Holes.reset(); }

void CPointArray::FreeAll() {
  FreeHoles();
  Clear();
}

int CPointArray::HoleCount() const { return Holes ? Holes->Count() : 0; }

CPointArray* CPointArray::HoleAt(int index) const { return Holes->GetHole(index); }

// --- names

std::string CPointArray::PointNameByIndex(int n) { return LabelAt(n); }

std::string CPointArray::NextPointName(std::string_view name) { return LabelAt(LabelPosition(name) + 1); }

int CPointArray::AddPointAutoName(const CFloatPoint& point, bool unnamed, std::string tag) {
  auto vertex = std::make_unique<CPoint>();
  vertex->X = vx::RoundTo(point.X, -4);
  vertex->Y = vx::RoundTo(point.Y, -4);
  vertex->Tag = std::move(tag);
  // With an offset of 0, adding named, unnamed, named gives position 0 to the first vertex and
  // then 2 - 1 = 1 to the third.
  if (!unnamed) vertex->Name = LabelAt(static_cast<long long>(Count()) + NameOffset - UnnamedCount);
  const int index = Add(std::move(vertex), true);
  // A refused point, unnamed or not, changes no counter.
  if (index >= 0 && unnamed) ++UnnamedCount;
  return index;
}

int CPointArray::AddXY(double x, double y, bool unnamed) { return AddPointAutoName(CFloatPoint(x, y), unnamed, {}); }

std::string CPointArray::RenameFrom(int index) {
  // With -1 the chain starts from the empty text, so index 0 gets the first label. Each name
  // follows the previous one, and the holes continue where the outline stopped; a name that is no
  // exact label restarts the sequence.
  std::string name = index >= 0 ? GetPoint(index)->Name : std::string();
  for (int i = index + 1; i < Count(); ++i) GetPoint(i)->Name = name = NextPointName(name);
  for (int h = 0; h < HoleCount(); ++h)
    for (CPoint* v : *HoleAt(h)) v->Name = name = NextPointName(name);
  return name;
}

int CPointArray::InsertPointAt(int index, double x, double y) {
  // Any vertex within 0.1, calculated or not, blocks the insert, and the index comes back
  // unchanged.
  if (FindByCoords(x, y)) return index;
  // The new name follows its predecessor (the first label at index 0). Later vertices keep their
  // names, so one may repeat it until RenameFrom runs.
  const std::string before = index > 0 ? GetPoint(index - 1)->Name : std::string();
  Insert(index, std::make_unique<CPoint>(NextPointName(before), x, y));
  return index + 1;
}

// --- adding and setting

int CPointArray::Add(std::unique_ptr<CPoint> vertex, bool unique) {
  if (unique) {
    // Any calculated vertex there refuses it, not only the first one found:
    // an unnamed vertex in front must not let a duplicate corner through.
    for (const CPoint* v : *this)
      if (!v->IsNotCalculated() && vx::SameAt(v->X, vertex->X, -1) && vx::SameAt(v->Y, vertex->Y, -1)) return -1;
  }
  return Append(std::move(vertex));
}

int CPointArray::AddPoint(std::string name, double x, double y) {
  return Append(std::make_unique<CPoint>(std::move(name), x, y));
}

int CPointArray::AddCopy(const CPoint& vertex) { return Append(std::make_unique<CPoint>(vertex)); }

void CPointArray::AddFromFloatPoints(const CFloatPointArray& points) {
  for (const CFloatPoint* p : points) AddPoint(p->Name, p->X, p->Y);
}

void CPointArray::SetPointByName(std::string_view name, const CPoint& vertex) {
  // An unknown name is ignored; a found vertex takes every field, its name included.
  if (CPoint* v = FindByName(name)) *v = vertex;
}

void CPointArray::SetPointAt(int index, const CPoint& vertex) { *GetPoint(index) = vertex; }

void CPointArray::SetCoordsAt(int index, double x, double y) {
  CPoint* v = GetPoint(index);
  v->X = x;
  v->Y = y;
}

// --- look-ups

CPoint* CPointArray::FindByName(std::string_view name) const {
  const int index = IndexOfName(name);
  return index >= 0 ? GetPoint(index) : nullptr;
}

CPoint* CPointArray::FindByCoords(double x, double y) const {
  for (CPoint* v : *this)
    if (vx::SameAt(v->X, x, -1) && vx::SameAt(v->Y, y, -1)) return v;
  return nullptr;
}

int CPointArray::IndexOf(const CPoint* vertex) const {
  for (int i = 0; i < Count(); ++i)
    if (GetPoint(i) == vertex) return i;
  return -1;
}

int CPointArray::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (GetPoint(i)->Name == name) return i;
  return -1;
}

CObectView<CPoint> CPointArray::SelectByXY(double x, double y, bool ignoreX, bool ignoreY) const {
  CObectView<CPoint> view;
  // With both tests left out, nothing is selected rather than every vertex.
  if (ignoreX && ignoreY) return view;
  for (CPoint* v : *this)
    if ((ignoreX || vx::SameAt(v->X, x, -2)) && (ignoreY || vx::SameAt(v->Y, y, -2))) view.Append(v);
  return view;
}

CPoint* CPointArray::NextByIndex(int index) const { return GetPoint(index + 1 < Count() ? index + 1 : 0); }

CPoint* CPointArray::PrevByIndex(int index) const { return GetPoint(index > 0 ? index - 1 : Count() - 1); }

CPoint* CPointArray::NextOf(const CPoint* vertex) const {
  const int index = IndexOf(vertex);
  return index < 0 ? GetPoint(0) : NextByIndex(index);
}

CPoint* CPointArray::PrevOf(const CPoint* vertex) const {
  const int index = IndexOf(vertex);
  return index < 0 ? GetPoint(Count() - 1) : PrevByIndex(index);
}

CFloatPointArrayArray CPointArray::ToContours() const {
  CFloatPointArrayArray contours;
  auto outline = std::make_unique<CFloatPointArray>();
  for (const CPoint* v : *this) outline->AddNamedUnique(ToFloatPoint(*v), v->Name);
  contours.Add(std::move(outline));
  // Each hole contributes through this same function, with its outline as one more contour.
  for (int h = 0; h < HoleCount(); ++h) contours.AddAll(HoleAt(h)->ToContours());
  return contours;
}

ClipperLib::Paths CPointArray::ToGpcPolygon() const {
  // The paths are sized up front so that index h + 1 exists for every hole, even an empty one.
  ClipperLib::Paths paths(1 + static_cast<std::size_t>(HoleCount()));
  for (const CPoint* v : *this) paths[0].push_back(ToClipperPoint(v->X, v->Y));
  for (int h = 0; h < HoleCount(); ++h)
    for (const CPoint* v : *HoleAt(h)) paths[static_cast<std::size_t>(h) + 1].push_back(ToClipperPoint(v->X, v->Y));
  return paths;
}

// --- holes

CPoint* COptionPointArray::FindPointByName(std::string_view name) const {
  for (const CPointArray* hole : *this)
    if (CPoint* v = hole->FindByName(name)) return v;
  return nullptr;
}

CPoint* COptionPointArray::FindPointByCoords(double x, double y) const {
  for (const CPointArray* hole : *this)
    if (CPoint* v = hole->FindByCoords(x, y)) return v;
  return nullptr;
}

CPoint* COptionPointArray::FindPointIndexByName(std::string_view name, int& holeIndex, int& vertexIndex) const {
  for (int h = 0; h < Count(); ++h) {
    // vertexIndex is overwritten by every hole's search, so it ends at -1 when none matches.
    vertexIndex = GetHole(h)->IndexOfName(name);
    if (vertexIndex >= 0) {
      holeIndex = h;
      return GetHole(h)->GetPoint(vertexIndex);
    }
  }
  return nullptr;
}
