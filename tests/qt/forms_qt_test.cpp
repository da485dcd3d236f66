// The forms tab through its widgets: a tool from the ribbon, the editors
// typed into, the buttons under the list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/messagetables.h"
#include "forms/form_shapes.h"
#include "forms/illustrations.h"
#include "widgets.h"

namespace {

class FormsWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->resize(1280, 820);
    QApplication::setActiveWindow(window.get());
    // The room comes from the logic; the forms tab is what is tried here.
    TypeRoom(4, {{"AB", "400"}, {"BC", "400"}, {"CD", "400"}, {"AD", "400"}, {"AC", "565.685424949238"}});
    ASSERT_TRUE(form->BaseBuilt);
    window->Ribbon()->Tabs()->setCurrentIndex(kFormsPage);
    QApplication::processEvents();
  }

  void Click(const char* button) {
    QTest::mouseClick(Named<QToolButton>(button), Qt::LeftButton);
    QApplication::processEvents();
  }

  // A rectangular cut-out of 80 by 60 from corner A, its corners E to H.
  void AddCutOut(const char* l1 = "200") {
    Pick("dxBRectInOut", "Вырез");
    Type("dxENamePoint", "A");
    Type("dxEL1", l1);
    Type("dxEL2", "150");
    Type("dxEL3", "150");
    Type("dxEA", "80");
    Type("dxEB", "60");
    Click("cxBAddFig");
  }

  int ListRows() { return Named<QTreeWidget>("cxListView1")->topLevelItemCount(); }
  QString Area() const { return window->statusBar()->findChildren<QLabel*>().at(0)->text(); }
  std::string Message(int number, const std::string& argument = {}) const {
    return FormatTemplate(GetMessageText(form->MessageTexts.get(), number), {argument});
  }
};

TEST_F(FormsWindowTest, CutCornerAndRecessShowInTheListAndDeleteGivesTheAreaBack) {
  EXPECT_EQ(Area(), "Общая площадь: 16 кв. м");
  Click("dxBCutPoint");
  EXPECT_TRUE(Named<QLineEdit>("dxEL1")->isEnabled());
  EXPECT_FALSE(Named<QLineEdit>("dxEA")->isEnabled());
  Type("dxENamePoint", "C");
  // A comma typed is taken as the decimal point.
  Type("dxEL1", "100,5");
  EXPECT_EQ(Named<QLineEdit>("dxEL1")->text(), "100.5");
  Type("dxEL1", "100");
  Type("dxEL2", "100");
  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(ListRows(), 1);
  EXPECT_EQ(Area(), "Общая площадь: 15.5 кв. м");

  Pick("dxBRectInOut", "Внутрь");
  EXPECT_TRUE(Named<QToolButton>("dxBRectInOut")->isChecked());
  Type("dxENamePoint", "A");
  Type("dxEL1", "100");
  Type("dxEA", "100");
  Type("dxEB", "50");
  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  auto* list = Named<QTreeWidget>("cxListView1");
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_TRUE(list->topLevelItem(1)->text(0).contains("A(l1=100"));
  EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
  // The side panel cuts the longer captions short; the hint gives them whole.
  EXPECT_EQ(list->topLevelItem(1)->toolTip(0), list->topLevelItem(1)->text(0));
  EXPECT_EQ(Area(), "Общая площадь: 15 кв. м");
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) {
    AddCutOut();
    window->grab().save(QString::fromLocal8Bit(shot));
    return;
  }

  // The recess goes; the cut corner stays and is selected.
  Click("cxBDelFig");
  EXPECT_EQ(ListRows(), 1);
  EXPECT_EQ(Area(), "Общая площадь: 15.5 кв. м");
  EXPECT_TRUE(Named<QToolButton>("dxBCutPoint")->isChecked());
  EXPECT_EQ(Named<QLineEdit>("dxEL1")->text(), "100");

  // Picking it again in the list after a tool was chosen brings it back.
  Pick("dxBTriangleInOut", "Наружу");
  EXPECT_EQ(list->currentItem(), nullptr);
  list->setCurrentItem(list->topLevelItem(0));
  QApplication::processEvents();
  EXPECT_TRUE(Named<QToolButton>("dxBCutPoint")->isChecked());
  Click("cxBDelFig");
  EXPECT_EQ(ListRows(), 0);
  EXPECT_EQ(Area(), "Общая площадь: 16 кв. м");
  EXPECT_FALSE(Named<QToolButton>("cxBDelFig")->isEnabled());
}

