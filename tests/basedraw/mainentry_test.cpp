#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "basedraw/mainfixture.h"
#include "basedraw/outlinetools.h"
#include "platform/numbers.h"

namespace {

using EntryTest = MainWindowFixture;
using Names = std::vector<std::string>;

// --- corner count and last corner

struct CountCase {
  const char* typed;
  const char* count;
  const char* lastName;
};

class CornerCount : public MainWindowFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CornerCount, CountAndLastNameFollowEachOther) {
  const CountCase c = GetParam();
  fm->dxBECountPoints.SetText(c.typed);
  fm->dxBECountPoints.Exit();
  EXPECT_EQ(fm->dxBECountPoints.Text(), c.count);
  EXPECT_EQ(fm->dxBEWord.Text(), c.lastName);
}

INSTANTIATE_TEST_SUITE_P(Typed, CornerCount,
                         ::testing::Values(CountCase{"6", "6", "F"}, CountCase{"26", "26", "Z"},
                                           CountCase{"27", "27", "A1"}, CountCase{"2", "3", "C"},
                                           CountCase{"9999", "3200", "B123"}));

class LastName : public MainWindowFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LastName, NameSetsTheCountAndStays) {
  const CountCase c = GetParam();
  fm->dxBEWord.SetText(c.typed);
  fm->dxBEWord.Exit();
  EXPECT_EQ(fm->dxBECountPoints.Text(), c.count);
  EXPECT_EQ(fm->dxBEWord.Text(), c.lastName);
}

INSTANTIATE_TEST_SUITE_P(Typed, LastName,
                         ::testing::Values(CountCase{"B1", "28", "B1"}, CountCase{"F", "6", "F"},
                                           CountCase{"A0", "3", "C"}, CountCase{"B01", "3", "C"}));

TEST_F(EntryTest, TypingInACountEditChangesNothingUntilItIsLeft) {
  fm->dxBECountPoints.SetText("1");
  EXPECT_EQ(fm->dxBEWord.Text(), "C");
  fm->dxBECountPoints.SetText("12");
  fm->dxBECountPoints.Exit();
  EXPECT_EQ(fm->dxBEWord.Text(), "L");
  EXPECT_TRUE(fm->Modified);
}

TEST_F(EntryTest, LastNameKeysAreCapitalsAndNoLeadingDigit) {
  fm->dxBEWord.SetText("");
  std::string key = "2";
  EXPECT_FALSE(fm->dxBEWord.FilterKey(key));
  key = "b";
  EXPECT_TRUE(fm->dxBEWord.FilterKey(key));
  EXPECT_EQ(key, "B");
  fm->dxBEWord.SetText("B");
  key = "1";
  EXPECT_TRUE(fm->dxBEWord.FilterKey(key));
}

// --- applying the count

TEST_F(EntryTest, ApplyMakesTheSidesUnmeasuredAndListsEveryCorner) {
  Corners(5);
  EXPECT_EQ(LineNames(), (Names{"AB", "BC", "CD", "DE", "AE"}));
  for (const CLine* line : *fm->Lines) EXPECT_TRUE(line->IsNotMeasured());
  EXPECT_EQ(fm->BasePoints->Count(), 5);
  EXPECT_EQ(fm->LUnKnowPoints.Caption(), "Не рассчитанные точки: A B C D E ");
  EXPECT_TRUE(fm->LUnKnowPoints.Visible());
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(0), "Не рассчитанные точки:A B C D E ");
  // The table offers the first side for its length.
  EXPECT_EQ(fm->cxLVLines.ItemIndex(), 0);
  EXPECT_EQ(fm->ENameLine.Text(), "AB");
}

TEST_F(EntryTest, AMissingCornerIsNamedInStoredOrder) {
  Rectangle();
  for (const char* typed : {"EF", "FE"}) {
    services.Messages.clear();
    Enter(typed, "100");
    ASSERT_EQ(services.Messages.size(), 1u) << typed;
    EXPECT_EQ(services.Messages[0].Text, "Угол E не найден!\nПроверьте правильность ввода стороны.") << typed;
  }
}

