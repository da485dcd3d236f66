// Two drawings of one sheet, each placing its labels on a label canvas of
// its own that draws into the sheet's: a label of the second keeps off the
// walls and the placed labels of the first, which only the sheet's canvas
// holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/recordingcanvas.h"
#include "print/labelcanvas.h"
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

}  // namespace
