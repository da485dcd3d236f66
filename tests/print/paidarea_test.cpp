// One area on every sheet: the client's, the installers' and the firm's
// drawing sheet print the area the client pays for, at one rounding, whether
// or not the film was laid out on the cutting tab first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basedraw/mainfixture.h"

namespace {

struct PaidAreaCase {
  const char* name;
  bool firm;
  int typeLineVector;     // 1: the layout a quarter turn on
  double kx, ky;
  bool cuttingTabFirst;
  bool printingTab;        // else the sheets are drawn from the order tab
};

void PrintTo(const PaidAreaCase& c, std::ostream* os) { *os << c.name; }

class PaidAreaOnEverySheet : public MainWindowFixture, public ::testing::WithParamInterface<PaidAreaCase> {
 protected:
  EditionSwitches Editions() const override { return {false, GetParam().firm}; }

  // The value printed after "Площадь:" on the sheet drawn last.
  std::string Area() const {
    const std::vector<std::string> texts = services.LastPicture.Texts();
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
      if (texts[i] == "Площадь:") return texts[i + 1];
    return "(none)";
  }
};

TEST_P(PaidAreaOnEverySheet, AsTheClientSheetPrintsIt) {
  const PaidAreaCase& c = GetParam();
  // 500 x 445: 22.25 m2; the firm asks for the corner count first.
  if (c.firm) services.ModalAnswers.push_back(vx::kIdOk);
  Room(4, {{"AB", "500"}, {"BC", "445"}, {"CD", "500"}, {"AD", "445"}, {"AC", "669.346696"}});
  ASSERT_TRUE(fm->BaseBuilt);
  fm->TypeLineVector = c.typeLineVector;
  fm->VisibleRealPlochad = true;
  CMaterial film;
  film.ID = "ST-320";
  film.Name = "Сатин";
  film.Width = 320;
  film.KoefX = c.kx;
  film.KoefY = c.ky;
  fm->CurMaterial = film;
  fm->dxBEKoefRasX.SetText(vx::FormatFloat(c.kx));
  fm->dxBEKoefRasY.SetText(vx::FormatFloat(c.ky));
  if (c.cuttingTabFirst) fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  if (c.printingTab) fm->dxRibbon1.SetActiveTabIndex(kPrintingPage);

  fm->dxBPrinterClientClick();
  const std::string client = Area();
  EXPECT_EQ(client.substr(0, 5) == "22.25" || client.find("(22.25)") != std::string::npos, true) << client;
  fm->dxBPrintImageMontageClick();
  EXPECT_EQ(Area(), client) << "installers";
  if (c.firm) {
    fm->ShowWorkshopSheet(5);
    // The firm's sheets print the paid figure alone.
    EXPECT_EQ(Area(), client.substr(0, client.find(' ')) + " кв. м") << "firm drawing";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PaidAreaOnEverySheet,
    ::testing::Values(PaidAreaCase{"Plain", false, 0, 0.07, 0.07, false, true},
                      PaidAreaCase{"PlainQuarterTurn", false, 1, 0.07, 0.05, false, true},
                      PaidAreaCase{"PlainFromTheOrderTab", false, 0, 0.07, 0.07, false, false},
                      PaidAreaCase{"Firm", true, 0, 0.07, 0.07, false, true},
                      PaidAreaCase{"FirmFromTheOrderTab", true, 0, 0.07, 0.07, false, false},
                      PaidAreaCase{"FirmAfterTheCuttingTab", true, 0, 0.07, 0.07, true, true},
                      PaidAreaCase{"FirmQuarterTurn", true, 1, 0.07, 0.05, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
