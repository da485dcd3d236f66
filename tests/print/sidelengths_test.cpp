// The lengths of a room's sides and of its small cut-outs on the ceiling
// drawing, over generated rooms: each side's length is printed, by its side
// (within two of its line heights, or with a leader from the side's middle),
// over no corner's square, side's dot, wall or other text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pagechecks.h"
#include "platform/numbers.h"
#include "print/drawings.h"
#include "print/labelcanvas.h"
#include "print/sheet.h"
#include "printfonts.h"
#include "sheetfixtures.h"
#include "sheetorders.h"

namespace {

struct Spot {
  double X, Y;
};

// A room of `width` x `height` with its corner D cut by `cut` along both
// walls (none when 0), and cut-outs of the given corners.
struct CutRoom {
  std::vector<Spot> Outline;
  std::vector<std::vector<Spot>> Holes;
};

// Room `seed`: 300 to 700 cm across, a corner cut of 10 to 25 cm every
// other room, one to three rectangular cut-outs of 30 to 80 cm, some turned.
CutRoom MakeCutRoom(int seed) {
  std::mt19937 rng(static_cast<unsigned>(seed) * 104729u + 7u);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const auto mm = [](double v) { return std::round(v * 10) / 10; };
  CutRoom room;
  const double w = std::round(uniform(300, 700)), h = std::round(uniform(300, 700));
  room.Outline = {{0, 0}, {0, h}, {w, h}};
  if (seed % 2 == 0) {
    const double cut = mm(uniform(10, 25));
    room.Outline.push_back({w, cut});
    room.Outline.push_back({w - cut, 0});
  } else {
    room.Outline.push_back({w, 0});
  }
  const int holes = 1 + seed % 3;
  for (int k = 0; k < holes; ++k) {
    const double a = mm(uniform(30, 80)), b = mm(uniform(30, 80));
    const double cx = uniform(60, w - 60), cy = uniform(60, h - 60);
    const double turn = seed % 4 == 3 ? uniform(0, 1.5) : 0;
    std::vector<Spot> hole;
    for (const auto& [sx, sy] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}) {
      const double x = sx * a / 2, y = sy * b / 2;
      hole.push_back({cx + x * std::cos(turn) - y * std::sin(turn), cy + x * std::sin(turn) + y * std::cos(turn)});
    }
    room.Holes.push_back(hole);
  }
  return room;
}

std::unique_ptr<print::SheetDocument> Document(const CutRoom& room) {
  auto doc = Room(4);
  doc->PrintLamps.reset();
  doc->BasePoints = std::make_unique<CPointArray>();
  doc->Lines = std::make_unique<CLineArray>();
  const int n = static_cast<int>(room.Outline.size());
  for (int i = 0; i < n; ++i)
    doc->BasePoints->AddPoint(CPointArray::PointNameByIndex(i), room.Outline[static_cast<std::size_t>(i)].X,
                              room.Outline[static_cast<std::size_t>(i)].Y);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    doc->Lines->AddLine(CPointArray::PointNameByIndex(std::min(i, j)) + CPointArray::PointNameByIndex(std::max(i, j)),
                        doc->BasePoints->DistanceBetween(i, j));
  }
  doc->CornerCount = n;
  doc->CutContour = std::make_unique<CPointArray>(*doc->BasePoints);
  int name = n;
  for (const std::vector<Spot>& corners : room.Holes) {
    auto hole = std::make_unique<CPointArray>();
    for (const Spot& p : corners) hole->AddPoint(CPointArray::PointNameByIndex(name++), p.X, p.Y);
    doc->CutContour->Holes->Add(std::move(hole));
  }
  doc->Area = doc->CutContour->GetArea();
  doc->Options.WritePoint = true;
  doc->Options.DrawLengthLine = true;
  return doc;
}

// How far the box is from the segment: 0 when it runs through the box.
double BoxToSegment(const vx::PixelRect& box, const pagechecks::Segment& s) {
  if (pagechecks::Crosses(s, box)) return 0;
  double d = std::min(pagechecks::DistanceToBox(s.A.X, s.A.Y, box), pagechecks::DistanceToBox(s.B.X, s.B.Y, box));
  for (const vx::PixelPoint p : pagechecks::BoxCorners(box)) d = std::min(d, pagechecks::DistanceToSegment(p, s));
  return d;
}

