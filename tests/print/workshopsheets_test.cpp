#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/recordingcanvas.h"
#include "print/sheetrows.h"
#include "print/sheets.h"
#include "sheetfixtures.h"

namespace {

// A room of n corners as the workshop sheets get it: producer, dealer,
// notes and the film size.
std::unique_ptr<print::SheetDocument> Workshop(int n) {
  auto doc = Room(n);
  doc->Producer.PrintName = "Цех Север";
  doc->Producer.Address = "пр. Мира, 1";
  doc->Producer.Phone = "8 800 100-00-00";
  doc->DealerName = "ООО Потолки Плюс";
  doc->ProducerLines = {"Проверил ______", "Принял ______"};
  return doc;
}

bool IsCornerName(const std::string& t) {
  if (t.empty() || t.size() > 3) return false;
  for (char c : t)
    if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
  return t[0] >= 'A' && t[0] <= 'Z';
}

TEST(CoordinateTableSheet, ListsFilmCoordinates) {
  // A square of 107 cm stretched by 7 % in X: the film is 100 cm wide.
  struct Case {
    int method;
    double kx;
    const char* x;
  };
  for (const Case& c : {Case{0, 0.07, "100"}, Case{0, 0, "107"}, Case{1, 0.07, "99.5"}}) {
    print::SheetDocument doc;
    doc.CutContour = std::make_unique<CPointArray>();
    doc.CutContour->AddPoint("A", 0, 0);
    doc.CutContour->AddPoint("B", 0, 107);
    doc.CutContour->AddPoint("C", 107, 107);
    doc.CutContour->AddPoint("D", 107, 0);
    doc.CutStretchX = c.kx;
    doc.Settings.TypeCalcUsadca = c.method;
    doc.Settings.TypeRaskroy = 1;  // X counted from the left
    print::ToFilmSize(doc);
    const auto pages = AllPages(&print::DrawCoordinateTableSheet, doc, 96);
    ASSERT_EQ(pages.size(), 1u);
    const int xColumn = print::CmToPixels(10, pages[0]);
    const vx::CanvasOp* name = pages[0].FindText("C");
    ASSERT_NE(name, nullptr);
    bool found = false;
    for (const vx::CanvasOp& op : pages[0].Ops)
      if (op.Kind == vx::CanvasOpKind::Text && op.Points[0].X == xColumn && op.Points[0].Y == name->Points[0].Y)
        found = op.Text == c.x;
    EXPECT_TRUE(found) << "method " << c.method << " k " << c.kx;
    EXPECT_EQ(pages[0].FindText("1 из 1"), nullptr);
  }
}

TEST(CoordinateTableSheet, LongListingsContinueBelowTheCustomerLine) {
  for (bool table : {true, false}) {
    auto doc = Workshop(120);
    doc->Options.TableListing = table;
    doc->Options.BaseDiagonals = false;
    doc->Options.DiagonalCorners = {"A", "Q", "nope"};
    print::ToFilmSize(*doc);
    const auto pages = AllPages(&print::DrawCoordinateTableSheet, *doc, 96);
    ASSERT_GE(pages.size(), 2u);
    std::map<std::string, int> corners;
    std::multiset<std::string> diagonals;
    int pagesWithRows = 0;
    for (const auto& page : pages) {
      const vx::CanvasOp* customer = page.FindText("ООО Потолки Плюс");
      ASSERT_NE(customer, nullptr) << "the header on every page";
      bool rows = false;
      const vx::CanvasOp* previous = nullptr;
      for (const vx::CanvasOp& op : page.Ops) {
        if (op.Kind != vx::CanvasOpKind::Text) continue;
        const bool listed = (table ? op.Points[0].X == print::CmToPixels(6, page) && IsCornerName(op.Text)
                                   : op.Font.Bold && op.TextAlign == (vx::kAlignLeft | vx::kAlignBottom) &&
                                         op.Text[0] != '=' && op.Text.find('(') == std::string::npos);
        if (listed) ++corners[op.Text];
        // A diagonal is a bold name followed by its length.
        const bool diagonal = previous && op.Text[0] == '=';
        if (diagonal) diagonals.insert(previous->Text);
        if (listed || diagonal) {
          rows = true;
          EXPECT_GT(op.Rect.Top, customer->Rect.Bottom) << op.Text;
        }
        previous = op.Font.Bold ? &op : nullptr;
      }
      pagesWithRows += rows;
    }
    // Flowing corners were counted with the diagonals' names: take them out.
    if (!table)
      for (const std::string& d : diagonals) --corners[d];
    for (int i = 0; i < 120; ++i) EXPECT_EQ(corners[CPointArray::PointNameByIndex(i)], 1) << i << " table " << table;
    for (const char* h : {"W5", "X5", "Y5", "Z5"}) EXPECT_EQ(corners[h], 1) << h;
    // Each chosen corner to every corner but its sides' ends and itself,
    // and to the cut-out's corners; the unknown name is left out.
    for (const std::string& d : diagonals) EXPECT_EQ(diagonals.count(d), 1u) << d;
    EXPECT_EQ(diagonals.size(), 2u * (120 - 3) + 2u * 4) << table;
    EXPECT_EQ(pagesWithRows, static_cast<int>(pages.size()));
  }
}

}  // namespace
