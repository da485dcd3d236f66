#include "cutting/layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cutting/clip.h"
#include "cutting/panels.h"
#include "platform/numbers.h"
#include "shapes.h"

namespace {

using ::testing::DoubleNear;
using ::testing::Pointwise;
using cutting::BuildLayout;
using cutting::CutLayout;
using cutting::LayoutKind;
using cutting::LayoutParams;
using cutting::LayoutStatus;
using cutting_test::AddHole;
using cutting_test::Polygon;
using cutting_test::Rect;

LayoutParams Film130(LayoutKind kind = LayoutKind::PanelsParallel) {
  LayoutParams p;
  p.Width = 130;
  p.KoefX = 0.07;
  p.KoefY = 0.07;
  p.OptimizeStretchY = 0.07;
  p.Kind = kind;
  return p;
}

std::vector<double> SeamLevels(const CutLayout& layout) {
  std::vector<double> levels;
  for (const CFloatPointArray* row : *layout.CutPointRows) levels.push_back(row->GetPoint(0)->Y);
  return levels;
}

struct Size {
  double length;
  double height;
};

Size PanelSize(const CFloatPointArray& panel) {
  CFloatPoint lo, hi;
  panel.GetBounds(lo, hi);
  return {hi.X - lo.X, hi.Y - lo.Y};
}

// The panels' area at room size, the stretch undone.
double RoomSizeArea(const CutLayout& layout, const LayoutParams& p) {
  double covered = 0;
  for (const CFloatPointArray* panel : *layout.Panels) {
    CFloatPointArray roomSize;
    for (const CFloatPoint* q : *panel) roomSize.AddCopy(*q, false);
    roomSize.ApplyStretch(p.KoefX, p.KoefY, p.StretchMethod, true);
    covered += roomSize.GetAreaWithHoles(true);
  }
  return covered;
}

// The 400 x 300 room of the workshop's first example.
TEST(CutLayoutGolden, Room400x300ParallelToAB) {
  const CPointArray room = Rect(0, 0, 400, 300);
  const CutLayout layout = BuildLayout(room, nullptr, Film130());
  ASSERT_EQ(layout.Status, LayoutStatus::Done);

  // Seams on the lattice 0 + k x 139.1, from the top.
  EXPECT_EQ(SeamLevels(layout), (std::vector<double>{278.2, 139.1, 0}));
  ASSERT_EQ(layout.CutPoints->Count(), 6);
  const char* names[] = {"E", "F", "G", "H", "", ""};
  const double xs[] = {0, 400, 0, 400, 0, 400};
  const double ys[] = {278.2, 278.2, 139.1, 139.1, 0, 0};
  for (int i = 0; i < 6; ++i) {
    const CPoint& p = *layout.CutPoints->GetPoint(i);
    EXPECT_EQ(p.Name, names[i]) << i;
    EXPECT_DOUBLE_EQ(p.X, xs[i]) << i;
    EXPECT_DOUBLE_EQ(p.Y, ys[i]) << i;
  }
  EXPECT_EQ(layout.CutPoints->GetPoint(0)->Tag, "DA");
  EXPECT_EQ(layout.CutPoints->GetPoint(1)->Tag, "BC");

  // Three panels from the top: the 21.8 cm remainder, then two full rolls,
  // each at film size (stretch undone) with its right edge at X = 0.
  ASSERT_EQ(layout.Panels->Count(), 3);
  const double length = 400 / 1.07;
  const double heights[] = {21.8 / 1.07, 130, 130};
  for (int i = 0; i < 3; ++i) {
    const Size s = PanelSize(*layout.Panels->GetContour(i));
    EXPECT_NEAR(s.length, length, 1e-9) << i;
    EXPECT_NEAR(s.height, heights[i], 1e-9) << i;
  }
  const CFloatPointArray& top = *layout.Panels->GetContour(0);
  EXPECT_EQ(top.GetPoint(0)->X, 0);
  EXPECT_EQ(top.GetPoint(0)->Y, 0);

  EXPECT_NEAR(layout.FilmLength, 3 * length, 1e-9);
  EXPECT_NEAR(layout.FilmArea, 3 * length * 130, 1e-6);
  EXPECT_DOUBLE_EQ(layout.CutStretchX, 0.07);
  EXPECT_EQ(layout.Angle, 0);

  // Edge marks: four per panel, named with the lengths in the room.
  ASSERT_EQ(layout.LayoutMarks->Count(), 12);
  std::multiset<std::string> marks;
  for (const CFloatPoint* m : *layout.LayoutMarks) marks.insert(m->Name);
  EXPECT_EQ(marks.count("400"), 6u);
  EXPECT_EQ(marks.count("21.8"), 2u);
  EXPECT_EQ(marks.count("139.1"), 4u);
}

struct KindCase {
  LayoutKind kind;
  double angle;
  std::vector<double> levels;
};

// AB along the bottom of the 400 x 300 room; every kind but the first turns
// AB upright (a quarter turn clockwise puts the room at Y -400 .. 0).
TEST(CutLayoutKinds, FirstSeamByKind) {
  const KindCase cases[] = {
      {LayoutKind::PanelsParallel, 0, {278.2, 139.1, 0}},
      {LayoutKind::PanelsPerpendicular, 90, {0, -139.1, -278.2}},
      {LayoutKind::PanelOnSegmentCentre, 90, {-130.45, -269.55}},
      {LayoutKind::SeamOnSegmentCentre, 90, {-60.9, -200, -339.1}},
      {LayoutKind::PanelOnRoomCentre, 90, {-130.45, -269.55}},
      {LayoutKind::SeamOnRoomCentre, 90, {-60.9, -200, -339.1}},
      {LayoutKind::None, 90, {0, -139.1, -278.2}},
  };
  for (const KindCase& c : cases) {
    const CutLayout layout = BuildLayout(Rect(0, 0, 400, 300), nullptr, Film130(c.kind));
    ASSERT_EQ(layout.Status, LayoutStatus::Done);
    EXPECT_DOUBLE_EQ(layout.Angle, c.angle) << static_cast<int>(c.kind);
    EXPECT_THAT(SeamLevels(layout), Pointwise(DoubleNear(1e-9), c.levels)) << static_cast<int>(c.kind);
  }
}

struct ShiftCase {
  double shift;
  bool up;
  std::vector<double> levels;
};

// The seam moves by the remainder of whole rolls of the plain width.
TEST(CutLayoutKinds, SeamShift) {
  const ShiftCase cases[] = {
      {40, true, {179.1, 40}},
      {300, true, {179.1, 40}},
      {260, true, {269.1, 130}},
      {300, false, {238.2, 99.1}},
  };
  for (const ShiftCase& c : cases) {
    LayoutParams p = Film130();
    p.Shift = c.shift;
    p.ShiftUp = c.up;
    const CutLayout layout = BuildLayout(Rect(0, 0, 400, 300), nullptr, p);
    EXPECT_THAT(SeamLevels(layout), Pointwise(DoubleNear(1e-9), c.levels)) << c.shift << (c.up ? " up" : " down");
  }
}

// A roll stretched narrower than it is (a negative stretch) with a seam
// shift wider than the stretched roll: the scan still starts one strip above
// the room instead of two, so it finds the seams.
TEST(CutLayoutKinds, ShiftWiderThanTheStretchedRoll) {
  LayoutParams p = Film130();
  p.KoefY = -0.05;  // 123.5 cm
  p.Shift = 125;
  const CPointArray room = Polygon({{0, 300}, {400, 300}, {400, 0}, {0, 0}});  // AB along the top
  const CutLayout layout = BuildLayout(room, nullptr, p);
  ASSERT_EQ(layout.Status, LayoutStatus::Done);
  EXPECT_THAT(SeamLevels(layout), Pointwise(DoubleNear(1e-9), std::vector<double>{178, 54.5}));
  EXPECT_NEAR(RoomSizeArea(layout, p), 400 * 300, 1e-6);
}

TEST(CutLayoutKinds, OffsetOfSegmentEndTiltsTheFrame) {
  LayoutParams p = Film130();
  p.OffsetP2 = 50;  // B moves 50 cm up the side BC
  const CutLayout layout = BuildLayout(Rect(0, 0, 400, 300), nullptr, p);
  EXPECT_NEAR(layout.Angle, std::atan2(50, 400) * 180 / M_PI, 1e-9);
  // The first seam runs through A and the moved end.
  EXPECT_NEAR(SeamLevels(layout).back(), 0, 1e-9);
  EXPECT_NEAR(layout.CutContour->FindByName("B")->Y, -400 * std::sin(std::atan2(50, 400)), 0.01);
}

TEST(CutLayoutFailures, MissingCornerKeepsTheNewContourOnly) {
  const struct {
    const char* segment;
    const char* missing;
  } cases[] = {{"AZ", "Z"}, {"QB", "Q"}, {"A", ""}};
  for (const auto& c : cases) {
    LayoutParams p = Film130();
    p.Segment = c.segment;
    const CutLayout layout = BuildLayout(Rect(0, 0, 400, 300), nullptr, p);
    EXPECT_EQ(layout.Status, LayoutStatus::MissingCorner) << c.segment;
    EXPECT_EQ(layout.MissingCorner, c.missing) << c.segment;
    ASSERT_TRUE(layout.CutContour);
    EXPECT_EQ(layout.CutContour->Count(), 4);
    ASSERT_TRUE(layout.CutPoints);
    EXPECT_TRUE(layout.CutPoints->Empty());
    EXPECT_FALSE(layout.Panels);
  }
}

// Values that would loop for ever or divide by zero are refused; a stretch
// edit holding no number (10000000) is still used in the first method.
TEST(CutLayoutFailures, BadValuesAreRefused) {
  const struct {
    double width;
    double kx;
    double ky;
    int method;
    LayoutStatus status;
  } cases[] = {
      {130, 0.07, 1.0, 1, LayoutStatus::BadStretch},     {130, 1.5, 0.07, 1, LayoutStatus::BadStretch},
      {130, 0.07, -1.0, 0, LayoutStatus::BadStretch},    {130, 0.07, vx::kNoValue, 1, LayoutStatus::BadStretch},
      {130, 0.07, vx::kNoValue, 0, LayoutStatus::Done},  {0, 0.07, 0.07, 0, LayoutStatus::NotPossible},
      {-130, 0.07, 0.07, 0, LayoutStatus::NotPossible},  {NAN, 0.07, 0.07, 0, LayoutStatus::NotPossible},
      {0.001, 0.07, 0.07, 0, LayoutStatus::TooManyStrips},
  };
  for (const auto& c : cases) {
    LayoutParams p = Film130();
    p.Width = c.width;
    p.KoefX = c.kx;
    p.KoefY = c.ky;
    p.StretchMethod = c.method;
    const CutLayout layout = BuildLayout(Rect(0, 0, 400, 300), nullptr, p);
    EXPECT_EQ(layout.Status, c.status) << c.width << " " << c.kx << " " << c.ky << " " << c.method;
    if (c.status != LayoutStatus::Done) {
      EXPECT_FALSE(layout.Panels);
    }
  }
}

// A low room between two seam lines is one panel; its edges are marked with
// their lengths at 0.1.
TEST(CutLayoutPanels, LowRoomIsOnePanelWithMarkedEdges) {
  LayoutParams p = Film130();
  p.Shift = 20;
  p.ShiftUp = false;  // seams at -20 and 119.1
  const CutLayout layout = BuildLayout(Rect(0, 0, 152.26, 80), nullptr, p);
  ASSERT_EQ(layout.Status, LayoutStatus::Done);
  EXPECT_TRUE(layout.CutPoints->Empty());
  EXPECT_TRUE(layout.CutPointRows->Empty());
  ASSERT_EQ(layout.Panels->Count(), 1);
  std::vector<std::string> marks;
  for (const CFloatPoint* m : *layout.LayoutMarks) marks.push_back(m->Name);
  std::sort(marks.begin(), marks.end());
  EXPECT_EQ(marks, (std::vector<std::string>{"152.3", "152.3", "80", "80"}));
}

// The marks label the panels' edges on the ceiling, so they lie on the
// contour, also for a bottom panel turned for the workshop.
TEST(CutLayoutPanels, EdgeMarksLieOnTheCeiling) {
  struct Case {
    double width, height, shift;
    bool rotate;
  };
  for (const Case& c : {Case{400, 300, 0, true}, Case{400, 300, 20, true}, Case{400, 250, 0, true},
                        Case{400, 250, 0, false}, Case{300, 420, 35, true}}) {
    LayoutParams p = Film130();
    p.Shift = c.shift;
    p.RotatePanels = c.rotate;
    const CutLayout layout = BuildLayout(Rect(0, 0, c.width, c.height), nullptr, p);
    ASSERT_EQ(layout.Status, LayoutStatus::Done);
    CFloatPoint lo, hi;
    layout.CutContour->GetBounds(lo, hi);
    ASSERT_FALSE(layout.LayoutMarks->Empty());
    for (const CFloatPoint* m : *layout.LayoutMarks) {
      EXPECT_TRUE(m->X >= lo.X - 0.01 && m->X <= hi.X + 0.01 && m->Y >= lo.Y - 0.01 && m->Y <= hi.Y + 0.01)
          << m->Name << " at (" << m->X << "; " << m->Y << ") in a room " << c.width << " x " << c.height
          << " shifted " << c.shift;
    }
  }
}

TEST(CutLayoutPanels, NarrowPanelsGoOnlyWhenAsked) {
  for (bool ignore : {false, true}) {
    LayoutParams p = Film130();
    p.IgnoreNarrow = ignore;
    p.MinPanelWidth = 3;
    const CutLayout layout = BuildLayout(Rect(0, 0, 400, 280.7), nullptr, p);  // a 2.5 cm top strip
    ASSERT_EQ(layout.Panels->Count(), ignore ? 2 : 3);
    EXPECT_NEAR(PanelSize(*layout.Panels->GetContour(0)).height, ignore ? 130 : 2.5 / 1.07, 1e-9);
  }
}

TEST(CutLayoutPanels, QuarterTurnAndPanelOrder) {
  LayoutParams plain = Film130();
  plain.KoefX = 0.05;
  LayoutParams turned = plain;
  turned.TypeLineVector = 1;
  turned.TypeNamePolotna = 1;
  const CutLayout a = BuildLayout(Rect(0, 0, 400, 300), nullptr, plain);
  const CutLayout b = BuildLayout(Rect(0, 0, 400, 300), nullptr, turned);
  EXPECT_EQ(b.CutStretchX, 0.07);
  EXPECT_EQ(b.CutStretchY, 0.05);
  EXPECT_TRUE(b.QuarterTurn);
  // (x, y) becomes (-y, x); the seam points stay in the layout frame.
  for (int i = 0; i < a.CutContour->Count(); ++i) {
    EXPECT_NEAR(b.CutContour->GetPoint(i)->X, -a.CutContour->GetPoint(i)->Y, 1e-9);
    EXPECT_NEAR(b.CutContour->GetPoint(i)->Y, a.CutContour->GetPoint(i)->X, 1e-9);
  }
  EXPECT_EQ(b.CutPoints->GetPoint(0)->Y, a.CutPoints->GetPoint(0)->Y);
  EXPECT_EQ(b.CutPointRows->GetContour(0)->GetPoint(0)->X, -a.CutPointRows->GetContour(0)->GetPoint(0)->Y);
  // Panels numbered from the bottom: the remainder comes last.
  EXPECT_NEAR(PanelSize(*b.Panels->GetContour(2)).height, PanelSize(*a.Panels->GetContour(0)).height, 1e-9);
}


// The firm's frame is turned so that the segment's first end lies in the
// upper half; the firm's marks name the film's lengths and widths.
TEST(CutLayoutFirm, HalfTurnPutsTheFirstEndOnTop) {
  struct Case {
    const char* segment;
    double angle;  // of the firm's frame; the plain frame turns by 0
  };
  // A and B lie at the bottom: a half turn; C and D at the top: none.
  for (const Case& c : {Case{"AB", -180}, Case{"DC", 0}}) {
    LayoutParams p = Film130();
    p.Segment = c.segment;
    p.Firm = true;
    const CutLayout firm = BuildLayout(Rect(0, 0, 400, 300), nullptr, p);
    ASSERT_EQ(firm.Status, LayoutStatus::Done) << c.segment;
    EXPECT_EQ(firm.Angle, c.angle) << c.segment;
    CFloatPoint lo, hi;
    firm.CutContour->GetBounds(lo, hi);
    const CPoint* first = firm.CutContour->FindByName(std::string(1, c.segment[0]));
    EXPECT_NEAR(first->Y, hi.Y, 1e-9) << c.segment;
    // The first seam starts at the segment: three panels, the full one on top.
    ASSERT_EQ(firm.Panels->Count(), 3);
    EXPECT_NEAR(PanelSize(*firm.Panels->GetContour(0)).height, 130, 1e-9) << c.segment;
    p.Firm = false;
    EXPECT_EQ(BuildLayout(Rect(0, 0, 400, 300), nullptr, p).Angle, 0);
  }
}

TEST(CutLayoutFirm, StretchedSegmentLength) {
  struct Case {
    double qx, qy, kx, ky;
    int method;
    bool enlarge;
    double length;
  };
  for (const Case& c : {Case{107, 0, 0.07, 0.05, 0, false, 100}, Case{0, 105, 0.07, 0.05, 0, false, 100},
                        Case{100, 0, 0.07, 0.05, 0, true, 107}, Case{93, 0, 0.07, 0, 1, false, 86.49},
                        Case{0, 95, 0, 0.05, 1, true, 100}, Case{30, 40, 0, 0, 0, true, 50},
                        Case{30, 40, 0.07, 0.07, 2, true, 0}})
    EXPECT_NEAR(cutting::StretchedSegmentLength({0, 0}, {c.qx, c.qy}, c.kx, c.ky, c.method, c.enlarge), c.length,
                1e-9)
        << c.qx << " " << c.qy << " method " << c.method;
}

TEST(CutLayoutFirm, FilmMarksAndFilmArea) {
  LayoutParams p = Film130();
  p.KoefX = 0.05;
  p.Segment = "DC";
  p.Firm = true;
  const CutLayout firm = BuildLayout(Rect(0, 0, 400, 300), nullptr, p);
  ASSERT_EQ(firm.Status, LayoutStatus::Done);
  // The same points as the plain marks, named with the film's lengths.
  ASSERT_EQ(firm.FirmFilmMarks->Count(), firm.LayoutMarks->Count());
  std::multiset<std::string> names;
  for (int i = 0; i < firm.LayoutMarks->Count(); ++i) {
    EXPECT_EQ(firm.FirmFilmMarks->GetPoint(i)->X, firm.LayoutMarks->GetPoint(i)->X);
    EXPECT_EQ(firm.FirmFilmMarks->GetPoint(i)->Y, firm.LayoutMarks->GetPoint(i)->Y);
    names.insert(firm.FirmFilmMarks->GetPoint(i)->Name);
  }
  EXPECT_EQ(names.count("381"), 6u);   // 400 / 1.05
  EXPECT_EQ(names.count("130"), 4u);   // 139.1 / 1.07
  EXPECT_EQ(names.count("20.4"), 2u);  // 21.8 / 1.07
  // Per panel: left end, right end and the middle named with the width.
  ASSERT_EQ(firm.FirmWidthMarks->Count(), 3);
  for (const CFloatPointArray* row : *firm.FirmWidthMarks) {
    ASSERT_EQ(row->Count(), 3);
    EXPECT_NEAR(row->GetPoint(0)->X, 0, 1e-9);
    EXPECT_NEAR(row->GetPoint(1)->X, 400, 1e-9);
    EXPECT_NEAR(row->GetPoint(2)->X, 200, 1e-9);
    EXPECT_EQ(row->GetPoint(0)->Name + row->GetPoint(1)->Name + row->GetPoint(2)->Name, "381");
  }
  // The film is paid as cut: each panel's length times its own height.
  double expected = 0;
  for (const CFloatPointArray* panel : *firm.Panels) expected += PanelSize(*panel).length * PanelSize(*panel).height;
  EXPECT_NEAR(firm.FilmArea, expected, 1e-6);
  EXPECT_NEAR(firm.FilmContourArea, 400 / 1.05 * 300 / 1.07, 1e-6);
  p.Firm = false;
  const CutLayout plain = BuildLayout(Rect(0, 0, 400, 300), nullptr, p);
  EXPECT_FALSE(plain.FirmFilmMarks);
  EXPECT_FALSE(plain.FirmWidthMarks);
}

TEST(CutLayoutFirm, PaidArea) {
  struct Case {
    double filmArea, filmContourArea, notPayS, procPay, paid;
  };
  // A 12 m2 room: the waste beyond the free square metres is paid in part.
  for (const Case& c : {Case{200000, 100000, 1, 50, 16.5}, Case{110000, 100000, 1, 50, 12},
                        Case{105000, 100000, 1, 50, 12}, Case{200000, 100000, 0, 100, 22},
                        Case{100000, 120000, 1, 50, 12}})
    EXPECT_NEAR(cutting::FirmPaidArea(120000, c.filmArea, c.filmContourArea, c.notPayS, c.procPay), c.paid, 1e-9)
        << c.filmArea << " " << c.notPayS;
}

// Film cuts of one and two points, and cut-outs whose sides lie on a seam
// line, are laid out like any other room: nothing is lost or counted twice.
TEST(CutLayoutPanels, CutsAndOpeningsOnTheSeams) {
  CPointArray room = Rect(0, 0, 400, 300);  // seams at 0, 139.1 and 278.2
  AddHole(room, {{200, 60}});                                            // a cut of one point
  AddHole(room, {{300, 100}, {300, 200}});                               // a cut across a seam
  AddHole(room, {{50, 139.1}, {100, 139.1}, {100, 180}, {50, 180}});     // standing on a seam
  AddHole(room, {{150, 250}, {190, 250}, {190, 278.2}, {150, 278.2}});   // hanging from one
  AddHole(room, {{250, 20}, {280, 20}, {280, 139.1}, {250, 139.1}});     // up to one
  AddHole(room, {{200, 139.1}, {230, 110}, {200, 80.9}, {170, 110}});   // touching one below
  AddHole(room, {{120, 139.1}, {140, 160}, {120, 180.9}, {100, 160}});   // touching one above...
  AddHole(room, {{340, 278.2}, {360, 250}, {380, 278.2}, {360, 290}});   // ...and across
  const double net = 400 * 300 - 50 * 40.9 - 40 * 28.2 - 30 * 119.1 - 60 * 58.2 / 2 - 40 * 41.8 / 2 - 40 * 40 / 2;
  for (bool optimize : {false, true}) {
    LayoutParams p = Film130();
    p.Optimize = optimize;
    const CutLayout layout = BuildLayout(room, nullptr, p);
    ASSERT_EQ(layout.Status, LayoutStatus::Done);
    EXPECT_THAT(SeamLevels(layout), Pointwise(DoubleNear(1e-9), std::vector<double>{278.2, 139.1, 0}));
    EXPECT_NEAR(RoomSizeArea(layout, p), net, net * 1e-6) << optimize;
    // The cuts travel with the panels as runs of their own.
    int shortRuns = 0;
    for (const CFloatPointArray* panel : *layout.Panels) {
      int runLength = 0;
      for (int i = 0; i <= panel->Count(); ++i) {
        if (i == panel->Count() || panel->GetPoint(i)->HoleStart) {
          if (i > 0 && runLength <= 2) ++shortRuns;
          runLength = 0;
        }
        ++runLength;
      }
    }
    EXPECT_GE(shortRuns, 3) << optimize;  // the point, and the cut's part in each of two strips
  }
}

CMaterialArray ThreeMaterials(double workWidth) {
  CMaterialArray materials;
  for (int i = 0; i < 3; ++i) {
    auto m = std::make_unique<CMaterial>();
    m->ID = "M" + std::to_string(i);
    m->Width = 130;
    m->WorkWidth = workWidth;
    materials.Add(std::move(m));
  }
  return materials;
}

std::vector<int> PanelMaterials(const CutLayout& layout) {
  std::vector<int> result;
  for (int i = 0; i < layout.Panels->Count(); ++i) {
    const CIndexMultiFacture* e = layout.TextureAreas->FindByKey(i);
    result.push_back(e ? e->MaterialIndex : -2);
  }
  return result;
}

// Five strips and three materials: the strips nearest the binding side take
// the materials in order, the rest none.
TEST(CutLayoutMulti, MaterialsByStrip) {
  const CMaterialArray materials = ThreeMaterials(139.1);
  for (bool bottomUp : {false, true}) {
    LayoutParams p = Film130();
    p.Multi = true;
    p.BottomUp = bottomUp;
    p.MultiMaterials = &materials;
    const CutLayout layout = BuildLayout(Rect(0, 0, 400, 650), nullptr, p);
    ASSERT_EQ(layout.Status, LayoutStatus::Done);
    ASSERT_EQ(layout.Panels->Count(), 5);
    EXPECT_EQ(PanelMaterials(layout),
              bottomUp ? (std::vector<int>{-1, -1, 2, 1, 0}) : (std::vector<int>{0, 1, 2, -1, -1}));
    const CIndexMultiFacture* first = layout.TextureAreas->FindByKey(bottomUp ? 4 : 0);
    EXPECT_NEAR(first->Length, 400 / 1.07, 1e-9);
    EXPECT_NEAR(first->FilmArea, 400 / 1.07 * 130, 1e-6);
  }
}

// Film of each material: its records' film areas added up.
std::vector<double> FilmByMaterial(const CutLayout& layout, int count) {
  std::vector<double> film(static_cast<std::size_t>(count), 0.0);
  for (const CIndexMultiFacture* e : *layout.TextureAreas)
    if (e->MaterialIndex >= 0 && e->MaterialIndex < count) film[static_cast<std::size_t>(e->MaterialIndex)] += e->FilmArea;
  return film;
}

// A panel no wider than the limit (3 cm as shipped) is left out. Each panel
// left is charged at the roll of the strip it was cut from, as in the same
// layout with nothing left out; the material of a strip left out gets none of
// its film, and the materials' film adds up to the layout's.
enum class Where { Top, Middle, Bottom };

struct SliverCase {
  const char* name;
  std::vector<double> workWidths;  // one material each, rolls 130, 150, 170 cm
  double roomHeight;               // of a room 400 cm long, AB along its bottom
  bool bottomUp;
  double limit;                    // the narrow-panel limit, cm
  Where where;                     // of the narrow panel, top down
  double shift = 0;                // of the first seam up from AB, cm
  std::vector<std::pair<double, double>> outline = {};  // else the rectangle
};

class CutLayoutSliver : public ::testing::TestWithParam<SliverCase> {};

TEST_P(CutLayoutSliver, EveryPanelIsChargedAtItsOwnStripsMaterial) {
  const SliverCase& c = GetParam();
  const int count = static_cast<int>(c.workWidths.size());
  CMaterialArray materials;
  for (int i = 0; i < count; ++i) {
    auto m = std::make_unique<CMaterial>();
    m->ID = "W" + std::to_string(130 + 20 * i);
    m->Width = 130 + 20 * i;
    m->WorkWidth = c.workWidths[static_cast<std::size_t>(i)];
    materials.Add(std::move(m));
  }
  for (int numbering : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << "numbering " << numbering);
    LayoutParams p = Film130();
    p.Multi = true;
    p.BottomUp = c.bottomUp;
    p.MultiMaterials = &materials;
    p.MinPanelWidth = c.limit;
    p.TypeNamePolotna = numbering;
    p.Shift = c.shift;
    const CPointArray room = c.outline.empty() ? Rect(0, 0, 400, c.roomHeight) : Polygon(c.outline);
    const CutLayout whole = BuildLayout(room, nullptr, p);
    p.IgnoreNarrow = true;
    const CutLayout cut = BuildLayout(room, nullptr, p);
    ASSERT_EQ(whole.Status, LayoutStatus::Done);
    ASSERT_EQ(cut.Status, LayoutStatus::Done);

    // One narrow panel, where the case puts it, and it alone goes.
    const int panels = whole.Panels->Count();
    ASSERT_EQ(cut.Panels->Count(), panels - 1);
    // The panel left out is the first one the two layouts differ in (a
    // narrow panel may lie turned, so its bounds do not show it narrow).
    int sliver = 0;
    while (sliver < panels - 1 && std::fabs(whole.Panels->GetContour(sliver)->GetAreaWithHoles(false) -
                                            cut.Panels->GetContour(sliver)->GetAreaWithHoles(false)) < 1e-6)
      ++sliver;
    EXPECT_LE(whole.Panels->GetContour(sliver)->GetAreaWithHoles(false) * 1.07 * 1.07, c.limit * 400 + 1e-6);
    const int fromTop = numbering == 1 ? panels - 1 - sliver : sliver;
    EXPECT_EQ(c.where, fromTop == 0 ? Where::Top : fromTop == panels - 1 ? Where::Bottom : Where::Middle);
    const CIndexMultiFacture* dropped = whole.TextureAreas->FindByKey(sliver);
    ASSERT_NE(dropped, nullptr);

    // The others keep their materials and their film.
    for (int i = 0, j = 0; i < panels; ++i) {
      if (i == sliver) continue;
      const CIndexMultiFacture* before = whole.TextureAreas->FindByKey(i);
      const CIndexMultiFacture* after = cut.TextureAreas->FindByKey(j++);
      ASSERT_TRUE(before && after);
      EXPECT_EQ(after->MaterialIndex, before->MaterialIndex) << "panel " << i;
      EXPECT_NEAR(after->FilmArea, before->FilmArea, 1e-6) << "panel " << i;
    }
    std::vector<double> expected = FilmByMaterial(whole, count);
    if (dropped->MaterialIndex >= 0) expected[static_cast<std::size_t>(dropped->MaterialIndex)] -= dropped->FilmArea;
    const std::vector<double> film = FilmByMaterial(cut, count);
    double total = 0;
    for (int i = 0; i < count; ++i) {
      EXPECT_NEAR(film[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)], 1e-6) << "material " << i;
      total += film[static_cast<std::size_t>(i)];
    }
    // Panels past the last material are laid on the layout's own roll.
    for (const CIndexMultiFacture* e : *cut.TextureAreas)
      if (e->MaterialIndex < 0) total += e->FilmArea;
    EXPECT_NEAR(total, cut.FilmArea, 1e-6);
  }
}

