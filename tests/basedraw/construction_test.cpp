// The three builders, their scorers and the candidate chooser on small
// drawings whose outcome can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "basedraw/rooms.h"
#include "model/line.h"
#include "model/pointarray.h"
#include "platform/numbers.h"
#include "platform/progress.h"

namespace {

void ExpectAt(const CPointArray& polygon, const char* name, double x, double y) {
  const CPoint* v = polygon.FindByName(name);
  ASSERT_NE(v, nullptr) << name;
  EXPECT_FALSE(v->IsNotCalculated()) << name;
  EXPECT_NEAR(v->X, x, 1e-6) << name;
  EXPECT_NEAR(v->Y, y, 1e-6) << name;
}

void ExpectUnplaced(const CPointArray& polygon, const char* name) {
  const CPoint* v = polygon.FindByName(name);
  ASSERT_NE(v, nullptr) << name;
  EXPECT_TRUE(v->IsNotCalculated()) << name;
  EXPECT_EQ(v->X, vx::kNoValue) << name;
}

// A (0, 0), B (0, 300), C (400, 0): AB 300, AC 400, BC 500.
CLineArray RightTriangle() { return Lines({{"AB", 300}, {"BC", 500}, {"AC", 400}}); }

// The rectangle A (0, 0), B (0, 300), C (400, 300), D (400, 0).
const double kDiagonal = 500;

}  // namespace

TEST(BuildFromLines, TriangleTakesTheLargerXAndStaysUnmirrored) {
  CPointArray polygon;
  polygon.BuildFromLines(0, 0, 0, 0, 300, 3, RightTriangle());
  EXPECT_TRUE(polygon.Complete);
  ExpectAt(polygon, "A", 0, 0);
  ExpectAt(polygon, "B", 0, 300);
  ExpectAt(polygon, "C", 400, 0);
  const CPoint& c = *polygon.GetPoint(2);
  EXPECT_TRUE(c.HasAlternative);
  EXPECT_NEAR(c.X2, -400, 1e-6);
}

TEST(BuildFromLines, QuadrilateralWithOneDiagonalIsPlacedCorner_by_corner) {
  CPointArray polygon;
  polygon.BuildFromLines(0, 0, 0, 0, 300,
                         4, Lines({{"AB", 300}, {"BC", 400}, {"CD", 300}, {"AD", 400}, {"AC", kDiagonal}}));
  EXPECT_TRUE(polygon.Complete);
  ExpectAt(polygon, "C", 400, 300);
  ExpectAt(polygon, "D", 400, 0);
}

TEST(BuildFromLines, SidesAloneLeaveTheFarCornersUnplaced) {
  CPointArray polygon;
  polygon.BuildFromLines(0, 0, 0, 0, 300, 4, Lines({{"AB", 300}, {"BC", 400}, {"CD", 300}, {"AD", 400}}));
  EXPECT_FALSE(polygon.Complete);
  ASSERT_EQ(polygon.Count(), 4);
  ExpectAt(polygon, "A", 0, 0);
  ExpectAt(polygon, "B", 0, 300);
  ExpectUnplaced(polygon, "C");
  ExpectUnplaced(polygon, "D");
}

TEST(BuildFromLines, LastCornerPlacedButMiddleOneNotIsIncomplete) {
  CPointArray polygon;
  polygon.BuildFromLines(0, 0, 0, 0, 300, 4, Lines({{"AB", 300}, {"AD", 400}, {"BD", kDiagonal}}));
  EXPECT_FALSE(polygon.Complete);
  // Without C no outline closes round the ray of the orientation test: the
  // placed corners are mirrored.
  ExpectAt(polygon, "D", -400, 0);
  ExpectUnplaced(polygon, "C");
}

TEST(BuildFromLines, CirclesThatMissGiveTheFallbackPoint) {
  // AC 30 and BC 60 cannot reach across AB 100: C goes midway across the gap.
  CPointArray polygon;
  const CLineArray lines = Lines({{"AB", 100}, {"BC", 60}, {"AC", 30}});
  polygon.BuildFromLines(0, 0, 0, 0, 100, 3, lines);
  EXPECT_TRUE(polygon.Complete);
  ExpectAt(polygon, "C", 0, 35);

  // The scorers have no fallback: their copy keeps C unplaced, which costs
  // far more than any real misfit.
  CPointArray start(3, 0);
  start.SetCoordsAt(0, 0, 0);
  start.SetCoordsAt(1, 0, 100);
  EXPECT_GT(start.CompletionError(3, lines), 1000);
  EXPECT_GT(start.CompletionErrorByArea(3, lines), 1000);
  EXPECT_GT(start.CompletionErrorNoCrossing(3, lines), 1000);
}

