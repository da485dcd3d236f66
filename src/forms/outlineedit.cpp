#include "forms/outlineedit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "basedraw/basebuild.h"
#include "model/clipperpath.h"
#include "model/line.h"

namespace forms {

namespace {

CornerPlace Place(CPointArray& polygon, int index, bool inHole) {
  return {&polygon, index, inHole, ToFloatPoint(*polygon.GetPoint(index)), ToFloatPoint(*polygon.PrevByIndex(index)),
          ToFloatPoint(*polygon.NextByIndex(index))};
}

}  // namespace

CornerPlace FindCorner(CPointArray& outline, std::string_view name) {
  const int index = outline.IndexOfName(name);
  if (index >= 0) return Place(outline, index, false);
  if (outline.Holes) {
    for (CPointArray* hole : *outline.Holes) {
      const int at = hole->IndexOfName(name);
      if (at >= 0) return Place(*hole, at, true);
    }
  }
  return {};
}

void RenameHoles(CPointArray& outline) { outline.RenameFrom(outline.Count() - 1); }

namespace {

ClipperLib::Path ToPath(const CPointArray& polygon) {
  ClipperLib::Path path;
  for (const CPoint* v : polygon) path.push_back(ToClipperPoint(v->X, v->Y));
  return path;
}

}  // namespace

// Film outside, however little, is refused: the layout opens a hole that
// crosses a wall into the outline, and the panels then no longer match the
// area. A hole touching a wall leaves nothing outside.
bool HoleLiesInside(const CPointArray& outline, const CPointArray& hole) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(ToPath(hole), ClipperLib::ptSubject, true);
  clipper.AddPath(ToPath(outline), ClipperLib::ptClip, true);
  ClipperLib::Paths outside;
  if (!clipper.Execute(ClipperLib::ctDifference, outside, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
  double area = 0;
  for (const ClipperLib::Path& part : outside) area += std::abs(ClipperLib::Area(part));
  return area == 0;
}

namespace {

// A film cut runs this far (a millimetre) outside or along another line
// before it counts as doing so.
constexpr double kSpeckLength = 0.1;

double OverlapArea(const ClipperLib::Path& a, const ClipperLib::Path& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(a, ClipperLib::ptSubject, true);
  clipper.AddPath(b, ClipperLib::ptClip, true);
  ClipperLib::Paths common;
  if (!clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return 0;
  double area = 0;
  for (const ClipperLib::Path& part : common) area += std::abs(ClipperLib::Area(part));
  return area;
}

// The length of the segment that lies inside `area` (or outside it).
double LengthWithin(const ClipperLib::Path& segment, const ClipperLib::Path& area, bool outside) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(segment, ClipperLib::ptSubject, false);
  clipper.AddPath(area, ClipperLib::ptClip, true);
  ClipperLib::PolyTree tree;
  if (!clipper.Execute(outside ? ClipperLib::ctDifference : ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero,
                       ClipperLib::pftNonZero))
    return 0;
  ClipperLib::Paths open;
  ClipperLib::OpenPathsFromPolyTree(tree, open);
  double length = 0;
  for (const ClipperLib::Path& part : open)
    for (std::size_t i = 1; i < part.size(); ++i)
      length += std::hypot(static_cast<double>(part[i].X - part[i - 1].X),
                           static_cast<double>(part[i].Y - part[i - 1].Y)) / kClipperScale;
  return length;
}

// How far two segments run along one another.
double SharedRun(const CPointArray& s, const CPointArray& t) {
  const CFloatPoint a = ToFloatPoint(*s.GetPoint(0));
  const CFloatPoint b = ToFloatPoint(*s.GetPoint(1));
  const double length = Length(a, b);
  if (!(length > 0)) return 0;
  const double ux = (b.X - a.X) / length;
  const double uy = (b.Y - a.Y) / length;
  double along[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const CFloatPoint p = ToFloatPoint(*t.GetPoint(k));
    const double across = (p.X - a.X) * uy - (p.Y - a.Y) * ux;
    if (std::abs(across) > kSpeckLength) return 0;
    along[k] = (p.X - a.X) * ux + (p.Y - a.Y) * uy;
  }
  return std::min(std::max(along[0], along[1]), length) - std::max(std::min(along[0], along[1]), 0.0);
}

// How far the point lies from the nearest side of the polygon.
double BoundaryDistance(const CPointArray& polygon, const CPoint& p) {
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < polygon.Count(); ++i) {
    const CFloatPoint a = ToFloatPoint(*polygon.GetPoint(i));
    const CFloatPoint b = ToFloatPoint(*polygon.NextByIndex(i));
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double squared = dx * dx + dy * dy;
    const double t = squared > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / squared, 0.0, 1.0) : 0;
    nearest = std::min(nearest, std::hypot(a.X + dx * t - p.X, a.Y + dy * t - p.Y));
  }
  return nearest;
}

}  // namespace

