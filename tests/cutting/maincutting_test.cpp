#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <functional>

#include "app/mainform.h"
#include "cutting/layout.h"
#include "startfolders.h"
#include "platform/paths.h"
#include "platform/recordingcanvas.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCatalogue =
    "[Materials]\nCount=2\n[Material0]\nID=MT-320\nName=Mat\nWidth=130\nKoef=0.07\n"
    "[Material1]\nID=GL-550\nName=Gloss\nWidth=550\nKoef=0.08\n";

// Scripted answers, and something the user does while a box is up.
class WatchingServices : public vx::ScriptedServices {
 public:
  std::function<void()> WhileBoxUp;
  int MessageBox(const std::string& text, const std::string& caption, int flags) override {
    if (WhileBoxUp) std::exchange(WhileBoxUp, nullptr)();
    return ScriptedServices::MessageBox(text, caption, flags);
  }
};

// The main window on a 400 x 300 room, the catalogue above in its folder.
class CuttingPage : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_cut_");
    fs::remove_all(root);
    paths = StartFolders(root);
    fs::create_directories(paths.ProgramDir);
    fs::create_directories(paths.DefaultInstallDir);
    ASSERT_TRUE(vx::WriteFileAtomic(paths.DefaultInstallDir / "Factura.ini", kCatalogue));
    fm = CreateApplicationForms(services, paths, {});
    for (auto [name, x, y] : {std::tuple{"A", 0, 0}, {"B", 400, 0}, {"C", 400, 300}, {"D", 0, 300}})
      fm->Contour->AddPoint(name, x, y);
    fm->CutContour = std::make_unique<CPointArray>(*fm->Contour);
    fm->BaseBuilt = true;
  }
  void TearDown() override { fs::remove_all(root); }

  void Choose(const std::string& caption) {
    for (std::size_t i = 0; i < fm->dxMaterial.Items().size(); ++i)
      if (fm->dxMaterial.Items()[i] == caption) fm->dxMaterial.SetItemIndex(static_cast<int>(i));
  }

  fs::path root;
  vx::PlatformPaths paths;
  WatchingServices services;
  std::unique_ptr<TfmMain> fm;
};

TEST_F(CuttingPage, NoMaterialNoCuttingTab) {
  fm->dxRibbon1.SetActiveTabIndex(3);
  EXPECT_NE(fm->dxRibbon1.ActiveTabIndex(), 3);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Фактура для расскроя не выбрана!");
}

TEST_F(CuttingPage, ComboListsTheCatalogueAndFilters) {
  EXPECT_EQ(fm->dxMaterial.Items(),
            (std::vector<std::string>{"", "MT-320, Mat (130, X=0.07, Y=0.07)", "GL-550, Gloss (550, X=0.08, Y=0.08)",
                                      "Справочник материалов..."}));
  EXPECT_EQ(fm->dxMaterial.DropDownCount, 4);
  // Filtered, the list has no empty row to choose; the catalogue's row stays.
  fm->FillMaterialCombo("gLoSS");
  ASSERT_EQ(fm->dxMaterial.Items().size(), 2u);
  EXPECT_EQ(fm->dxMaterial.Items()[0], "GL-550, Gloss (550, X=0.08, Y=0.08)");
  EXPECT_EQ(fm->dxMaterial.DropDownCount, 2);
  // Fourteen materials: sixteen rows, twelve shown at once.
  for (int i = 0; i < 12; ++i) fm->Materials->Add(std::make_unique<CMaterial>());
  fm->FillMaterialCombo({});
  EXPECT_EQ(fm->dxMaterial.Items().size(), 16u);
  EXPECT_EQ(fm->dxMaterial.DropDownCount, 12);
}

TEST_F(CuttingPage, ChoosingAMaterialAndOpeningTheTabLaysTheFilmOut) {
  Choose("MT-320, Mat (130, X=0.07, Y=0.07)");
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->CurMaterial->ID, "MT-320");
  EXPECT_EQ(fm->dxBEWidthPol.Text(), "130");
  EXPECT_EQ(fm->dxBEArt.Text(), "MT-320");
  EXPECT_EQ(fm->StretchY, 0.07);
  // The catalogue may be replaced; the chosen material stays.
  fm->Materials = std::make_unique<CMaterialArray>();

  fm->dxRibbon1.SetActiveTabIndex(3);
  ASSERT_EQ(fm->dxRibbon1.ActiveTabIndex(), 3);
  ASSERT_TRUE(fm->Panels);
  EXPECT_EQ(fm->Panels->Count(), 3);
  EXPECT_EQ(fm->CutPointRows->Count(), 3);
  EXPECT_TRUE(fm->CuttingDone);

  // The chart draws the contour and one dotted line per seam.
  fm->Chart3.Resize(800, 600);
  vx::RecordingCanvas canvas;
  fm->Chart3.Paint(canvas);
  EXPECT_FALSE(canvas.Ops.empty());
}

