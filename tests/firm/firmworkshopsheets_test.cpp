// The firm edition's drawing and per-panel sheets on the recording canvas.
// (Their hand-over from the sheets is tested with the other twins.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firm/firmsheets.h"
#include "print/sheetfixtures.h"
#include "print/sheetrows.h"

namespace {

// A room with a material, three panels and the firm's order panel filled.
std::unique_ptr<print::SheetDocument> FirmRoom(int corners) {
  auto doc = Room(corners);
  CMaterial material;
  material.ID = "G-320";
  material.Name = "Глянец";
  material.Width = 320;
  doc->Material = material;
  doc->DealerName = "ООО Потолки Плюс";
  doc->Producer.PrintName = "Цех Север";
  doc->Producer.Phone = "8 800 100-00-00";
  doc->Order.Harpoon = "Гарпун ленты";
  doc->Order.LastCorner = "H";
  doc->Firm.Edition = true;
  doc->Firm.Image.Width = 120;
  doc->Firm.Image.Height = 80;
  doc->Firm.Image.Pixels.assign(120 * 80, 0xFF3366AAu);
  doc->Firm.WebAddress = "www.example.com";
  doc->Firm.Version = "3.1.22";
  doc->Firm.Company = "ООО Север";
  doc->Firm.Texture = "Сатин";
  doc->Firm.Colour = "Белый";
  doc->Firm.Harpoon = "Невидимый";
  doc->Firm.PaidArea = 11.57;
  doc->Firm.PImage = "Рисунок";
  doc->Firm.ZakazOt = "Заказ от:";
  for (int i = 0; i < 3; ++i) {
    auto panel = std::make_unique<CFloatPointArray>();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 300.0}, {320.0, 300.0}, {320.0, 0.0}})
      panel->AddXY(x, y, "P" + std::to_string(i), false);
    doc->Panels->Add(std::move(panel));
  }
  return doc;
}

// The drawing sheet prints the firm's header and order panel, the paid
// area the layout worked out, and no profile row.
TEST(FirmDrawingSheet, HeaderOrderPanelAndFigures) {
  auto doc = FirmRoom(8);
  const auto pages = AllPages(&print::DrawFirmDrawingSheet, *doc, 96);
  ASSERT_GE(pages.size(), 1u);
  const std::vector<std::string> texts = AllTexts(pages);
  for (const char* wanted : {"www.example.com", "3.1.22", "Заказ от:ООО Север", "Сатин / Белый /", "Невидимый", "N-417",
                             "AB=" , "Направление швов:", "11.57 кв. м", "Периметр помещения:", "Количество углов:"})
    EXPECT_TRUE(Has(texts, wanted)) << wanted;
  for (const char* absent : {"Гарпун ленты", "Телефон:", "Профиль по периметру:", "Заказчик:", "Сидоров П. П."})
    EXPECT_FALSE(Has(texts, absent)) << absent;
  // Each side ends with ";".
  for (const std::string& t : texts) {
    if (t.find("AB=") == std::string::npos) continue;
    EXPECT_EQ(t.back(), ';') << t;
    EXPECT_NE(t.find("; BC="), std::string::npos) << t;
  }
  // The harpoon row holds its label alone when no button is ticked.
  doc->Firm.Harpoon.clear();
  vx::RecordingCanvas page(96);
  print::DrawFirmDrawingSheet(*doc, page, print::A4Page(96), 0);
  EXPECT_EQ(page.FindText("Невидимый"), nullptr);
  EXPECT_NE(page.FindText("Гарпун:"), nullptr);
}

