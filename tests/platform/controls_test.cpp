#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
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

// A date is taken whole in the form "dd.mm.yyyy" (a two-digit year is this
// century's); anything that is no day of the calendar leaves the text and
// goes to the refusal handler.
TEST(Controls, ADateEditTakesOnlyADayOfTheCalendar) {
  const std::pair<const char*, const char*> cases[] = {
      {"05.11.2026", "05.11.2026"}, {"5.1.2027", "05.01.2027"}, {"29.02.2000", "29.02.2000"},
      {"29.02.2024", "29.02.2024"}, {"29.02.1900", ""},         {"29.02.2027", ""},
      {"31.04.2026", ""},           {"00.01.2026", ""},         {"01.13.2026", ""},
      {"05.11.26", "05.11.2026"},   {"5.11.26", "05.11.2026"},  {"29.2.24", "29.02.2024"},
      {"29.2.25", ""},              {"1.1.00", "01.01.2000"},   {"05.11.026", ""},
      {"05.11.6", ""},              {"05.11.02026", ""},        {"05/11/2026", ""},
      {"05.11.2026.", ""},          {"+5.11.2026", ""},         {"", ""},
  };
  vx::Edit edit("date", "", "13.12.2026");
  std::vector<std::string> refused;
  edit.OnRefused = [&](const std::string& typed) { refused.push_back(typed); };
  for (const auto& [typed, day] : cases) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(vx::DayText(typed), day);
    refused.clear();
    edit.SetText("13.12.2026");
    EXPECT_EQ(edit.TakeDate(typed), *day != 0);
    EXPECT_EQ(edit.Text(), *day ? day : "13.12.2026");
    EXPECT_EQ(refused, *day ? std::vector<std::string>{} : std::vector<std::string>{typed});
  }
}

// Every day and non-day of two centuries' worth of years, typed with a two-
// and a four-digit year, against the calendar of the standard library.
TEST(Controls, EveryTypedDayIsTakenExactlyWhenTheCalendarHasIt) {
  using namespace std::chrono;
  int taken = 0;
  for (int y = 2000; y <= 2099; y += 3) {
    for (unsigned m = 0; m <= 13; ++m) {
      for (unsigned d = 0; d <= 32; ++d) {
        const bool real = m >= 1 && d >= 1 && year_month_day(year(y), month(m), day(d)).ok();
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02u.%02u.%04d", d, m, y);
        for (const std::string& typed : {std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y),
                                         std::to_string(d) + "." + std::to_string(m) + "." +
                                             std::string(y % 100 < 10 ? "0" : "") + std::to_string(y % 100)}) {
          SCOPED_TRACE(typed);
          ASSERT_EQ(vx::DayText(typed), real ? std::string(expected) : std::string());
          taken += real;
        }
      }
    }
  }
  EXPECT_EQ(taken, 2 * 34 * 365 + 2 * 9);  // 34 years, 9 of them leap (2000, 2012, ..., 2096)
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

// A tree that fills its nodes when they open: a placeholder child makes a
// node openable, closing puts the placeholder back.
struct LazyTree {
  vx::TreeView tree{"TVTest"};
  std::vector<std::string> log;
  LazyTree() {
    tree.OnExpanding = [this](vx::TreeNode& node, bool&) {
      log.push_back("open " + node.Text());
      node.DeleteChildren();
      for (int i = 0; i < 2; ++i) {
        vx::TreeNode* child = node.AddChild(node.Text() + std::to_string(i), i);
        if (node.Level() == 0) child->AddChild("");
      }
    };
    tree.OnCollapsed = [this](vx::TreeNode& node) {
      log.push_back("close " + node.Text());
      node.DeleteChildren();
      node.AddChild("");
    };
    tree.OnChange = [this](vx::TreeNode* node) { log.push_back("select " + (node ? node->Text() : "-")); };
    for (const char* name : {"A", "B"}) tree.Add(name)->AddChild("");
    tree.Add("C");
  }
};

