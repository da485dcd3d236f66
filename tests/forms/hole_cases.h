// Generated rooms with outline forms and cut-outs of every kind, and the
// tests' own account of the holes that count: the finished outline less
// the union of the holes that lie inside it and share film with no other.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "forms/figure.h"
#include "forms/form_shapes.h"
#include "model/clipperpath.h"
#include "model/floatpoint.h"
#include "model/line.h"
#include "model/pointarray.h"

namespace holecases {


inline int CaseCount(int fallback) {
  const char* text = std::getenv("VELARIX_PROPERTY_COUNT");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : fallback;
}

inline ClipperLib::Path PathOf(const CPointArray& polygon) {
  ClipperLib::Path path;
  for (const CPoint* v : polygon) path.push_back(ToClipperPoint(v->X, v->Y));
  return path;
}

inline double ClipArea(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip, ClipperLib::ClipType type) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  if (!clip.empty()) clipper.AddPaths(clip, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  for (const ClipperLib::Path& p : out) area += std::abs(ClipperLib::Area(p));
  return area / (kClipperScale * kClipperScale);
}

// An outline that crosses itself by less than a square millimetre is
// taken as simple (the simplicity check only).
constexpr double kSpeck = 0.01;

// A film cut from the first side of a cut-out's hole, `Along` of the way
// from its first corner, to the wall AB at `FromA` above A.
struct FilmCutPlan {
  int CutOut = 0;
  double Along = 0;
  double FromA = 0;
};

struct Generated {
  double Width = 0;
  double Height = 0;
  // The outline forms, in the order they must keep.
  std::vector<std::unique_ptr<CFigure>> Outline;
  // The cut-outs, each with the id of the shape it repeats (or its own).
  std::vector<std::unique_ptr<CFigure>> CutOuts;
  // Film cuts, each after its cut-out; some repeated.
  std::vector<FilmCutPlan> FilmCuts;
};

inline std::unique_ptr<CFigure> Copy(const CFigure& f) {
  auto c = std::make_unique<CFigure>(f.Name, f.Kind, f.SubKind, f.L1);
  c->Name2 = f.Name2;
  c->Count = f.Count;
  c->OffsetVariant = f.OffsetVariant;
  c->L2 = f.L2;
  c->L3 = f.L3;
  c->A = f.A;
  c->B = f.B;
  c->C = f.C;
  if (f.Lines) {
    c->Lines = std::make_unique<CLineArray>();
    for (const CLine* line : *f.Lines) c->Lines->AddLine(line->Name, line->Length);
  }
  if (f.Points) c->Points = std::make_unique<CPointArray>(*f.Points);
  return c;
}

inline std::unique_ptr<CFigure> OutlineForm(std::mt19937& rng) {
  std::uniform_real_distribution<double> size(20, 150);
  const char* corner = std::uniform_int_distribution<int>(0, 1)(rng) ? "C" : "D";
  switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 0: {
      auto f = std::make_unique<CFigure>(corner, FigureKind::CutCorner, FigureSubKind::None, size(rng));
      f->L2 = size(rng);
      return f;
    }
    case 1:
    case 2: {
      auto f = std::make_unique<CFigure>(corner, FigureKind::Rectangle,
                                         rng() % 2 ? FigureSubKind::Inward : FigureSubKind::Outward, size(rng));
      f->A = size(rng);
      f->B = size(rng);
      return f;
    }
    case 3: {
      auto f = std::make_unique<CFigure>(corner, FigureKind::Triangle,
                                         rng() % 2 ? FigureSubKind::Inward : FigureSubKind::Outward, size(rng));
      f->A = 100;
      f->B = 80;
      f->C = 70;
      return f;
    }
    case 4: {
      auto f = std::make_unique<CFigure>(corner, FigureKind::Arc,
                                         rng() % 2 ? FigureSubKind::Inward : FigureSubKind::Outward, size(rng));
      // The shorter arcs dense enough for the tidying to merge their points
      // (no draw of its own, so that the rooms stay those of every earlier
      // run).
      f->Count = f->L1 < 60 ? 151 : 25;
      f->L2 = size(rng);
      f->A = size(rng) / 4;
      return f;
    }
    default: {
      // The smallest third of the rounded corners made 2 to 20 cm, their
      // points nearer than a centimetre (from the same draw, as above).
      double radius = size(rng);
      if (radius < 63) radius = 2 + (radius - 20) * 18 / 43;
      auto f = std::make_unique<CFigure>(corner, FigureKind::RoundCorner, FigureSubKind::Inward, radius);
      f->Count = 24;
      f->L2 = f->L1;
      return f;
    }
  }
}

