/*
 * Geometry on double coordinates: single points that turn and shift, point lists, and lists of
 * contours. A point list can skip points already present at 0.01, and can insert, sort, measure
 * bounds and stretch. It computes shoelace areas where a point with HoleStart set begins each hole
 * run after the outer run. Bounds start at vx::kNoValue as an unset marker, so an empty list
 * reports kNoValue bounds. Contour lists convert to and from ClipperLib paths through the 1000×
 * integer scale.
 */
#include "model/floatpoint.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/helpers.h"
#include "platform/numbers.h"

namespace {

constexpr int kCoordDigit = -2;  // points count as one place at 0.01
constexpr int kRowDigit = -4;    // rows of the Y sort are equal at 0.0001
constexpr int kStartDigit = -1;  // start points of clipped contours at 0.1

// Shoelace area of the points [from, to) taken as one closed run.
double RunArea(const CFloatPointArray& c, int from, int to) {
  const int n = to - from;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const CFloatPoint* p = c.GetPoint(from + i);
    const CFloatPoint* prev = c.GetPoint(from + (i + n - 1) % n);
    const CFloatPoint* next = c.GetPoint(from + (i + 1) % n);
    sum += p->X * (prev->Y - next->Y);
  }
  return std::fabs(sum * 0.5);
}

// Index of the first HoleStart point, Count when there is none.
int OuterRunEnd(const CFloatPointArray& c) {
  for (int i = 0; i < c.Count(); ++i)
    if (c.GetPoint(i)->HoleStart) return i;
  return c.Count();
}

// kNoValue marks a bound that nothing has set yet.
void TakeLower(double v, double& bound) {
  if (bound == vx::kNoValue || v < bound) bound = v;
}
void TakeHigher(double v, double& bound) {
  if (bound == vx::kNoValue || v > bound) bound = v;
}

// Merges the bounds lo..hi into minPt..maxPt.
void MergeBounds(const CFloatPoint& lo, const CFloatPoint& hi, CFloatPoint& minPt, CFloatPoint& maxPt) {
  TakeLower(lo.X, minPt.X);
  TakeLower(lo.Y, minPt.Y);
  TakeHigher(hi.X, maxPt.X);
  TakeHigher(hi.Y, maxPt.Y);
}

}  // namespace

CFloatPoint::CFloatPoint(double x, double y, std::string name) : X(x), Y(y), Name(std::move(name)) {}

void CFloatPoint::Rotate(double angle, bool radians) {
  // Degrees are turned into radians.
  if (!radians) angle = angle * 3.141592653589793 * (1.0 / 180);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double x = X;
  // The turn is clockwise for a positive angle: (1,0) turned by 90 becomes about (0,−1).
  X = x * c + Y * s;
  Y = c * Y - x * s;
}

CFloatPoint& CFloatPoint::Shift(double dx, double dy) {
  // Subtracts, so Shift(2,3) moves (5,5) to (3,2).
  X -= dx;
  Y -= dy;
  return *this;
}

void CFloatPointArray::AddXY(double x, double y, std::string name, bool unique) {
  // With unique set, a point within 0.01 of an existing one in both coordinates is dropped
  // silently.
  if (unique && FindByCoords(x, y)) return;
  Append(std::make_unique<CFloatPoint>(x, y, std::move(name)));
}

void CFloatPointArray::AddCopy(const CFloatPoint& point, bool unique) {
  if (unique && FindByCoords(point.X, point.Y)) return;
  Append(std::make_unique<CFloatPoint>(point));
}

void CFloatPointArray::AddNamedUnique(CFloatPoint point, std::string name) {
  if (FindByCoords(point.X, point.Y)) return;
  Append(std::make_unique<CFloatPoint>(point.X, point.Y, std::move(name)));
}

void CFloatPointArray::AddMissing(const CFloatPointArray& other) {
  const int n = other.Count();  // fixed first: `other` may be this list
  for (int i = 0; i < n; ++i) AddCopy(*other.GetPoint(i), true);
}

// An index of zero or below appends instead of inserting at the front. It skips a point already at
// those coordinates and returns the last index. Any other index inserts there and returns it.
int CFloatPointArray::InsertAt(int index, std::unique_ptr<CFloatPoint> point) {
  if (index <= 0) {
    AddCopy(*point, true);
    return Count() - 1;
  }
  Insert(index, std::move(point));
  return index;
}

// Linear search; the first point matching at 0.01 in both coordinates is returned.
CFloatPoint* CFloatPointArray::FindByCoords(double x, double y) const {
  for (CFloatPoint* p : *this)
    if (vx::SameAt(p->X, x, kCoordDigit) && vx::SameAt(p->Y, y, kCoordDigit)) return p;
  return nullptr;
}