std::vector<HoleLeftOut> HolesLeftOut(const CPointArray& outline) {
  const int n = outline.Holes ? outline.Holes->Count() : 0;
  std::vector<HoleLeftOut> verdicts(static_cast<std::size_t>(n));
  std::vector<ClipperLib::Path> paths;
  std::vector<bool> judged;
  std::vector<bool> cut;
  for (int h = 0; h < n; ++h) {
    const CPointArray& hole = *outline.Holes->GetHole(h);
    paths.push_back(ToPath(hole));
    judged.push_back(hole.SourceForm >= 0);
    cut.push_back(hole.Count() == 2);
  }
  const ClipperLib::Path room = ToPath(outline);
  auto out = [&](int h) { return verdicts[static_cast<std::size_t>(h)].Hole >= 0; };
  auto leave = [&](int h, bool outside, int other) {
    if (!judged[static_cast<std::size_t>(h)] || out(h)) return;
    verdicts[static_cast<std::size_t>(h)] = {h, outside, other};
  };
  // Cut-outs: the room first, then one another among those inside it.
  for (int h = 0; h < n; ++h)
    if (!cut[static_cast<std::size_t>(h)] && !HoleLiesInside(outline, *outline.Holes->GetHole(h))) leave(h, true, -1);
  for (int h = 0; h < n; ++h) {
    if (cut[static_cast<std::size_t>(h)] || (out(h) && verdicts[static_cast<std::size_t>(h)].Outside)) continue;
    for (int k = h + 1; k < n; ++k) {
      if (cut[static_cast<std::size_t>(k)] || (out(k) && verdicts[static_cast<std::size_t>(k)].Outside)) continue;
      if (!judged[static_cast<std::size_t>(h)] && !judged[static_cast<std::size_t>(k)]) continue;
      // Any shared film, as for the wall: holes that merely touch share none.
      if (OverlapArea(paths[static_cast<std::size_t>(h)], paths[static_cast<std::size_t>(k)]) == 0) continue;
      leave(h, false, k);
      leave(k, false, h);
    }
  }
  // Film cuts, against the cut-outs that count and one another.
  for (int h = 0; h < n; ++h) {
    if (!cut[static_cast<std::size_t>(h)]) continue;
    const ClipperLib::Path& segment = paths[static_cast<std::size_t>(h)];
    if (LengthWithin(segment, room, true) > kSpeckLength) {
      leave(h, true, -1);
      continue;
    }
    // A slit from a cut-out that is not cut is no film cut; an end nearer a
    // wall than the cut-out left out there is the wall's.
    const CPointArray& slit = *outline.Holes->GetHole(h);
    const auto fromLeftOut = [&](int k, const CPoint& end) {
      const double fromHole = BoundaryDistance(*outline.Holes->GetHole(k), end);
      return fromHole <= kSpeckLength && fromHole <= BoundaryDistance(outline, end);
    };
    for (int k = 0; k < n && !out(h); ++k)
      if (!cut[static_cast<std::size_t>(k)] && out(k) &&
          (fromLeftOut(k, *slit.GetPoint(0)) || fromLeftOut(k, *slit.GetPoint(1))))
        leave(h, false, -1);
    for (int k = 0; k < n; ++k) {
      if (k == h) continue;
      const bool crosses = cut[static_cast<std::size_t>(k)]
                               ? SharedRun(*outline.Holes->GetHole(h), *outline.Holes->GetHole(k)) > kSpeckLength
                               : !out(k) && LengthWithin(segment, paths[static_cast<std::size_t>(k)], false) > kSpeckLength;
      if (!crosses) continue;
      leave(h, false, k);
      if (cut[static_cast<std::size_t>(k)]) leave(k, false, h);
    }
  }
  std::erase_if(verdicts, [](const HoleLeftOut& v) { return v.Hole < 0; });
  return verdicts;
}