struct WidgetRefusal {
  const char* button;
  const char* item;  // of the button's drop-down, or null
  const char* corner;
  const char* values[6];
  bool twoCorners;
  int message;
  const char* argument;
};

const WidgetRefusal kRefusals[] = {
    {"dxBDelPoint", nullptr, "Q", {}, false, 94, "Q"},
    {"dxBCutPoint", nullptr, "B", {"10", "0"}, false, 25, ""},
    {"dxBCutPoint", nullptr, "B", {"10", "401"}, false, 26, ""},
    {"dxBLBNewPoint", nullptr, "B", {"401"}, false, 28, ""},
    {"dxBLBRoundPoint", "Внутрь", "B", {"0", "10"}, false, 62, ""},
    {"dxBTriangleInOut", "Наружу", "A", {"20", nullptr, nullptr, "30", "0", "25"}, false, 39, ""},
    {"dxBTriangleInOut", "Внутрь", "A", {"401", nullptr, nullptr, "30", "20", "25"}, false, 40, ""},
    {"dxBRectInOut", "Вырез", "Q", {"20", "10", "10", "30", "40"}, false, 98, "Q"},
    {"dxBRectInOut", "Вырез", "A", {"20", "50", "10", "30", "40"}, false, 38, ""},
    {"dxBRectInOut", "Вырез", "A", {"20", "10", "41", "30", "40"}, false, 49, ""},
    {"dxBRectInOut", "Вырез", "A", {"10", "10", "10", "30", "40"}, true, 34, ""},
    {"dxBTriangleInOut", "Вырез", "A", {"30", "400", "5000", "30", "25", "20"}, true, 51, ""},
    // 1505 typed for 150.5: outside the room; and across its wall.
    {"dxBRectInOut", "Вырез", "A", {"20", "1505", "1505", "30", "40"}, false, 152, ""},
    {"dxBRectInOut", "Вырез", "A", {"20", "380", "380", "30", "40"}, false, 152, ""},
    {"dxBTriangleInOut", "Вырез", "A", {"20", "1505", "1505", "30", "25", "20"}, false, 153, ""},
};

TEST_F(FormsWindowTest, EachRefusalShowsItsMessage) {
  const char* editors[] = {"dxEL1", "dxEL2", "dxEL3", "dxEA", "dxEB", "dxEC"};
  for (const WidgetRefusal& r : kRefusals) {
    services.Messages.clear();
    if (r.item) Pick(r.button, QString::fromUtf8(r.item));
    else Click(r.button);
    Type("dxENamePoint", r.corner);
    for (int i = 0; i < 6; ++i)
      if (r.values[i]) Type(editors[i], r.values[i]);
    if (r.twoCorners) {
      auto* two = FindByText<QRadioButton>(*window, "От двух точек");
      ASSERT_TRUE(two && two->isVisible());
      two->click();
      EXPECT_EQ(form->cxRGTypeOtstup.ItemIndex(), 1);
    }
    Click("cxBAddFig");
    ASSERT_EQ(services.Messages.size(), 1u) << r.button << " " << r.message;
    EXPECT_EQ(services.Messages[0].Text, Message(r.message, r.argument)) << r.button;
    EXPECT_EQ(ListRows(), 0);
    EXPECT_EQ(Area(), "Общая площадь: 16 кв. м") << r.message;
  }
}

TEST_F(FormsWindowTest, EnterLeadsThroughTheEnabledEditors) {
  Click("dxBCutPoint");
  Type("dxENamePoint", "X");
  const int names = Named<QComboBox>("dxENamePoint")->count();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Named<QLineEdit>("dxEL1"));
  // The name typed is not taken into the list of corners.
  EXPECT_EQ(Named<QComboBox>("dxENamePoint")->count(), names);
  // Letters do not go into a number editor.
  QTest::keyClicks(QApplication::focusWidget(), "2x0");
  EXPECT_EQ(Named<QLineEdit>("dxEL1")->text(), "20");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Named<QLineEdit>("dxEL2"));
}

