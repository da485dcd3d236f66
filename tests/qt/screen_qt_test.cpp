// What the screen shows a user who works with keys and the mouse only: each
// tool's own picture, disabled fields that look it, labels beside what they
// name, the whole reason a room does not close, the focused control marked,
// Enter running the command of its group, a window as narrow as its pages.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/recordingcanvas.h"
#include "widgets.h"

namespace {

class ScreenTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->resize(1280, 820);
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
  }

  void Square() {
    TypeRoom(4, {{"AB", "400"}, {"BC", "400"}, {"CD", "400"}, {"AD", "400"}, {"AC", "565.685424949238"}});
    ASSERT_TRUE(form->BaseBuilt);
  }
  void OpenTab(int index) {
    QTabBar* tabs = window->Ribbon()->Tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(form->dxRibbon1.ActiveTabIndex(), index);
  }
  void Click(const char* button) {
    QTest::mouseClick(Named<QToolButton>(button), Qt::LeftButton, {},
                      QPoint(5, Named<QToolButton>(button)->height() / 2));
    QApplication::processEvents();
  }
  void Enter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  int ListRows() { return Named<QTreeWidget>("cxListView1")->topLevelItemCount(); }

  // A circle of radius 50 cut out 200 along AB and 100 into the room.
  void AddCircle() {
    Pick("dxBCutEllipse", "Круг");
    Type("dxENamePoint", "A");
    Type("cxSECountPoint", "24");
    Type("dxEL1", "200");
    Type("dxEL2", "100");
    Type("dxEL3", "50");
    Click("cxBAddFig");
    ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
    ASSERT_EQ(form->Contour->Holes->Count(), 1);
  }
  // The forms chart as it is painted now.
  vx::RecordingCanvas FormsChart() {
    QApplication::processEvents();
    vx::RecordingCanvas canvas;
    form->Chart2AfterDraw(canvas);
    return canvas;
  }
  vx::PixelRect PixelBox(const CPointArray& polygon) const {
    vx::PixelRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const CPoint* v : polygon) {
      const int x = form->Chart2.XPos(v->X), y = form->Chart2.YPos(v->Y);
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x), std::max(box.Bottom, y)};
    }
    return box;
  }
};

QImage Picture(const QLabel* label) { return label->pixmap().toImage(); }

int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST_F(ScreenTest, EachVariantOfARecessOrProtrusionShowsItsOwnPicture) {
  Square();
  OpenTab(kFormsPage);
  auto* picture = Named<QLabel>("ImageOption");
  for (const char* tool : {"dxBRectInOut", "dxBTriangleInOut", "dxBArc", "dxBLBRoundPoint"}) {
    SCOPED_TRACE(tool);
    Pick(tool, "Наружу");
    const QImage outward = Picture(picture);
    ASSERT_FALSE(outward.isNull());
    Pick(tool, "Внутрь");
    const QImage inward = Picture(picture);
    if (const char* dir = std::getenv("VELARIX_SHOTS")) {
      outward.save(QString::fromLocal8Bit(dir) + "/" + tool + "-outward.png");
      inward.save(QString::fromLocal8Bit(dir) + "/" + tool + "-inward.png");
    }
    // Not a few pixels: the shape stands on the other side of the wall.
    EXPECT_GT(DifferentPixels(outward, inward), outward.width() * outward.height() / 20);
    // The large button itself picks the outward variant, and shows it.
    Click(tool);
    EXPECT_EQ(DifferentPixels(Picture(picture), outward), 0);
  }
}

// The colour a field is filled with, a little in from its left edge.
QColor FieldColour(QWidget* field) { return field->grab().toImage().pixelColor(4, field->height() / 2); }

