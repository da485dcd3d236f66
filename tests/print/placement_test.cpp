// Every sheet of orders typed in the window, checked page by page for texts
// over texts, over walls and seams, and past the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "basedraw/rooms.h"
#include "platform/numbers.h"
#include "print/sheets.h"
#include "arcwall.h"
#include "issuerooms.h"
#include "pagechecks.h"
#include "printedorders.h"

namespace {

using Render = int (*)(const print::SheetDocument&, vx::Canvas&, const print::PageGeometry&, int);

// Every page of a sheet on the screen's preview or, thin-penned, a printer's page.
std::vector<vx::RecordingCanvas> Pages(Render render, const print::SheetDocument& doc, int ppi, bool printer) {
  print::PageGeometry page = print::A4Page(ppi);
  page.Printer = printer;
  vx::RecordingCanvas counter(ppi);
  // Page index -1 asks the renderer only for the page count, drawn on a throwaway canvas; each
  // page is then drawn again by its index on a fresh canvas at the same resolution, so the pages
  // come back in order.
  const int count = render(doc, counter, page, -1);
  std::vector<vx::RecordingCanvas> pages;
  for (int p = 0; p < count; ++p) {
    pages.emplace_back(ppi);
    render(doc, pages.back(), page, p);
  }
  return pages;
}

// The parameter names an order, which MakeOrder builds in the window before every sheet of it is
// checked.
class SheetPlacement : public IssueRoom, public ::testing::WithParamInterface<const char*> {
 protected:
  void Typed(const std::string& name, double length) { Enter(name, vx::FormatFloat(vx::RoundTo(length, -1))); }

  // A room 600 x 400 with its diagonal AC.
  void Rectangle600() { Room(4, {{"AB", "600"}, {"BC", "400"}, {"CD", "600"}, {"AD", "400"}, {"AC", "721.1"}}); }

