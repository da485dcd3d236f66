// Film pieces drawn by hand in an order typed from nothing: saving and
// opening the order, twice, gives back every piece's regions, the side its
// seam runs along and the film its strips take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "basedraw/mainfixture.h"
#include "model/floatpoint.h"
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


// In a process of its own (the test program run again with these variables
// set): the order VELARIX_PIECES_OPEN opened with its cutting tab shown,
// saved to VELARIX_PIECES_SAVE when that is set, and its pieces written to
// VELARIX_PIECES_OUT, one line each.
TEST_F(TypedPieces, OpenedInAProcessOfItsOwn) {
  const char* opened = std::getenv("VELARIX_PIECES_OPEN");
  const char* listed = std::getenv("VELARIX_PIECES_OUT");
  if (!opened || !listed) GTEST_SKIP() << "run by the tests of reopened orders";
  AddFilm(*fm);
  ASSERT_TRUE(fm->OpenCeilingFile(opened));
  fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  if (const char* save = std::getenv("VELARIX_PIECES_SAVE")) {
    ASSERT_TRUE(fm->WriteCeilingFile(save));
  }
  std::ofstream text(listed);
  for (const std::string& line : Pieces(*fm)) text << line << '\n';
}

// The pieces of `file` as a fresh run of this program opens them; saved
// again to `saveAs` when it is given.
std::vector<std::string> OpenedElsewhere(const std::filesystem::path& file, const std::filesystem::path& saveAs) {
  const std::filesystem::path out = file.string() + ".txt";
  std::string command = "VELARIX_PIECES_OPEN='" + file.string() + "' VELARIX_PIECES_OUT='" + out.string() + "' ";
  if (!saveAs.empty()) command += "VELARIX_PIECES_SAVE='" + saveAs.string() + "' ";
  command += "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
             "' --gtest_filter=TypedPieces.OpenedInAProcessOfItsOwn >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> lines;
  std::ifstream text(out);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Orders with pieces drawn in them, then the room measured again or a form
// added: the window shows what the order gives when it is saved and opened,
// once and twice, in programs started afresh.
int GeneratedCount(int fallback) {
  const char* asked = std::getenv("VELARIX_PROPERTY_COUNT");
  const int n = asked ? std::atoi(asked) : 0;
  return n > 0 ? n : fallback;
}

class ChangedAfterPieces : public TypedPieces {
 protected:
  // A rectangle a x b or an L room a x b without its corner of a/3 x b/3,
  // each with diagonals enough to settle it.
  void TypeRoom(bool lRoom, double a, double b) {
    const auto len = [](double v) { return vx::FormatFloat(vx::RoundTo(v, -1)); };
    if (!lRoom) {
      Room(4, {{"AB", len(a)}, {"BC", len(b)}, {"CD", len(a)}, {"AD", len(b)}, {"AC", len(std::hypot(a, b))}});
      return;
    }
    const double c = a / 3;
    const double d = b / 3;
    // A(0,0) B(0,a) C(b-d,a) D(b-d,a-c) E(b,a-c) F(b,0), in AB's frame.
    Room(6, {{"AB", len(a)}, {"BC", len(b - d)}, {"CD", len(c)}, {"DE", len(d)}, {"EF", len(a - c)}, {"AF", len(b)},
             {"AC", len(std::hypot(a, b - d))}, {"AD", len(std::hypot(a - c, b - d))}, {"AE", len(std::hypot(a - c, b))}});
  }

  // Three to five points within the contour's box and a little beyond it,
  // in order around their middle so that the outline does not cross itself.
  std::vector<std::pair<double, double>> RandomPiece(std::mt19937& rng) {
    CFloatPoint lo, hi;
    fm->Contour->GetBounds(lo, hi);
    std::uniform_real_distribution<double> x(lo.X - 20, hi.X + 20);
    std::uniform_real_distribution<double> y(lo.Y - 20, hi.Y + 20);
    std::vector<std::pair<double, double>> points(std::uniform_int_distribution<int>(3, 5)(rng));
    double cx = 0, cy = 0;
    for (auto& p : points) {
      p = {std::round(x(rng)), std::round(y(rng))};
      cx += p.first / static_cast<double>(points.size());
      cy += p.second / static_cast<double>(points.size());
    }
    std::sort(points.begin(), points.end(), [cx, cy](const auto& p, const auto& q) {
      return std::atan2(p.second - cy, p.first - cx) < std::atan2(q.second - cy, q.first - cx);
    });
    return points;
  }

  void Draw(const std::vector<std::pair<double, double>>& corners) {
    for (auto [x, y] : corners) Click(x, y);
    fm->cxCBPolFactura.SetItemIndex(0);
    fm->cxBPolEdit.Click();
  }

  // One change of the contour, chosen by `kind`: a length typed again, a
  // corner cut, a circle cut-out, a rectangle inwards, a quarter turn.
  std::string Change(int kind, std::mt19937& rng, double a, double b) {
    std::uniform_real_distribution<double> share(0.1, 0.3);
    const auto len = [](double v) { return vx::FormatFloat(vx::RoundTo(v, -1)); };
    switch (kind) {
      case 0: {
        fm->dxRibbon1.SetActiveTabIndex(kBaseDrawingPage);
        const double a2 = a * (1 - share(rng) / 3);
        Enter("AB", len(a2));
        return "AB " + len(a2);
      }
      case 1: {
        fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
        const std::string l = len(b * share(rng));
        fm->dxBCutPoint.Click();
        fm->dxENamePoint.SetText("C");
        fm->dxEL1.SetText(l);
        fm->dxEL2.SetText(l);
        fm->cxBAddFig.Click();
        return "corner C cut " + l;
      }
      case 2: {
        const double l1 = a * share(rng) * 2;
        const double l2 = b * share(rng);
        const double r = std::min(a, b) * 0.08;
        CircleCutOut("A", 24, vx::RoundTo(l1, 0), vx::RoundTo(l2, 0), vx::RoundTo(r, 0));
        return "circle " + len(l1) + "/" + len(l2) + "/" + len(r);
      }
      case 4:
        fm->dxRibbon1.SetActiveTabIndex(kBaseDrawingPage);
        BuildKeepingLengths();
        fm->dxBBRotate.Click();
        return "turned " + std::to_string(fm->QuarterTurns);
      default: {
        fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
        const std::string l1 = len(a * share(rng));
        const std::string w = len(a * share(rng));
        const std::string d = len(b * share(rng) / 2);
        fm->dxBInRect.Click();
        fm->dxENamePoint.SetText("A");
        fm->dxEL1.SetText(l1);
        fm->dxEA.SetText(w);
        fm->dxEB.SetText(d);
        fm->cxBAddFig.Click();
        return "rectangle inwards " + l1 + "/" + w + "/" + d;
      }
    }
  }
};

TEST_F(ChangedAfterPieces, WindowShowsWhatTheReopenedOrderShows) {
  const int count = GeneratedCount(8);
  std::mt19937 rng(5501);
  int compared = 0;
  int changed = 0;
  for (int n = 0; n < count; ++n) {
    SetUp();
    const bool lRoom = n % 2 == 1;
    const double a = std::round(std::uniform_real_distribution<double>(300, 700)(rng));
    const double b = std::round(std::uniform_real_distribution<double>(300, 700)(rng));
    TypeRoom(lRoom, a, b);
    ASSERT_TRUE(fm->BaseBuilt) << n;
    AddFilm(*fm);
    fm->dxMaterial.SetItemIndex(1);
    fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
    fm->dxBBUserMF.Click();
    const int pieces = std::uniform_int_distribution<int>(1, 3)(rng);
    std::string what = std::string(lRoom ? "L " : "rectangle ") + std::to_string(a) + " x " + std::to_string(b);
    for (int k = 0; k < pieces; ++k) {
      const auto outline = RandomPiece(rng);
      what += "; piece";
      for (auto [x, y] : outline) what += " (" + Num(x) + "," + Num(y) + ")";
      Draw(outline);
    }
    fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
    const std::vector<std::string> drawn = Pieces(*fm);
    what += "; " + Change(n % 4 == 0 ? 0 : std::uniform_int_distribution<int>(0, 4)(rng), rng, a, b);
    services.Messages.clear();
    fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
    ASSERT_TRUE(fm->UserPanels) << what;
    const std::vector<std::string> shown = Pieces(*fm);
    if (shown != drawn) ++changed;

    auto once = SaveAndReopen(*fm, "once" + std::to_string(n));
    const std::vector<std::string> first = Pieces(*once);
    EXPECT_TRUE(first == shown) << what << Differences(shown, first);
    auto twice = SaveAndReopen(*once, "twice" + std::to_string(n));
    const std::vector<std::string> second = Pieces(*twice);
    EXPECT_TRUE(second == shown) << what << Differences(shown, second);
    // And in programs of their own, from the order the window saved.
    const std::filesystem::path saved = Root() / ("saved" + std::to_string(n) + ".vx");
    ASSERT_TRUE(fm->WriteCeilingFile(saved.string()));
    const std::filesystem::path again = Root() / ("again" + std::to_string(n) + ".vx");
    const std::vector<std::string> elsewhere = OpenedElsewhere(saved, again);
    EXPECT_TRUE(elsewhere == shown) << what << " (a process of its own)" << Differences(shown, elsewhere);
    const std::vector<std::string> elsewhereTwice = OpenedElsewhere(again, {});
    EXPECT_TRUE(elsewhereTwice == shown) << what << " (a second process)" << Differences(shown, elsewhereTwice);
    // Every region has its seam and its strips.
    for (const CUserPolotno* piece : *fm->UserPanels)
      EXPECT_GE(piece->Seams.Count(), piece->Contours.Count()) << what;
    ++compared;
    once.reset();
    twice.reset();
    TearDown();
  }
  EXPECT_EQ(compared, count);
  // The changes reach the pieces in most orders, or the test shows nothing.
  EXPECT_GT(changed * 2, count) << changed << " of " << count;
}

// A turn of the room turns the pieces with it: each region lies where the
// turn takes it, the quarter turn clockwise about the corner A.
TEST_F(ChangedAfterPieces, PiecesTurnWithTheRoom) {
  TypeRoom(false, 400, 600);
  ASSERT_TRUE(fm->BaseBuilt);
  AddFilm(*fm);
  fm->dxMaterial.SetItemIndex(1);
  fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  fm->dxBBUserMF.Click();
  CFloatPoint lo, hi;
  fm->Contour->GetBounds(lo, hi);
  Draw({{lo.X - 20, lo.Y - 20}, {lo.X + 250, lo.Y - 20}, {lo.X + 250, lo.Y + 150}, {lo.X - 20, lo.Y + 150}});
  ASSERT_TRUE(fm->UserPanels);
  const auto corners = [this](int piece) {
    std::vector<std::pair<double, double>> out;
    for (const CFloatPoint* p : *fm->UserPanels->GetPiece(piece)->Contours.GetContour(0))
      out.emplace_back(vx::RoundTo(p->X, -1) + 0.0, vx::RoundTo(p->Y, -1) + 0.0);
    std::sort(out.begin(), out.end());
    return out;
  };
  std::vector<std::pair<double, double>> turned;
  for (auto [x, y] : corners(0)) turned.emplace_back(vx::RoundTo(y, -1) + 0.0, vx::RoundTo(-x, -1) + 0.0);
  std::sort(turned.begin(), turned.end());
  fm->dxRibbon1.SetActiveTabIndex(kBaseDrawingPage);
  BuildKeepingLengths();
  fm->dxBBRotate.Click();
  ASSERT_EQ(fm->QuarterTurns, 1);
  fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  EXPECT_EQ(corners(0), turned);
  const std::vector<std::string> shown = Pieces(*fm);
  auto once = SaveAndReopen(*fm, "turned");
  const std::vector<std::string> first = Pieces(*once);
  EXPECT_TRUE(first == shown) << Differences(shown, first);
}

// The five-corner room: the pieces follow walls typed again at once.
TEST_F(ChangedAfterPieces, FiveCornerRoomRemeasured) {
  Room(5, {{"AB", "500"}, {"BC", "300"}, {"CD", "200"}, {"DE", "250"}, {"EA", "420"}, {"AC", "583.1"}, {"AD", "580"}});
  ASSERT_TRUE(fm->BaseBuilt);
  AddFilm(*fm);
  fm->dxMaterial.SetItemIndex(1);
  fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  fm->dxBBUserMF.Click();
  Draw({{0, 0}, {200, 0}, {0, 100}});
  Draw({{250, 380}, {420, 380}, {420, 500}, {250, 500}});
  fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  const std::vector<std::string> before = Pieces(*fm);
  fm->dxRibbon1.SetActiveTabIndex(kBaseDrawingPage);
  Enter("AB", "480");
  Enter("AC", "572.8");
  fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  const std::vector<std::string> shown = Pieces(*fm);
  EXPECT_NE(shown, before);
  auto once = SaveAndReopen(*fm, "five");
  const std::vector<std::string> first = Pieces(*once);
  EXPECT_TRUE(first == shown) << Differences(shown, first);
}

}  // namespace
