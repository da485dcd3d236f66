// Generated rooms with forms of every outline kind, cut-outs of every kind
// and film cuts, some overlapping, some repeated, in random order: the holes
// that count, the area and the cut-out perimeter, and the room the film
// layout is made of (what the sheets print), equal the test's own account
// (the finished outline less the union of the holes that lie inside it and
// share film with no other; with the tidying on, that room with its near
// corners merged), and which cut-outs count does not depend on the order of
// the rows.
#include <gtest/gtest.h>

#include "cutting/layout.h"
#include "forms/hole_cases.h"
#include "forms/resultcontour.h"

using namespace holecases;

namespace {

// The room a film layout keeps, as the sheets print it: its area less its
// holes, its perimeter and the holes'.
struct LaidRoom {
  double Area = 0;
  double Perimeter = 0;
  double HolesPerimeter = 0;
  double Film = 0;  // the panels' film, at film size
};

LaidRoom LayOut(const CPointArray& contour, const COptionPointArray& levels, const std::string& where,
                double roll = 320) {
  cutting::LayoutParams params;
  params.Width = roll;
  params.KoefX = params.KoefY = 0.07;
  const cutting::CutLayout layout = cutting::BuildLayout(contour, &levels, params);
  EXPECT_EQ(layout.Status, cutting::LayoutStatus::Done) << where;
  LaidRoom laid;
  if (layout.Status != cutting::LayoutStatus::Done) return laid;
  const CPointArray& room = *layout.CutContour;
  double holes = 0;
  if (room.Holes)
    for (const CPointArray* hole : *room.Holes) holes += hole->GetArea();
  laid.Area = room.GetArea() - holes;
  laid.Perimeter = room.GetPerimeter();
  laid.HolesPerimeter = room.GetHolesPerimeter();
  for (const CFloatPointArray* panel : *layout.Panels) laid.Film += panel->GetAreaWithHoles(true);
  return laid;
}

// The producer's default tidying: corners within a centimetre are one.
constexpr double kTolerance = 1.0;

// The rows rebuilt with the tidying on: the area, the perimeters and the
// room a 320 cm roll stretched 7 % each way is laid out for, and the film
// its panels take stretched back, are those of the account's room with its
// near corners merged.
// The corners the tidying took, and whether it moved the area.
struct TidyingSeen {
  bool Merged = false;
  bool AreaMoved = false;
};

TidyingSeen ExpectTheTidiedRoomOfTheAccount(const Generated& g, const CFigureArray& rows, const Account& expected,
                                            const std::string& where) {
  const TidiedRoom tidied = Tidy(expected, kTolerance);
  const ResultContour result = RebuildResultContour(RoomOf(g), rows, true, kTolerance);
  const ResultContour untidied = RebuildResultContour(RoomOf(g), rows, false, 0);
  const auto corners = [](const CPointArray& c) {
    int n = c.Count();
    if (c.Holes)
      for (const CPointArray* hole : *c.Holes) n += hole->Count();
    return n;
  };
  const TidyingSeen seen{corners(*result.Contour) < corners(*untidied.Contour),
                         std::abs(result.Area - untidied.Area) > 0.01};
  EXPECT_NEAR(result.Area, tidied.Area, 0.01) << "area: " << where;
  // Clipper's whole thousandths of a centimetre move a long outline's area
  // by a square centimetre or so.
  EXPECT_NEAR(result.Area, tidied.ClippedArea, 2) << "area: " << where;
  EXPECT_NEAR(result.CutContour->GetPerimeter(), tidied.Perimeter, 0.01) << "perimeter: " << where;
  EXPECT_NEAR(result.CutContour->GetHolesPerimeter(), tidied.HolePerimeter, 0.01) << "cut-outs: " << where;
  // The layout keeps its corners at 0.01 cm: up to half of that across
  // every side.
  const double rounding = 0.005 * (tidied.Perimeter + tidied.HolePerimeter);
  const LaidRoom laid = LayOut(*result.CutContour, result.LevelLines, where);
  EXPECT_NEAR(laid.Area, tidied.Area, 0.01 + rounding) << "layout: " << where;
  // The same rounding moves the perimeters by what the walls turn, not by
  // how many corners they have (RoundingReach).
  EXPECT_NEAR(laid.Perimeter, tidied.Perimeter, 0.01 + tidied.PerimeterRounding) << "layout: " << where;
  EXPECT_NEAR(laid.HolesPerimeter, tidied.HolePerimeter, 0.01 + tidied.HoleRounding) << "layout: " << where;
  EXPECT_NEAR(laid.Film * 1.07 * 1.07, tidied.Area, 1e-4 * tidied.Area + 5) << "panels: " << where;
  return seen;
}

}  // namespace

