// What a new user meets first, through real keys and clicks: the undo keys,
// the large tool buttons, typed lengths and corner names, the order date,
// a room that cannot close, and an untouched document.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QCalendarWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include "app/messagetables.h"
#include "platform/numbers.h"
#include "widgets.h"

namespace {

class NewUserTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->resize(1280, 820);
    QApplication::setActiveWindow(window.get());
  }

  void Show(int page) {
    window->Ribbon()->Tabs()->setCurrentIndex(page);
    QApplication::processEvents();
  }

  // Replaces the field's text by typing.
  void Type(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
    QApplication::processEvents();
  }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
  }

  // A key of another keyboard layout: its character, no Latin key code.
  static void TypeCharacter(QWidget* w, const QString& character) {
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, character, Qt::NoModifier);
    QApplication::processEvents();
  }

  QString Note() const { return Named<QLabel>("StatusNote")->text(); }
  QString AreaPanel() const { return window->statusBar()->findChildren<QLabel*>().at(0)->text(); }
  std::string Message(int number, const std::string& argument = {}) const {
    return FormatTemplate(MessageText(form->MessageTexts.get(), number), {argument});
  }
  CPoint& Corner(const char* name) { return *form->BasePoints->FindByName(name); }
};

TEST_F(NewUserTest, TheUntouchedDocumentIsNotModifiedAndQuitAsksNothing) {
  EXPECT_FALSE(form->Modified);
  EXPECT_TRUE(window->windowTitle().startsWith("Новый.vx")) << window->windowTitle().toStdString();
  window->close();
  QApplication::processEvents();
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_FALSE(window->isVisible());
}

TEST_F(NewUserTest, CtrlZAndCtrlYTakeBackADragUnlessTheEditHasTypingOfItsOwn) {
  // 100 by 50: C at (100, 50).
  TypeRoom(4, {{"AB", "50"}, {"BC", "100"}, {"CD", "50"}, {"AD", "100"}, {"AC", "111.80339887"}});
  ASSERT_TRUE(form->BaseBuilt);
  Show(kBaseDrawingPage);
  auto* undo = FindByText<QAbstractButton>(*window, "↶");
  ASSERT_TRUE(undo);
  EXPECT_TRUE(undo->toolTip().contains(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)))
      << undo->toolTip().toStdString();

  QWidget* chart = Named<QWidget>("Chart1");
  const vx::Chart& model = form->Chart1;
  const QPoint from(model.XPos(100), model.YPos(50));
  const QPoint to = from + QPoint(40, -20);
  QTest::mousePress(chart, Qt::LeftButton, {}, from);
  QTest::mouseMove(chart, to);
  QTest::mouseRelease(chart, Qt::LeftButton, {}, to);
  QApplication::processEvents();
  const double movedX = Corner("C").X;
  ASSERT_GT(movedX, 101);
  // The sides table shows at once what the diagonal AC now measures.
  auto* table = Named<QTreeWidget>("cxLVLines");
  ASSERT_GE(table->topLevelItemCount(), 5);
  EXPECT_EQ(table->topLevelItem(4)->text(1), "AC");
  EXPECT_TRUE(table->topLevelItem(4)->text(3).startsWith(
      QString::fromStdString(vx::FormatFloat(form->Lines->FindByName("AC")->CalcLength))))
      << table->topLevelItem(4)->text(3).toStdString();

  auto* length = Named<QLineEdit>("ELenLine");
  length->setFocus();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NEAR(Corner("C").X, 100, 1e-3);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Corner("C").X, movedX);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(Corner("C").X, movedX);

  // A length being typed takes back its own typing first.
  length->setFocus();
  QTest::keyClicks(length, "12");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Corner("C").X, movedX);
  EXPECT_TRUE(length->text().isEmpty()) << length->text().toStdString();
}