// The firm edition's layout shows the area to be paid in the first panel of
// the status bar: the room's area here, as the film has no waste beyond it.
TEST_F(CuttingPage, FirmEditionPaidAreaInTheStatusBar) {
  for (bool firm : {false, true}) {
    fm->FirmEdition = firm;
    fm->Area = 120000;
    fm->dxRibbonStatusBar1.SetPanelText(0, "-");
    Choose("MT-320, Mat (130, X=0.07, Y=0.07)");
    fm->dxRibbon1.SetActiveTabIndex(3);
    ASSERT_EQ(fm->dxRibbon1.ActiveTabIndex(), 3);
    EXPECT_EQ(fm->dxRibbonStatusBar1.PanelText(0), firm ? fm->FirmSumPay + "12 кв. м" : "-");
    EXPECT_EQ(fm->FirmFilmMarks != nullptr, firm);
    EXPECT_EQ(fm->FirmPaidArea, firm ? 12 : 0);
    fm->dxRibbon1.SetActiveTabIndex(0);
  }
}

TEST_F(CuttingPage, MissingCornerFallsBackToAB) {
  Choose("MT-320, Mat (130, X=0.07, Y=0.07)");
  fm->dxBCLineRaskr.SetText("AZ");
  EXPECT_EQ(fm->dxBCLineRaskr.Text(), "AB");
  ASSERT_FALSE(services.Messages.empty());
  EXPECT_EQ(services.Messages[0].Text,
            "Сторона с углом Z отсутствует!\nЗначение AZ в поле \"Относительно отрезка\" заменено на AB.");
  EXPECT_EQ(services.Messages[0].Caption, "Внимание");
  ASSERT_TRUE(fm->Panels);  // laid out again against AB
  EXPECT_EQ(fm->Panels->Count(), 3);
}

TEST_F(CuttingPage, StretchOfOneInTheSecondMethodIsRefusedWithAMessage) {
  Choose("MT-320, Mat (130, X=0.07, Y=0.07)");
  fm->TypeCalcUsadca = 1;
  fm->dxBEKoefRasY.SetText("1");
  EXPECT_FALSE(fm->Panels);
  ASSERT_FALSE(services.Messages.empty());
  EXPECT_EQ(services.Messages.back().Text, "Задан слишком большой коэффициент растяжения!");
}

// One box per event: the stretch warned about as it is typed is not
// refused again by the layout it starts, nor by leaving the edit, nor by the
// next layout of the same values; new values may be told again.
TEST_F(CuttingPage, ALayoutRefusalIsShownOncePerChange) {
  Choose("MT-320, Mat (130, X=0.07, Y=0.07)");
  fm->TypeCalcUsadca = 1;
  services.Messages.clear();
  fm->dxBEKoefRasY.SetText("1");
  fm->dxBEKoefRasY.Exit();
  EXPECT_FALSE(fm->BuildCuttingLayout());
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Задан слишком большой коэффициент растяжения!");
  fm->dxBEKoefRasY.SetText("0.07");
  fm->dxBEKoefRasY.Exit();
  EXPECT_TRUE(fm->Panels);
  fm->dxBEKoefRasY.SetText("1");
  EXPECT_EQ(services.Messages.size(), 2u);
}

// The box takes the focus from the width edit: leaving the edit while the
// box is up must not ask a second time.
TEST_F(CuttingPage, AnImpossibleWidthIsToldOnceAndTheMaterialsWidthComesBack) {
  Choose("MT-320, Mat (130, X=0.07, Y=0.07)");
  services.Messages.clear();
  fm->dxBEWidthPol.SetText("0");
  services.WhileBoxUp = [this] { fm->dxBEWidthPol.Exit(); };
  fm->dxBEWidthPol.Exit();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(fm->dxBEWidthPol.Text(), "130");
  EXPECT_EQ(fm->CurMaterial->Width, 130);
}

