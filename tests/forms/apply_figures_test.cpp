#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "cutting/layout.h"
#include "forms/figure.h"
#include "forms/form_shapes.h"
#include "forms/resultcontour.h"

namespace {

std::unique_ptr<CFigure> Form(FigureKind kind, const char* name, double l1, double l2 = 0,
                              FigureSubKind subKind = FigureSubKind::None) {
  auto f = std::make_unique<CFigure>(name, kind, subKind, l1);
  f->L2 = l2;
  return f;
}

std::unique_ptr<CFigure> Rectangle(const char* name, double l1, double a, double b, FigureSubKind subKind) {
  auto f = Form(FigureKind::Rectangle, name, l1, 0, subKind);
  f->A = a;
  f->B = b;
  return f;
}

std::unique_ptr<CFigure> RoundCorner(const char* name, int count, double l1, double l2) {
  auto f = Form(FigureKind::RoundCorner, name, l1, l2, FigureSubKind::Outward);
  f->Count = count;
  return f;
}

TEST(ApplyFigures, WithoutFormsTheContourIsTheBase) {
  const CPointArray base = MakeClockwiseSquare();
  CFigureArray figures;
  figures.Add(Form(FigureKind::LampGroup, "", 0));
  const ResultContour result = RebuildResultContour(base, figures, false, 0);
  EXPECT_EQ(Describe(*result.Contour), Describe(base));
  EXPECT_EQ(Describe(*result.CutContour), Describe(base));
  EXPECT_EQ(result.Area, 10000);
  EXPECT_EQ(result.FormCurveLength, 0);
  EXPECT_EQ(result.CutOutCurveLength, 0);
  EXPECT_EQ(result.CurvePointCount, 0);
  EXPECT_EQ(result.LevelLines.Count(), 0);
  EXPECT_TRUE(result.Failures.empty());
}

TEST(ApplyFigures, AreaIsTheOutlineLessItsHoles) {
  CFigureArray figures;
  figures.Add(Rectangle("A", 20, 30, 10, FigureSubKind::Inward));
  auto cutOut = Rectangle("A", 20, 30, 40, FigureSubKind::CutOut);
  cutOut->L2 = 20;
  cutOut->L3 = 20;
  figures.Add(std::move(cutOut));
  const ResultContour result = RebuildResultContour(MakeClockwiseSquare(), figures, false, 0);
  // The cut-out measures from A toward the vertex after it, now the recess's
  // first corner at (0,20).
  EXPECT_EQ(result.Area, 10000 - 300 - 1200);
  EXPECT_EQ(result.Contour->Holes->Count(), 1);
}

TEST(ApplyFigures, LaterFormsWorkOnTheOutlineTheEarlierOnesLeft) {
  CFigureArray deleteThenPoint;
  deleteThenPoint.Add(Form(FigureKind::DeleteCorner, "B", 0));
  deleteThenPoint.Add(Form(FigureKind::NewPoint, "B", 10));
  CFigureArray pointThenDelete;
  pointThenDelete.Add(Form(FigureKind::NewPoint, "B", 10));
  pointThenDelete.Add(Form(FigureKind::DeleteCorner, "B", 0));
  const CPointArray base = MakeClockwiseSquare();
  const ResultContour first = RebuildResultContour(base, deleteThenPoint, false, 0);
  const ResultContour second = RebuildResultContour(base, pointThenDelete, false, 0);
  EXPECT_EQ(Describe(*first.Contour), "A(0,0) B(100,100) C(100,90) D(100,0)");
  EXPECT_EQ(Describe(*second.Contour), "A(0,0) B(10,100) C(100,100) D(100,0)");
}

TEST(ApplyFigures, CountStopsBeforeTheEditedForm) {
  CFigureArray figures;
  figures.Add(Form(FigureKind::NewPoint, "B", 10));
  figures.Add(Form(FigureKind::DeleteCorner, "A", 0));
  for (int count : {1, -3}) {
    CPointArray contour = MakeClockwiseSquare();
    double outline = 0;
    double holes = 0;
    int points = 0;
    COptionPointArray levels;
    contour.ApplyFigures(figures, count, outline, holes, points, levels);
    EXPECT_EQ(contour.Count(), count > 0 ? 5 : 4) << count;
  }
  CPointArray contour = MakeClockwiseSquare();
  double outline = 0;
  double holes = 0;
  int points = 0;
  COptionPointArray levels;
  contour.ApplyFigures(figures, 99, outline, holes, points, levels);
  EXPECT_EQ(Describe(contour), "A(0,100) B(10,100) C(100,100) D(100,0)");
}

TEST(ApplyFigures, AFailingFormIsReportedAndLeavesTheOutlineAsItWas) {
  CFigureArray figures;
  figures.Add(Form(FigureKind::CutCorner, "B", 20, 30));
  figures.Add(Rectangle("Q", 20, 30, 10, FigureSubKind::Inward));       // corner gone
  figures.Add(Form(FigureKind::CutCorner, "C", 20, 300));               // offset too long
  figures.Add(Rectangle("A", 10, 5, 5, FigureSubKind::CutOut));         // fine
  auto polygon = Form(FigureKind::PolygonCutOut, "A", 0);               // its lines are missing
  figures.Add(std::move(polygon));
  auto fromFile = Form(FigureKind::PolygonFromFile, "A", 0);            // its points are missing
  figures.Add(std::move(fromFile));
  CFigureArray good;
  good.Add(Form(FigureKind::CutCorner, "B", 20, 30));
  good.Add(Rectangle("A", 10, 5, 5, FigureSubKind::CutOut));

  const ResultContour result = RebuildResultContour(MakeClockwiseSquare(), figures, false, 0);
  const ResultContour expected = RebuildResultContour(MakeClockwiseSquare(), good, false, 0);
  EXPECT_EQ(Describe(*result.Contour), Describe(*expected.Contour));
  EXPECT_EQ(result.Area, expected.Area);
  ASSERT_EQ(result.Failures.size(), 4u);
  EXPECT_EQ(result.Failures[0].Figure, 1);
  EXPECT_EQ(result.Failures[0].Code, -1);
  EXPECT_EQ(result.Failures[1].Figure, 2);
  EXPECT_EQ(result.Failures[1].Code, -2);
  EXPECT_EQ(result.Failures[2].Code, kDamagedForm);
  EXPECT_EQ(result.Failures[3].Code, kDamagedForm);
}

// Every kind of cut-out placed 70 to 90 from wall AB: inside the 100 x 100
// square, outside the room once its far wall comes to 60. Left out then,
// it takes no area and no curve off, and it is reported.
TEST(ApplyFigures, ACutOutTheLengthsPutOutsideIsLeftOutAndReported) {
  const auto square = [](double ab, double side) {
    CLineArray lines;
    for (const char* name : {"AB", "BC", "CD", "DA"}) lines.AddLine(name, name[0] == 'A' && name[1] == 'B' ? ab : side);
    lines.AddLine("AC", std::hypot(ab, side));
    return lines;
  };
  std::vector<std::unique_ptr<CFigure>> forms;
  auto rectangle = Rectangle("A", 20, 20, 20, FigureSubKind::CutOut);
  rectangle->L2 = rectangle->L3 = 70;
  forms.push_back(std::move(rectangle));
  auto triangle = Form(FigureKind::Triangle, "A", 20, 70, FigureSubKind::CutOut);
  triangle->L3 = 70;
  triangle->A = triangle->B = triangle->C = 20;
  forms.push_back(std::move(triangle));
  auto circle = Form(FigureKind::CircleCutOut, "A", 50, 70, FigureSubKind::CutOut);
  circle->L3 = 10;
  circle->Count = 24;
  forms.push_back(std::move(circle));
  auto ellipse = Form(FigureKind::EllipseCutOut, "A", 50, 70, FigureSubKind::CutOut);
  ellipse->A = 10;
  ellipse->B = 5;
  ellipse->Count = 16;
  forms.push_back(std::move(ellipse));
  auto polygon = Form(FigureKind::PolygonCutOut, "A", 20, 70);
  polygon->L3 = 70;
  polygon->Count = 4;
  polygon->Lines = std::make_unique<CLineArray>(square(20, 20));
  forms.push_back(std::move(polygon));
  auto fromFile = Form(FigureKind::PolygonFromFile, "A", std::hypot(70, 20), std::hypot(70, 80));
  fromFile->Name2 = "A";
  fromFile->L3 = std::hypot(70, 60);
  fromFile->Points = std::make_unique<CPointArray>(MakeOutline({{"A", 0, 0}, {"B", 0, 20}, {"C", 20, 20}, {"D", 20, 0}}));
  forms.push_back(std::move(fromFile));

  const CPointArray narrow = MakeOutline({{"A", 0, 0}, {"B", 0, 100}, {"C", 60, 100}, {"D", 60, 0}});
  for (std::unique_ptr<CFigure>& form : forms) {
    SCOPED_TRACE(static_cast<int>(form->Kind));
    CFigureArray figures;
    figures.Add(std::move(form));
    const ResultContour inside = RebuildResultContour(MakeClockwiseSquare(), figures, false, 0);
    EXPECT_TRUE(inside.Failures.empty());
    ASSERT_EQ(inside.Contour->Holes->Count(), 1);
    EXPECT_LT(inside.Area, 10000 - 100);

    const ResultContour outside = RebuildResultContour(narrow, figures, false, 0);
    ASSERT_EQ(outside.Failures.size(), 1u);
    EXPECT_EQ(outside.Failures[0].Code, kFormOutside);
    EXPECT_EQ(outside.Contour->Holes->Count(), 0);
    EXPECT_EQ(outside.Area, 6000);
    EXPECT_EQ(outside.CutOutCurveLength, 0);
    EXPECT_EQ(Describe(*outside.Contour), Describe(narrow));
  }
}

// An ellipse set against the far wall of a room, its extreme
// point a quarter millimetre inside, on the wall, or a quarter millimetre
// beyond it (well under a square millimetre of film outside): a hole inside
// or touching counts once, in the area and in the panels' film; one across
// the wall by a hair is left out and reported, and the panels take the room.
TEST(ApplyFigures, ACutOutAcrossAWallByAHairIsLeftOutAndTheFilmIsTheArea) {
  constexpr double kR1 = 43.42, kR2 = 35.61, kWidth = 496.31, kHeight = 448.95;
  const CPointArray room = MakeOutline({{"A", 0, 0}, {"B", 0, kHeight}, {"C", kWidth, kHeight}, {"D", kWidth, 0}});
  // The far point of the 24 points, drawn with 3.14 for pi, lies this far
  // short of twice the radius across.
  const double shortOf = kR1 * (1 + std::cos(3.14));
  struct Case {
    double Beyond;  // how far the extreme point lies beyond the wall
    bool Counts;
  };
  for (const Case& c : {Case{-0.025, true}, Case{0, true}, Case{0.025, false}}) {
    SCOPED_TRACE(c.Beyond);
    auto ellipse =
        Form(FigureKind::EllipseCutOut, "A", 325.95, kWidth - 2 * kR1 + shortOf + c.Beyond, FigureSubKind::CutOut);
    ellipse->A = kR1;
    ellipse->B = kR2;
    ellipse->Count = 24;
    CFigureArray figures;
    figures.Add(std::move(ellipse));
    const ResultContour result = RebuildResultContour(room, figures, false, 0);
    const int holes = result.Contour->Holes ? result.Contour->Holes->Count() : 0;
    EXPECT_EQ(holes, c.Counts ? 1 : 0);
    EXPECT_EQ(result.Failures.size(), c.Counts ? 0u : 1u);
    if (!c.Counts && !result.Failures.empty()) {
      EXPECT_EQ(result.Failures[0].Code, kFormOutside);
    }
    if (c.Counts) {
      EXPECT_NEAR(result.Contour->Holes->GetHole(0)->GetPoint(12)->X, kWidth + c.Beyond, 1e-3);
      EXPECT_LT(result.Area, kWidth * kHeight - 4000);
    } else {
      EXPECT_NEAR(result.Area, kWidth * kHeight, 1e-6);
    }

    cutting::LayoutParams params;
    params.Width = 320;
    params.KoefX = params.KoefY = 0.07;
    const cutting::CutLayout layout = cutting::BuildLayout(*result.CutContour, &result.LevelLines, params);
    ASSERT_EQ(layout.Status, cutting::LayoutStatus::Done);
    double film = 0;
    for (const CFloatPointArray* panel : *layout.Panels) film += panel->GetAreaWithHoles(true);
    EXPECT_NEAR(film * 1.07 * 1.07, result.Area, 5);
  }
}

TEST(ApplyFigures, RoundCornersAddCurveLengthAndCorners) {
  CPointArray base = MakeClockwiseSquare();
  base.Holes->Add(MakeHole({{"E", 20, 20}, {"F", 20, 40}, {"G", 40, 40}, {"H", 40, 20}}));
  CFigureArray figures;
  figures.Add(RoundCorner("B", 5, 30, 30));
  figures.Add(RoundCorner("Q", 5, 30, 30));  // no such corner: no curve, no corners
  figures.Add(RoundCorner("J", 4, 5, 5));    // the hole's F after B became five points
  const ResultContour result = RebuildResultContour(base, figures, false, 0);
  EXPECT_EQ(result.CurvePointCount, 3 + 2);
  EXPECT_GT(result.FormCurveLength, std::sqrt(1800.0));
  EXPECT_LT(result.FormCurveLength, 60);
  EXPECT_GT(result.CutOutCurveLength, std::sqrt(50.0));
  EXPECT_LT(result.CutOutCurveLength, 10);
}

TEST(NearDuplicates, MergesOnlyWithinTheTolerance) {
  struct Case {
    double tolerance;
    const char* after;
  };
  for (const Case& c : {Case{0, "A(0,0) B(0,100) C(0,100.05) D(100,100) E(100,0)"},
                        Case{0.1, "A(0,0) B(0,100) C(100,100) D(100,0)"},
                        Case{-1, "A(0,0) B(0,100) C(0,100) D(0,100.05) E(100,100) F(100,0) G(0,0)"}}) {
    CPointArray contour = MakeOutline({{"A", 0, 0}, {"B", 0, 100}, {"X", 0, 100}, {"Y", 0, 100.05},
                                       {"C", 100, 100}, {"D", 100, 0}, {"Z", 0, 0}});
    RemoveNearDuplicatePoints(contour, c.tolerance);
    EXPECT_EQ(Describe(contour), c.after) << c.tolerance;
  }
}

TEST(NearDuplicates, HolesAreTidiedAndNamedOn) {
  CPointArray contour = MakeClockwiseSquare();
  contour.Holes->Add(MakeHole({{"P", 20, 20}, {"Q", 20, 20}, {"R", 20, 40}, {"S", 40, 40}, {"T", 20, 20}}));
  RemoveNearDuplicatePoints(contour, 0);
  EXPECT_EQ(Describe(contour), "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20,40) G(40,40)");
}

// One room for every figure: the area is that of the contour that is drawn,
// cut and laid out, tidied or not.
TEST(NearDuplicates, TidyingIsOptionalAndTheAreaIsOfTheTidiedContour) {
  CFigureArray figures;
  figures.Add(Form(FigureKind::CutCorner, "B", 0.3, 0.4));
  const ResultContour untidy = RebuildResultContour(MakeClockwiseSquare(), figures, false, 0.5);
  const ResultContour tidy = RebuildResultContour(MakeClockwiseSquare(), figures, true, 0.5);
  EXPECT_EQ(Describe(*untidy.Contour), "A(0,0) B(0,99.7) C(0.4,100) D(100,100) E(100,0)");
  EXPECT_EQ(Describe(*tidy.Contour), "A(0,0) B(0,99.7) C(100,100) D(100,0)");
  EXPECT_NEAR(untidy.Area, 10000 - 0.3 * 0.4 / 2, 1e-9);
  EXPECT_NEAR(tidy.Area, 10000 - 0.3 * 100 / 2, 1e-9);
  EXPECT_EQ(Describe(*tidy.CutContour), Describe(*tidy.Contour));
  EXPECT_EQ(untidy.TidyingRefused + tidy.TidyingRefused, 0);
}

// The corners and curve lengths printed are those of the tidied contour
// too: a small rounded corner whose points the tidying merged still counts
// as its two ends, and its curve is the one drawn.
TEST(NearDuplicates, TheCurvesAreThoseOfTheTidiedContour) {
  const CPointArray room = MakeOutline({{"A", 0, 0}, {"B", 0, 400}, {"C", 400, 400}, {"D", 400, 0}});
  struct Case {
    FigureKind kind;
    bool tidy;
  };
  for (const Case& c : {Case{FigureKind::RoundCorner, false}, Case{FigureKind::RoundCorner, true},
                        Case{FigureKind::Arc, false}, Case{FigureKind::Arc, true}}) {
    CFigureArray figures;
    if (c.kind == FigureKind::RoundCorner) {
      figures.Add(RoundCorner("C", 24, 5, 5));
    } else {
      // 151 points over a chord of 30 on the wall BC, 100 from B.
      auto arc = Form(FigureKind::Arc, "B", 100, 30, FigureSubKind::Inward);
      arc->Count = 151;
      arc->A = 5;
      figures.Add(std::move(arc));
    }
    const ResultContour result = RebuildResultContour(room, figures, c.tidy, 1);
    const CPointArray& drawn = *result.CutContour;
    // The curve runs between the room's corners: all but A, B and (for the
    // arc, after it) C and D, whose walls are straight.
    const int first = 2;
    const int last = drawn.Count() - (c.kind == FigureKind::Arc ? 3 : 2);
    double curve = 0;
    for (int k = first; k < last; ++k) curve += drawn.DistanceBetween(k, k + 1);
    const std::string where = std::string(c.kind == FigureKind::Arc ? "arc" : "rounded corner") +
                              (c.tidy ? " tidied" : "") + ": " + Describe(drawn);
    // The sheets count an arc's points by its form, the others by the
    // curve point count.
    const int arcPoints = c.kind == FigureKind::Arc ? 151 - 2 : 0;
    EXPECT_EQ(drawn.Count() - arcPoints - result.CurvePointCount, c.kind == FigureKind::Arc ? 6 : 5) << where;
    EXPECT_NEAR(result.FormCurveLength, curve, 1e-9) << where;
    EXPECT_EQ(drawn.Count() < (c.kind == FigureKind::Arc ? 155 : 27), c.tidy) << where;
    // The curves' marks stay inside the rebuild, and out of the contour the
    // forms make for anyone else (such as a drawing read from a file).
    CPointArray applied(room);
    double c1 = 0, c2 = 0;
    int cp = 0;
    COptionPointArray levels;
    applied.ApplyFigures(figures, figures.Count(), c1, c2, cp, levels, nullptr);
    for (const CPointArray* contour : std::initializer_list<const CPointArray*>{&drawn, result.Contour.get(), &applied})
      for (const CPoint* v : *contour) EXPECT_EQ(v->Tag, "") << where;
  }
}

// Merging near corners never leaves what is no room: an outline or hole it
// would flatten, and a film cut it would shrink to a point, stay whole, and
// the others are tidied as ever.
TEST(NearDuplicates, WhatWouldBeNoRoomStaysWhole) {
  struct Case {
    const char* what;
    std::vector<NamedXY> outline;
    std::vector<NamedXY> hole;
    int refused;
    const char* after;
  };
  const std::vector<NamedXY> square = {{"A", 0, 0}, {"B", 0, 100}, {"C", 100, 100}, {"D", 100, 0}};
  const Case cases[] = {
      {"a room a centimetre wide", {{"A", 0, 0}, {"B", 0, 400}, {"C", 1, 400}, {"D", 1, 0}}, {}, 1,
       "A(0,0) B(0,400) C(1,400) D(1,0)"},
      {"two centimetres wide", {{"A", 0, 0}, {"B", 0, 400}, {"C", 2, 400}, {"D", 2, 0}}, {}, 0,
       "A(0,0) B(0,400) C(2,400) D(2,0)"},
      {"a hole smaller than the tolerance", square, {{"P", 20, 20}, {"Q", 20, 20.8}, {"R", 20.8, 20.8}, {"S", 20.8, 20}},
       1, "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20,20.8) G(20.8,20.8) H(20.8,20)"},
      {"a slit of a hole", square, {{"P", 20, 20}, {"Q", 20, 20.5}, {"R", 60, 20.5}, {"S", 60, 20}}, 1,
       "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20,20.5) G(60,20.5) H(60,20)"},
      {"a film cut shorter than the tolerance", square, {{"P", 20, 20}, {"Q", 20.5, 20.5}}, 1,
       "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20.5,20.5)"},
      {"a film cut", square, {{"P", 20, 20}, {"Q", 20, 40}}, 0,
       "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20,40)"},
      {"a hole with a near corner", square, {{"P", 20, 20}, {"Q", 20, 40}, {"X", 20.5, 40.5}, {"R", 40, 40}}, 0,
       "A(0,0) B(0,100) C(100,100) D(100,0) | E(20,20) F(20,40) G(40,40)"},
  };
  for (const Case& c : cases) {
    CPointArray contour;
    for (const NamedXY& v : c.outline) contour.AddPoint(v.name, v.x, v.y);
    if (!c.hole.empty()) {
      auto hole = std::make_unique<CPointArray>();
      for (const NamedXY& v : c.hole) hole->AddPoint(v.name, v.x, v.y);
      contour.Holes->Add(std::move(hole));
    }
    EXPECT_EQ(RemoveNearDuplicatePoints(contour, 1), c.refused) << c.what;
    EXPECT_EQ(Describe(contour), c.after) << c.what;
  }
}

}  // namespace