// A cut-out flush with a wall opens the outline into a notch; the panels
// still take the room less the hole, not a triangle less.
TEST(HoleOrderProperty, CutOutFlushWithAWallIsLaidWhole) {
  Generated g;
  g.Width = 528.59498;
  g.Height = 606.85708;
  auto f = std::make_unique<CFigure>("A", FigureKind::Rectangle, FigureSubKind::CutOut, 143.63824);
  f->L2 = f->L3 = 384.21140;
  f->A = 59.64893;
  f->B = 144.38358;
  g.CutOuts.push_back(std::move(f));
  const Account expected = Expect(g);
  ASSERT_EQ(expected.Counted.size(), 1u);
  std::mt19937 rng(1);
  std::vector<int> cutOutRow;
  const CFigureArray rows = Rows(g, expected, {0}, rng, cutOutRow, nullptr);
  const ResultContour result = RebuildResultContour(RoomOf(g), rows, false, 0);
  EXPECT_NEAR(result.Area, expected.Area, 2);
  const LaidRoom laid = LayOut(*result.CutContour, result.LevelLines, "flush rectangle");
  // The layout keeps its corners at 0.01 cm.
  EXPECT_NEAR(laid.Area, expected.Area, 0.005 * (2 * (g.Width + g.Height) + expected.HolePerimeter));
  // It was 283,034 cm² for 312,169.
  EXPECT_NEAR(laid.Film * 1.07 * 1.07, expected.Area, 1e-4 * expected.Area + 5);
}

TEST(HoleOrderProperty, HolesCountOnceAndWhateverTheOrder) {
  std::mt19937 rng(5501);
  const int cases = CaseCount(300);
  int withOverlap = 0;
  int withOutside = 0;
  int withFilmCuts = 0;
  int cutsLeftOut = 0;
  int merged = 0;
  int areaMoved = 0;
  int hairline = 0;
  for (int c = 0; c < cases; ++c) {
    Generated g = Generate(rng);
    Account expected = Expect(g);
    // Two outline forms that cross give no room to judge holes in (the
    // forms tab refuses most such forms); another room is drawn.
    while (!SimpleOutline(expected.Outline)) {
      g = Generate(rng);
      expected = Expect(g);
    }
    std::set<int> firstCounted;
    for (int shuffle = 0; shuffle < 3; ++shuffle) {
      std::vector<int> order(g.CutOuts.size());
      for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
      std::shuffle(order.begin(), order.end(), rng);
      std::vector<int> cutOutRow;
      std::vector<int> filmCutRow;
      const CFigureArray rows = Rows(g, expected, order, rng, cutOutRow, &filmCutRow);
      CPointArray contour = RoomOf(g);
      double c1 = 0, c2 = 0;
      int cp = 0;
      COptionPointArray levels;
      std::vector<FormFailure> failures;
      const double area = contour.ApplyFigures(rows, rows.Count(), c1, c2, cp, levels, &failures);
      const std::string where = "case " + std::to_string(c) + " order " + std::to_string(shuffle) + ": " +
                                Describe(contour);
      // Clipper's whole thousandths of a centimetre move a long outline's
      // area by a square centimetre or so.
      EXPECT_NEAR(area, expected.Area, 2) << where;
      ASSERT_EQ(contour.Count(), expected.Outline.Count()) << where;
      const int holes = contour.Holes ? contour.Holes->Count() : 0;
      EXPECT_EQ(holes, static_cast<int>(expected.Counted.size() + expected.FilmCutsCounted.size())) << where;
      EXPECT_NEAR(contour.GetHolesPerimeter(), expected.HolePerimeter, 0.05) << where;
      // The rows left out are exactly the cut-outs the account leaves out.
      std::set<int> counted;
      for (std::size_t k = 0; k < g.CutOuts.size(); ++k) {
        const int row = cutOutRow[k];
        const bool failed = std::any_of(failures.begin(), failures.end(),
                                        [row](const FormFailure& f) { return f.Figure == row; });
        if (!failed) counted.insert(static_cast<int>(k));
      }
      EXPECT_EQ(counted, expected.Counted) << where;
      if (shuffle == 0) firstCounted = counted;
      EXPECT_EQ(counted, firstCounted) << where;
      std::set<int> cutsCounted;
      for (int i : expected.FilmCutsMade) {
        const int row = filmCutRow[static_cast<std::size_t>(i)];
        if (std::none_of(failures.begin(), failures.end(), [row](const FormFailure& f) { return f.Figure == row; }))
          cutsCounted.insert(i);
      }
      EXPECT_EQ(cutsCounted, expected.FilmCutsCounted) << where;
      const TidyingSeen seen = ExpectTheTidiedRoomOfTheAccount(g, rows, expected, where);
      if (shuffle == 0) {
        merged += seen.Merged ? 1 : 0;
        areaMoved += seen.AreaMoved ? 1 : 0;
      }
    }
    withFilmCuts += expected.FilmCutsMade.empty() ? 0 : 1;
    cutsLeftOut += static_cast<int>(expected.FilmCutsMade.size() - expected.FilmCutsCounted.size());
    withOverlap += expected.Counted.size() + 1 < g.CutOuts.size() ? 1 : 0;
    withOutside += expected.Counted.size() < g.CutOuts.size() ? 1 : 0;
    hairline += static_cast<int>(expected.Hairline.size());
  }
  RecordProperty("cases", cases);
  RecordProperty("with_shared_film", withOverlap);
  RecordProperty("with_hole_left_out", withOutside);
  RecordProperty("with_film_cuts", withFilmCuts);
  RecordProperty("film_cuts_left_out", cutsLeftOut);
  RecordProperty("with_corners_merged", merged);
  RecordProperty("with_area_moved_by_merging", areaMoved);
  RecordProperty("cut_outs_across_a_wall_by_a_hair", hairline);
  // The generator reaches the cases the rule is about.
  EXPECT_GT(withOverlap, cases / 20);
  EXPECT_GT(withOutside, cases / 5);
  EXPECT_GT(withFilmCuts, cases / 5);
  EXPECT_GT(cutsLeftOut, 0);
  EXPECT_GT(merged, cases / 20);
  EXPECT_GT(areaMoved, 0);
  EXPECT_GT(hairline, 0);
}