// Whether two segments cross at a point inside both (meeting at an end, as
// a leader meets the side it starts on, is not crossing).
bool Cut(const pagechecks::Segment& s, const pagechecks::Segment& t) {
  const auto turn = [](vx::PixelPoint p, vx::PixelPoint q, vx::PixelPoint r) {
    const double v = static_cast<double>(q.X - p.X) * (r.Y - p.Y) - static_cast<double>(q.Y - p.Y) * (r.X - p.X);
    return (v > 0) - (v < 0);
  };
  return turn(s.A, s.B, t.A) * turn(s.A, s.B, t.B) < 0 && turn(t.A, t.B, s.A) * turn(t.A, t.B, s.B) < 0;
}

struct Counts {
  int Sides = 0, Inside = 0, Leaders = 0, Far = 0;
};

// The checks over one drawing of a room: its polygons are the outline and
// then each cut-out, in the order drawn.
// Unless `strict`, a length off its side without a leader is counted and
// shown, not failed: a small drawing's cut-outs may leave it no place by its
// side and no leader clear of the walls.
void CheckDrawing(const CutRoom& room, const print::SheetDocument& doc, const vx::RecordingCanvas& canvas,
                  const std::string& where, bool strict, Counts& count) {
  std::vector<const vx::CanvasOp*> polygons;
  std::vector<pagechecks::Segment> hairs;
  for (const vx::CanvasOp& op : canvas.Ops) {
    if (op.Kind == vx::CanvasOpKind::Polygon && pagechecks::Visible(op.Pen)) polygons.push_back(&op);
    if (op.Kind == vx::CanvasOpKind::Line && pagechecks::Visible(op.Pen))
      hairs.push_back({op.Points[0], op.Points[1], false, op.Points[0], op.Points[1]});
  }
  ASSERT_EQ(polygons.size(), 1 + room.Holes.size()) << where;
  const pagechecks::RecordedPage page = pagechecks::ReadPage(canvas);
  std::vector<vx::PixelRect> squares;
  for (const pagechecks::PageMark& m : pagechecks::ReadMarks(canvas))
    if (m.Corner) squares.push_back(m.Box);
  // Each side and its length, then each length's labels given to its sides.
  struct Side {
    pagechecks::Segment Line;
    std::string Text, What;
    bool Hole = false;
    std::size_t Polygon = 0;
  };
  std::vector<Side> sides;
  for (std::size_t k = 0; k < polygons.size(); ++k) {
    const std::vector<Spot>& corners = k == 0 ? room.Outline : room.Holes[k - 1];
    const std::vector<vx::PixelPoint>& px = polygons[k]->Points;
    ASSERT_EQ(px.size(), corners.size()) << where;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Spot a = corners[i], b = corners[(i + 1) % corners.size()];
      const std::string text = vx::FormatFloat(vx::RoundTo(std::hypot(b.X - a.X, b.Y - a.Y), -1));
      sides.push_back({{px[i], px[(i + 1) % px.size()], false, {}, {}},
                       text,
                       where + ", " + (k == 0 ? "the room's" : "cut-out " + std::to_string(k) + "'s") + " side " +
                           std::to_string(i + 1) + " \"" + text + "\"",
                       k > 0,
                       k});
    }
  }
  std::set<std::string> values;
  for (const Side& s : sides) values.insert(s.Text);
  for (const std::string& value : values) {
    std::vector<std::size_t> mine, labels;
    for (std::size_t i = 0; i < sides.size(); ++i)
      if (sides[i].Text == value) mine.push_back(i);
    for (std::size_t t = 0; t < page.Texts.size(); ++t)
      if (page.Texts[t].Value == value) labels.push_back(t);
    count.Sides += static_cast<int>(mine.size());
    if (labels.size() < mine.size()) {
      ADD_FAILURE() << sides[mine.front()].What << ": " << mine.size() << " sides of this length, " << labels.size()
                    << " printed";
      continue;
    }
    // A label with a leader from the side's middle is that side's.
    const double touch = pagechecks::Cm(0.06, canvas.PixelsPerInch()) + 1;
    const auto leads = [&](const Side& side, const vx::PixelRect& box) {
      return std::any_of(hairs.begin(), hairs.end(), [&](const pagechecks::Segment& l) {
        return pagechecks::LeadsToSide(l, side.Line, box, squares, 2, touch);
      });
    };

    const auto off = [&](const Side& side, const vx::PixelRect& box) {
      return leads(side, box) ? 0.0 : BoxToSegment(box, side.Line);
    };
    // Few sides share a length: every order of the labels is tried, the
    // one whose furthest label is nearest its side taken (equal sides read
    // alike whichever label stands for which).
    std::vector<std::size_t> order = labels, best;
    double least = 1e18;
    std::sort(order.begin(), order.end());
    do {
      double furthest = 0;
      for (std::size_t j = 0; j < mine.size(); ++j)
        furthest = std::max(furthest, off(sides[mine[j]], page.Texts[order[j]].Box));
      if (furthest < least) least = furthest, best = order;
    } while (labels.size() <= 6 && std::next_permutation(order.begin(), order.end()));
    for (std::size_t j = 0; j < mine.size(); ++j) {
      const Side& side = sides[mine[j]];
      const vx::PixelRect& box = page.Texts[best[j]].Box;
      const bool leader = leads(side, box);
      count.Leaders += leader;
      // Two line heights, and a pixel for each line's rounding: a text's
      // cell as printed may be a pixel shorter than as measured.
      if (!leader && BoxToSegment(box, side.Line) > 2 * (box.Height() + 1)) {
        std::ostringstream text;
        text << side.What << " at " << pagechecks::Where(page.Texts[best[j]]) << ", " << BoxToSegment(box, side.Line)
             << " px off its side, no leader";
        if (strict) ADD_FAILURE() << text.str();
        else if (++count.Far <= 3) std::printf("%s\n", text.str().c_str());
      }
      if (!side.Hole) continue;
      const std::vector<vx::PixelPoint>& hole = polygons[side.Polygon]->Points;
      const double cx = (box.Left + box.Right) / 2.0, cy = (box.Top + box.Bottom) / 2.0;
      bool inside = false;
      for (std::size_t p = 0, q = hole.size() - 1; p < hole.size(); q = p++)
        if ((hole[p].Y > cy) != (hole[q].Y > cy) &&
            cx < hole[p].X + (cy - hole[p].Y) * (hole[q].X - hole[p].X) / static_cast<double>(hole[q].Y - hole[p].Y))
          inside = !inside;
      count.Inside += inside;
    }
  }
  // A leader through a wall reads as a line of the drawing; but for one
  // crossing under the side's dot it starts from, which hides the crossing
  // (a wall nearer the side than the dot is wide).
  std::vector<vx::PixelRect> dots;
  for (const pagechecks::PageMark& m : pagechecks::ReadMarks(canvas))
    if (!m.Corner) dots.push_back(m.Box);
  const auto underItsDot = [&](const pagechecks::Segment& l, const pagechecks::Segment& wall) {
    const double ax = l.B.X - l.A.X, ay = l.B.Y - l.A.Y, bx = wall.B.X - wall.A.X, by = wall.B.Y - wall.A.Y;
    const double d = ax * by - ay * bx;
    if (d == 0) return false;
    const double t = ((wall.A.X - l.A.X) * by - (wall.A.Y - l.A.Y) * bx) / d;
    const double x = l.A.X + t * ax, y = l.A.Y + t * ay;
    return std::any_of(dots.begin(), dots.end(), [&](const vx::PixelRect& dot) {
      const double cx = (dot.Left + dot.Right) / 2.0, cy = (dot.Top + dot.Bottom) / 2.0, r = dot.Width() / 2.0 + 1;
      const bool starts = std::hypot(l.A.X - cx, l.A.Y - cy) <= r || std::hypot(l.B.X - cx, l.B.Y - cy) <= r;
      return starts && std::hypot(x - cx, y - cy) <= r;
    });
  };
  for (const pagechecks::Segment& l : hairs)
    for (const pagechecks::Segment& wall : page.Lines)
      if (!wall.Seam && Cut(l, wall) && !underItsDot(l, wall))
        ADD_FAILURE() << where << ": the leader (" << l.A.X << ", " << l.A.Y << ")-(" << l.B.X << ", " << l.B.Y
                      << ") through the wall (" << wall.A.X << ", " << wall.A.Y << ")-(" << wall.B.X << ", "
                      << wall.B.Y << ")";
  // A leader stops short of the text it leads to: run into it it reads as
  // striking it through (one at a slant may reach a corner of its cell).
  for (const pagechecks::Segment& l : hairs)
    for (const pagechecks::Text& t : page.Texts)
      for (const vx::PixelPoint end : {l.A, l.B})
        EXPECT_FALSE(end.X > t.Box.Left && end.X < t.Box.Right && end.Y > t.Box.Top && end.Y < t.Box.Bottom)
            << where << ": the leader (" << l.A.X << ", " << l.A.Y << ")-(" << l.B.X << ", " << l.B.Y << ") ends on "
            << pagechecks::Where(t);
  std::set<std::string> names;
  for (const CPoint* p : *doc.CutContour) names.insert(p->Name);
  for (const CPointArray* hole : *doc.CutContour->Holes)
    for (const CPoint* p : *hole) names.insert(p->Name);
  for (const std::string& fault : pagechecks::MarkFaults(canvas, names)) ADD_FAILURE() << where << ": " << fault;
  for (std::size_t t = 0; t < page.Texts.size(); ++t) {
    for (const pagechecks::Segment& s : page.Lines)
      if (pagechecks::Crosses(s, page.Texts[t].Box)) {
        ADD_FAILURE() << where << ": " << pagechecks::Where(page.Texts[t]) << " over a wall";
        break;
      }
    for (std::size_t u = t + 1; u < page.Texts.size(); ++u)
      EXPECT_FALSE(pagechecks::Overlap(page.Texts[t].Box, page.Texts[u].Box))
          << where << ": " << pagechecks::Where(page.Texts[t]) << " over " << pagechecks::Where(page.Texts[u]);
  }
}

