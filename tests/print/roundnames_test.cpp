// A round outline's corner names on a label canvas, over generated circles
// and ellipses from a few corners a centimetre apart to two hundred crowded
// ones: beside a listing every name is printed, down to the least legible
// size before any text is let lie on another; without one the names printed
// are every k-th from the first, clear of each other and of the outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/helpers.h"
#include "pagechecks.h"
#include "platform/numbers.h"
#include "platform/recordingcanvas.h"
#include "print/drawings.h"
#include "print/labelcanvas.h"
#include "print/sheetdocument.h"

namespace {

struct Outline {
  int Corners = 0;
  double Rx = 0, Ry = 0;  // centimetres on paper
  int Ppi = 96;
};

struct Drawn {
  vx::PixelPoint Centre;
  std::vector<vx::PixelPoint> Corners;
  std::vector<std::string> Names;
  vx::RecordingCanvas Page;
  explicit Drawn(int ppi) : Page(ppi) {}
};

// The outline amid an A4 page, its corners named as the program names them;
// the page blank.
Drawn NamedOutline(const Outline& o) {
  Drawn d(o.Ppi);
  const double px = o.Ppi / 2.54;
  d.Centre = {static_cast<int>(10.5 * px), static_cast<int>(14 * px)};
  for (int i = 0; i < o.Corners; ++i) {
    const double a = 2 * M_PI * i / o.Corners;
    d.Corners.push_back({d.Centre.X + static_cast<int>(std::lround(o.Rx * px * std::cos(a))),
                         d.Centre.Y - static_cast<int>(std::lround(o.Ry * px * std::sin(a)))});
    d.Names.push_back(CornerLabel(i + 1));
  }
  return d;
}

// The outline's names placed by the label canvas within the page's frame.
Drawn DrawOutline(const Outline& o, bool listed) {
  Drawn d = NamedOutline(o);
  const double px = o.Ppi / 2.54;
  const vx::PixelPoint centre = d.Centre;
  {
    print::LabelCanvas labels(d.Page);
    const pagechecks::RecordedPage empty = pagechecks::ReadPage(d.Page);
    labels.KeepWithin(empty.Frame);
    labels.Pen = {vx::kBlack, 2};
    labels.Polygon(d.Corners);
    labels.Font.Size = 10;
    std::vector<bool> keep(d.Corners.size(), false);
    keep[0] = true;
    labels.RoundOutlineNames(d.Corners, d.Names, keep, centre, static_cast<int>(0.1 * px), listed);
  }
  return d;
}

// An outline drawn from `rng`: its corners, its long radius and the short
// one's share of it in the ranges given; at 300 ppi for odd `k`, else 96.
Outline RandomOutline(std::mt19937& rng, int k, int fewest, int most, double shortest, double longest,
                      double flattest, double roundest) {
  Outline o;
  o.Corners = std::uniform_int_distribution<int>(fewest, most)(rng);
  o.Rx = std::uniform_real_distribution<double>(shortest, longest)(rng);
  o.Ry = o.Rx * std::uniform_real_distribution<double>(flattest, roundest)(rng);
  o.Ppi = k % 2 ? 300 : 96;
  return o;
}

std::vector<Outline> Outlines() {
  std::vector<Outline> out;
  std::mt19937 rng(5611);
  for (int k = 0; k < 24; ++k) out.push_back(RandomOutline(rng, k, 24, 200, 2, 9, 0.4, 1));
  return out;
}

std::string Where(const Outline& o) {
  return std::to_string(o.Corners) + " corners, " + std::to_string(o.Rx) + " by " + std::to_string(o.Ry) +
         " cm at " + std::to_string(o.Ppi) + " ppi";
}

// How far the point is from the box; none inside it.
double ToBox(vx::PixelPoint p, const vx::PixelRect& box) {
  return std::hypot(std::max({box.Left - p.X, 0, p.X - box.Right}), std::max({box.Top - p.Y, 0, p.Y - box.Bottom}));
}

// The leaders whose end lies as near another name as their own corner's:
// a crew follows a leader to the name nearest its end.
std::vector<std::string> LeadersToOtherNames(const Drawn& d) {
  std::map<std::string, vx::PixelRect> boxes;
  for (const vx::CanvasOp& op : d.Page.Ops)
    if (op.Kind == vx::CanvasOpKind::Text) boxes[op.Text] = op.Rect;
  std::vector<std::string> out;
  for (const vx::CanvasOp& op : d.Page.Ops) {
    if (op.Kind != vx::CanvasOpKind::Line) continue;
    const auto corner = std::find(d.Corners.begin(), d.Corners.end(), op.Points[0]);
    if (corner == d.Corners.end()) continue;
    const std::string& name = d.Names[static_cast<std::size_t>(corner - d.Corners.begin())];
    if (!boxes.contains(name)) continue;
    const double own = ToBox(op.Points[1], boxes[name]);
    for (const auto& [other, box] : boxes)
      if (other != name && ToBox(op.Points[1], box) <= own) out.push_back(name + "'s leader ends by " + other);
  }
  return out;
}

TEST(RoundOutlineNames, BesideAListingEveryNameIsPrintedAtTheLargestSizeThatLeavesThemClear) {
  for (const Outline& o : Outlines()) {
    const Drawn d = DrawOutline(o, true);
    std::map<std::string, int> sizes;
    for (const vx::CanvasOp& op : d.Page.Ops)
      if (op.Kind == vx::CanvasOpKind::Text) sizes[op.Text] = op.Font.Size;
    for (const std::string& name : d.Names) {
      ASSERT_TRUE(sizes.contains(name)) << Where(o) << ": " << name << " not printed";
      EXPECT_GE(sizes[name], pagechecks::kLeastNamePoints) << Where(o) << ": " << name;
    }
    // One size for all; smaller than asked only when needed, and lying on
    // something only at the least size.
    int size = sizes[d.Names.front()];
    for (const auto& [name, s] : sizes) EXPECT_EQ(s, size) << Where(o) << ": " << name;
    const std::vector<std::string> faults = pagechecks::PlacementFaults(d.Page);
    if (!faults.empty()) {
      EXPECT_EQ(size, pagechecks::kLeastNamePoints) << Where(o) << ": " << faults.front();
      // Two rows of least-size names of two characters fit where corners
      // stand 3 mm apart.
      double closest = 1e9;
      for (int i = 0; i < o.Corners; ++i) {
        const double a = 2 * M_PI * i / o.Corners, b = 2 * M_PI * (i + 1) / o.Corners;
        closest = std::min(closest, std::hypot(o.Rx * (std::cos(b) - std::cos(a)), o.Ry * (std::sin(b) - std::sin(a))));
      }
      EXPECT_LT(closest, 0.3) << Where(o) << ": corners " << closest * 10 << " mm apart, yet " << faults.front();
    }
    // A name more than a centimetre off its corner is joined to it by a
    // leader.
    const double row = o.Ppi / 2.54;
    for (std::size_t i = 0; i < d.Corners.size(); ++i) {
      const vx::PixelPoint c = d.Corners[i];
      for (const vx::CanvasOp& op : d.Page.Ops) {
        if (op.Kind != vx::CanvasOpKind::Text || op.Text != d.Names[i]) continue;
        const double dx = std::max({op.Rect.Left - c.X, 0, c.X - op.Rect.Right});
        const double dy = std::max({op.Rect.Top - c.Y, 0, c.Y - op.Rect.Bottom});
        if (std::hypot(dx, dy) <= row) continue;
        const bool leader = std::any_of(d.Page.Ops.begin(), d.Page.Ops.end(), [&](const vx::CanvasOp& l) {
          return l.Kind == vx::CanvasOpKind::Line && l.Points[0].X == c.X && l.Points[0].Y == c.Y;
        });
        EXPECT_TRUE(leader) << Where(o) << ": " << d.Names[i] << " far from its corner with no leader";
      }
    }
    const std::vector<std::string> astray = LeadersToOtherNames(d);
    EXPECT_TRUE(astray.empty()) << Where(o) << ": " << astray.size() << ", first " << astray.front();
  }
}

// Whether two segments cross at a point inside both.
bool Cross(vx::PixelPoint a, vx::PixelPoint b, vx::PixelPoint c, vx::PixelPoint d) {
  const auto side = [](vx::PixelPoint p, vx::PixelPoint q, vx::PixelPoint r) {
    const double v = static_cast<double>(q.X - p.X) * (r.Y - p.Y) - static_cast<double>(q.Y - p.Y) * (r.X - p.X);
    return (v > 0) - (v < 0);
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// Flat ellipses whose corners crowd at the ends of the long axis, closer
// than a least-size name is tall, amid a page with room around them: every
// name is printed once, clear of every line and name, fanned out along the
// outline, and no two leaders cross nor run into a name, their own included,
// nor end as near another name as their own.
TEST(RoundOutlineNames, CrowdedNamesFanOutWithLeadersThatDoNotCross) {
  std::mt19937 rng(6207);
  for (int k = 0; k < 8; ++k) {
    const Outline o = RandomOutline(rng, k, 100, 200, 6, 8, 0.3, 0.6);
    const Drawn d = DrawOutline(o, true);
    std::map<std::string, int> printed;
    std::vector<const vx::CanvasOp*> leaders;
    for (const vx::CanvasOp& op : d.Page.Ops) {
      if (op.Kind == vx::CanvasOpKind::Text) ++printed[op.Text];
      if (op.Kind == vx::CanvasOpKind::Line) leaders.push_back(&op);
    }
    for (const std::string& name : d.Names) EXPECT_EQ(printed[name], 1) << Where(o) << ": " << name;
    const std::vector<std::string> faults = pagechecks::PlacementFaults(d.Page);
    EXPECT_TRUE(faults.empty()) << Where(o) << ": " << faults.size() << " faults, first "
                                << (faults.empty() ? "" : faults.front());
    for (std::size_t i = 0; i < leaders.size(); ++i)
      for (std::size_t j = i + 1; j < leaders.size(); ++j)
        EXPECT_FALSE(Cross(leaders[i]->Points[0], leaders[i]->Points[1], leaders[j]->Points[0], leaders[j]->Points[1]))
            << Where(o) << ": two leaders cross";
    for (const vx::CanvasOp* leader : leaders)
      for (const vx::CanvasOp& text : d.Page.Ops) {
        if (text.Kind != vx::CanvasOpKind::Text) continue;
        EXPECT_FALSE(pagechecks::Crosses({leader->Points[0], leader->Points[1]}, text.Rect))
            << Where(o) << ": a leader runs into \"" << text.Text << "\"";
      }
    const std::vector<std::string> astray = LeadersToOtherNames(d);
    EXPECT_TRUE(astray.empty()) << Where(o) << ": " << astray.size() << ", first " << astray.front();
  }
}

// A flat ellipse drawn as a sheet draws a round room beside its listing:
// a square at each corner, its panels outlined by their bounds, the drawing
// as wide as the page's frame and as tall as it is with the least ring
// round it, its long axis across the page or down it. Its
// corners crowd at the sharp ends far closer than a least-size name is
// tall, with little room beyond the tips: every name is still printed
// once, within the field, clear of every wall, square and name, one
// further off its corner than its height (but at the least size) is led to
// it, and every leader ends nearer its own name than any other.
// A flat ellipse in a field as wide as the page's frame, its names placed
// beside a listing, `past` centimetres left past its tips for the names
// crowding there (the ring round it and an inset): every name printed once,
// clear of the walls, the squares and the others, by its corner or led to
// it by a leader ending by it.
void CheckCrowdedEnds(std::mt19937& rng, int k, int ppi, double past) {
  const double px = ppi / 2.54;
  const double side = 19, ring = past * 0.75, inset = past * 0.25;
  const bool down = k % 2 == 1;
  const int corners = std::uniform_int_distribution<int>(100, 200)(rng);
  const double longest = side / 2 - (ring + inset) / 2;
  const double across = longest * std::uniform_real_distribution<double>(30.0 / 450, 60.0 / 150)(rng);
  Drawn d(ppi);
  using pagechecks::Cm;
  // As wide as the page's frame, as tall as the drawing and the ring.
  const int margin = Cm(ring + inset, ppi);
  const int tall = Cm(2 * (down ? longest : across + longest * 0.15), ppi) + 2 * margin;
  const vx::PixelRect field{Cm(1, ppi), Cm(4, ppi), Cm(1, ppi) + Cm(side, ppi), Cm(4, ppi) + tall};
  d.Centre = {(field.Left + field.Right) / 2, (field.Top + field.Bottom) / 2};
  // Tilted, as a layout shows a room whose axes lie across the film's.
  const double tilt = std::uniform_real_distribution<double>(-0.15, 0.15)(rng);
  for (int i = 0; i < corners; ++i) {
    const double a = 2 * M_PI * i / corners;
    const double x0 = longest * std::cos(a), y0 = across * std::sin(a);
    const double x = x0 * std::cos(tilt) - y0 * std::sin(tilt), y = x0 * std::sin(tilt) + y0 * std::cos(tilt);
    d.Corners.push_back({d.Centre.X + static_cast<int>(std::lround((down ? y : x) * px)),
                         d.Centre.Y - static_cast<int>(std::lround((down ? x : y) * px))});
    d.Names.push_back(CornerLabel(i + 1));
  }
  const int half = Cm(0.1, ppi);
  {
    print::LabelCanvas labels(d.Page);
    labels.KeepWithin(field);
    labels.Pen = {vx::kBlack, 2};
    labels.Polygon(d.Corners);
    labels.Pen = {vx::kBlack, 1};
    // The film's panels side by side along the long axis, each outlined
    // by its bounds, whose edges run through the tips.
    labels.Brush.Style = vx::BrushStyle::Clear;
    const int panels = 2 + k % 3;
    for (int p = 0; p < panels; ++p) {
      const auto along = [&](const vx::PixelPoint& c) { return down ? d.Centre.Y - c.Y : c.X - d.Centre.X; };
      const double from = -longest * px + 2 * longest * px * p / panels;
      const double to = -longest * px + 2 * longest * px * (p + 1) / panels;
      std::optional<vx::PixelRect> box;
      for (const vx::PixelPoint& c : d.Corners) {
        if (along(c) < from - 1 || along(c) > to + 1) continue;
        if (!box) box = vx::PixelRect{c.X, c.Y, c.X, c.Y};
        box = vx::PixelRect{std::min(box->Left, c.X), std::min(box->Top, c.Y), std::max(box->Right, c.X),
                            std::max(box->Bottom, c.Y)};
      }
      if (box) print::PanelBox(labels, *box);
    }
    labels.Brush = {vx::kWhite, vx::BrushStyle::Solid};
    for (const vx::PixelPoint& c : d.Corners) {
      labels.Rectangle({c.X - half, c.Y - half, c.X + half, c.Y + half});
      print::PointMark(labels, c);
    }
    labels.Font.Size = 10;
    labels.RoundOutlineNames(d.Corners, d.Names, std::vector<bool>(d.Corners.size(), false), d.Centre, half, true);
  }
  const std::string where = std::to_string(corners) + " corners, " + std::to_string(2 * longest) + " by " +
                            std::to_string(2 * across) + " cm" + (down ? ", down the page" : ", across the page");
  std::map<std::string, int> printed;
  std::map<std::string, vx::PixelRect> boxes;
  std::map<std::string, int> sizes;
  std::vector<const vx::CanvasOp*> leaders;
  for (const vx::CanvasOp& op : d.Page.Ops) {
    if (op.Kind == vx::CanvasOpKind::Text) ++printed[op.Text], boxes[op.Text] = op.Rect, sizes[op.Text] = op.Font.Size;
    if (op.Kind == vx::CanvasOpKind::Line) leaders.push_back(&op);
  }
  for (const std::string& name : d.Names) EXPECT_EQ(printed[name], 1) << where << ": " << name;
  for (const auto& [name, box] : boxes)
    EXPECT_TRUE(box.Left >= field.Left && box.Right <= field.Right && box.Top >= field.Top &&
                box.Bottom <= field.Bottom)
        << where << ": " << name << " past the field";
  const std::vector<std::string> faults = pagechecks::PlacementFaults(d.Page);
  EXPECT_TRUE(faults.empty()) << where << ": " << faults.size() << " faults, first "
                              << (faults.empty() ? "" : faults.front());
  std::set<std::string> names(d.Names.begin(), d.Names.end());
  const std::vector<std::string> covered = pagechecks::MarkFaults(d.Page, names);
  EXPECT_TRUE(covered.empty()) << where << ": " << covered.size() << " texts over squares, first "
                               << (covered.empty() ? "" : covered.front());
  // Names crowded to the least size may stand off their corners, by their
  // own squares, as the sheets let them.
  for (std::size_t i = 0; i < d.Corners.size(); ++i) {
    // A pixel for rounding, one for a device's font.
    if (!boxes.contains(d.Names[i]) || sizes[d.Names[i]] == pagechecks::kLeastNamePoints ||
        ToBox(d.Corners[i], boxes[d.Names[i]]) <= boxes[d.Names[i]].Height() + 2)
      continue;
    const bool led = std::any_of(leaders.begin(), leaders.end(), [&](const vx::CanvasOp* l) { return l->Points[0] == d.Corners[i]; });
    EXPECT_TRUE(led) << where << ": " << d.Names[i] << " " << ToBox(d.Corners[i], boxes[d.Names[i]])
                     << " px from its corner with no leader";
  }
  const std::vector<std::string> astray = LeadersToOtherNames(d);
  EXPECT_TRUE(astray.empty()) << where << ": " << astray.size() << ", first " << astray.front();
}

TEST(RoundOutlineNames, FlatEllipsesCrowdedEndsLeadTheirNamesOutClear) {
  std::mt19937 rng(5623);
  for (int k = 0; k < 6; ++k) CheckCrowdedEnds(rng, k, 96, 1.6);
}

// Where a sharp end's names fan out along the outline, the last ones there
// are fenced in by those placed before them: with 1.2 cm past the tips at
// 300 ppi (the third outline drawn) one is left by its corner over the
// squares and a wall, no leader free for it, as on the sheets' flat
// ellipses. Disabled until the names at such an end are placed so that each
// finds a place, or a way out.
TEST(RoundOutlineNames, DISABLED_FlatEllipsesEndsFencedInLeadEveryNameOutClear) {
  const char* asked = std::getenv("VELARIX_PROPERTY_COUNT");
  const int count = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 3;
  struct Case {
    int Ppi;
    double Past;  // centimetres left past the tips
  };
  for (const Case& c : {Case{300, 1.6}, Case{96, 1.2}, Case{300, 1.2}, Case{96, 0.9}, Case{300, 0.9}}) {
    std::mt19937 rng(7349);
    for (int k = 0; k < count; ++k) {
      SCOPED_TRACE(std::to_string(c.Ppi) + " ppi, " + std::to_string(c.Past) + " cm past the tips, outline " +
                   std::to_string(k + 1));
      CheckCrowdedEnds(rng, k, c.Ppi, c.Past);
    }
  }
}

// Two points named on a side of a round outline, none of its corners (a
// seam's ends where a seam meets it, near a sharp end, lie so), go before
// the corners' names and stand clear of each other too: each was placed as
// though the other were not there, and the two stood one over the other.
TEST(RoundOutlineNames, PointsNamedOnItsSidesStandClearOfEachOther) {
  std::mt19937 rng(7411);
  for (int k = 0; k < 12; ++k) {
    const Outline o = RandomOutline(rng, k, 24, 60, 3, 7, 0.3, 1);
    Drawn d = NamedOutline(o);
    const double px = o.Ppi / 2.54;
    // A side on the upper half, the points a tenth of it either side of
    // its middle.
    const std::size_t side = std::uniform_int_distribution<std::size_t>(1, d.Corners.size() / 2 - 2)(rng);
    const vx::PixelPoint a = d.Corners[side], b = d.Corners[side + 1];
    const auto at = [&](double t) {
      return vx::PixelPoint{static_cast<int>(std::lround(a.X + t * (b.X - a.X))),
                            static_cast<int>(std::lround(a.Y + t * (b.Y - a.Y)))};
    };
    const std::vector<vx::PixelPoint> points = {at(0.4), at(0.6)};
    const std::vector<std::string> pointNames = {"x1", "x2"};  // none of the corners'
    {
      print::LabelCanvas labels(d.Page);
      labels.KeepWithin(pagechecks::ReadPage(d.Page).Frame);
      labels.Pen = {vx::kBlack, 2};
      labels.Polygon(d.Corners);
      labels.Font.Size = 10;
      const int offset = static_cast<int>(0.1 * px);
      for (std::size_t e = 0; e < points.size(); ++e)
        print::CornerText(labels, points[e].X + offset, points[e].Y + offset, pointNames[e], offset);
      labels.RoundOutlineNames(d.Corners, d.Names, std::vector<bool>(d.Corners.size(), false), d.Centre,
                               static_cast<int>(0.1 * px), true);
    }
    std::map<std::string, int> printed;
    for (const vx::CanvasOp& op : d.Page.Ops)
      if (op.Kind == vx::CanvasOpKind::Text) ++printed[op.Text];
    for (const std::string& name : pointNames) EXPECT_EQ(printed[name], 1) << Where(o) << ": " << name;
    const std::vector<std::string> faults = pagechecks::PlacementFaults(d.Page);
    EXPECT_TRUE(faults.empty()) << Where(o) << ": " << faults.size() << " faults, first "
                                << (faults.empty() ? "" : faults.front());
  }
}

// Flat ellipses whose crowded ends left a name at the least size by its
// corner over the squares there (not on a wall, which alone sent one out by
// a leader), or over another name: once every label stands, such a name is
// led out, the names about it moving where they fence it in.
TEST(RoundOutlineNames, FlatEllipsesEndsNamesLeftOverSquaresAreLedOut) {
  struct Case {
    unsigned Seed;
    int Ppi;
    double Past;  // centimetres left past the tips
  };
  for (const Case& c : {Case{18, 96, 1.2}, Case{36, 300, 1.6}}) {
    SCOPED_TRACE(std::to_string(c.Seed) + ", " + std::to_string(c.Ppi) + " ppi, " + std::to_string(c.Past) +
                 " cm past the tips");
    std::mt19937 rng(c.Seed);
    CheckCrowdedEnds(rng, 0, c.Ppi, c.Past);
  }
}

// A flat ellipse's workshop drawing in the cutting sheet's rectangle, its
// width scaling it down to a strip: the height it leaves free lies as much
// above it as below, where the names fanning out round its sharp ends need
// it, and every name stands clear of the walls, the squares and the others.
// Pinned to the rectangle's top, the names above an end ran out of room and
// one was left on the squares there.
TEST(RoundOutlineNames, FlatEllipsesWorkshopDrawingLeavesItsNamesRoomAboveAsBelow) {
  std::mt19937 rng(7121);
  const char* asked = std::getenv("VELARIX_PROPERTY_COUNT");
  const int count = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 2;
  for (int k = 0; k < count; ++k) {
    // As the program builds an ellipse: its corners in pairs across its axes.
    const int corners = 2 * std::uniform_int_distribution<int>(50, 100)(rng);
    const double r1 = std::round(std::uniform_real_distribution<double>(150, 450)(rng));
    const double r2 = std::round(std::uniform_real_distribution<double>(30, 60)(rng));
    print::SheetDocument doc;
    for (int i = 0; i < corners; ++i) {
      const double a = -2 * M_PI * i / corners;
      doc.BasePoints->AddPoint(CPointArray::PointNameByIndex(i), r1 * std::cos(a), r2 * std::sin(a));
    }
    for (int i = 0; i < corners; ++i)
      doc.Lines->AddLine(CPointArray::PointNameByIndex(i) + CPointArray::PointNameByIndex((i + 1) % corners),
                         doc.BasePoints->DistanceBetween(i, (i + 1) % corners));
    doc.CutContour = std::make_unique<CPointArray>(*doc.BasePoints);
    // The screen's resolution and a printer's in turn.
    {
      const int ppi = k % 2 == 0 ? 96 : 300;
      using pagechecks::Cm;
      // The cutting sheet's: the frame's width, the least height it gives a drawing.
      const int left = Cm(1, ppi), top = Cm(12, ppi), width = Cm(18, ppi), height = Cm(9.31, ppi);
      vx::RecordingCanvas page(ppi);
      page.Font.Size = 10;
      print::DrawCeilingForPrint(doc, page, left, top, width, height, ppi > 96, true, false);
      const std::string where = std::to_string(corners) + " corners, " + std::to_string(2 * r1) + " by " +
                                std::to_string(2 * r2) + " cm at " + std::to_string(ppi) + " ppi";
      const auto outline = std::find_if(page.Ops.begin(), page.Ops.end(), [&](const vx::CanvasOp& op) {
        return op.Kind == vx::CanvasOpKind::Polygon && op.Points.size() == static_cast<std::size_t>(corners);
      });
      ASSERT_NE(outline, page.Ops.end()) << where;
      int high = outline->Points[0].Y, low = high;
      for (const vx::PixelPoint& p : outline->Points) {
        high = std::min(high, p.Y);
        low = std::max(low, p.Y);
      }
      // A pixel each way for rounding.
      EXPECT_NEAR(high - top, top + height - low, 2) << where << ": the room above and below it";
      const std::vector<std::string> faults = pagechecks::PlacementFaults(page);
      EXPECT_TRUE(faults.empty()) << where << ": " << faults.size() << " faults, first "
                                  << (faults.empty() ? "" : faults.front());
      std::set<std::string> names;
      for (const CPoint* p : *doc.CutContour) names.insert(p->Name);
      const std::vector<std::string> covered = pagechecks::MarkFaults(page, names);
      EXPECT_TRUE(covered.empty()) << where << ": " << covered.size() << " texts over squares, first "
                                   << (covered.empty() ? "" : covered.front());
    }
  }
}

// A drawing's label canvas drawing into the sheet's, which keeps its labels
// within a narrow part of the page, the drawing's own bounds wider or none:
// crowded names go to rows and rings with leaders, and every one stays
// where its leader ends, within the sheet's part, however the drawing's own
// bounds reach past it.
TEST(RoundOutlineNames, NamesWithinTheSheetsBoundsMeetTheirLeaders) {
  std::mt19937 rng(5657);
  for (int k = 0; k < 4; ++k) {
    const Outline o = RandomOutline(rng, k, 60, 160, 2, 3, 0.5, 1);
    Drawn d = NamedOutline(o);
    const double px = o.Ppi / 2.54;
    const vx::PixelPoint centre = d.Centre;
    const std::vector<vx::PixelPoint>& corners = d.Corners;
    const std::vector<std::string>& names = d.Names;
    vx::RecordingCanvas& page = d.Page;
    // The sheet's part: a centimetre and a half round the outline.
    const int margin = static_cast<int>(1.5 * px);
    const vx::PixelRect part{centre.X - static_cast<int>(o.Rx * px) - margin,
                             centre.Y - static_cast<int>(o.Ry * px) - margin,
                             centre.X + static_cast<int>(o.Rx * px) + margin,
                             centre.Y + static_cast<int>(o.Ry * px) + margin};
    {
      print::LabelCanvas sheet(page);
      sheet.KeepWithin(part);
      print::LabelCanvas drawing(static_cast<vx::Canvas&>(sheet));
      if (k % 4 >= 2) drawing.KeepWithin(pagechecks::ReadPage(page).Frame);
      drawing.Pen = {vx::kBlack, 2};
      drawing.Polygon(corners);
      drawing.Font.Size = 10;
      drawing.RoundOutlineNames(corners, names, std::vector<bool>(corners.size(), false), centre,
                                static_cast<int>(0.1 * px), true);
    }
    const std::string where = Where(o) + (k % 4 >= 2 ? ", the drawing within the page" : ", the drawing unbounded");
    std::map<std::string, vx::PixelRect> boxes;
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Text) boxes[op.Text] = op.Rect;
    for (const auto& [name, box] : boxes)
      EXPECT_TRUE(box.Left >= part.Left && box.Right <= part.Right && box.Top >= part.Top && box.Bottom <= part.Bottom)
          << where << ": " << name << " past the sheet's part";
    int leaders = 0;
    for (const vx::CanvasOp& op : page.Ops) {
      if (op.Kind != vx::CanvasOpKind::Line) continue;
      const auto corner = std::find(corners.begin(), corners.end(), op.Points[0]);
      ASSERT_NE(corner, corners.end()) << where << ": a leader from no corner";
      const std::string& name = names[static_cast<std::size_t>(corner - corners.begin())];
      ASSERT_TRUE(boxes.contains(name)) << where << ": " << name << " not printed";
      const vx::PixelRect& box = boxes[name];
      const vx::PixelPoint end = op.Points[1];
      // A leader stops a line's clearance, half a millimetre, short of its name.
      const double gap = std::hypot(std::max({box.Left - end.X, 0, end.X - box.Right}),
                                    std::max({box.Top - end.Y, 0, end.Y - box.Bottom}));
      EXPECT_LE(gap, 0.06 * px + 1) << where << ": the leader of " << name << " ends " << gap << " px from it";
      ++leaders;
    }
    EXPECT_GT(leaders, 0) << where << ": no name needed a leader";
  }
}

// A round room cut into panels whose boxes hug its outline, amid a page
// with room round it: the names beside the listing stand out of the
// outline, their leaders passing over the boxes as over the film, and no
// name lies on a box's edge. At most 1 in 100 is left inside where the
// corners crowd most (1 in 4 when a leader could not cross a box).
TEST(RoundOutlineNames, PanelBoxesHuggingTheOutlineLeaveItsNamesAWayOut) {
  std::mt19937 rng(6511);
  int names = 0, inside = 0;
  for (int k = 0; k < 6; ++k) {
    const Outline o = RandomOutline(rng, k, 60, 200, 5, 7, 0.7, 1);
    Drawn d = NamedOutline(o);
    const double px = o.Ppi / 2.54;
    const int panels = 2 + k % 2;
    {
      print::LabelCanvas labels(d.Page);
      labels.KeepWithin(pagechecks::ReadPage(d.Page).Frame);
      labels.Pen = {vx::kBlack, 2};
      labels.Polygon(d.Corners);
      // Side by side across the outline, each as tall as the outline is
      // over its strip, as a panel's box is.
      const int left = d.Centre.X - static_cast<int>(o.Rx * px), width = static_cast<int>(2 * o.Rx * px);
      for (int p = 0; p < panels; ++p) {
        const int from = left + width * p / panels, to = left + width * (p + 1) / panels;
        int top = d.Centre.Y, bottom = d.Centre.Y;
        for (const vx::PixelPoint& c : d.Corners)
          if (c.X >= from && c.X <= to) top = std::min(top, c.Y), bottom = std::max(bottom, c.Y);
        labels.Brush.Style = vx::BrushStyle::Clear;
        print::PanelBox(labels, {from, top, to, bottom});
      }
      labels.Font.Size = 10;
      labels.RoundOutlineNames(d.Corners, d.Names, std::vector<bool>(d.Corners.size(), false), d.Centre,
                               static_cast<int>(0.1 * px), true);
    }
    std::map<std::string, int> printed;
    for (const vx::CanvasOp& op : d.Page.Ops) {
      if (op.Kind != vx::CanvasOpKind::Text) continue;
      ++printed[op.Text];
      ++names;
      inside += pagechecks::Inside(d.Corners, (op.Rect.Left + op.Rect.Right) / 2.0, (op.Rect.Top + op.Rect.Bottom) / 2.0);
    }
    for (const std::string& name : d.Names) EXPECT_EQ(printed[name], 1) << Where(o) << ": " << name;
    const std::vector<std::string> faults = pagechecks::PlacementFaults(d.Page);
    EXPECT_TRUE(faults.empty()) << Where(o) << ": " << faults.size() << " faults, first "
                                << (faults.empty() ? "" : faults.front());
  }
  EXPECT_LE(inside * 100, names) << inside << " of " << names << " names inside their outline";
}

TEST(RoundOutlineNames, WithoutAListingEveryKthNameIsPrintedClear) {
  for (const Outline& o : Outlines()) {
    const Drawn d = DrawOutline(o, false);
    std::vector<int> printed;
    for (const vx::CanvasOp& op : d.Page.Ops)
      if (op.Kind == vx::CanvasOpKind::Text)
        printed.push_back(static_cast<int>(std::find(d.Names.begin(), d.Names.end(), op.Text) - d.Names.begin()));
    std::sort(printed.begin(), printed.end());
    ASSERT_FALSE(printed.empty()) << Where(o);
    EXPECT_EQ(printed.front(), 0) << Where(o) << ": the first corner unnamed";
    // Evenly: one step between the names printed, the first kept whatever.
    if (printed.size() > 2) {
      const int k = printed[1] - printed[0];
      for (std::size_t i = 1; i < printed.size(); ++i)
        EXPECT_EQ(printed[i] - printed[i - 1], k) << Where(o) << ": " << d.Names[static_cast<std::size_t>(printed[i])];
      EXPECT_LE(o.Corners - printed.back(), k) << Where(o);
    }
    const std::vector<std::string> faults = pagechecks::PlacementFaults(d.Page);
    EXPECT_TRUE(faults.empty()) << Where(o) << ": " << (faults.empty() ? "" : faults.front());
  }
}

}  // namespace

namespace {

// How far the point is from the segment.
double ToSegment(double x, double y, vx::PixelPoint a, vx::PixelPoint b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(a.X + t * dx - x, a.Y + t * dy - y);
}

}  // namespace

// A round room's piece, cut off by a straight seam just past one of its
// corners, the names standing out round the room's centre, their leaders
// about the short side left between the two. Cut within 1.5 mm, that side
// lies under its corners' squares; cut 2.5 to 4 mm off, its middle shows
// between them, and the lengths of the piece's other sides, written before
// its own as a panel's are, stand about it too. Its length stands nearer
// it than any other side but the one on along its line, or is led to it
// by a line from its middle ending by the length: straight out from a
// hidden middle (at a slant it would read as a corner's name's leader), at
// 30 degrees or more off a side in sight (less reads as the side run on).
TEST(RoundOutlineNames, AShortSidesLengthAmidTheNamesStandsByItOrIsLedStraightOutFromItsMiddle) {
  struct Case {
    double Nearest, Furthest;  // the cut's distance from the corner, cm
    bool EverySide;            // every side's length written, the short one's last
    int Count;
  };
  for (const Case c : {Case{0.1, 0.15, false, 32}, Case{0.25, 0.4, true, 16}}) {
    std::mt19937 rng(7021);
    int checked = 0;
    for (int k = 0; k < c.Count; ++k) {
      const Outline o = RandomOutline(rng, k, 24, 120, 2, 7, 0.4, 1);
      const Drawn room = NamedOutline(o);
      const double px = o.Ppi / 2.54;
      const int u = static_cast<int>(0.1 * px);
      // The seam runs across below corner j, on the side to the corner
      // after it, on the right of the room's upper half.
      const std::size_t n = room.Corners.size();
      const std::size_t j = 1 + static_cast<std::size_t>(k) % (n / 4 - 1);
      const vx::PixelPoint a = room.Corners[j], below = room.Corners[j - 1];
      const double along = std::uniform_real_distribution<double>(c.Nearest, c.Furthest)(rng) * px;
      const double span = std::hypot(below.X - a.X, below.Y - a.Y);
      if (span <= along + 1) continue;
      const vx::PixelPoint b{a.X + static_cast<int>(std::lround((below.X - a.X) * along / span)),
                             a.Y + static_cast<int>(std::lround((below.Y - a.Y) * along / span))};
      // The piece: the corners above the seam round to the left from j, the
      // seam's other end, mirrored, and b: the short side from b to j closes it.
      std::vector<vx::PixelPoint> piece;
      std::vector<std::string> names;
      for (std::size_t i = j; i <= n / 2 && room.Corners[i].Y < b.Y; ++i) {
        piece.push_back(room.Corners[i]);
        names.push_back(room.Names[i]);
      }
      piece.push_back({2 * room.Centre.X - b.X, b.Y});
      names.push_back("S2");
      piece.push_back(b);
      names.push_back("S1");
      ++checked;
      vx::RecordingCanvas page(o.Ppi);
      const auto middleOf = [](vx::PixelPoint p, vx::PixelPoint q) {
        return vx::PixelPoint{std::min(p.X, q.X) + std::abs(q.X - p.X) / 2, std::min(p.Y, q.Y) + std::abs(q.Y - p.Y) / 2};
      };
      const std::string length = "0.7";
      {
        print::LabelCanvas labels(page);
        labels.KeepWithin(pagechecks::ReadPage(page).Frame);
        labels.Pen = {vx::kBlack, 2};
        labels.Polygon(piece);
        labels.Pen = {vx::kBlack, 1};
        labels.Brush = {vx::kWhite, vx::BrushStyle::Solid};
        for (const vx::PixelPoint& p : piece) {
          labels.Rectangle({p.X - u, p.Y - u, p.X + u, p.Y + u});
          labels.PointMark(p);
        }
        labels.Font.Size = 8;
        labels.TextAlign = vx::kAlignRight | vx::kAlignTop;
        const int prefer = print::InsideTurn(piece);
        for (std::size_t i = c.EverySide ? 0 : piece.size() - 1; i < piece.size(); ++i) {
          const vx::PixelPoint p = piece[i], q = piece[(i + 1) % piece.size()];
          const vx::PixelPoint m = middleOf(p, q);
          labels.Ellipse({m.X - u, m.Y - u, m.X + u, m.Y + u});
          const bool last = i + 1 == piece.size();
          // The other sides' lengths, as long as theirs, in tenths above 1.
          const std::string text = last ? length : vx::FormatFloat(1 + std::round(std::hypot(q.X - p.X, q.Y - p.Y)) / 10);
          print::SideText(labels, m.X - u, m.Y + u, text, p, q, c.EverySide ? prefer : 0);
        }
        labels.Font.Size = 10;
        labels.TextAlign = vx::kAlignLeft | vx::kAlignTop;
        labels.RoundOutlineNames(piece, names, {}, room.Centre, u, true);
      }
      const auto text = std::find_if(page.Ops.begin(), page.Ops.end(), [&](const vx::CanvasOp& op) {
        return op.Kind == vx::CanvasOpKind::Text && op.Text == length;
      });
      ASSERT_NE(text, page.Ops.end()) << Where(o) << ": the short side's length not printed";
      const vx::PixelRect box = text->Rect;
      const double cx = (box.Left + box.Right) / 2.0, cy = (box.Top + box.Bottom) / 2.0;
      const auto onLine = [&](vx::PixelPoint p) {
        return std::abs((b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X)) / std::hypot(b.X - a.X, b.Y - a.Y) <= 1.5;
      };
      double other = 1e9;
      for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
        const vx::PixelPoint p = piece[i], q = piece[i + 1];
        if (!(onLine(p) && onLine(q))) other = std::min(other, ToSegment(cx, cy, p, q));
      }
      if (ToSegment(cx, cy, a, b) < other) continue;
      // Led: from within a pixel or two of the middle, within 10 degrees of
      // the side's normal where the squares hide the middle, else 30 degrees
      // or more off the side, to a pixel or two off the length's box.
      const double sx = b.X - a.X, sy = b.Y - a.Y;
      const double mx = (a.X + b.X) / 2.0, my = (a.Y + b.Y) / 2.0;
      const bool hidden = std::any_of(piece.begin(), piece.end(), [&](vx::PixelPoint p) {
        return std::abs(mx - p.X) <= u && std::abs(my - p.Y) <= u;
      });
      const double most = hidden ? std::sin(10 * M_PI / 180) : std::cos(30 * M_PI / 180);
      const bool led = std::any_of(page.Ops.begin(), page.Ops.end(), [&](const vx::CanvasOp& op) {
        if (op.Kind != vx::CanvasOpKind::Line) return false;
        const vx::PixelPoint from = op.Points[0], to = op.Points[1];
        const double lx = to.X - from.X, ly = to.Y - from.Y, l = std::hypot(lx, ly);
        return std::hypot(from.X - mx, from.Y - my) <= 2 && l > 0 &&
               std::abs(lx * sx + ly * sy) / (l * std::hypot(sx, sy)) <= most && ToBox(to, box) <= 2 + 0.06 * px;
      });
      EXPECT_TRUE(led) << Where(o) << ", a side of " << std::hypot(sx, sy) << " px below corner " << j + 1 << ": \""
                       << length << "\" at (" << box.Left << ", " << box.Top << ") stands nearer another side and is "
                       << "not led from its side's middle";
    }
    EXPECT_GT(2 * checked, c.Count);
  }
}