TEST_F(EntryTest, LengthsOverAHundredThousandAreRefusedByName) {
  Rectangle();
  const double area = fm->Area;
  for (const std::string& typed : {std::string("999999999999"), std::string("100000.01"), std::string(300, '9')}) {
    services.Messages.clear();
    Enter("AB", typed);
    ASSERT_EQ(services.Messages.size(), 1u) << typed.size();
    EXPECT_EQ(services.Messages[0].Text, "Длина отрезка AB больше 100000 см!\nВведите длину в сантиметрах.");
    EXPECT_EQ(fm->Lines->GetLine(0)->Length, 400);
    EXPECT_EQ(fm->Area, area);
  }
  services.Messages.clear();
  Enter("BD", "100000");
  EXPECT_TRUE(services.Messages.empty());
}

// Pasted text the key filter never saw.
TEST_F(EntryTest, ALengthThatIsNoNumberIsRefusedByItsLine) {
  Rectangle();
  const double area = fm->Area;
  for (const char* typed : {"3o0", "5 5", "1e", "--3"}) {
    services.Messages.clear();
    Enter("AB", typed);
    ASSERT_EQ(services.Messages.size(), 1u) << typed;
    EXPECT_EQ(services.Messages[0].Text, "Длина отрезка AB не является числом!\nВведите длину в сантиметрах, например 350.5");
    EXPECT_EQ(fm->Lines->GetLine(0)->Length, 400);
    EXPECT_EQ(fm->Area, area);
  }
}

// A key a length or a corner name does not take is named on the status bar;
// Cyrillic letters that look like Latin ones are those letters.
TEST_F(EntryTest, RefusedKeysAreNamedAndLookalikeLettersTaken) {
  const struct {
    vx::Edit MainControls::*edit;
    const char* text;
    const char* key;
    const char* taken;  // null: refused
  } cases[] = {
      {&MainControls::ELenLine, "5", "o", nullptr},      {&MainControls::ELenLine, "", ".", nullptr},
      {&MainControls::ELenLine, "5", ",", "."},          {&MainControls::ENameLine, "", "а", "A"},
      {&MainControls::ENameLine, "A", "С", "C"},         {&MainControls::ENameLine, "A", "х", "X"},
      {&MainControls::ENameLine, "A", "ж", nullptr},     {&MainControls::ENameLine, "", "7", nullptr},
      {&MainControls::ENameLine, "A", "b", "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " + " + c.key);
    vx::Edit& edit = fm.get()->*c.edit;
    edit.SetText(c.text);
    const int notes = fm->dxRibbonStatusBar1.NoteSerial();
    std::string key = c.key;
    EXPECT_EQ(edit.FilterKey(key), c.taken != nullptr);
    if (c.taken) {
      EXPECT_EQ(key, c.taken);
      EXPECT_EQ(fm->dxRibbonStatusBar1.NoteSerial(), notes);
    } else {
      EXPECT_EQ(fm->dxRibbonStatusBar1.NoteSerial(), notes + 1);
      EXPECT_EQ(fm->dxRibbonStatusBar1.Note(), &edit == &fm->ELenLine ? "Допустимы только цифры и точка"
                                                                       : "Допустимы только латинские буквы A-Z и цифры");
    }
  }
}

// A name pasted whole takes the look-alike letters as typed ones; anything
// else a key would be refused for is named, and the name refused when applied.
TEST_F(EntryTest, PastedNamesTakeLookalikeLettersAndNameTheRest) {
  const struct {
    const char* pasted;
    const char* shown;
    bool noted;
  } cases[] = {
      {"са", "CA", false},
      {"АВСЕНКМОРТХ", "ABCEHKMOPTX", false},
      {"авсенкмортх", "ABCEHKMOPTX", false},
      {"A1С", "A1C", false},
      {"Aж", "Aж", true},
      {"ac", "ac", true},
  };
  Rectangle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    const int notes = fm->dxRibbonStatusBar1.NoteSerial();
    fm->ENameLine.SetText(c.pasted);
    EXPECT_EQ(fm->ENameLine.Text(), c.shown);
    EXPECT_EQ(fm->dxRibbonStatusBar1.NoteSerial(), notes + (c.noted ? 1 : 0));
  }
  services.Messages.clear();
  fm->ENameLine.SetText("са");
  fm->ELenLine.SetText("510");
  fm->cxBEditValueLine.Click();
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(fm->Lines->FindByName("AC")->Length, 510);
  Enter("Aж", "510");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Угол ж не найден!\nПроверьте правильность ввода стороны.");
  // The reference segment of the cutting page takes them the same way.
  fm->dxBCLineRaskr.SetText("ВС");
  EXPECT_EQ(fm->dxBCLineRaskr.Text(), "BC");
}