// A draw from [0, span) in its outer bands moved to within half a millimetre
// of a wall, either way: of the near one (0), or of the far one where the
// shape ends `extent` after the offset (0: no far wall). The middle keeps
// its draw, so the rooms stay those of earlier runs.
inline double AgainstAWall(double offset, double span, double extent) {
  const double band = 0.06 * span;
  const double hair = 0.05;
  if (offset < band) return (2 * offset / band - 1) * hair;
  if (extent > 0 && offset > span - band) return span - extent + (2 * (offset - span + band) / band - 1) * hair;
  return offset;
}

// Placed from corner A along AB (x = 0 upwards) and into the room; some set
// against a wall, touching it or crossing it by a hair.
inline std::unique_ptr<CFigure> CutOut(std::mt19937& rng, double width, double height) {
  std::uniform_real_distribution<double> along(0, height);
  std::uniform_real_distribution<double> into(0, width);
  std::uniform_real_distribution<double> size(20, 160);
  const double l1 = along(rng);
  const double l2 = into(rng);
  switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 0: {
      auto f = std::make_unique<CFigure>("A", FigureKind::CircleCutOut, FigureSubKind::CutOut, l1);
      f->L3 = size(rng) / 2;
      f->L2 = AgainstAWall(l2, width, 2 * f->L3);
      // The centre's foot: a hair from the top wall for the last band.
      if (l1 > 0.94 * height) f->L1 = AgainstAWall(l1, height, f->L3);
      f->Count = 24;
      return f;
    }
    case 1: {
      auto f = std::make_unique<CFigure>("A", FigureKind::EllipseCutOut, FigureSubKind::CutOut, l1);
      f->A = size(rng) / 2;
      f->B = size(rng) / 2;
      f->L2 = AgainstAWall(l2, width, 2 * f->A);
      if (l1 > 0.94 * height) f->L1 = AgainstAWall(l1, height, f->B);
      f->Count = 24;
      return f;
    }
    case 2: {
      auto f = std::make_unique<CFigure>("A", FigureKind::Rectangle, FigureSubKind::CutOut, l1);
      f->L2 = f->L3 = AgainstAWall(l2, width, 0);
      f->A = size(rng);
      f->B = size(rng);
      return f;
    }
    case 3: {
      auto f = std::make_unique<CFigure>("A", FigureKind::Triangle, FigureSubKind::CutOut, l1);
      f->L2 = f->L3 = AgainstAWall(l2, width, 0);
      f->A = 90;
      f->B = 70;
      f->C = 60;
      return f;
    }
    case 4: {
      auto f = std::make_unique<CFigure>("A", FigureKind::PolygonCutOut, FigureSubKind::None, l1);
      const double a = size(rng);
      const double b = size(rng);
      // Its offsets are radii: never below the wall.
      f->L2 = f->L3 = std::abs(AgainstAWall(l2, width, 0));
      f->Count = 4;
      f->Lines = std::make_unique<CLineArray>();
      for (const auto& [name, length] : {std::pair<const char*, double>{"AB", a}, {"BC", b}, {"CD", a}, {"DA", b},
                                         {"AC", std::hypot(a, b)}})
        f->Lines->AddLine(name, length);
      return f;
    }
    default: {
      // Another drawing's square, its corner A at (|x|, l1) of the room.
      const double s = size(rng);
      const double x = AgainstAWall(l2, width, 0);
      auto f = std::make_unique<CFigure>("A", FigureKind::PolygonFromFile, FigureSubKind::None, std::hypot(l1, x));
      f->Name2 = "A";
      f->L2 = std::hypot(height - l1, x);
      f->L3 = std::hypot(height - l1 - s, x);
      f->Points = std::make_unique<CPointArray>(
          MakeOutline({{"A", 0, 0}, {"B", 0, s}, {"C", s, s}, {"D", s, 0}}));
      return f;
    }
  }
}