// The client's and the workshop's ceiling drawing, 9 and 18 cm wide, on the
// screen and a printer. Every length printed, clear of the marks, walls and
// texts, no leader through a wall; by its side or with a leader in the
// 18 cm drawings.
TEST(SideLengths, EachSideOfGeneratedRoomsAndCutOutsLabelledByItsSideClearOfTheMarks) {
  const int count = sheetorders::OrderCount(24);
  Counts counts;
  for (int seed = 0; seed < count; ++seed) {
    const CutRoom room = MakeCutRoom(seed);
    const auto doc = Document(room);
    for (const int ppi : {96, 300})
      for (const double cm : {9.0, 18.0})
        for (const bool workshop : {false, true}) {
          vx::RecordingCanvas canvas(ppi);
          canvas.MeasureTextOn(printfonts::TextMeasure(ppi));
          const int size = pagechecks::Cm(cm, ppi);
          ASSERT_GT(print::DrawCeilingForPrint(*doc, canvas, 0, 0, size, size, ppi > 96, workshop, false), 0);
          std::ostringstream where;
          where << "room " << seed << " at " << ppi << " ppi, " << cm << " cm" << (workshop ? ", workshop" : "");
          CheckDrawing(room, *doc, canvas, where.str(), cm > 10, counts);
        }
  }
  std::printf("%d sides labelled, %d cut-out lengths within their cut-out, %d with a leader, %d off their side in "
              "9 cm drawings\n",
              counts.Sides, counts.Inside, counts.Leaders, counts.Far);
}