TEST_F(NewUserTest, TheLargeToolButtonsPickTheirFirstItemAndOnlyTheChosenToolIsPressed) {
  TypeRoom(4, {{"AB", "400"}, {"BC", "400"}, {"CD", "400"}, {"AD", "400"}, {"AC", "565.685424949238"}});
  Show(kFormsPage);
  struct Tool {
    const char* button;
    vx::Button MainControls::*item;
  };
  const Tool tools[] = {{"dxBArc", &MainControls::dxBOutArc},
                        {"dxBCutEllipse", &MainControls::dxBBCircle},
                        {"dxBCutPolygon", &MainControls::dxBBPolygonUser},
                        {"dxBTriangleInOut", &MainControls::dxBOut},
                        {"dxBLBRoundPoint", &MainControls::dxBRoundAngleOut}};
  for (const Tool& tool : tools) {
    auto* button = Named<QToolButton>(tool.button);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup) << tool.button;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 3, button->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE((form.get()->*tool.item).Down()) << tool.button;
    // Every tool button of the tab and every item of their menus shows
    // the logic's state: the chosen one pressed, the others not.
    for (QToolButton* b : window->findChildren<QToolButton*>()) {
      if (!b->isCheckable() || !b->isVisible()) continue;
      EXPECT_EQ(b->isChecked(), QString(tool.button) == b->objectName())
          << "after " << tool.button << ": " << b->objectName().toStdString();
      if (!b->menu()) continue;
      for (QAction* a : b->menu()->actions()) {
        if (!a->isCheckable()) continue;
        const bool chosen = QString(tool.button) == b->objectName() && a->text() == QString::fromStdString(
                                                                            (form.get()->*tool.item).Caption());
        EXPECT_EQ(a->isChecked(), chosen) << "after " << tool.button << ": " << a->text().toStdString();
      }
    }
  }
}

TEST_F(NewUserTest, ACircleCutOutOutsideTheRoomIsRefusedByName) {
  TypeRoom(4, {{"AB", "400"}, {"BC", "400"}, {"CD", "400"}, {"AD", "400"}, {"AC", "565.685424949238"}});
  Show(kFormsPage);
  auto* circle = Named<QToolButton>("dxBCutEllipse");
  QTest::mouseClick(circle, Qt::LeftButton, {}, QPoint(circle->width() / 3, circle->height() / 2));
  QApplication::processEvents();
  ASSERT_TRUE(form->dxBBCircle.Down());
  QWidget* corner = Named<QWidget>("dxENamePoint");
  if (auto* combo = qobject_cast<QComboBox*>(corner)) corner = combo->lineEdit();
  Type(corner, "A");
  Type(Named<QLineEdit>("dxEL1"), "100");
  Type(Named<QLineEdit>("dxEL2"), "1505");
  Type(Named<QLineEdit>("dxEL3"), "50");
  const double area = form->Area;
  QTest::mouseClick(Named<QToolButton>("cxBAddFig"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, Message(150));
  EXPECT_EQ(form->Figures->Count(), 0);
  EXPECT_EQ(form->Area, area);

  // 150.5 meant: the hole lies inside and is taken.
  services.Messages.clear();
  Type(Named<QLineEdit>("dxEL2"), "150.5");
  QTest::mouseClick(Named<QToolButton>("cxBAddFig"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(form->Figures->Count(), 1);
  EXPECT_LT(form->Area, area);
}

TEST_F(NewUserTest, ARefusedKeyIsNamedAndPastedTextThatIsNoNumberIsRefusedByItsLine) {
  TypeRoom(4, {});
  Show(kBaseDrawingPage);
  auto* name = Named<QLineEdit>("ENameLine");
  auto* length = Named<QLineEdit>("ELenLine");
  Type(name, "AB");
  Type(length, "5oo");
  EXPECT_EQ(length->text(), "5");
  EXPECT_EQ(Note().toStdString(), Message(142));

  QApplication::clipboard()->setText("3o0");
  length->setFocus();
  length->selectAll();
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form->ELenLine.Text(), "3o0");
  Key(Qt::Key_Return);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, Message(141, "AB"));
  EXPECT_TRUE(form->Lines->FindByName("AB")->IsNotMeasured());
}

TEST_F(NewUserTest, CyrillicLettersThatLookLatinNameCorners) {
  TypeRoom(4, {});
  Show(kBaseDrawingPage);
  auto* name = Named<QLineEdit>("ENameLine");
  Type(name, "");
  TypeCharacter(name, QString::fromUtf8("а"));
  TypeCharacter(name, QString::fromUtf8("С"));
  EXPECT_EQ(name->text(), "AC");
  EXPECT_EQ(form->ENameLine.Text(), "AC");
  // A letter that looks like no Latin one is refused, and said so.
  TypeCharacter(name, QString::fromUtf8("ж"));
  EXPECT_EQ(name->text(), "AC");
  EXPECT_EQ(Note().toStdString(), Message(143));
}

TEST_F(NewUserTest, PastedCyrillicLettersThatLookLatinNameCornersToo) {
  TypeRoom(4, {});
  Show(kBaseDrawingPage);
  auto* name = Named<QLineEdit>("ENameLine");
  QApplication::clipboard()->setText(QString::fromUtf8("са"));
  name->setFocus();
  name->selectAll();
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(name->text(), "CA");
  EXPECT_EQ(form->ENameLine.Text(), "CA");
  EXPECT_TRUE(Note().isEmpty()) << Note().toStdString();
  Key(Qt::Key_Return);
  QTest::keyClicks(QApplication::focusWidget(), "350");
  Key(Qt::Key_Return);
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_NE(form->Lines->FindByName("AC"), nullptr);
  EXPECT_EQ(form->Lines->FindByName("AC")->Length, 350);

  // Any other letter is named as a typed one is, and the name refused.
  QApplication::clipboard()->setText(QString::fromUtf8("Aж"));
  name->setFocus();
  name->selectAll();
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(name->text(), QString::fromUtf8("Aж"));
  EXPECT_EQ(Note().toStdString(), Message(143));
  Key(Qt::Key_Return);
  QTest::keyClicks(QApplication::focusWidget(), "350");
  Key(Qt::Key_Return);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, Message(93, "ж"));
}