TEST(TreeView, OpensLazilyAtAnyDepthAndClosesBackToAPlaceholder) {
  LazyTree t;
  vx::TreeNode* a = t.tree.Item(0);
  a->Expand();
  ASSERT_TRUE(a->Expanded());
  ASSERT_EQ(a->Count(), 2);
  vx::TreeNode* a1 = a->Child(1);
  EXPECT_EQ(a1->Data, 1);
  a1->Expand();
  EXPECT_EQ(a1->Child(0)->Text(), "A10");
  EXPECT_EQ(a1->Child(0)->Level(), 2);
  EXPECT_EQ(a1->Child(0)->Parent(), a1);
  t.tree.SetSelected(a1->Child(1));
  // Closing a node that holds the selection selects the node itself.
  a->Collapse();
  EXPECT_EQ(t.tree.Selected(), a);
  EXPECT_EQ(a->Count(), 1);
  EXPECT_EQ(a->Child(0)->Text(), "");
  // A node without children does not open.
  t.tree.Item(2)->Expand();
  EXPECT_FALSE(t.tree.Item(2)->Expanded());
  EXPECT_EQ(t.log, (std::vector<std::string>{"open A", "open A1", "select A11", "select A", "close A"}));
}

TEST(TreeView, DisplayOrderFullExpandAndDeletedSelection) {
  LazyTree t;
  t.tree.FullExpand();
  std::vector<std::string> order;
  for (vx::TreeNode* n = t.tree.First(); n; n = n->Next()) order.push_back(n->Text());
  // The children that opening made were opened too.
  EXPECT_EQ(order.size(), 15u);
  EXPECT_EQ(order[0], "A");
  EXPECT_EQ(order[1], "A0");
  EXPECT_EQ(order.back(), "C");
  vx::TreeNode* b = t.tree.Item(1);
  EXPECT_EQ(t.tree.Item(0)->NextSibling(), b);
  EXPECT_EQ(b->NextSibling()->NextSibling(), nullptr);
  t.tree.SetSelected(b->Child(0));
  b->DeleteChildren();
  EXPECT_EQ(t.tree.Selected(), nullptr);
  EXPECT_FALSE(b->Expanded());
  t.tree.FullCollapse();
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(t.tree.Item(i)->Expanded());
  t.tree.Clear();
  EXPECT_EQ(t.tree.Count(), 0);
}

TEST(TreeView, TellsTheFrontEndEachChangeAndABatchAsOneReset) {
  LazyTree t;
  std::vector<vx::TreeChange> seen;
  t.tree.TreeMirror = [&](vx::TreeChange change, vx::TreeNode*) { seen.push_back(change); };
  t.tree.Item(0)->SetText("A");  // unchanged: nothing to tell
  t.tree.Item(0)->SetText("A!");
  t.tree.Item(1)->Expand();
  EXPECT_EQ(seen.front(), vx::TreeChange::Text);
  EXPECT_EQ(seen.back(), vx::TreeChange::Expanded);
  seen.clear();
  t.tree.FullExpand();
  EXPECT_EQ(seen, (std::vector<vx::TreeChange>{vx::TreeChange::Reset}));
}

// A scroll box's position stays within what the front end says it can show,
// and a new picture starts at its top.
TEST(ImageScroll, PositionStaysInRangeAndANewPictureStartsAtTheTop) {
  vx::Image image("SBNewImage");
  image.SetScrollTop(30);
  EXPECT_EQ(image.ScrollTop(), 0);
  image.ViewScrolled(100, 400);
  EXPECT_EQ(image.ScrollTop(), 100);
  image.SetScrollTop(-30);
  EXPECT_EQ(image.ScrollTop(), 0);
  image.SetScrollTop(1000);
  EXPECT_EQ(image.ScrollTop(), 400);
  image.ViewScrolled(500, 300);
  EXPECT_EQ(image.ScrollTop(), 300);
  const auto serial = image.PictureSerial();
  image.SetPicture(vx::Picture{});
  EXPECT_EQ(image.ScrollTop(), 0);
  EXPECT_NE(image.PictureSerial(), serial);
}


}  // namespace

// A memo holds the lines a multi-line edit shows: none when it is emptied,
// none for the line break that ends the text; and it shows them back as
// the same text.
TEST(Controls, MemoLinesOfItsText) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"a\nb", {"a", "b"}},
      {"\nb", {"", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::MemoLines(c.text), c.lines) << c.text;
    EXPECT_EQ(vx::MemoLines(vx::MemoText(c.lines)), c.lines) << c.text;
  }
}
