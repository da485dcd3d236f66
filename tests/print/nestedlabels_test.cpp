// Two drawings of one sheet, each placing its labels on a label canvas of
// its own that draws into the sheet's: a label of the second keeps off the
// walls and the placed labels of the first, which only the sheet's canvas
// holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/recordingcanvas.h"
#include "print/labelcanvas.h"
#include "print/layoutdrawing.h"
#include "print/sheet.h"

namespace {

TEST(NestedLabels, ADrawingsLabelKeepsOffWhatAnotherDrawingPutOnTheSheet) {
  const int ppi = 300;
  const int clear = print::CmToPixels(0.05, ppi);
  struct Case {
    const char* What;
    bool Wall;  // else a placed label of the first drawing
  };
  for (const Case& c : {Case{"a wall", true}, Case{"a placed label", false}}) {
    SCOPED_TRACE(c.What);
    vx::RecordingCanvas target(ppi);
    {
      print::LabelCanvas sheet(target);
      vx::Canvas& onSheet = sheet;
      // The first drawing: a wall at x = 400, or a length placed at (370, 490).
      {
        print::LabelCanvas first(onSheet);
        if (c.Wall) first.Polygon({{400, 0}, {400, 1000}, {0, 1000}});
        else first.PlacedText(370, 490, "12.5");
      }
      // The second drawing: a round outline about (480, 500) whose corner
      // facing the first drawing is named, out from the outline, just there.
      print::LabelCanvas second(onSheet);
      std::vector<vx::PixelPoint> corners;
      std::vector<std::string> names;
      for (int k = 0; k < 12; ++k) {
        const double a = 2 * 3.14159265358979 * k / 12;
        corners.push_back({static_cast<int>(std::lround(480 - 60 * std::cos(a))),
                           static_cast<int>(std::lround(500 + 60 * std::sin(a)))});
        names.push_back(k == 0 ? "W1" : "");
      }
      second.RoundOutlineNames(corners, names, std::vector<bool>(12, false), {480, 500}, 4, true);
    }
    const vx::CanvasOp* name = target.FindText("W1");
    ASSERT_NE(name, nullptr);
    if (c.Wall) {
      EXPECT_GE(std::max(name->Rect.Left - 400, 400 - name->Rect.Right), clear)
          << name->Rect.Left << ".." << name->Rect.Right;
    } else {
      const vx::CanvasOp* length = target.FindText("12.5");
      ASSERT_NE(length, nullptr);
      EXPECT_FALSE(print::BoxesOverlap(name->Rect, length->Rect));
    }
  }
}

// A small cut-out with its corners named, a seam running by its right side
// at gaps from a hair's breadth of that side's length to well past it, drawn
// by a drawing's label canvas in front of the sheet's: the right side's
// length reads as that side's, nearer it than any other wall or the seam,
// or led to it by one hair line from its middle, which crosses the seam at
// 30 degrees or more and does not end on it.
TEST(NestedLabels, ALengthHemmedInByNamesAndASeamReadsAsItsSidesLedAcrossTheSeamOnce) {
  const int ppi = 300;
  const vx::PixelRect hole{300, 300, 380, 393};
  const vx::PixelPoint a{hole.Right, hole.Top}, b{hole.Right, hole.Bottom};
  const vx::PixelPoint middle{a.X, (a.Y + b.Y) / 2};
  for (int gap = 60; gap <= 200; gap += 4) {
    SCOPED_TRACE("seam " + std::to_string(gap) + " px off the side");
    const int seam = hole.Right + gap;
    vx::RecordingCanvas target(ppi);
    {
      print::LabelCanvas sheet(target);
      vx::Canvas& onSheet = sheet;
      print::LabelCanvas drawing(onSheet);
      vx::Canvas& c = drawing;
      const print::Marks k = print::MakeMarks(c, true);
      const std::vector<vx::PixelPoint> corners{{hole.Left, hole.Top}, a, b, {hole.Left, hole.Bottom}};
      c.Pen = {vx::kBlack, k.P};
      c.Brush = {vx::kWhite, vx::BrushStyle::Solid};
      c.Polygon(corners);
      print::DrawDashedLine(c, k.P, seam, 100, seam, 700);
      const char* names[] = {"R", "S", "T", "Q"};
      const char* lengths[] = {"43.3", "51.2", "43.4", "51.3"};
      for (std::size_t i = 0; i < 4; ++i) {
        const vx::PixelPoint p = corners[i];
        c.Pen = {vx::kBlack, 1};
        c.Brush = {vx::kWhite, vx::BrushStyle::Solid};
        c.Rectangle({p.X - k.M, p.Y - k.M, p.X + k.M, p.Y + k.M});
        print::PointMark(c, p);
      }
      for (std::size_t i = 0; i < 4; ++i) print::CornerText(c, corners[i].X + k.T, corners[i].Y + k.T, names[i], k.T);
      for (std::size_t i = 0; i < 4; ++i)
        print::LengthLabel(c, k, corners[i], corners[(i + 1) % 4], std::atof(lengths[i]), 1);
    }
    const vx::CanvasOp* length = target.FindText("51.2");
    ASSERT_NE(length, nullptr);
    const vx::PixelRect& box = length->Rect;
    const double cx = (box.Left + box.Right) / 2.0, cy = (box.Top + box.Bottom) / 2.0;
    const auto toSegment = [&](vx::PixelPoint p, vx::PixelPoint q) {
      const double t = std::clamp(((cx - p.X) * (q.X - p.X) + (cy - p.Y) * (q.Y - p.Y)) /
                                      std::max(1.0, std::hypot(q.X - p.X, q.Y - p.Y) * std::hypot(q.X - p.X, q.Y - p.Y)),
                                  0.0, 1.0);
      return std::hypot(p.X + t * (q.X - p.X) - cx, p.Y + t * (q.Y - p.Y) - cy);
    };
    const double own = toSegment(a, b);
    const double other = std::min({toSegment({hole.Left, hole.Top}, a), toSegment(b, {hole.Left, hole.Bottom}),
                                   toSegment({hole.Left, hole.Bottom}, {hole.Left, hole.Top}),
                                   toSegment({seam, 100}, {seam, 700})});
    // The hair lines from the side's middle: the length's leaders.
    std::vector<const vx::CanvasOp*> leaders;
    for (const vx::CanvasOp& op : target.Ops)
      if (op.Kind == vx::CanvasOpKind::Line && op.Pen.Width <= print::HairWidth(target) &&
          (std::hypot(op.Points[0].X - middle.X, op.Points[0].Y - middle.Y) <= 2 ||
           std::hypot(op.Points[1].X - middle.X, op.Points[1].Y - middle.Y) <= 2))
        leaders.push_back(&op);
    ASSERT_LE(leaders.size(), 1u) << "the length led twice";
    if (leaders.empty()) {
      EXPECT_LT(own, other) << "unled, " << own << " px from its side, " << other << " from another line";
      continue;
    }
    const vx::PixelPoint end = std::hypot(leaders[0]->Points[0].X - middle.X, leaders[0]->Points[0].Y - middle.Y) <= 2
                                   ? leaders[0]->Points[1]
                                   : leaders[0]->Points[0];
    const double dx = end.X - middle.X, dy = end.Y - middle.Y;
    const double reach = std::hypot(std::max({box.Left - end.X, 0, end.X - box.Right}),
                                    std::max({box.Top - end.Y, 0, end.Y - box.Bottom}));
    EXPECT_LE(reach, print::LineClearance(ppi) + 1.5) << "the leader stops short of its length";
    EXPECT_GT(std::abs(end.X - seam), print::LineClearance(ppi)) << "the leader ends on the seam";
    if ((end.X - seam) * (middle.X - seam) < 0) {
      EXPECT_GE(2 * std::abs(dx), std::hypot(dx, dy)) << "the leader runs along the seam it crosses";
    }
  }
}

}  // namespace