// Rolls of 139.1 cm stretched lay strips of 130 cm of film; 2 cm are left
// over at the top of a room 280.2 cm high, or at the bottom with the first
// seam 2 cm up from AB. A middle strip's only panel cannot be narrow (a room
// that reaches past both its seams crosses it whole); a narrow one stands
// beside a full one where the left arm of a U ends 2 cm past a seam.
INSTANTIATE_TEST_SUITE_P(
    Slivers, CutLayoutSliver,
    ::testing::Values(SliverCase{"TopOneMaterial", {139.1}, 280.2, false, 3, Where::Top},
                      SliverCase{"TopTwoMaterials", {139.1, 139.1}, 280.2, false, 3, Where::Top},
                      SliverCase{"TopThreeMaterials", {139.1, 139.1, 139.1}, 280.2, false, 3, Where::Top},
                      SliverCase{"TopOneMaterialFromTheBottom", {139.1}, 280.2, true, 3, Where::Top},
                      SliverCase{"TopTwoMaterialsFromTheBottom", {139.1, 139.1}, 280.2, true, 3, Where::Top},
                      SliverCase{"BottomThreeMaterials", {139.1, 139.1, 139.1}, 280.2, false, 3, Where::Bottom, 2},
                      SliverCase{"BottomThreeMaterialsFromTheBottom", {139.1, 139.1, 139.1}, 280.2, true, 3,
                                 Where::Bottom, 2},
                      SliverCase{"MiddleBesideAFullPanel", {139.1, 139.1, 139.1}, 0, false, 3, Where::Middle, 0,
                                 {{0, 0}, {400, 0}, {400, 350}, {300, 350}, {300, 100}, {100, 100}, {100, 141.1},
                                  {0, 141.1}}}),
    [](const auto& param) { return std::string(param.param.name); });

