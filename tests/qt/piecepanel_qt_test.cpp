// The user-piece panel of the cutting tab, clicked as a user does: an order
// opened with its pieces shows them, and every change the panel's buttons
// make is a change of the order that closing asks about.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <string>
#include <tuple>

#include "app/mainform.h"
#include "platform/scriptedservices.h"
#include "qt/mainwindow.h"
#include "widgets.h"

namespace fs = std::filesystem;

namespace {

class UserPiecePanelTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->resize(1280, 820);
    QApplication::setActiveWindow(window.get());
    for (auto [id, name, width] : {std::tuple{"M1", "Белый мат", 320.0}, std::tuple{"M2", "Сатин", 450.0}}) {
      auto m = std::make_unique<CMaterial>();
      m->ID = id;
      m->Name = name;
      m->Width = width;
      m->KoefX = m->KoefY = 0.07;
      form->Materials->Add(std::move(m));
    }
    form->FillMaterialCombo({});
  }

  // Opens a copy of the fixture and shows the cutting tab.
  std::string OpenPieces(const char* fixture = "two_user_pieces.vx") {
    fs::create_directories(root);
    const fs::path copy = root / fixture;
    fs::copy_file(std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + fixture, copy,
                  fs::copy_options::overwrite_existing);
    EXPECT_TRUE(form->OpenCeilingFile(copy.string()));
    window->Ribbon()->Tabs()->setCurrentIndex(kCuttingPage);
    QApplication::processEvents();
    return copy.string();
  }

  QTreeWidget* Tree() const { return window->findChild<QTreeWidget*>("TVMFUser"); }

  void ClickNode(int top, int child) {
    QTreeWidget* tree = Tree();
    QTreeWidgetItem* item = tree->topLevelItem(top);
    ASSERT_NE(item, nullptr);
    if (child >= 0) item = item->child(child);
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QApplication::processEvents();
  }

  void ClickButton(const char* name) {
    auto* button = window->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }

  QString Title(const std::string& path, bool changed) const {
    return QString::fromStdString((changed ? "* " : "") + path + " — Velarix");
  }
};

// The file's pieces fill the tree, its page of the panel is shown and the
// pieces are laid out as when the order was saved.
TEST_F(UserPiecePanelTest, AnOpenedOrderShowsItsPieces) {
  const std::string path = OpenPieces();
  EXPECT_EQ(window->windowTitle(), Title(path, false));
  EXPECT_EQ(form->cxPCMultifact.ActivePageIndex(), 1);
  QTreeWidget* tree = Tree();
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->isVisible());
  // The two drawn pieces, each with its region.
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Слой 1");
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "M2, Сатин");
  EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), "M1, Белый мат");
  ASSERT_TRUE(form->Panels);
  EXPECT_GE(form->Panels->Count(), 2);
  EXPECT_TRUE(form->UserSeamLines && !form->UserSeamLines->Empty());
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_FALSE(form->Modified);
}

struct ButtonCase {
  const char* button;
  int top;  // the node clicked first; -1 for none
  int child;
  int piecesAfter;
};

class PanelButtons : public UserPiecePanelTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PanelButtons, MarkTheOrderChangedSoClosingAsks) {
  const ButtonCase& c = GetParam();
  const std::string path = OpenPieces();
  ASSERT_EQ(Tree()->topLevelItemCount(), 2);
  if (c.top >= 0) ClickNode(c.top, c.child);
  EXPECT_EQ(window->windowTitle(), Title(path, false));
  ClickButton(c.button);
  ASSERT_TRUE(form->UserPanels);
  EXPECT_EQ(form->UserPanels->Count(), c.piecesAfter);
  EXPECT_EQ(window->windowTitle(), Title(path, true));
  EXPECT_TRUE(form->Modified);

  services.MessageAnswers = {vx::kIdCancel};
  window->close();
  QApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Сохранить текущие изменения в файле " + path + "?");
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelButtons,
                         ::testing::Values(ButtonCase{"cxBPolUp", 1, 0, 3}, ButtonCase{"cxBPolDown", 0, -1, 3},
                                           ButtonCase{"cxBPolDel", 0, 0, 2},
                                           // Only the remainder over the whole ceiling is left.
                                           ButtonCase{"cxBPolClear", -1, -1, 1}),
                         [](const auto& param) { return std::string(param.param.button); });

// Moving the first piece up changes nothing, and nothing is asked.
TEST_F(UserPiecePanelTest, UpOnTheFirstPieceIsNoChange) {
  const std::string path = OpenPieces();
  ClickNode(0, 0);
  ClickButton("cxBPolUp");
  EXPECT_EQ(window->windowTitle(), Title(path, false));
  EXPECT_FALSE(form->Modified);
}

// After "Новый" the tree lists no piece of the order before, and "Удалить"
// on what it shows can reach no piece of the next order.
TEST_F(UserPiecePanelTest, ANewOrderEmptiesTheTree) {
  OpenPieces();
  ClickNode(0, 0);
  form->dxBarLargeButton1.Click();
  QApplication::processEvents();
  EXPECT_EQ(Tree()->topLevelItemCount(), 0);
  EXPECT_EQ(form->TVMFUser.Count(), 0);

  // Another order opened shows its own pieces only.
  OpenPieces("user_seams.vx");
  ASSERT_TRUE(form->UserPanels);
  EXPECT_EQ(Tree()->topLevelItemCount(), form->UserPanels->Count());
}

}  // namespace
