// Ellipse and half-ellipse outlines, and the step-by-step build answered
// through the scripted message box.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "basedraw/mainfixture.h"
#include "basedraw/outlinetools.h"
#include "basedraw/rooms.h"
#include "basedraw/tapedrooms.h"
#include "model/roundshapes.h"

namespace {

using Names = std::vector<std::string>;

class EllipseTest : public MainWindowFixture {
 protected:
  void Ellipse(const std::string& count, const std::string& r1, const std::string& r2, bool half = false) {
    fm->dxBCountPointByEllipse.SetText(count);
    fm->dxBCountPointByEllipse.Exit();
    fm->dxBR1ByEllipse.SetText(r1);
    fm->dxBR1ByEllipse.Exit();
    fm->dxBR2ByEllipse.SetText(r2);
    fm->dxBR2ByEllipse.Exit();
    (half ? fm->dxBBuildByPolCircle : fm->dxBBuildByCircle).Click();
  }
  void AddLamp() {
    auto group = std::make_unique<CLampArray>();
    group->Add(std::make_unique<CLamp>(1, 50, 50));
    fm->Lamps->Add(std::move(group));
  }
  Names LinesText() const {
    Names texts;
    for (const CLine* line : *fm->Lines) texts.push_back(line->Name + " " + vx::FormatFloat(line->Length));
    return texts;
  }
};

TEST(EllipseCorners, FourCornersOnACircleWithPiAs314) {
  CPointArray corners;
  ASSERT_TRUE(EllipseCorners(4, 100, 100, false, corners));
  const double expected[4][2] = {{100, 0}, {0.0796, 100}, {-99.9999, 0.1593}, {-0.2389, -99.9997}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(corners.GetPoint(i)->X, expected[i][0]) << i;
    EXPECT_DOUBLE_EQ(corners.GetPoint(i)->Y, expected[i][1]) << i;
  }
  // Corners closer than 0.1 cm are refused, not left out.
  CPointArray tiny;
  EXPECT_FALSE(EllipseCorners(100, 0.5, 0.5, false, tiny));
}

TEST_F(EllipseTest, TheLinesAreTheSidesAndAFanFromTheFirstCorner) {
  Ellipse("4", "100", "100");
  EXPECT_EQ(LinesText(), (Names{"AB 141.37", "BC 141.37", "CD 141.37", "AD 141.59", "AC 200"}));
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_EQ(fm->CornerCount, 4);
  EXPECT_EQ(fm->dxBECountPoints.Text(), "4");
  EXPECT_EQ(fm->dxBEWord.Text(), "D");
  Ellipse("3", "100", "100");
  EXPECT_EQ(fm->Lines->Count(), 3);
  // A second radius of 0 makes a circle.
  Ellipse("6", "150", "0");
  EXPECT_EQ(fm->dxBR2ByEllipse.Text(), "150");
  EXPECT_EQ(fm->Lines->Count(), 9);
  EXPECT_TRUE(fm->BaseBuilt);
  // Nothing typed was replaced: nothing to undo.
  EXPECT_EQ(fm->UndoList->Count(), 0);
}

TEST_F(EllipseTest, BadRadiiAreRefusedBeforeAnythingIsLost) {
  Rectangle();
  AddLamp();
  const double area = fm->BaseArea;
  for (const auto& [r1, r2, text] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"0", "0", "Радиус окружности не может быть равен нулю!"},
           {"0", "100", "Радиус окружности не может быть равен нулю!"},
           {"0.01", "0.01", "Не удалось построить эллипс!"}}) {
    services.Messages.clear();
    Ellipse("40", r1, r2);
    ASSERT_EQ(services.Messages.size(), 1u) << r1 << " " << r2;
    EXPECT_EQ(services.Messages[0].Text, text);
    EXPECT_EQ(fm->Lamps->Count(), 1);
    EXPECT_EQ(fm->CornerCount, 4);
    EXPECT_EQ(fm->BaseArea, area);
  }
}