TEST_F(EntryTest, TooFewCornersAreRefused) {
  Rectangle();
  fm->dxBECountPoints.SetText("2");  // typed and not yet left
  fm->dxBBBuild.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Слишком мало углов для построения чертежа!");
  EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconInformation);
  EXPECT_TRUE(fm->BaseBuilt);
}

TEST_F(EntryTest, KeptLengthsFillTheNewSidesAndKeepFittingDiagonals) {
  fm->DialogSaveLines = true;
  Rectangle();
  services.MessageAnswers = {vx::kIdYes};
  Corners(5);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Сохранить введенные размеры?");
  EXPECT_EQ(LineNames(), (Names{"AB", "BC", "CD", "DE", "AE", "AD", "AC"}));
  EXPECT_EQ(fm->Lines->GetLine(0)->Length, 400);
  EXPECT_EQ(fm->Lines->GetLine(2)->Length, 400);
  EXPECT_TRUE(fm->Lines->GetLine(3)->IsNotMeasured());
  EXPECT_EQ(fm->Lines->GetLine(6)->Length, 500);
}

TEST_F(EntryTest, KeptLengthsThatSufficeBuildAtOnce) {
  fm->DialogSaveLines = true;
  Room(4, {{"AB", "400"}, {"BC", "300"}, {"CD", "400"}, {"AD", "300"}, {"AC", "500"}, {"BD", "500"}});
  services.MessageAnswers = {vx::kIdYes};
  Corners(4);
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_NEAR(fm->Area, 120000, 1e-6);
}

TEST_F(EntryTest, CancelInTheKeepQuestionChangesNothing) {
  fm->DialogSaveLines = true;
  Rectangle();
  services.MessageAnswers = {vx::kIdCancel};
  Corners(6);
  EXPECT_EQ(fm->CornerCount, 4);
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_EQ(fm->Lines->Count(), 5);
}

TEST_F(EntryTest, ANewCornerCountIsOneEditThatUndoTakesBack) {
  Rectangle();
  const int edits = fm->UndoList->Count();
  ASSERT_GT(edits, 0);
  fm->UndoList->AddPointMove("C", CFloatPoint(1, 2), CFloatPoint(3, 4));
  fm->RedoList->AddValueLine("AB", 400, 410);
  services.MessageAnswers = {vx::kIdOk};
  Corners(5);
  // The drag and the redo belonged to the old drawing; the room itself goes
  // into the history as one edit.
  EXPECT_EQ(fm->UndoList->Count(), edits + 1);
  EXPECT_EQ(fm->RedoList->Count(), 0);
  fm->cxBBackEdit.Click();
  EXPECT_EQ(fm->CornerCount, 4);
  EXPECT_EQ(fm->Lines->Count(), 5);
  EXPECT_TRUE(fm->BaseBuilt);
}

// --- sides and diagonals

TEST_F(EntryTest, LengthsBuildTheRoomAndMoveDownTheTable) {
  Corners(4);
  fm->ELenLine.SetText("400");
  std::string enter = "\r";
  fm->ELenLine.FilterKey(enter);
  EXPECT_EQ(fm->ENameLine.Text(), "BC");
  EXPECT_EQ(fm->Lines->GetLine(0)->Length, 400);
  for (const char* length : {"300", "400", "300"}) {
    fm->ELenLine.SetText(length);
    fm->cxBEditValueLine.Click();
  }
  // Past the last side both edits wait for a diagonal.
  EXPECT_EQ(fm->ENameLine.Text(), "");
  EXPECT_EQ(fm->ELenLine.Text(), "");
  EXPECT_FALSE(fm->BaseBuilt);
  Enter("CA", "500");
  EXPECT_EQ(LineNames(), (Names{"AB", "BC", "CD", "AD", "AC"}));
  ASSERT_TRUE(fm->BaseBuilt);
  const CPoint* c = fm->BasePoints->FindByName("C");
  EXPECT_NEAR(c->X, 300, 1e-6);
  EXPECT_NEAR(c->Y, 400, 1e-6);
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(0), "Общая площадь: 12 кв. м");
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(1), "Периметр: 14 м");
  EXPECT_FALSE(fm->LUnKnowPoints.Visible());
  // Even the length that completes the room leaves them for a build of their own.
  EXPECT_FALSE(fm->dxBBRotate.Enabled());
  EXPECT_TRUE(fm->Modified);
  EXPECT_EQ(fm->UndoList->Count(), 5);
}