// The order date is typed whole, as any field: selected all, double-clicked
// or pasted over. A date is taken as typed (a two-digit year is this
// century's); one that is no day of the calendar is refused with a note and
// the order keeps its date.
TEST_F(NewUserTest, TheOrderDateTakesATypedDateWholeOrRefusesItWithANote) {
  enum class Way { SelectAllAndType, DoubleClickAndType, Paste };
  struct Case {
    Way way;
    const char* typed;
    int leaveKey;
    const char* taken;  // nullptr: refused
  };
  const Case cases[] = {
      {Way::SelectAllAndType, "05.11.2026", Qt::Key_Tab, "05.11.2026"},
      {Way::DoubleClickAndType, "14.12.2026", Qt::Key_Tab, "14.12.2026"},
      {Way::Paste, "01.02.2027", Qt::Key_Tab, "01.02.2027"},
      {Way::SelectAllAndType, "5.1.2027", Qt::Key_Return, "05.01.2027"},
      {Way::SelectAllAndType, "29.02.2028", Qt::Key_Return, "29.02.2028"},
      {Way::SelectAllAndType, "31.02.2026", Qt::Key_Tab, nullptr},
      {Way::DoubleClickAndType, "29.02.2027", Qt::Key_Tab, nullptr},
      {Way::Paste, "32.13.2026", Qt::Key_Tab, nullptr},
      {Way::SelectAllAndType, "05.11.26", Qt::Key_Return, "05.11.2026"},
      {Way::SelectAllAndType, "05.11.026", Qt::Key_Return, nullptr},
  };
  Show(kOrderPage);
  auto* field = Named<QWidget>("dxDateZakaz");
  ASSERT_TRUE(field);
  // The field's own line edit, where the keys go.
  QLineEdit* line = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field) : field->findChild<QLineEdit*>();
  ASSERT_TRUE(line);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string before = form->dxDateZakaz.Text();
    form->Modified = false;
    form->dxRibbonStatusBar1.ShowNote({});
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(8, line->height() / 2));
    ASSERT_TRUE(line->hasFocus());
    switch (c.way) {
      case Way::SelectAllAndType:
        Key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        break;
      case Way::DoubleClickAndType:
        QTest::mouseDClick(line, Qt::LeftButton, {}, QPoint(8, line->height() / 2));
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        break;
      case Way::Paste:
        QApplication::clipboard()->setText(c.typed);
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_V, Qt::ControlModifier);
        break;
    }
    Key(c.leaveKey);
    if (c.taken) {
      EXPECT_EQ(form->dxDateZakaz.Text(), c.taken);
      EXPECT_EQ(line->text().toStdString(), c.taken);
      EXPECT_TRUE(form->Modified);
      EXPECT_EQ(Note().toStdString(), "");
    } else {
      EXPECT_EQ(form->dxDateZakaz.Text(), before);
      EXPECT_EQ(line->text().toStdString(), before);
      EXPECT_FALSE(form->Modified);
      EXPECT_EQ(Note().toStdString(), Message(kMessageNoSuchDate, c.typed));
    }
  }
  // Text of an old file that is no date stays while the field is only passed.
  form->dxDateZakaz.SetText("весна 2010");
  form->Modified = false;
  QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(8, line->height() / 2));
  Key(Qt::Key_Tab);
  EXPECT_EQ(form->dxDateZakaz.Text(), "весна 2010");
  EXPECT_FALSE(form->Modified);
}

