// A room typed in as a measurer types it: the corner count on the ribbon,
// then the lengths one after another, with Enter moving on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "basedraw/adjusted_truth.h"
#include "basedraw/rooms.h"
#include "basedraw/tapedrooms.h"
#include "platform/numbers.h"
#include "platform/clock.h"
#include "startfolders.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"

namespace fs = std::filesystem;

namespace {

// The desktop services, with message boxes answered and the wait box watched
// every time the work repaints it.
class WatchedServices : public vxqt::QtServices {
 public:
  QWidget* Window = nullptr;
  std::vector<std::string> Messages;
  std::vector<int> Progress;
  // Repaints that showed the bar past its end.
  int PastTheEnd = 0;
  int ShownWhileWorking = 0;
  // Answers to questions, in order; OK once they run out.
  std::deque<int> Answers;

  int MessageBox(const std::string& text, const std::string&, int) override {
    Messages.push_back(text);
    if (Answers.empty()) return vx::kIdOk;
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  int WaitBoxesShown = 0;
  void ShowForm(vx::Form& form) override {
    QtServices::ShowForm(form);
    if (form.Name() == "fmProgressBar") ++WaitBoxesShown;
  }
  void RepaintForm(vx::Form& form) override {
    QtServices::RepaintForm(form);
    if (form.Name() != "fmProgressBar" || !Window) return;
    auto* bar = Window->findChild<QProgressBar*>("cxPB");
    if (!bar) return;
    Progress.push_back(bar->value());
    if (bar->value() > bar->maximum()) ++PastTheEnd;
    if (bar->window()->isVisible()) ++ShownWhileWorking;
  }
};

class BaseEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_qt_entry_");
    fs::remove_all(root);
    form = CreateApplicationForms(services, StartFolders(root), {});
    window = std::make_unique<vxqt::MainWindow>(*form, services);
    services.SetMainWindow(window.get(), form.get());
    services.Window = window.get();
    window->resize(1280, 820);
    window->show();
    // Window events left over from an earlier test must not take the focus.
    QApplication::processEvents();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    window->Ribbon()->Tabs()->setCurrentIndex(1);
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    form.reset();
    fs::remove_all(root);
  }

  template <class W>
  W* Named(const char* name) const {
    W* w = window->findChild<W*>(name);
    if (!w) ADD_FAILURE() << "no widget " << name;
    return w;
  }

  void Type(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
    QTest::keyClick(w, Qt::Key_Return);
    QApplication::processEvents();
  }

  void Click(const char* button) {
    QTest::mouseClick(Named<QToolButton>(button), Qt::LeftButton);
    QApplication::processEvents();
  }
  void Page(int index) {
    Named<QTabWidget>("PCLines")->setCurrentIndex(index);
    QApplication::processEvents();
  }
  // A rectangle of 400 by 300, its sides typed one by one, the tree listing
  // each diagonal once.
  void Sides() {
    form->AllLineInTreView = false;
    Corners(4);
    for (const char* length : {"400", "300", "400", "300"}) Length(length);
  }
  // A regular dodecagon of 100 cm sides, with the fan of diagonals from A.
  void Dodecagon() {
    const double kPi = 3.141592653589793;
    const double r = 100 / (2 * std::sin(kPi / 12));
    const auto chord = [&](int k) { return QString::number(2 * r * std::sin(k * kPi / 12), 'f', 2); };
    for (int i = 0; i < 12; ++i) Length(chord(1));
    for (int j = 2; j <= 10; ++j) Diagonal(QString("A") + QChar('A' + j), chord(j));
  }
  void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QApplication::processEvents();
  }

  // Sets the corner count and applies it, as the ribbon is used: Enter in
  // the count runs "Применить".
  void Corners(int n) { Type(Named<QLineEdit>("dxBECountPoints"), QString::number(n)); }
  // A line typed by its name, the focus moved to the name edit by a click.
  void ByName(const QString& name, const QString& length) {
    auto* edit = Named<QLineEdit>("ENameLine");
    if (QApplication::focusWidget() != edit) {
      QTest::mouseClick(edit, Qt::LeftButton);
      QApplication::processEvents();
    }
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    Diagonal(name, length);
  }

  // A length for the side the table offers next.
  void Length(const QString& length) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, Named<QLineEdit>("ELenLine"));
    QTest::keyClicks(focused, length);
    QTest::keyClick(focused, Qt::Key_Return);
    QApplication::processEvents();
  }

  // A diagonal typed by name.
  void Diagonal(const QString& name, const QString& length) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, Named<QLineEdit>("ENameLine"));
    QTest::keyClicks(focused, name);
    QTest::keyClick(focused, Qt::Key_Return);
    Length(length);
  }

  QString Status(int panel) const {
    return window->statusBar()->findChildren<QLabel*>().at(panel)->text();
  }

  fs::path root;
  WatchedServices services;
  std::unique_ptr<TfmMain> form;
  std::unique_ptr<vxqt::MainWindow> window;
};