// Step-by-step, mirror and rotate come with a build of the room and go with
// every length typed and every edit taken back or made again.
TEST_F(EntryTest, TheOutlineCommandsComeWithABuildAndGoWithEveryEdit) {
  const auto offered = [this] {
    const bool shags = fm->dxBBShags.Enabled();
    EXPECT_EQ(fm->dxBBInvert.Enabled(), shags);
    EXPECT_EQ(fm->dxBBRotate.Enabled(), shags);
    return shags;
  };
  Rectangle();
  EXPECT_FALSE(offered());
  BuildKeepingLengths();
  ASSERT_TRUE(fm->BaseBuilt);
  EXPECT_TRUE(offered());
  Enter("AC", "500");
  EXPECT_FALSE(offered());
  // An angle given at a corner builds the room from it.
  fm->PCLines.SetActivePageIndex(kAnglesPage);
  fm->cxLVAngles.SetItemIndex(1);
  fm->cxB90G.Click();
  EXPECT_TRUE(offered());
  fm->cxBBackEdit.Click();
  ASSERT_TRUE(fm->BaseBuilt);
  EXPECT_FALSE(offered());
  for (vx::Button* b : {&fm->dxBBShags, &fm->dxBBInvert, &fm->dxBBRotate}) b->SetEnabled(true);
  fm->cxBBackBackEdit.Click();
  ASSERT_TRUE(fm->BaseBuilt);
  EXPECT_FALSE(offered());
  // An empty length removes a diagonal: that is an edit too.
  fm->PCLines.SetActivePageIndex(kLinesTablePage);
  BuildKeepingLengths();
  Enter("AC", "");
  EXPECT_FALSE(offered());
  // An empty length for a side changes nothing and takes nothing away.
  Enter("AC", "500");
  BuildKeepingLengths();
  Enter("AB", "");
  EXPECT_TRUE(offered());
}

TEST_F(EntryTest, AnExistingLineTakesTheNewLengthWhicheverWayItIsNamed) {
  Rectangle();
  Enter("DB", "510");
  Enter("CA", "510");
  EXPECT_EQ(fm->Lines->Count(), 6);
  EXPECT_EQ(fm->Lines->FindByName("AC")->Length, 510);
  EXPECT_EQ(fm->Lines->FindByName("BD")->Length, 510);
  // Both diagonals cannot be 510 with these sides.
  EXPECT_TRUE(fm->LCalcError.Visible());
}

// Taking a changed length back or making it again names the line as it was
// typed; the line stays the same line for every look-up and view.
TEST_F(EntryTest, UndoAndRedoOfAChangedLengthNameTheLineAsItWasTyped) {
  Rectangle();
  Enter("CA", "510");
  Enter("BA", "410");
  fm->cxBBackEdit.Click();
  fm->cxBBackEdit.Click();
  EXPECT_EQ(LineNames(), (Names{"BA", "BC", "CD", "AD", "CA"}));
  EXPECT_EQ(fm->Lines->FindByName("AC")->Length, 500);
  EXPECT_EQ(fm->Lines->FindByName("AB")->Length, 400);
  ASSERT_TRUE(fm->BaseBuilt);
  EXPECT_EQ(fm->cxLVLines.Rows()[4][1], "CA");
  // Under the side BA the tree lists the diagonal AC, not the closing side.
  fm->AllLineInTreView = false;
  fm->BuildDiagonalTree();
  vx::TreeNode* side = fm->TVSLine.Item(0);
  EXPECT_EQ(side->Text(), "BA : 400");
  side->Expand();
  ASSERT_EQ(side->Count(), 1);
  EXPECT_EQ(side->Child(0)->Text(), "AC : 500");
  fm->cxBBackBackEdit.Click();
  EXPECT_EQ(fm->Lines->GetLine(4)->Name, "CA");
  EXPECT_EQ(fm->Lines->GetLine(4)->Length, 510);
}

struct BadName {
  const char* name;
  const char* message;
};

class BadLineName : public MainWindowFixture, public ::testing::WithParamInterface<BadName> {};

