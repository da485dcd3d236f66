/*
 * Drives the main window's several-materials controls against a two-material catalogue, which is
 * written as Factura.ini into a fresh install folder before the forms are created. The fixture
 * gives each test a 400 x 300 contour, a copy of it as the cut contour and a chosen material. Each
 * test then clicks buttons and sets edits, and checks the list rows, the enabled states and the
 * messages that the scripted services record. The width limits all depend on the stretch edit,
 * which StretchY sets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "app/mainform.h"
#include "cutting/layout.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

// Material0 has an ID and Material1 has none, so the combo shows "MT-320, Mat(320)" for the first
// and only "Gloss(150)" for the second.
constexpr const char* kCatalogue =
    "[Materials]\nCount=2\n[Material0]\nID=MT-320\nName=Mat\nWidth=320\nKoef=0.05\n"
    "[Material1]\nName=Gloss\nWidth=150\nKoef=0.07\n";

// The main window on a 400 x 300 room with a 320 cm roll chosen, stretched 5 %.
class MultiMaterials : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder, which TearDown removes.
    root = FreshTestFolder("vx_multi_");
    const vx::PlatformPaths paths = StartFolders(root);
    fs::create_directories(paths.DefaultInstallDir);
    // The catalogue must be on disk before CreateApplicationForms reads the install folder.
    ASSERT_TRUE(vx::WriteFileAtomic(paths.DefaultInstallDir / "Factura.ini", kCatalogue));
    fm = CreateApplicationForms(services, paths, {});
    // Corners A(0,0), B(400,0), C(400,300) and D(0,300) form the room.
    for (auto [name, x, y] : {std::tuple{"A", 0, 0}, {"B", 400, 0}, {"C", 400, 300}, {"D", 0, 300}})
      fm->Contour->AddPoint(name, x, y);
    fm->CutContour = std::make_unique<CPointArray>(*fm->Contour);
    // The cut contour is copied and the base is marked built, so the cutting controls act as if a
    // room were already drawn.
    fm->BaseBuilt = true;
    // Choosing a material here is what sets CurMaterial, which the next assertion requires.
    fm->dxMaterial.SetItemIndex(1);
    ASSERT_TRUE(fm->CurMaterial);
  }
  void TearDown() override {
    // The forms are destroyed before their folder is deleted.
    fm.reset();
    fs::remove_all(root);
  }

  // The stretch as the ribbon shows it, without laying out.
  void StretchY(const std::string& text) {
    FlagScope guard(fm->UpdatingCutParams, true);
    fm->dxBEKoefRasY.SetText(text);
  }
  // at() throws on a missing row or column, so a short list fails the test rather than reading
  // past the end; column 2 holds the width.
  std::string Width(int row) const { return fm->cxLVMultiFact.Rows().at(static_cast<std::size_t>(row)).at(2); }

  fs::path root;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
};

TEST_F(MultiMaterials, TheComboListsTheCatalogueAndOffersTheStretchedRoll) {
  EXPECT_EQ(fm->cxCBFacturaM.Items(), (std::vector<std::string>{"MT-320, Mat(320)", "Gloss(150)"}));
  EXPECT_EQ(fm->cxCBFacturaM.ItemIndex(), 0);
  EXPECT_EQ(fm->cxCBArticulM.Text(), "MT-320");
  // Stretched as the edit stands when the list is filled.
  fm->FillMaterialCombo({});
  EXPECT_EQ(fm->cxTEWidthFact.Text(), "336");
  fm->cxCBFacturaM.SetItemIndex(1);
  // Gloss has no ID, so the article edit is emptied.
  EXPECT_EQ(fm->cxCBArticulM.Text(), "");
  EXPECT_EQ(fm->cxTEWidthFact.Text(), "157.5");  // 150 at the 0.05 of the edit, not the material's 0.07
}

// A work width is taken only within the stretched roll: a strip wider than
// its roll cannot be cut.
TEST_F(MultiMaterials, AddAndApplyTakeAWidthWithinTheStretchedRoll) {
  const struct {
    int koefType;
    int method;
    const char* stretch;
    const char* width;
    const char* shown;  // the list's width; nullptr: refused
  } cases[] = {
      {0, 0, "0.05", "336", "336"},      {0, 0, "0.05", "336.01", nullptr}, {1, 0, "5", "336", "336"},
      {0, 1, "0.05", "336.84", "336.84"}, {0, 1, "0.05", "336.85", nullptr}, {0, 0, "0.05", "", "320"},
      {0, 0, "0.05", "0", nullptr},      {0, 0, "0.05", "-5", nullptr},     {0, 0, "0.05", "abc", nullptr},
  };
  // Each case starts from an empty list and a fresh stretch, so no case leans on the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stretch) + " " + c.width + " method " + std::to_string(c.method));
    // Clearing the list is needed because a kept row would change the Count checks below.
    fm->cxBClearMultFact.Click();
    fm->KoefType = c.koefType;
    fm->TypeCalcUsadca = c.method;
    StretchY(c.stretch);
    fm->cxCBFacturaM.SetItemIndex(0);
    fm->cxTEWidthFact.SetText(c.width);
    // Messages are cleared so that exactly one refusal can be counted.
    services.Messages.clear();
    fm->cxBAddMultFact.Click();
    if (!c.shown) {
      EXPECT_EQ(fm->MultiMaterials->Count(), 0);
      ASSERT_EQ(services.Messages.size(), 1u);
      // The limit in the message follows the method: 320 x 1.05 = 336 for method 0, and 320 / 0.95
      // ≈ 336.84 for method 1. With KoefType 1 the edit's 5 gives the same 336 as 0.05 does with
      // KoefType 0. An empty width takes the roll's own 320; 0, -5 and "abc" are refused.
      EXPECT_EQ(services.Messages[0].Text,
                std::string("Ширина полотна должна быть больше 0 и не больше ширины рулона с растяжением: ") +
                    (c.method == 0 ? "336" : "336.84") + " см.");
      continue;
    }
    ASSERT_EQ(fm->MultiMaterials->Count(), 1);
    EXPECT_EQ(Width(0), c.shown);
    EXPECT_TRUE(services.Messages.empty());
    // The same width through the apply button: a wider one leaves it as it was.
    fm->cxTEWidthFact.SetText(c.method == 0 ? "336.01" : "336.85");
    fm->cxBEditWidthFact.Click();
    EXPECT_EQ(Width(0), c.shown);
    EXPECT_EQ(services.Messages.size(), 1u);
    // A width inside the limit does apply, and the applied row stays selected.
    fm->cxTEWidthFact.SetText("300");
    fm->cxBEditWidthFact.Click();
    EXPECT_EQ(fm->MultiMaterials->GetMaterial(0)->WorkWidth, 300);
    EXPECT_EQ(fm->cxLVMultiFact.ItemIndex(), 0);
  }
}

TEST_F(MultiMaterials, RowsKeepArticleNameAndWidthAndDeletingTheLastDisablesTheControls) {
  // With the list empty, the width edit, the apply button and the delete button all start
  // disabled.
  EXPECT_FALSE(fm->cxTEWidthFact.Enabled());
  EXPECT_FALSE(fm->cxBEditWidthFact.Enabled());
  EXPECT_FALSE(fm->cxBDelFactura.Enabled());
  fm->FillMaterialCombo({});
  // A typed article replaces the catalogue ID in the row, giving "A-7, Mat".
  fm->cxCBArticulM.SetText("A-7");
  fm->cxBAddMultFact.Click();
  fm->cxCBFacturaM.SetItemIndex(1);
  fm->cxBAddMultFact.Click();
  EXPECT_EQ(fm->cxLVMultiFact.Rows(),
            (std::vector<std::vector<std::string>>{{"1", "A-7, Mat", "336"}, {"2", "Gloss", "157.5"}}));
  // The newly added row becomes the selected one.
  EXPECT_EQ(fm->cxLVMultiFact.ItemIndex(), 1);
  EXPECT_TRUE(fm->Modified);
  // Choosing a row shows its width to change.
  fm->cxLVMultiFact.SetItemIndex(0);
  EXPECT_EQ(fm->cxTEWidthFact.Text(), "336");
  // Enter in the width edit applies it.
  fm->cxTEWidthFact.SetText("200");
  std::string enter = "\r";
  // FilterKey takes the string by reference; a carriage return applies the width as the button
  // would.
  fm->cxTEWidthFact.FilterKey(enter);
  EXPECT_EQ(fm->MultiMaterials->GetMaterial(0)->WorkWidth, 200);

  // Row 0 is selected, so Mat goes and Gloss moves up to row 0, still selected.
  fm->cxBDelFactura.Click();
  ASSERT_EQ(fm->MultiMaterials->Count(), 1);
  EXPECT_EQ(fm->MultiMaterials->GetMaterial(0)->Name, "Gloss");
  EXPECT_EQ(fm->cxLVMultiFact.ItemIndex(), 0);
  EXPECT_TRUE(fm->cxBDelFactura.Enabled());
  fm->cxBDelFactura.Click();
  EXPECT_TRUE(fm->MultiMaterials->Empty());
  EXPECT_TRUE(fm->cxLVMultiFact.Rows().empty());
  EXPECT_EQ(fm->cxTEWidthFact.Text(), "");
  EXPECT_FALSE(fm->cxTEWidthFact.Enabled());
  EXPECT_FALSE(fm->cxBEditWidthFact.Enabled());
  EXPECT_FALSE(fm->cxBDelFactura.Enabled());
  // With the edit emptied, a material comes in at its own roll width.
  fm->cxBAddMultFact.Click();
  EXPECT_EQ(Width(0), "150");
  fm->cxBClearMultFact.Click();
  EXPECT_TRUE(fm->MultiMaterials->Empty());
  EXPECT_FALSE(fm->cxBDelFactura.Enabled());
}

TEST_F(MultiMaterials, ModeButtonsSwitchTheKindAndThePanelPage) {
  EXPECT_FALSE(fm->cxGBMultiFactura.Visible());
  fm->cxBAddMultFact.Click();
  fm->cxCBFacturaM.SetItemIndex(1);
  fm->cxBAddMultFact.Click();
  // Modified is reset so the check after the mode click shows that the click itself set it.
  fm->Modified = false;

  // Turning the mode on also presses the automatic button, not the user one.
  fm->dxBLBMultiFactura.Click();
  EXPECT_TRUE(fm->dxBLBMultiFactura.Down() && fm->dxBBAutoMF.Down() && !fm->dxBBUserMF.Down());
  EXPECT_TRUE(fm->cxGBMultiFactura.Visible());
  EXPECT_EQ(fm->cxPCMultifact.ActivePageIndex(), 0);
  EXPECT_EQ(fm->cxPCMultyFact.ActivePageIndex(), TfmMain::kFileChoicePage);
  EXPECT_TRUE(fm->Modified);
  // The strips take the listed materials in turn.
  ASSERT_TRUE(fm->TextureAreas);
  EXPECT_FALSE(fm->TextureAreas->Empty());
  EXPECT_TRUE(fm->CurrentLayoutParams().Multi);

  fm->dxBBUserMF.Click();
  EXPECT_TRUE(fm->dxBLBMultiFactura.Down() && !fm->dxBBAutoMF.Down() && fm->dxBBUserMF.Down());
  EXPECT_EQ(fm->cxPCMultifact.ActivePageIndex(), 1);
  ASSERT_TRUE(fm->UserSeamPoints);
  EXPECT_TRUE(fm->UserSeamPoints->Empty());

  fm->dxBBAutoMF.Click();
  EXPECT_TRUE(fm->dxBLBMultiFactura.Down() && fm->dxBBAutoMF.Down() && !fm->dxBBUserMF.Down());
  EXPECT_EQ(fm->cxPCMultifact.ActivePageIndex(), 0);

  fm->dxBLBMultiFactura.Click();
  // A second click on the mode button releases all three buttons and hides the group.
  EXPECT_FALSE(fm->dxBLBMultiFactura.Down() || fm->dxBBAutoMF.Down() || fm->dxBBUserMF.Down());
  EXPECT_FALSE(fm->cxGBMultiFactura.Visible());
  EXPECT_FALSE(fm->CurrentLayoutParams().Multi);

  // The binding order lays out again; a new document puts it back quietly.
  fm->Modified = false;
  // Choosing the other binding order marks the document modified; ResetDocument brings it back to
  // 0 and empties the list.
  fm->cxRGTypePolotna.SetItemIndex(1);
  EXPECT_TRUE(fm->Modified);
  fm->ResetDocument();
  EXPECT_EQ(fm->cxRGTypePolotna.ItemIndex(), 0);
  EXPECT_TRUE(fm->cxLVMultiFact.Rows().empty());
}

}  // namespace