// The film of each material is the ceiling inside the strips cut at that
// material's work width, worked out here apart from the layout: seams on
// the lattice of the first material's width through the segment, the first
// strip at the binding side starting beyond the ceiling, each further strip
// as high as the next material's work width (the stretched roll once the
// materials run out); a strip holding under 100 cm2 of ceiling uses up no
// material and is charged to the one cut after it.
struct MaterialStripCase {
  const char* name;
  std::vector<std::pair<double, double>> outline;
  std::vector<std::vector<std::pair<double, double>>> holes;
  std::string segment;               // horizontal: the frame is the room's own
  std::vector<double> workWidths;    // one material each
};

void PrintTo(const MaterialStripCase& c, std::ostream* os) { *os << c.name; }

// The part of a polygon between two horizontal lines (one clip per line;
// a polygon cut into pieces keeps them joined by edges of no area).
std::vector<std::pair<double, double>> ClipBand(const std::vector<std::pair<double, double>>& polygon, double y1,
                                                double y2) {
  std::vector<std::pair<double, double>> points = polygon;
  for (const auto& [y, above] : {std::pair{y1, true}, std::pair{y2, false}}) {
    std::vector<std::pair<double, double>> kept;
    const auto inside = [&, y = y, above = above](const std::pair<double, double>& q) {
      return above ? q.second >= y : q.second <= y;
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto& a = points[i];
      const auto& b = points[(i + 1) % points.size()];
      if (inside(a)) kept.push_back(a);
      if (inside(a) != inside(b)) {
        const double t = (y - a.second) / (b.second - a.second);
        kept.emplace_back(a.first + t * (b.first - a.first), y);
      }
    }
    points = std::move(kept);
  }
  return points;
}