TEST_F(EllipseTest, AHalfEllipseRecordsItsCurvedLength) {
  AddLamp();
  Ellipse("5", "200", "100", true);
  ASSERT_TRUE(fm->BaseBuilt);
  EXPECT_EQ(fm->Lamps->Count(), 0);
  const CPointArray& p = *fm->BasePoints;
  EXPECT_NEAR(fm->BaseCurveLength, p.GetPerimeter() - p.DistanceBetween(0, 4), 1e-9);
  EXPECT_NEAR(fm->Lines->FindByName("AE")->Length, 400, 0.01);
}

TEST_F(EllipseTest, ACountAboveWhatAFileHoldsIsRefusedNamingTheLimit) {
  Rectangle();
  const double area = fm->BaseArea;
  services.Messages.clear();
  Ellipse("3201", "300", "200");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Количество углов эллипса не может быть больше 3200!");
  // Never cut silently: the count stays as typed, the room as it was.
  EXPECT_EQ(fm->dxBCountPointByEllipse.Text(), "3201");
  EXPECT_EQ(fm->CornerCount, 4);
  EXPECT_EQ(fm->BaseArea, area);
  fm->dxBCountPointByEllipse.SetText("2");
  fm->dxBCountPointByEllipse.Exit();
  EXPECT_EQ(fm->dxBCountPointByEllipse.Text(), "3");
  std::string key = "\r";
  fm->dxBR1ByEllipse.SetText("12");
  EXPECT_TRUE(fm->dxBR1ByEllipse.FilterKey(key));
  key = ",";
  EXPECT_TRUE(fm->dxBR1ByEllipse.FilterKey(key));
  EXPECT_EQ(key, ".");
  key = "x";
  EXPECT_FALSE(fm->dxBR1ByEllipse.FilterKey(key));
}

// Twice the signed area of an outline; negative when clockwise (y up).
double TwiceSignedArea(const CPointArray& p) {
  double s = 0;
  for (int i = 0; i < p.Count(); ++i) {
    const CPoint& a = *p.GetPoint(i);
    const CPoint& b = *p.NextByIndex(i);
    s += a.X * b.Y - b.X * a.Y;
  }
  return s;
}

