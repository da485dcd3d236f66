#include <algorithm>
#include <string_view>

#include "forms/figure.h"
#include "forms/outlineedit.h"
#include "forms/resultcontour.h"
#include "model/pointarray.h"

namespace {

// What one form did, beyond the change of the contour.
struct AppliedForm {
  FormResult Result;
  double CurveOutline = 0;
  double CurveHoles = 0;
  // The curve of a round hole; it counts once the hole does.
  double HoleCurve = 0;
  int CurvePoints = 0;
  std::unique_ptr<CPointArray> LevelLine;
};

AppliedForm ApplyFigure(CPointArray& contour, const CFigure& f) {
  AppliedForm out;
  FormResult& result = out.Result;
  const bool cutOut = f.SubKind == FigureSubKind::CutOut;
  switch (f.Kind) {
    case FigureKind::Triangle:
      result = cutOut ? contour.ApplyTriangleCutOut(f.Name, f.Name2, f.L1, f.L2, f.L3, f.A, f.B, f.C, f.OffsetVariant,
                                                    false)
                      : contour.ApplyTriangle(f.Name, f.L1, f.A, f.B, f.C, f.Outward(), false);
      break;
    case FigureKind::Rectangle:
      result = cutOut ? contour.ApplyRectangleCutOut(f.Name, f.Name2, f.L1, f.L2, f.L3, f.A, f.B, f.OffsetVariant, false)
                      : contour.ApplyRectangle(f.Name, f.L1, f.A, f.B, f.Outward(), false);
      break;
    case FigureKind::DeleteCorner:
      result = contour.ApplyDeleteCorner(f.Name);
      break;
    case FigureKind::CutCorner:
      result = contour.ApplyCutCorner(f.Name, f.L1, f.L2, false);
      break;
    case FigureKind::NewPoint:
      result = contour.ApplyNewPoint(f.Name, f.L1, false);
      break;
    case FigureKind::RoundCorner: {
      double length = 0;
      bool inHole = false;
      result = contour.ApplyRoundCorner(f.Name, f.Count, f.L1, f.L2, f.Outward(), length, inHole, false);
      // A corner that was not rounded adds no curve corners to the count.
      if (result.Code == 0 && result.Change != 0) out.CurvePoints = forms::CurvePoints(f.Count) - 2;
      (inHole ? out.CurveHoles : out.CurveOutline) += length;
      break;
    }
    case FigureKind::Arc: {
      double length = 0;
      bool inHole = false;
      result = contour.ApplyArc(f.Name, f.Count, f.L1, f.L2, f.L3, f.A, f.Outward(), length, inHole, false);
      (inHole ? out.CurveHoles : out.CurveOutline) += length;
      break;
    }
    case FigureKind::CurvedSection: {
      bool inHole = false;
      const double length = contour.CurvedSectionLength(f.Name, f.Name2, out.CurvePoints, inHole);
      (inHole ? out.CurveHoles : out.CurveOutline) += length;
      break;
    }
    case FigureKind::CircleCutOut:
      result = contour.ApplyCircleCutOut(f.Name, f.Name2, f.L1, f.L2, f.L3, f.Count, out.HoleCurve, f.OffsetVariant,
                                         false);
      break;
    case FigureKind::EllipseCutOut:
      result = contour.ApplyEllipseCutOut(f.Name, f.Name2, f.L1, f.L2, f.L3, f.A, f.B, f.Count, out.HoleCurve,
                                          f.OffsetVariant, false);
      break;
    case FigureKind::FilmCut:
      result.Code = static_cast<int>(contour.ApplyFilmCut(f.Name, f.L1, f.Name2, f.L2, false));
      break;
    case FigureKind::Level:
    case FigureKind::ShiftSide: {
      double value = 0;
      out.LevelLine = f.Kind == FigureKind::Level ? contour.ApplyLevel(f.Name, f.Name2, f.L1, value, false)
                                                  : contour.ApplyShiftSide(f.Name, f.Name2, f.L1, value, false);
      // A level or shift that builds nothing leaves the contour alone;
      // the user learns of it from the failures.
      if (!out.LevelLine) result.Code = -1;
      break;
    }
    case FigureKind::PolygonCutOut:
      if (!f.Lines) result.Code = kDamagedForm;
      else result = contour.ApplyPolygonCutOut(f.Name, f.Name2, f.L1, f.L2, f.L3, f.Count, f.Lines.get(),
                                               f.OffsetVariant, nullptr, false);
      break;
    case FigureKind::PolygonFromFile:
      if (!f.Points) {
        result.Code = kDamagedForm;
      } else {
        CPointArray drawing(*f.Points);
        drawing.RenameFrom(-1);
        result = contour.ApplyPolygonFromFile(f.Name, f.Name2, f.L1, f.L2, f.L3, drawing, false, false);
      }
      break;
    case FigureKind::MinusCeiling:
      result = f.Points ? contour.ApplyMinusCeiling(f.Name, f.L1, false) : FormResult{kDamagedForm, 0};
      break;
    default:
      // A lamp group never touches the outline.
      break;
  }
  return out;
}

// The vertices of the curves the forms draw are marked, so that once the
// tidying merged some of them the corner count and the curve lengths can
// follow the contour it left. The marks live only through a rebuild.
constexpr std::string_view kOlderVertex = "older";
constexpr std::string_view kCurveVertex = "curve";
// Set only while the rebuild reads the marks; every other caller of the
// forms gets a contour without them.
thread_local bool keepCurveMarks = false;

template <class F>
void ForEachPolygon(CPointArray& contour, F f) {
  f(contour);
  if (contour.Holes)
    for (CPointArray* hole : *contour.Holes) f(*hole);
}

// Before a curve form: every vertex there is older than the curve.
void MarkOlder(CPointArray& contour) {
  ForEachPolygon(contour, [](CPointArray& polygon) {
    for (CPoint* v : polygon)
      if (v->Tag.empty()) v->Tag = kOlderVertex;
  });
}

// After it: the vertices it made are the curve's.
void MarkNewAsCurve(CPointArray& contour) {
  ForEachPolygon(contour, [](CPointArray& polygon) {
    for (CPoint* v : polygon)
      if (v->Tag.empty()) v->Tag = kCurveVertex;
  });
}

// A curved section names a stretch of the outline a curve, its ends included.
void MarkSection(CPointArray& contour, const CFigure& f) {
  const forms::CornerPlace at = forms::FindCorner(contour, f.Name);
  if (!at.Polygon) return;
  CPointArray& polygon = *at.Polygon;
  const int j = polygon.IndexOfName(f.Name2);
  if (j < 0) return;
  // From a corner to itself: the whole way round.
  const int n = polygon.Count();
  for (int k = at.Index, steps = 0; steps < n; k = (k + 1) % n, ++steps) {
    polygon.GetPoint(k)->Tag = kCurveVertex;
    if (k == j && steps > 0) break;
  }
}

}  // namespace