// The pixels of the outline's colour in a picture of the chart.
QRect OutlineBox(const QImage& image) {
  const QRgb outline = qRgb(251, 99, 99);
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == outline) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(BaseEntryTest, TypedRoomShowsOnTheChartAndTheStatusBar) {
  Corners(4);
  EXPECT_EQ(Named<QLineEdit>("dxBEWord")->text(), "D");
  ASSERT_EQ(form->Lines->Count(), 4);
  // The table offers AB first; each Enter moves on to the next side.
  EXPECT_EQ(Named<QLineEdit>("ENameLine")->text(), "AB");
  for (const char* length : {"400", "300", "400", "300"}) Length(length);
  EXPECT_FALSE(form->BaseBuilt);
  Diagonal("ac", "500");

  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_EQ(form->Lines->GetLine(4)->Name, "AC");
  EXPECT_EQ(Status(0), "Общая площадь: 12 кв. м");
  EXPECT_EQ(Status(1), "Периметр: 14 м");
  EXPECT_TRUE(services.Messages.empty());

  QWidget* chart = Named<QWidget>("Chart1");
  const QRect box = OutlineBox(chart->grab().toImage());
  ASSERT_FALSE(box.isEmpty());
  // A 4 m by 3 m room (AB along Y), drawn to one scale on both axes.
  EXPECT_NEAR(static_cast<double>(box.height()) / box.width(), 400.0 / 300.0, 0.02);
}

TEST_F(BaseEntryTest, TheDrawingFillsTheChartAfterTheWindowIsResized) {
  Corners(4);
  for (const char* length : {"400", "300", "400", "300"}) Length(length);
  Diagonal("AC", "500");
  ASSERT_TRUE(form->BaseBuilt);
  QWidget* chart = Named<QWidget>("Chart1");
  const QRect before = OutlineBox(chart->grab().toImage());
  window->resize(700, 820);
  QApplication::processEvents();
  window->resize(1280, 820);
  QApplication::processEvents();
  const QRect after = OutlineBox(chart->grab().toImage());
  EXPECT_NEAR(after.height(), before.height(), 2);
  EXPECT_NEAR(after.width(), before.width(), 2);
}

// A clock that moves on by more than the wait box's delay and interval at
// every look: every build is a long one, its box shown and every step
// painted, to be watched.
struct RacingClock : vx::MonotonicClock {
  mutable std::int64_t Now = 0;
  std::int64_t Milliseconds() const override { return Now += 1000; }
};

TEST_F(BaseEntryTest, ALargeRoomShowsTheWaitBoxWhileItIsBuilt) {
  RacingClock clock;
  form->fmProgressBar->Clock = &clock;
  Corners(12);
  // The diagonal tree of 12 corners has its own wait box; the build's follows.
  services.Progress.clear();
  services.ShownWhileWorking = 0;
  services.WaitBoxesShown = 0;
  Dodecagon();

  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_GT(services.WaitBoxesShown, 0);
  ASSERT_FALSE(services.Progress.empty());
  EXPECT_GT(services.ShownWhileWorking, 0);
  // The bar moves on as corners are placed; its end, 3N at first, grows
  // with the retries of each build, and the bar never runs past it.
  auto* bar = Named<QProgressBar>("cxPB");
  EXPECT_GE(bar->maximum(), 36);
  int highest = 0;
  for (int value : services.Progress) highest = std::max(highest, value);
  EXPECT_GT(highest, 5);
  EXPECT_EQ(services.PastTheEnd, 0);
  EXPECT_FALSE(bar->window()->isVisible());
}

// Counts the main window's activation changes.
struct ActivationWatch : QObject {
  int Changes = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::WindowActivate || t == QEvent::WindowDeactivate || t == QEvent::ActivationChange) ++Changes;
    return false;
  }
};

// A clock that never moves: every build ends within the box's delay.
struct StoppedClock : vx::MonotonicClock {
  std::int64_t Milliseconds() const override { return 0; }
};

TEST_F(BaseEntryTest, QuickBuildsShowNoWaitBoxAndLeaveTheWindowActive) {
  StoppedClock clock;
  form->fmProgressBar->Clock = &clock;
  ActivationWatch watch;
  window->installEventFilter(&watch);
  services.WaitBoxesShown = 0;
  Corners(12);
  Dodecagon();

  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_EQ(services.WaitBoxesShown, 0);
  EXPECT_TRUE(services.Progress.empty()) << "a box not shown is not painted";
  EXPECT_EQ(watch.Changes, 0);
  EXPECT_TRUE(window->isActiveWindow());
  window->removeEventFilter(&watch);
}

TEST_F(BaseEntryTest, EightCornerRoomForTheEye) {
  // A room with a notch and two slanted walls, measured to the millimetre.
  Corners(8);
  for (const char* length : {"420", "310", "90", "210", "240", "127.3", "233.5", "204"}) Length(length);
  const std::vector<std::pair<const char*, const char*>> diagonals = {
      {"AC", "522"}, {"AD", "452.8"}, {"AE", "615.9"}, {"AF", "527.7"}, {"AG", "430"}};
  for (const auto& [name, length] : diagonals) Diagonal(name, length);
  EXPECT_TRUE(form->BaseBuilt) << Status(0).toStdString();
  form->cxBETextLineLen.Click();
  QApplication::processEvents();
  // The sides table beside the drawing shows all thirteen lines and every
  // column at once.
  auto* table = Named<QTreeWidget>("cxLVLines");
  ASSERT_EQ(table->topLevelItemCount(), 13);
  EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) window->grab().save(QString::fromLocal8Bit(shot));
}