TEST_F(FormsWindowTest, ArcAndCircleAddedThroughTheWidgetsChangeTheArea) {
  Pick("dxBArc", "Наружу");
  EXPECT_TRUE(form->dxBArc.Down() && form->dxBOutArc.Down());
  EXPECT_EQ(Named<QLabel>("LA")->text(), "Высота H");
  EXPECT_EQ(form->ImageOption.Svg(), forms::FormIllustration(6));
  Type("dxENamePoint", "A");
  // The whole side after the corner is offered as the chord.
  EXPECT_EQ(Named<QLineEdit>("dxEL2")->text(), "400");
  Type("cxSECountPoint", "12");
  Type("dxEL1", "100");
  Type("dxEL2", "200");
  Type("dxEA", "50");
  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(ListRows(), 1);
  EXPECT_TRUE(Named<QTreeWidget>("cxListView1")->topLevelItem(0)->text(0).startsWith("Дуга-внешняя"));
  // A segment of about 0.7 m² is added outside the side.
  EXPECT_EQ(Area(), "Общая площадь: 16.69 кв. м");
  EXPECT_GT(form->FormCurveLength, 200);

  Pick("dxBCutEllipse", "Круг");
  EXPECT_EQ(Named<QLabel>("LL3")->text(), "РадиусR");
  // From the room's corner D, now named P: the arc's points took B to N.
  Type("dxENamePoint", "P");
  Type("cxSECountPoint", "24");
  Type("dxEL1", "200");
  Type("dxEL2", "100");
  Type("dxEL3", "50");
  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(ListRows(), 2);
  EXPECT_EQ(Area(), "Общая площадь: 15.92 кв. м");
  EXPECT_GT(form->CutOutCurveLength, 300);

  // A radius of nothing is refused with its message.
  Pick("dxBCutEllipse", "Эллипс");
  EXPECT_FALSE(Named<QLineEdit>("dxEL3")->isEnabled()) << "L3 only counts from two corners";
  Type("dxENamePoint", "C");
  Type("dxEL1", "100");
  Type("dxEA", "0");
  Type("dxEB", "30");
  Click("cxBAddFig");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages.front().Text, Message(57));
  EXPECT_EQ(ListRows(), 2);
}

