// The page test's reading of seams on walls: a seam is on a wall where it
// runs along it, not where it meets it at a slant (the end piece of its
// last dash comes within a pixel or two of the wall there).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagechecks.h"
#include "platform/recordingcanvas.h"
#include "print/sheet.h"

namespace {

TEST(SeamWalls, ASeamIsOnAWallWhereItRunsAlongItNotWhereItMeetsIt) {
  struct Case {
    const char* What;
    vx::PixelPoint WallA, WallB, SeamA, SeamB;
    bool OnWall;
  };
  // At 96 ppi a dash is 18 pixels and a gap 11: a seam of 177 pixels ends
  // in a piece of 3 (a circle's seam on the cutting sheet).
  const Case cases[] = {
      {"ending on a wall slanting by a half", {282, 984}, {292, 989}, {463, 986}, {286, 986}, false},
      {"ending on a wall slanting by 15 degrees", {226, 970}, {346, 1002}, {463, 986}, {286, 986}, false},
      {"ending on an upright wall", {286, 800}, {286, 1100}, {463, 986}, {286, 986}, false},
      {"starting on a wall slanting by a half", {282, 984}, {292, 989}, {286, 986}, {463, 986}, false},
      {"along a level wall", {100, 500}, {500, 500}, {150, 500}, {450, 500}, true},
      {"a pixel off a level wall", {100, 500}, {500, 500}, {150, 501}, {450, 501}, true},
      {"along a slanting wall", {100, 100}, {400, 250}, {120, 110}, {380, 240}, true},
      {"drawn past where its panels meet, on along the wall", {300, 600}, {600, 600}, {100, 600}, {500, 600}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    vx::RecordingCanvas page(96);
    page.Pen = {vx::kBlack, 2};
    page.Polyline({c.WallA, c.WallB});
    print::DrawDashedLine(page, 2, c.SeamA.X, c.SeamA.Y, c.SeamB.X, c.SeamB.Y);
    const std::vector<std::string> faults = pagechecks::SeamsOnWalls(pagechecks::ReadPage(page));
    EXPECT_EQ(!faults.empty(), c.OnWall) << (faults.empty() ? std::string("no dash on the wall") : faults.front());
  }
}

}  // namespace