TEST_F(BaseEntryTest, AnOpenPlanMeasuredFromTwoCornersIsTheRoomMeasured) {
  // An open plan with a pilaster at AB and a bay FGHI, typed to the
  // hundredth: the sides, the fan from A (which does not see H) and GI, KM
  // and KN. I is placed in the triangle AGI of diagonals alone; turned the
  // other way, the room came out 23 % short.
  const std::vector<XY> room = {{100, 24},  {100, 0},   {0, 0},   {0, 780},   {383, 780}, {383, 665}, {457, 591},
                                {457, 531}, {383, 457}, {383, 365}, {674, 365}, {674, 0},  {160, 0},   {160, 24}};
  const CLineArray measured = MeasureRoom(room, {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 8}, {0, 9}, {0, 10},
                                                 {10, 12}, {10, 13}, {6, 8}});
  Corners(14);
  for (int i = 0; i < measured.Count(); ++i) {
    const CLine* line = measured.GetLine(i);
    const QString length = QString::fromStdString(vx::FormatFloat(vx::RoundTo(line->Length, -2)));
    if (i < 14) Length(length);
    else Diagonal(QString::fromStdString(line->Name), length);
  }
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_NEAR(form->BaseArea, 413431, 413431 * 0.0005);
  EXPECT_TRUE(form->UnsettledCornerName.empty());
  // The hundredths give 41.35 m2 of the true 41.34.
  EXPECT_EQ(Status(0), "Общая площадь: 41.35 кв. м");
}

TEST_F(BaseEntryTest, ATapedRoomOfSixtyCornersMeasuredWithCrossingDiagonalsIsBuilt) {
  // The window benchmark's room: each corner measured from two lengths (its
  // wall and a diagonal to an earlier corner in sight), three checks, all
  // taped to the half centimetre. The thin triangles carry the tape's errors
  // until circles miss; the room still comes out as its lengths give it.
  std::mt19937 rng(4310);
  std::vector<XY> room;
  std::vector<std::pair<int, int>> diagonals;
  while (diagonals.empty()) {
    room = RandomRoom(rng, 60, 450.0, 0.0);
    diagonals = OneDiagonalPerCorner(room, rng);
  }
  AddChecks(room, diagonals, rng, 3);
  CLineArray measured = MeasureRoom(room, diagonals, 0.5);
  // Typed with building on entry off, then ticked: one build of the whole set.
  auto* autoBuild = Named<QCheckBox>("CBAutoBuild");
  QTest::mouseClick(autoBuild, Qt::LeftButton);
  QApplication::processEvents();
  Corners(60);
  for (int i = 0; i < measured.Count(); ++i) {
    const CLine* line = measured.GetLine(i);
    const QString length = QString::fromStdString(vx::FormatFloat(line->Length));
    if (i < 60) Length(length);
    else Diagonal(QString::fromStdString(line->Name), length);
  }
  QTest::mouseClick(autoBuild, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(form->BaseBuilt) << Status(0).toStdString();
  // Where another room fits the taped lengths as well, the corner is named
  // with a diagonal that tells the two apart: typed with its true length,
  // it settles the room measured.
  auto* label = Named<QLabel>("LCalcError");
  if (!form->UnsettledCornerName.empty()) {
    const std::string asked = "измерьте диагональ ";
    const std::string text = label->text().toStdString();
    ASSERT_NE(text.find(asked), std::string::npos) << text;
    const std::string name = text.substr(text.find(asked) + asked.size());
    // A corner's name is a letter and its round's number.
    std::size_t split = 1;
    while (split < name.size() && std::isdigit(static_cast<unsigned char>(name[split]))) ++split;
    const int a = CornerIndex(name.substr(0, split)) - 1;
    const int b = CornerIndex(name.substr(split)) - 1;
    ASSERT_TRUE(a >= 0 && b >= 0) << name;
    const double length = vx::RoundTo(std::hypot(room[a].x - room[b].x, room[a].y - room[b].y), -2);
    QTest::mouseClick(Named<QLineEdit>("ENameLine"), Qt::LeftButton);
    Diagonal(QString::fromStdString(name), QString::fromStdString(vx::FormatFloat(length)));
    ASSERT_TRUE(form->BaseBuilt) << Status(0).toStdString();
    EXPECT_TRUE(form->UnsettledCornerName.empty()) << label->text().toStdString();
    measured.AddLine(name, length);
  }
  // The true room adjusted to the lengths, as the test works it out.
  const std::vector<XY> truth = AdjustedTruth(room, measured);
  double twice = 0;
  for (std::size_t k = 0; k < truth.size(); ++k)
    twice += truth[k].x * truth[(k + 1) % truth.size()].y - truth[(k + 1) % truth.size()].x * truth[k].y;
  const QString figure = Status(0).section(' ', 2, 2);
  EXPECT_NEAR(figure.toDouble(), std::fabs(twice) / 2e4, 0.011) << Status(0).toStdString();
  EXPECT_FALSE(label->isVisible() && label->text().contains("вне помещения")) << label->text().toStdString();
}

// --- the sides panel's tree and angles, and the step-by-step build

TEST_F(BaseEntryTest, ADiagonalPickedInTheTreeIsTypedAndTheSelectionMovesOn) {
  Sides();
  ASSERT_FALSE(form->BaseBuilt);
  Page(1);
  auto* tree = Named<QTreeWidget>("TVSLine");
  ASSERT_EQ(tree->topLevelItemCount(), 4);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "AB : 400");
  tree->topLevelItem(0)->setExpanded(true);  // the user opens AB
  QApplication::processEvents();
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
  ClickItem(tree, tree->topLevelItem(0)->child(0));
  EXPECT_EQ(Named<QLineEdit>("ENameLine")->text(), "AC");
  ASSERT_EQ(QApplication::focusWidget(), Named<QLineEdit>("ELenLine"));
  QTest::keyClicks(QApplication::focusWidget(), "500");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(form->BaseBuilt);
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "AC : 500");
  ASSERT_NE(tree->currentItem(), nullptr);
  EXPECT_EQ(tree->currentItem()->text(0), "BC : 300");
  EXPECT_EQ(Named<QLineEdit>("ENameLine")->text(), "BC");

  // The two buttons above the tree.
  Click("cxBFullExpand");
  EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
  EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), "BD");
  ClickItem(tree, tree->topLevelItem(1)->child(0));
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) window->grab().save(QString::fromLocal8Bit(shot));
  Click("cxBFullCollapse");
  EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
}