TEST_F(FormsWindowTest, PolygonTypedInTheTreeIsPreviewedAddedAndEdited) {
  Pick("dxBCutPolygon", "Ручной ввод");
  EXPECT_EQ(form->cxPCTypeOption.ActivePageIndex(), kOptionPolygonPage);
  Type("cxCBPointByPolygon", "A");
  Type("cxSECountPointByPolygon", "4");
  Type("dxEL1ByPolygon", "100");
  Type("dxEL2ByPolygon", "50");
  Type("dxEL3ByPolygon", "50");
  auto* tree = Named<QTreeWidget>("TVLinesByPolygon");
  ASSERT_EQ(tree->topLevelItemCount(), 4);
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  // Enter takes each length and moves on to the next side.
  for (const char* length : {"100", "50", "100", "50"}) {
    Type("ELenLineByPolygon", length);
    QTest::keyClick(Named<QLineEdit>("ELenLineByPolygon"), Qt::Key_Return);
    QApplication::processEvents();
  }
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "BC : 50");
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)) << "after the last side, the first again";
  // The diagonal is offered under the first side.
  tree->topLevelItem(0)->setExpanded(true);
  QApplication::processEvents();
  ASSERT_GE(tree->topLevelItem(0)->childCount(), 1);
  QTreeWidgetItem* ac = tree->topLevelItem(0)->child(0);
  EXPECT_EQ(ac->text(0), "AC");
  tree->setCurrentItem(ac);
  Type("ELenLineByPolygon", "111.8034");
  QTest::keyClick(Named<QLineEdit>("ELenLineByPolygon"), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_TRUE(form->FormPolygon);
  EXPECT_EQ(Describe(*form->FormPolygon), "E(50,100) F(50,200) G(100,200) H(100,100)") << "previewed in place";

  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(ListRows(), 1);
  EXPECT_EQ(Area(), "Общая площадь: 15.5 кв. м");
  // The new form is selected; its tool stays usable for an edit.
  EXPECT_TRUE(form->dxBBPolygonUser.Down());
  EXPECT_EQ(Named<QTreeWidget>("TVLinesByPolygon")->topLevelItem(1)->text(0), "BC : 50");
  form->TVLinesByPolygon.SetSelected(form->TVLinesByPolygon.Item(1));
  Type("ELenLineByPolygon", "60");
  form->Modified = false;
  Click("cxBApplyByPolygon");
  const CFigure& stored = *form->Figures->GetFigure(0);
  EXPECT_EQ(stored.Lines->GetLine(1)->Length, 60) << "a typed length changes the stored form";
  EXPECT_TRUE(form->Modified);
  form->Modified = false;
  Type("dxEL1ByPolygon", "200");
  Click("cxBEditFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(form->Figures->GetFigure(0)->Lines->GetLine(1)->Length, 60);
  EXPECT_EQ(form->Figures->GetFigure(0)->L1, 200);
  EXPECT_TRUE(form->Modified);
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) {
    // An arc, a circle and an ellipse beside the polygon. The arc's points
    // take the names after A, so the room's corners C and D become O and P.
    form->dxBOutArc.Click();
    form->dxENamePoint.SetText("A");
    form->cxSECountPoint.SetText("12");
    form->dxEL1.SetText("100");
    form->dxEL2.SetText("200");
    form->dxEA.SetText("50");
    form->cxBAddFig.Click();
    form->dxBBCircle.Click();
    form->dxENamePoint.SetText("O");
    form->cxSECountPoint.SetText("24");
    form->dxEL1.SetText("200");
    form->dxEL2.SetText("100");
    form->dxEL3.SetText("50");
    form->cxBAddFig.Click();
    form->dxBBEllipse.Click();
    form->dxENamePoint.SetText("P");
    form->cxSECountPoint.SetText("24");
    form->dxEL1.SetText("200");
    form->dxEL2.SetText("50");
    form->dxEA.SetText("40");
    form->dxEB.SetText("80");
    form->cxBAddFig.Click();
    form->dxBBEllipse.Click();
    QApplication::processEvents();
    window->grab().save(QString::fromLocal8Bit(shot));
  }
}

TEST_F(FormsWindowTest, PolygonFromAnotherCeilingFileThroughTheWidgets) {
  // The file dialog of "Из файла..." is answered with a copy of a 100 cm square.
  const auto pick = [&](const char* fixture) {
    const std::filesystem::path copy = root / fixture;
    std::filesystem::copy_file(std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + fixture, copy,
                               std::filesystem::copy_options::overwrite_existing);
    services.DialogAnswers.push_back(copy.string());
    Pick("dxBCutPolygon", "Из файла...");
  };
  pick("square_room.vx");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_TRUE(form->dxBPolygonFile.Down());
  EXPECT_EQ(form->cxPCTypeOption.ActivePageIndex(), kOptionFilePage);
  EXPECT_EQ(Named<QComboBox>("cxCBNameP1")->count(), 4);
  EXPECT_EQ(Named<QComboBox>("cxCBNameP2")->count(), 4);
  // Its corner A 100 cm into the room from A, the side AB parallel to the
  // wall AB: at 141.42 from A and 316.23 from B, its B at 223.61 from B.
  Type("cxCBNameP1", "A");
  Type("cxCBNameP2", "A");
  Type("cxTEL1Raznost", "141.42");
  Type("cxTEL2Raznost", "316.23");
  Type("cxTEL3Raznost", "223.61");
  ASSERT_TRUE(form->FormPolygon);
  ASSERT_EQ(form->FormPolygon->Count(), 4);
  EXPECT_NEAR(form->FormPolygon->GetPoint(1)->X, 100, 0.05) << "previewed in place";
  EXPECT_NEAR(form->FormPolygon->GetPoint(1)->Y, 200, 0.05);
  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(ListRows(), 1);
  EXPECT_EQ(Area(), "Общая площадь: 15 кв. м");
  EXPECT_TRUE(form->Modified);

  // A file without a drawing is refused and the tool let go.
  pick("plain.vx");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages.front().Text, Message(80));
  EXPECT_FALSE(form->dxBPolygonFile.Down());
  EXPECT_EQ(ListRows(), 1);
}