double PolygonArea(const std::vector<std::pair<double, double>>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const auto& a = polygon[i];
    const auto& b = polygon[(i + 1) % polygon.size()];
    twice += a.first * b.second - b.first * a.second;
  }
  return std::fabs(twice) / 2;
}

// Ceiling area per material (the last entry: strips past the materials).
std::vector<double> ExpectedAreaByMaterial(const MaterialStripCase& c, double y0, double wst, bool bottomUp) {
  const int count = static_cast<int>(c.workWidths.size());
  double lo = 1e9, hi = -1e9;
  for (const auto& [x, y] : c.outline) {
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  const double first = c.workWidths.empty() ? wst : c.workWidths[0];
  double edge = y0;
  if (bottomUp) {
    while (edge >= lo) edge -= first;
    while (edge + first < lo) edge += first;
  } else {
    while (edge <= hi) edge += first;
    while (edge - first > hi) edge -= first;
  }
  std::vector<double> areas(static_cast<std::size_t>(count) + 1, 0.0);
  int m = 0;
  while (bottomUp ? edge < hi : edge > lo) {
    const double height = m < count ? c.workWidths[static_cast<std::size_t>(m)] : wst;
    const double next = bottomUp ? edge + height : edge - height;
    double area = PolygonArea(ClipBand(c.outline, std::min(edge, next), std::max(edge, next)));
    for (const auto& hole : c.holes) area -= PolygonArea(ClipBand(hole, std::min(edge, next), std::max(edge, next)));
    areas[static_cast<std::size_t>(m < count ? m : count)] += area;
    if (area >= 100) ++m;
    edge = next;
  }
  return areas;
}

// The room-size area of each material's panels against `expected`; every
// panel billed at its own material's roll (320 past the materials).
void ExpectAreasByMaterial(const CutLayout& layout, const CMaterialArray& materials,
                           const std::vector<double>& expected) {
  const int count = materials.Count();
  std::vector<double> areas(static_cast<std::size_t>(count) + 1, 0.0);
  for (int i = 0; i < layout.Panels->Count(); ++i) {
    const CIndexMultiFacture* e = layout.TextureAreas->FindByKey(i);
    ASSERT_NE(e, nullptr) << "panel " << i;
    const int index = e->MaterialIndex < 0 ? count : e->MaterialIndex;
    areas[static_cast<std::size_t>(index)] += e->AreaStretched;
    const double roll = e->MaterialIndex < 0 ? 320 : materials.GetMaterial(e->MaterialIndex)->Width;
    EXPECT_NEAR(e->FilmArea, e->Length * roll, 1e-6) << "panel " << i;
  }
  for (int i = 0; i <= count; ++i)
    EXPECT_NEAR(areas[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)], 0.5)
        << (i < count ? "material " + std::to_string(i) : std::string("past the materials"));
}