TEST_F(BaseEntryTest, NinetyDegreesAtBCloseTheRectangle) {
  Sides();
  Page(3);
  auto* angles = Named<QTreeWidget>("cxLVAngles");
  ASSERT_EQ(angles->topLevelItemCount(), 4);
  ClickItem(angles, angles->topLevelItem(1));
  Click("cxB90G");
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_DOUBLE_EQ(form->Lines->FindByName("AC")->Length, 500);
  EXPECT_EQ(angles->topLevelItem(1)->text(2), "90");
  EXPECT_EQ(Named<QLineEdit>("EAngle")->text(), "90");
}

TEST_F(BaseEntryTest, AHalfEllipseRoomForTheEye) {
  Type(Named<QLineEdit>("dxBCountPointByEllipse"), "16");
  Type(Named<QLineEdit>("dxBR1ByEllipse"), "300");
  Type(Named<QLineEdit>("dxBR2ByEllipse"), "180");
  Click("dxBBuildByPolCircle");
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_EQ(form->CornerCount, 16);
  EXPECT_GT(form->BaseCurveLength, 0);
  EXPECT_TRUE(Status(2).contains("Периметр кривых:"));
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) window->grab().save(QString::fromLocal8Bit(shot));
}

// How many of step-by-step, mirror and rotate take a click.
int OutlineCommandsOffered(const QWidget& window) {
  int enabled = 0;
  for (const char* name : {"dxBBShags", "dxBBInvert", "dxBBRotate"}) {
    const auto* button = window.findChild<QToolButton*>(name);
    if (!button) ADD_FAILURE() << "no button " << name;
    else enabled += button->isEnabled() ? 1 : 0;
  }
  return enabled;
}

TEST_F(BaseEntryTest, StepMirrorAndRotateComeWithABuildAndGoWithATypedLengthOrAnUndo) {
  form->DialogSaveLines = true;
  Sides();
  Diagonal("AC", "500");
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_EQ(OutlineCommandsOffered(*window), 0);
  // "Применить" keeping the lengths builds the room anew.
  services.Answers = {vx::kIdYes};
  Click("dxBBBuild");
  ASSERT_EQ(services.Messages.size(), 1u) << ::testing::PrintToString(services.Messages);
  EXPECT_EQ(services.Messages[0], "Сохранить введенные размеры?");
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_EQ(OutlineCommandsOffered(*window), 3);
  // The table offers AB again; its length typed anew takes them away.
  Length("400");
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_EQ(OutlineCommandsOffered(*window), 0);
  // An angle given at a corner builds the room from it.
  Page(3);
  auto* angles = Named<QTreeWidget>("cxLVAngles");
  ClickItem(angles, angles->topLevelItem(1));
  Click("cxB90G");
  EXPECT_EQ(OutlineCommandsOffered(*window), 3);
  const int edits = form->UndoList->Count();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(form->UndoList->Count(), edits - 1);
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_EQ(OutlineCommandsOffered(*window), 0);
}

TEST_F(BaseEntryTest, ALengthTypedUnderTheOtherNameIsTakenBackUnderThatName) {
  Sides();
  Diagonal("AC", "500");
  Diagonal("CA", "510");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  auto* table = Named<QTreeWidget>("cxLVLines");
  ASSERT_EQ(table->topLevelItemCount(), 5);
  EXPECT_EQ(table->topLevelItem(4)->text(1), "CA");
  EXPECT_EQ(table->topLevelItem(4)->text(2), "500");
  EXPECT_TRUE(form->BaseBuilt);
}

