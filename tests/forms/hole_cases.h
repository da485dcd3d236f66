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

// A speck below a square millimetre is rounding.
constexpr double kSpeck = 0.01;

struct Generated {
  double Width = 0;
  double Height = 0;
  // The outline forms, in the order they must keep.
  std::vector<std::unique_ptr<CFigure>> Outline;
  // The cut-outs, each with the id of the shape it repeats (or its own).
  std::vector<std::unique_ptr<CFigure>> CutOuts;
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
      f->Count = 25;
      f->L2 = size(rng);
      f->A = size(rng) / 4;
      return f;
    }
    default: {
      auto f = std::make_unique<CFigure>(corner, FigureKind::RoundCorner, FigureSubKind::Inward, size(rng));
      f->Count = 24;
      f->L2 = f->L1;
      return f;
    }
  }
}

// Placed from corner A along AB (x = 0 upwards) and into the room.
inline std::unique_ptr<CFigure> CutOut(std::mt19937& rng, double width, double height) {
  std::uniform_real_distribution<double> along(0, height);
  std::uniform_real_distribution<double> into(0, width);
  std::uniform_real_distribution<double> size(20, 160);
  const double l1 = along(rng);
  const double l2 = into(rng);
  switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 0: {
      auto f = std::make_unique<CFigure>("A", FigureKind::CircleCutOut, FigureSubKind::CutOut, l1);
      f->L2 = l2;
      f->L3 = size(rng) / 2;
      f->Count = 24;
      return f;
    }
    case 1: {
      auto f = std::make_unique<CFigure>("A", FigureKind::EllipseCutOut, FigureSubKind::CutOut, l1);
      f->L2 = l2;
      f->A = size(rng) / 2;
      f->B = size(rng) / 2;
      f->Count = 24;
      return f;
    }
    case 2: {
      auto f = std::make_unique<CFigure>("A", FigureKind::Rectangle, FigureSubKind::CutOut, l1);
      f->L2 = l2;
      f->L3 = l2;
      f->A = size(rng);
      f->B = size(rng);
      return f;
    }
    case 3: {
      auto f = std::make_unique<CFigure>("A", FigureKind::Triangle, FigureSubKind::CutOut, l1);
      f->L2 = l2;
      f->L3 = l2;
      f->A = 90;
      f->B = 70;
      f->C = 60;
      return f;
    }
    case 4: {
      auto f = std::make_unique<CFigure>("A", FigureKind::PolygonCutOut, FigureSubKind::None, l1);
      const double a = size(rng);
      const double b = size(rng);
      f->L2 = l2;
      f->L3 = l2;
      f->Count = 4;
      f->Lines = std::make_unique<CLineArray>();
      for (const auto& [name, length] : {std::pair<const char*, double>{"AB", a}, {"BC", b}, {"CD", a}, {"DA", b},
                                         {"AC", std::hypot(a, b)}})
        f->Lines->AddLine(name, length);
      return f;
    }
    default: {
      // Another drawing's square, its corner A at (l2, l1) of the room.
      const double s = size(rng);
      auto f = std::make_unique<CFigure>("A", FigureKind::PolygonFromFile, FigureSubKind::None, std::hypot(l1, l2));
      f->Name2 = "A";
      f->L2 = std::hypot(height - l1, l2);
      f->L3 = std::hypot(height - l1 - s, l2);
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
  return g;
}

inline CPointArray RoomOf(const Generated& g) {
  return MakeOutline({{"A", 0, 0}, {"B", 0, g.Height}, {"C", g.Width, g.Height}, {"D", g.Width, 0}});
}

// The rows: the outline forms keep their order, the cut-outs are spread
// among them as `slots` says. `cutOutRow[k]` is the row of cut-out k.
inline CFigureArray Rows(const Generated& g, const std::vector<int>& order, std::mt19937& rng, std::vector<int>& cutOutRow) {
  const int total = static_cast<int>(g.Outline.size() + g.CutOuts.size());
  std::vector<bool> isCut(static_cast<std::size_t>(total), false);
  for (std::size_t k = 0; k < g.CutOuts.size(); ++k) isCut[k] = true;
  std::shuffle(isCut.begin(), isCut.end(), rng);
  CFigureArray rows;
  cutOutRow.assign(g.CutOuts.size(), -1);
  std::size_t nextOutline = 0;
  std::size_t nextCut = 0;
  for (int r = 0; r < total; ++r) {
    if (isCut[static_cast<std::size_t>(r)]) {
      const int k = order[nextCut++];
      cutOutRow[static_cast<std::size_t>(k)] = r;
      rows.Add(Copy(*g.CutOuts[static_cast<std::size_t>(k)]));
    } else {
      rows.Add(Copy(*g.Outline[nextOutline++]));
    }
  }
  return rows;
}

struct Account {
  CPointArray Outline;
  std::vector<ClipperLib::Path> Holes;  // by cut-out, empty when not placed
  std::set<int> Counted;
  double Area = 0;
  double HolePerimeter = 0;
};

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
      a.Holes.push_back(PathOf(*bare.Holes->GetHole(0)));
      perimeters.push_back(bare.Holes->GetHole(0)->GetPerimeter());
    } else {
      a.Holes.emplace_back();
      perimeters.push_back(0);
    }
  }
  const int n = static_cast<int>(a.Holes.size());
  std::vector<bool> inside(static_cast<std::size_t>(n)), out(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k)
    inside[k] = !a.Holes[k].empty() && ClipArea({a.Holes[k]}, {room}, ClipperLib::ctDifference) <= kSpeck;
  for (int k = 0; k < n; ++k)
    for (int m = 0; m < n; ++m)
      if (k != m && inside[k] && inside[m] && ClipArea({a.Holes[k]}, {a.Holes[m]}, ClipperLib::ctIntersection) > kSpeck)
        out[k] = true;
  ClipperLib::Paths counted;
  for (int k = 0; k < n; ++k) {
    if (!inside[k] || out[k]) continue;
    a.Counted.insert(k);
    counted.push_back(a.Holes[k]);
    a.HolePerimeter += perimeters[k];
  }
  a.Area = ClipArea({room}, {}, ClipperLib::ctUnion) - ClipArea(counted, {}, ClipperLib::ctUnion);
  return a;
}

inline bool SimpleOutline(const CPointArray& outline) {
  const ClipperLib::Path path = PathOf(outline);
  ClipperLib::Paths simple;
  ClipperLib::SimplifyPolygon(path, simple, ClipperLib::pftEvenOdd);
  if (simple.size() != 1) return false;
  return std::abs(std::abs(ClipperLib::Area(simple[0])) - std::abs(ClipperLib::Area(path))) <=
         kSpeck * kClipperScale * kClipperScale;
}

}  // namespace holecases