// A room of the given size, or of a random one when the size is 0.
inline Generated Generate(std::mt19937& rng, double width = 0, double height = 0) {
  Generated g;
  g.Width = width > 0 ? width : std::uniform_real_distribution<double>(300, 700)(rng);
  g.Height = height > 0 ? height : std::uniform_real_distribution<double>(300, 700)(rng);
  const int total = std::uniform_int_distribution<int>(1, 6)(rng);
  const int outline = std::uniform_int_distribution<int>(0, std::min(2, total - 1))(rng);
  for (int i = 0; i < outline; ++i) g.Outline.push_back(OutlineForm(rng));
  for (int i = outline; i < total; ++i) {
    // A quarter repeats an earlier cut-out, as a second press of Add does.
    if (!g.CutOuts.empty() && rng() % 4 == 0)
      g.CutOuts.push_back(Copy(*g.CutOuts[rng() % g.CutOuts.size()]));
    else
      g.CutOuts.push_back(CutOut(rng, g.Width, g.Height));
  }
  // Film cuts on a third of the rooms, one in four a repeat.
  if (!g.CutOuts.empty() && rng() % 3 == 0) {
    const int cuts = std::uniform_int_distribution<int>(1, 2)(rng);
    for (int i = 0; i < cuts; ++i) {
      if (!g.FilmCuts.empty() && rng() % 4 == 0) {
        g.FilmCuts.push_back(g.FilmCuts[rng() % g.FilmCuts.size()]);
        continue;
      }
      g.FilmCuts.push_back({static_cast<int>(rng() % g.CutOuts.size()),
                            std::uniform_real_distribution<double>(0.2, 0.8)(rng),
                            std::uniform_real_distribution<double>(0, g.Height)(rng)});
    }
  }
  return g;
}

inline CPointArray RoomOf(const Generated& g) {
  return MakeOutline({{"A", 0, 0}, {"B", 0, g.Height}, {"C", g.Width, g.Height}, {"D", g.Width, 0}});
}

struct Account {
  CPointArray Outline;
  std::vector<ClipperLib::Path> Holes;  // by cut-out, empty when not placed
  // By cut-out: the corners its shape is drawn with, and its first side as
  // placed.
  std::vector<int> HoleCorners;
  std::vector<std::pair<CFloatPoint, CFloatPoint>> FirstSides;
  std::set<int> Counted;
  // The cut-outs that cross the outline by a hair (film outside, but under
  // a square millimetre), left out all the same.
  std::set<int> Hairline;
  // The film cuts made (their cut-out placed), and those that count.
  std::set<int> FilmCutsMade;
  std::set<int> FilmCutsCounted;
  double Area = 0;
  double HolePerimeter = 0;
  // By cut-out, its hole's corners as placed (empty when not placed); and
  // the part of HolePerimeter that the counted film cuts make.
  std::vector<std::vector<CFloatPoint>> HoleShapes;
  double FilmCutPerimeter = 0;
};

// A run below a millimetre is rounding.
constexpr double kSpeckRun = 0.1;