CMaterialArray MaterialsOfWorkWidths(const std::vector<double>& workWidths) {
  CMaterialArray materials;
  for (std::size_t i = 0; i < workWidths.size(); ++i) {
    auto m = std::make_unique<CMaterial>();
    m->ID = "W" + std::to_string(i);
    m->Width = std::floor(workWidths[i] / 1.07);
    m->WorkWidth = workWidths[i];
    materials.Add(std::move(m));
  }
  return materials;
}

class CutLayoutMaterialStrips : public ::testing::TestWithParam<MaterialStripCase> {};

TEST_P(CutLayoutMaterialStrips, EachMaterialIsChargedTheStripsCutAtItsWidth) {
  const MaterialStripCase& c = GetParam();
  const CMaterialArray materials = MaterialsOfWorkWidths(c.workWidths);
  CPointArray room = Polygon(c.outline);
  for (const auto& hole : c.holes) {
    auto h = std::make_unique<CPointArray>();
    for (auto [x, y] : hole) h->AddPoint("h", x, y);
    room.Holes->Add(std::move(h));
  }
  std::string n1, n2;
  SplitLineName(c.segment, n1, n2);
  const double y0 = room.FindByName(n1)->Y;
  ASSERT_EQ(y0, room.FindByName(n2)->Y) << "the frame must be the room's own";

  for (bool bottomUp : {false, true}) {
    SCOPED_TRACE(bottomUp ? "bound from the bottom" : "bound from the top");
    LayoutParams p = Film130();
    p.Width = 320;  // the layout's own roll, for the strips past the materials
    p.Segment = c.segment;
    p.Multi = true;
    p.BottomUp = bottomUp;
    p.MultiMaterials = &materials;
    const CutLayout layout = BuildLayout(room, nullptr, p);
    ASSERT_EQ(layout.Status, LayoutStatus::Done);
    const std::vector<double> expected = ExpectedAreaByMaterial(c, y0, 342.4, bottomUp);

    ExpectAreasByMaterial(layout, materials, expected);
  }
}

