// An order of film pieces drawn by hand prints the film its panels take and
// the ceiling at film size on the cutting sheet, and the client pays for
// its waste, as for a layout the program makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "basedraw/mainfixture.h"
#include "model/helpers.h"

namespace {

constexpr double kRoll = 320;
constexpr double kStretch = 0.07;

struct Box {
  double x0, y0, x1, y1;
};

// The number before the first blank of the text after `label`, and the one
// after ";  " when there is one; NaN when the sheet has no such line.
std::pair<double, double> Figures(const std::vector<std::string>& texts, const std::string& label) {
  const double none = std::nan("");
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
    if (texts[i] != label) continue;
    const std::string& v = texts[i + 1];
    const std::size_t second = v.find(";  ");
    return {std::atof(v.c_str()), second == std::string::npos ? none : std::atof(v.c_str() + second + 3)};
  }
  return {none, none};
}

int IndexOf(const std::vector<std::string>& texts, const std::string& text) {
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == text) return static_cast<int>(i);
  return -1;
}

class DrawnPiecesFilm : public MainWindowFixture {
 protected:
  // A 320 cm film stretched 7 % in the catalogue.
  void Catalogue(const std::string& id, const std::string& name) {
    auto m = std::make_unique<CMaterial>();
    m->ID = id;
    m->Name = name;
    m->Width = kRoll;
    m->KoefX = m->KoefY = kStretch;
    fm->Materials->Add(std::move(m));
    fm->FillMaterialCombo({});
  }

  void Click(double x, double y) {
    vx::Chart& chart = fm->Chart3;
    const vx::PixelRect r = chart.ChartRect();
    chart.BottomAxis.SetMinMax(-50, r.Right - 1 - r.Left - 50);
    chart.LeftAxis.SetMinMax(-50, r.Bottom - 1 - r.Top - 50);
    chart.Mouse({vx::MouseMessage::LeftDown, chart.XPos(x), chart.YPos(y)});
    chart.Mouse({vx::MouseMessage::LeftUp, chart.XPos(x), chart.YPos(y)});
  }

  // A rectangular room a x b in "Пользовательские швы" on a 320 cm film
  // stretched 7 %, with one piece drawn over its first `cut` centimetres
  // across X (kept 100 cm from either wall); the remainder takes the rest.
  void Order(double a, double b, double cut) {
    Room(4, {{"AB", vx::FormatFloat(a)}, {"BC", vx::FormatFloat(b)}, {"CD", vx::FormatFloat(a)},
             {"AD", vx::FormatFloat(b)}, {"AC", vx::FormatFloat(std::hypot(a, b))}});
    ASSERT_TRUE(fm->BaseBuilt);
    Catalogue("MT-320", "Мат");
    fm->dxMaterial.SetItemIndex(1);
    ASSERT_TRUE(fm->CurMaterial);
    fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
    fm->dxBBUserMF.Click();
    CFloatPoint lo, hi;
    fm->Contour->GetBounds(lo, hi);
    room = {lo.X, lo.Y, hi.X, hi.Y};
    // The piece's side within the room, clear of its corners.
    cut = std::min(std::max(cut, 100.0), hi.X - lo.X - 100);
    for (auto [x, y] : std::vector<std::pair<double, double>>{
             {lo.X - 30, lo.Y - 30}, {lo.X + cut, lo.Y - 30}, {lo.X + cut, hi.Y + 30}, {lo.X - 30, hi.Y + 30}})
      Click(x, y);
    fm->cxCBPolFactura.SetItemIndex(0);
    fm->cxBPolEdit.Click();
    ASSERT_TRUE(fm->UserPanels);
    ASSERT_EQ(fm->UserPanels->Count(), 2);
    regions = {{lo.X, lo.Y, lo.X + cut, hi.Y}, {lo.X + cut, lo.Y, hi.X, hi.Y}};
    pieceWidth = cut;
  }

  // Film of a rectangular region whose strips run along its seam's side:
  // as many strips as the stretched roll needs to cover it across, each as
  // long as the region along the side, shrunk by the stretch.
  static void RegionFilm(const Box& box, const CFloatPointArray& region, const CVectorShov& seam, double& area,
                         double& length) {
    std::string n1, n2;
    SplitLineName(seam.Name, n1, n2);
    const CFloatPoint* p = nullptr;
    const CFloatPoint* q = nullptr;
    for (const CFloatPoint* v : region) {
      if (v->Name == n1) p = v;
      if (v->Name == n2) q = v;
    }
    ASSERT_TRUE(p && q) << seam.Name;
    const bool alongY = std::fabs(p->X - q->X) < 0.5;
    const double along = alongY ? box.y1 - box.y0 : box.x1 - box.x0;
    const double across = alongY ? box.x1 - box.x0 : box.y1 - box.y0;
    const double wst = std::round(kRoll * (1 + kStretch) * 100) / 100;
    const double strips = std::ceil(across / wst);
    length += strips * along / (1 + kStretch);
    area += strips * along / (1 + kStretch) * kRoll;
  }