double CPointArray::ApplyFigures(const CFigureArray& figures, int count, double& curveOutline, double& curveHoles,
                                 int& curvePointCount, COptionPointArray& levelLines,
                                 std::vector<FormFailure>* failures) {
  curveOutline = 0;
  curveHoles = 0;
  curvePointCount = 0;
  levelLines.Clear();
  count = std::clamp(count, 0, figures.Count());
  std::vector<FormFailure> found;
  // The curves of round holes, by form, until the holes are judged.
  std::vector<std::pair<int, double>> holeCurves;
  for (int i = 0; i < count; ++i) {
    const int holesBefore = HoleCount();
    const CFigure& f = *figures.GetFigure(i);
    if (f.CornerLost) {
      found.push_back({i, kFormCornerLost});
      continue;
    }
    const bool curve = f.Kind == FigureKind::Arc || f.Kind == FigureKind::RoundCorner;
    if (curve) MarkOlder(*this);
    AppliedForm applied = ApplyFigure(*this, f);
    if (curve) MarkNewAsCurve(*this);
    if (f.Kind == FigureKind::CurvedSection) MarkSection(*this, f);
    curveOutline += applied.CurveOutline;
    curveHoles += applied.CurveHoles;
    curvePointCount += applied.CurvePoints;
    if (applied.LevelLine) levelLines.Add(std::move(applied.LevelLine));
    if (applied.Result.Code != 0) found.push_back({i, applied.Result.Code});
    // Every hole knows its form, so that the one check below can name it.
    if (applied.Result.Code == 0 && HoleCount() > holesBefore) {
      HoleAt(HoleCount() - 1)->SourceForm = i;
      holeCurves.emplace_back(i, applied.HoleCurve);
    }
  }
  // Once the outline is finished: a cut-out or film cut it does not hold,
  // or that shares film with another, is left out. The names of the other
  // holes stay as the later forms found them.
  const std::vector<forms::HoleLeftOut> leftOut = forms::HolesLeftOut(*this);
  std::vector<int> dropped;
  for (const forms::HoleLeftOut& v : leftOut) {
    const int other = v.Other >= 0 ? HoleAt(v.Other)->SourceForm : -1;
    const int form = HoleAt(v.Hole)->SourceForm;
    found.push_back({form, v.Outside ? kFormOutside : v.Other >= 0 ? kFormOverlaps : -1, other});
    dropped.push_back(form);
  }
  for (int h = HoleCount() - 1; h >= 0; --h)
    if (std::find(dropped.begin(), dropped.end(), HoleAt(h)->SourceForm) != dropped.end() && HoleAt(h)->SourceForm >= 0)
      Holes->RemoveAt(h);
  for (const auto& [form, length] : holeCurves)
    if (std::find(dropped.begin(), dropped.end(), form) == dropped.end()) curveHoles += length;
  ForEachPolygon(*this, [](CPointArray& polygon) {
    for (CPoint* v : polygon)
      if (v->Tag == kOlderVertex || !keepCurveMarks) v->Tag.clear();
  });
  std::stable_sort(found.begin(), found.end(),
                   [](const FormFailure& a, const FormFailure& b) { return a.Figure < b.Figure; });
  if (failures) failures->insert(failures->end(), found.begin(), found.end());
  return GetArea() - (Holes ? Holes->GetArea() : 0);
}

