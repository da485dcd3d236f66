/*
 * Drives the main window's ribbon through the shared window fixture and checks which tab changes
 * it lets through. The cutting tab refuses without a chosen material, returns to the order tab and
 * warns. The printing tab tells or asks about a missing article according to EnterArticul. The
 * order and drawing tabs switch with no box, and space on the cutting tab steps through the
 * reference sides. Each test reads back the ribbon index, the page control index and the message
 * boxes that services recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "basedraw/mainfixture.h"

namespace {

using NavigationTest = MainWindowFixture;

TEST_F(NavigationTest, TheCuttingTabWithoutAMaterialGoesBackToTheOrder) {
  fm->dxRibbon1.SetActiveTabIndex(2);
  std::vector<vx::ControlChange> material;
  // The mirror is hooked after tab 2 is set, so it records only the control changes caused by the
  // refused switch to tab 3; the last of them must be focus.
  fm->dxMaterial.Mirror = [&](vx::Control&, vx::ControlChange change) { material.push_back(change); };
  fm->dxRibbon1.SetActiveTabIndex(3);
  // Both the ribbon and the page control fall back to index 0, not to tab 2 where the window was
  // before.
  EXPECT_EQ(fm->dxRibbon1.ActiveTabIndex(), 0);
  EXPECT_EQ(fm->cxPageControl1.ActivePageIndex(), 0);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Фактура для расскроя не выбрана!");
  EXPECT_EQ(services.Messages[0].Caption, "Предупреждение");
  EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconExclamation);
  ASSERT_FALSE(material.empty());
  EXPECT_EQ(material.back(), vx::ControlChange::Focus);
}

// One case per answer: ask sets EnterArticul, answer is queued as the reply to the box, message is
// the expected text, and tabAfter is the index both the ribbon and the pages must show afterwards.
struct ArticleCase {
  const char* what;
  bool ask;
  int answer;
  const char* message;
  int tabAfter;
};

class PrintingTab : public MainWindowFixture, public ::testing::WithParamInterface<ArticleCase> {};

TEST_P(PrintingTab, AsksForTheArticleAsSet) {
  const ArticleCase c = GetParam();
  fm->EnterArticul = c.ask;
  fm->dxRibbon1.SetActiveTabIndex(1);
  services.MessageAnswers = {c.answer};
  fm->dxRibbon1.SetActiveTabIndex(4);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, c.message);
  EXPECT_EQ(fm->dxRibbon1.ActiveTabIndex(), c.tabAfter);
  EXPECT_EQ(fm->cxPageControl1.ActivePageIndex(), c.tabAfter);
}

// With the question off, or answered No, the printing tab opens; Yes sends both indexes back to 0.
// The last lambda names each case after its what field.
INSTANTIATE_TEST_SUITE_P(
    Answers, PrintingTab,
    ::testing::Values(
        ArticleCase{"no_question", false, vx::kIdOk, "Артикул для материала не указан!", 4},
        ArticleCase{"answer_no", true, vx::kIdNo, "Артикул для материала не указан!\nХотите указать его?", 4},
        ArticleCase{"answer_yes", true, vx::kIdYes, "Артикул для материала не указан!\nХотите указать его?", 0}),
    [](const ::testing::TestParamInfo<ArticleCase>& test) { return std::string(test.param.what); });

TEST_F(NavigationTest, TheOrderAndDrawingTabsNeverRefuse) {
  // Visiting 1, 0, 2, 1 enters each of these tabs from a different one.
  for (int tab : {1, 0, 2, 1}) {
    fm->dxRibbon1.SetActiveTabIndex(tab);
    EXPECT_EQ(fm->dxRibbon1.ActiveTabIndex(), tab);
    EXPECT_EQ(fm->cxPageControl1.ActivePageIndex(), tab);
  }
  EXPECT_TRUE(services.Messages.empty());
}

TEST_F(NavigationTest, SpaceOnTheCuttingTabWalksTheReferenceSides) {
  fm->dxBCLineRaskr.SetItems({"AB", "BC", "CD"});
  fm->dxBCLineRaskr.SetItemIndex(2);
  fm->FormKeyUp(32);  // another tab: nothing
  EXPECT_EQ(fm->dxBCLineRaskr.ItemIndex(), 2);
  // The tab itself is reached with a material; here the ribbon is set as it would be.
  fm->dxRibbon1.OnTabChanging = nullptr;
  // With OnTabChanging cleared, tab 3 opens without the material check that the first test shows.
  fm->dxRibbon1.SetActiveTabIndex(3);
  fm->FormKeyUp(32);
  // Space wraps from the last side to the first (index 2 to 0), and the next press moves 0 to 1,
  // giving "BC".
  EXPECT_EQ(fm->dxBCLineRaskr.ItemIndex(), 0);
  EXPECT_EQ(fm->dxBCLineRaskr.Text(), "AB");
  fm->FormKeyUp(32);
  EXPECT_EQ(fm->dxBCLineRaskr.Text(), "BC");
}

}  // namespace