// A narrow cut-out by a line nearer its side than a length's height, drawn
// on a label canvas in front of the sheet's, as the single layout draws: no
// place by that side is free and none inside. A seam along its left side:
// its length stands across the seam, led from the side's middle. The room's
// wall just behind its right side, nearer than the side's dot is wide: its
// length stands beyond the wall, led from the side's middle, where the dot
// hides the crossing. Each side's length stands nearer its side than any
// other side or line, or a hair line leads to it from its side's middle,
// crossing no other line but under the dot it starts from.
struct LineByCutOut {
  const char* What;
  bool Seam;                    // a seam left of the cut-out; else the room's right wall right of it
  double NearestGap, FarthestGap;  // cm between the side and the line
  std::vector<int> Ppis;
};
TEST(SideLengths, ACutOutSidesLengthHemmedInByALineAlongItIsLedAcrossTheLine) {
  const int count = sheetorders::OrderCount(16);
  for (const LineByCutOut& line : {LineByCutOut{"a seam", true, 0.08, 0.16, {96, 300}}, LineByCutOut{"a wall", false, 0.01, 0.05, {300}}}) {
    int led = 0;
    for (int seed = 0; seed < count; ++seed) {
      std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 3u);
      const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
      for (const int ppi : line.Ppis) {
        const double px = ppi / 2.54;
        const auto at = [&](double cm) { return static_cast<int>(std::lround(cm * px)); };
        // A 12 x 12 cm room from (4, 8) cm; the cut-out 0.3-0.5 cm wide and
        // 0.8-1.5 cm tall amid it, or by its right wall.
        const double w = uniform(0.3, 0.5), h = uniform(0.8, 1.5), gap = uniform(line.NearestGap, line.FarthestGap);
        const double x0 = line.Seam ? uniform(8, 11) : 16 - gap - w, y0 = uniform(12, 15);
        const std::vector<vx::PixelPoint> room{{at(4), at(8)}, {at(16), at(8)}, {at(16), at(20)}, {at(4), at(20)}};
        const std::vector<vx::PixelPoint> hole{
            {at(x0), at(y0)}, {at(x0), at(y0 + h)}, {at(x0 + w), at(y0 + h)}, {at(x0 + w), at(y0)}};
        const std::vector<std::string> lengths{vx::FormatFloat(vx::RoundTo(h * 50, -1)),
                                               vx::FormatFloat(vx::RoundTo(w * 50, -1))};
        const int u = print::CmToPixels(0.07, ppi), seamX = at(x0 - gap);
        vx::RecordingCanvas page(ppi);
        page.MeasureTextOn(printfonts::TextMeasure(ppi));
        {
          print::LabelCanvas sheet(page);
          sheet.KeepWithin(pagechecks::OneCmFrame(ppi));
          print::LabelCanvas drawing(static_cast<vx::Canvas&>(sheet));
          drawing.KeepWithin({at(3), at(7), at(17), at(21)});
          drawing.Brush = {vx::kWhite, vx::BrushStyle::Solid};
          drawing.Pen = {vx::kBlack, 2 * u / 3};
          drawing.Polygon(room);
          drawing.Polygon(hole);
          if (line.Seam) print::DrawDashedLine(drawing, 2 * u / 3, seamX, at(8), seamX, at(20));
          drawing.Pen = {vx::kBlack, 1};
          drawing.Font.Size = 8;
          drawing.TextAlign = vx::kAlignLeft | vx::kAlignBottom;
          for (std::size_t i = 0; i < hole.size(); ++i) {
            const vx::PixelPoint a = hole[i], b = hole[(i + 1) % hole.size()], mid{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
            drawing.Ellipse({mid.X - u, mid.Y - u, mid.X + u, mid.Y + u});
            print::SideText(drawing, mid.X + u, mid.Y - u, lengths[i % 2], a, b, print::InsideTurn(hole));
          }
          drawing.Font.Size = 10;
          drawing.TextAlign = vx::kAlignLeft | vx::kAlignTop;
          for (std::size_t i = 0; i < hole.size(); ++i) {
            drawing.Rectangle({hole[i].X - u, hole[i].Y - u, hole[i].X + u, hole[i].Y + u});
            drawing.PointMark(hole[i]);
            print::CornerText(drawing, hole[i].X + u, hole[i].Y + u, std::string(1, static_cast<char>('E' + i)), u);
          }
        }
        const std::string where =
            std::string("cut-out ") + std::to_string(seed) + " by " + line.What + " at " + std::to_string(ppi) + " ppi";
        std::vector<pagechecks::Segment> others;  // the room's walls, the seam
        for (std::size_t i = 0; i < room.size(); ++i) others.push_back({room[i], room[(i + 1) % room.size()]});
        if (line.Seam) others.push_back({{seamX, at(8)}, {seamX, at(20)}, true});
        std::vector<pagechecks::Segment> sides;
        for (std::size_t i = 0; i < hole.size(); ++i) sides.push_back({hole[i], hole[(i + 1) % hole.size()]});
        const auto middle = [](const pagechecks::Segment& s) {
          return vx::PixelPoint{(s.A.X + s.B.X) / 2, (s.A.Y + s.B.Y) / 2};
        };
        std::vector<pagechecks::Segment> leaders;
        std::vector<pagechecks::Text> texts;
        for (const vx::CanvasOp& op : page.Ops) {
          if (op.Kind == vx::CanvasOpKind::Text) texts.push_back({op.Text, op.Rect, op.Font.Size});
          if (op.Kind != vx::CanvasOpKind::Line) continue;
          for (const pagechecks::Segment& s : sides)
            for (const auto& [from, to] : {std::pair{op.Points[0], op.Points[1]}, std::pair{op.Points[1], op.Points[0]}})
              if (std::hypot(from.X - middle(s).X, from.Y - middle(s).Y) <= 2) leaders.push_back({from, to});
        }
        // A leader leaves its side's dot (radius u) before it may cross
        // nothing: a seam steeply, where the seam hems the side in.
        for (const pagechecks::Segment& l : leaders) {
          const double length = std::hypot(l.B.X - l.A.X, l.B.Y - l.A.Y), out = (u + 1.0) / std::max(1.0, length);
          const pagechecks::Segment past{{vx::ToPixel(l.A.X + (l.B.X - l.A.X) * out), vx::ToPixel(l.A.Y + (l.B.Y - l.A.Y) * out)}, l.B};
          for (const pagechecks::Segment& o : others) {
            if (o.Seam) continue;
            EXPECT_FALSE(Cut(past, o)) << where << ": the leader (" << l.A.X << ", " << l.A.Y << ")-(" << l.B.X << ", "
                                         << l.B.Y << ") crosses a wall past its dot";
          }
        }
        const double touch = pagechecks::Cm(0.06, ppi) + 2;
        // Whether the text reads as side k's: nearer it than any other side or
        // line, or led to it from its middle.
        const auto reads = [&](const pagechecks::Text& t, std::size_t k) {
          const bool leads = std::any_of(leaders.begin(), leaders.end(), [&](const pagechecks::Segment& l) {
            return pagechecks::LeadsToSide(l, sides[k], t.Box, {}, 2, touch);
          });
          if (leads) return true;
          const vx::PixelPoint c = pagechecks::Centre(t.Box);
          const double own = pagechecks::DistanceToSegment(c, sides[k]);
          for (std::size_t j = 0; j < sides.size(); ++j)
            if (j != k && pagechecks::DistanceToSegment(c, sides[j]) <= own) return false;
          return std::none_of(others.begin(), others.end(),
                              [&](const pagechecks::Segment& o) { return pagechecks::DistanceToSegment(c, o) <= own; });
        };
        for (std::size_t pair = 0; pair < 2; ++pair) {
          std::vector<const pagechecks::Text*> mine;
          for (const pagechecks::Text& t : texts)
            if (t.Value == lengths[pair]) mine.push_back(&t);
          ASSERT_EQ(mine.size(), 2u) << where << ": the sides of " << lengths[pair] << " not both printed";
          const std::size_t k = pair, j = pair + 2;
          EXPECT_TRUE((reads(*mine[0], k) && reads(*mine[1], j)) || (reads(*mine[1], k) && reads(*mine[0], j)))
              << where << ": \"" << lengths[pair] << "\" at " << pagechecks::Where(*mine[0]) << " and "
              << pagechecks::Where(*mine[1]) << " do not read as the two sides' of that length";
        }
        led += !leaders.empty();
      }
    }
    std::printf("%d cut-outs by %s with a leader\n", led, line.What);
    EXPECT_GT(led, 0) << line.What;
  }
}