TEST_P(BadLineName, IsRefusedWithItsMessage) {
  Rectangle();
  Enter(GetParam().name, "350");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, GetParam().message);
  EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconExclamation);
  EXPECT_EQ(fm->Lines->Count(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BadLineName,
    ::testing::Values(BadName{"AE", "Угол E не найден!\nПроверьте правильность ввода стороны."},
                      BadName{"QB", "Угол Q не найден!\nПроверьте правильность ввода стороны."},
                      BadName{"AA",
                              "Отрезок не может содержать две одинаковые вершины!\nПроверьте правильность ввода "
                              "названия отрезка!"}));

TEST_F(EntryTest, AnEmptyOrZeroLengthRemovesADiagonalButNotASide) {
  Rectangle();
  Enter("AC", "0");
  EXPECT_EQ(LineNames(), (Names{"AB", "BC", "CD", "AD"}));
  EXPECT_FALSE(fm->BaseBuilt);
  Enter("AB", "");
  EXPECT_EQ(fm->Lines->Count(), 4);
  EXPECT_EQ(fm->Lines->GetLine(0)->Length, 400);
  const CValueLine* last = fm->UndoList->UndoListItem(fm->UndoList->Count() - 1);
  EXPECT_EQ(last->Name, "AC");
  EXPECT_EQ(last->OldValue, 500);
  EXPECT_EQ(last->NewValue, -1);
}

struct KeyCase {
  const char* text;
  const char* key;
  const char* passes;  // the key as it goes on, or "" when it is dropped
};

class LengthKeys : public MainWindowFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LengthKeys, TakeANumber) {
  fm->ELenLine.SetText(GetParam().text);
  std::string key = GetParam().key;
  fm->ELenLine.FilterKey(key);
  EXPECT_EQ(key, GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Keys, LengthKeys,
                         ::testing::Values(KeyCase{"12", ",", "."}, KeyCase{"12.5", ".", ""},
                                           KeyCase{"", ".", ""}, KeyCase{"12", "7", "7"},
                                           KeyCase{"12", "\b", "\b"}, KeyCase{"12", "a", ""},
                                           KeyCase{"12", "-", ""}));

class NameKeys : public MainWindowFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NameKeys, TakeCornerLabels) {
  fm->ENameLine.SetText(GetParam().text);
  std::string key = GetParam().key;
  fm->ENameLine.FilterKey(key);
  EXPECT_EQ(key, GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Keys, NameKeys,
                         ::testing::Values(KeyCase{"", "2", ""}, KeyCase{"A", "1", "1"}, KeyCase{"", "a", "A"},
                                           KeyCase{"A1", "C", "C"}, KeyCase{"A", ".", ""},
                                           KeyCase{"A", "\b", "\b"}));

TEST_F(EntryTest, EnterInTheNameMovesToTheLength) {
  std::vector<vx::ControlChange> seen;
  fm->ELenLine.Mirror = [&](vx::Control&, vx::ControlChange change) { seen.push_back(change); };
  std::string enter = "\r";
  EXPECT_FALSE(fm->ENameLine.FilterKey(enter));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), vx::ControlChange::Focus);
}

TEST_F(EntryTest, UntickingAutoBuildLeavesTheCornersUnplaced) {
  Rectangle();
  fm->cxLVLines.SetItemIndex(0);  // AB 400 into the edits
  fm->CBAutoBuild.SetChecked(false);
  EXPECT_FALSE(fm->BaseBuilt);
  for (const CPoint* v : *fm->BasePoints) EXPECT_TRUE(v->IsNotCalculated());
  // The table moved on to BC, which is applied and built.
  EXPECT_EQ(fm->ENameLine.Text(), "BC");
  fm->CBAutoBuild.SetChecked(true);
  EXPECT_TRUE(fm->BaseBuilt);
}

// --- what a build leaves behind

TEST_F(EntryTest, AFailedBuildLeavesNoStaleContour) {
  Rectangle();
  ASSERT_TRUE(fm->CutContour);
  ASSERT_EQ(fm->Contour->Count(), 4);
  Enter("AC", "");
  EXPECT_FALSE(fm->BaseBuilt);
  EXPECT_EQ(fm->Contour->Count(), 0);
  EXPECT_EQ(fm->CutContour, nullptr);
  EXPECT_EQ(fm->Area, 0);
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(0), "Не рассчитанные точки:B C ");
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(1), "Периметр: 0 м");
  EXPECT_EQ(fm->LUnKnowPoints.Caption(), "Не рассчитанные точки: B C ");
}