bool PointInsideOutline(const CPointArray& outline, double x, double y) {
  return ClipperLib::PointInPolygon(ToClipperPoint(x, y), ToPath(outline)) != 0;
}

CFloatPoint Along(const CFloatPoint& p, const CFloatPoint& q, double t) {
  return CFloatPoint(p.X + (q.X - p.X) * t, p.Y + (q.Y - p.Y) * t);
}

bool MeetCircles(const CFloatPoint& c1, double r1, const CFloatPoint& c2, double r2, bool right, CFloatPoint& out) {
  double x = 0;
  double y = 0;
  double x2 = 0;
  double y2 = 0;
  const int found = CPointArray::IntersectCircles(c1.X, c1.Y, r1, c2.X, c2.Y, r2, x, y, x2, y2);
  if (found == 0) return false;
  if (found == 2 && right) {
    x = x2;
    y = y2;
  }
  // Lengths read from a damaged file must not turn into vertices nowhere.
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  out = CFloatPoint(x, y);
  return true;
}

// Enough for any curve the 0.1 spacing of vertices can hold; a count read
// from a damaged file must not keep the rebuild busy for hours.
constexpr int kMaxCurvePoints = 10000;

int CurvePoints(int count) { return std::clamp(count, 2, kMaxCurvePoints); }


double Bearing(const CFloatPoint& a, const CFloatPoint& b) {
  // The angle is taken against a point straight above `a`; for a direction
  // that points down, or straight left, that point is put at a fixed height.
  CFloatPoint up(a.X, b.Y);
  if (b.Y < a.Y || (b.X < a.X && b.Y == a.Y)) up = CFloatPoint(a.X, a.Y + 50);
  if ((b.X == a.X && b.Y == a.Y) || (up.X == a.X && up.Y == a.Y)) return 90;
  const double angle = CPointArray::GetAngleBetween(a, b, up, false);
  return b.X >= a.X ? angle : 360 - angle;
}


// K1 and K2, the ends of the cut-out's first side A, or -1 to -5 when an
// anchor is missing or a corner cannot be placed. From one corner: l1
// along the line P1-P2 and l2 into the room gives K1, and K2 lies l3 from
// that line. From two corners: K1 at l1 from P1 and l2 from P2, K2 at `a`
// from K1 and l3 from P2, both on the right.
int PlaceCutOutSide(const CPointArray& outline, std::string_view p1Name, std::string_view p2Name, double l1,
                    double l2, double l3, double a, int offsetVariant, CFloatPoint& k1, CFloatPoint& k2) {
  CFloatPoint p1;
  CFloatPoint p2;
  if (!FindAnchors(outline, p1Name, p2Name, p1, p2)) return -1;
  if (offsetVariant != 0) {
    if (!MeetCircles(p1, l1, p2, l2, true, k1)) return -4;
    if (!MeetCircles(k1, a, p2, l3, true, k2)) return -5;
    return 0;
  }
  const double c = Length(p1, p2);
  // A stored cut-out on two corners at one place has no line to measure along.
  if (c == 0) return -2;
  const double ux = (p2.X - p1.X) / c;
  const double uy = (p2.Y - p1.Y) / c;
  // The right-hand normal: into a clockwise room.
  const double nx = uy;
  const double ny = -ux;
  const double g = l3 - l2;
  if (g > a) return -3;
  const double squared = a * a - g * g;
  if (!(squared >= 0)) return -2;
  const double h = std::sqrt(squared);
  k1 = CFloatPoint(p1.X + l1 * ux + l2 * nx, p1.Y + l1 * uy + l2 * ny);
  k2 = CFloatPoint(p1.X + (l1 + h) * ux + l3 * nx, p1.Y + (l1 + h) * uy + l3 * ny);
  return 0;
}


