#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/ribbon.h"

namespace {

// The logic's guard flags work only if a setter calls its handler before it
// returns, and only when the value really changes.
TEST(Controls, SettersCallTheChangeHandlerAtOnceAndOnlyOnChange) {
  vx::Edit edit("dxBEWord");
  bool guard = false;
  std::vector<std::string> seen;
  edit.OnChange = [&] { seen.push_back(guard ? "guarded" : edit.Text()); };
  guard = true;
  edit.SetText("C");
  guard = false;
  edit.SetText("C");
  edit.SetText("D");
  EXPECT_EQ(seen, (std::vector<std::string>{"guarded", "D"}));
}

TEST(Controls, ComboKeepsIndexAndTextInStep) {
  vx::ComboBox combo("dxBCLineRaskr", "", {"AB", "BC", "CD"});
  int changes = 0;
  combo.OnChange = [&] { ++changes; };
  combo.SetItemIndex(2);
  EXPECT_EQ(combo.Text(), "CD");
  combo.SetText("BC");
  EXPECT_EQ(combo.ItemIndex(), 1);
  combo.SetText("XY");
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetItemIndex(7);  // past the items: nothing chosen, the text empties
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(changes, 4);
  combo.SetItems({"XY", "AB"});
  combo.SetText("AB");
  EXPECT_EQ(combo.ItemIndex(), 1);
}

TEST(Controls, CheckButtonTogglesBeforeItsHandlerAndDisabledButtonsDoNothing) {
  vx::Button ruler("dxBRuler", "Линейка", vx::ButtonStyle::Check);
  std::vector<bool> downInHandler;
  ruler.OnClick = [&] { downInHandler.push_back(ruler.Down()); };
  ruler.Click();
  ruler.Click();
  EXPECT_EQ(downInHandler, (std::vector<bool>{true, false}));
  ruler.SetDown(true);  // from code: no handler
  EXPECT_EQ(downInHandler.size(), 2u);
  ruler.SetEnabled(false);
  ruler.Click();
  EXPECT_EQ(downInHandler.size(), 2u);
  EXPECT_TRUE(ruler.Down());
}

TEST(Controls, KeyFilterDropsOrReplacesKeys) {
  vx::Edit edit("dxBEShagSetki");
  edit.OnKeyPress = [](std::string& key) {
    if (key == ",") key = ".";
    else if (key != "\b" && (key.size() != 1 || key[0] < '0' || key[0] > '9') && key != ".") key.clear();
  };
  std::string k = "7";
  EXPECT_TRUE(edit.FilterKey(k));
  k = ",";
  EXPECT_TRUE(edit.FilterKey(k));
  EXPECT_EQ(k, ".");
  k = "ж";
  EXPECT_FALSE(edit.FilterKey(k));
}

TEST(Controls, FrontEndMirrorSeesEveryStateChange) {
  vx::PageControl pages("cxPageControl1");
  vx::TabSheet a("a"), b("b");
  pages.AddPage(&a);
  pages.AddPage(&b);
  int mirrored = 0;
  pages.Mirror = [&](vx::Control&, vx::ControlChange) { ++mirrored; };
  pages.SetActivePageIndex(1);
  pages.SetActivePageIndex(5);  // out of range: ignored
  pages.SetVisible(false);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  EXPECT_EQ(mirrored, 2);
}

struct TabCase {
  int from;
  int to;
  bool refuse;
  int expected;
};

class RibbonTabs : public ::testing::TestWithParam<TabCase> {};

// A refusal goes back to the first tab from inside the changing handler; the
// ribbon must end where the handler put it, not on the requested tab.
TEST_P(RibbonTabs, ChangingHandlerMayRefuseAndRedirect) {
  const TabCase c = GetParam();
  vx::Ribbon ribbon("dxRibbon1");
  std::vector<std::unique_ptr<vx::RibbonTab>> tabs;
  for (int i = 0; i < 5; ++i) {
    tabs.push_back(std::make_unique<vx::RibbonTab>("t" + std::to_string(i)));
    ribbon.AddTab(tabs.back().get());
  }
  ribbon.SetActiveTabIndex(c.from);
  bool refuse = c.refuse;
  ribbon.OnTabChanging = [&](int index, bool& allow) {
    if (refuse && index == c.to) {
      ribbon.SetActiveTabIndex(0);
      allow = false;
    }
  };
  ribbon.SetActiveTabIndex(c.to);
  EXPECT_EQ(ribbon.ActiveTabIndex(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RibbonTabs,
                         ::testing::Values(TabCase{0, 3, false, 3}, TabCase{2, 3, true, 0}, TabCase{0, 3, true, 0},
                                           TabCase{4, 1, false, 1}));

}  // namespace

namespace {

TEST(Controls, APanelWithACaptionIsAGroupBox) {
  EXPECT_EQ(vx::Panel("cxGBProizv", "Производитель").Kind(), vx::ControlKind::GroupBox);
  EXPECT_EQ(vx::Panel("cxGBProizv", "Производитель").Caption(), "Производитель");
  EXPECT_EQ(vx::Panel("pnInfoColumns").Kind(), vx::ControlKind::Panel);
}

}  // namespace
