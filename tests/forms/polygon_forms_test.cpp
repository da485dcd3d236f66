/*
 * Checks the polygonal cut-out, a hole placed in a room outline from three distances and a set of
 * measured lines, and the polygon copied from another drawing and placed by three distances. Each
 * test builds a square room with MakeOutline and calls ApplyPolygonCutOut, ApplyPolygonFromFile or
 * the matching Check function. It then compares the result code, the signed area change and the
 * rounded corner text. Calls with the last flag set, and calls given a preview target, must leave
 * the room's holes alone. One test checks that shapes kept between rebuilds equal those built anew
 * after ForgetBuiltShapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "forms/figure.h"
#include "forms/form_shapes.h"
#include "forms/formchecks.h"
#include "forms/outlineedit.h"
#include "forms/resultcontour.h"
#include "model/line.h"
#include "model/pointarray.h"

namespace {

// A (0,0), B (0,400), C (400,400), D (400,0).
CPointArray Room() { return MakeOutline({{"A", 0, 0}, {"B", 0, 400}, {"C", 400, 400}, {"D", 400, 0}}); }

// The 100 x 50 hole: its four sides and the diagonal AC.
CLineArray RectangleLines(double ab = 100) {
  // Sides are named by the corners they join, and AC is the diagonal: sqrt(100² + 50²) = 111.8034
  // for the 100 x 50 hole. Passing ab = 0 or ab = 10000000 spoils the first side, and the
  // placement is then refused with -4.
  CLineArray lines;
  lines.AddLine("AB", ab);
  lines.AddLine("BC", 50);
  lines.AddLine("CD", 100);
  lines.AddLine("DA", 50);
  lines.AddLine("AC", 111.8034);
  return lines;
}

// Rounds a copy, so the polygon under test keeps its exact coordinates, then describes it as the
// corner text the tests compare.
std::string Rounded(const CPointArray& polygon) {
  CPointArray copy(polygon);
  copy.RoundCoords(-2);
  return Describe(copy);
}

// With L1 = 100 and L2 = L3 = 50, the first corner E is 100 along side AB and 50 in from it. The
// second corner F is also 50 in, so EF, of length AB = 100, runs along the side. The first call
// has the last flag set and must add no hole. The second call places the hole, and the area falls
// by 100 x 50 = 5000.
TEST(PolygonCutOut, WorkedRectangleFromOneCorner) {
  CPointArray room = Room();
  const CLineArray lines = RectangleLines();
  EXPECT_EQ(room.ApplyPolygonCutOut("A", "", 100, 50, 50, 4, &lines, 0, nullptr, true).Code, 0);
  EXPECT_EQ(room.Holes->Count(), 0);
  const FormResult placed = room.ApplyPolygonCutOut("A", "", 100, 50, 50, 4, &lines, 0, nullptr, false);
  EXPECT_EQ(placed.Code, 0);
  EXPECT_NEAR(placed.Change, -5000, 0.5);
  EXPECT_EQ(Rounded(room), "A(0,0) B(0,400) C(400,400) D(400,0) | E(50,100) F(50,200) G(100,200) H(100,100)");
}

// One placement: the three distances, the variant (0 from one corner, 1 from two, as the case
// names say), the expected code and the hole's first two corners as "(x,y)(x,y)" text.
struct PlacingCase {
  const char* what;
  double l1, l2, l3;
  int variant;
  int code;
  const char* hole;  // the hole's first two corners; null: not compared
};

class PolygonPlacing : public testing::TestWithParam<PlacingCase> {};

// A refused placement must leave no hole. An accepted one must add exactly one hole, whose first
// two corners are compared after rounding unless the case gives null.
TEST_P(PolygonPlacing, PlacesOrRefuses) {
  const PlacingCase& c = GetParam();
  CPointArray room = Room();
  const CLineArray lines = RectangleLines();
  EXPECT_EQ(room.ApplyPolygonCutOut("A", "", c.l1, c.l2, c.l3, 4, &lines, c.variant, nullptr, false).Code, c.code);
  if (c.code != 0) {
    EXPECT_EQ(room.Holes->Count(), 0);
    return;
  }
  ASSERT_EQ(room.Holes->Count(), 1);
  if (!c.hole) return;
  CPointArray firstTwo;
  // Only the first two corners are copied, unnamed, because the cases fix just where the hole
  // starts and which way its first side runs.
  for (int i = 0; i < 2; ++i) firstTwo.AddPoint("", room.Holes->GetHole(0)->GetPoint(i)->X, room.Holes->GetHole(0)->GetPoint(i)->Y);
  firstTwo.RoundCoords(-2);
  std::string text;
  for (const CPoint* v : firstTwo) text += "(" + vx::FormatFloat(v->X) + "," + vx::FormatFloat(v->Y) + ")";
  EXPECT_EQ(text, c.hole);
}

// With AB = 100 and L2 = 50, the second corner can be at most L2 + AB = 150 from the side. So L3 =
// 151 is refused with -3, and L3 = 150 puts the corner straight out from E, at (150,100). L2 - L3
// = 101 > AB is refused with -2. With all three distances 0, the hole starts at the room's corner
// and runs 100 up its side. From two corners, A and B are 400 apart, so distances of 100 and 100
// cannot meet (-5).
const PlacingCase kPlacing[] = {
    {"L3 - L2 above the first side", 100, 50, 151, 0, -3, ""},
    {"L3 = L2 + AB: the second corner straight out (h = 0)", 100, 50, 150, 0, 0, "(50,100)(150,100)"},
    {"L2 - L3 above the first side has no root", 100, 151, 50, 0, -2, ""},
    {"L1 = L2 = 0: A on the room's corner", 0, 0, 0, 0, 0, "(0,0)(0,100)"},
    {"from two corners, L1 and L2 do not meet", 100, 100, 100, 1, -5, ""},
    {"from two corners, diagonals that meet", 150, 300, 300, 1, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, PolygonPlacing, testing::ValuesIn(kPlacing));

// Each spoiled set of lines gives -4: a first side of 0 or of 10000000, no lines, only AB, or four
// sides without the diagonal. An unknown corner Q gives -1 even with lines that would give -4. No
// call leaves a hole.
TEST(PolygonCutOut, UnbuildableShapesAreRefusedBeforeBuilding) {
  CPointArray room = Room();
  const CLineArray noFirstSide = RectangleLines(0);
  const CLineArray unmeasured = RectangleLines(10000000);
  CLineArray sidesOnly;
  for (const char* side : {"AB", "BC", "CD", "DA"}) sidesOnly.AddLine(side, 50);
  CLineArray short2;
  short2.AddLine("AB", 100);
  EXPECT_EQ(room.ApplyPolygonCutOut("A", "", 100, 50, 50, 4, &noFirstSide, 0, nullptr, true).Code, -4);
  EXPECT_EQ(room.ApplyPolygonCutOut("A", "", 100, 50, 50, 4, &unmeasured, 0, nullptr, true).Code, -4);
  EXPECT_EQ(room.ApplyPolygonCutOut("A", "", 100, 50, 50, 4, nullptr, 0, nullptr, true).Code, -4);
  EXPECT_EQ(room.ApplyPolygonCutOut("A", "", 100, 50, 50, 4, &short2, 0, nullptr, true).Code, -4);
  // Four sides without a diagonal leave two corners unplaced.
  EXPECT_EQ(room.ApplyPolygonCutOut("A", "", 100, 50, 50, 4, &sidesOnly, 0, nullptr, false).Code, -4);
  EXPECT_EQ(room.ApplyPolygonCutOut("Q", "", 100, 50, 50, 4, &sidesOnly, 0, nullptr, false).Code, -1);
  EXPECT_EQ(room.Holes->Count(), 0);
}

// The preview target receives the hole's corners, still named E to H, while the room itself gains
// no hole.
TEST(PolygonCutOut, PreviewGoesIntoTheTargetOnly) {
  CPointArray room = Room();
  const CLineArray lines = RectangleLines();
  CPointArray preview;
  ASSERT_EQ(room.ApplyPolygonCutOut("A", "", 100, 50, 50, 4, &lines, 0, &preview, false).Code, 0);
  EXPECT_EQ(room.Holes->Count(), 0);
  EXPECT_EQ(Rounded(preview), "E(50,100) F(50,200) G(100,200) H(100,100)");
}

// Every coordinate, name and mark of the contour and its holes, to the bit.
void ExpectSameContour(const CPointArray& a, const CPointArray& b) {
  // Doubles are compared with EXPECT_EQ, not within a tolerance, so a kept shape must match a
  // fresh one exactly. Holes are compared by this same function, recursively.
  ASSERT_EQ(a.Count(), b.Count());
  for (int i = 0; i < a.Count(); ++i) {
    const CPoint& p = *a.GetPoint(i);
    const CPoint& q = *b.GetPoint(i);
    EXPECT_EQ(p.Name, q.Name);
    EXPECT_EQ(p.X, q.X) << p.Name;
    EXPECT_EQ(p.Y, q.Y) << p.Name;
    EXPECT_EQ(p.X2, q.X2) << p.Name;
    EXPECT_EQ(p.Y2, q.Y2) << p.Name;
    EXPECT_EQ(p.HasAlternative, q.HasAlternative) << p.Name;
    EXPECT_EQ(p.Swapped, q.Swapped) << p.Name;
  }
  ASSERT_EQ(a.Holes->Count(), b.Holes->Count());
  for (int h = 0; h < a.Holes->Count(); ++h) ExpectSameContour(*a.Holes->GetHole(h), *b.Holes->GetHole(h));
}

TEST(PolygonCutOut, KeptShapesAreTheBuildersShapes) {
  // Two polygons, an ellipse from two corners (rebuilt from its own
  // measures) and a polygon that does not build.
  CFigureArray figures;
  // Adds a polygon cut-out figure at the given corner with L2 = L3 = 50. The lines are moved into
  // the figure, which then owns them.
  const auto polygon = [&](const char* corner, double l1, CLineArray lines, int count) {
    auto f = std::make_unique<CFigure>(corner, FigureKind::PolygonCutOut, FigureSubKind::None, l1);
    f->L2 = 50;
    f->L3 = 50;
    f->Count = count;
    f->Lines = std::make_unique<CLineArray>(std::move(lines));
    figures.Add(std::move(f));
  };
  polygon("A", 100, RectangleLines(), 4);
  polygon("C", 100, RectangleLines(), 4);
  auto ellipse = std::make_unique<CFigure>("B", FigureKind::EllipseCutOut, FigureSubKind::CutOut, 150);
  ellipse->L2 = 300;
  ellipse->L3 = 290;
  ellipse->A = 40;
  ellipse->B = 60;
  ellipse->Count = 24;
  ellipse->OffsetVariant = 1;
  figures.Add(std::move(ellipse));
  CLineArray sidesOnly;
  for (const char* side : {"AB", "BC", "CD", "DA"}) sidesOnly.AddLine(side, 50);
  polygon("D", 100, std::move(sidesOnly), 4);

  // Clears the kept shapes first, so every figure is built anew. compare then rebuilds without
  // clearing and needs the kept result to equal the fresh one in contour, area, curve length and
  // failures.
  const auto fresh = [&] {
    forms::ForgetBuiltShapes();
    return RebuildResultContour(Room(), figures, false, 0);
  };
  const auto compare = [&](const char* what) {
    SCOPED_TRACE(what);
    const ResultContour built = fresh();
    const ResultContour kept = RebuildResultContour(Room(), figures, false, 0);
    ExpectSameContour(*kept.Contour, *built.Contour);
    EXPECT_EQ(kept.Area, built.Area);
    EXPECT_EQ(kept.CutOutCurveLength, built.CutOutCurveLength);
    // Only the polygon from D, with four sides and no diagonal, fails to build. So exactly one
    // failure is expected, and it names figure index 3.
    EXPECT_EQ(kept.Failures.size(), 1u);
    if (kept.Failures.size() == 1 && built.Failures.size() == 1) {
      EXPECT_EQ(kept.Failures[0].Figure, 3);
      EXPECT_EQ(kept.Failures[0].Code, built.Failures[0].Code);
    }
    return kept.Area;
  };
  const double before = compare("as entered");
  // The two polygons and the ellipse each leave one hole; the failed figure adds none.
  EXPECT_EQ(RebuildResultContour(Room(), figures, false, 0).Contour->Holes->Count(), 3);
  // A side typed anew and a new count are other shapes.
  figures.GetFigure(0)->Lines->GetLine(0)->Length = 120;
  figures.GetFigure(0)->Lines->GetLine(2)->Length = 120;
  figures.GetFigure(0)->Lines->GetLine(4)->Length = 130;
  EXPECT_NE(RebuildResultContour(Room(), figures, false, 0).Area, before);
  compare("a side changed");
  // A smaller point count for the ellipse must likewise give a shape built anew.
  figures.GetFigure(2)->Count = 16;
  compare("an ellipse of fewer points");
}

TEST(PolygonCutOut, MessagesOfItsCheck) {
  CPointArray room = Room();
  const CLineArray lines = RectangleLines();
  // The accepted case is the worked rectangle. The refusals below reuse inputs the placement
  // refuses: L2 = 151, L3 = 151, a count of 5 against four sides, and distances of 100 and 100
  // from two corners.
  EXPECT_TRUE(CheckPolygonCutOut(room, "A", "", 100, 50, 50, 4, &lines, 0).Accepted());
  // The second corner here is the same as the first.
  EXPECT_EQ(CheckPolygonCutOut(room, "A", "A", 100, 50, 50, 4, &lines, 1).Message, 46);
  EXPECT_EQ(CheckPolygonCutOut(room, "Q", "", 100, 50, 50, 4, &lines, 0).Message, 54);
  EXPECT_EQ(CheckPolygonCutOut(room, "Q", "", 100, 50, 50, 4, &lines, 0).Argument, "Q");
  EXPECT_EQ(CheckPolygonCutOut(room, "A", "", 100, 151, 50, 4, &lines, 0).Message, 63);
  EXPECT_EQ(CheckPolygonCutOut(room, "A", "", 100, 50, 151, 4, &lines, 0).Message, 64);
  EXPECT_EQ(CheckPolygonCutOut(room, "A", "", 100, 50, 50, 5, &lines, 0).Message, 65);
  EXPECT_EQ(CheckPolygonCutOut(room, "A", "", 100, 100, 100, 4, &lines, 1).Message, 34);
  EXPECT_EQ(CheckPolygonCutOut(room, "A", "", 150, 300, 10, 4, &lines, 1).Message, 51);
  // Outside the room (1505 typed for 150.5) and across its wall.
  EXPECT_EQ(CheckPolygonCutOut(room, "A", "", 100, 1505, 1505, 4, &lines, 0).Message, 154);
  // With L2 = L3 = 350, the far corners of the 50-wide hole reach x = 400, on the wall, and are
  // accepted. With 380 they would reach x = 430.
  EXPECT_EQ(CheckPolygonCutOut(room, "A", "", 100, 380, 380, 4, &lines, 0).Message, 154);
  EXPECT_TRUE(CheckPolygonCutOut(room, "A", "", 100, 350, 350, 4, &lines, 0).Accepted());
}

// --- the drawing from another ceiling file

CPointArray Drawing() { return MakeOutline({{"A", 0, 0}, {"B", 0, 100}, {"C", 100, 100}, {"D", 100, 0}}); }

CPointArray TallRoom() { return MakeOutline({{"A", 0, 0}, {"B", 0, 1000}, {"C", 1000, 1000}, {"D", 1000, 0}}); }

// The anchor, the drawing's corner A, is placed hypot(100,100) from room corner A and
// hypot(100,900) from B (0,1000), which fixes it at (100,100). L3 = hypot(100,800) is the distance
// from B to the drawing's next corner, which lands at (100,200). So the square keeps its direction
// and cuts 100 x 100 = 10000.
TEST(PolygonFromFile, WorkedSquare) {
  CPointArray room = TallRoom();
  CPointArray drawing = Drawing();
  const double l1 = std::hypot(100, 100);
  const double l2 = std::hypot(100, 900);
  const double l3 = std::hypot(100, 800);
  const FormResult placed = room.ApplyPolygonFromFile("A", "A", l1, l2, l3, drawing, false, false);
  EXPECT_EQ(placed.Code, 0);
  EXPECT_NEAR(placed.Change, -10000, 1e-6);
  EXPECT_EQ(Rounded(room),
            "A(0,0) B(0,1000) C(1000,1000) D(1000,0) | E(100,100) F(100,200) G(200,200) H(200,100)");
  EXPECT_EQ(Rounded(drawing), "A(0,0) B(0,100) C(100,100) D(100,0)") << "the drawing itself stays";

  // In place: the drawing itself is moved, nothing is added.
  CPointArray preview = Drawing();
  EXPECT_EQ(room.ApplyPolygonFromFile("A", "A", l1, l2, l3, preview, true, true).Code, 0);
  EXPECT_EQ(Rounded(preview), "A(100,100) B(100,200) C(200,200) D(200,100)");
  // The one hole is the one from the first placement.
  EXPECT_EQ(room.Holes->Count(), 1);
}

TEST(PolygonFromFile, TurnsToTheThirdDistance) {
  // The drawing's corner after Q lies straight to the right of Q (bearing
  // 90); placed with its next corner straight up it turns a quarter.
  CPointArray room = TallRoom();
  // The anchor goes to (100,100), and B, at bearing 90 from it, must point to (100,200): a quarter
  // turn. That turn carries C's offset (100,-50) from A to (50,100), so C lands at (150,200).
  CPointArray drawing = MakeOutline({{"A", 0, 0}, {"B", 100, 0}, {"C", 100, -50}});
  ASSERT_EQ(room.ApplyPolygonFromFile("A", "A", std::hypot(100, 100), std::hypot(100, 900), std::hypot(100, 800),
                                      drawing, false, false)
                .Code,
            0);
  EXPECT_EQ(Rounded(*room.Holes->GetHole(0)), "E(100,100) F(100,200) G(150,200)");
}

TEST(PolygonFromFile, RefusalsAndTheirMessages) {
  CPointArray room = TallRoom();
  struct Case {
    const char* p1;
    const char* q;
    double l1, l2, l3;
    int code;
    int message;
    const char* argument;
  };
  const Case cases[] = {
      {"Q", "A", 141.42, 905.54, 806.23, -1, 97, "Q"},
      {"A", "", 141.42, 905.54, 806.23, -2, 97, ""},
      {"A", "Z", 141.42, 905.54, 806.23, -2, 97, "Z"},
      {"A", "A", 100, 100, 806.23, -3, 34, ""},
      {"A", "A", 141.42, 905.54, 5000, -4, 35, ""},
      {"A", "A", 0, 905.54, 806.23, 0, 33, ""},
      // Placed with its anchor 50 from the far wall: the square crosses it.
      {"A", "A", std::hypot(950, 100), std::hypot(950, 900), std::hypot(950, 800), 0, 155, ""},
  };
  // Rows with code 0 are not passed to Apply; only their check message and argument are compared.
  for (const Case& c : cases) {
    CPointArray drawing = Drawing();
    if (c.code != 0) {
      EXPECT_EQ(room.ApplyPolygonFromFile(c.p1, c.q, c.l1, c.l2, c.l3, drawing, true, false).Code, c.code);
    }
    CPointArray again = Drawing();
    const FormCheck check = CheckPolygonFromFile(room, c.p1, c.q, c.l1, c.l2, c.l3, again);
    EXPECT_EQ(check.Message, c.message) << c.p1 << c.q;
    EXPECT_EQ(check.Argument, c.argument) << c.p1 << c.q;
  }
  // None of the Apply calls above adds a hole to the room.
  EXPECT_EQ(room.Holes->Count(), 0);
}

TEST(PolygonFromFile, AppliedFromTheStoredPointsOnEveryRebuild) {
  CFigureArray forms;
  auto form = std::make_unique<CFigure>("A", FigureKind::PolygonFromFile, FigureSubKind::None, std::hypot(100, 100));
  form->Name2 = "A";
  form->L2 = std::hypot(100, 900);
  form->L3 = std::hypot(100, 800);
  // Named as read from the file; the form's own names do not matter.
  form->Points = std::make_unique<CPointArray>(MakeOutline({{"P", 0, 0}, {"Q", 0, 100}, {"R", 100, 100}, {"S", 100, 0}}));
  forms.Add(std::move(form));
  for (int round = 0; round < 2; ++round) {
    CPointArray room = TallRoom();
    double outline = 0;
    double holes = 0;
    int points = 0;
    COptionPointArray levels;
    std::vector<FormFailure> failures;
    // The figure is placed from its stored points in each of two rounds. The returned area is the
    // room's 1000 x 1000 less the 100 x 100 square, and no failure is recorded.
    EXPECT_NEAR(room.ApplyFigures(forms, 1, outline, holes, points, levels, &failures), 1000000 - 10000, 1e-6);
    EXPECT_TRUE(failures.empty());
  }
  // The stored first point still has x 0 after both rounds, so placing does not move the stored
  // points.
  EXPECT_EQ(forms.GetFigure(0)->Points->GetPoint(0)->X, 0);
}

}  // namespace