// Two panels of one texture make one row with their sums; the base texture
// has its own row; the records themselves are left as they were.
TEST(FirmDrawingSheet, PanelsOfOneTextureGiveOneRowOfSums) {
  auto doc = FirmRoom(6);
  doc->Options.MultiTexture = true;
  CMaterial matte;
  matte.ID = "M-1";
  matte.Name = "Мат";
  matte.Width = 250;
  doc->MultiMaterials = {matte};
  const auto record = [](int panel, int material, double film, double stretched, double area) {
    CIndexMultiFacture e(panel, material);
    e.FilmArea = film;
    e.AreaStretched = stretched;
    e.Area = area;
    return e;
  };
  // Waste of the matte panels: 120000 - 90000 = 30000 cm2, of which 10000
  // is free and half the rest is paid: 10000 cm2 on 100000 stretched.
  doc->TextureAreas = {record(0, 0, 70000, 60000, 55000), record(1, -1, 30000, 25000, 25000),
                       record(2, 0, 50000, 40000, 35000)};
  const std::vector<CIndexMultiFacture> before = doc->TextureAreas;
  const std::vector<std::string> texts = AllTexts(AllPages(&print::DrawFirmDrawingSheet, *doc, 96));
  int rows = 0;
  for (const std::string& t : texts)
    if (t.rfind("Фактура: M-1, Мат (Ширина 250)", 0) == 0) {
      ++rows;
      EXPECT_EQ(t, "Фактура: M-1, Мат (Ширина 250), Площадь: 11 (10) кв. м");
    }
  EXPECT_EQ(rows, 1);
  EXPECT_TRUE(Has(texts, "Площадь базовой фактуры: 2.5 кв. м"));
  // The rule right under the last texture row, the area a line under it.
  {
    vx::RecordingCanvas canvas(96);
    print::DrawFirmDrawingSheet(*doc, canvas, print::A4Page(96), 0);
    const int h = print::SheetMetrics(canvas).H;
    const vx::CanvasOp* base = canvas.FindText("Площадь базовой фактуры: 2.5 кв. м");
    const vx::CanvasOp* area = canvas.FindText("Площадь:");
    ASSERT_TRUE(base && area);
    int rule = -1;
    for (const vx::CanvasOp& op : canvas.Ops)
      if (op.Kind == vx::CanvasOpKind::Line && op.Points[0].Y > base->Points[0].Y &&
          op.Points[0].Y < area->Points[0].Y)
        rule = op.Points[0].Y;
    EXPECT_EQ(rule - base->Points[0].Y, h);
    EXPECT_EQ(area->Points[0].Y - rule, h);
  }
  EXPECT_TRUE(Has(texts, "Выполнена комбинация цветов"));
  ASSERT_EQ(doc->TextureAreas.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(doc->TextureAreas[i].Panel, before[i].Panel);
    EXPECT_EQ(doc->TextureAreas[i].AreaStretched, before[i].AreaStretched);
  }
  // Without several materials laid there are no texture rows.
  doc->Options.MultiTexture = false;
  EXPECT_FALSE(Has(AllTexts(AllPages(&print::DrawFirmDrawingSheet, *doc, 96)), "Фактура: M-1"));
  // Materials chosen but not laid yet: the note on them stands all the same.
  doc->Options.MultiTexture = true;
  doc->TextureAreas.clear();
  const std::vector<std::string> unlaid = AllTexts(AllPages(&print::DrawFirmDrawingSheet, *doc, 96));
  EXPECT_TRUE(Has(unlaid, "Выполнена комбинация цветов"));
  EXPECT_FALSE(Has(unlaid, "Фактура: M-1"));
}

// The per-panel sheet: every panel once under the firm's header on every
// page, the harpoon of the firm's panel; the header stays clear of the title
// without a picture.
TEST(FirmPanelsSheet, EveryPageUnderTheFirmsHeader) {
  auto doc = FirmRoom(6);
  for (int i = 3; i < 9; ++i) {
    auto panel = std::make_unique<CFloatPointArray>();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 300.0}, {320.0, 300.0}, {320.0, 0.0}})
      panel->AddXY(x, y, "P" + std::to_string(i), false);
    doc->Panels->Add(std::move(panel));
  }
  const auto pages = AllPages(&print::DrawFirmPanelsSheet, *doc, 96);
  ASSERT_GE(pages.size(), 2u);
  int labels = 0;
  for (const vx::RecordingCanvas& page : pages) {
    EXPECT_NE(page.FindText("Раскрой по полотнам"), nullptr);
    EXPECT_NE(page.FindText("Заказ от:ООО Север"), nullptr);
    EXPECT_NE(page.FindText("Невидимый"), nullptr);
    EXPECT_NE(page.FindText("ООО Потолки Плюс"), nullptr);
    EXPECT_EQ(page.FindText("Гарпун ленты"), nullptr);
    for (const std::string& t : page.Texts()) labels += t.rfind("Полотно №", 0) == 0;
  }
  EXPECT_EQ(labels, 9);

  doc->Firm.Image = {};
  vx::RecordingCanvas page(96);
  print::DrawFirmPanelsSheet(*doc, page, print::A4Page(96), 0);
  const vx::CanvasOp* title = page.FindText("Раскрой по полотнам");
  const vx::CanvasOp* company = page.FindText("Заказ от:ООО Север");
  const vx::CanvasOp* web = page.FindText("www.example.com");
  const vx::CanvasOp* version = page.FindText("3.1.22");
  ASSERT_TRUE(title && company && web && version);
  EXPECT_EQ(title->Points[0].X, 2 * print::CmToPixels(1, page)) << "1 cm right of the left margin";
  EXPECT_GE(web->Rect.Top, company->Rect.Bottom) << "the web address under the title, not through it";
  EXPECT_GE(version->Rect.Left, web->Rect.Right) << "the version after the address, not over it";
}

}  // namespace
