// The tree view's widget: user opening, closing and picking go to the nodes,
// and node changes show in the widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/scriptedservices.h"
#include "qt/binder.h"

namespace {

// Opening a node swaps its single placeholder child for two real children, and closing it puts the
// placeholder back, so the widget and the nodes must agree after each user step in either
// direction.
TEST(TreeWidget, FollowsTheNodesAndReportsTheUser) {
  vx::ScriptedServices services;
  vxqt::Binder binder(services);
  vx::TreeView tree("TVSLine");
  // Clears whatever children the node has before adding, so each opening gives exactly two
  // children, with "AD" at index 1.
  tree.OnExpanding = [](vx::TreeNode& node, bool&) {
    node.DeleteChildren();
    for (const char* name : {"AC", "AD"}) node.AddChild(name);
  };
  // An empty child left after closing keeps the open arrow on the item; this is why the count
  // below goes back to 1.
  tree.OnCollapsed = [](vx::TreeNode& node) {
    node.DeleteChildren();
    node.AddChild("");
  };
  std::string picked;
  int clicks = 0;
  // A null node is recorded as "-", so a cleared pick can be told apart from an untouched
  // `picked`.
  tree.OnChange = [&](vx::TreeNode* node) { picked = node ? node->Text() : "-"; };
  tree.OnClick = [&] { ++clicks; };
  tree.Add("AB")->AddChild("");
  tree.Add("BC");
  std::unique_ptr<QWidget> widget(binder.Build(tree));
  auto* w = qobject_cast<QTreeWidget*>(widget.get());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "TVSLine");
  ASSERT_EQ(w->topLevelItemCount(), 2);
  QTreeWidgetItem* ab = w->topLevelItem(0);
  EXPECT_EQ(ab->childCount(), 1);  // the placeholder shows the node can open

  ab->setExpanded(true);  // as the user's click on the arrow
  ASSERT_TRUE(tree.Item(0)->Expanded());
  ASSERT_EQ(ab->childCount(), 2);
  EXPECT_EQ(ab->child(1)->text(0), "AD");
  w->setCurrentItem(ab->child(1));
  EXPECT_EQ(picked, "AD");
  emit w->itemClicked(ab->child(1), 0);
  EXPECT_EQ(clicks, 1);

  // The text is changed on the node, not on the item, so this checks the direction from the nodes
  // to the widget.
  tree.Item(0)->Child(1)->SetText("AD : 500");
  EXPECT_EQ(ab->child(1)->text(0), "AD : 500");
  tree.SetSelected(tree.Item(1));
  EXPECT_EQ(w->currentItem(), w->topLevelItem(1));

  ab->setExpanded(false);
  EXPECT_FALSE(tree.Item(0)->Expanded());
  EXPECT_EQ(ab->childCount(), 1);
  // FullExpand runs OnExpanding again and refills the two children, while the pick of "BC" made
  // above stays current.
  tree.FullExpand();
  EXPECT_TRUE(w->topLevelItem(0)->isExpanded());
  EXPECT_EQ(w->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(w->currentItem(), w->topLevelItem(1));
}

}  // namespace