bool FindAnchors(const CPointArray& outline, std::string_view p1Name, std::string_view p2Name, CFloatPoint& p1,
                 CFloatPoint& p2) {
  const int i1 = outline.IndexOfName(p1Name);
  if (i1 < 0) return false;
  const CPoint* second = p2Name.empty() ? outline.NextByIndex(i1) : outline.FindByName(p2Name);
  if (!second) return false;
  p1 = ToFloatPoint(*outline.GetPoint(i1));
  p2 = ToFloatPoint(*second);
  return true;
}

bool PlaceFromSide(const CFloatPoint& p1, const CFloatPoint& p2, double along, double across, CFloatPoint& out) {
  const double d = Length(p1, p2);
  // Two anchors at one place give no line to measure along.
  if (!(d > 0)) return false;
  if (along != 0) {
    return MeetCircles(Along(p1, p2, along / d), across, p1, std::sqrt(along * along + across * across), false, out);
  }
  const double ux = (p2.X - p1.X) / d;
  const double uy = (p2.Y - p1.Y) / d;
  out = CFloatPoint(p1.X + across * uy, p1.Y - across * ux);
  return true;
}

namespace {

// What the builder's result depends on: the count and every line's corners
// and length, the length to the bit.
struct ShapeKey {
  int Count = 0;
  std::vector<std::tuple<std::string, std::string, std::string, std::uint64_t>> Lines;

  ShapeKey(int count, const CLineArray& lines) : Count(count) {
    Lines.reserve(static_cast<std::size_t>(lines.Count()));
    for (const CLine* line : lines)
      Lines.emplace_back(line->Name, line->Point1, line->Point2, std::bit_cast<std::uint64_t>(line->Length));
  }
  bool operator==(const ShapeKey&) const = default;
};

// A copy with the naming state and the builder's mark, which the plain copy
// leaves behind.
CPointArray FullCopy(const CPointArray& shape) {
  CPointArray copy(shape);
  copy.NameOffset = shape.NameOffset;
  copy.UnnamedCount = shape.UnnamedCount;
  copy.Complete = shape.Complete;
  return copy;
}

// Every rebuild applies every form again, while a cut-out's lines change only
// when the user edits it: the builder's shapes are kept by what they were
// built from, the latest ones only. Null: the lines do not build the shape.
class BuiltShapes {
 public:
  // Fills `shape` and gives true when the key is known.
  bool Find(const ShapeKey& key, std::unique_ptr<CPointArray>& shape) {
    const std::lock_guard lock(mutex_);
    for (const auto& [k, built] : entries_) {
      if (!(k == key)) continue;
      shape = built ? std::make_unique<CPointArray>(FullCopy(*built)) : nullptr;
      return true;
    }
    return false;
  }
  void Keep(ShapeKey key, const CPointArray* shape) {
    const std::lock_guard lock(mutex_);
    if (entries_.size() >= kKept) entries_.erase(entries_.begin());
    entries_.emplace_back(std::move(key), shape ? std::make_unique<CPointArray>(FullCopy(*shape)) : nullptr);
  }
  void Clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  // More cut-outs than a ceiling carries.
  static constexpr std::size_t kKept = 64;
  std::mutex mutex_;
  std::vector<std::pair<ShapeKey, std::unique_ptr<CPointArray>>> entries_;
};

BuiltShapes& Shapes() {
  static BuiltShapes shapes;
  return shapes;
}

std::unique_ptr<CPointArray> BuildShape(int count, const CLineArray& lines) {
  // The builder notes its computed lengths on the lines; the form's own stay
  // as they were measured.
  CLineArray measured;
  for (const CLine* line : lines) measured.Add(std::make_unique<CLine>(*line));
  BaseBuildResult built = BuildBaseOutline(count, measured, BaseBuildOptions{});
  if (built.State != BaseBuildResult::Outcome::Complete) return nullptr;
  return std::make_unique<CPointArray>(std::move(built.Points));
}

}  // namespace

