/*
 * Tests the film-cut, level and wall-shift forms on small square rooms, both applied one at a time
 * and replayed by the result rebuild, along with the checks that validate their entries. Each form
 * is given corner names and offsets; a rejected form returns a code or leaves the outline as it
 * was, and the tests compare the `Describe` text of the polygon before and after. The rebuild
 * applies its figures in row order, so a later form sees corners renamed by an earlier one, and a
 * failure records the figure's zero-based row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "forms/figure.h"
#include "forms/form_shapes.h"
#include "forms/formchecks.h"
#include "forms/resultcontour.h"

namespace {

// A (0,0), B (0,400), C (400,400), D (400,0): clockwise.
CPointArray Room() { return MakeOutline({{"A", 0, 0}, {"B", 0, 400}, {"C", 400, 400}, {"D", 400, 0}}); }

// The room with the hole E (100,100), F (100,200), G (200,200), H (200,100).
CPointArray RoomWithHole() {
  CPointArray room = Room();
  // `Room` is expected to leave `Holes` allocated even when it is empty, since it is dereferenced
  // here without a check.
  room.Holes->Add(MakeHole({{"E", 100, 100}, {"F", 100, 200}, {"G", 200, 200}, {"H", 200, 100}}));
  return room;
}

// B lies on the straight wall from A to C.
CPointArray RoomWithStraightCorner() {
  return MakeOutline({{"A", 0, 0}, {"B", 0, 200}, {"C", 0, 400}, {"D", 400, 400}, {"E", 400, 0}});
}

// B and C in one place: the side between them has no length.
CPointArray RoomWithDoubleCorner() {
  return MakeOutline({{"A", 0, 0}, {"B", 0, 400}, {"C", 0, 400}, {"D", 400, 400}, {"E", 400, 0}});
}

// "(x,y) (x,y) ...": a line's points without their names.
std::string Points(const CPointArray* line) {
  // "none" stands for a form that returned no line.
  if (!line) return "none";
  std::string text;
  for (const CPoint* v : *line) {
    if (!text.empty()) text += " ";
    // Rounding to four decimals keeps floating noise out of the compared text.
    text += "(" + vx::FormatFloat(vx::RoundTo(v->X, -4)) + "," + vx::FormatFloat(vx::RoundTo(v->Y, -4)) + ")";
  }
  return text;
}

struct FilmCutCase {
  const char* what;
  const char* x1;
  double l1;
  const char* x2;
  double l2;
  double code;
  const char* after;  // null: unchanged
};

// Offsets run from the named corner toward the next one: 10 from E(100,100) toward F gives
// I(100,110), and 50 from A toward B gives J(0,50). An offset equal to the side, such as 100 along
// E–F, lands on F itself; anything past the side or below zero gives −2, and a missing corner or
// two outline corners give −1.
const FilmCutCase kFilmCuts[] = {
    {"from a hole corner to an outline corner", "E", 10, "A", 50, 0,
     "A(0,0) B(0,400) C(400,400) D(400,0) | E(100,100) F(100,200) G(200,200) H(200,100) | I(100,110) J(0,50)"},
    {"an offset equal to its side lands on the next vertex", "E", 100, "A", 50, 0,
     "A(0,0) B(0,400) C(400,400) D(400,0) | E(100,100) F(100,200) G(200,200) H(200,100) | I(100,200) J(0,50)"},
    {"two outline corners", "A", 10, "B", 10, -1, nullptr},
    {"an offset longer than its side", "E", 100.001, "A", 50, -2, nullptr},
    {"the second offset longer than its side", "E", 10, "A", 401, -2, nullptr},
    {"a negative offset from a damaged file", "E", -10, "A", 50, -2, nullptr},
    {"a stored corner that exists nowhere", "E", 10, "Q", 50, -1, nullptr},
};

TEST(FilmCut, WorkedExamples) {
  for (const FilmCutCase& c : kFilmCuts) {
    SCOPED_TRACE(c.what);
    CPointArray room = RoomWithHole();
    const std::string before = Describe(room);
    // The trial run must return the same code as the real one and leave the room untouched.
    EXPECT_EQ(room.ApplyFilmCut(c.x1, c.l1, c.x2, c.l2, true), c.code);
    EXPECT_EQ(Describe(room), before) << "a trial changes nothing";
    EXPECT_EQ(room.ApplyFilmCut(c.x1, c.l1, c.x2, c.l2, false), c.code);
    EXPECT_EQ(Describe(room), c.after ? c.after : before);
  }
}

struct LineFormCase {
  const char* what;
  CPointArray (*outline)();
  const char* x1;
  const char* x2;
  double h;
  const char* after;  // null: unchanged
  const char* line;
};

// With H = 30, the walls from X1 to X2 step outward, so A–B moves to x = −30 and B–C to y = 430,
// and the outline gains corners where the stepped walls meet the ones that stay. The returned line
// traces the old corners from X1 to X2, with its last point at (400.1,400.1) as shown. On a hole,
// the same step moves the walls into the hole and shrinks it.
const LineFormCase kLevels[] = {
    {"A to C steps out to the left of the walls", Room, "A", "C", 30,
     "A(0,0) B(-30,0) C(-30,430) D(400,430) E(400,400) F(400,0)", "(0,0) (0,400) (400.1,400.1)"},
    {"X1 = X2 offsets every corner", Room, "A", "A", 10, "A(-10,-10) B(-10,410) C(410,410) D(410,-10)",
     "(0,0) (0,400) (400,400) (400,0) (0.1,0.1)"},
    {"on a hole the step goes into the hole", RoomWithHole, "E", "G", 10,
     "A(0,0) B(0,400) C(400,400) D(400,0) | E(100,100) F(110,100) G(110,190) H(200,190) I(200,200) J(200,100)",
     "(100,100) (100,200) (200.1,200.1)"},
    {"a corner on a straight wall moves with it", RoomWithStraightCorner, "A", "D", 30,
     "A(0,0) B(-30,0) C(-30,200) D(-30,430) E(400,430) F(400,400) G(400,0)", "(0,0) (0,200) (0,400) (400.1,400.1)"},
    {"H 0 builds nothing", Room, "A", "C", 0, nullptr, "none"},
    {"corners in different polygons build nothing", RoomWithHole, "A", "G", 10, nullptr, "none"},
    {"a side without length part way leaves the contour as it was", RoomWithDoubleCorner, "A", "D", 30, nullptr,
     "none"},
};

// Walls from X1 to X2 move into the room by H: B to C lowers the top wall to y = 350, while C to B
// moves C–D, D–A and A–B inward. The returned line traces the strip that was removed.
const LineFormCase kShifts[] = {
    {"B to C moves the wall into the room", Room, "B", "C", 50, "A(0,0) B(0,350) C(400,350) D(400,0)",
     "(0,350) (0,400) (400.1,400.1) (400,350)"},
    {"C to B moves the three other walls", Room, "C", "B", 50, "A(50,50) B(50,400) C(350,400) D(350,50)",
     "(350,400) (400,400) (400,0) (0,0) (0.1,400.1) (50,400)"},
    {"H 0.05 loses no corner", Room, "B", "C", 0.05, "A(0,0) B(0,399.95) C(400,399.95) D(400,0)",
     "(0,399.95) (0,400) (400.1,400.1) (400,399.95)"},
    {"X1 = X2 changes nothing", Room, "B", "B", 50, nullptr, "none"},
    {"H 0 changes nothing", Room, "B", "C", 0, nullptr, "none"},
    {"corners of a hole are not searched", RoomWithHole, "E", "F", 10, nullptr, "none"},
    {"an end corner that cannot slide leaves the form without effect", RoomWithStraightCorner, "B", "C", 50, nullptr,
     "none"},
};

template <std::size_t N>
void RunLineForms(const LineFormCase (&cases)[N], bool level) {
  for (const LineFormCase& c : cases) {
    SCOPED_TRACE(c.what);
    CPointArray polygon = c.outline();
    const std::string before = Describe(polygon);
    // The value starts at 1 so the test sees each call write 0 into it, whether the form succeeds
    // or not.
    double value = 1;
    const std::unique_ptr<CPointArray> line = level ? polygon.ApplyLevel(c.x1, c.x2, c.h, value, false)
                                                    : polygon.ApplyShiftSide(c.x1, c.x2, c.h, value, false);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Describe(polygon), c.after ? c.after : before);
    EXPECT_EQ(Points(line.get()), c.line);
  }
}

TEST(Level, WorkedExamples) { RunLineForms(kLevels, true); }

TEST(ShiftSide, WorkedExamples) { RunLineForms(kShifts, false); }

// `l1` goes to the constructor and `l2` to `L2`; only a film cut gets the Inward subkind.
std::unique_ptr<CFigure> TwoCornerForm(FigureKind kind, const char* x1, const char* x2, double l1, double l2 = 0) {
  auto f = std::make_unique<CFigure>(x1, kind, kind == FigureKind::FilmCut ? FigureSubKind::Inward
                                                                           : FigureSubKind::None,
                                     l1);
  f->Name2 = x2;
  f->L2 = l2;
  return f;
}

// Rows 0 to 3: a level that succeeds, a shift with X1 = X2, a level with H 0, and a film cut from
// E to A.
TEST(LineForms, TheRebuildCollectsTheLinesAndReportsWhatBuiltNothing) {
  CFigureArray figures;
  figures.Add(TwoCornerForm(FigureKind::Level, "A", "C", 30));
  figures.Add(TwoCornerForm(FigureKind::ShiftSide, "A", "A", 50));
  figures.Add(TwoCornerForm(FigureKind::Level, "A", "C", 0));
  figures.Add(TwoCornerForm(FigureKind::FilmCut, "E", "A", 10, 50));
  const ResultContour result = RebuildResultContour(Room(), figures, false, 0);
  EXPECT_EQ(Describe(*result.Contour), "A(0,0) B(-30,0) C(-30,430) D(400,430) E(400,400) F(400,0)");
  // A 30 × 430 strip on the left and a 400 × 30 strip on top are added: 160000 + 12900 + 12000 =
  // 184900.
  EXPECT_NEAR(result.Area, 400 * 400 + 30 * 430 + 400 * 30, 1e-6);
  ASSERT_EQ(result.LevelLines.Count(), 1);
  EXPECT_EQ(Points(result.LevelLines.GetHole(0)), "(0,0) (0,400) (400.1,400.1)");
  // Failures are listed in row order, and the level that succeeded is absent from them.
  ASSERT_EQ(result.Failures.size(), 3u);
  EXPECT_EQ(result.Failures[0].Figure, 1);
  EXPECT_EQ(result.Failures[1].Figure, 2);
  // The film cut's corner E is a corner of the outline after the level.
  EXPECT_EQ(result.Failures[2].Figure, 3);
  EXPECT_EQ(result.Failures[2].Code, -1);
}

TEST(LineForms, AFilmCutAddsNoArea) {
  CPointArray room = RoomWithHole();
  CFigureArray figures;
  figures.Add(TwoCornerForm(FigureKind::FilmCut, "E", "A", 10, 50));
  const ResultContour result = RebuildResultContour(room, figures, false, 0);
  EXPECT_EQ(result.Contour->Holes->Count(), 2);
  // The cut line is held as a second entry in the holes but takes no area, so only the 100 × 100
  // hole is subtracted from 160000.
  EXPECT_EQ(result.Area, 400 * 400 - 100 * 100);
  EXPECT_TRUE(result.Failures.empty());
}

// A minus ceiling that carries stored points leaves the outline, the area and the lines unchanged
// and reports no failure.
TEST(LineForms, AStoredMinusCeilingChangesNothing) {
  CFigureArray figures;
  auto f = std::make_unique<CFigure>("B", FigureKind::MinusCeiling, FigureSubKind::None, 20);
  f->Points = std::make_unique<CPointArray>(MakeOutline({{"A", 0, 0}, {"B", 0, 50}, {"C", 50, 0}}));
  figures.Add(std::move(f));
  const ResultContour result = RebuildResultContour(Room(), figures, false, 0);
  EXPECT_EQ(Describe(*result.Contour), Describe(Room()));
  EXPECT_EQ(result.Area, 160000);
  EXPECT_EQ(result.LevelLines.Count(), 0);
  EXPECT_TRUE(result.Failures.empty());
}

struct CheckCase {
  const char* what;
  std::function<FormCheck(CPointArray&)> check;
  int message;
  int caption;
  const char* argument;
};

// Message −1 means the entry is accepted. For a missing corner, the corner's name is passed as the
// argument, and when X1 and X2 are both missing, X1 is the one reported.
const CheckCase kChecks[] = {
    {"film cut accepted", [](CPointArray& p) { return CheckFilmCut(p, "E", 10, "A", 50); }, -1, 0, ""},
    {"film cut, X2 not found", [](CPointArray& p) { return CheckFilmCut(p, "E", 10, "Q", 50); }, 48, 5, "Q"},
    {"film cut on the outline alone", [](CPointArray& p) { return CheckFilmCut(p, "A", 10, "C", 50); }, 50, 5, ""},
    {"film cut offset too long", [](CPointArray& p) { return CheckFilmCut(p, "E", 10, "A", 500); }, 55, 0, ""},
    {"level accepted", [](CPointArray& p) { return CheckLevel(p, "A", "C", 30); }, -1, 0, ""},
    {"level, X1 not found first", [](CPointArray& p) { return CheckLevel(p, "X", "Y", 0); }, 47, 5, "X"},
    {"level H 0", [](CPointArray& p) { return CheckLevel(p, "A", "C", 0); }, 56, 0, ""},
    {"wall shift, X2 not found", [](CPointArray& p) { return CheckShiftSide(p, "A", "Z", 5); }, 52, 5, "Z"},
    {"wall shift H 0", [](CPointArray& p) { return CheckShiftSide(p, "B", "C", 0); }, 59, 0, ""},
    {"minus ceiling accepted", [](CPointArray& p) { return CheckMinusCeiling(p, "B", 0); }, -1, 0, ""},
    {"minus ceiling, corner not found", [](CPointArray& p) { return CheckMinusCeiling(p, "Q", 0); }, 97, 5, "Q"},
    {"minus ceiling, negative offset", [](CPointArray& p) { return CheckMinusCeiling(p, "B", -1); }, 29, 0, ""},
};

TEST(LineForms, Checks) {
  for (const CheckCase& c : kChecks) {
    SCOPED_TRACE(c.what);
    CPointArray room = RoomWithHole();
    const std::string before = Describe(room);
    const FormCheck check = c.check(room);
    EXPECT_EQ(check.Message, c.message);
    // Caption and style are compared only for a rejection; caption 5 goes with style 0x10, and
    // every other caption with 0x30.
    if (c.message >= 0) {
      EXPECT_EQ(check.Caption, c.caption);
      EXPECT_EQ(check.Style, c.caption == 5 ? 0x10 : 0x30);
    }
    EXPECT_EQ(check.Argument, c.argument);
    EXPECT_EQ(Describe(room), before);
  }
}

}  // namespace