namespace {

// A cut-out of the given kind (0 circle, 1 ellipse, 2 rectangle, 3 triangle,
// 4 polygon, 5 another drawing's square) with its placing point at `x`
// into the room and `y` along AB.
std::unique_ptr<CFigure> CutOutOfKind(int kind, double x, double y, double height, std::mt19937& rng) {
  std::uniform_real_distribution<double> size(20, 160);
  std::unique_ptr<CFigure> f;
  switch (kind) {
    case 0:
      f = std::make_unique<CFigure>("A", FigureKind::CircleCutOut, FigureSubKind::CutOut, y);
      f->L3 = size(rng) / 2;
      f->Count = 24;
      break;
    case 1:
      f = std::make_unique<CFigure>("A", FigureKind::EllipseCutOut, FigureSubKind::CutOut, y);
      f->A = size(rng) / 2;
      f->B = size(rng) / 2;
      f->Count = 24;
      break;
    case 2:
      f = std::make_unique<CFigure>("A", FigureKind::Rectangle, FigureSubKind::CutOut, y);
      f->A = size(rng);
      f->B = size(rng);
      break;
    case 3:
      f = std::make_unique<CFigure>("A", FigureKind::Triangle, FigureSubKind::CutOut, y);
      f->A = 90;
      f->B = 70;
      f->C = 60;
      break;
    case 4: {
      f = std::make_unique<CFigure>("A", FigureKind::PolygonCutOut, FigureSubKind::None, y);
      const double a = size(rng);
      const double b = size(rng);
      f->Count = 4;
      f->Lines = std::make_unique<CLineArray>();
      for (const auto& [name, length] : {std::pair<const char*, double>{"AB", a}, {"BC", b}, {"CD", a}, {"DA", b},
                                         {"AC", std::hypot(a, b)}})
        f->Lines->AddLine(name, length);
      break;
    }
    default: {
      const double s = size(rng);
      f = std::make_unique<CFigure>("A", FigureKind::PolygonFromFile, FigureSubKind::None, std::hypot(y, x));
      f->Name2 = "A";
      f->L2 = std::hypot(height - y, x);
      f->L3 = std::hypot(height - y - s, x);
      f->Points = std::make_unique<CPointArray>(
          MakeOutline({{"A", 0, 0}, {"B", 0, s}, {"C", s, s}, {"D", s, 0}}));
      return f;
    }
  }
  // A round one's L3 is its radius.
  f->L2 = x;
  if (kind > 1) f->L3 = x;
  return f;
}

// The bounds of cut-out k's hole as placed alone.
bool HoleBounds(const Generated& g, std::size_t k, CFloatPoint& lo, CFloatPoint& hi) {
  const Account a = Expect(g);
  if (a.HoleShapes[k].empty()) return false;
  lo = hi = a.HoleShapes[k].front();
  for (const CFloatPoint& p : a.HoleShapes[k]) {
    lo.X = std::min(lo.X, p.X);
    lo.Y = std::min(lo.Y, p.Y);
    hi.X = std::max(hi.X, p.X);
    hi.Y = std::max(hi.Y, p.Y);
  }
  return true;
}

}  // namespace

