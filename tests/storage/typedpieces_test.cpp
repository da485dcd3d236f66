// Film pieces drawn by hand in an order typed from nothing: saving and
// opening the order, twice, gives back every piece's regions, the side its
// seam runs along and the film its strips take.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basedraw/mainfixture.h"
#include "model/helpers.h"
#include "platform/numbers.h"

namespace {

std::string Num(double v) { return vx::FormatFloat(vx::RoundTo(v, -1)); }

std::string Place(const CFloatPoint* p) { return p ? "(" + Num(p->X) + "," + Num(p->Y) + ")" : "(none)"; }

// Each region as its corners, its seam's side by where the side lies, and
// the film of every strip as length x height.
std::vector<std::string> Pieces(TfmMain& fm) {
  std::vector<std::string> out;
  if (!fm.UserPanels) return out;
  for (const CUserPolotno* piece : *fm.UserPanels) {
    for (int j = 0; j < piece->Contours.Count(); ++j) {
      const CFloatPointArray& region = *piece->Contours.GetContour(j);
      std::string corners = "region:";
      for (const CFloatPoint* p : region) corners += " " + p->Name + Place(p);
      out.push_back(corners);
      std::string n1, n2;
      const std::string side = j < piece->Seams.Count() ? piece->Seams.GetSeam(j)->Name : std::string();
      SplitLineName(side, n1, n2);
      const auto named = [&region](const std::string& name) -> const CFloatPoint* {
        for (const CFloatPoint* p : region)
          if (p->Name == name) return p;
        return nullptr;
      };
      out.push_back("seam along " + Place(named(n1)) + "-" + Place(named(n2)));
    }
  }
  if (fm.Panels)
    for (const CFloatPointArray* panel : *fm.Panels) {
      CFloatPoint lo, hi;
      panel->GetBounds(lo, hi);
      out.push_back("film " + Num(hi.X - lo.X) + " x " + Num(hi.Y - lo.Y));
    }
  return out;
}

class TypedPieces : public MainWindowFixture {
 protected:
  // The catalogue's first film on the ribbon and in the piece panel.
  void AddFilm(TfmMain& window) {
    auto m = std::make_unique<CMaterial>();
    m->ID = "MT-320";
    m->Name = "Мат";
    m->Width = 320;
    m->KoefX = m->KoefY = 0.07;
    window.Materials->Add(std::move(m));
    window.FillMaterialCombo({});
  }

  // Clicks on the cutting chart at one pixel per centimetre; a click near a
  // corner takes the corner.
  void Click(double x, double y) {
    vx::Chart& chart = fm->Chart3;
    const vx::PixelRect r = chart.ChartRect();
    chart.BottomAxis.SetMinMax(-50, r.Right - 1 - r.Left - 50);
    chart.LeftAxis.SetMinMax(-50, r.Bottom - 1 - r.Top - 50);
    const int px = chart.XPos(x);
    const int py = chart.YPos(y);
    chart.Mouse({vx::MouseMessage::LeftDown, px, py});
    chart.Mouse({vx::MouseMessage::LeftUp, px, py});
  }

  void DrawPiece(std::initializer_list<std::pair<double, double>> corners) {
    for (auto [x, y] : corners) Click(x, y);
    fm->cxCBPolFactura.SetItemIndex(0);
    fm->cxBPolEdit.Click();
  }

  // Saved, then opened in a program started afresh, its cutting tab shown.
  std::unique_ptr<TfmMain> SaveAndReopen(TfmMain& window, const std::string& name) {
    const std::filesystem::path file = Root() / (name + ".vx");
    EXPECT_TRUE(window.WriteCeilingFile(file.string()));
    auto again = CreateApplicationForms(reopened_, StartFolders(Root() / name), {});
    AddFilm(*again);
    EXPECT_TRUE(again->OpenCeilingFile(file.string()));
    again->dxRibbon1.SetActiveTabIndex(kCuttingPage);
    EXPECT_TRUE(reopened_.Messages.empty()) << reopened_.Messages.front().Text;
    return again;
  }

  vx::ScriptedServices reopened_;
};

std::string Differences(const std::vector<std::string>& typed, const std::vector<std::string>& opened) {
  std::string text;
  for (std::size_t i = 0; i < std::max(typed.size(), opened.size()); ++i) {
    const std::string a = i < typed.size() ? typed[i] : "(none)";
    const std::string b = i < opened.size() ? opened[i] : "(none)";
    if (a != b) text += "\n  typed:  " + a + "\n  opened: " + b;
  }
  return text;
}

TEST_F(TypedPieces, ReopenedTwiceKeepEveryRegionSeamAndFilm) {
  // An L room of 500 x 400 without its corner of 200 x 150.
  Room(6, {{"AB", "500"}, {"BC", "250"}, {"CD", "200"}, {"DE", "150"}, {"EF", "300"}, {"AF", "400"},
           {"AC", "559.017"}, {"AD", "390.512"}, {"AE", "500"}});
  ASSERT_TRUE(fm->BaseBuilt);
  AddFilm(*fm);
  fm->dxMaterial.SetItemIndex(1);
  ASSERT_TRUE(fm->CurMaterial);
  fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  ASSERT_EQ(fm->dxRibbon1.ActiveTabIndex(), kCuttingPage);
  fm->dxBBUserMF.Click();

  // A triangle on the corner A, and a piece across the room's middle that
  // the first one cuts: its regions are named after the first's.
  DrawPiece({{0, 0}, {124.7, 37.6}, {0, 100}});
  DrawPiece({{60, 20}, {320, 20}, {320, 200}, {60, 200}});
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_TRUE(fm->UserPanels);
  ASSERT_EQ(fm->UserPanels->Count(), 3);  // and the remainder
  fm->BuildCuttingLayout();
  const std::vector<std::string> typed = Pieces(*fm);
  ASSERT_GT(typed.size(), 6u);

  auto once = SaveAndReopen(*fm, "once");
  const std::vector<std::string> first = Pieces(*once);
  EXPECT_TRUE(first == typed) << Differences(typed, first);
  auto twice = SaveAndReopen(*once, "twice");
  const std::vector<std::string> second = Pieces(*twice);
  EXPECT_TRUE(second == typed) << Differences(typed, second);
}

}  // namespace