// The length of the segment p-q inside (or outside) the areas.
inline double LengthOf(const CFloatPoint& p, const CFloatPoint& q, const ClipperLib::Paths& areas, bool outside) {
  ClipperLib::Clipper clipper;
  clipper.AddPath({ToClipperPoint(p.X, p.Y), ToClipperPoint(q.X, q.Y)}, ClipperLib::ptSubject, false);
  clipper.AddPaths(areas, ClipperLib::ptClip, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(outside ? ClipperLib::ctDifference : ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  ClipperLib::Paths open;
  ClipperLib::OpenPathsFromPolyTree(tree, open);
  double length = 0;
  for (const ClipperLib::Path& part : open)
    for (std::size_t i = 1; i < part.size(); ++i)
      length += std::hypot(static_cast<double>(part[i].X - part[i - 1].X), static_cast<double>(part[i].Y - part[i - 1].Y));
  return length / kClipperScale;
}

// How far the segment r-s runs along p-q, both on one line.
inline double RunAlong(const CFloatPoint& p, const CFloatPoint& q, const CFloatPoint& r, const CFloatPoint& s) {
  const double length = std::hypot(q.X - p.X, q.Y - p.Y);
  if (!(length > 0)) return 0;
  const double ux = (q.X - p.X) / length;
  const double uy = (q.Y - p.Y) / length;
  const auto across = [&](const CFloatPoint& v) { return std::abs((v.X - p.X) * uy - (v.Y - p.Y) * ux); };
  if (across(r) > kSpeckRun || across(s) > kSpeckRun) return 0;
  const double a = (r.X - p.X) * ux + (r.Y - p.Y) * uy;
  const double b = (s.X - p.X) * ux + (s.Y - p.Y) * uy;
  return std::max(0.0, std::min(std::max(a, b), length) - std::max(std::min(a, b), 0.0));
}

// Each film cut's two ends, as its cut-out was placed (none when it was not).
inline std::vector<std::pair<CFloatPoint, CFloatPoint>> FilmCutSegments(const Generated& g, const Account& a) {
  std::vector<std::pair<CFloatPoint, CFloatPoint>> out;
  for (const FilmCutPlan& cut : g.FilmCuts) {
    const auto& [p, q] = a.FirstSides[static_cast<std::size_t>(cut.CutOut)];
    out.emplace_back(CFloatPoint(p.X + (q.X - p.X) * cut.Along, p.Y + (q.Y - p.Y) * cut.Along),
                     CFloatPoint(0, cut.FromA));
  }
  return out;
}

// The test's own account: the outline forms alone give the outline; each
// cut-out alone gives its hole (it is placed from A and B, which no outline
// form here moves); then the rule.
inline Account Expect(const Generated& g) {
  Account a;
  a.Outline = RoomOf(g);
  CFigureArray outlineOnly;
  for (const auto& f : g.Outline) outlineOnly.Add(Copy(*f));
  double c1 = 0, c2 = 0;
  int cp = 0;
  COptionPointArray levels;
  a.Outline.ApplyFigures(outlineOnly, outlineOnly.Count(), c1, c2, cp, levels, nullptr);
  const ClipperLib::Path room = PathOf(a.Outline);
  std::vector<double> perimeters;
  for (const auto& f : g.CutOuts) {
    // The same A and B in a room wide enough that only the wall AB can
    // leave a hole outside: a hole across AB is outside the real room too.
    CPointArray bare = MakeOutline({{"A", 0, 0}, {"B", 0, g.Height}, {"C", 1e5, 1e5}, {"D", 1e5, -1e5}});
    CFigureArray one;
    one.Add(Copy(*f));
    bare.ApplyFigures(one, 1, c1, c2, cp, levels, nullptr);
    if (bare.Holes && bare.Holes->Count() == 1) {
      const CPointArray& hole = *bare.Holes->GetHole(0);
      a.Holes.push_back(PathOf(hole));
      perimeters.push_back(hole.GetPerimeter());
      a.FirstSides.emplace_back(ToFloatPoint(*hole.GetPoint(0)), ToFloatPoint(*hole.GetPoint(1)));
      a.HoleShapes.emplace_back();
      for (const CPoint* v : hole) a.HoleShapes.back().push_back(ToFloatPoint(*v));
    } else {
      a.HoleShapes.emplace_back();
      a.Holes.emplace_back();
      perimeters.push_back(0);
      a.FirstSides.emplace_back();
    }
    // A hole that leaves the room is made all the same, and judged later.
    a.HoleCorners.push_back(f->Kind == FigureKind::Rectangle  ? 4
                            : f->Kind == FigureKind::Triangle ? 3
                            : f->Points                       ? f->Points->Count()
                                                              : f->Count);
  }
  const int n = static_cast<int>(a.Holes.size());
  std::vector<bool> inside(static_cast<std::size_t>(n)), out(static_cast<std::size_t>(n));
  // No film outside and none shared, however little: a hole that touches a
  // wall or another hole counts, one that crosses by a hair does not.
  for (int k = 0; k < n; ++k) {
    const double outside = a.Holes[k].empty() ? -1 : ClipArea({a.Holes[k]}, {room}, ClipperLib::ctDifference);
    inside[k] = outside == 0;
    if (outside > 0 && outside <= kSpeck) a.Hairline.insert(k);
  }
  for (int k = 0; k < n; ++k)
    for (int m = 0; m < n; ++m)
      if (k != m && inside[k] && inside[m] && ClipArea({a.Holes[k]}, {a.Holes[m]}, ClipperLib::ctIntersection) > 0)
        out[k] = true;
  ClipperLib::Paths counted;
  for (int k = 0; k < n; ++k) {
    if (!inside[k] || out[k]) continue;
    a.Counted.insert(k);
    counted.push_back(a.Holes[k]);
    a.HolePerimeter += perimeters[k];
  }
  a.Area = ClipArea({room}, {}, ClipperLib::ctUnion) - ClipArea(counted, {}, ClipperLib::ctUnion);

  // A film cut is made when its cut-out was placed in the room. It counts when its
  // cut-out counts, it runs inside the room and through no cut-out that
  // counts, and no other film cut runs along it; both edges of the slit
  // are film edges.
  const std::vector<std::pair<CFloatPoint, CFloatPoint>> segments = FilmCutSegments(g, a);
  for (std::size_t i = 0; i < g.FilmCuts.size(); ++i)
    if (!a.Holes[static_cast<std::size_t>(g.FilmCuts[i].CutOut)].empty()) a.FilmCutsMade.insert(static_cast<int>(i));
  for (int i : a.FilmCutsMade) {
    const auto& [p, q] = segments[static_cast<std::size_t>(i)];
    bool counts = a.Counted.count(g.FilmCuts[static_cast<std::size_t>(i)].CutOut) > 0 &&
                  LengthOf(p, q, {room}, true) <= kSpeckRun;
    for (int k : a.Counted) counts = counts && LengthOf(p, q, {a.Holes[static_cast<std::size_t>(k)]}, false) <= kSpeckRun;
    // Along one another either way: a short cut lying on a long one's line
    // runs along it as much as the long one runs along the short.
    for (int j : a.FilmCutsMade) {
      const auto& [r, t] = segments[static_cast<std::size_t>(j)];
      counts = counts && (j == i || (RunAlong(p, q, r, t) <= kSpeckRun && RunAlong(r, t, p, q) <= kSpeckRun));
    }
    if (!counts) continue;
    a.FilmCutsCounted.insert(i);
    a.HolePerimeter += 2 * std::hypot(q.X - p.X, q.Y - p.Y);
    a.FilmCutPerimeter += 2 * std::hypot(q.X - p.X, q.Y - p.Y);
  }
  return a;
}

// The rows: the outline forms keep their order, the cut-outs are spread
// among them in `order`, and each film cut comes somewhere after its
// cut-out, named by the corner the drawing shows then. `cutOutRow[k]` is
// the row of cut-out k, `filmCutRow[i]` that of film cut i (-1: none made).
inline CFigureArray Rows(const Generated& g, const Account& a, const std::vector<int>& order, std::mt19937& rng,
                         std::vector<int>& cutOutRow, std::vector<int>* filmCutRow = nullptr) {
  // What each row is: an outline form, a cut-out or a film cut, by index.
  enum class Kind { Outline, CutOut, FilmCut };
  std::vector<std::pair<Kind, int>> plan;
  {
    const int total = static_cast<int>(g.Outline.size() + g.CutOuts.size());
    std::vector<bool> isCut(static_cast<std::size_t>(total), false);
    for (std::size_t k = 0; k < g.CutOuts.size(); ++k) isCut[k] = true;
    std::shuffle(isCut.begin(), isCut.end(), rng);
    int nextOutline = 0;
    int nextCut = 0;
    for (int r = 0; r < total; ++r)
      plan.emplace_back(isCut[static_cast<std::size_t>(r)] ? Kind::CutOut : Kind::Outline,
                        isCut[static_cast<std::size_t>(r)] ? order[static_cast<std::size_t>(nextCut++)] : nextOutline++);
  }
  for (int i : a.FilmCutsMade) {
    const int parent = g.FilmCuts[static_cast<std::size_t>(i)].CutOut;
    const auto at = std::find(plan.begin(), plan.end(), std::pair{Kind::CutOut, parent});
    const auto after = static_cast<std::size_t>(at - plan.begin()) + 1;
    plan.insert(plan.begin() + static_cast<long>(std::uniform_int_distribution<std::size_t>(after, plan.size())(rng)),
                {Kind::FilmCut, i});
  }

  CFigureArray rows;
  cutOutRow.assign(g.CutOuts.size(), -1);
  if (filmCutRow) filmCutRow->assign(g.FilmCuts.size(), -1);
  // The corners so far: the outline's, then each hole's in the order made.
  CFigureArray outlineSoFar;
  std::vector<int> holeFirst(g.CutOuts.size(), -1);
  int holeCorners = 0;
  for (const auto& [kind, index] : plan) {
    const int row = rows.Count();
    if (kind == Kind::Outline) {
      rows.Add(Copy(*g.Outline[static_cast<std::size_t>(index)]));
      outlineSoFar.Add(Copy(*g.Outline[static_cast<std::size_t>(index)]));
    } else if (kind == Kind::CutOut) {
      cutOutRow[static_cast<std::size_t>(index)] = row;
      rows.Add(Copy(*g.CutOuts[static_cast<std::size_t>(index)]));
      holeFirst[static_cast<std::size_t>(index)] = holeCorners;
      holeCorners += a.HoleCorners[static_cast<std::size_t>(index)];
    } else {
      if (filmCutRow) (*filmCutRow)[static_cast<std::size_t>(index)] = row;
      const FilmCutPlan& cut = g.FilmCuts[static_cast<std::size_t>(index)];
      CPointArray outline = RoomOf(g);
      double c1 = 0, c2 = 0;
      int cp = 0;
      COptionPointArray levels;
      outline.ApplyFigures(outlineSoFar, outlineSoFar.Count(), c1, c2, cp, levels, nullptr);
      const int first = outline.Count() + holeFirst[static_cast<std::size_t>(cut.CutOut)];
      const auto& [p, q] = a.FirstSides[static_cast<std::size_t>(cut.CutOut)];
      auto f = std::make_unique<CFigure>(CPointArray::PointNameByIndex(first), FigureKind::FilmCut, FigureSubKind::Inward,
                                         cut.Along * std::hypot(q.X - p.X, q.Y - p.Y));
      f->Name2 = "A";
      f->L2 = cut.FromA;
      rows.Add(std::move(f));
      holeCorners += 2;
    }
  }
  return rows;
}

// Whether segments a-b and c-d share a point.
inline bool SegmentsMeet(const CFloatPoint& a, const CFloatPoint& b, const CFloatPoint& c, const CFloatPoint& d) {
  const auto side = [](const CFloatPoint& p, const CFloatPoint& q, const CFloatPoint& r) {
    const double cross = (q.X - p.X) * (r.Y - p.Y) - (q.Y - p.Y) * (r.X - p.X);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
  };
  const auto within = [](const CFloatPoint& p, const CFloatPoint& q, const CFloatPoint& r) {
    return std::min(p.X, q.X) <= r.X && r.X <= std::max(p.X, q.X) && std::min(p.Y, q.Y) <= r.Y &&
           r.Y <= std::max(p.Y, q.Y);
  };
  const int d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
         (d4 == 0 && within(a, b, d));
}

inline double SignedArea(const std::vector<CFloatPoint>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const CFloatPoint& p = polygon[i];
    const CFloatPoint& q = polygon[(i + 1) % polygon.size()];
    twice += p.X * q.Y - q.X * p.Y;
  }
  return twice / 2;
}

// A polygon of three corners or more whose sides meet only at their shared
// corners.
inline bool Simple(const std::vector<CFloatPoint>& polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (SegmentsMeet(polygon[i], polygon[i + 1], polygon[j], polygon[(j + 1) % n])) return false;
    }
  return true;
}