  // Orders with no branch of their own, such as "long names" or "arc", are loaded through
  // MakePrintedOrder from the test data directory.
  void MakeOrder(const std::string& order) {
    if (order == "L room") {
      TypeRoom(1);
    } else if (order == "small cut-out") {
      Rectangle600();
      fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
      fm->dxBCutRectPM.Click();
      fm->dxENamePoint.SetText("A");
      for (auto [edit, value] : {std::pair{&fm->dxEL1, "300"}, {&fm->dxEL2, "180"}, {&fm->dxEL3, "180"},
                                 {&fm->dxEA, "60"}, {&fm->dxEB, "40"}})
        edit->SetText(value);
      fm->cxBAddFig.Click();
      ChooseFilm();
    } else if (order == "corner cut") {
      Rectangle600();
      fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
      fm->dxBCutPoint.Click();
      fm->dxENamePoint.SetText("B");
      fm->dxEL1.SetText("18.7");
      fm->dxEL2.SetText("18.7");
      fm->cxBAddFig.Click();
      ChooseFilm();
    } else if (order == "ellipse 250 200, template lines") {
      // Each edit is left through Exit after its text is set, as a user moving to the next field
      // would, before the build is clicked.
      fm->dxBCountPointByEllipse.SetText("40");
      fm->dxBCountPointByEllipse.Exit();
      fm->dxBR1ByEllipse.SetText("250");
      fm->dxBR1ByEllipse.Exit();
      fm->dxBR2ByEllipse.SetText("200");
      fm->dxBR2ByEllipse.Exit();
      fm->dxBBuildByCircle.Click();
      // Eight long template lines for the client and for production give the sheets long blocks of
      // text to fit around the drawing.
      for (int i = 1; i <= 8; ++i) {
        fm->OptionClientLines.push_back("Строка шаблона " + std::to_string(i) + ": гарантия, сроки, условия монтажа");
        fm->OptionProizLines.push_back("Строка для производства " + std::to_string(i));
      }
      ChooseFilm();
    } else if (order == "taped bay") {
      // 16 corners: the walls and the diagonals from A as a tape gives them.
      std::vector<XY> room{{0, 0}, {0, 400}};
      // An arc through (0, 400) and (400, 400) bulging 60 past y = 400: r = (40000 + 3600) / 120 ≈
      // 363.3, centre y ≈ 96.7, half-angle asin(200 / 363.3) ≈ 0.58 rad.
      const double chord = 400, rise = 60, r = (chord * chord / 4 + rise * rise) / (2 * rise), cy = 400 + rise - r,
                   half = std::asin(chord / 2 / r);
      // Only t = 1 to 12 are added, because t = 0 and t = 13 fall on the chord's ends already
      // listed; 2 + 12 + 2 gives the 16 corners.
      for (int t = 1; t <= 12; ++t) {
        const double a = -half + 2 * half * t / 13;
        room.push_back({chord / 2 + r * std::sin(a), cy + r * std::cos(a)});
      }
      room.push_back({chord, 400});
      room.push_back({chord, 0});
      const CLineArray lines = MeasureRoom(room, false, 0.1);
      Corners(16);
      for (const CLine* line : lines) Typed(line->Name, line->Length);
      ChooseFilm();
    } else {
      ASSERT_TRUE(MakePrintedOrder(*fm, order, VELARIX_TEST_DATA_DIR)) << order;
    }
    ASSERT_TRUE(fm->BaseBuilt) << order;
    // The cutting layout is built only when a film was chosen, so that the cutting-family sheets
    // have one to draw.
    if (fm->CurMaterial) fm->BuildCuttingLayout();
    // Messages raised while building are cleared so they do not mix with whatever printing shows.
    services.Messages.clear();
  }
};

TEST_P(SheetPlacement, NoTextOverATextAWallASeamOrPastTheFrame) {
  const std::string order = GetParam();
  MakeOrder(order);
  // A failed ASSERT inside MakeOrder returns only from MakeOrder, so the test stops here itself.
  if (HasFatalFailure()) return;
  fm->cxCBPrintXYPointLamp.SetChecked(true);
  std::vector<std::unique_ptr<print::SheetDocument>> docs;
  // Document 0 feeds the client sheet and document 1 the installers' sheet; documents 2 and 3 are
  // made after switching to workshop sheets 3 and 5, and only document 2 is turned to film size.
  docs.push_back(fm->MakeSheetDocument(false));
  docs.push_back(fm->MakeSheetDocument(true));
  fm->ShowWorkshopSheet(3);
  docs.push_back(fm->MakeSheetDocument(false, false));
  print::ToFilmSize(*docs.back());
  fm->ShowWorkshopSheet(5);
  docs.push_back(fm->MakeSheetDocument(false, false));
  struct Sheet {
    const char* Name;
    Render Draw;
    std::size_t Doc;
  };
  const Sheet sheets[] = {{"client", &print::DrawClientSheet, 0},
                          {"installers", &print::DrawInstallersSheet, 1},
                          {"cutting", &print::DrawCuttingSheet, 2},
                          {"per panel", &print::DrawPanelsSheet, 2},
                          {"single layout", &print::DrawSingleLayoutSheet, 2},
                          {"coordinate table", &print::DrawCoordinateTableSheet, 2},
                          {"drawing", &print::DrawManufacturerDrawingSheet, 3}};
  // The same four documents are reused for both editions, so all of their firm switches are set
  // together before any sheet is drawn.
  for (const bool firm : {false, true}) {
    for (auto& doc : docs) {
      doc->Firm.Edition = firm;
      doc->Firm.Coordinates = doc->Firm.Diagonals = firm;
    }
    for (const Sheet& sheet : sheets)
      for (const auto& [ppi, printer] : {std::pair{96, false}, {300, true}}) {
        const auto pages = Pages(sheet.Draw, *docs[sheet.Doc], ppi, printer);
        ASSERT_FALSE(pages.empty()) << order << ", " << sheet.Name;
        for (std::size_t p = 0; p < pages.size(); ++p) {
          const std::vector<std::string> faults = pagechecks::PlacementFaults(pages[p]);
          std::string first;
          // Only the first four faults are quoted, which keeps the failure message short.
          for (std::size_t i = 0; i < faults.size() && i < 4; ++i) first += "\n  " + faults[i];
          EXPECT_TRUE(faults.empty()) << order << ", " << (firm ? "firm " : "") << sheet.Name << " sheet at " << ppi
                                      << " ppi, page " << p + 1 << ": " << faults.size() << " faults" << first;
        }
      }
  }
}

// The first four names are orders for MakePrintedOrder; the rest are built by MakeOrder's own
// branches.
INSTANTIATE_TEST_SUITE_P(Orders, SheetPlacement,
                         ::testing::Values("long names", "ellipse", "arc", "drawn pieces", "L room", "small cut-out",
                                           "corner cut", "ellipse 250 200, template lines", "taped bay"));

}  // namespace