// The calendar drop-down gives the day clicked.
TEST_F(NewUserTest, TheOrderDateCalendarGivesTheDayClicked) {
  Show(kOrderPage);
  auto* line = Named<QLineEdit>("dxDateZakaz");
  ASSERT_TRUE(line);
  form->dxDateZakaz.SetText("15.03.2026");
  form->Modified = false;
  QAction* open = line->findChild<QAction*>("calendar");
  ASSERT_TRUE(open);
  open->trigger();
  QApplication::processEvents();
  auto* calendar = window->findChild<QCalendarWidget*>();
  ASSERT_TRUE(calendar && calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 15));
  calendar->setSelectedDate(QDate(2026, 3, 20));
  emit calendar->clicked(QDate(2026, 3, 20));
  QApplication::processEvents();
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(form->dxDateZakaz.Text(), "20.03.2026");
  EXPECT_TRUE(form->Modified);
}

TEST_F(NewUserTest, ARoomThatCannotCloseNamesItsTrianglesOnTheStatusBar) {
  ASSERT_FALSE(form->ErrorTriangle);
  // A regular 12-gon fanned from A, AG typed ten times too long: drawn
  // across the circles that miss, the lengths give no room, G is left
  // unplaced, and the triangle AGH, H's circle inside A's, is named.
  TypeRoom(12, {{"AB", "100"}, {"BC", "100"}, {"CD", "100"}, {"DE", "100"}, {"EF", "100"}, {"FG", "100"},
            {"GH", "100"}, {"HI", "100"}, {"IJ", "100"}, {"JK", "100"}, {"KL", "100"}, {"AL", "100"},
            {"AC", "193.19"}, {"AD", "273.21"}, {"AE", "334.61"}, {"AF", "373.21"}, {"AG", "3863.7"},
            {"AH", "373.21"}, {"AI", "334.61"}, {"AJ", "273.21"}, {"AK", "193.19"}});
  ASSERT_FALSE(form->BaseBuilt);
  EXPECT_TRUE(services.Messages.empty());
  const QString panel = AreaPanel();
  EXPECT_TRUE(panel.startsWith("Не рассчитанные точки:")) << panel.toStdString();
  EXPECT_TRUE(panel.contains(" G; Ошибки в треугольниках: AGH")) << panel.toStdString();
}

// The wheel over the drawing zooms about the pointer: the point under it
// stays under it.
TEST_F(NewUserTest, TheWheelZoomsTheDrawingAboutThePointer) {
  TypeRoom(4, {{"AB", "50"}, {"BC", "100"}, {"CD", "50"}, {"AD", "100"}, {"AC", "111.80339887"}});
  Show(kBaseDrawingPage);
  QWidget* chart = Named<QWidget>("Chart1");
  const vx::Chart& model = form->Chart1;
  const QPointF at(model.XPos(100), model.YPos(50));
  const double width = model.BottomAxis.Maximum() - model.BottomAxis.Minimum();
  QWheelEvent notch(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(chart, &notch);
  QApplication::processEvents();
  EXPECT_LT(model.BottomAxis.Maximum() - model.BottomAxis.Minimum(), width);
  EXPECT_NEAR(model.XValue(static_cast<int>(at.x())), 100, 1.5);
  EXPECT_NEAR(model.YValue(static_cast<int>(at.y())), 50, 1.5);
}

// One box per event: a width that cannot be is told once, however the edit
// is left; a stretch refused as it is typed is not refused again on leaving
// the edit or on the printing tab.
TEST_F(NewUserTest, ALayoutRefusalIsOneBox) {
  TypeRoom(4, {{"AB", "400"}, {"BC", "400"}, {"CD", "400"}, {"AD", "400"}, {"AC", "565.685424949238"}});
  auto m = std::make_unique<CMaterial>();
  m->ID = "M1";
  m->Name = "Белый мат";
  m->Width = 130;
  m->KoefX = m->KoefY = 0.07;
  form->Materials->Add(std::move(m));
  form->FillMaterialCombo({});
  form->dxMaterial.SetItemIndex(static_cast<int>(form->dxMaterial.Items().size()) - 2);
  ASSERT_TRUE(form->CurMaterial);
  Show(kCuttingPage);
  services.Messages.clear();

  auto* width = Named<QLineEdit>("dxBEWidthPol");
  Type(width, "0");
  Key(Qt::Key_Return);
  Key(Qt::Key_Tab);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(width->text().toStdString(), vx::FormatFloat(form->CurMaterial->Width));

  services.Messages.clear();
  // A dealer allowed to change the stretch, in the second way of counting it.
  form->dxBEKoefRasY.SetEnabled(true);
  form->TypeCalcUsadca = 1;
  Type(Named<QLineEdit>("dxBEKoefRasY"), "1");
  Key(Qt::Key_Tab);
  Show(kPrintingPage);
  ASSERT_EQ(services.Messages.size(), 1u) << services.Messages.back().Text;
  EXPECT_EQ(services.Messages[0].Text, Message(22));
}

}  // namespace