// The tests' own tidying of one polygon: a corner within `t` of the last one
// kept (on both axes, bounds included) goes, then a last corner near the
// first. What would be no room then (no area, turned over, sides that meet;
// a film cut shrunk to a point) stays as it was.
inline std::vector<CFloatPoint> Tidied(const std::vector<CFloatPoint>& polygon, double t) {
  const auto near = [t](const CFloatPoint& p, const CFloatPoint& q) {
    return std::abs(p.X - q.X) <= t && std::abs(p.Y - q.Y) <= t;
  };
  std::vector<CFloatPoint> out;
  for (const CFloatPoint& v : polygon)
    if (out.empty() || !near(out.back(), v)) out.push_back(v);
  if (out.size() >= 2 && near(out.front(), out.back())) out.pop_back();
  if (out.size() == polygon.size()) return polygon;
  if (polygon.size() == 2) return out.size() == 2 ? out : polygon;
  const double before = SignedArea(polygon);
  const double after = SignedArea(out);
  if (after == 0 || (after > 0) != (before > 0) || !Simple(out)) return polygon;
  return out;
}

inline ClipperLib::Path PathOf(const std::vector<CFloatPoint>& polygon) {
  ClipperLib::Path path;
  for (const CFloatPoint& v : polygon) path.push_back(ToClipperPoint(v.X, v.Y));
  return path;
}