CFloatPoint* CFloatPointArray::NextByIndex(int index) const {
  return Get(index + 1 >= Count() ? 0 : index + 1);
}

CFloatPoint* CFloatPointArray::PrevByIndex(int index) const {
  return Get(index <= 0 ? Count() - 1 : index - 1);
}

bool CFloatPointArray::Rotate(double angle, bool radians) {
  // A zero angle leaves the points untouched and reports no turn.
  if (angle == 0) return false;
  for (CFloatPoint* p : *this) p->Rotate(angle, radians);
  return true;
}

void CFloatPointArray::Swap(int i, int j) {
  if (i == j || i < 0 || j < 0 || i >= Count() || j >= Count()) return;
  // Swaps the point values, so the pointers in the list stay at their slots.
  std::swap(*Get(i), *Get(j));
}

template <class Less>
void CFloatPointArray::StableSortValues(int from, int to, Less less) {
  // Values in [from, to) are moved out, sorted stably and moved back into the same objects, so
  // outside pointers keep their addresses.
  std::vector<CFloatPoint> values;
  values.reserve(static_cast<std::size_t>(to - from));
  for (int i = from; i < to; ++i) values.push_back(std::move(*Get(i)));
  std::stable_sort(values.begin(), values.end(), less);
  for (int i = from; i < to; ++i) *Get(i) = std::move(values[static_cast<std::size_t>(i - from)]);
}

// An exchange sort of neighbours that only swaps strict inversions ends in
// the stable order, so a stable sort gives the same result in n log n.
void CFloatPointArray::SortByYDescXAsc() {
  StableSortValues(0, Count(), [](const CFloatPoint& a, const CFloatPoint& b) { return a.Y > b.Y; });
  // Second pass: within each run of neighbours whose Y match at 0.0001.
  const auto byX = [](const CFloatPoint& a, const CFloatPoint& b) { return a.X < b.X; };
  int runStart = 0;
  // The loop runs to Count() inclusive so the last run is flushed. Each point is compared only
  // with the one before it, so chained neighbours can make a row span more than 0.0001 in Y.
  for (int i = 1; i <= Count(); ++i) {
    if (i < Count() && vx::SameAt(Get(i - 1)->Y, Get(i)->Y, kRowDigit)) continue;
    if (i - runStart > 1) StableSortValues(runStart, i, byX);
    runStart = i;
  }
}

void CFloatPointArray::SortByX() {
  StableSortValues(0, Count(), [](const CFloatPoint& a, const CFloatPoint& b) { return a.X < b.X; });
}

void CFloatPointArray::RemoveDuplicateNames() {
  std::unordered_set<std::string> seen;
  // The first point of each name is kept, later ones removed in place.
  std::erase_if(Items, [&seen](const std::unique_ptr<CFloatPoint>& p) { return !seen.insert(p->Name).second; });
}

void CFloatPointArray::GetBounds(CFloatPoint& minPt, CFloatPoint& maxPt) const {
  minPt = CFloatPoint(vx::kNoValue, vx::kNoValue);
  maxPt = CFloatPoint(vx::kNoValue, vx::kNoValue);
  for (const CFloatPoint* p : *this) MergeBounds(*p, *p, minPt, maxPt);
}

double CFloatPointArray::GetAreaWithHoles(bool holes) const {
  // Without holes, every point, hole runs included, is taken as one closed run.
  if (!holes) return RunArea(*this, 0, Count());
  int runEnd = OuterRunEnd(*this);
  double area = RunArea(*this, 0, runEnd);
  while (runEnd < Count()) {
    const int runStart = runEnd;
    // runStart itself carries HoleStart, so the search for the run's end starts one past it.
    // Example: a 10×10 outline with a 2×2 hole gives 100 − 4 = 96.
    runEnd = runStart + 1;
    while (runEnd < Count() && !Get(runEnd)->HoleStart) ++runEnd;
    area -= RunArea(*this, runStart, runEnd);
  }
  return area;
}

double CFloatPointArray::TriangleArea(CFloatPoint a, CFloatPoint b, CFloatPoint c) {
  // Heron's formula from the three side lengths, so the result has no sign.
  const double ab = DistanceXY(a.X, a.Y, b.X, b.Y);
  const double ac = DistanceXY(a.X, a.Y, c.X, c.Y);
  const double cb = DistanceXY(c.X, c.Y, b.X, b.Y);
  return HeronArea(ab, ac, cb);
}

void CFloatPointArray::ApplyStretch(double kx, double ky, int method, bool enlarge) {
  for (CFloatPoint* p : *this) {
    p->X = StretchSize(p->X, kx, method, enlarge);
    p->Y = StretchSize(p->Y, ky, method, enlarge);
  }
}