TEST(BuildFromLines, ThreeSlightlyInconsistentLinesTakeTheBestCompletion) {
  // D is fixed by BD, CD and AD (in that order), and AD is 1 cm long. The
  // first pair, BD with CD, puts the whole centimetre into AD; the last
  // pair, CD with AD, spreads it over BD, which is longer: its completion
  // has the smallest error.
  const CLineArray lines =
      Lines({{"AB", 300}, {"BC", 400}, {"AC", kDiagonal}, {"BD", kDiagonal}, {"CD", 300}, {"AD", 401}});
  CPointArray polygon;
  polygon.BuildFromLines(0, 0, 0, 0, 300, 4, lines);
  ASSERT_TRUE(polygon.Complete);
  ExpectAt(polygon, "C", 400, 300);
  double x = 0, y = 0, x2 = 0, y2 = 0;
  ASSERT_EQ(CPointArray::IntersectCircles(400, 300, 300, 0, 0, 401, x, y, x2, y2), 2);
  // Of that pair's two points, the one below C.
  if (y > y2) {
    std::swap(x, x2);
    std::swap(y, y2);
  }
  ExpectAt(polygon, "D", x, y);
  EXPECT_GT(std::fabs(x - 400), 0.1);
}

TEST(BuildFromLines, RoomOnTheNegativeSideIsMirrored) {
  // Seen from A going up to B, the room A B C D E lies to the right; C is a
  // corner left of the Y axis. The first corner built from two lines takes
  // the larger X, which puts the whole room on the wrong side; the mirror
  // at the end brings it back.
  const double c = std::hypot(100, 100);
  const double ac = std::hypot(100, 400);
  const double bd = std::hypot(300, 100);
  const double ce = std::hypot(400, 400);
  const CLineArray lines = Lines(
      {{"AB", 300}, {"BC", c}, {"CD", 400}, {"DE", 400}, {"AE", 300}, {"AC", ac}, {"AD", 500}, {"BD", bd}, {"CE", ce}});
  CPointArray polygon;
  polygon.BuildFromLines(0, 0, 0, 0, 300, 5, lines);
  ASSERT_TRUE(polygon.Complete);
  ExpectAt(polygon, "C", -100, 400);
  ExpectAt(polygon, "D", 300, 400);
  ExpectAt(polygon, "E", 300, 0);
}

TEST(BuildFromLines, StartFromAnotherSide) {
  // From side BC: B at the origin, C up the Y axis, A to its right.
  CPointArray polygon;
  polygon.BuildFromLines(1, 0, 0, 0, 500, 3, RightTriangle());
  EXPECT_TRUE(polygon.Complete);
  ExpectAt(polygon, "B", 0, 0);
  ExpectAt(polygon, "C", 0, 500);
  EXPECT_NEAR(CPointArray::Distance(polygon.GetPoint(0)->X, polygon.GetPoint(0)->Y, 0, 0), 300, 1e-6);
  EXPECT_GT(polygon.GetPoint(0)->X, 0);
}

struct Refusal {
  const char* what;
  double x2;
  double y2;
};

class BuilderRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(BuilderRefusal, StartSideWithoutLengthBuildsNothing) {
  CPointArray polygon;
  polygon.BuildFromLines(0, 0, 0, GetParam().x2, GetParam().y2, 3, RightTriangle());
  EXPECT_FALSE(polygon.Complete);
  ASSERT_EQ(polygon.Count(), 3);
  for (const CPoint* v : polygon) EXPECT_TRUE(v->IsNotCalculated());
  polygon.BuildFromLinesByArea(0, 0, GetParam().x2, GetParam().y2, 3, RightTriangle());
  for (const CPoint* v : polygon) EXPECT_TRUE(v->IsNotCalculated());
}