// Cancel or Escape in the materials dialog leaves the ceiling's material.
TEST_F(CuttingPage, CancellingTheMaterialsDialogKeepsTheMaterial) {
  Choose("MT-320, Mat (130, X=0.07, Y=0.07)");
  ASSERT_TRUE(fm->CurMaterial);
  fm->Modified = false;
  Choose(fm->TextMaterialList);
  ASSERT_EQ(services.Log.back().rfind("ShowModal|", 0), 0u) << services.Log.back();
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->CurMaterial->ID, "MT-320");
  EXPECT_EQ(fm->dxMaterial.Text(), "MT-320, Mat (130, X=0.07, Y=0.07)");
  EXPECT_FALSE(fm->Modified);
}

// Rolls and stretches that could lay nothing out, or would never end, are
// refused with a message naming what to mend; nothing hangs and the chart
// keeps no panels of an earlier layout.
TEST_F(CuttingPage, UnusableRollsAreRefusedWithAMessage) {
  const struct {
    double width;
    const char* koefY;
    const char* text;
  } cases[] = {
      {-130, "0.07", "Выбранная фактура: MT-320, Mat (-130, X=0.07, Y=0.07)\nШирина полотна: -130 см"},
      {0.001, "0.07", "Выбранная фактура: MT-320, Mat (0.001, X=0.07, Y=0.07)\nШирина полотна: 0.001 см"},
      {NAN, "0.07", nullptr},
      {130, "-0.99999", "Задан слишком большой коэффициент растяжения!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    Choose("MT-320, Mat (130, X=0.07, Y=0.07)");
    fm->CurMaterial->Width = c.width;
    fm->UpdatingCutParams = true;
    fm->dxBEKoefRasY.SetText(c.koefY);
    fm->UpdatingCutParams = false;
    fm->Panels.reset();
    services.Messages.clear();
    EXPECT_FALSE(fm->BuildCuttingLayout());
    EXPECT_FALSE(fm->Panels);
    ASSERT_EQ(services.Messages.size(), 1u);
    if (c.text) {
      EXPECT_EQ(services.Messages[0].Text, c.text);
    }
  }
  // A width of 0 is no material to lay out with: refused without a word.
  fm->CurMaterial->Width = 0;
  services.Messages.clear();
  EXPECT_FALSE(fm->BuildCuttingLayout());
  EXPECT_TRUE(services.Messages.empty());
}

// The lamps go into the layout frame with the contour, so each stays where
// it hangs in the room.
TEST_F(CuttingPage, LampsTurnWithTheLayout) {
  auto group = std::make_unique<CLampArray>();
  group->Add(std::make_unique<CLamp>(1, 400, 300));  // at corner C
  group->Add(std::make_unique<CLamp>(2, 100, 50));
  fm->Lamps->Add(std::move(group));
  Choose("MT-320, Mat (130, X=0.07, Y=0.07)");
  for (int typeLineVector : {0, 1}) {
    fm->TypeLineVector = typeLineVector;
    fm->dxBCLineRaskr.SetText(typeLineVector == 0 ? "BC" : "CD");
    ASSERT_TRUE(fm->PrintLamps);
    const CLamp& lamp = *fm->PrintLamps->GetGroup(0)->GetLamp(0);
    const CPoint& corner = *fm->CutContour->FindByName("C");
    EXPECT_NEAR(lamp.X, corner.X, 0.01) << typeLineVector;
    EXPECT_NEAR(lamp.Y, corner.Y, 0.01) << typeLineVector;
    EXPECT_EQ(fm->PrintLamps->GetGroup(0)->GetLamp(1)->Number, 2);
  }
  // The document's own lamps stay where they were.
  EXPECT_EQ(fm->Lamps->GetGroup(0)->GetLamp(0)->X, 400);
}

TEST_F(CuttingPage, KeyFilters) {
  const auto typed = [](auto& control, std::string key) {
    control.FilterKey(key);
    return key;
  };
  EXPECT_EQ(typed(fm->dxBCLineRaskr, "b"), "B");
  EXPECT_EQ(typed(fm->dxBCLineRaskr, "-"), "");
  fm->dxBEKoefRasX.SetText("");
  EXPECT_EQ(typed(fm->dxBEKoefRasX, "."), "");
  // Clearing an offset puts 0 back.
  fm->dxBEOtstupP1.SetText("");
  EXPECT_EQ(fm->dxBEOtstupP1.Text(), "0");
  fm->dxBEOtstupP1.SetText("1");
  EXPECT_EQ(typed(fm->dxBEOtstupP1, ","), ".");
  fm->dxBEOtstupP1.SetText("1.5");
  EXPECT_EQ(typed(fm->dxBEOtstupP1, "."), "");
  EXPECT_EQ(typed(fm->dxBEOtstupP1, "x"), "");
  EXPECT_EQ(typed(fm->dxBEOtstupP1, "7"), "7");
}

// Typed input on the cutting tab is applied once committed: a reference side
// when complete, a Y stretch when left, a roll width when it can be.
TEST_F(CuttingPage, TypedValuesApplyWhenCommitted) {
  Choose("MT-320, Mat (130, X=0.07, Y=0.07)");
  fm->dxRibbon1.SetActiveTabIndex(3);
  ASSERT_TRUE(fm->CuttingDone);
  services.Messages.clear();
  // "CD" typed key by key over the selected "AB": nothing is laid out
  // against "C".
  std::string shown;
  for (char c : std::string("cd")) {
    std::string key(1, c);
    if (fm->dxBCLineRaskr.FilterKey(key)) fm->dxBCLineRaskr.SetText(shown += key);
  }
  EXPECT_TRUE(services.Messages.empty());
  fm->dxBCLineRaskr.Exit();
  EXPECT_EQ(fm->dxBCLineRaskr.Text(), "CD");
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(fm->dxBEOtstupP1.Caption(), "Отступ от точки C");

  // Several materials: the widths follow the committed stretch only.
  auto m = std::make_unique<CMaterial>();
  m->Width = 130;
  m->WorkWidth = 139.1;
  fm->MultiMaterials->Add(std::move(m));
  fm->dxBLBMultiFactura.SetDown(true);
  for (const char* text : {"0", "0.", "0.0", "0.07"}) fm->dxBEKoefRasY.SetText(text);
  fm->dxBEKoefRasY.Exit();
  EXPECT_EQ(fm->MultiMaterials->GetMaterial(0)->WorkWidth, 139.1);
  EXPECT_EQ(fm->StretchY, 0.07);
  fm->dxBLBMultiFactura.SetDown(false);

  // The roll width: applied, or refused and shown back.
  fm->dxBEWidthPol.SetText("200");
  fm->dxBEWidthPol.Exit();
  EXPECT_EQ(fm->CurMaterial->Width, 200);
  EXPECT_EQ(fm->CurrentLayoutParams().Width, 200);
  services.Messages.clear();
  fm->dxBEWidthPol.SetText("0");
  fm->dxBEWidthPol.Exit();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Выбранная фактура: MT-320, Mat (200, X=0.07, Y=0.07)\nШирина полотна: 0 см");
  EXPECT_EQ(fm->dxBEWidthPol.Text(), "200");
  EXPECT_EQ(fm->CurMaterial->Width, 200);
}

// Typing into the material combo filters its list, without the empty row.
TEST_F(CuttingPage, TypingIntoTheMaterialComboFilters) {
  fm->dxMaterial.SetText("glo");
  fm->dxMaterial.KeyUp('O');
  EXPECT_EQ(fm->dxMaterial.Items(),
            (std::vector<std::string>{"GL-550, Gloss (550, X=0.08, Y=0.08)", "Справочник материалов..."}));
  EXPECT_EQ(fm->dxMaterial.Text(), "glo");
  fm->dxMaterial.SetItemIndex(0);
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->CurMaterial->ID, "GL-550");
}