TEST_F(FormsWindowTest, TheListKeepsItsRowsWhenOnlySelectionMoves) {
  AddCutOut();
  // Beside the first: the same one again would be refused.
  AddCutOut("50");
  auto* list = Named<QTreeWidget>("cxListView1");
  ASSERT_EQ(list->topLevelItemCount(), 2);
  list->topLevelItem(0)->setData(0, Qt::UserRole, 42);
  ASSERT_EQ(form->cxListView1.ItemIndex(), 1) << "the new form";
  form->cxListView1.SetItemIndex(0);
  EXPECT_EQ(list->topLevelItem(0)->data(0, Qt::UserRole), 42) << "not filled again";
  EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
  form->cxListView1.SetItemIndex(-1);
  EXPECT_FALSE(list->currentItem());
  // New rows are shown.
  form->cxListView1.SetRows({{"x"}});
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "x");
}

TEST_F(FormsWindowTest, ToolsOfKindsNotBuiltStayOff) {
  // Every kind's tool is built now; only the reserved one sits on no group.
  for (const char* name : {"dxBArc", "dxBCutEllipse", "dxBCutPolygon", "dxBLArcManual"}) {
    EXPECT_TRUE(Named<QToolButton>(name)->isEnabled()) << name;
  }
  for (const char* name : {"dxBRazrez", "dxBLBUroven", "dxBLBMoveLine", "dxBLBLamp"})
    EXPECT_TRUE(Named<QToolButton>(name)->isEnabled()) << name;
  EXPECT_FALSE(window->findChild<QToolButton*>("dxBLBRazPotolok"));
}

// Only the tool in use looks chosen: after each tool is picked with the
// mouse, from its face or from its drop-down (the pointer left where the
// item was, over the chart), exactly that one of the page's tools is drawn checked,
// pressed or lit under the pointer.
TEST_F(FormsWindowTest, OnlyTheToolJustPickedLooksChosen) {
  // The style draws from the button's style option; it is protected, so it
  // is reached through a member pointer.
  struct Peek : QToolButton {
    using QToolButton::initStyleOption;
  };
  constexpr auto styleOption = &Peek::initStyleOption;
  const auto lit = [styleOption](QToolButton* button) {
    QStyleOptionToolButton option;
    (button->*styleOption)(&option);
    return bool(option.state & (QStyle::State_On | QStyle::State_Sunken | QStyle::State_MouseOver));
  };
  QWidget* page = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>("ribbonPage"))
    if (w->isVisible()) page = w;
  ASSERT_TRUE(page);
  std::vector<QToolButton*> tools;
  for (QToolButton* button : page->findChildren<QToolButton*>())
    if (button->isCheckable() && button->isVisible() && button->isEnabled()) tools.push_back(button);
  ASSERT_GT(tools.size(), 5u);
  const auto expectOnlyLit = [&](QToolButton* picked, const std::string& what) {
    QApplication::processEvents();
    QApplication::processEvents();
    std::string drawn;
    int count = 0;
    for (QToolButton* button : tools) {
      if (!lit(button)) continue;
      ++count;
      drawn += " " + button->objectName().toStdString();
    }
    EXPECT_EQ(count, 1) << what << " drawn chosen:" << drawn;
    EXPECT_TRUE(lit(picked)) << what;
  };
  int picks = 0;
  for (QToolButton* button : tools) {
    const std::string name = button->objectName().toStdString();
    if (button->popupMode() != QToolButton::InstantPopup) {
      const QPoint face(button->width() / 3, button->height() / 2);
      QTest::mouseMove(button, face);
      QTest::mouseClick(button, Qt::LeftButton, {}, face);
      QApplication::processEvents();
      expectOnlyLit(button, name);
      ++picks;
    }
    if (!button->menu()) continue;
    for (QAction* item : button->menu()->actions()) {
      // Items that open a file dialog are left alone.
      if (item->isSeparator() || item->menu() || !item->isVisible() || !item->isEnabled() ||
          item->text().endsWith("...") || item->text().endsWith(QString::fromUtf8("…")))
        continue;
      const QPoint arrow(button->width() - 4, button->height() / 2);
      QTest::mouseMove(button, arrow);
      QTimer::singleShot(0, [item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        // The pointer stays where the item was, over the chart below.
        const QPoint at = menu->actionGeometry(item).center();
        QCursor::setPos(menu->mapToGlobal(at));
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
      });
      QTest::mouseClick(button, Qt::LeftButton, {}, arrow);
      QApplication::processEvents();
      QApplication::processEvents();
      ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << name;
      expectOnlyLit(button, name + " ▸ " + item->text().toStdString());
      ++picks;
    }
  }
  EXPECT_GT(picks, static_cast<int>(tools.size()));
}