TEST_F(EllipseTest, EveryCountGivesTheInscribedPolygon) {
  // Whole and half, four pairs of radii, 3 to 60 corners and three large
  // counts: the outline is the polygon inscribed in the ellipse, in the
  // standard position, with no corner turned inward.
  std::vector<int> counts;
  for (int n = 3; n <= 60; ++n) counts.push_back(n);
  counts.insert(counts.end(), {600, 1000, 3200});
  const std::pair<const char*, const char*> radii[] = {{"250", "250"}, {"300", "200"}, {"500", "300"}, {"200", "300"}};
  for (const bool half : {false, true})
    for (const auto& [r1, r2] : radii)
      for (const int n : counts) {
        SCOPED_TRACE(testing::Message() << (half ? "half " : "whole ") << r1 << "/" << r2 << ", " << n << " corners");
        Ellipse(std::to_string(n), r1, r2, half);
        ASSERT_TRUE(fm->BaseBuilt);
        CPointArray inscribed;
        ASSERT_TRUE(EllipseCorners(n, std::stod(r1), std::stod(r2), half, inscribed));
        const double expected = inscribed.GetArea();
        const CPointArray& p = *fm->BasePoints;
        ASSERT_EQ(p.Count(), n);
        EXPECT_NEAR(fm->BaseArea, expected, expected * 1e-4);
        EXPECT_EQ(p.GetPoint(0)->X, 0);
        EXPECT_EQ(p.GetPoint(0)->Y, 0);
        EXPECT_NEAR(p.GetPoint(1)->X, 0, 1e-9);
        EXPECT_GT(p.GetPoint(1)->Y, 0);
        EXPECT_LT(TwiceSignedArea(p), 0);
        int inward = 0;
        for (int i = 0; i < n; ++i) {
          const CPoint& a = *p.PrevByIndex(i);
          const CPoint& b = *p.GetPoint(i);
          const CPoint& c = *p.NextByIndex(i);
          inward += (b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X) > 1e-9 ? 1 : 0;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(fm->Lines->Count(), 2 * n - 3);
        EXPECT_FALSE(fm->LCalcError.Visible() && fm->LCalcError.FontColor() == vx::kRed);
      }
}

TEST_F(EllipseTest, ALargeEllipseIsSavedAndOpenedAgain) {
  Ellipse("3200", "1000", "1000");
  ASSERT_TRUE(fm->BaseBuilt);
  ASSERT_EQ(fm->Lines->Count(), 2 * 3200 - 3);
  const double area = fm->BaseArea;
  const std::string path = (std::filesystem::temp_directory_path() / "vx_ellipse_3200.vx").string();
  ASSERT_TRUE(fm->WriteCeilingFile(path));
  fm->dxBarLargeButton1.Click();  // a new document
  ASSERT_EQ(fm->CornerCount, 0);
  ASSERT_TRUE(fm->OpenCeilingFile(path));
  std::filesystem::remove(path);
  EXPECT_EQ(fm->CornerCount, 3200);
  // Opened, the room is built from its lines, which were rounded to 0.01.
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_NEAR(fm->BaseArea, area, area * 1e-4);
  EXPECT_EQ(fm->dxBCountPointByEllipse.Text(), "3200");
  EXPECT_EQ(fm->TVSLine.Count(), 3200);
}

// --- round outlines told apart

// The outline turned by `angle` about the origin, mirrored with `mirror`,
// its corners listed from `first` on, backwards with `back`.
CPointArray Moved(const CPointArray& p, double angle, bool mirror, int first, bool back) {
  CPointArray out;
  const int n = p.Count();
  for (int k = 0; k < n; ++k) {
    const CPoint& v = *p.GetPoint(((back ? first - k : first + k) % n + n) % n);
    const double x = mirror ? -v.X : v.X;
    out.AddPoint(v.Name, x * std::cos(angle) - v.Y * std::sin(angle), x * std::sin(angle) + v.Y * std::cos(angle));
  }
  return out;
}

// Where the centre of the ellipse the corners were inscribed in lies in the
// drawing built from them: the builder puts the first corner at the origin,
// the second straight above it, and runs the corners clockwise.
std::pair<double, double> BuiltCentre(const CPointArray& inscribed) {
  const CPoint &a = *inscribed.GetPoint(0), &b = *inscribed.GetPoint(1);
  const double turn = M_PI / 2 - std::atan2(b.Y - a.Y, b.X - a.X);
  const double x = -a.X * std::cos(turn) + a.Y * std::sin(turn), y = -a.X * std::sin(turn) - a.Y * std::cos(turn);
  return {-x, y};
}

// The moved outline is found round with the radii and the centre (turned by
// `angle` about the origin, mirrored with `mirror`) it was built with.
void ExpectRound(const CPointArray& outline, double r1, double r2, std::pair<double, double> centre, double angle,
                 bool mirror) {
  const RoundShape shape = FindRoundShape(outline);
  ASSERT_TRUE(shape.Round);
  EXPECT_EQ(shape.Circle, r1 == r2);
  const double longer = std::max(r1, r2), shorter = std::min(r1, r2);
  EXPECT_NEAR(shape.R1, longer, 0.002 * longer);
  EXPECT_NEAR(shape.R2, shorter, 0.002 * longer);
  const double x = mirror ? -centre.first : centre.first, y = centre.second;
  EXPECT_NEAR(shape.Centre.X, x * std::cos(angle) - y * std::sin(angle), 0.002 * longer);
  EXPECT_NEAR(shape.Centre.Y, x * std::sin(angle) + y * std::cos(angle), 0.002 * longer);
}

TEST_F(EllipseTest, EveryBuiltCircleAndEllipseIsRoundTurnedMirroredOrFromAnyCorner) {
  // Odd and even counts, round to flat, the second radius the longer now
  // and then: the sizes the sheets label.
  std::mt19937 rng(7210);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const int count = PropertyCount(24);
  int built = 0;
  for (int k = 0; k < count; ++k) {
    const int n = std::uniform_int_distribution<int>(12, k % 3 ? 240 : 1200)(rng);
    const double r1 = std::round(uniform(20, 600));
    const double r2 = k % 4 == 0 ? r1 : std::round(std::max(10.0, r1 * uniform(0.08, 1.3)));
    SCOPED_TRACE(testing::Message() << n << " corners, " << r1 << " / " << r2);
    Ellipse(std::to_string(n), vx::FormatFloat(r1), vx::FormatFloat(r2));
    CPointArray inscribed;
    // Corners closer than a millimetre are refused, and no room is built.
    if (!EllipseCorners(n, r1, r2, false, inscribed)) continue;
    ASSERT_TRUE(fm->BaseBuilt);
    ++built;
    const auto [cx, cy] = BuiltCentre(inscribed);
    for (int variant = 0; variant < 4; ++variant) {
      const double angle = uniform(-M_PI, M_PI);
      const bool mirror = variant % 2 == 1, back = variant >= 2;
      const int first = std::uniform_int_distribution<int>(0, n - 1)(rng);
      SCOPED_TRACE(testing::Message() << "turned " << angle << (mirror ? ", mirrored" : "") << ", from corner "
                                      << first << (back ? " backwards" : ""));
      const CPointArray moved = Moved(*fm->BasePoints, angle, mirror, first, back);
      ASSERT_NO_FATAL_FAILURE(ExpectRound(moved, r1, r2, {cx, cy}, angle, mirror));
    }
  }
  EXPECT_GT(built, count / 2);
}

TEST_F(EllipseTest, NoOtherRoomIsRound) {
  std::mt19937 rng(7211);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const int count = PropertyCount(24);
  const auto outline = [](const std::vector<XY>& corners) {
    CPointArray p;
    for (std::size_t i = 0; i < corners.size(); ++i)
      p.AddPoint(CPointArray::PointNameByIndex(static_cast<int>(i)), corners[i].x, corners[i].y);
    return p;
  };
  for (int k = 0; k < count; ++k) {
    const int n = std::uniform_int_distribution<int>(16, 200)(rng);
    const double r1 = std::round(uniform(150, 500)), r2 = std::round(r1 * uniform(0.2, 1));
    SCOPED_TRACE(testing::Message() << n << " corners, " << r1 << " / " << r2);
    // A half ellipse the program builds: its diameter is a wall.
    Ellipse(std::to_string(n), vx::FormatFloat(r1), vx::FormatFloat(r2), true);
    ASSERT_TRUE(fm->BaseBuilt);
    EXPECT_FALSE(FindRoundShape(*fm->BasePoints).Round) << "half ellipse";
    // An arc of a whole one, closed by its chord: a piece a seam cut off.
    Ellipse(std::to_string(n), vx::FormatFloat(r1), vx::FormatFloat(r2));
    ASSERT_TRUE(fm->BaseBuilt);
    const int first = std::uniform_int_distribution<int>(0, n - 1)(rng);
    const int kept = std::uniform_int_distribution<int>(12, n - 2)(rng);
    CPointArray piece;
    for (int i = 0; i < kept; ++i) {
      const CPoint& v = *fm->BasePoints->GetPoint((first + i) % n);
      piece.AddPoint(v.Name, v.X, v.Y);
    }
    EXPECT_FALSE(FindRoundShape(piece).Round) << kept << " corners from " << first;
    // Corners on an ellipse a measurer spaced by eye, as a near-round room
    // is taped: each within a sixth of a step of where even steps put it.
    std::vector<XY> taped;
    for (int i = 0; i < n; ++i) {
      const double t = -2 * M_PI * (i + uniform(-0.15, 0.15)) / n;
      taped.push_back({r1 * std::cos(t), r2 * std::sin(t)});
    }
    EXPECT_FALSE(FindRoundShape(outline(taped)).Round) << "taped";
    // A bay: a rectangle whose far wall is an arc of evenly spaced corners.
    const double chord = std::round(uniform(300, 600)), rise = std::round(uniform(40, chord / 2));
    const double depth = std::round(uniform(200, 500)), r = (chord * chord / 4 + rise * rise) / (2 * rise);
    const double half = std::asin(chord / 2 / r), top = depth + rise - r;
    std::vector<XY> bay{{0, 0}, {0, depth}};
    const int inner = std::min(n, 40);
    for (int t = 1; t <= inner; ++t) {
      const double a = -half + 2 * half * t / (inner + 1);
      bay.push_back({chord / 2 + r * std::sin(a), top + r * std::cos(a)});
    }
    bay.push_back({chord, depth});
    bay.push_back({chord, 0});
    EXPECT_FALSE(FindRoundShape(outline(bay)).Round) << "bay " << chord << " / " << rise;
  }
  // The near-round rooms once taped.
  for (const TapedRoom& room : kTapedRooms) EXPECT_FALSE(FindRoundShape(outline(room.corners)).Round) << room.what;
}

// --- round outlines printed with corners left out

// How far the corners an outline's copy leaves out stand off the sides
// across them, as a share of the whole outline's mean side: the farthest.
double FarthestLeftOut(const CPointArray& p, const std::vector<bool>& kept) {
  const int n = p.Count();
  const double mean = p.GetPerimeter() / n;
  double farthest = 0;
  for (int a = 0; a < n; ++a) {
    if (!kept[static_cast<std::size_t>(a)]) continue;
    int b = (a + 1) % n;
    while (!kept[static_cast<std::size_t>(b)]) b = (b + 1) % n;
    const CPoint &u = *p.GetPoint(a), &v = *p.GetPoint(b);
    const double dx = v.X - u.X, dy = v.Y - u.Y, chord = std::hypot(dx, dy);
    for (int k = (a + 1) % n; k != b; k = (k + 1) % n) {
      const CPoint& w = *p.GetPoint(k);
      farthest = std::max(farthest, std::abs(dx * (w.Y - u.Y) - dy * (w.X - u.X)) / chord / mean);
    }
  }
  return farthest;
}

CPointArray KeptCorners(const CPointArray& p, const std::vector<bool>& kept) {
  CPointArray out;
  for (int i = 0; i < p.Count(); ++i)
    if (kept[static_cast<std::size_t>(i)]) out.AddPoint(p.GetPoint(i)->Name, p.GetPoint(i)->X, p.GetPoint(i)->Y);
  return out;
}

// Near corners merged as a producer may have the printed outline tidied: a
// corner within `t` cm across and along of the last one kept goes, and the
// last corner when it is that near the first.
std::vector<bool> MergeNear(const CPointArray& p, double t) {
  const int n = p.Count();
  std::vector<bool> kept(static_cast<std::size_t>(n), true);
  const auto near = [&](int i, int j) {
    return std::abs(p.GetPoint(i)->X - p.GetPoint(j)->X) <= t && std::abs(p.GetPoint(i)->Y - p.GetPoint(j)->Y) <= t;
  };
  int last = 0;
  for (int i = 1; i < n; ++i) {
    if (near(last, i)) kept[static_cast<std::size_t>(i)] = false;
    else last = i;
  }
  if (last > 0 && near(0, last)) kept[static_cast<std::size_t>(last)] = false;
  return kept;
}

// The turn of the outline at corner i, in degrees.
double TurnAt(const CPointArray& p, int i) {
  const CPoint &a = *p.PrevByIndex(i), &b = *p.GetPoint(i), &c = *p.NextByIndex(i);
  return std::abs(std::atan2((b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X),
                             (b.X - a.X) * (c.X - b.X) + (b.Y - a.Y) * (c.Y - b.Y))) *
         180 / M_PI;
}

// Drops the corners after kept corner `a` up to the kept corner before the
// first one where `stop` holds of the kept corners `a` and the next
// candidate end and the drop so far; false when no corner went.
template <class Stop>
bool DropRun(const CPointArray& p, int a, int longest, const Stop& stop, std::vector<bool>& kept) {
  const int n = p.Count();
  std::vector<bool> trial(kept);
  bool dropped = false;
  int b = (a + 1) % n;
  for (int run = 0; run < longest; ++run) {
    while (!kept[static_cast<std::size_t>(b)]) b = (b + 1) % n;
    int next = (b + 1) % n;
    while (!kept[static_cast<std::size_t>(next)]) next = (next + 1) % n;
    if (next == a) break;
    std::vector<bool> more(trial);
    more[static_cast<std::size_t>(b)] = false;
    if (stop(b, more)) break;
    trial = std::move(more);
    dropped = true;
    b = next;
  }
  if (dropped) kept = std::move(trial);
  return dropped;
}

// A random kept corner.
int AnyKept(const std::vector<bool>& kept, std::mt19937& rng) {
  std::vector<int> at;
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (kept[i]) at.push_back(static_cast<int>(i));
  return at[std::uniform_int_distribution<std::size_t>(0, at.size() - 1)(rng)];
}

TEST_F(EllipseTest, ARoundOutlinePrintedWithCornersLeftOutIsRoundAndACutOneIsNot) {
  // What a printed copy of a built circle or ellipse may leave out: the
  // near corners a producer's tidying merges (in the window's own tidied
  // contour and by the test's rule), and runs of corners whose neighbours
  // meet within three degrees of straight, each left-out corner within 2 %
  // of the mean side of the side across it. Flat ellipses crowd their
  // corners at the ends of the long axis and run nearly straight across
  // the ends of the short one. Not round: the same outline with a run cut
  // off by a chord (a seam's cut) or dropped about its sharpest bend, the
  // corners left out standing off the chord by a fifth of a side or more.
  std::mt19937 rng(7310);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const int count = PropertyCount(24);
  constexpr double kOnSide = 0.02, kOffSide = 0.2;
  int round = 0, cut = 0, merged = 0;
  for (int k = 0; k < count; ++k) {
    const int n = std::uniform_int_distribution<int>(60, k % 3 ? 300 : 1200)(rng);
    const double r1 = std::round(uniform(40, 600));
    // Round, flat or between; the second radius the longer now and then.
    const double share = k % 2 ? uniform(0.05, 0.25) : uniform(0.3, 0.9);
    const double r2 = k % 4 == 0 ? r1 : std::round(std::max(8.0, r1 * share));
    const bool swapped = k % 5 == 2;
    const double rx = swapped ? r2 : r1, ry = swapped ? r1 : r2;
    const double tidy = uniform(0.5, 2.5);
    SCOPED_TRACE(testing::Message() << n << " corners, " << rx << " / " << ry << ", merged within " << tidy);
    Ellipse(std::to_string(n), vx::FormatFloat(rx), vx::FormatFloat(ry));
    CPointArray inscribed;
    if (!EllipseCorners(n, rx, ry, false, inscribed)) continue;
    ASSERT_TRUE(fm->BaseBuilt);
    const CPointArray built(*fm->BasePoints);
    const auto [cx, cy] = BuiltCentre(inscribed);
    // The window's own tidied contour, matched back to the built corners.
    fm->VDelPoint = tidy;
    fm->RebuildResultPolygon();
    std::vector<bool> window(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i)
      window[static_cast<std::size_t>(i)] = fm->CutContour->FindByCoords(built.GetPoint(i)->X, built.GetPoint(i)->Y);
    // The test's own merging, then runs nearly straight on top of it.
    std::vector<bool> kept = MergeNear(built, tidy);
    EXPECT_EQ(window, kept);
    merged += std::count(kept.begin(), kept.end(), false) > 0 ? 1 : 0;
    const int runs = std::uniform_int_distribution<int>(2, 6)(rng);
    for (int r = 0; r < runs; ++r) {
      const int longest = std::uniform_int_distribution<int>(1, 8)(rng);
      DropRun(built, AnyKept(kept, rng), longest, [&](int b, const std::vector<bool>& more) {
        return TurnAt(built, b) > 3 || FarthestLeftOut(built, more) > kOnSide;
      }, kept);
    }
    for (const std::vector<bool>* mask : {&window, &kept}) {
      const CPointArray printed = KeptCorners(built, *mask);
      if (printed.Count() < 12 || FarthestLeftOut(built, *mask) > kOnSide) continue;
      ++round;
      for (int variant = 0; variant < 4; ++variant) {
        const double angle = uniform(-M_PI, M_PI);
        const bool mirror = variant % 2 == 1, back = variant >= 2;
        const int first = std::uniform_int_distribution<int>(0, printed.Count() - 1)(rng);
        SCOPED_TRACE(testing::Message() << (mask == &window ? "window's" : "test's") << " " << printed.Count()
                                        << " corners, turned " << angle << (mirror ? ", mirrored" : "")
                                        << ", from corner " << first << (back ? " backwards" : ""));
        const CPointArray moved = Moved(printed, angle, mirror, first, back);
        ASSERT_NO_FATAL_FAILURE(ExpectRound(moved, r1, r2, {cx, cy}, angle, mirror));
      }
    }
    // A chord across a run from any corner, and about the sharpest bend,
    // long enough that the corners it leaves out stand off it.
    int sharpest = 0;
    for (int i = 0; i < n; ++i)
      if (kept[static_cast<std::size_t>(i)] && TurnAt(built, i) > TurnAt(built, sharpest)) sharpest = i;
    for (const int from : {AnyKept(kept, rng), sharpest}) {
      int a = (from + n - 1) % n;
      while (!kept[static_cast<std::size_t>(a)]) a = (a + n - 1) % n;
      std::vector<bool> chord;
      bool off = false;
      for (int longest = 1; longest < n && !off; ++longest) {
        chord = kept;
        if (!DropRun(built, a, longest, [](int, const std::vector<bool>&) { return false; }, chord)) break;
        off = FarthestLeftOut(built, chord) >= kOffSide;
      }
      const CPointArray printed = KeptCorners(built, chord);
      if (!off || printed.Count() < 12) continue;
      ++cut;
      const double angle = uniform(-M_PI, M_PI);
      const int first = std::uniform_int_distribution<int>(0, printed.Count() - 1)(rng);
      EXPECT_FALSE(FindRoundShape(Moved(printed, angle, k % 2 == 1, first, k % 3 == 1)).Round)
          << printed.Count() << " corners, cut from corner " << a;
    }
  }
  EXPECT_GT(round, count);
  EXPECT_GT(cut, count);
  EXPECT_GT(merged, count / 4);
}

// --- step by step

class StepTest : public MainWindowFixture {
 protected:
  std::vector<std::string> Questions() const {
    std::vector<std::string> asked;
    for (const auto& m : services.Messages) {
      EXPECT_EQ(m.Caption, "По шаговое построение");
      asked.push_back(m.Text);
    }
    return asked;
  }
  static std::string Triangle(const std::string& names) { return "Треугольник  " + names + "\nПостроен правильно?"; }
};

TEST_F(StepTest, EveryCornerIsAskedForAndAMirroredAnswerStays) {
  Rectangle();
  BuildKeepingLengths();
  services.Messages.clear();
  services.MessageAnswers = {vx::kIdNo, vx::kIdYes, vx::kIdYes};
  fm->dxBBShags.Click();
  EXPECT_EQ(Questions(), (Names{Triangle("A B C"), Triangle("A B C"), Triangle("A C D")}));
  EXPECT_FALSE(fm->StepBuildMode);
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_NEAR(fm->BasePoints->GetPoint(2)->X, -300, 1e-9);
  EXPECT_NEAR(fm->BasePoints->GetPoint(2)->Y, 400, 1e-9);
  EXPECT_EQ(fm->BaseArea, fm->BasePoints->GetArea());
}

TEST_F(StepTest, CancelLeavesAnUnfinishedDrawingUnbuilt) {
  Rectangle();
  BuildKeepingLengths();
  services.Messages.clear();
  services.MessageAnswers = {vx::kIdYes, vx::kIdCancel};
  fm->dxBBShags.Click();
  EXPECT_EQ(Questions(), (Names{Triangle("A B C"), Triangle("A C D")}));
  EXPECT_FALSE(fm->StepBuildMode);
  // D stood placed for its question; C, A and B are placed too: all four.
  EXPECT_TRUE(fm->BaseBuilt);

  services.Messages.clear();
  services.MessageAnswers = {vx::kIdCancel};
  fm->dxBBShags.Click();
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_FALSE(fm->StepBuildMode);
  EXPECT_FALSE(fm->BaseBuilt);
  EXPECT_EQ(fm->BaseArea, 0);
  EXPECT_TRUE(fm->BasePoints->GetPoint(3)->IsNotCalculated());
  EXPECT_FALSE(fm->dxBBRotate.Enabled());
  EXPECT_EQ(fm->Area, 0);
}

TEST_F(StepTest, AnUnmeasuredFirstSideEndsAtOnce) {
  Rectangle();
  BuildKeepingLengths();
  fm->Lines->GetLine(0)->Length = vx::kNoValue;
  services.Messages.clear();
  fm->dxBBShags.Click();
  EXPECT_TRUE(Questions().empty());
  EXPECT_FALSE(fm->BaseBuilt);
  EXPECT_FALSE(fm->StepBuildMode);
  EXPECT_TRUE(fm->BasePoints->GetPoint(1)->IsNotCalculated());
}

TEST_F(StepTest, ARoomItsSideABCannotStartIsBuiltFromASideThatCan) {
  // From A and B only G and H have two lengths to placed corners; C, D, E
  // and F hang on each other. From DE every corner has two.
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"AB", "374.66"}, {"BC", "82.98"},  {"CD", "496.76"}, {"DE", "532.54"}, {"EF", "496.76"},
      {"FG", "213.1"},  {"GH", "374.66"}, {"AH", "236.46"}, {"CE", "728.26"}, {"AG", "443.04"},
      {"BG", "236.46"}, {"DG", "590.6"},  {"EG", "540.54"}};
  Room(8, lines);
  BuildKeepingLengths();
  ASSERT_TRUE(fm->BaseBuilt);
  services.Messages.clear();
  services.MessageAnswers.assign(6, vx::kIdYes);
  fm->dxBBShags.Click();
  EXPECT_EQ(Questions().size(), 6u);
  EXPECT_TRUE(fm->BaseBuilt);
  const CPointArray& built = *fm->BasePoints;
  EXPECT_EQ(built.GetPoint(0)->X, 0);
  EXPECT_EQ(built.GetPoint(0)->Y, 0);
  EXPECT_NEAR(built.GetPoint(1)->X, 0, 1e-9);
  EXPECT_NEAR(built.GetPoint(1)->Y, 374.66, 1e-9);
  // Thirteen lengths fix eight corners with none to spare: each is met.
  for (const auto& [name, length] : lines) {
    const CPoint& p = *built.FindByName(name.substr(0, 1));
    const CPoint& q = *built.FindByName(name.substr(1, 1));
    EXPECT_NEAR(std::hypot(q.X - p.X, q.Y - p.Y), std::stod(length), 1e-6) << name;
  }
}

TEST_F(StepTest, LengthsThatGiveNoDrawingStopWithTheUnplacedCornersNamed) {
  // Without a diagonal C and D each have one length to a placed corner:
  // no circles to meet or miss, and nothing is placed past B.
  Room(4, {{"AB", "400"}, {"BC", "300"}, {"CD", "400"}, {"AD", "300"}});
  ASSERT_FALSE(fm->BaseBuilt);
  services.Messages.clear();
  fm->dxBBShagsClick();
  EXPECT_TRUE(Questions().empty());
  EXPECT_FALSE(fm->StepBuildMode);
  EXPECT_FALSE(fm->BaseBuilt);
  EXPECT_TRUE(fm->LUnKnowPoints.Visible());
  EXPECT_EQ(fm->LUnKnowPoints.Caption(), "Не рассчитанные точки: C D ");
}

}  // namespace