TEST_F(CuttingPage, SeamShiftEditsExcludeEachOther) {
  fm->dxBEOtstupDown.SetText("20");
  fm->dxBEOtstupUp.SetText("300");
  EXPECT_EQ(fm->dxBEOtstupDown.Text(), "0");
  EXPECT_TRUE(fm->dxBTypeOtstup.Down());
  fm->dxBCLineRaskr.SetText("CD");
  EXPECT_EQ(fm->dxBEOtstupP1.Caption(), "Отступ от точки C");
  EXPECT_EQ(fm->dxBEOtstupP2.Caption(), "Отступ от точки D");
}

// --- hand-drawn film pieces

// The user-seams mode on that room, the first material chosen on the
// ribbon and in the piece panel.
class PiecePanel : public CuttingPage {
 protected:
  void SetUp() override {
    CuttingPage::SetUp();
    fm->dxMaterial.SetItemIndex(1);
    ASSERT_TRUE(fm->CurMaterial);
    fm->dxBLBMultiFactura.SetDown(true);
    fm->dxBBUserMF.SetDown(true);
    fm->UserSeamPoints = std::make_unique<CPointArray>();
    fm->BuildCuttingLayout();
    fm->cxCBPolFactura.SetItems({"MT-320, Mat(130)", "GL-550, Gloss(550)"});
    fm->cxCBPolFactura.SetItemIndex(0);
  }