void CFloatPointArray::Shift(double dx, double dy) {
  for (CFloatPoint* p : *this) p->Shift(dx, dy);
}

std::unique_ptr<CFloatPointArray> CopyContour(const CFloatPointArray& contour) {
  auto copy = std::make_unique<CFloatPointArray>();
  // Copies keep duplicate points and every field of each point.
  for (const CFloatPoint* p : contour) copy->AddCopy(*p, false);
  return copy;
}

std::unique_ptr<CFloatPointArrayArray> CopyContours(const CFloatPointArrayArray& contours) {
  auto copy = std::make_unique<CFloatPointArrayArray>();
  for (const CFloatPointArray* c : contours) copy->Add(CopyContour(*c));
  return copy;
}

void CFloatPointArrayArray::AddAll(CFloatPointArrayArray&& other) {
  for (auto& contour : other.ReleaseAll()) Items.push_back(std::move(contour));
}

void CFloatPointArrayArray::GetBounds(CFloatPoint& minPt, CFloatPoint& maxPt) const {
  minPt = CFloatPoint(vx::kNoValue, vx::kNoValue);
  maxPt = CFloatPoint(vx::kNoValue, vx::kNoValue);
  for (const CFloatPointArray* contour : *this) {
    // Empty contours are skipped, since their kNoValue bounds would otherwise be merged as
    // numbers.
    if (contour->Empty()) continue;
    CFloatPoint lo, hi;
    contour->GetBounds(lo, hi);
    MergeBounds(lo, hi, minPt, maxPt);
  }
}

void CFloatPointArrayArray::ApplyStretch(double kx, double ky, int method, bool enlarge) {
  for (CFloatPointArray* contour : *this) contour->ApplyStretch(kx, ky, method, enlarge);
}

bool CFloatPointArrayArray::Rotate(double angle, bool radians) {
  bool turned = false;
  for (CFloatPointArray* contour : *this) turned = contour->Rotate(angle, radians);
  return turned;
}

void CFloatPointArrayArray::NormalizeContourStarts() {
  for (CFloatPointArray* contour : *this) {
    if (contour->Empty()) continue;
    CFloatPoint lo, hi;
    contour->GetBounds(lo, hi);
    const int outerEnd = OuterRunEnd(*contour);

    // Among outer-run points whose X matches the leftmost X at 0.1, the lowest Y rounded to 0.1 is
    // taken. The earliest point wins ties.
    int start = -1;
    double startY = 0;
    for (int i = 0; i < outerEnd; ++i) {
      const CFloatPoint* p = contour->GetPoint(i);
      if (!vx::SameAt(p->X, lo.X, kStartDigit)) continue;
      const double y = vx::RoundTo(p->Y, kStartDigit);
      if (start < 0 || (y < startY && !vx::SameValue(y, startY))) {
        start = i;
        startY = y;
      }
    }
    // The leftmost point may lie on a hole run only (a cut touching the
    // edge); there is no outer point to start from, so leave the contour.
    if (start < 0) continue;

    // Start at that point, then travel the run the other way round.
    auto points = contour->ReleaseAll();
    // Example: outline A(0,0) B(10,0) C(10,10) D(0,10) starts at A, then the reversal gives A D C
    // B. The hole runs stay behind the outline unchanged.
    std::rotate(points.begin(), points.begin() + start, points.begin() + outerEnd);
    std::reverse(points.begin() + 1, points.begin() + outerEnd);
    for (auto& p : points) contour->Append(std::move(p));
  }
}

ClipperLib::Paths CFloatPointArrayArray::ToGpcPolygon() const {
  ClipperLib::Paths paths;
  paths.reserve(static_cast<std::size_t>(Count()));
  for (const CFloatPointArray* contour : *this) {
    ClipperLib::Path& path = paths.emplace_back();
    // Hole points go into the same path as the outline, each coordinate scaled by 1000 and
    // rounded.
    for (const CFloatPoint* p : *contour) path.push_back(ToClipperPoint(p->X, p->Y));
  }
  return paths;
}

void CFloatPointArrayArray::AddGpcPolygon(const ClipperLib::Paths& paths) {
  for (const ClipperLib::Path& path : paths) {
    // Each path becomes a new contour appended after the existing ones.
    auto contour = std::make_unique<CFloatPointArray>();
    for (const ClipperLib::IntPoint& p : path)
      contour->Append(std::make_unique<CFloatPoint>(FromClipperCoord(p.X), FromClipperCoord(p.Y)));
    Add(std::move(contour));
  }
}