TEST_F(EntryTest, AFormThatNoLongerFitsIsLeftOutAndReported) {
  Rectangle();
  fm->Figures->Add(std::make_unique<CFigure>("B", FigureKind::NewPoint, FigureSubKind::None, 100));
  fm->Figures->Add(std::make_unique<CFigure>("B", FigureKind::DeleteCorner, FigureSubKind::None, 0));
  fm->RebuildResultPolygon();
  EXPECT_EQ(fm->Contour->Count(), 4);  // a point after B, then B gone
  EXPECT_TRUE(fm->FormFailures.empty());
  // The side after B shrinks below the point's offset: the point is left
  // out and named, the later form still applies.
  Enter("BC", "50");
  Enter("AD", "50");
  Enter("AC", "403.11");
  ASSERT_TRUE(fm->BaseBuilt);
  ASSERT_EQ(fm->FormFailures.size(), 1u);
  EXPECT_EQ(fm->FormFailures[0].Figure, 0);
  EXPECT_EQ(fm->FormFailures[0].Code, -2);
  EXPECT_EQ(fm->Contour->Count(), 3);
  // The list marks it and says why; the status bar says the drawing lacks it.
  EXPECT_EQ(fm->cxListView1.Rows()[0][0].rfind("(!) ", 0), 0u);
  EXPECT_EQ(fm->cxListView1.Rows()[1][0].rfind("(!) ", 0), std::string::npos);
  EXPECT_EQ(fm->cxListView1.Hint(), "1. Форма не применена: она не помещается на чертеже.");
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(4), "Чертеж содержит формы, которые не применены!");
  // A new corner count drops the forms and what was said about them.
  services.MessageAnswers = {vx::kIdOk};
  Corners(5);
  EXPECT_TRUE(fm->FormFailures.empty());
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(4), "");
}

// BD is longer than AB and AD together: the triangle ABD cannot close, yet
// the lengths place D where its circles come nearest and the room is drawn;
// the red label names BD, the line the drawing misses most for its tape.
TEST_F(EntryTest, ATriangleThatCannotCloseIsDrawnAndItsLongLineNamed) {
  fm->ErrorTriangle = true;
  Room(4, {{"AB", "400"}, {"BC", "300"}, {"CD", "400"}, {"AD", "300"}, {"BD", "1200"}});
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(fm->LCalcError.FontColor(), vx::kRed);
  EXPECT_NE(fm->LCalcError.Caption().find(", BD: "), std::string::npos) << fm->LCalcError.Caption();
}

// A regular 12-gon fanned from A, AG typed ten times too long: drawn across
// the circles that miss, the lengths give no room, so G stays unplaced and
// the triangle at G that does not close, with H whose circle lies inside
// A's, is listed.
class FailedTriangles : public MainWindowFixture {
 protected:
  void TypeFanWithAGTenTimesTooLong() {
    const int n = 12;
    const double kPi = 3.141592653589793;
    std::vector<std::pair<std::string, std::string>> lines;
    for (int i = 0; i < n; ++i)
      lines.push_back({CPointArray::PointNameByIndex(std::min(i, (i + 1) % n)) +
                           CPointArray::PointNameByIndex(std::max(i, (i + 1) % n)),
                       "100"});
    for (int j = 2; j <= n - 2; ++j) {
      const double chord = 100 * std::sin(j * kPi / n) / std::sin(kPi / n) * (j == 6 ? 10 : 1);
      lines.push_back({"A" + CPointArray::PointNameByIndex(j), vx::FormatFloat(vx::RoundTo(chord, -2))});
    }
    Room(n, lines);
  }
};

TEST_F(FailedTriangles, AreListedOnRequest) {
  fm->ErrorTriangle = true;
  TypeFanWithAGTenTimesTooLong();
  EXPECT_FALSE(fm->BaseBuilt);
  // The side panel says why too: a narrow window cuts the status bar short.
  const std::string caption = fm->LUnKnowPoints.Caption();
  EXPECT_EQ(caption.rfind("Не рассчитанные точки: ", 0), 0u) << caption;
  EXPECT_NE(caption.find(" G; Ошибки в треугольниках: AGH"), std::string::npos) << caption;
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Ошибки в треугольниках:\nAGH");
  EXPECT_EQ(services.Messages[0].Caption, "Ошибка");
  EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconStop);
}

// Without the box the status bar still says why the room does not close.
TEST_F(FailedTriangles, AreNamedOnTheStatusBarWithoutTheBox) {
  ASSERT_FALSE(fm->ErrorTriangle);
  TypeFanWithAGTenTimesTooLong();
  EXPECT_FALSE(fm->BaseBuilt);
  EXPECT_TRUE(services.Messages.empty());
  const std::string panel = fm->dxRibbonStatusBar1.PanelText(0);
  EXPECT_EQ(panel.rfind("Не рассчитанные точки:", 0), 0u) << panel;
  EXPECT_NE(panel.find(" G; Ошибки в треугольниках: AGH"), std::string::npos) << panel;
}