INSTANTIATE_TEST_SUITE_P(Cases, BuilderRefusal,
                         testing::Values(Refusal{"zero length", 0, 0}, Refusal{"not measured", 0, vx::kNoValue}),
                         [](const testing::TestParamInfo<Refusal>& test) {
                           std::string name = test.param.what;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST(BuildFromLines, TinyStartSideStillEnds) {
  // Every trial height rounds to the Y of A, so the height search must stop
  // by itself.
  CPointArray polygon;
  polygon.BuildFromLines(0, 0, 0, 0, 0.001, 3, Lines({{"AB", 0.001}, {"BC", 0.001}, {"AC", 0.001}}));
  EXPECT_TRUE(polygon.Complete);
}

TEST(BuildFromLines, UnusableLinesAreLeftOut) {
  // Lengths of 0 or less and lines to corners the room does not have never
  // place a corner; the rest of the triangle builds as without them.
  const CLineArray lines = Lines({{"AB", 300}, {"BC", 500}, {"AC", 400}, {"CD", 0}, {"BD", -50}, {"AZ", 120},
                                  {"D", 100}, {"DE", 250}});
  CPointArray polygon;
  polygon.BuildFromLines(0, 0, 0, 0, 300, 4, lines);
  ExpectAt(polygon, "C", 400, 0);
  ExpectUnplaced(polygon, "D");
  EXPECT_FALSE(polygon.Complete);
}

TEST(BuildFromLines, UnplacedCornersStayWithoutValueAfterTheMirror) {
  // A run that ends on the negative side with corners left over: the mirror
  // turns the placed ones and leaves the others without a value.
  const double c = std::hypot(100, 100);
  const double ac = std::hypot(100, 400);
  CPointArray polygon;
  polygon.BuildFromLines(0, 0, 0, 0, 300, 5,
                         Lines({{"AB", 300}, {"BC", c}, {"CD", 400}, {"DE", 400}, {"AE", 300}, {"AC", ac}}));
  EXPECT_FALSE(polygon.Complete);
  ExpectUnplaced(polygon, "D");
  ExpectUnplaced(polygon, "E");
  CFloatPoint lo;
  CFloatPoint hi;
  polygon.GetBounds(lo, hi);
  EXPECT_GT(lo.X, -1000);
}

TEST(BuildFromLines, ReportsOneStepPerPlacedCornerFromElevenCorners) {
  struct Counter : BuildProgress {
    int steps = 0;
    void Begin(int) override {}
    void Step() override { ++steps; }
    void End() override {}
  };
  // A fan of triangles: every corner from its neighbour and A.
  CLineArray lines;
  for (int n : {10, 11}) {
    lines.Clear();
    for (int i = 1; i < n; ++i) lines.AddLine(CPointArray::PointNameByIndex(i - 1) + CPointArray::PointNameByIndex(i), 100);
    for (int i = 2; i < n; ++i) lines.AddLine("A" + CPointArray::PointNameByIndex(i), 100 * i * 0.9);
    Counter counter;
    CPointArray polygon;
    polygon.BuildFromLines(0, 0, 0, 0, 100, n, lines, &counter);
    EXPECT_EQ(counter.steps, n > 10 ? n - 2 : 0) << n;
  }
}

TEST(BuildFromLinesByArea, QuadrilateralMatchesTheRoom) {
  CPointArray polygon;
  polygon.BuildFromLinesByArea(
      0, 0, 0, 300, 4, Lines({{"AB", 300}, {"BC", 400}, {"CD", 300}, {"AD", 400}, {"AC", kDiagonal}, {"BD", kDiagonal}}));
  EXPECT_TRUE(polygon.Complete);
  ExpectAt(polygon, "C", 400, 300);
  ExpectAt(polygon, "D", 400, 0);
}

TEST(BuildFromLinesNoCrossing, SecondPointFirstUnlessBetweenItsReferences) {
  // D from A and B takes the second point (right of A->B); C from B and D
  // lies between them by index and takes the first (left of B->D); E from
  // A and D takes the second (right of A->D). No line tells the sides apart
  // afterwards, so the completion comparison keeps them.
  const double bc = std::hypot(200, 100);
  const double de = std::hypot(100, 300);
  const CLineArray lines =
      Lines({{"AB", 300}, {"BC", bc}, {"CD", bc}, {"DE", de}, {"AE", 300}, {"AD", 500}, {"BD", 400}});
  CPointArray polygon;
  polygon.BuildFromLinesNoCrossing(0, 0, 0, 0, 300, 5, lines);
  EXPECT_TRUE(polygon.Complete);
  ExpectAt(polygon, "D", 400, 300);
  ExpectAt(polygon, "C", 200, 400);
  ExpectAt(polygon, "E", 300, 0);
}

TEST(BuildFromLinesNoCrossing, PairTooShortToMeetIsPassedOver) {
  // C comes first, from AB's ends. For D, CD is far too short to reach A's
  // circle: the pair CD-AD is skipped, not bridged by a fallback point, and
  // CD-BD (one circle inside the other) gives nothing either; AD with BD
  // places D.
  const CLineArray lines =
      Lines({{"AB", 300}, {"BC", 400}, {"CD", 50}, {"AD", 400}, {"BD", kDiagonal}, {"AC", kDiagonal}});
  CPointArray polygon;
  polygon.BuildFromLinesNoCrossing(0, 0, 0, 0, 300, 4, lines);
  EXPECT_TRUE(polygon.Complete);
  ExpectAt(polygon, "D", 400, 0);
  ExpectAt(polygon, "C", 400, 300);
}

TEST(CompletionError, ExactDrawingScoresNothingAndTheWrongSideScoresMuch) {
  const CLineArray lines =
      Lines({{"AB", 300}, {"BC", 400}, {"CD", 300}, {"AD", 400}, {"AC", kDiagonal}, {"BD", kDiagonal}});
  CPointArray polygon(4, 0);
  polygon.SetCoordsAt(0, 0, 0);
  polygon.SetCoordsAt(1, 0, 300);
  polygon.SetCoordsAt(2, 400, 300);
  EXPECT_EQ(polygon.CompletionError(4, lines), 0);
  EXPECT_EQ(polygon.CompletionErrorByArea(4, lines), 0);
  EXPECT_EQ(polygon.CompletionErrorNoCrossing(4, lines), 0);
  // The polygon itself is left as it was.
  EXPECT_TRUE(polygon.GetPoint(3)->IsNotCalculated());

  // With D placed, C on the wrong side of AB cannot be mended.
  polygon.SetCoordsAt(2, -400, 300);
  polygon.SetCoordsAt(3, 400, 0);
  EXPECT_GT(polygon.CompletionError(4, lines), 0.5);
}

TEST(CompletionError, UnmeasuredLineCostsAboutOne) {
  CPointArray polygon = CPointArray(3, 0);
  polygon.SetCoordsAt(0, 0, 0);
  polygon.SetCoordsAt(1, 0, 300);
  polygon.SetCoordsAt(2, 400, 0);
  CLineArray lines = RightTriangle();
  lines.AddLine("AB", vx::kNoValue);
  EXPECT_NEAR(polygon.CompletionError(3, lines), 1.0, 1e-4);
}

namespace {

CPoint Candidate(double x, double y, double x2, double y2, bool alternative) {
  CPoint c;
  c.X = x;
  c.Y = y;
  c.X2 = x2;
  c.Y2 = y2;
  c.HasAlternative = alternative;
  return c;
}

}  // namespace

// Two drawings in which C is to be placed. Triangle: A (0, 0), B (0, 300)
// with BC 500 and AC 400, fitted at (400, 0) and (-400, 0) alike, with
// equal areas. Quadrilateral: A (0, 0), B (0, 300), D (400, 0) with BC 400
// and CD 300, fitted at (400, 300) and at its mirror across BD, (112, -84),
// where the outline ABCD has no area.
struct ChooserCase {
  const char* what;
  bool quadrilateral;
  CPoint candidate;
  bool byX;
  double x;
  double y;
  bool alternative;
};

class ChooserFixture : public testing::Test {
 protected:
  void Choose(bool quadrilateral, const CPoint& candidate, bool byX) {
    polygon_ = CPointArray(quadrilateral ? 4 : 3, 0);
    polygon_.SetCoordsAt(0, 0, 0);
    polygon_.SetCoordsAt(1, 0, 300);
    if (quadrilateral) polygon_.SetCoordsAt(3, 400, 0);
    lines_ = quadrilateral ? Lines({{"BC", 400}, {"CD", 300}}) : Lines({{"BC", 500}, {"AC", 400}});
    CObectView<CLine> usable;
    for (CLine* line : lines_) usable.Append(line);
    polygon_.ChooseVertexCandidate(*polygon_.GetPoint(2), candidate, usable, byX);
  }
  const CPoint& Corner() const { return *polygon_.GetPoint(2); }

  CPointArray polygon_;
  CLineArray lines_;
};

class ChooseVertexCandidate : public ChooserFixture, public testing::WithParamInterface<ChooserCase> {};

TEST_P(ChooseVertexCandidate, PicksTheExpectedPosition) {
  const ChooserCase& t = GetParam();
  Choose(t.quadrilateral, t.candidate, t.byX);
  EXPECT_DOUBLE_EQ(Corner().X, t.x);
  EXPECT_DOUBLE_EQ(Corner().Y, t.y);
  EXPECT_EQ(Corner().HasAlternative, t.alternative);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseVertexCandidate,
    testing::Values(
        ChooserCase{"by_x_larger_first", false, Candidate(-400, 0, 400, 0, true), true, 400, 0, true},
        ChooserCase{"by_x_keeps_order", false, Candidate(400, 0, -400, 0, true), true, 400, 0, true},
        ChooserCase{"by_x_single", false, Candidate(-400, 0, 0, 0, false), true, -400, 0, false},
        ChooserCase{"equal_areas_take_the_second", false, Candidate(400, 0, -400, 0, true), false, -400, 0, true},
        ChooserCase{"larger_area_first", true, Candidate(400, 300, 112, -84, true), false, 400, 300, true},
        ChooserCase{"larger_area_second", true, Candidate(112, -84, 400, 300, true), false, 400, 300, true},
        // Equal areas give (400, 300), which misses both lines; (400, 0)
        // fits them.
        ChooserCase{"misfit_beats_area", false, Candidate(400, 0, 400, 300, true), false, 400, 0, true},
        // The larger area puts C onto B (a zero distance ends the misfit
        // sum at once); landing on a corner sends it to its other position.
        ChooserCase{"coincidence", true, Candidate(112, -84, 0, 300, true), false, 112, -84, true},
        ChooserCase{"single_position", true, Candidate(123, 45, 0, 0, false), false, 123, 45, false}),
    [](const testing::TestParamInfo<ChooserCase>& test) { return std::string(test.param.what); });

TEST_F(ChooserFixture, SinglePositionDropsAStaleAlternative) {
  // A corner that carried two positions before and now gets one must not
  // bring the old one back when it lands on another corner.
  polygon_ = CPointArray(3, 0);
  polygon_.SetCoordsAt(0, 0, 0);
  polygon_.SetCoordsAt(1, 0, 300);
  CPoint& c = *polygon_.GetPoint(2);
  c.X2 = 999;
  c.Y2 = 999;
  c.HasAlternative = true;
  CObectView<CLine> none;
  polygon_.ChooseVertexCandidate(c, Candidate(0, 300, 0, 0, false), none, false);
  EXPECT_DOUBLE_EQ(c.X, 0);
  EXPECT_DOUBLE_EQ(c.Y, 300);
  EXPECT_FALSE(c.HasAlternative);
}

TEST(ListUnbuiltTriangles, NamesTheTrianglesOfDsLinePairs) {
  CPointArray polygon(4, 0);
  polygon.SetCoordsAt(0, 0, 0);
  polygon.SetCoordsAt(1, 0, 300);
  polygon.SetCoordsAt(2, 400, 300);
  const CLineArray lines = Lines({{"AB", 300}, {"BC", 400}, {"CD", 300}, {"AD", 400}, {"BD", 500}});
  EXPECT_EQ(polygon.ListUnbuiltTriangles(lines, 5), "ACD, BCD, ABD");
}

TEST(ListUnbuiltTriangles, WrapsAfterEveryFifthEntry) {
  // E has four usable lines (six pairs), F two (one pair).
  CPointArray polygon(6, 0);
  for (int i = 0; i < 4; ++i) polygon.SetCoordsAt(i, i * 100, 0);
  const CLineArray lines =
      Lines({{"AE", 1}, {"BE", 1}, {"CE", 1}, {"DE", 1}, {"AF", 1}, {"BF", 1}, {"EF", 1}, {"CF", vx::kNoValue}});
  EXPECT_EQ(polygon.ListUnbuiltTriangles(lines, 5), "ABE, ACE, ADE, BCE, BDE\nCDE, ABF");
  EXPECT_EQ(polygon.ListUnbuiltTriangles(Lines({{"AB", 1}}), 5), "");
}