// The room of the report: a gable at the top, three materials.
const std::vector<std::pair<double, double>> kGable = {{0, 0}, {500, 0}, {500, 400}, {250, 520}, {0, 400}};
// The same gable at the bottom, the segment across its foot.
const std::vector<std::pair<double, double>> kGableBelow = {{0, 120}, {250, 0}, {500, 120}, {500, 520}, {0, 520}};

INSTANTIATE_TEST_SUITE_P(
    Rooms, CutLayoutMaterialStrips,
    ::testing::Values(
        MaterialStripCase{"GableOneMaterial", kGable, {}, "AB", {139.1}},
        MaterialStripCase{"GableTwoMaterials", kGable, {}, "AB", {139.1, 214}},
        MaterialStripCase{"GableThreeMaterials", kGable, {}, "AB", {139.1, 214, 160.5}},
        MaterialStripCase{"GableBelowOneMaterial", kGableBelow, {}, "AC", {160.5}},
        MaterialStripCase{"GableBelowTwoMaterials", kGableBelow, {}, "AC", {214, 139.1}},
        MaterialStripCase{"GableBelowThreeMaterials", kGableBelow, {}, "AC", {139.1, 214, 160.5}},
        // 0.2 cm of ceiling above the last seam, and at the foot.
        MaterialStripCase{"SliverAtTheTop", {{0, 0}, {400, 0}, {400, 278.4}, {0, 278.4}}, {}, "AB", {139.1, 139.1}},
        MaterialStripCase{"SliverAtTheFoot", {{0, -0.2}, {400, -0.2}, {400, 278.2}, {0, 278.2}}, {}, "AB",
                          {139.1, 139.1, 160.5}},
        // A low gable whose tip alone, under 100 cm2, is beyond the last seam.
        MaterialStripCase{"GableTipAlone", {{0, 0}, {500, 0}, {500, 417}, {250, 418.3}, {0, 417}}, {}, "AB",
                          {139.1, 214, 160.5}},
        // A cut-out across a seam and one inside a strip.
        MaterialStripCase{"CutOuts",
                          kGable,
                          {{{100, 120}, {180, 120}, {180, 160}, {100, 160}}, {{300, 250}, {360, 250}, {330, 300}}},
                          "AB",
                          {139.1, 214, 160.5}}),
    [](const auto& param) { return std::string(param.param.name); });