  // Draws a polygon and adds it as a piece.
  void AddPiece(std::initializer_list<std::pair<double, double>> corners) {
    for (auto [x, y] : corners) fm->UserSeamPoints->AddXY(x, y, true);
    fm->cxBPolEdit.Click();
  }

  int UserPieces() const { return fm->UserPanels->Count() - (fm->RemainderPieceAdded ? 1 : 0); }
};

TEST_F(PiecePanel, AddingAPieceMakesTheRemainderAndSelectsTheNewRegion) {
  EXPECT_EQ(fm->cxTEPolArticul.Text(), "MT-320");
  AddPiece({{0, 0}, {200, 0}, {200, 300}, {0, 300}});
  ASSERT_TRUE(fm->UserPanels);
  ASSERT_EQ(fm->UserPanels->Count(), 2);
  EXPECT_TRUE(fm->RemainderPieceAdded);
  EXPECT_EQ(fm->UserMaterials->Count(), 2);
  EXPECT_EQ(fm->UserMaterials->GetMaterial(0)->ID, "MT-320");
  EXPECT_TRUE(fm->UserSeamPoints && fm->UserSeamPoints->Empty());
  ASSERT_EQ(fm->TVMFUser.Count(), 2);
  EXPECT_EQ(fm->TVMFUser.Item(0)->Text(), "Слой 1");
  EXPECT_EQ(fm->TVMFUser.Item(1)->Text(), "Слой 2");
  ASSERT_EQ(fm->TVMFUser.Item(0)->Count(), 1);
  EXPECT_EQ(fm->TVMFUser.Item(0)->Child(0)->Text(), "MT-320, Mat");
  EXPECT_EQ(fm->TVMFUser.Selected(), fm->TVMFUser.Item(0)->Child(0));
  EXPECT_EQ(fm->CurrentSeamRecord(), fm->UserPanels->GetPiece(0)->Seams.GetSeam(0));
  // The region A, E, F, D lists its sides, the closing one first name first.
  EXPECT_EQ(fm->dxBCLineRaskr.Items(), (std::vector<std::string>{"AE", "EF", "FD", "AD"}));
  ASSERT_TRUE(fm->Panels && fm->UserSeamLines);
  EXPECT_FALSE(fm->Panels->Empty());
  EXPECT_TRUE(fm->Modified);

  // A piece inside the first is refused with its material; the remainder
  // is made again.
  AddPiece({{10, 10}, {100, 10}, {100, 100}});
  EXPECT_EQ(fm->UserPanels->Count(), 2);
  EXPECT_EQ(fm->UserMaterials->Count(), 2);
  EXPECT_TRUE(fm->RemainderPieceAdded);
}

TEST_F(PiecePanel, AWholeRoomRegionListsItsSides) {
  AddPiece({{-5, -5}, {405, -5}, {405, 305}, {-5, 305}});
  EXPECT_FALSE(fm->RemainderPieceAdded);  // nothing is left over
  EXPECT_EQ(fm->dxBCLineRaskr.Items(), (std::vector<std::string>{"AB", "BC", "CD", "AD"}));
  EXPECT_EQ(fm->dxBCLineRaskr.Text(), "AB");
}

TEST_F(PiecePanel, RecomputesKeepOneRemainder) {
  // An automatic layout before leaves no film totals or marks behind: the
  // totals are the pieces' own (the automatic one unstretched, so that its
  // strips differ from the pieces').
  fm->dxBBUserMF.SetDown(false);
  fm->dxBEKoefRasX.SetText("0");
  fm->dxBEKoefRasY.SetText("0");
  fm->BuildCuttingLayout();
  ASSERT_GT(fm->FilmArea, 0);
  const double automaticArea = fm->FilmArea;
  const double automaticLength = fm->FilmLength;
  fm->dxBBUserMF.SetDown(true);
  AddPiece({{0, 0}, {200, 0}, {200, 300}, {0, 300}});
  fm->BuildCuttingLayout();
  EXPECT_GT(fm->FilmArea, 0);
  EXPECT_NE(fm->FilmArea, automaticArea);
  EXPECT_NE(fm->FilmLength, automaticLength);
  EXPECT_TRUE(fm->LayoutMarks->Empty());
  for (int i = 0; i < 2; ++i) fm->BuildUserSeamLayout(true);
  ASSERT_EQ(fm->UserPanels->Count(), 2);
  EXPECT_EQ(fm->UserMaterials->Count(), 2);
  // The remainder is the room's other half, in the ribbon's material.
  const CUserPolotno& rest = *fm->UserPanels->GetPiece(1);
  ASSERT_EQ(rest.Contours.Count(), 1);
  EXPECT_NEAR(rest.Contours.GetContour(0)->GetAreaWithHoles(true), 200 * 300, 1e-6);
  EXPECT_EQ(fm->UserMaterials->GetMaterial(1)->ID, fm->CurMaterial->ID);
  EXPECT_EQ(fm->TVMFUser.Count(), 2);
}