// Generated rooms with a cut-out of every kind set flush against one of the
// four walls (its placing moved until its hole's side lies on the wall), or
// placed at corner A with both offsets 0, among other cut-outs: the panels'
// film stretched back, and the room the layout keeps, equal the room less
// the holes that count by the test's own account, for roll widths that put
// the seams anywhere across the hole.
TEST(HoleOrderProperty, CutOutsFlushWithAWallAreLaidWhole) {
  std::mt19937 rng(6161);
  const int cases = CaseCount(120);
  int flush = 0;
  int counted = 0;
  for (int c = 0; c < cases; ++c) {
    Generated g = Generate(rng);
    // Half the rooms a hair off a half hundredth each way: the layout keeps
    // its corners at 0.01 cm, and a hole's side computed a hair the other
    // way from its wall then rounds off it.
    if (c % 2 == 0) {
      std::uniform_real_distribution<double> hair(-3e-5, 3e-5);
      g.Width = std::round(g.Width * 100) / 100 + 0.005 + hair(rng);
      g.Height = std::round(g.Height * 100) / 100 + 0.005 + hair(rng);
    }
    g.Outline.clear();
    g.FilmCuts.clear();
    if (g.CutOuts.size() > 2) g.CutOuts.resize(2);
    const int kind = c % 6;
    const int wall = (c / 6) % 5;  // left, right, bottom, top; 4: at corner A
    const double x0 = std::uniform_real_distribution<double>(0.2, 0.6)(rng) * g.Width;
    const double y0 = std::uniform_real_distribution<double>(0.2, 0.6)(rng) * g.Height;
    std::mt19937 shapeRng(rng());
    const std::size_t k = g.CutOuts.size();
    std::mt19937 again = shapeRng;
    g.CutOuts.push_back(CutOutOfKind(kind, wall == 4 ? 0 : x0, wall == 4 ? 0 : y0, g.Height, again));
    // Moved by what its hole lacks of the wall, the placing being no
    // straight shift for every kind; a few rounds reach it.
    double x = x0;
    double y = y0;
    bool onWall = wall == 4;
    for (int round = 0; round < 4 && !onWall; ++round) {
      CFloatPoint lo, hi;
      if (!HoleBounds(g, k, lo, hi)) break;
      const double gap = wall == 0 ? -lo.X : wall == 1 ? g.Width - hi.X : wall == 2 ? -lo.Y : g.Height - hi.Y;
      onWall = std::abs(gap) < 1e-9;
      if (onWall) break;
      (wall < 2 ? x : y) += gap;
      again = shapeRng;
      g.CutOuts[k] = CutOutOfKind(kind, x, y, g.Height, again);
    }
    flush += onWall ? 1 : 0;
    const Account expected = Expect(g);
    counted += onWall && expected.Counted.count(static_cast<int>(k)) ? 1 : 0;
    std::vector<int> order(g.CutOuts.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<int> cutOutRow;
    const CFigureArray rows = Rows(g, expected, order, rng, cutOutRow, nullptr);
    const ResultContour result = RebuildResultContour(RoomOf(g), rows, false, 0);
    const std::string where = "case " + std::to_string(c) + ": " + Describe(*result.Contour);
    EXPECT_NEAR(result.Area, expected.Area, 2) << where;
    const double roll = std::uniform_real_distribution<double>(150, 500)(rng);
    const LaidRoom laid = LayOut(*result.CutContour, result.LevelLines, where, roll);
    const double rounding = 0.005 * (2 * (g.Width + g.Height) + expected.HolePerimeter);
    EXPECT_NEAR(laid.Area, expected.Area, 0.01 + rounding) << "layout: " << where;
    EXPECT_NEAR(laid.Film * 1.07 * 1.07, expected.Area, 1e-4 * expected.Area + 5) << "panels: " << where;
  }
  RecordProperty("cases", cases);
  RecordProperty("flush_with_a_wall", flush);
  RecordProperty("flush_and_counted", counted);
  // Most reach their wall, and most of those count.
  EXPECT_GT(flush, cases / 2);
  EXPECT_GT(counted, flush / 2);
}