// Pixels of exactly this colour on the forms chart.
int ChartPixels(QWidget* chart, QColor color) {
  const QImage image = chart->grab().toImage();
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == color) ++n;
  return n;
}

// One notch of a real wheel at `at` in `widget`: delivered to the deepest
// widget there, as the desktop delivers it, and passed up from a widget
// that does not take it.
void WheelAt(QWidget* widget, QPoint at, int notches) {
  QWidget* window = widget->window();
  const QPoint inWindow = widget->mapTo(window, at);
  QWidget* target = window->childAt(inWindow);
  if (!target) target = window;
  const QPointF local = target->mapFrom(window, inWindow);
  QWheelEvent notch(local, target->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&notch);
  QApplication::instance()->notify(target, &notch);
  QApplication::processEvents();
}

// The wheel over the side panel does one thing. Over a combo the pointer
// merely passes, it scrolls the panel, and the combo keeps its value and
// does not take the focus; over the combo being worked in, it turns that
// combo's value and nothing else; the chart never zooms for it.
TEST_F(FormsWindowTest, TheWheelOverTheSidePanelDoesOneThing) {
  window->resize(1024, 600);
  QApplication::processEvents();
  const auto span = [this] { return form->Chart2.BottomAxis.Maximum() - form->Chart2.BottomAxis.Minimum(); };
  const double zoom = span();
  int combos = 0, scrolled = 0, turned = 0, scrolling = 0;
  const auto tryTool = [&](const std::function<void()>& pick, const std::string& tool) {
    pick();
    QApplication::processEvents();
    auto* area = qobject_cast<QScrollArea*>(Named<QWidget>("dxENamePoint")->parentWidget());
    for (QWidget* w = Named<QWidget>("dxENamePoint"); w && !area; w = w->parentWidget())
      area = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(area) << tool;
    QScrollBar* bar = area->verticalScrollBar();
    scrolling += bar->maximum() > 0;
    for (QComboBox* combo : area->widget()->findChildren<QComboBox*>()) {
      if (!combo->isVisible() || !combo->isEnabled()) continue;
      const std::string name = tool + " " + combo->objectName().toStdString();
      ++combos;
      // Half way down the panel, so either way it can scroll.
      bar->setValue(bar->maximum() / 2);
      area->ensureWidgetVisible(combo, 0, 0);
      QApplication::processEvents();
      if (QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();
      const QString text = combo->currentText();
      const int index = combo->currentIndex();
      for (const int notches : {-1, 1}) {
        const int before = bar->value();
        const QPoint middle = combo->rect().center();
        WheelAt(combo, middle, notches);
        EXPECT_EQ(combo->currentText().toStdString(), text.toStdString()) << name;
        EXPECT_EQ(combo->currentIndex(), index) << name;
        EXPECT_FALSE(combo->hasFocus()) << name;
        const int expected = std::clamp(before - notches * bar->singleStep() * QApplication::wheelScrollLines(),
                                         bar->minimum(), bar->maximum());
        EXPECT_EQ(bar->value(), expected) << name << " " << notches;
        scrolled += bar->value() != before;
        area->ensureWidgetVisible(combo, 0, 0);
        QApplication::processEvents();
      }
      // Worked in, the combo takes the wheel; the panel stays.
      if (combo->count() < 2) continue;
      combo->setFocus(Qt::TabFocusReason);
      combo->setCurrentIndex(0);
      QApplication::processEvents();
      const int before = bar->value();
      WheelAt(combo, combo->rect().center(), -1);
      EXPECT_EQ(combo->currentIndex(), 1) << name;
      EXPECT_EQ(bar->value(), before) << name;
      turned += combo->currentIndex() == 1;
      // Scrolled out of the panel, the focused combo's ring goes with it and
      // is not drawn over what lies beyond the panel.
      for (const int end : {bar->minimum(), bar->maximum()}) {
        bar->setValue(end);
        QApplication::processEvents();
        const QWidget* mark = window->findChild<QWidget*>("focusMark");
        const QRect panel(area->viewport()->mapTo(window.get(), QPoint()), area->viewport()->size());
        if (mark && mark->isVisible()) {
          EXPECT_TRUE(panel.contains(mark->geometry())) << name << " ring at " << mark->geometry().y();
        }
      }
      combo->clearFocus();
    }
  };
  tryTool([&] { Pick("dxBRectInOut", "Вырез"); }, "Вырез");
  tryTool([&] { Click("dxBCutPoint"); }, "dxBCutPoint");
  tryTool([&] { Click("dxBRazrez"); }, "dxBRazrez");
  tryTool([&] { Click("dxBLBUroven"); }, "dxBLBUroven");
  EXPECT_GE(combos, 5);
  ASSERT_GE(scrolling, 1) << "no panel scrolls at 1024x600";
  EXPECT_GE(scrolled, 2);
  EXPECT_GE(turned, 1);
  EXPECT_EQ(span(), zoom);
}

TEST_F(FormsWindowTest, LampsLevelsAndFilmCutsThroughTheWidgets) {
  Click("dxBLBLamp");
  Type("cxSECountPoint", "3");
  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(ListRows(), 1);
  QWidget* chart = Named<QWidget>("Chart2");
  EXPECT_GT(ChartPixels(chart, QColor(255, 0, 0)), 0);
  EXPECT_EQ(ChartPixels(chart, QColor(0, 128, 0)), 0);
  // Picked on the chart, a lamp turns green; Delete takes it.
  form->SelectedLamp = LampPlace{0, 1};
  form->Chart2.Invalidate();
  QApplication::processEvents();
  EXPECT_GT(ChartPixels(chart, QColor(0, 128, 0)), 0);
  Named<QTreeWidget>("cxListView1")->setFocus();
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(focused ? focused : window.get(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(form->Lamps->GetLampCount(), 2);
  EXPECT_EQ(form->Figures->GetFigure(0)->Count, 2);
  EXPECT_EQ(ChartPixels(chart, QColor(0, 128, 0)), 0);

  // A cut-out to cut the film to.
  AddCutOut();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(Area(), "Общая площадь: 15.52 кв. м");

  Click("dxBRazrez");
  EXPECT_TRUE(Named<QComboBox>("cxCBP1")->isVisible());
  EXPECT_FALSE(Named<QLineEdit>("dxEL1")->isVisible());
  Type("cxCBP1", "E");
  Type("cxEL1", "10");
  Type("cxCBP2", "A");
  Type("cxEL2", "50");
  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(form->Contour->Holes->Count(), 2);
  EXPECT_EQ(Area(), "Общая площадь: 15.52 кв. м");

  Click("dxBLBUroven");
  EXPECT_FALSE(Named<QLineEdit>("cxEL1")->isEnabled());
  Type("cxCBP1", "A");
  Type("cxCBP2", "C");
  Type("cxEL2", "30");
  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(ListRows(), 4);
  EXPECT_EQ(form->LevelLines->Count(), 1);
  EXPECT_EQ(Area(), "Общая площадь: 18.01 кв. м");

  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) {
    Click("dxBLBLamp");
    Type("cxSECountPoint", "4");
    Click("cxBAddFig");
    form->SelectedLamp = LampPlace{1, 2};
    form->Chart2.Invalidate();
    QApplication::processEvents();
    window->grab().save(QString::fromLocal8Bit(shot));
  }
}

}  // namespace

namespace {

class HolesWindowTest : public FormsWindowTest {
 protected:
  void Circle(const char* l1, const char* l2, const char* r) {
    Pick("dxBCutEllipse", "Круг");
    Type("dxENamePoint", "A");
    Type("dxEL1", l1);
    Type("dxEL2", l2);
    Type("dxEL3", r);
    Click("cxBAddFig");
  }
  void ClickRow(int row) {
    QTreeWidget* list = Named<QTreeWidget>("cxListView1");
    QTreeWidgetItem* item = list->topLevelItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QApplication::processEvents();
  }
  QString Row(int row) { return Named<QTreeWidget>("cxListView1")->topLevelItem(row)->text(0); }
  QString CutOutPerimeter() const { return window->statusBar()->findChildren<QLabel*>().at(3)->text(); }
};

}  // namespace

// Add pressed again on a selected cut-out would take the same film off
// twice: it is refused with a message naming both forms, and the area and
// the cut-out perimeter stay those of one hole.
TEST_F(HolesWindowTest, AddPressedAgainOnACutOutIsRefused) {
  Circle("200", "100", "40");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  const QString area = Area();
  const QString perimeter = CutOutPerimeter();
  ClickRow(0);
  EXPECT_TRUE(Named<QToolButton>("dxBCutEllipse")->isChecked());
  Click("cxBAddFig");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages.front().Text.find("накладывается на форму 1"), std::string::npos)
      << services.Messages.front().Text;
  EXPECT_EQ(ListRows(), 1);
  EXPECT_EQ(Area(), area);
  EXPECT_EQ(CutOutPerimeter(), perimeter);
  EXPECT_EQ(form->CutContour->Holes->Count(), 1);
}