namespace {

// The curves' share of a contour: per run of curve vertices, the points
// beyond its two ends, and the length along it, on the outline and in holes.
struct CurveShare {
  int Points = 0;
  double Outline = 0;
  double Holes = 0;
};

CurveShare CurvesOf(CPointArray& contour) {
  CurveShare share;
  bool outline = true;
  ForEachPolygon(contour, [&](CPointArray& polygon) {
    const int n = polygon.Count();
    const auto curve = [&polygon, n](int k) { return polygon.GetPoint((k + n) % n)->Tag == kCurveVertex; };
    int marked = 0;
    for (int k = 0; k < n; ++k) {
      if (!curve(k)) continue;
      ++marked;
      // A run is counted from its first vertex.
      if (!curve(k - 1)) {
        int length = 1;
        while (length < n && curve(k + length)) ++length;
        share.Points += std::max(length - 2, 0);
      }
      if (n > 2 && curve(k + 1)) (outline ? share.Outline : share.Holes) += polygon.DistanceBetween(k, (k + 1) % n);
    }
    // A polygon all of curve has no run that starts.
    if (marked == n) share.Points += std::max(n - 2, 0);
    outline = false;
  });
  return share;
}

}  // namespace

ResultContour RebuildResultContour(const CPointArray& base, const CFigureArray& figures, bool tidy,
                                   double tolerance) {
  ResultContour result;
  result.Contour = std::make_unique<CPointArray>(base);
  {
    struct Keep {
      Keep() { keepCurveMarks = true; }
      ~Keep() { keepCurveMarks = false; }
    } keep;
    result.Contour->ApplyFigures(figures, figures.Count(), result.FormCurveLength, result.CutOutCurveLength,
                                 result.CurvePointCount, result.LevelLines, &result.Failures);
  }
  if (tidy) {
    // The forms' own counts and lengths, moved by what the tidying merged.
    const CurveShare before = CurvesOf(*result.Contour);
    result.TidyingRefused = RemoveNearDuplicatePoints(*result.Contour, tolerance);
    const CurveShare after = CurvesOf(*result.Contour);
    result.CurvePointCount += after.Points - before.Points;
    result.FormCurveLength += after.Outline - before.Outline;
    result.CutOutCurveLength += after.Holes - before.Holes;
  }
  ForEachPolygon(*result.Contour, [](CPointArray& polygon) {
    for (CPoint* v : polygon) v->Tag.clear();
  });
  // One room for every figure: the area is of the contour that is drawn,
  // cut and laid out.
  const CPointArray& room = *result.Contour;
  result.Area = room.GetArea() - (room.Holes ? room.Holes->GetArea() : 0);
  result.CutContour = std::make_unique<CPointArray>(room);
  return result;
}