TEST_F(BaseEntryTest, TheStepQuestionsAreAnsweredOneByOne) {
  form->DialogSaveLines = true;
  Sides();
  Diagonal("AC", "500");
  services.Answers = {vx::kIdYes};
  Click("dxBBBuild");
  ASSERT_TRUE(form->BaseBuilt);
  services.Messages.clear();
  services.Answers = {vx::kIdNo, vx::kIdYes, vx::kIdYes};
  Click("dxBBShags");
  ASSERT_EQ(services.Messages.size(), 3u);
  EXPECT_EQ(services.Messages[2], "Треугольник  A C D\nПостроен правильно?");
  EXPECT_FALSE(form->StepBuildMode);
  EXPECT_TRUE(form->BaseBuilt);
  EXPECT_LT(form->BasePoints->GetPoint(2)->X, 0);
}

TEST_F(BaseEntryTest, ADrawingShownWithALengthTypedWrongIsBuiltAgainStepByStep) {
  // A 400 by 600 room whose left wall bends out at B, measured by the fan
  // from A, with AC typed 620 for 600: longer than AB and BC together, so
  // C's two circles miss. The drawing is shown; step by step, C stands
  // where its circles come nearest and the rest follows from it.
  form->DialogSaveLines = true;
  Corners(5);
  for (const char* length : {"300.04", "300.04", "400", "600", "400"}) Length(length);
  Diagonal("AC", "620");
  Diagonal("AD", "721.11");
  ASSERT_TRUE(form->BaseBuilt);
  const double shown = form->BaseArea;
  services.Answers = {vx::kIdYes};
  Click("dxBBBuild");
  ASSERT_TRUE(form->BaseBuilt);
  services.Messages.clear();
  services.Answers = {vx::kIdYes, vx::kIdYes, vx::kIdYes};
  Click("dxBBShags");
  EXPECT_EQ(services.Messages,
            (std::vector<std::string>{"Треугольник  A B C\nПостроен правильно?", "Треугольник  A C D\nПостроен правильно?",
                                      "Треугольник  A D E\nПостроен правильно?"}));
  EXPECT_FALSE(form->StepBuildMode);
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_FALSE(form->LUnKnowPoints.Visible());
  // C stands 10 cm past where the wall bends it, on the line from A through B.
  const CPoint& c = *form->BasePoints->GetPoint(2);
  EXPECT_NEAR(std::hypot(c.X, c.Y), (620 + 300.04 + 300.04) / 2, 0.01);
  EXPECT_NEAR(form->BaseArea, shown, shown * 0.02);
}

TEST_F(BaseEntryTest, AFreeCornerIsNamedWithTheDiagonalThatSettlesIt) {
  // G hangs on F and A, and H on G and A: folded across AF, G and H give a
  // second room that fits every length as well. The label asks for EG.
  Corners(8);
  for (const char* length : {"365.93", "291.84", "310.87", "240.67", "288.32", "404.02", "186.35", "335.54"})
    Length(length);
  for (const auto& [name, length] :
       std::vector<std::pair<const char*, const char*>>{{"AC", "461.88"}, {"AD", "756.74"}, {"BE", "612.93"},
                                                        {"CF", "592.86"}, {"AG", "492.38"}})
    Diagonal(name, length);
  ASSERT_TRUE(form->BaseBuilt);
  auto* label = Named<QLabel>("LCalcError");
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), "Угол G определен неоднозначно: измерьте диагональ EG");
  Diagonal("EG", "462.08");
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_FALSE(label->isVisible() && label->text().contains("неоднозначно")) << label->text().toStdString();
  EXPECT_EQ(Status(0), "Общая площадь: 35.04 кв. м");
}

TEST_F(BaseEntryTest, ALengthNoTriangleTakesIsNamedRedThoughTheRoomIsNotBuilt) {
  // A convex room of 12 corners on a circle, its walls and the fan from A,
  // every corner placed by two lengths: AF typed ten times too long closes
  // no triangle, so F and what hangs on it stay unplaced.
  constexpr int n = 12;
  std::vector<XY> room;
  for (int k = 0; k < n; ++k) {
    const double turn = 2 * M_PI * k / n;
    room.push_back({300 * std::cos(turn), 300 * std::sin(turn)});
  }
  const auto length = [&](int a, int b) {
    return QString::fromStdString(vx::FormatFloat(vx::RoundTo(std::hypot(room[a].x - room[b].x, room[a].y - room[b].y), -2)));
  };
  Corners(n);
  for (int k = 0; k < n; ++k) Length(length(k, (k + 1) % n));
  for (int k = 2; k < n - 1; ++k) {
    const QString name = QString::fromStdString("A" + CornerLabel(k + 1));
    if (k == 5) Diagonal(name, QString::number(10 * length(0, 5).toDouble(), 'f', 2));
    else Diagonal(name, length(0, k));
  }
  ASSERT_FALSE(form->BaseBuilt);
  auto* label = Named<QLabel>("LCalcError");
  EXPECT_TRUE(label->isVisible());
  EXPECT_TRUE(label->text().contains(", AF: ")) << label->text().toStdString();
  EXPECT_EQ(form->LCalcError.FontColor(), vx::kRed);
  // Typed right, the room is built and no line is named.
  Diagonal("AF", length(0, 5));
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_FALSE(label->isVisible() && label->text().contains("AF")) << label->text().toStdString();
}

