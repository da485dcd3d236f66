/*
 * Checks strip clipping and panel turning in the cutting code. IntersectPolygons cuts a room
 * outline with openings by a horizontal strip and names the result's vertices from the outline
 * corners and the seam points. TryPanelRotation and TurnNarrowPanels stand a panel on a chord when
 * that fits the stretched roll. Room builds the shared outline and eight seam points at four
 * heights, and Runs flattens a contour to its names, so one string shows both the order and where
 * each hole run starts.
 */
#include "cutting/panels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "shapes.h"

namespace {

using cutting::IntersectPolygons;
using cutting::StripRect;
using cutting::TryPanelRotation;
using cutting_test::AddHole;
using cutting_test::Rect;

// The 400 x 300 room A..D with one opening, its corners named on from D,
// and the seam points where the strip edges cross the walls.
struct Room {
  CPointArray outline = Rect(0, 0, 400, 300);
  CPointArray seams;

  // An empty opening still adds an empty hole, which callers may clear.
  explicit Room(std::initializer_list<std::pair<double, double>> opening) {
    AddHole(outline, opening);
    // Names from D onward go to the opening, so a square opening takes E, F, G and H.
    outline.RenameFrom(outline.Count() - 1);
    int n = 0;
    // The seams are S0..S7 in pairs at x 0 and 400: S0/S1 at 50, S2/S3 at 100, S4/S5 at 125, S6/S7
    // at 200.
    for (double y : {50.0, 100.0, 125.0, 200.0}) {
      seams.AddPoint("S" + std::to_string(n++), 0, y);
      seams.AddPoint("S" + std::to_string(n++), 400, y);
    }
    // Where the seam at 125 crosses the square opening's sides.
    seams.AddPoint("T0", 100, 125);
    seams.AddPoint("T1", 150, 125);
  }
};

std::string Runs(const CFloatPointArray& contour) {
  std::string text;
  // A hole's first point is prefixed with "|" and any other point with a space, except the very
  // first.
  for (const CFloatPoint* p : contour) text += (p->HoleStart ? "|" : text.empty() ? "" : " ") + p->Name;
  return text;
}

struct StripCase {
  const char* what;
  std::vector<std::pair<double, double>> opening;
  double y1, y2;
  int contours;
  double area;  // of the first contour, holes subtracted
  int holeRuns;
};

TEST(IntersectPolygons, StripsAgainstOpenings) {
  // A square opening takes 50 x 50 = 2500 and the diamond 50 x 50 / 2 = 1250. An opening that
  // meets the strip's edge becomes a notch in the outer run, so it has no hole run. Cut lines and
  // the single point remove no area but stay as one hole run.
  const StripCase cases[] = {
      {"hole wholly in the strip", {{100, 100}, {150, 100}, {150, 150}, {100, 150}}, 50, 200, 1, 400 * 150 - 2500, 1},
      {"strip cuts the hole", {{100, 100}, {150, 100}, {150, 150}, {100, 150}}, 50, 125, 1, 400 * 75 - 50 * 25, 0},
      {"hole on the strip's edge", {{100, 100}, {150, 100}, {150, 150}, {100, 150}}, 100, 200, 1, 400 * 100 - 2500, 0},
      {"hole touching the strip's edge at a corner", {{125, 200}, {150, 175}, {125, 150}, {100, 175}}, 50, 200, 1,
       400 * 150 - 1250, 0},
      {"strip misses", {{100, 100}, {150, 100}, {150, 150}, {100, 150}}, 400, 500, 0, 0, 0},
      {"cut line ends inside", {{200, 80}, {200, 120}}, 100, 200, 1, 400 * 100, 1},
      {"cut line crosses the strip", {{300, 0}, {300, 300}}, 100, 200, 1, 400 * 100, 1},
      {"cut of one point", {{200, 150}}, 100, 200, 1, 400 * 100, 1},
  };
  for (const StripCase& c : cases) {
    Room room({});
    // AddHole takes only an initializer list, so an empty hole is added and filled from the case's
    // vector.
    room.outline.Holes->Clear();
    AddHole(room.outline, {});
    for (auto [x, y] : c.opening) room.outline.Holes->GetHole(0)->AddPoint("h", x, y);
    // Renaming runs after filling, since the points were all added as "h".
    room.outline.RenameFrom(room.outline.Count() - 1);
    const auto parts = IntersectPolygons(room.outline, StripRect(0, 400, c.y1, c.y2), &room.seams);
    ASSERT_EQ(parts->Count(), c.contours) << c.what;
    if (c.contours == 0) continue;
    const CFloatPointArray& part = *parts->GetContour(0);
    EXPECT_NEAR(part.GetAreaWithHoles(true), c.area, 1e-6) << c.what << ": " << Runs(part);
    int runs = 0;
    for (const CFloatPoint* p : part) runs += p->HoleStart;
    EXPECT_EQ(runs, c.holeRuns) << c.what << ": " << Runs(part);
  }
}

TEST(IntersectPolygons, NamesComeFromCornersThenSeams) {
  Room room({{100, 100}, {150, 100}, {150, 150}, {100, 150}});
  const auto parts = IntersectPolygons(room.outline, StripRect(0, 400, 50, 200), &room.seams);
  ASSERT_EQ(parts->Count(), 1);
  // Outer run from the least X and Y, counter-clockwise; the opening follows.
  EXPECT_EQ(Runs(*parts->GetContour(0)), "S0 S1 S7 S6|E F G H");
}

TEST(IntersectPolygons, CutLineEndOnTheStripEdgeTakesTheSeamName) {
  Room room({{200, 80}, {200, 120}});
  room.seams.AddPoint("K", 200, 100);
  const auto parts = IntersectPolygons(room.outline, StripRect(0, 400, 100, 200), &room.seams);
  ASSERT_EQ(parts->Count(), 1);
  // The cut runs from E (200,80) to F (200,120); clipped at the strip's lower edge, its end at
  // (200,100) takes K.
  EXPECT_EQ(Runs(*parts->GetContour(0)), "S2 S3 S7 S6|F K");
}

// A seam's end a hair off a corner is the corner, left unnamed among the
// seam points: the strip that holds the end but not the corner's vertex
// names it by the corner, as the strip holding the vertex does.
TEST(IntersectPolygons, SeamEndOnACornerTakesTheCornersName) {
  CPointArray outline;
  outline.AddPoint("A", 0, 0);
  outline.AddPoint("B", 0, 300);
  outline.AddPoint("C", 400, 300);
  outline.AddPoint("N", 400.009, 100.009);
  outline.AddPoint("D", 400, 0);
  CPointArray seams;
  seams.AddPoint("S0", 0, 100);
  // This unnamed seam end lies within 0.01 of N.
  seams.AddPoint("", 400.0086, 100);
  const auto below = IntersectPolygons(outline, StripRect(0, 400.009, 0, 100), &seams);
  ASSERT_EQ(below->Count(), 1);
  // The strip below 100 holds only the seam end, yet that end is named N.
  EXPECT_EQ(Runs(*below->GetContour(0)), "A D N S0");
  const auto above = IntersectPolygons(outline, StripRect(0, 400.009, 100, 300), &seams);
  ASSERT_EQ(above->Count(), 1);
  EXPECT_NE(Runs(*above->GetContour(0)).find('N'), std::string::npos) << Runs(*above->GetContour(0));
}

TEST(IntersectPolygons, LaterPointsOfOneNameAreDropped) {
  CPointArray outline = Rect(0, 0, 400, 300);
  CPointArray seams;
  seams.AddPoint("X", 0, 100);
  seams.AddPoint("X", 400, 100);
  const auto parts = IntersectPolygons(outline, StripRect(0, 400, 100, 300), &seams);
  ASSERT_EQ(parts->Count(), 1);
  // Both seam points are named X, but the result shows X only once.
  EXPECT_EQ(Runs(*parts->GetContour(0)), "X C D");
}

CFloatPointArray Box(double w, double h) {
  CFloatPointArray box;
  box.AddXY(0, 0, "A", false);
  box.AddXY(w, 0, "B", false);
  box.AddXY(w, h, "C", false);
  box.AddXY(0, h, "D", false);
  return box;
}

TEST(PanelRotation, ShortChordStandsUpright) {
  CFloatPointArray panel = Box(50, 50);
  // The chord is the 50 x 50 box's diagonal, √2 x 50 ≈ 70.71 long, so the film is 70.71 x 139.1.
  const double film = TryPanelRotation(*panel.GetPoint(0), *panel.GetPoint(2), panel, 139.1, false);
  EXPECT_NEAR(film, std::sqrt(2.0) * 50 * 139.1, 1e-6);
  EXPECT_EQ(panel.GetPoint(2)->X, 50);  // tried, not kept
  EXPECT_EQ(panel.GetPoint(2)->Y, 50);

  // With true the turn is kept: C lands on the Y axis at the diagonal's length.
  TryPanelRotation(*panel.GetPoint(0), *panel.GetPoint(2), panel, 139.1, true);
  EXPECT_NEAR(panel.GetPoint(2)->X, 0, 1e-9);
  EXPECT_NEAR(panel.GetPoint(2)->Y, std::sqrt(2.0) * 50, 1e-9);
}

TEST(PanelRotation, TurnThatDoesNotFitIsRefused) {
  CFloatPointArray panel = Box(200, 20);
  // Standing on its 200 side would need more than the 139.1 width, so the refusal value comes back
  // instead of a length.
  EXPECT_EQ(TryPanelRotation(*panel.GetPoint(0), *panel.GetPoint(1), panel, 139.1, false), 10000000);
}

TEST(PanelRotation, OnlyNarrowPanelsTurnAndOnlyToSaveFilm) {
  CFloatPointArrayArray panels;
  panels.Add(std::make_unique<CFloatPointArray>(Box(400, 139.1)));  // full roll
  auto diamond = std::make_unique<CFloatPointArray>();  // a square on its corner
  diamond->AddXY(0, 0, "A", false);
  diamond->AddXY(50, 50, "B", false);
  diamond->AddXY(0, 100, "C", false);
  diamond->AddXY(-50, 50, "D", false);
  panels.Add(std::move(diamond));
  cutting::NarrowPanelRoll roll;
  roll.Width = 130;
  // The stretched width is 130 x 1.07 = 139.1. The full-roll panel keeps its 400 width, and the
  // diamond turns upright to a √2 x 50 square.
  roll.StretchY = 0.07;
  cutting::TurnNarrowPanels(panels, roll);

  CFloatPoint lo, hi;
  panels.GetContour(0)->GetBounds(lo, hi);
  EXPECT_EQ(hi.X - lo.X, 400);
  panels.GetContour(1)->GetBounds(lo, hi);
  EXPECT_NEAR(hi.X - lo.X, std::sqrt(2.0) * 50, 1e-9);
  EXPECT_NEAR(hi.Y - lo.Y, std::sqrt(2.0) * 50, 1e-9);
}

}  // namespace