TEST_F(PiecePanel, UpDownAndDeleteLeaveTheRemainderLast) {
  AddPiece({{0, 0}, {200, 0}, {200, 300}, {0, 300}});
  fm->cxCBPolFactura.SetItemIndex(1);
  AddPiece({{100, 0}, {400, 0}, {400, 150}, {100, 150}});
  ASSERT_EQ(UserPieces(), 2);
  ASSERT_EQ(fm->UserPanels->Count(), 3);

  // Down on the last user piece: nothing moves, nothing is lost.
  fm->TVMFUser.SetSelected(fm->TVMFUser.Item(1));
  fm->cxBPolDown.Click();
  EXPECT_EQ(UserPieces(), 2);
  EXPECT_EQ(fm->UserPanels->Count(), 3);
  EXPECT_EQ(fm->UserMaterials->GetMaterial(1)->ID, "GL-550");
  // Down on the remainder, delete on the remainder: nothing either.
  fm->TVMFUser.SetSelected(fm->TVMFUser.Item(2));
  fm->cxBPolDown.Click();
  fm->cxBPolDel.Click();
  EXPECT_EQ(fm->UserPanels->Count(), 3);

  // Up on the second: it takes the overlap, and its material goes with it.
  fm->TVMFUser.SetSelected(fm->TVMFUser.Item(1));
  fm->cxBPolUp.Click();
  ASSERT_EQ(fm->UserPanels->Count(), 3);
  EXPECT_EQ(fm->UserMaterials->GetMaterial(0)->ID, "GL-550");
  EXPECT_NEAR(fm->UserPanels->GetPiece(0)->Contours.GetContour(0)->GetAreaWithHoles(true), 300 * 150, 1e-6);
  for (int i = 0; i < fm->UserPanels->Count(); ++i) {
    EXPECT_EQ(fm->UserPanels->GetPiece(i)->MaterialIndex, i);
    EXPECT_EQ(fm->UserPanels->GetPiece(i)->Seams.DefaultSeam->MaterialIndex, i);
  }

  fm->TVMFUser.SetSelected(fm->TVMFUser.Item(0));
  fm->cxBPolDel.Click();
  EXPECT_EQ(UserPieces(), 1);
  EXPECT_EQ(fm->UserMaterials->GetMaterial(0)->ID, "MT-320");
  EXPECT_TRUE(fm->RemainderPieceAdded);

  fm->cxBPolClear.Click();
  EXPECT_EQ(UserPieces(), 0);
  // Only the remainder is left: the whole room in the ribbon's material.
  EXPECT_EQ(fm->UserPanels->Count(), 1);
}

TEST_F(PiecePanel, CuttingControlsEditTheChosenRegionsSeamInFractions) {
  AddPiece({{0, 0}, {200, 0}, {200, 300}, {0, 300}});
  CVectorShov* seam = fm->CurrentSeamRecord();
  ASSERT_NE(seam, nullptr);
  fm->KoefType = 1;
  fm->dxBEKoefRasX.SetText("5");
  fm->dxBEKoefRasY.SetText("4");
  EXPECT_DOUBLE_EQ(seam->KoefX, 0.05);
  EXPECT_DOUBLE_EQ(seam->KoefY, 0.04);
  fm->dxBTypeRaskroy2.Click();
  EXPECT_EQ(seam->LayoutKind, 1);
  fm->dxBEOtstupDown.SetText("12");
  EXPECT_EQ(seam->Shift, 12);
  EXPECT_FALSE(seam->ShiftUp);
  fm->dxBCLineRaskr.SetText("EF");
  EXPECT_EQ(seam->Name, "EF");
  // Choosing the piece's node rather than its region leaves the seam alone.
  fm->TVMFUser.SetSelected(fm->TVMFUser.Item(0));
  EXPECT_TRUE(fm->dxBCLineRaskr.Items().empty());
  EXPECT_EQ(fm->CurrentSeamRecord(), seam);
}

}  // namespace