// Rooms typed side by side and then by their diagonals, with real keys.
struct TypedRoom {
  const char* what;
  int corners;
  std::vector<const char*> sides;
  std::vector<std::pair<const char*, const char*>> diagonals;
  const char* area;
};

class TypedRoomTest : public BaseEntryTest, public testing::WithParamInterface<TypedRoom> {};

TEST_P(TypedRoomTest, ComesBackAsMeasured) {
  const TypedRoom& room = GetParam();
  Corners(room.corners);
  for (const char* length : room.sides) Length(length);
  for (const auto& [name, length] : room.diagonals) Diagonal(name, length);
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_EQ(Status(0), QString("Общая площадь: %1 кв. м").arg(room.area));
  EXPECT_FALSE(Named<QLabel>("LCalcError")->isVisible() &&
               Named<QLabel>("LCalcError")->text().contains("Погрешность"))
      << Named<QLabel>("LCalcError")->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedRoomTest,
    testing::Values(
        // Both diagonals of a part of the room, crossing each other.
        TypedRoom{"pentagon_crossing_diagonals",
                  5,
                  {"218.93", "124.71", "247.89", "374.25", "617.10"},
                  {{"AC", "333.17"}, {"BD", "349.40"}},
                  "13.67"},
        // Fans from B, then three check diagonals measured in the same room;
        // the room that meets all 24 lengths to their rounding has 21.26 m2.
        TypedRoom{"twelve_corners_with_check_diagonals",
                  12,
                  {"60.49", "72.53", "223.64", "72.53", "163.41", "388.32", "447.54", "50.35", "79.90", "283.34",
                   "79.90", "54.63"},
                  {{"BD", "235.11"},
                   {"BE", "223.64"},
                   {"BG", "548.27"},
                   {"BH", "393.00"},
                   {"BI", "343.34"},
                   {"BJ", "365.97"},
                   {"BL", "81.51"},
                   {"EG", "421.30"},
                   {"JL", "294.39"},
                   {"FL", "450.86"},
                   {"EI", "441.54"},
                   {"GK", "624.13"}},
                  "21.26"}),
    [](const testing::TestParamInfo<TypedRoom>& test) { return std::string(test.param.what); });

// Rooms typed by the names of their lines, in the order a measurer called
// them out, with real keys.
struct CalledOutRoom {
  const char* what;
  int corners;
  std::string lengths;
  // The area panel's figure; empty where the test asks only for the label.
  const char* area;
  // What the construction error label says: nothing, or a part of its text.
  const char* label;
  // Taped rooms: the area panel's figure is within this of `area` (m2).
  double near = 0;
};

class CalledOutRoomTest : public BaseEntryTest, public testing::WithParamInterface<CalledOutRoom> {};

TEST_P(CalledOutRoomTest, IsTheRoomItsLengthsGive) {
  const CalledOutRoom& room = GetParam();
  Corners(room.corners);
  for (const QString& item : QString::fromStdString(room.lengths).split(' ', Qt::SkipEmptyParts)) {
    const QStringList parts = item.split('=');
    ASSERT_EQ(parts.size(), 2);
    ByName(parts[0], parts[1]);
  }
  ASSERT_TRUE(form->BaseBuilt) << Status(0).toStdString();
  if (*room.area && room.near > 0) {
    const QString figure = Status(0).section(' ', 2, 2);
    EXPECT_NEAR(figure.toDouble(), QString(room.area).toDouble(), room.near) << Status(0).toStdString();
  } else if (*room.area) {
    EXPECT_EQ(Status(0), QString("Общая площадь: %1 кв. м").arg(room.area));
  }
  auto* label = Named<QLabel>("LCalcError");
  if (*room.label) {
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(label->text().contains(QString::fromUtf8(room.label))) << label->text().toStdString();
  } else {
    EXPECT_FALSE(label->isVisible() && (label->text().contains("%,") || label->text().contains("неоднозначно") ||
                                        label->text().contains("вне помещения")))
        << label->text().toStdString();
  }
}

constexpr const char* kBay =
    "AB=136.44 BC=593.43 CD=508.74 DE=593.43 EF=257.36 FG=44.50 GH=52.00 HA=44.50 AC=608.91 BD=781.65 CE=781.65 "
    "CF=644.48 GD=688.42";

// 24 corners, taped: the walls and a fan from K.
constexpr const char* kFan =
    "AB=55.4 BC=247.7 CD=48.3 DE=74.1 EF=50.8 FG=180.7 GH=34.4 HI=166.0 IJ=154.5 JK=36.4 LK=58.8 ML=103.1 "
    "MN=109.5 ON=47.6 OP=34.6 QP=97.4 QR=82.4 SR=246.6 ST=68.9 TU=90.0 UV=61.0 VW=91.1 WX=56.3 AX=82.5 KM=114.9 "
    "KN=219.2 KO=241.9 KP=222.1 RK=277.1 KS=510.8 KT=489.5 UK=565.7 KV=504.4 KX=460.9 AK=492.0 BK=531.9 "
    "CK=504.3 DK=469.0 EK=395.7 FK=411.1 GK=291.2 HK=257.3 IK=175.2 PR=80.1 VX=84.6";