  Box room{};
  std::vector<Box> regions;
  double pieceWidth = 0;
};

TEST_F(DrawnPiecesFilm, CuttingSheetPrintsThePanelsFilmAndTheShrunkCeiling) {
  const char* asked = std::getenv("VELARIX_PROPERTY_COUNT");
  const int count = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 6;
  std::mt19937 rng(5505);
  for (int n = 0; n < count; ++n) {
    SetUp();
    const double a = std::round(std::uniform_real_distribution<double>(300, 760)(rng));
    const double b = std::round(std::uniform_real_distribution<double>(300, 760)(rng));
    const double cut = std::round(std::uniform_real_distribution<double>(100, 660)(rng));
    Order(a, b, cut);
    if (HasFatalFailure()) return;
    const std::string what = std::to_string(a) + " x " + std::to_string(b) + ", piece " + std::to_string(pieceWidth);

    double area = 0, length = 0;
    for (int i = 0; i < 2; ++i) {
      const CUserPolotno& piece = *fm->UserPanels->GetPiece(i);
      ASSERT_EQ(piece.Contours.Count(), 1) << what;
      RegionFilm(regions[static_cast<std::size_t>(i)], *piece.Contours.GetContour(0), *piece.Seams.GetSeam(0), area,
                 length);
    }
    const double w = room.x1 - room.x0;
    const double h = room.y1 - room.y0;
    const double shrunkArea = w / (1 + kStretch) * h / (1 + kStretch);

    fm->dxRibbon1.SetActiveTabIndex(kPrintingPage);
    fm->ShowWorkshopSheet(1);
    const std::vector<std::string> sheet = services.LastPicture.Texts();
    const auto [film, metres] = Figures(sheet, "Расход пленки:");
    EXPECT_NEAR(film, area * 0.0001, 0.0101) << what;
    EXPECT_NEAR(metres, length * 0.01, 0.0101) << what;
    EXPECT_NEAR(Figures(sheet, "Площадь полотна:").first, shrunkArea * 0.0001, 0.0101) << what;
    EXPECT_NEAR(Figures(sheet, "Периметр помещения:").first, 2 * (w + h) / (1 + kStretch) * 0.01, 0.0101) << what;
    const int note = IndexOf(sheet, "Примечание: ниже указаны величины с учетом усадки");
    EXPECT_GE(note, 0);
    EXPECT_LT(note, IndexOf(sheet, "Расход пленки:")) << what;

    // The client pays for the waste beyond the firm's allowance.
    fm->VisibleRealPlochad = true;
    fm->dxBPrinterClientClick();
    const double threshold = fm->NotPayS * 10000;
    const double waste = area - shrunkArea;
    const double paid = waste >= threshold ? (waste - threshold) * fm->ProcPay * 0.01 : 0;
    const std::vector<std::string> client = services.LastPicture.Texts();
    const int at = IndexOf(client, "Площадь:");
    ASSERT_GE(at, 0) << what;
    const std::string value = client[static_cast<std::size_t>(at) + 1];
    EXPECT_NEAR(std::atof(value.c_str()), (w * h + paid) * 0.0001, 0.0101) << what << ": " << value;
    if (paid * 0.0001 >= 0.01) {
      EXPECT_NE(value.find('('), std::string::npos) << what << ": " << value;
    }
    TearDown();
  }
}

// A stored order of two drawn pieces on a 320 cm film stretched 7 %: its
// ceiling at film size is that of the same room laid out by the program.
TEST_F(DrawnPiecesFilm, AStoredOrderPrintsTheCeilingAsTheProgramsLayoutDoes) {
  Catalogue("M1", "Белый мат");
  ASSERT_TRUE(fm->OpenCeilingFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/two_user_pieces.vx"));
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_TRUE(fm->CurMaterial);
  ASSERT_TRUE(fm->dxBBUserMF.Down());
  fm->dxRibbon1.SetActiveTabIndex(kPrintingPage);
  fm->ShowWorkshopSheet(1);
  const std::vector<std::string> drawn = services.LastPicture.Texts();
  EXPECT_GT(Figures(drawn, "Расход пленки:").first, 0);
  fm->dxBBUserMF.SetDown(false);
  fm->dxBLBMultiFactura.SetDown(false);
  fm->ShowWorkshopSheet(1);
  const std::vector<std::string> laid = services.LastPicture.Texts();
  for (const auto& [label, figure] : {std::pair{"Площадь полотна:", 10.47}, {"Периметр помещения:", 12.98}}) {
    EXPECT_DOUBLE_EQ(Figures(laid, label).first, figure) << label;
    EXPECT_DOUBLE_EQ(Figures(drawn, label).first, figure) << label;
  }
}

}  // namespace