// A cut-out narrower than its corners' squares, a seam just above it: its
// top side's middle lies under the squares, so its length may leave it only
// straight out, and nothing by it is free of the seam, the walls or the
// hole. Its length is led straight up across the seam from the side's
// middle, where nothing nearer is free.
TEST(SideLengths, AHiddenMiddlesLengthHemmedInByASeamIsLedStraightAcrossIt) {
  const int count = sheetorders::OrderCount(8);
  for (int seed = 0; seed < count; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 5u);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (const int ppi : {96, 300}) {
      const double px = ppi / 2.54;
      const auto at = [&](double cm) { return static_cast<int>(std::lround(cm * px)); };
      const double w = uniform(0.05, 0.1), h = uniform(0.8, 1.5), gap = uniform(0.1, 0.2);
      const double x0 = uniform(8, 11), y0 = uniform(12, 15);
      const std::vector<vx::PixelPoint> room{{at(4), at(8)}, {at(16), at(8)}, {at(16), at(20)}, {at(4), at(20)}};
      const std::vector<vx::PixelPoint> hole{
          {at(x0), at(y0)}, {at(x0), at(y0 + h)}, {at(x0 + w), at(y0 + h)}, {at(x0 + w), at(y0)}};
      const vx::PixelPoint a = hole[3], b = hole[0], middle{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
      const std::string length = vx::FormatFloat(vx::RoundTo(w * 50, -1));
      const int u = print::CmToPixels(0.07, ppi), seamY = at(y0 - gap);
      vx::RecordingCanvas page(ppi);
      page.MeasureTextOn(printfonts::TextMeasure(ppi));
      {
        print::LabelCanvas drawing(page);
        drawing.KeepWithin({at(3), at(7), at(17), at(21)});
        drawing.Brush = {vx::kWhite, vx::BrushStyle::Solid};
        drawing.Pen = {vx::kBlack, 2 * u / 3};
        drawing.Polygon(room);
        drawing.Polygon(hole);
        print::DrawDashedLine(drawing, 2 * u / 3, at(4), seamY, at(16), seamY);
        drawing.Pen = {vx::kBlack, 1};
        drawing.Font.Size = 8;
        drawing.TextAlign = vx::kAlignLeft | vx::kAlignBottom;
        drawing.Ellipse({middle.X - u, middle.Y - u, middle.X + u, middle.Y + u});
        print::SideText(drawing, middle.X + u, middle.Y - u, length, a, b, print::InsideTurn(hole));
        for (const vx::PixelPoint& p : hole) {
          drawing.Rectangle({p.X - u, p.Y - u, p.X + u, p.Y + u});
          drawing.PointMark(p);
        }
      }
      const std::string where = "cut-out " + std::to_string(seed) + " at " + std::to_string(ppi) + " ppi";
      const auto text = std::find_if(page.Ops.begin(), page.Ops.end(), [&](const vx::CanvasOp& op) {
        return op.Kind == vx::CanvasOpKind::Text && op.Text == length;
      });
      ASSERT_NE(text, page.Ops.end()) << where << ": the length not printed";
      const double touch = pagechecks::Cm(0.06, ppi) + 2;
      const pagechecks::Segment side{a, b};
      const bool led = std::any_of(page.Ops.begin(), page.Ops.end(), [&](const vx::CanvasOp& op) {
        if (op.Kind != vx::CanvasOpKind::Line || std::hypot(op.Points[0].X - middle.X, op.Points[0].Y - middle.Y) > 2)
          return false;
        // Straight up: across the seam, within 10 degrees of the side's normal.
        const double dx = op.Points[1].X - op.Points[0].X, dy = op.Points[1].Y - op.Points[0].Y;
        return dy < 0 && std::abs(dx) <= -dy * std::tan(10 * M_PI / 180) && op.Points[1].Y < seamY &&
               pagechecks::LeadsToSide({op.Points[0], op.Points[1]}, side, text->Rect, {}, 2, touch);
      });
      EXPECT_TRUE(led) << where << ": \"" << length << "\" at (" << text->Rect.Left << ", " << text->Rect.Top
                       << ") not led straight across the seam from its side's middle";
    }
  }
}

}  // namespace
