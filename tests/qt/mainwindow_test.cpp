/*
 * Tests drive the Qt main window over the application's main form, using the window, form,
 * scripted services and root folder the WindowTest fixture supplies. Each test acts on one side, a
 * Qt widget or a form control, and checks the other: ribbon tabs move the ribbon, page control and
 * hidden pages together, text flows both ways with OnChange firing each time, closing asks through
 * the services' queued answers, a handler's exception becomes a message, and a chosen material
 * leads to the cutting layout. Screenshots are saved only when an environment variable names the
 * file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QScreen>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/mainform.h"
#include "platform/scriptedservices.h"
#include "model/helpers.h"
#include "platform/textio.h"
#include "qt/mainwindow.h"
#include "qt/widgets.h"

namespace fs = std::filesystem;

namespace {

class MainWindowTest : public WindowTest {
 protected:
  // Looks up a widget of type W anywhere in the window by its shown text; the tests treat null as
  // not found.
  template <class W>
  W* Find(const QString& text) const {
    return FindByText<W>(*window, text);
  }
};

TEST_F(MainWindowTest, StartsWithTheRibbonAndSwitchesItsFiveTabs) {
  EXPECT_EQ(window->windowTitle(), "Новый.vx — Velarix");
  QTabBar* tabs = window->Ribbon()->Tabs();
  ASSERT_EQ(tabs->count(), 5);
  // Each tab has its Alt key.
  EXPECT_EQ(tabs->tabText(0), "&Информация о заказе");
  EXPECT_EQ(tabs->tabText(4), "&Печать");
  auto* pages = qobject_cast<QTabWidget*>(window->Pages());
  ASSERT_NE(pages, nullptr);
  EXPECT_FALSE(pages->tabBar()->isVisible());
  form->CurMaterial = CMaterial{};  // the cutting tab opens only with a material
  // Ending on tab 0 makes even the first tab arrive by a real change, since setting the index
  // already current would signal nothing.
  for (int tab : {1, 2, 3, 4, 0}) {
    tabs->setCurrentIndex(tab);  // as a click would
    QApplication::processEvents();
    EXPECT_EQ(form->dxRibbon1.ActiveTabIndex(), tab);
    EXPECT_EQ(form->cxPageControl1.ActivePageIndex(), tab);
    EXPECT_EQ(pages->currentIndex(), tab);
  }
  EXPECT_NE(Find<QLabel>("Масштаб"), nullptr);
  EXPECT_NE(Find<QToolButton>("Весь чертеж"), nullptr);
  // Opened centred on its screen, no smaller than the design allows.
  const QPoint offCentre = window->geometry().center() - window->screen()->availableGeometry().center();
  // A few pixels of slack allow for rounding when the window or the screen has an odd size.
  EXPECT_LE(offCentre.manhattanLength(), 4);
  EXPECT_GE(window->minimumWidth(), 600);
  EXPECT_GE(window->minimumHeight(), 612);
  // The shot shows tab 1, not the tab the loop ended on.
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) {
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    window->grab().save(QString::fromLocal8Bit(shot));
  }
}

TEST_F(MainWindowTest, ControlsAndWidgetsStayInStep) {
  QLineEdit* client = EditLabelled(*window, "ФИО");
  ASSERT_NE(client, nullptr);
  int changes = 0;
  form->dxBEClient.OnChange = [&] { ++changes; };
  form->dxBEClient.SetText("Иванов");
  EXPECT_EQ(client->text(), "Иванов");
  emit client->textEdited("Петров");  // typed by the user
  EXPECT_EQ(form->dxBEClient.Text(), "Петров");
  // One change from SetText and one from the user's edit: the handler fires for both directions.
  EXPECT_EQ(changes, 2);
  form->dxBLBSelectClient.SetVisible(true);
  QToolButton* select = Find<QToolButton>("Выбрать из БД");
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->isVisible());
}

TEST_F(MainWindowTest, ClosingAModifiedDocumentAsksThroughTheServices) {
  form->Modified = true;
  form->FilePath = "/tmp/Кухня.vx";
  // Answers are taken in order, one per message; Cancel keeps the modified document and the window
  // open.
  services.MessageAnswers = {vx::kIdCancel};
  window->close();
  QApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Сохранить текущие изменения в файле /tmp/Кухня.vx?");
  EXPECT_EQ(services.Messages[0].Caption, "Сохранение");

  // The Exit button asks again, a second message, and No closes without saving.
  services.MessageAnswers = {vx::kIdNo};
  form->dxBExit.Click();
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(services.Messages.size(), 2u);
}

TEST_F(MainWindowTest, AnExceptionInAHandlerIsShownAndTheWindowGoesOn) {
  // The exception's text must reach the message unchanged, with an OK button and a stop icon.
  form->dxBBZoomAll.OnClick = [] { throw std::runtime_error("Axis minimum value must be <= maximum"); };
  QToolButton* zoomAll = Find<QToolButton>("Весь чертеж");
  ASSERT_NE(zoomAll, nullptr);
  zoomAll->click();
  QApplication::processEvents();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Axis minimum value must be <= maximum");
  EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconStop);
  EXPECT_TRUE(window->isVisible());
}

// The film layout as a user reaches it: a material from the combo, then the
// cutting tab, whose chart shows the room with its seams.
TEST_F(MainWindowTest, ChoosingAMaterialOpensTheCuttingLayout) {
  // The catalogue has one material, 320 wide with Koef 0.07; the combo shows that one Koef as both
  // X and Y.
  fs::create_directories(fs::path(root) / "install");
  const fs::path catalogue = vx::PlatformPaths::UnderRoot(root).DefaultInstallDir / "Factura.ini";
  fs::create_directories(catalogue.parent_path());
  ASSERT_TRUE(vx::WriteFileAtomic(catalogue, "[Materials]\nCount=1\n[Material0]\nID=MT-320\nName=Mat\nWidth=320\n"
                                             "Koef=0.07\n"));
  form->PathFactura = catalogue.parent_path().string();
  form->LoadMaterialCatalogue();
  // An L-shaped room 700 by 520 with a 250 by 270 corner cut away, and a hole 80 by 60 inside it.
  const std::pair<double, double> corners[] = {{0, 0}, {700, 0}, {700, 250}, {450, 250}, {450, 520}, {0, 520}};
  for (int i = 0; i < 6; ++i) form->Contour->AddPoint(CornerLabel(i + 1), corners[i].first, corners[i].second);
  auto hole = std::make_unique<CPointArray>();
  for (auto [x, y] : {std::pair{150.0, 150.0}, {230.0, 150.0}, {230.0, 210.0}, {150.0, 210.0}}) hole->AddPoint("h", x, y);
  form->Contour->Holes->Add(std::move(hole));
  form->CutContour = std::make_unique<CPointArray>(*form->Contour);
  form->BaseBuilt = true;

  QComboBox* materials = nullptr;
  // Any combo holding the material's text will do; the last one found is kept.
  for (QComboBox* c : window->findChildren<QComboBox*>())
    if (c->findText("MT-320, Mat (320, X=0.07, Y=0.07)") >= 0) materials = c;
  ASSERT_NE(materials, nullptr);
  const int row = materials->findText("MT-320, Mat (320, X=0.07, Y=0.07)");
  materials->setCurrentIndex(row);
  // setCurrentIndex alone does not emit activated, so the test emits it as a user's click would.
  emit materials->activated(row);  // as a click on the row would
  QApplication::processEvents();
  ASSERT_TRUE(form->CurMaterial);

  window->Ribbon()->Tabs()->setCurrentIndex(3);
  QApplication::processEvents();
  EXPECT_EQ(form->dxRibbon1.ActiveTabIndex(), 3);
  ASSERT_TRUE(form->Panels);
  EXPECT_EQ(form->Panels->Count(), 2);
  EXPECT_EQ(form->CutPointRows->Count(), 2);
  if (const char* shot = std::getenv("VELARIX_CUTTING_SCREENSHOT")) window->grab().save(QString::fromLocal8Bit(shot));
}

}  // namespace