// The workshop's own sheets keep the panels where they lie on the ceiling,
// yet print the film they take: the totals and the material records are
// those of the film pieces the cutting page makes (a narrow top piece turned
// to save film, panels numbered from either end, the firm's cut widths).
TEST(CutLayoutMulti, WorkshopSheetKeepsPanelsInPlaceButCountsTheFilm) {
  const CMaterialArray materials = ThreeMaterials(139.1);
  // Two full strips under a triangle that saves film when turned.
  const CPointArray room =
      Polygon({{0, 0}, {400, 0}, {400, 278.2}, {350, 328.2}, {300, 278.2}, {0, 278.2}});
  for (bool bottomUp : {false, true}) {
    for (int numbering : {0, 1}) {
      for (bool firm : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "bottom up " << bottomUp << ", numbering " << numbering << ", firm "
                                          << firm);
        LayoutParams p = Film130();
        p.Multi = true;
        p.BottomUp = bottomUp;
        p.MultiMaterials = &materials;
        p.TypeNamePolotna = numbering;
        p.Firm = firm;
        const CutLayout cut = BuildLayout(room, nullptr, p);
        p.WorkshopSheetDown = true;
        p.CuttingPageShown = false;
        const CutLayout sheet = BuildLayout(room, nullptr, p);
        ASSERT_EQ(cut.Status, LayoutStatus::Done);
        ASSERT_EQ(sheet.Status, LayoutStatus::Done);
        const int n = cut.Panels->Count();
        ASSERT_EQ(n, 3);
        ASSERT_EQ(sheet.Panels->Count(), n);

        p.Optimize = false;
        EXPECT_LT(cut.FilmLength, BuildLayout(room, nullptr, p).FilmLength);  // the triangle was turned
        EXPECT_NEAR(sheet.FilmArea, cut.FilmArea, 1e-6);
        EXPECT_NEAR(sheet.FilmLength, cut.FilmLength, 1e-9);
        ASSERT_EQ(sheet.TextureAreas->Count(), cut.TextureAreas->Count());
        for (int i = 0; i < cut.TextureAreas->Count(); ++i) {
          const CIndexMultiFacture& a = *cut.TextureAreas->GetEntry(i);
          const CIndexMultiFacture& b = *sheet.TextureAreas->GetEntry(i);
          EXPECT_EQ(b.MaterialIndex, a.MaterialIndex);
          EXPECT_GT(b.FilmArea, 0);
          EXPECT_NEAR(b.Length, a.Length, 1e-9);
          EXPECT_NEAR(b.FilmArea, a.FilmArea, 1e-6);
          EXPECT_NEAR(b.Area, a.Area, 1e-6);
          EXPECT_NEAR(b.AreaStretched, a.AreaStretched, 1e-6);
          // Keyed to the panels as each list holds them.
          EXPECT_EQ(b.Panel, numbering == 1 ? n - 1 - a.Panel : a.Panel);
        }
        // The sheet's panels are the strips as they lie on the ceiling in
        // the layout frame: neither moved nor shrunk nor turned.
        CFloatPoint roomLo, roomHi, lo, hi;
        sheet.CutContour->GetBounds(roomLo, roomHi);
        sheet.Panels->GetBounds(lo, hi);
        EXPECT_NEAR(lo.X, roomLo.X, 1e-9);
        EXPECT_NEAR(lo.Y, roomLo.Y, 1e-9);
        EXPECT_NEAR(hi.X, roomHi.X, 1e-9);
        EXPECT_NEAR(hi.Y, roomHi.Y, 1e-9);
        std::vector<double> lengths;
        for (const CFloatPointArray* panel : *sheet.Panels) lengths.push_back(PanelSize(*panel).length);
        std::sort(lengths.begin(), lengths.end());
        EXPECT_THAT(lengths, Pointwise(DoubleNear(1e-9), std::vector<double>{100, 400, 400}));
        EXPECT_NEAR(RoomSizeArea(sheet, LayoutParams()), room.GetArea(), 1e-6);
      }
    }
  }
}

// A working width of 0 would never end the scan; such a strip takes the
// stretched roll instead.
TEST(CutLayoutMulti, ZeroWorkingWidthIsCapped) {
  // Nor is a working width under a centimetre a strip of film.
  for (double workWidth : {0.0, 0.0001, 0.5, -10.0}) {
    const CMaterialArray materials = ThreeMaterials(workWidth);
    LayoutParams p = Film130();
    p.Multi = true;
    p.MultiMaterials = &materials;
    const CutLayout layout = BuildLayout(Rect(0, 0, 400, 300), nullptr, p);
    ASSERT_EQ(layout.Status, LayoutStatus::Done) << workWidth;
    EXPECT_THAT(SeamLevels(layout), Pointwise(DoubleNear(1e-9), std::vector<double>{278.2, 139.1, 0})) << workWidth;
  }
}