inline double PerimeterOf(const std::vector<CFloatPoint>& polygon) {
  double length = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const CFloatPoint& p = polygon[i];
    const CFloatPoint& q = polygon[(i + 1) % polygon.size()];
    length += std::hypot(q.X - p.X, q.Y - p.Y);
  }
  return length;
}

// The room the account gives once near corners are merged: what the
// window, the sheets and the layout must all show.
struct TidiedRoom {
  // By the corners' own sums, and by the clipper's union of the holes.
  double Area = 0;
  double ClippedArea = 0;
  double Perimeter = 0;
  double HolePerimeter = 0;
  // How far a layout that keeps its corners at 0.01 cm can move the
  // perimeters: see RoundingReach.
  double PerimeterRounding = 0;
  double HoleRounding = 0;
};

// Corners moved by up to half a hundredth each way (0.0071 cm) change a
// perimeter by at most that times the sum, over the corners, of how far the
// wall's direction turns there (|u_in - u_out|): about 2 pi, 0.044 cm, for
// every convex hole whatever its corner count, 0.028 cm for a film cut's
// two edges.
inline double RoundingReach(const std::vector<CFloatPoint>& polygon) {
  const std::size_t n = polygon.size();
  const auto unit = [&](std::size_t i) {
    const CFloatPoint& p = polygon[i % n];
    const CFloatPoint& q = polygon[(i + 1) % n];
    const double length = std::hypot(q.X - p.X, q.Y - p.Y);
    return length > 0 ? CFloatPoint((q.X - p.X) / length, (q.Y - p.Y) / length) : CFloatPoint(0, 0);
  };
  double turning = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const CFloatPoint in = unit(i + n - 1);
    const CFloatPoint out = unit(i);
    turning += std::hypot(in.X - out.X, in.Y - out.Y);
  }
  return 0.005 * std::sqrt(2.0) * turning;
}