TEST_F(ScreenTest, DisabledFieldsLookDisabledAndSayWhy) {
  Square();
  form->CurMaterial = CMaterial{};
  OpenTab(kCuttingPage);
  auto* locked = Named<QLineEdit>("dxBEKoefRasX");
  auto* open = Named<QLineEdit>("dxBEWidthPol");
  ASSERT_FALSE(form->DealerEditKXY);
  ASSERT_FALSE(locked->isEnabled());
  ASSERT_TRUE(open->isEnabled());
  EXPECT_NE(FieldColour(locked), FieldColour(open));
  // The tip tells why, not only what the field is.
  EXPECT_FALSE(locked->toolTip().isEmpty());
  EXPECT_NE(locked->toolTip().toStdString(), form->dxBEKoefRasX.Caption());
  // The producer's permission opens them, and the tip goes back to the caption.
  form->DealerEditKXY = true;
  form->ShowStretchCoefficients();
  QApplication::processEvents();
  EXPECT_TRUE(locked->isEnabled());
  EXPECT_EQ(FieldColour(locked), FieldColour(open));
  EXPECT_EQ(locked->toolTip().toStdString(), form->dxBEKoefRasX.Caption());

  // The editors of the forms tab, on a light page.
  OpenTab(kFormsPage);
  Click("dxBCutPoint");
  ASSERT_TRUE(Named<QLineEdit>("dxEL1")->isEnabled());
  ASSERT_FALSE(Named<QLineEdit>("dxEA")->isEnabled());
  EXPECT_NE(FieldColour(Named<QLineEdit>("dxEA")), FieldColour(Named<QLineEdit>("dxEL1")));
}

TEST_F(ScreenTest, ARoundCutOutsLabelStandsBesideItsCircle) {
  Square();
  OpenTab(kFormsPage);
  AddCircle();
  // The lengths shown, as the view menu turns them on.
  for (QMenu* menu : window->findChildren<QMenu*>())
    for (QAction* a : menu->actions())
      if (a->text() == "Подписывать длины сторон" && !a->isChecked()) a->trigger();
  ASSERT_TRUE(form->cxBETextLineLen.Down());
  const vx::RecordingCanvas canvas = FormsChart();
  const vx::CanvasOp* label = nullptr;
  for (const vx::CanvasOp& op : canvas.Ops)
    if (op.Kind == vx::CanvasOpKind::Text && op.Text.rfind("Ø", 0) == 0) label = &op;
  ASSERT_NE(label, nullptr) << ::testing::PrintToString(canvas.Texts());
  const vx::PixelRect circle = PixelBox(*form->Contour->Holes->GetHole(0));
  const vx::PixelRect& text = label->Rect;
  const bool apart = text.Right <= circle.Left || text.Left >= circle.Right || text.Bottom <= circle.Top ||
                     text.Top >= circle.Bottom;
  EXPECT_TRUE(apart) << label->Text << " at " << text.Left << "," << text.Top << " " << text.Right << ","
                     << text.Bottom << "; circle " << circle.Left << "," << circle.Top << " " << circle.Right
                     << "," << circle.Bottom;
}

TEST_F(ScreenTest, AFilmCutFromACircleOffersItsCornersByName) {
  Square();
  OpenTab(kFormsPage);
  AddCircle();
  const CPointArray& circle = *form->Contour->Holes->GetHole(0);
  const std::string first = circle.GetPoint(0)->Name;
  const auto names = [](const vx::RecordingCanvas& canvas) {
    const std::vector<std::string> texts = canvas.Texts();
    return std::set<std::string>(texts.begin(), texts.end());
  };
  // The circle is labelled once; its corners are not named.
  EXPECT_EQ(names(FormsChart()).count(first), 0u);
  // The film cut asks for a corner: the chart names them while it is chosen.
  Click("dxBRazrez");
  EXPECT_NE(Named<QComboBox>("cxCBP1")->findText(QString::fromStdString(first)), -1);
  std::set<std::string> shown = names(FormsChart());
  for (const CPoint* v : circle) EXPECT_EQ(shown.count(v->Name), 1u) << v->Name;
  Type("cxCBP1", QString::fromStdString(first));
  Type("cxEL1", "0");
  Type("cxCBP2", "A");
  Type("cxEL2", "0");
  Click("cxBAddFig");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(form->Contour->Holes->Count(), 2);
  // The cut's own ends are no corners: no name at them, none over A.
  const CPointArray& cut = *form->Contour->Holes->GetHole(1);
  ASSERT_EQ(cut.Count(), 2);
  Click("dxBCutPoint");
  shown = names(FormsChart());
  for (const CPoint* v : cut) EXPECT_EQ(shown.count(v->Name), 0u) << v->Name;
  EXPECT_EQ(shown.count(first), 0u);
  EXPECT_EQ(shown.count("A"), 1u);
}