// After a corner is dragged the table shows what each line now measures.
TEST_F(EntryTest, TheSidesTableShowsTheBuiltLengthBesideTheMeasuredOne) {
  Rectangle();
  ASSERT_EQ(fm->cxLVLines.Columns().size(), 4u);
  EXPECT_EQ(fm->cxLVLines.Columns()[3], "Погрешность");
  EXPECT_EQ(fm->cxLVLines.Rows()[4][3], "");
  CPoint* c = fm->BasePoints->FindByName("C");
  c->X += 30;
  fm->FillLinesGrid();
  const std::vector<std::string>& ac = fm->cxLVLines.Rows()[4];
  EXPECT_EQ(ac[1], "AC");
  EXPECT_EQ(ac[2], "500");
  EXPECT_FALSE(ac[3].empty());
  EXPECT_EQ(ac[3].substr(0, ac[3].find(' ')), vx::FormatFloat(fm->Lines->FindByName("AC")->CalcLength));
}

TEST_F(EntryTest, ElevenCornersShowTheWaitBoxAndCloseIt) {
  // Every box asked for is shown, however quick the build.
  fm->fmProgressBar->ShowDelayMs = 0;
  Corners(11);
  services.Log.clear();
  // Too few lines: no build, no box.
  Enter("AB", "100");
  EXPECT_EQ(std::count(services.Log.begin(), services.Log.end(), "ShowForm|fmProgressBar|Подождите"), 0);
  // Sides of 100 and the fan of diagonals from A of a regular 11-gon.
  const double kPi = 3.141592653589793;
  const auto chord = [&](int k) { return 100 * std::sin(k * kPi / 11) / std::sin(kPi / 11); };
  for (int i = 0; i < 11; ++i) fm->Lines->GetLine(i)->Length = 100;
  for (int j = 2; j <= 9; ++j) fm->Lines->AddLine(std::string("A") + static_cast<char>('A' + j), chord(j));
  fm->BuildBaseDrawing();
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_EQ(std::count(services.Log.begin(), services.Log.end(), "ShowForm|fmProgressBar|Подождите"), 1);
  EXPECT_EQ(services.Log.back(), "HideForm|fmProgressBar");
  EXPECT_EQ(fm->fmProgressBar->cxLComment.Caption(), "Идет построение чертежа...");
  EXPECT_EQ(fm->fmProgressBar->cxPB.Max(), 33);
  EXPECT_FALSE(fm->fmProgressBar->Visible());
}

// --- measures

TEST_F(EntryTest, TheAreaShowsWhateverTheProducerPaysForWaste) {
  fm->ProcPay = 50;
  Rectangle();
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(0), "Общая площадь: 12 кв. м");
}

TEST_F(EntryTest, TheAreaPanelDoesNotDependOnTheLabelsFirstLetter) {
  fm->StatusAllPlosch = "Area:";
  Rectangle();
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(0), "Area: 12 кв. м");
  Enter("AB", "410");
  Enter("CD", "410");
  EXPECT_NE(fm->dxRibbonStatusBar1.PanelText(0), "Area: 12 кв. м");
  EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(0).rfind("Area: ", 0), 0u);
}

struct ErrorCase {
  double length;
  bool shown;
  bool red;
};

class ConstructionError : public MainWindowFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ConstructionError, ShowsItsSizeRedAboveTheLimit) {
  Rectangle();
  fm->ErrorType = 2;  // the largest error
  fm->MaxError = 3.0;
  // A diagonal measured apart from the built one by the given ratio.
  fm->Lines->FindByName("AC")->Length = GetParam().length;
  fm->ShowConstructionError();
  EXPECT_EQ(fm->LCalcError.Visible(), GetParam().shown);
  if (GetParam().shown) {
    EXPECT_EQ(fm->LCalcError.FontColor() == vx::kRed, GetParam().red);
  }
}

// 500 built: 3 % is 500 / 1.03 measured, 3.01 % a little less.
INSTANTIATE_TEST_SUITE_P(Limits, ConstructionError,
                         ::testing::Values(ErrorCase{500, false, false}, ErrorCase{485.4369, true, false},
                                           ErrorCase{486.0, true, false}, ErrorCase{485.2, true, true}));

struct LineOffCase {
  double diagonal;
  const char* caption;
  bool red;
};

class ConstructionErrorByMean : public MainWindowFixture, public ::testing::WithParamInterface<LineOffCase> {};

