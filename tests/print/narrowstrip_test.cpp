// A strip of film no wider than the producer's least panel width is not
// cut: the corners of the room in it are in no panel. The cutting sheet's
// drawing stands by its panels' listing, so it names such a corner nowhere,
// while a corner a panel holds is both drawn and listed; and the edge of
// the last panel cut is no seam, dashed on no sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "basedraw/mainfixture.h"
#include "pagechecks.h"
#include "sheetorders.h"

namespace {

class NarrowStrip : public MainWindowFixture {};

TEST_F(NarrowStrip, CuttingSheetNamesTheCornersOfAStripLeftOutNowhere) {
  // Strips run along AB (300) and stack across the room from it: a roll of
  // 220 stretched by 7 % covers 235.4 a strip, two cover 470.8. The strip
  // beyond holds the far wall CD.
  struct Case {
    double Across;
    bool FarWallCut;
  };
  const Case cases[] = {{472, false}, {473.8, false}, {474.2, true}, {500, true}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    SCOPED_TRACE("across " + std::to_string(c.Across));
    sheetorders::detail::TypeRoom(*fm, {{0, 0}, {0, 300}, {c.Across, 300}, {c.Across, 0}});
    ASSERT_TRUE(fm->BaseBuilt);
    CMaterial film;
    film.ID = "ST-200";
    film.Name = "Сатин";
    film.Width = 220;
    film.KoefX = film.KoefY = 0.07;
    fm->CurMaterial = film;
    const sheetorders::SheetDocuments docs = sheetorders::MakeSheetDocuments(*fm);
    // The far strip's width, as the layout's roll and stretch give it.
    const double farStrip = c.Across - 2 * 235.4;
    ASSERT_EQ(farStrip > fm->MinWidthPol, c.FarWallCut);
    int far = 0;
    for (const vx::RecordingCanvas& page : sheetorders::SheetPages(&print::DrawCuttingSheet, *docs.Workshop, 96)) {
      const std::vector<std::string> texts = page.Texts();
      far += static_cast<int>(std::count(texts.begin(), texts.end(), "C"));
      EXPECT_GE(std::count(texts.begin(), texts.end(), "B"), page.FindText("Полотно 1") ? 1 : 0);
    }
    // The panel's edge lies 1.2 to 3 from the wall: dashed, it would lie on
    // it at the screen's scale.
    const std::pair<sheetorders::Render, const print::SheetDocument*> sheets[] = {
        {&print::DrawClientSheet, docs.Client.get()},
        {&print::DrawCuttingSheet, docs.Workshop.get()},
        {&print::DrawManufacturerDrawingSheet, docs.Drawing.get()}};
    for (const auto& [sheet, doc] : sheets)
      for (const vx::RecordingCanvas& page : sheetorders::SheetPages(sheet, *doc, 96)) {
        const std::vector<std::string> dashes = pagechecks::SeamsOnWalls(pagechecks::ReadPage(page));
        EXPECT_TRUE(dashes.empty()) << dashes.size() << " dashes on walls, first " << dashes.front();
      }
    if (c.FarWallCut) {
      EXPECT_GE(far, 2) << "C drawn and listed";
    } else {
      EXPECT_EQ(far, 0) << "C, in no panel, named on the cutting sheet";
    }
  }
}

}  // namespace