TEST_F(ScreenTest, TheWholeReasonARoomDoesNotCloseIsReadableInANarrowWindow) {
  window->setMinimumSize(0, 0);
  window->resize(1024 - 16, 600 - 48);
  QApplication::processEvents();
  // A regular 12-gon fanned from A, AG typed ten times too long: the
  // lengths give no room and the triangle AGH cannot close.
  TypeRoom(12, {{"AB", "100"}, {"BC", "100"}, {"CD", "100"}, {"DE", "100"}, {"EF", "100"}, {"FG", "100"},
                {"GH", "100"}, {"HI", "100"}, {"IJ", "100"}, {"JK", "100"}, {"KL", "100"}, {"AL", "100"},
                {"AC", "193.19"}, {"AD", "273.21"}, {"AE", "334.61"}, {"AF", "373.21"}, {"AG", "3863.7"},
                {"AH", "373.21"}, {"AI", "334.61"}, {"AJ", "273.21"}, {"AK", "193.19"}});
  ASSERT_FALSE(form->BaseBuilt);
  OpenTab(kBaseDrawingPage);
  auto* panel = Named<QLabel>("LUnKnowPoints");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_TRUE(panel->text().contains(" G")) << panel->text().toStdString();
  EXPECT_TRUE(panel->text().contains("AGH")) << panel->text().toStdString();
  // Wrapped whole within the label's height.
  EXPECT_LE(panel->heightForWidth(panel->width()), panel->height());
  // The status bar keeps its line; its tip holds the whole text.
  QLabel* status = window->statusBar()->findChildren<QLabel*>().at(0);
  EXPECT_TRUE(status->text().contains("AGH"));
  EXPECT_EQ(status->toolTip(), status->text());
}

TEST_F(ScreenTest, TheFocusedControlIsMarkedWhereverTabTakesIt) {
  Square();
  std::set<QWidget*> seen;
  window->Ribbon()->Tabs()->setFocus();
  QApplication::processEvents();
  for (int step = 0; step < 60; ++step) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    if (focused->window() == window.get() && focused->isVisible()) {
      seen.insert(focused);
      // The window's ring lies round the focused control.
      QWidget* mark = window->findChild<QWidget*>("focusMark");
      ASSERT_TRUE(mark && mark->isVisible()) << focused->metaObject()->className() << " "
                                             << focused->objectName().toStdString();
      const QRect place(focused->mapTo(window.get(), QPoint(0, 0)), focused->size());
      const QRect ring(mark->mapTo(window.get(), QPoint(0, 0)), mark->size());
      EXPECT_TRUE(ring.contains(place.intersected(ring)) && ring != place) << focused->objectName().toStdString();
    }
    QTest::keyClick(focused, Qt::Key_Tab);
    QApplication::processEvents();
  }
  // Buttons, tabs and lists all took their turn.
  EXPECT_GT(seen.size(), 10u);
}