bool BuildShapeFromLines(int count, const CLineArray& lines, CPointArray& shape) {
  ShapeKey key(count, lines);
  std::unique_ptr<CPointArray> built;
  if (!Shapes().Find(key, built)) {
    built = BuildShape(count, lines);
    Shapes().Keep(std::move(key), built.get());
  }
  if (!built) return false;
  shape = std::move(*built);
  return true;
}

void ForgetBuiltShapes() { Shapes().Clear(); }

namespace {

// Whether two walls of the outline meet anywhere but at the corner they
// share, or a wall runs back over the one before it. Clipper's tidy-up
// takes a wall run back over another for no area at all, yet the room
// then touches itself there and the layout's panels lose film.
bool TouchesItself(const CPointArray& polygon) {
  std::vector<CFloatPoint> corners;
  for (const CPoint* v : polygon) {
    const CFloatPoint p = ToFloatPoint(*v);
    if (corners.empty() || corners.back().X != p.X || corners.back().Y != p.Y) corners.push_back(p);
  }
  while (corners.size() > 1 && corners.front().X == corners.back().X && corners.front().Y == corners.back().Y)
    corners.pop_back();
  const std::size_t n = corners.size();
  if (n < 3) return false;
  const auto cross = [](const CFloatPoint& o, const CFloatPoint& a, const CFloatPoint& b) {
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
  };
  // Closer than the clipper's grid is one place to the layout.
  const double touch = 1 / kClipperScale;
  const auto side = [&](const CFloatPoint& o, const CFloatPoint& a, const CFloatPoint& b) {
    const double c = cross(o, a, b);
    return std::abs(c) <= touch * Length(o, a) ? 0 : c > 0 ? 1 : -1;
  };
  const auto within = [touch](const CFloatPoint& a, const CFloatPoint& b, const CFloatPoint& p) {
    return std::min(a.X, b.X) - touch <= p.X && p.X <= std::max(a.X, b.X) + touch &&
           std::min(a.Y, b.Y) - touch <= p.Y && p.Y <= std::max(a.Y, b.Y) + touch;
  };
  const auto meet = [&](const CFloatPoint& a, const CFloatPoint& b, const CFloatPoint& c, const CFloatPoint& d) {
    const int d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
           (d4 == 0 && within(a, b, d));
  };
  for (std::size_t i = 0; i < n; ++i) {
    const CFloatPoint& a = corners[i];
    const CFloatPoint& b = corners[(i + 1) % n];
    const CFloatPoint& c = corners[(i + 2) % n];
    // The next wall turning straight back.
    if (side(b, a, c) == 0 && (a.X - b.X) * (c.X - b.X) + (a.Y - b.Y) * (c.Y - b.Y) > 0) return true;
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (meet(a, b, corners[j], corners[(j + 1) % n])) return true;
    }
  }
  return false;
}

}  // namespace

bool StillOneRoom(const CPointArray& before, const CPointArray& after) {
  auto path = [](const CPointArray& polygon) {
    ClipperLib::Path out;
    for (const CPoint* v : polygon) out.push_back(ToClipperPoint(v->X, v->Y));
    return out;
  };
  const ClipperLib::Path was = path(before);
  const ClipperLib::Path now = path(after);
  const double signedBefore = ClipperLib::Area(was);
  const double signedAfter = ClipperLib::Area(now);
  if (signedAfter == 0 || (signedAfter > 0) != (signedBefore > 0)) return false;
  if (TouchesItself(after)) return false;
  ClipperLib::Paths simple;
  ClipperLib::SimplifyPolygon(now, simple, ClipperLib::pftEvenOdd);
  if (simple.size() != 1) return false;
  // A square millimetre of difference is the rounding, not a crossing.
  return std::abs(std::abs(ClipperLib::Area(simple[0])) - std::abs(signedAfter)) <= 0.01 * kClipperScale * kClipperScale;
}

}  // namespace forms