// No tidying may leave a hole across a wall: a hole whose tidying would
// stays as it was, and so do walls whose tidying would.
inline TidiedRoom Tidy(const Account& a, double t) {
  std::vector<CFloatPoint> walls;
  for (const CPoint* v : a.Outline) walls.push_back(ToFloatPoint(*v));
  const auto inside = [](const std::vector<CFloatPoint>& hole, const std::vector<CFloatPoint>& outline) {
    return ClipArea({PathOf(hole)}, {PathOf(outline)}, ClipperLib::ctDifference) == 0;
  };
  std::vector<std::vector<CFloatPoint>> tidiedHoles;
  for (int k : a.Counted) {
    const std::vector<CFloatPoint>& hole = a.HoleShapes[static_cast<std::size_t>(k)];
    std::vector<CFloatPoint> tidied = Tidied(hole, t);
    tidiedHoles.push_back(inside(tidied, walls) ? tidied : hole);
  }
  std::vector<CFloatPoint> outline = Tidied(walls, t);
  for (const std::vector<CFloatPoint>& hole : tidiedHoles)
    if (!inside(hole, outline)) outline = walls;
  TidiedRoom room;
  room.Perimeter = PerimeterOf(outline);
  room.PerimeterRounding = RoundingReach(outline);
  room.HolePerimeter = a.FilmCutPerimeter;
  room.HoleRounding = 0.02 * std::sqrt(2.0) * static_cast<double>(a.FilmCutsCounted.size());
  ClipperLib::Paths holes;
  room.Area = std::abs(SignedArea(outline));
  for (const std::vector<CFloatPoint>& hole : tidiedHoles) {
    room.HolePerimeter += PerimeterOf(hole);
    room.HoleRounding += RoundingReach(hole);
    room.Area -= std::abs(SignedArea(hole));
    holes.push_back(PathOf(hole));
  }
  room.ClippedArea = ClipArea({PathOf(outline)}, {}, ClipperLib::ctUnion) - ClipArea(holes, {}, ClipperLib::ctUnion);
  return room;
}