TEST_F(ScreenTest, EnterRunsTheCommandOfItsGroup) {
  OpenTab(kBaseDrawingPage);
  // The corner count applies as "Применить" does.
  Type("dxBECountPoints", "5");
  Enter();
  EXPECT_EQ(form->BasePoints->Count(), 5);
  Type("dxBEWord", "F");
  Enter();
  EXPECT_EQ(form->BasePoints->Count(), 6);

  Square();
  OpenTab(kFormsPage);
  // Enter in the last editor a tool uses adds the form, whichever it is.
  Pick("dxBRectInOut", "Внутрь");
  Type("dxENamePoint", "A");
  Enter();
  QTest::keyClicks(QApplication::focusWidget(), "100");
  Enter();
  QTest::keyClicks(QApplication::focusWidget(), "100");
  Enter();
  ASSERT_EQ(QApplication::focusWidget(), Named<QLineEdit>("dxEB"));
  QTest::keyClicks(QApplication::focusWidget(), "50");
  Enter();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(ListRows(), 1);
  Pick("dxBTriangleInOut", "Внутрь");
  for (const auto& [editor, value] : {std::pair{"dxENamePoint", "C"}, {"dxEL1", "100"}, {"dxEA", "60"},
                                      {"dxEB", "50"}, {"dxEC", "50"}})
    Type(editor, value);
  Enter();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_EQ(ListRows(), 2);
}

// On a screen wider than any window needs: measured once at start-up, the
// least width was the ribbon's row before it first folded its groups.
class WideScreenTest : public WindowTest {};

TEST_F(WideScreenTest, TheWindowNarrowsToWhatItsPagesNeed) {
  if (!std::getenv("VELARIX_WIDE_SCREEN")) {
    // This process has the test screen it started with: the test runs again
    // in a process of its own on a 1366 by 768 screen.
    const std::filesystem::path screens = root / "screens.json";
    std::ofstream(screens) << R"({"screens": [{"name": "Wide", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                           << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + QString::fromStdString(screens.string()));
    env.insert("VELARIX_WIDE_SCREEN", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WideScreenTest.*"});
    ASSERT_TRUE(child.waitForFinished(300000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    return;
  }
  ASSERT_EQ(window->screen()->availableGeometry().width(), 1366);
  window->resize(1366 - 16, 768 - 48);
  TypeRoom(4, {{"AB", "400"}, {"BC", "400"}, {"CD", "400"}, {"AD", "400"}, {"AC", "565.685424949238"}});
  form->CurMaterial = CMaterial{};
  QTabBar* tabs = window->Ribbon()->Tabs();
  for (int tab = 0; tab < tabs->count(); ++tab) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    QApplication::processEvents();
    // The design's least width or what the pages and the ribbon need now,
    // whichever is more.
    EXPECT_EQ(window->minimumWidth(), std::max(form->MinWidth, window->minimumSizeHint().width())) << tab;
  }
  // A window as narrow as that shows every page whole.
  window->resize(window->minimumWidth(), window->height());
  QApplication::processEvents();
  EXPECT_EQ(window->width(), window->minimumWidth());
  EXPECT_LT(window->width(), 1024 - 16);
}

TEST_F(ScreenTest, AClickOnTheMaterialsTextOpensItsListAndItStaysOpen) {
  auto* material = Named<QComboBox>("dxMaterial");
  ASSERT_TRUE(material->isEditable());
  QLineEdit* text = material->lineEdit();
  const QPoint at(10, text->height() / 2);
  // Each button event goes where the window system sends it: to a list
  // opened meanwhile, else to the text.
  QTest::mousePress(text, Qt::LeftButton, {}, at);
  QApplication::processEvents();
  if (QWidget* popup = QApplication::activePopupWidget())
    QTest::mouseRelease(popup, Qt::LeftButton, {}, popup->mapFromGlobal(text->mapToGlobal(at)));
  else
    QTest::mouseRelease(text, Qt::LeftButton, {}, at);
  QApplication::processEvents();
  EXPECT_TRUE(material->view()->isVisible());
  material->hidePopup();
}

}  // namespace