// A star-shaped room around the origin with square and triangular cut-outs
// near its middle, none touching another.
CPointArray RandomRoom(std::mt19937& rng) {
  std::uniform_int_distribution<int> cornerCount(4, 14);
  std::uniform_real_distribution<double> radius(250, 650);
  std::uniform_real_distribution<double> jitter(0.1, 0.9);
  const int n = cornerCount(rng);
  CPointArray room;
  for (int i = 0; i < n; ++i) {
    const double angle = (i + jitter(rng)) * 2 * M_PI / n;
    const double r = radius(rng);
    room.AddPoint(CornerLabel(i + 1), vx::RoundTo(r * std::cos(angle), -1), vx::RoundTo(r * std::sin(angle), -1));
  }
  // Cells of 80 cm within 160 cm of the middle, one cut-out at most each.
  std::uniform_int_distribution<int> holeCount(1, 4);
  std::uniform_real_distribution<double> size(15, 60);
  std::uniform_real_distribution<double> place(0, 1);
  std::vector<int> cells = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::shuffle(cells.begin(), cells.end(), rng);
  const int holes = holeCount(rng);
  for (int h = 0; h < holes; ++h) {
    const double s = size(rng);
    const double x = -160 + (cells[h] % 4) * 80 + place(rng) * (80 - s);
    const double y = -160 + (cells[h] / 4) * 80 + place(rng) * (80 - s);
    // Cut-outs keep 5 cm off the walls.
    const ClipperLib::Path cell = {ToClipperPoint(x - 5, y - 5), ToClipperPoint(x + s + 5, y - 5),
                                   ToClipperPoint(x + s + 5, y + s + 5), ToClipperPoint(x - 5, y + s + 5)};
    if (cutting::ClipPolygons({cell}, room.ToGpcPolygon(), ClipperLib::ctDifference).size() > 0) continue;
    if (h % 2 == 0)
      AddHole(room, {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}});
    else
      AddHole(room, {{x, y}, {x + s, y + s * 0.3}, {x + s * 0.4, y + s}});
  }
  // A film cut across a free cell, and a cut of one point in the next.
  const double cx = -160 + (cells[holes] % 4) * 80 + 10;
  const double cy = -160 + (cells[holes] / 4) * 80 + 10;
  AddHole(room, {{cx, cy}, {cx + place(rng) * 60, cy + 60}});
  AddHole(room, {{-160 + (cells[holes + 1] % 4) * 80 + 40, -160 + (cells[holes + 1] / 4) * 80 + 40}});
  return room;
}

double NetArea(const CPointArray& room) { return room.GetArea() - room.Holes->GetArea(); }

// Whatever the room, the layout kind and the materials (one roll, or one
// per strip bound from the top or from the bottom), the panels made back to
// room size cover the room exactly once.
TEST(CutLayoutProperty, PanelsCoverTheRoomOnce) {
  CMaterialArray materials;
  for (double workWidth : {100.0, 139.1, 200.0}) {
    auto m = std::make_unique<CMaterial>();
    m->Width = 130;
    m->WorkWidth = workWidth;
    materials.Add(std::move(m));
  }
  std::mt19937 rng(20240611);
  const LayoutKind kinds[] = {LayoutKind::PanelsParallel,       LayoutKind::PanelsPerpendicular,
                              LayoutKind::PanelOnSegmentCentre, LayoutKind::SeamOnSegmentCentre,
                              LayoutKind::PanelOnRoomCentre,    LayoutKind::SeamOnRoomCentre};
  std::uniform_int_distribution<int> side(0, 3);
  std::uniform_real_distribution<double> shift(0, 200);
  for (int room = 0; room < 300; ++room) {
    const CPointArray contour = RandomRoom(rng);
    const double expected = NetArea(contour);
    for (LayoutKind kind : kinds) {
      LayoutParams p = Film130(kind);
      const int n = contour.Count();
      const int s = side(rng) % n;
      p.Segment = CornerLabel(s + 1) + CornerLabel((s + 1) % n + 1);
      p.Shift = shift(rng);
      p.ShiftUp = room % 2 == 0;
      p.StretchMethod = room % 3 == 0 ? 1 : 0;
      for (int mode = 0; mode < 2; ++mode) {
        p.Multi = mode == 1;
        p.BottomUp = room % 2 == 1;
        p.MultiMaterials = &materials;
        const CutLayout layout = BuildLayout(contour, nullptr, p);
        ASSERT_EQ(layout.Status, LayoutStatus::Done) << "room " << room;
        ASSERT_NEAR(RoomSizeArea(layout, p), expected, expected * 0.001)
            << "room " << room << " kind " << static_cast<int>(kind) << " segment " << p.Segment
            << (p.Multi ? p.BottomUp ? " materials from the bottom" : " materials from the top" : "");
      }
    }
  }
}

// The same on rooms of every shape, laid against any side: the strips are
// worked out on the contour as the layout turned it.
TEST(CutLayoutProperty, EachMaterialIsChargedTheStripsCutAtItsWidth) {
  const CMaterialArray materials = MaterialsOfWorkWidths({139.1, 214, 160.5});
  std::mt19937 rng(4401);
  for (int room = 0; room < 60; ++room) {
    const CPointArray contour = RandomRoom(rng);
    LayoutParams p = Film130();
    p.Width = 320;
    const int s = room % contour.Count();
    p.Segment = CornerLabel(s + 1) + CornerLabel((s + 1) % contour.Count() + 1);
    p.Multi = true;
    p.MultiMaterials = &materials;
    for (bool bottomUp : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "room " << room << " segment " << p.Segment
                                        << (bottomUp ? " from the bottom" : " from the top"));
      p.BottomUp = bottomUp;
      const CutLayout layout = BuildLayout(contour, nullptr, p);
      ASSERT_EQ(layout.Status, LayoutStatus::Done);
      MaterialStripCase turned{"", {}, {}, p.Segment, {139.1, 214, 160.5}};
      for (const CPoint* v : *layout.CutContour) turned.outline.emplace_back(v->X, v->Y);
      for (const CPointArray* hole : *layout.CutContour->Holes) {
        turned.holes.emplace_back();
        for (const CPoint* v : *hole) turned.holes.back().emplace_back(v->X, v->Y);
      }
      std::string n1, n2;
      SplitLineName(p.Segment, n1, n2);
      const double y0 = layout.CutContour->FindByName(n1)->Y;
      ExpectAreasByMaterial(layout, materials, ExpectedAreaByMaterial(turned, y0, 342.4, bottomUp));
    }
  }
}

}  // namespace
