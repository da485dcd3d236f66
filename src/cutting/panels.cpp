#include "cutting/panels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cutting/clip.h"
#include "model/helpers.h"
#include "platform/numbers.h"

namespace cutting {

namespace {

constexpr double kNone = vx::kNoValue;
// The halving search of a turn ends long before this in practice; a search
// that swings about a point it cannot reach is stopped here.
constexpr int kMaxTurnSteps = 2000;
// Closer than this to the roll width changes no result at 0.01 cm.
constexpr double kTurnTolerance = 1e-9;
// The clipper rounds to 0.001 cm; a model point and its copy in a result lie
// this close, distinct points of a contour rounded to 0.01 never.
constexpr double kSamePlace = 0.002;

ClipperLib::Paths OnePath(const CFloatPointArray& points) {
  CFloatPointArrayArray one;
  one.Add(std::make_unique<CFloatPointArray>());
  for (const CFloatPoint* p : points) one.GetContour(0)->AddCopy(*p, false);
  return one.ToGpcPolygon();
}

// The vertex nearest to (x, y), within the clipper's rounding. Comparing numbers
// rounded to 0.1 would split two copies of one point whenever they lie on a
// rounding boundary (a seam at Y = 450.15), and a point left unnamed there
// is dropped from its panel.
const CPoint* NearVertex(const CPointArray& polygon, double x, double y) {
  const CPoint* best = nullptr;
  double bestGap = kSamePlace;
  for (const CPoint* v : polygon) {
    const double gap = std::max(std::fabs(v->X - x), std::fabs(v->Y - y));
    if (gap <= bestGap) {
      if (!best || gap < bestGap) best = v;
      bestGap = gap;
    }
  }
  return best;
}

const CPoint* VertexAt(const CPointArray& subject, const CPointArray* seamPoints, double x, double y) {
  if (const CPoint* v = NearVertex(subject, x, y)) return v;
  if (subject.Holes)
    for (const CPointArray* hole : *subject.Holes)
      if (const CPoint* v = NearVertex(*hole, x, y)) return v;
  const CPoint* seam = seamPoints ? NearVertex(*seamPoints, x, y) : nullptr;
  // A seam's end on a corner is left unnamed among the seam points: it is
  // that corner, and a panel that holds it without the corner's own vertex
  // names it so.
  if (seam && seam->Name.empty())
    if (const CPoint* corner = subject.FindByCoords(seam->X, seam->Y)) return corner;
  return seam;
}

// Later points named like an earlier one go (the clipper's doubled
// vertices), but not where the outline passes one place twice: a cut-out
// touching the strip's edge at a corner opens into the outline there, and
// dropping the second pass would cut a piece off the panel. Unnamed points
// (where a cut-out's side meets a wall) share no name: dropping the second
// of them would cut a triangle off.
void RemoveRepeatedNames(CFloatPointArray& contour) {
  std::unordered_map<std::string, CFloatPoint> first;
  const CFloatPoint* previous = nullptr;
  for (int i = 0; i < contour.Count();) {
    const CFloatPoint& p = *contour.GetPoint(i);
    if (p.Name.empty()) {
      previous = &p;
      ++i;
      continue;
    }
    const auto [seen, added] = first.emplace(p.Name, p);
    if (!added) {
      const CFloatPoint& twin = seen->second;
      const bool samePlace = std::max(std::fabs(twin.X - p.X), std::fabs(twin.Y - p.Y)) <= kSamePlace;
      const bool nextToTwin = previous && previous->X == twin.X && previous->Y == twin.Y;
      if (!samePlace || nextToTwin) {
        contour.RemoveAt(i);
        continue;
      }
    }
    previous = &p;
    ++i;
  }
}

// Whether the clipper gave `hole` a path of its own, every point of it one
// of the hole's corners. A hole that meets the outline (flush with a wall,
// or across it once the corners are rounded) has none: the outline already
// runs round it, and a copy of it would take its film twice.
bool HasOwnPath(const CFloatPointArray& hole, const CFloatPointArrayArray& result) {
  for (const CFloatPointArray* path : result) {
    if (path->Count() > hole.Count()) continue;
    bool holeOnly = true;
    for (const CFloatPoint* p : *path) holeOnly = holeOnly && hole.FindByCoords(p->X, p->Y) != nullptr;
    if (holeOnly) return true;
  }
  return false;
}

// Gives holes that lie wholly within the strip's height, and that the
// clipper kept apart from the outline, to the contour that holds them; the
// clipper's own path of such a hole is dropped.
void AttachHoles(const CPointArray& subject, double minY, double maxY, CFloatPointArrayArray& result) {
  if (!subject.Holes) return;
  std::vector<CFloatPointArray> apart;
  for (const CPointArray* hole : *subject.Holes) {
    CFloatPointArray inside = hole->SelectInYRange(minY, maxY);
    if (inside.Count() == hole->Count() && HasOwnPath(inside, result)) apart.push_back(std::move(inside));
  }
  for (int ci = 0; ci < result.Count();) {
    CFloatPointArray& contour = *result.GetContour(ci);
    bool dropped = false;
    for (const CFloatPointArray& inside : apart) {
      if (ClipPolygons(RunPaths(contour), OnePath(inside), ClipperLib::ctIntersection).empty()) continue;
      // The clipper's own path of the hole holds its points and nothing else.
      if (AppendRun(contour, inside) == 0 && contour.Count() <= inside.Count()) {
        result.RemoveAt(ci);
        dropped = true;
        break;
      }
    }
    if (!dropped) ++ci;
  }
}

// Film cuts (holes of one or two points): the part within the strip's height
// goes to every contour whose X range holds its first point.
void AttachCuts(const CPointArray& subject, const CPointArray* seamPoints, double minY, double maxY,
                CFloatPointArrayArray& result) {
  if (!subject.Holes) return;
  for (const CPointArray* cut : *subject.Holes) {
    if (cut->Empty() || cut->Count() > 2) continue;
    CFloatPointArray part = cut->SelectInYRange(minY, maxY);
    // A cut with an end outside the strip is cut off at the strip's edges;
    // one that crosses the whole strip keeps its middle part.
    if (cut->Count() == 2 && part.Count() < 2) {
      for (double y : {minY, maxY}) {
        auto meet = CPointArray::IntersectSegmentWithLine(*cut->GetPoint(0), *cut->GetPoint(1), CFloatPoint(0, y),
                                                          CFloatPoint(1, y), false, false);
        if (!meet || part.FindByCoords(meet->X, meet->Y)) continue;
        const CPoint* seam = seamPoints ? NearVertex(*seamPoints, meet->X, meet->Y) : nullptr;
        meet->Name = seam ? seam->Name : std::string();
        part.AddCopy(*meet, false);
      }
    }
    if (part.Empty()) continue;
    const double x = vx::RoundTo(part.GetPoint(0)->X, -2);
    for (CFloatPointArray* contour : result) {
      CFloatPoint lo, hi;
      contour->GetBounds(lo, hi);
      if (vx::RoundTo(lo.X, -2) <= x && x <= vx::RoundTo(hi.X, -2)) AppendRun(*contour, part);
    }
  }
}

// The sign of a chord's angle against the vertical: a turn by the signed
// angle sets the chord upright.
double SignedChordAngle(CFloatPoint p0, CFloatPoint pj, CFloatPoint towards) {
  const double a = CPointArray::GetAngleBetween(p0, pj, towards, false);
  const bool sameSigns = (pj.X < p0.X && pj.Y < p0.Y) || (pj.X > p0.X && pj.Y > p0.Y);
  return sameSigns ? -a : a;
}

std::vector<CFloatPoint> Values(const CFloatPointArray& panel) {
  std::vector<CFloatPoint> values;
  values.reserve(static_cast<std::size_t>(panel.Count()));
  for (const CFloatPoint* p : panel) values.push_back(*p);
  return values;
}

void Restore(CFloatPointArray& panel, const std::vector<CFloatPoint>& values) {
  for (int i = 0; i < panel.Count(); ++i) *panel.GetPoint(i) = values[static_cast<std::size_t>(i)];
}

}  // namespace

ClipperLib::Paths RunPaths(const CFloatPointArray& contour) {
  ClipperLib::Paths paths;
  for (const CFloatPoint* p : contour) {
    if (paths.empty() || p->HoleStart) paths.emplace_back();
    paths.back().push_back(ToClipperPoint(p->X, p->Y));
  }
  return paths;
}

int AppendRun(CFloatPointArray& contour, const CFloatPointArray& run) {
  int added = 0;
  for (const CFloatPoint* p : run) {
    if (contour.FindByCoords(p->X, p->Y)) continue;
    CFloatPoint copy = *p;
    copy.HoleStart = added == 0;
    contour.AddCopy(copy, false);
    ++added;
  }
  return added;
}

void ToFilmSize(CFloatPointArrayArray& panels, double kx, double ky, int method, bool fromRight) {
  const auto shrink = [method](double value, double k) { return method == 0 ? value / (1 + k) : value * (1 - k); };
  for (CFloatPointArray* panel : panels) {
    CFloatPoint pmin, pmax;
    panel->GetBounds(pmin, pmax);
    for (CFloatPoint* p : *panel) {
      p->X = fromRight ? pmax.X - p->X : p->X - pmin.X;
      p->Y -= pmin.Y;
      if (p->Y > 0) p->Y = shrink(p->Y, ky);
      if (p->X > 0) p->X = shrink(p->X, kx);
    }
  }
  panels.NormalizeContourStarts();
}

CPointArray StripRect(double minX, double maxX, double y1, double y2) {
  CPointArray rect;
  rect.AddPoint({}, minX, y1);
  rect.AddPoint({}, maxX, y1);
  rect.AddPoint({}, maxX, y2);
  rect.AddPoint({}, minX, y2);
  return rect;
}

double StretchedWidth(double width, double ky, int method) {
  return vx::RoundTo(method == 0 ? width * (1 + ky) : width / (1 - ky), -2);
}

std::unique_ptr<CFloatPointArrayArray> IntersectPolygons(const CPointArray& subject, const CPointArray& clip,
                                                         const CPointArray* seamPoints) {
  // The film is the outline less its holes. Filled even-odd in one go, a
  // hole's part outside the outline (a cut-out flush with a wall whose
  // corners round the other way) would come back as film.
  ClipperLib::Paths film = subject.ToGpcPolygon();
  const ClipperLib::Paths holes(film.begin() + 1, film.end());
  film.resize(1);
  if (!holes.empty()) film = ClipPolygons(film, holes, ClipperLib::ctDifference);
  auto result = std::make_unique<CFloatPointArrayArray>();
  result->AddGpcPolygon(ClipPolygons(film, clip.ToGpcPolygon(), ClipperLib::ctIntersection));
  for (CFloatPointArray* contour : *result)
    for (CFloatPoint* p : *contour)
      if (const CPoint* v = VertexAt(subject, seamPoints, p->X, p->Y)) p->Name = v->Name;

  CFloatPoint lo, hi;
  clip.GetBounds(lo, hi);
  AttachHoles(subject, lo.Y, hi.Y, *result);
  AttachCuts(subject, seamPoints, lo.Y, hi.Y, *result);

  for (int ci = result->Count() - 1; ci >= 0; --ci) {
    CFloatPointArray* contour = result->GetContour(ci);
    RemoveRepeatedNames(*contour);
    if (contour->Count() < 3) result->RemoveAt(ci);
  }
  return result;
}

double TryPanelRotation(CFloatPoint p0, CFloatPoint pj, CFloatPointArray& panel, double wst, bool apply) {
  CFloatPoint lo, hi;
  panel.GetBounds(lo, hi);
  const double minY = lo.Y;
  const double d = vx::RoundTo(DistanceXY(p0.X, p0.Y, pj.X, pj.Y), -2);
  const CFloatPoint upright(p0.X, pj.Y);

  CFloatPoint target = upright;
  if (d >= wst) {
    double a = SignedChordAngle(p0, pj, upright);
    target = pj;
    double dy = std::fabs(target.Y - minY);
    for (int step = 0; step < kMaxTurnSteps && std::fabs(dy - wst) > kTurnTolerance && a != 0; ++step) {
      a /= 2;
      target.Rotate(a, false);
      dy = std::fabs(target.Y - minY);
      if (dy < wst) {
        a = std::fabs(a);
      } else {
        a = -std::fabs(2 * a);
        target.Rotate(a, false);
      }
    }
  }

  const double turn = SignedChordAngle(p0, pj, target);
  const std::vector<CFloatPoint> before = apply ? std::vector<CFloatPoint>() : Values(panel);
  panel.Rotate(turn, false);
  panel.GetBounds(lo, hi);
  if (!apply) Restore(panel, before);
  if (std::fabs(hi.Y - lo.Y) > wst) return kNone;
  return std::fabs(hi.X - lo.X) * wst;
}

void TurnNarrowPanels(CFloatPointArrayArray& panels, const NarrowPanelRoll& roll) {
  const double plainWst = StretchedWidth(roll.Width, roll.StretchY, roll.Method);
  for (int i = 0; i < panels.Count(); ++i) {
    CFloatPointArray& panel = *panels.GetContour(i);
    double wst = plainWst;
    if (roll.TextureAreas && roll.MultiMaterials) {
      const CIndexMultiFacture* e = roll.TextureAreas->FindByKey(i);
      if (e && e->MaterialIndex >= 0 && e->MaterialIndex < roll.MultiMaterials->Count())
        wst = StretchedWidth(roll.MultiMaterials->GetMaterial(e->MaterialIndex)->Width, roll.StretchY, roll.Method);
    }
    CFloatPoint lo, hi;
    panel.GetBounds(lo, hi);
    if (!(std::fabs(hi.Y - lo.Y) < wst) || panel.Count() < 3) continue;

    double best = std::fabs(hi.X - lo.X) * wst;
    int bestVertex = -1;
    const CFloatPoint p0 = *panel.GetPoint(0);
    for (int j = 1; j < panel.Count(); ++j) {
      const double r = TryPanelRotation(p0, *panel.GetPoint(j), panel, wst, false);
      if (r != kNone && r < best) {
        best = r;
        bestVertex = j;
      }
    }
    if (bestVertex >= 0) TryPanelRotation(p0, *panel.GetPoint(bestVertex), panel, wst, true);
  }
}

}  // namespace cutting