namespace {

bool Near(const CPoint& p, const CPoint& q, double t) {
  return p.X - t <= q.X && q.X <= p.X + t && p.Y - t <= q.Y && q.Y <= p.Y + t;
}

void RemoveNearInPolygon(CPointArray& polygon, double t) {
  int i = 0;
  while (i < polygon.Count() - 1) {
    if (Near(*polygon.GetPoint(i), *polygon.GetPoint(i + 1), t))
      polygon.RemoveAt(i + 1);
    else
      ++i;
  }
  if (polygon.Count() >= 2 && Near(*polygon.GetPoint(0), *polygon.GetPoint(polygon.Count() - 1), t))
    polygon.RemoveAt(polygon.Count() - 1);
}

// Tidies the polygon unless that would leave what is no longer a room (or,
// for a film cut, no longer a line); then it stays as it was. True when it
// was left so.
bool TidyKeepingItWhole(CPointArray& polygon, double t) {
  CPointArray tidied(polygon);
  RemoveNearInPolygon(tidied, t);
  if (tidied.Count() == polygon.Count()) return false;
  const bool whole = polygon.Count() == 2 ? tidied.Count() == 2 : forms::StillOneRoom(polygon, tidied);
  if (!whole) return true;
  RemoveNearInPolygon(polygon, t);
  return false;
}

bool HoldsItsCutOuts(const CPointArray& contour) {
  if (!contour.Holes) return true;
  for (const CPointArray* hole : *contour.Holes)
    if (hole->Count() > 2 && !forms::HoleLiesInside(contour, *hole)) return false;
  return true;
}

}  // namespace

// Neither the holes' tidying nor the walls' may leave a cut-out across a
// wall: the area takes such a hole whole, the layout opens it into the
// outline. The one that would stays as it was.
int RemoveNearDuplicatePoints(CPointArray& contour, double tolerance) {
  int refused = 0;
  if (contour.Holes)
    for (CPointArray* hole : *contour.Holes) {
      CPointArray before(*hole);
      refused += TidyKeepingItWhole(*hole, tolerance) ? 1 : 0;
      if (hole->Count() > 2 && !forms::HoleLiesInside(contour, *hole)) *hole = std::move(before);
    }
  CPointArray walls(contour);
  refused += TidyKeepingItWhole(contour, tolerance) ? 1 : 0;
  if (!HoldsItsCutOuts(contour)) {
    walls.Holes = std::move(contour.Holes);
    contour = std::move(walls);
  }
  contour.RenameFrom(contour.Empty() ? -1 : 0);
  return refused;
}