TEST_P(ConstructionErrorByMean, NamesALineBeyondTheLimitInRed) {
  Rectangle();
  fm->ErrorType = 1;  // the mean of the lines that are off
  fm->MaxError = 3.0;
  // Two sides a tenth of a percent off keep the mean low.
  fm->Lines->FindByName("AB")->Length = 400.4;
  fm->Lines->FindByName("BC")->Length = 300.3;
  fm->Lines->FindByName("AC")->Length = GetParam().diagonal;
  fm->ShowConstructionError();
  EXPECT_TRUE(fm->LCalcError.Visible());
  EXPECT_EQ(fm->LCalcError.Caption(), GetParam().caption);
  EXPECT_EQ(fm->LCalcError.FontColor() == vx::kRed, GetParam().red);
}

// AC is built 500: measured 480 it is 4.17 % off, 490 only 2.04 %.
INSTANTIATE_TEST_SUITE_P(Lines, ConstructionErrorByMean,
                         ::testing::Values(LineOffCase{480, "Погрешность: 1.46%, AC: 20 см", true},
                                           LineOffCase{490, "Погрешность: 0.75%", false}));

TEST_F(EntryTest, ACornerTheLengthsLeaveFreeIsNamedWithTheDiagonalThatSettlesIt) {
  // A (0, 0), B (0, 300), C (400, 300), D (400, 0) and E (200, -30), a
  // shallow bay below AD, with the diagonals AC and BD: E mirrored across AD
  // fits every length and keeps both diagonals inside. It is built as the
  // bay, and the label says the lengths did not decide it.
  const std::string slant = vx::FormatFloat(vx::RoundTo(std::hypot(200, 30), -2));
  Room(5, {{"AB", "300"}, {"BC", "400"}, {"CD", "300"}, {"DE", slant}, {"AE", slant}, {"AC", "500"}, {"BD", "500"}});
  ASSERT_TRUE(fm->BaseBuilt);
  EXPECT_NEAR(fm->BaseArea, 120000 + 400 * 30 / 2.0, 5);
  EXPECT_TRUE(fm->LCalcError.Visible());
  EXPECT_EQ(fm->LCalcError.Caption(), "Угол E определен неоднозначно: измерьте диагональ BE");
  EXPECT_EQ(fm->LCalcError.FontColor(), vx::kRed);
  // The diagonal measured, nothing is left free and the error is clean.
  Enter("BE", vx::FormatFloat(vx::RoundTo(std::hypot(200, 330), -2)));
  ASSERT_TRUE(fm->BaseBuilt);
  EXPECT_TRUE(fm->UnsettledCornerName.empty());
  EXPECT_FALSE(fm->LCalcError.Visible() && fm->LCalcError.Caption().find("неоднозначно") != std::string::npos);
  EXPECT_NEAR(fm->BaseArea, 120000 + 400 * 30 / 2.0, 5);
}

}  // namespace

// Without the keep-sizes question, measured lengths and forms are not
// dropped unasked; an untouched drawing is applied without a word.
TEST_F(EntryTest, ApplyAsksBeforeDroppingMeasuredWork) {
  struct Case {
    const char* name;
    bool measured;
    bool form;
    std::vector<int> answers;
    int corners;  // after the click
  };
  const Case cases[] = {
      {"nothing measured", false, false, {}, 6},
      {"lengths, cancelled", true, false, {vx::kIdCancel}, 4},
      {"lengths, confirmed", true, false, {vx::kIdOk}, 6},
      {"a form only, cancelled", false, true, {vx::kIdCancel}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fm->ResetDocument();
    Corners(4);
    if (c.measured) Enter("AB", "400");
    if (c.form) {
      auto f = std::make_unique<CFigure>();
      f->Name = "A";
      fm->Figures->Add(std::move(f));
    }
    services.Messages.clear();
    services.MessageAnswers.assign(c.answers.begin(), c.answers.end());
    Corners(6);
    ASSERT_EQ(services.Messages.size(), c.answers.size());
    if (!c.answers.empty()) {
      EXPECT_EQ(services.Messages[0].Text, "Введенные размеры и дополнительные формы будут удалены!\nПродолжить?");
      EXPECT_EQ(services.Messages[0].Flags, vx::kMbOkCancel | vx::kMbIconExclamation);
    }
    EXPECT_EQ(fm->CornerCount, c.corners);
    EXPECT_EQ(fm->Figures->Count(), c.form && c.corners == 4 ? 1 : 0);
  }
}