// A 450 x 300 room with B on its wall AC, 200 from A.
constexpr const char* kStraightWall = "AB=200 BC=250 CD=300 DE=450 AE=300 AC=450 AD=540.83";

INSTANTIATE_TEST_SUITE_P(
    Table, CalledOutRoomTest,
    testing::Values(
        // A 593 x 509 room with an angled bay, crossing diagonals: the bay's
        // corner H can fold into the room, and the label asks for FH.
        CalledOutRoom{"bay_asks_for_a_diagonal", 8, kBay, "30.45", "Угол H определен неоднозначно: измерьте диагональ FH"},
        CalledOutRoom{"bay_settled_by_FH", 8, std::string(kBay) + " FH=89.19", "30.45", ""},
        // BH runs outside the room round A: drawn as the lengths say, with a
        // word that the diagonal runs outside.
        CalledOutRoom{"bay_with_BH_round_a_corner", 8, std::string(kBay) + " BH=170.83", "30.45", "вне помещения: проверьте длину BH"},
        // A chimney breast measured from two stations, exact to 0.01 cm.
        CalledOutRoom{"chimney_two_stations", 12,
                      "AB=334.24 BC=191.49 CD=64.57 ED=203.55 EF=64.57 FG=37.17 GH=334.24 HI=162.72 IJ=49.65 "
                      "JK=103.87 KL=49.65 AL=165.61 JB=391.94 CJ=295.09 DJ=357.77 EJ=371.05 FJ=311.06 GJ=327.83 "
                      "HJ=170.13 AF=517.46 CF=203.55 DF=213.55 FH=336.30 FI=357.04 FK=365.55 HB=546.37 KB=329.27 "
                      "BL=373.02",
                      "15.24", ""},
        // Taped, a fan from K and the check AL, typed first and typed last:
        // the fan's diagonal KU runs by the corner V.
        CalledOutRoom{"fan_with_check_typed_first", 24, std::string("AL=542.6 ") + kFan, "23.77", "", 0.03},
        CalledOutRoom{"fan_with_check_typed_last", 24, std::string(kFan) + " AL=542.6", "23.77", "", 0.03},
        // Taped: the diagonal KM runs by the corner N.
        CalledOutRoom{"fourteen_corners_taped", 14,
                      "AB=31.8 CB=181.6 CD=41.1 DE=55.1 EF=116.9 FG=54.8 GH=37.6 HI=175.4 JI=374.4 JK=261.8 "
                      "LK=648.3 LM=211.0 MN=31.5 AN=44.4 AC=183.9 BD=185.8 AE=225.2 BF=295.7 BG=297.6 AH=302.7 "
                      "IG=178.9 AJ=616.0 KI=456.4 HL=515.6 KM=681.2",
                      "22.24", "", 0.03},
        // Taped: AH - GH is longer than the chain A to G lets AG be, so the
        // best fit lays H flat on AG, and a room with H folded off it meets
        // every length within its tape too; but every diagonal from H but AH
        // crosses a wall, so no tape tells the two apart and none is asked.
        CalledOutRoom{"nine_corners_taped", 9,
                      "BA=31.6 BC=256.8 CD=183.8 DE=216.9 EF=147.6 FG=124.1 GH=28.9 HI=131.7 AI=143.3 AC=228.6 "
                      "AD=335.2 CE=346.9 DF=333.1 EG=220.4 AH=251.7",
                      "", ""},
        // B on the straight wall AC, measured by its two walls and AC only:
        // the lengths close flat, and a tape's error moves B off the wall by
        // centimetres. The diagonal from B that tells the rooms apart settles
        // it; one typed from the start holds it.
        CalledOutRoom{"straight_wall_corner_asks_for_a_diagonal", 5, kStraightWall, "13.5",
                      "Угол B определен неоднозначно: измерьте диагональ BE"},
        CalledOutRoom{"straight_wall_corner_settled_by_BE", 5, std::string(kStraightWall) + " BE=360.56", "13.5", ""},
        CalledOutRoom{"straight_wall_corner_held_by_BD", 5, std::string(kStraightWall) + " BD=390.51", "13.5", ""}),
    [](const testing::TestParamInfo<CalledOutRoom>& test) { return std::string(test.param.what); });

// Taped rooms once shown off the true room adjusted to their lengths, typed
// by name with real keys: the window shows that adjusted room, every corner
// within 0.5 cm of where the test's own adjustment puts it.
TEST_F(BaseEntryTest, ATapedRoomOnceShownOffIsShownAsItsLengthsGiveIt) {
  for (const TapedRoom& room : kTapedRooms) {
    SCOPED_TRACE(room.what);
    TearDown();
    SetUp();
    const int n = static_cast<int>(room.corners.size());
    Corners(n);
    CLineArray measured;
    for (const Measured& m : room.lines) {
      ByName(m.name, QString::number(m.length, 'f', 2));
      measured.AddLine(m.name, m.length);
    }
    ASSERT_TRUE(form->BaseBuilt) << Status(0).toStdString();
    const std::vector<XY> truth = AdjustedTruth(room.corners, measured);
    ASSERT_EQ(form->BasePoints->Count(), n);
    double farthest = 0;
    for (int i = 0; i < n; ++i)
      farthest = std::max(farthest, std::hypot(form->BasePoints->GetPoint(i)->X - truth[static_cast<std::size_t>(i)].x,
                                               form->BasePoints->GetPoint(i)->Y - truth[static_cast<std::size_t>(i)].y));
    EXPECT_LT(farthest, 0.5);
  }
}

