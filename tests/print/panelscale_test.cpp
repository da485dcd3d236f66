// The per-panel sheets draw every panel at one scale, which a long listing
// of the panel's points must not shrink to a strip: the same round room
// typed with few corners and with many is drawn at much the same size,
// however many pages its listings take, on the pages the sheet counts, a
// turned panel's note with its drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "basedraw/mainfixture.h"
#include "sheetorders.h"

namespace {

constexpr vx::Color kBoxGrey = vx::Rgb(128, 128, 128);

// Pixels per film centimetre of a per-panel sheet: each panel's box is a
// grey rectangle its width wide; the widest box is the widest panel's.
double DrawnScale(const std::vector<vx::RecordingCanvas>& pages, const print::SheetDocument& doc) {
  int widest = 0;
  for (const vx::RecordingCanvas& page : pages)
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Rectangle && op.Pen.Color == kBoxGrey && op.Pen.Style != vx::PenStyle::Clear)
        widest = std::max(widest, op.Rect.Right - op.Rect.Left);
  double panel = 0;
  for (const CFloatPointArray* p : *doc.Panels) {
    CFloatPoint lo, hi;
    p->GetBounds(lo, hi);
    panel = std::max(panel, hi.X - lo.X);
  }
  return panel > 0 ? widest / panel : 0;
}

struct Drawn {
  double Scale = 0;
  int Pages = 0;
  int Boxes = 0;         // panels' boxes drawn over all pages
  int Panels = 0;
  int BarePages = 0;     // pages with no panel's number on them
  int NotesApart = 0;    // pages whose turned panels' notes are not as many as their drawings
};

// What the pages hold of the panels: each panel's box once, every page
// going on with some panel.
void CountBoxes(const std::vector<vx::RecordingCanvas>& pages, const print::SheetDocument& doc, Drawn& d) {
  const std::string number = doc.Labels.BlankPolotno + " №";
  for (const vx::RecordingCanvas& page : pages) {
    bool named = false;
    int boxes = 0, notes = 0;
    for (const vx::CanvasOp& op : page.Ops) {
      boxes += op.Kind == vx::CanvasOpKind::Rectangle && op.Pen.Color == kBoxGrey;
      named = named || (op.Kind == vx::CanvasOpKind::Text && op.Text.rfind(number, 0) == 0);
      notes += op.Kind == vx::CanvasOpKind::Text && op.Text == doc.Labels.BlankRotatePolotno;
    }
    d.Boxes += boxes;
    d.BarePages += !named;
    d.NotesApart += notes != boxes;
  }
  d.Panels = doc.Panels->Count();
}

class PanelScale : public MainWindowFixture {
 protected:
  // The room typed as an ellipse of `corners` points, on film `film` wide;
  // the scale of its per-panel sheet, plain or firm.
  Drawn Draw(int corners, double r1, double r2, int film, bool firm) {
    TearDown();
    SetUp();
    sheetorders::detail::Type(fm->dxBCountPointByEllipse, std::to_string(corners));
    sheetorders::detail::Type(fm->dxBR1ByEllipse, sheetorders::detail::Number(r1));
    sheetorders::detail::Type(fm->dxBR2ByEllipse, sheetorders::detail::Number(r2));
    fm->dxBBuildByCircle.Click();
    EXPECT_TRUE(fm->BaseBuilt);
    CMaterial material;
    material.ID = "ST";
    material.Name = "Сатин";
    material.Width = film;
    material.KoefX = material.KoefY = 0.07;
    fm->CurMaterial = material;
    const sheetorders::SheetDocuments docs = sheetorders::MakeSheetDocuments(*fm);
    print::SheetDocument& doc = firm ? *docs.FirmWorkshop : *docs.Workshop;
    // Every panel turned: each drawing has the note over it.
    doc.Options.TurnedPanels.assign(static_cast<std::size_t>(doc.Panels->Count()), true);
    const std::vector<vx::RecordingCanvas> pages = sheetorders::SheetPages(&print::DrawPanelsSheet, doc, 96);
    Drawn d{DrawnScale(pages, doc), static_cast<int>(pages.size())};
    CountBoxes(pages, doc, d);
    return d;
  }
};

TEST_F(PanelScale, ALongListingLeavesThePanelsDrawingAtLeastHalfItsSize) {
  const int count = sheetorders::OrderCount(3);
  std::mt19937 rng(562);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  for (int k = 0; k < count; ++k) {
    // The ellipse a crew was seen to meet first, then generated ones.
    const bool seen = k == 0;
    const double r1 = seen ? 400 : std::round(uniform(150, 400));
    const double r2 = seen ? 300 : std::round(uniform(100, r1));
    const int many = seen ? 150 : static_cast<int>(uniform(100, 200));
    const int film = seen ? 250 : 20 + 100 * static_cast<int>(uniform(2, 5));
    for (bool firm : {false, true}) {
      const std::string where = "ellipse " + std::to_string(static_cast<int>(r1)) + "/" +
                                std::to_string(static_cast<int>(r2)) + " on film " + std::to_string(film) +
                                (firm ? ", firm" : "");
      const Drawn few = Draw(24, r1, r2, film, firm);
      const Drawn crowded = Draw(many, r1, r2, film, firm);
      ASSERT_GT(few.Scale, 0) << where;
      // The long listings take more pages; the drawings keep their size.
      // The pages counted are the pages drawn: every panel's drawing on
      // one of them, once, and no page without a panel.
      EXPECT_GE(crowded.Pages, few.Pages) << where;
      for (const Drawn* d : {&few, &crowded}) {
        EXPECT_EQ(d->Boxes, d->Panels) << where;
        EXPECT_EQ(d->NotesApart, 0) << where << ": a turned panel's note on another page than its drawing";
        EXPECT_EQ(d->BarePages, 0) << where << (d == &few ? ", few" : ", many") << " corners";
      }
      EXPECT_GE(crowded.Scale, few.Scale / 2) << where << ": " << many << " points drawn at " << crowded.Scale
                                              << " px/cm, 24 at " << few.Scale;
    }
  }
}

}  // namespace