// A recess typed after a cut-out that it leaves outside the room: the
// cut-out's row is marked and its hole takes no film; in the other order
// the cut-out is refused. The area is the same either way.
TEST_F(HolesWindowTest, ACutOutARecessLeavesOutsideCountsInNeitherOrder) {
  const auto cutOut = [this] {
    Pick("dxBRectInOut", "Вырез");
    Type("dxENamePoint", "A");
    Type("dxEL1", "100");
    Type("dxEL2", "20");
    Type("dxEL3", "20");
    Type("dxEA", "50");
    Type("dxEB", "40");
    Click("cxBAddFig");
  };
  const auto recess = [this] {
    Pick("dxBRectInOut", "Внутрь");
    Type("dxENamePoint", "A");
    Type("dxEL1", "80");
    Type("dxEA", "100");
    Type("dxEB", "80");
    Click("cxBAddFig");
  };
  cutOut();
  EXPECT_EQ(Area(), "Общая площадь: 15.8 кв. м");
  recess();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(Area(), "Общая площадь: 15.2 кв. м");
  EXPECT_TRUE(Row(0).startsWith("(!) ")) << Row(0).toStdString();
  EXPECT_FALSE(Row(1).startsWith("(!) "));

  for (int i = 0; i < 2; ++i) {
    ClickRow(0);
    Click("cxBDelFig");
  }
  ASSERT_EQ(ListRows(), 0);
  recess();
  cutOut();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages.front().Text, Message(152));
  EXPECT_EQ(Area(), "Общая площадь: 15.2 кв. м");
}

// The ellipse tool offers the circle's count, so that an ellipse is not
// billed as a rhombus.
TEST_F(HolesWindowTest, TheEllipseToolOffersARoundCount) {
  Pick("dxBCutEllipse", "Эллипс");
  EXPECT_EQ(form->cxSECountPoint.Text(), "24");
  Type("dxENamePoint", "A");
  Type("dxEL1", "200");
  Type("dxEL2", "100");
  Type("dxEA", "40");
  Type("dxEB", "60");
  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(form->CutContour->Holes->Count(), 1);
  // Within 1.5 % of the ellipse's 0.754 m² (a 24-gon inside it), not the
  // rhombus's 0.48.
  EXPECT_NEAR(160000 - form->Area, M_PI * 40 * 60, M_PI * 40 * 60 * 0.015);
  EXPECT_NE(Area(), "Общая площадь: 15.52 кв. м");
}