// A room the forms tab accepts: no wall meets another but at their shared
// corner, none runs straight back over the one before (Clipper's tidy-up
// sees no area in that), and no crossing.
inline bool SimpleOutline(const CPointArray& outline) {
  std::vector<CFloatPoint> corners;
  for (const CPoint* v : outline)
    if (corners.empty() || corners.back().X != v->X || corners.back().Y != v->Y) corners.push_back(ToFloatPoint(*v));
  if (!Simple(corners)) return false;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const CFloatPoint& a = corners[i];
    const CFloatPoint& b = corners[(i + 1) % corners.size()];
    const CFloatPoint& c = corners[(i + 2) % corners.size()];
    const double length = std::hypot(a.X - b.X, a.Y - b.Y);
    const double across = std::abs((a.X - b.X) * (c.Y - b.Y) - (a.Y - b.Y) * (c.X - b.X));
    if (across <= 0.001 * length && (a.X - b.X) * (c.X - b.X) + (a.Y - b.Y) * (c.Y - b.Y) > 0) return false;
  }
  const ClipperLib::Path path = PathOf(outline);
  ClipperLib::Paths simple;
  ClipperLib::SimplifyPolygon(path, simple, ClipperLib::pftEvenOdd);
  if (simple.size() != 1) return false;
  return std::abs(std::abs(ClipperLib::Area(simple[0])) - std::abs(ClipperLib::Area(path))) <=
         kSpeck * kClipperScale * kClipperScale;
}

}  // namespace holecases