TEST_F(BaseEntryTest, TickingBuildOnEntryAgainBuildsTheRoom) {
  Sides();
  Diagonal("AC", "500");
  ASSERT_TRUE(form->BaseBuilt);
  const int edits = form->UndoList->Count();
  auto* autoBuild = Named<QCheckBox>("CBAutoBuild");
  QTest::mouseClick(autoBuild, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(form->BaseBuilt);
  EXPECT_EQ(Status(0), "Общая площадь: 0 кв. м");
  QTest::mouseClick(autoBuild, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(autoBuild->isChecked());
  EXPECT_TRUE(form->BaseBuilt);
  EXPECT_EQ(Status(0), "Общая площадь: 12 кв. м");
  // Nothing typed was applied on the way: the diagonal is still there.
  EXPECT_EQ(form->Lines->Count(), 5);
  EXPECT_EQ(form->UndoList->Count(), edits);
}

TEST_F(BaseEntryTest, TheEllipseCommandsAskBeforeReplacingATypedRoomAndCanBeUndone) {
  auto* undo = Named<QToolButton>("cxBBackEdit");
  auto* redo = Named<QToolButton>("cxBBackBackEdit");
  EXPECT_FALSE(undo->isEnabled());
  Sides();
  Diagonal("AC", "500");
  ASSERT_TRUE(form->BaseBuilt);
  Type(Named<QLineEdit>("dxBCountPointByEllipse"), "16");
  Type(Named<QLineEdit>("dxBR1ByEllipse"), "300");
  Type(Named<QLineEdit>("dxBR2ByEllipse"), "180");
  // Cancelled, the typed room stays.
  services.Messages.clear();
  services.Answers = {vx::kIdCancel};
  Click("dxBBuildByCircle");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0], "Введенные размеры и дополнительные формы будут удалены!\nПродолжить?");
  EXPECT_EQ(form->CornerCount, 4);
  EXPECT_EQ(Status(0), "Общая площадь: 12 кв. м");
  for (const char* command : {"dxBBuildByCircle", "dxBBuildByPolCircle"}) {
    SCOPED_TRACE(command);
    services.Messages.clear();
    Click(command);
    ASSERT_EQ(services.Messages.size(), 1u);
    ASSERT_EQ(form->CornerCount, 16);
    ASSERT_TRUE(form->BaseBuilt);
    EXPECT_TRUE(undo->isEnabled());
    Click("cxBBackEdit");
    EXPECT_EQ(form->CornerCount, 4);
    EXPECT_EQ(form->Lines->Count(), 5);
    EXPECT_TRUE(form->BaseBuilt);
    EXPECT_EQ(Status(0), "Общая площадь: 12 кв. м");
    EXPECT_EQ(Named<QTreeWidget>("cxLVLines")->topLevelItemCount(), 5);
    EXPECT_TRUE(redo->isEnabled());
  }
  // Redone, the ellipse is back; then the edits go one by one until there
  // is nothing left to undo, and the button says so.
  Click("cxBBackBackEdit");
  EXPECT_EQ(form->CornerCount, 16);
  for (int i = 0; i < 10 && undo->isEnabled(); ++i) Click("cxBBackEdit");
  EXPECT_TRUE(form->UndoList->Empty());
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
}

TEST_F(BaseEntryTest, ANewCornerCountOnATypedRoomCanBeUndone) {
  Sides();
  Diagonal("AC", "500");
  // A form on the room: an arc out of side AB.
  form->dxBOutArc.Click();
  form->dxENamePoint.SetText("A");
  form->cxSECountPoint.SetText("12");
  form->dxEL1.SetText("100");
  form->dxEL2.SetText("200");
  form->dxEA.SetText("50");
  form->cxBAddFig.Click();
  QApplication::processEvents();
  ASSERT_EQ(form->Figures->Count(), 1);
  const double area = form->Area;
  services.Messages.clear();
  Corners(9);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0], "Введенные размеры и дополнительные формы будут удалены!\nПродолжить?");
  ASSERT_EQ(form->CornerCount, 9);
  ASSERT_EQ(form->Figures->Count(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(form->CornerCount, 4);
  EXPECT_EQ(Named<QLineEdit>("dxBECountPoints")->text(), "4");
  ASSERT_EQ(form->Lines->Count(), 5);
  EXPECT_EQ(form->Lines->GetLine(4)->Length, 500);
  EXPECT_EQ(form->Figures->Count(), 1);
  ASSERT_TRUE(form->BaseBuilt);
  EXPECT_NEAR(form->Area, area, 1e-6);
  EXPECT_EQ(Named<QTreeWidget>("cxLVLines")->topLevelItemCount(), 5);
  // And done again.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(form->CornerCount, 9);
  EXPECT_EQ(form->Figures->Count(), 0);
}

}  // namespace
