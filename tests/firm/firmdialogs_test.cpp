// The firm edition's dialogs through their widgets: the corner count before a
// build, the catalogue with its editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/optionsform.h"
#include "firm/catalogueforms.h"
#include "firm/setcountpoint.h"
#include "platform/codec.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

// Sets the label as typed and sends the key-up the dialog acts on; the count and the OK button
// follow from that.
void Type(TfmSetCountPoint& d, const std::string& label) {
  d.TEEndPoint.SetText(label);
  d.TEEndPoint.KeyUp(0);
}

TEST(SetCountPoint, CountAndLabelStayInStep) {
  vx::ScriptedServices services;
  TfmSetCountPoint d(services);
  // A new dialog starts at C, three corners.
  EXPECT_EQ(d.TEEndPoint.Text(), "C");
  d.SetCount(26);
  // Labels run A to Z for 1 to 26, and one step up from Z goes to A1, which is 27.
  EXPECT_EQ(d.TEEndPoint.Text(), "Z");
  d.SBPointsUp.Click();
  EXPECT_EQ(d.TEEndPoint.Text(), "A1");
  EXPECT_EQ(d.LCountPoint.Caption(), "27");

  struct Case {
    const char* label;
    const char* count;
    bool accepted;
  };
  // A2 is 53: each digit adds a round of 26, so A1 is 27 and A2 is 27 + 26. C, three corners, is
  // the least accepted; B, two, is refused, and labels that do not parse, 1A or empty, count 0.
  // The typed text is kept in every case.
  for (const Case& c : {Case{"A2", "53", true}, Case{"C", "3", true}, Case{"B", "2", false},
                        Case{"1A", "0", false}, Case{"", "0", false}}) {
    Type(d, c.label);
    EXPECT_EQ(d.LCountPoint.Caption(), c.count) << c.label;
    EXPECT_EQ(d.TEEndPoint.Text(), c.label);
    EXPECT_EQ(d.cxButton1.Enabled(), c.accepted) << c.label;
    // The result is reset before each click, so a refused label shows no result rather than the
    // previous case's.
    d.SetModalResult(vx::kIdNone);
    d.cxButton1Click();
    // The OK handler closes with 1 only for an accepted label.
    EXPECT_EQ(d.ModalResult(), c.accepted ? 1 : vx::kIdNone) << c.label;
  }
  // Spinning from a count that cannot be accepted goes to the least one.
  Type(d, "B");
  // From the refused B the step up lands on C, which is both B plus one and the least accepted
  // count.
  d.SBPointsUp.Click();
  EXPECT_EQ(d.TEEndPoint.Text(), "C");
}

class FirmWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_firmwin_");
    fs::remove_all(root);
    fm = CreateApplicationForms(services, StartFolders(root), {}, EditionSwitches{false, true});
  }
  void TearDown() override {
    fm.reset();
    fs::remove_all(root);
  }
  fs::path root;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
};

TEST_F(FirmWindow, CornerCountDialogBeforeTheBuild) {
  // Cancel: nothing is built.
  fm->dxBBBuild.Click();
  // With no answer queued the dialog is cancelled and nothing is built; the log's last entry shows
  // it was shown modally.
  EXPECT_EQ(fm->Lines->Count(), 0);
  ASSERT_FALSE(services.Log.empty());
  EXPECT_NE(services.Log.back().find("ShowModal|fmSetCountPoint"), std::string::npos);

  // The last corner typed: a room of five corners.
  services.WhileModal = [](vx::Form& form) {
    // Runs while the dialog is shown: it opens at C under its caption, and E, five corners, is
    // typed before OK.
    auto& d = static_cast<TfmSetCountPoint&>(form);
    EXPECT_EQ(d.TEEndPoint.Text(), "C");
    EXPECT_EQ(d.Caption(), "Определение количества углов");
    Type(d, "E");
    d.cxButton1.Click();
  };
  services.ModalAnswers = {1};
  fm->dxBBBuild.Click();
  // The ribbon takes both the count and the last label, and the build makes at least five lines
  // for the five corners.
  EXPECT_EQ(fm->dxBECountPoints.Text(), "5");
  EXPECT_EQ(fm->dxBEWord.Text(), "E");
  EXPECT_GE(fm->Lines->Count(), 5);
}

TEST_F(FirmWindow, HarpoonButtonsSetTheComboAndTheStretch) {
  fm->KoefType = 1;
  // The harpoon combo ends in Harpoon4 and the order info shows page 1 before any button is
  // pressed.
  EXPECT_EQ(fm->dxBCGarpun.Items().back(), "Harpoon4");
  EXPECT_EQ(fm->PCInfoZakaz.ActivePageIndex(), 1);
  struct Case {
    int button;
    int item;
    const char* stretch;  // without a material, then with one of KoefX 0.05
    const char* withMaterial;
  };
  // Buttons 1 and 2 select items 1 and 0, buttons 3 and 4 items 2 and 3. With the stretch field
  // cleared first, button 3 writes 0 with or without a material; the others leave it empty without
  // one and write 5, the 0.05 stretch as a percentage, with one.
  for (const Case& c : {Case{1, 1, "", "5"}, Case{2, 0, "", "5"}, Case{3, 2, "0", "0"}, Case{4, 3, "", "5"}}) {
    for (bool material : {false, true}) {
      fm->CurMaterial.reset();
      if (material) {
        CMaterial m;
        m.KoefX = m.KoefY = 0.05;
        fm->CurMaterial = m;
      }
      fm->dxBEKoefRasX.SetText("");
      // Unchecking first makes each case a change to checked, even when the button was checked in
      // the pass before.
      fm->HarpoonButton(c.button - 1)->SetChecked(false);
      fm->HarpoonButton(c.button - 1)->SetChecked(true);
      EXPECT_EQ(fm->dxBCGarpun.ItemIndex(), c.item) << c.button;
      EXPECT_EQ(fm->dxBEKoefRasX.Text(), material ? c.withMaterial : c.stretch) << c.button << " " << material;
      // The buttons are exclusive: only the pressed one stays checked.
      for (int other = 1; other <= 4; ++other)
        EXPECT_EQ(fm->HarpoonButton(other - 1)->Checked(), other == c.button) << c.button;
    }
  }
}

TEST_F(FirmWindow, TexturesAndColoursFromTheCatalogue) {
  // The catalogue must be open as soon as the forms are created with these switches.
  ASSERT_TRUE(fm->FirmCatalogue && fm->FirmCatalogue->IsOpen());
  fm->KoefType = 1;
  ASSERT_TRUE(fm->FirmCatalogue->AddTexture("Мат", 320, 0.05, 0.04));
  ASSERT_TRUE(fm->FirmCatalogue->AddTexture("Сатин", 150, 0.06, 0.06));
  fm->LoadFirmTextures();
  // Loading twice must not list the textures twice, in either combo.
  fm->LoadFirmTextures();
  EXPECT_EQ(fm->CBFactura.Items(), (std::vector<std::string>{"Мат", "Сатин"}));
  EXPECT_EQ(fm->CBFacturaMF.Items(), (std::vector<std::string>{"Мат", "Сатин"}));
  CMaterialArray list;
  ASSERT_TRUE(fm->FirmCatalogue->LoadTextures(list));
  for (const char* colour : {"Белый", "Чёрный"}) ASSERT_TRUE(fm->FirmCatalogue->AddColour(list.GetMaterial(0)->ID, colour));

  fm->CBFactura.SetItemIndex(0);
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->CurMaterial->Name, "Мат");
  // Choosing a texture sets the stretch to its KoefX, shown as 5, and puts its width in the width
  // field.
  EXPECT_EQ(fm->StretchX, 0.05);
  EXPECT_EQ(fm->dxBEKoefRasX.Text(), "5");
  EXPECT_EQ(fm->dxBEWidthPol.Text(), "320");
  // The first colour comes with the texture; the second is chosen.
  EXPECT_EQ(fm->CBColorFactura.Items(), (std::vector<std::string>{"Белый", "Чёрный"}));
  ASSERT_TRUE(fm->CurColor);
  EXPECT_EQ(fm->CurColor->Name, "Белый");
  fm->CBColorFactura.SetItemIndex(1);
  EXPECT_EQ(fm->CurColor->Name, "Чёрный");

  // A reload keeps the texture and the colour chosen; the colour is a copy
  // that outlives its list.
  fm->LoadFirmTextures();
  // After the reload both combos keep their rows, and CurColor is still Чёрный, although the list
  // it came from was replaced.
  EXPECT_EQ(fm->CBFactura.ItemIndex(), 0);
  EXPECT_EQ(fm->CBColorFactura.ItemIndex(), 1);
  EXPECT_EQ(fm->CurColor->Name, "Чёрный");

  // The multi-material panel lists the texture's colours.
  fm->CBFacturaMF.SetItemIndex(0);
  // The multi-material colour combo lists the colours of the texture chosen there, with the first
  // one selected.
  EXPECT_EQ(fm->CBColorFacturaMF.Items(), (std::vector<std::string>{"Белый", "Чёрный"}));
  EXPECT_EQ(fm->CBColorFacturaMF.ItemIndex(), 0);
  // Its own choice page is the one shown, and the one that Add reads.
  fm->dxBLBMultiFactura.Click();
  EXPECT_EQ(fm->cxPCMultyFact.ActivePageIndex(), TfmMain::kFirmChoicePage);
  fm->cxTEWidthFact.SetText("");
  // With an empty width field, Add still takes the entry from the firm choice page, and its ID is
  // the chosen colour's name, Белый.
  fm->cxBAddMultFact.Click();
  ASSERT_EQ(fm->MultiMaterials->Count(), 1);
  EXPECT_EQ(fm->MultiMaterials->GetMaterial(0)->ID, "Белый");
}

// The catalogue reordered or a texture hidden: the texture and colour chosen
// stay the chosen ones by id, not by row, as the sheets print the combos.
TEST_F(FirmWindow, AReloadKeepsTheChosenTextureAndColourById) {
  firm::TextureCatalogue& db = *fm->FirmCatalogue;
  for (const char* name : {"Мат", "Сатин", "Глянец"}) ASSERT_TRUE(db.AddTexture(name, 320, 0.05, 0.05));
  CMaterialArray list;
  ASSERT_TRUE(db.LoadTextures(list));
  // The ids are taken before any reorder, so the checks below can follow them.
  const std::string mat = list.GetMaterial(0)->ID, satin = list.GetMaterial(1)->ID, gloss = list.GetMaterial(2)->ID;
  for (const char* colour : {"Белый 001", "Чёрный 002"}) ASSERT_TRUE(db.AddColour(mat, colour));
  fm->LoadFirmTextures();
  fm->CBFactura.SetItemIndex(0);
  fm->CBColorFactura.SetItemIndex(1);
  // Checks both the combo text and the current copy for texture and colour; the sheets print the
  // combos, so the two must agree.
  const auto chosen = [&](const char* texture, const char* colour) {
    EXPECT_EQ(fm->CBFactura.Text(), texture);
    ASSERT_TRUE(fm->CurMaterial);
    EXPECT_EQ(fm->CurMaterial->Name, texture);
    EXPECT_EQ(fm->CBColorFactura.Text(), colour);
    ASSERT_TRUE(fm->CurColor);
    EXPECT_EQ(fm->CurColor->Name, colour);
  };

  // Moved down, its colours swapped: still Мат / Чёрный.
  ASSERT_TRUE(db.RenumberTextures({satin, mat, gloss}));
  CColorFacturaArray colours;
  ASSERT_TRUE(db.LoadColours(mat, colours));
  // Мат moves to row 1 and its two colours swap, so Чёрный 002 moves to row 0.
  ASSERT_TRUE(db.RenumberColours({colours.GetColor(1)->ID, colours.GetColor(0)->ID}));
  fm->LoadFirmTextures();
  chosen("Мат", "Чёрный 002");
  EXPECT_EQ(fm->CBFactura.ItemIndex(), 1);
  // The indexes follow the ids: Мат is now row 1, and its Чёрный 002 is row 0.
  EXPECT_EQ(fm->CBColorFactura.ItemIndex(), 0);

  // Hidden: it stays chosen, and listed, until another is picked.
  ASSERT_TRUE(db.HideTexture(mat));
  // A hidden texture that is still chosen is listed after the visible ones so the combo can show
  // it.
  fm->LoadFirmTextures();
  chosen("Мат", "Чёрный 002");
  EXPECT_EQ(fm->CBFactura.Items(), (std::vector<std::string>{"Сатин", "Глянец", "Мат"}));
  fm->CBFactura.SetItemIndex(1);
  // Once another texture is picked, the next reload drops the hidden one.
  fm->LoadFirmTextures();
  EXPECT_EQ(fm->CBFactura.Items(), (std::vector<std::string>{"Сатин", "Глянец"}));
  EXPECT_EQ(fm->CBFactura.Text(), "Глянец");
  EXPECT_EQ(fm->CurMaterial->Name, "Глянец");
}

// A new material folder reloads the firm's textures: the texture combo's rows
// name the catalogue's materials, never the folder's.
TEST_F(FirmWindow, AMaterialFolderChangeReloadsTheFirmTextures) {
  ASSERT_TRUE(fm->FirmCatalogue->AddTexture("Мат", 320, 0.05, 0.05));
  ASSERT_TRUE(fm->FirmCatalogue->AddTexture("Сатин", 150, 0.06, 0.06));
  fm->LoadFirmTextures();
  const fs::path folder = root / "materials";
  fs::create_directories(folder);
  ASSERT_TRUE(vx::WriteFileAtomic((folder / "Factura.ini").string(),
                                  "[Materials]\nCount=2\n[Material0]\nID=A\nName=A\nWidth=320\nKoef=0.07\nKoefY=0.07\n"
                                  "[Material1]\nID=B\nName=B\nWidth=550\nKoef=0.07\nKoefY=0.07\n"));
  // While the options dialog is shown, its material path is set to the new folder, and OK is
  // queued for it.
  services.WhileModal = [&](vx::Form&) { fm->fmOptions->cxBEPathFactura.SetText(folder.string()); };
  services.ModalAnswers = {vx::kIdOk};
  // Applying the options changes the material path, and the texture combo is reloaded from the
  // catalogue rather than from Factura.ini's A and B.
  fm->dxBarButton8Click();
  EXPECT_EQ(fm->PathFactura, folder.string());
  EXPECT_EQ(fm->CBFactura.Items(), (std::vector<std::string>{"Мат", "Сатин"}));
  fm->CBFactura.SetItemIndex(1);
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->CurMaterial->Name, "Сатин");
  // Row 1 resolves to the catalogue's Сатин with its 150 width, not to the folder's B at 550.
  EXPECT_EQ(fm->CurMaterial->Width, 150);
  EXPECT_EQ(fm->dxBEWidthPol.Text(), "150");
}

// The catalogue dialog on a temporary database, driven through its widgets;
// the editor is answered while it is shown.
class CatalogueDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_catdlg_");
    fs::remove_all(root);
    fs::create_directories(root);
    ASSERT_TRUE(db.Open((root / firm::kCatalogueFileName).string()));
  }
  void TearDown() override { fs::remove_all(root); }

  // The editor gets these values and "Сохранить" is pressed.
  void AnswerTexture(const std::string& name, const std::string& width) {
    // name and width are captured by copy because the lambda runs later, when the dialog shows the
    // editor; saved records whether Save closed it with 1.
    services.WhileModal = [this, name, width](vx::Form& form) {
      auto& e = static_cast<TfmEditFactura&>(form);
      e.TName.SetText(name);
      e.EWidth.SetText(width);
      e.BSaveFactura.Click();
      saved = e.ModalResult() == 1;
    };
  }
  std::vector<std::string> Rows(const vx::ListView& list) {
    std::vector<std::string> rows;
    // First column only: a texture row reads as its name with its width in brackets.
    for (const auto& row : list.Rows()) rows.push_back(row[0]);
    return rows;
  }

  fs::path root;
  vx::ScriptedServices services;
  firm::TextureCatalogue db;
  bool saved = false;
};

TEST_F(CatalogueDialog, AddsHidesAndMovesTextures) {
  TfmSPMaterials d(services, db, nullptr, nullptr, nullptr);
  // Nothing is selected yet, so editing is disabled.
  EXPECT_FALSE(d.BEditFactura.Enabled());
  for (const char* name : {"Мат", "Сатин", "Глянец"}) {
    AnswerTexture(name, "320");
    d.BAddFactura.Click();
    EXPECT_TRUE(saved);
  }
  EXPECT_EQ(Rows(d.LBFactura), (std::vector<std::string>{"Мат (320)", "Сатин (320)", "Глянец (320)"}));

  d.LBFactura.SetItemIndex(1);
  // Selecting a row fills the dialog's name field.
  EXPECT_EQ(d.TName.Text(), "Сатин");
  EXPECT_TRUE(d.cxBFactlUp.Enabled());
  d.cxBFactlUp.Click();
  EXPECT_EQ(Rows(d.LBFactura), (std::vector<std::string>{"Сатин (320)", "Мат (320)", "Глянец (320)"}));
  // Moving up keeps the moved texture selected, now at the top, where Up is disabled and Down
  // enabled.
  EXPECT_EQ(d.LBFactura.ItemIndex(), 0);
  EXPECT_FALSE(d.cxBFactlUp.Enabled());
  EXPECT_TRUE(d.cxBFactDown.Enabled());

  // Delete hides the selected texture, Сатин, and the list drops it; Бриз then goes to the end.
  d.BDelFactura.Click();
  EXPECT_EQ(Rows(d.LBFactura), (std::vector<std::string>{"Мат (320)", "Глянец (320)"}));
  AnswerTexture("Бриз", "150");
  d.BAddFactura.Click();
  EXPECT_EQ(Rows(d.LBFactura), (std::vector<std::string>{"Мат (320)", "Глянец (320)", "Бриз (150)"}));

  // A colour of the chosen texture.
  d.LBFactura.SetItemIndex(2);
  services.WhileModal = [](vx::Form& form) {
    auto& e = static_cast<TfmEditFactura&>(form);
    e.TENameColor.SetText("Белый");
    // cxButton2 saves the colour page, and the colour is added to the texture selected in the
    // list, Бриз.
    e.cxButton2.Click();
  };
  services.ModalAnswers = {1};
  d.BAddColor.Click();
  EXPECT_EQ(Rows(d.LBColor), (std::vector<std::string>{"Белый"}));
}

TEST_F(CatalogueDialog, EditorStaysOpenOnBadValues) {
  vx::ScriptedServices editorServices;
  TfmEditFactura e(editorServices, nullptr, nullptr);
  struct Case {
    const char* name;
    const char* width;
    const char* koef;
    bool saved;
  };
  // A blank name, a zero or empty width and a stretch of 0.9 are refused; only the last case is in
  // range.
  for (const Case& c : {Case{"", "130", "0.05", false}, Case{"Мат", "0", "0.05", false},
                        Case{"Мат", "", "0.05", false}, Case{"Мат", "130", "0.9", false},
                        Case{"Мат", "130", "0.05", true}}) {
    // Each case reshows the page with an empty material and resets the result, so a previous case
    // cannot carry into this one.
    e.ShowTexturePage("Добавление новой фактуры", CMaterial{});
    e.TName.SetText(c.name);
    e.EWidth.SetText(c.width);
    e.EKoefX.SetText(c.koef);
    e.EKoefY.SetText("0.05");
    e.SetModalResult(vx::kIdNone);
    e.BSaveFactura.Click();
    EXPECT_EQ(e.ModalResult() == 1, c.saved) << c.name << " " << c.width << " " << c.koef;
  }
  // Each refusal said why.
  EXPECT_EQ(editorServices.Messages.size(), 4u);
  // A colour name that is empty or only spaces leaves the editor open.
  for (const char* blank : {"", "   "}) {
    e.ShowColourPage("Добавление нового цвета", blank);
    e.SetModalResult(vx::kIdNone);
    e.cxButton2.Click();
    EXPECT_EQ(e.ModalResult(), vx::kIdNone) << "[" << blank << "]";
  }
}

// The firm block finds a texture by its name: a name of blanks or one
// another texture has is refused with a message, the editor left open.
TEST_F(CatalogueDialog, NamesAreNeitherBlankNorTakenTwice) {
  TfmSPMaterials d(services, db, nullptr, nullptr, nullptr);
  for (const char* name : {"Мат", "Сатин"}) {
    AnswerTexture(name, "320");
    d.BAddFactura.Click();
  }
  struct Case {
    const char* name;
    bool saved;
  };
  // Names are trimmed before the check: three spaces are blank, " Сатин " clashes with Сатин, and
  // " Глянец " is stored as Глянец.
  for (const Case& c : {Case{"   ", false}, Case{"Мат", false}, Case{" Сатин ", false}, Case{" Глянец ", true}}) {
    const std::size_t said = services.Messages.size();
    AnswerTexture(c.name, "320");
    d.BAddFactura.Click();
    EXPECT_EQ(saved, c.saved) << c.name;
    // Each refusal adds exactly one message, and a save adds none.
    EXPECT_EQ(services.Messages.size(), said + (c.saved ? 0 : 1)) << c.name;
  }
  EXPECT_EQ(Rows(d.LBFactura), (std::vector<std::string>{"Мат (320)", "Сатин (320)", "Глянец (320)"}));
  // A texture keeps its own name when edited; it may not take another's.
  d.LBFactura.SetItemIndex(0);
  // Row 0 is Мат: saving it under its own name with width 150 is accepted, while taking Сатин's
  // name is refused and leaves both rows as they were.
  AnswerTexture("Мат", "150");
  d.BEditFactura.Click();
  EXPECT_TRUE(saved);
  AnswerTexture("Сатин", "150");
  d.BEditFactura.Click();
  EXPECT_FALSE(saved);
  EXPECT_EQ(Rows(d.LBFactura), (std::vector<std::string>{"Мат (150)", "Сатин (320)", "Глянец (320)"}));
}

// A name the Windows-1251 file cannot hold: the field is named and the user
// asked; No writes nothing, Yes writes the file with "?" in its place.
TEST_F(CatalogueDialog, ExportAsksBeforeANameLosesCharacters) {
  // ★ and ✓ have no Windows-1251 form.
  ASSERT_TRUE(db.AddTexture("Мат★", 320, 0.05, 0.05));
  CMaterialArray list;
  ASSERT_TRUE(db.LoadTextures(list));
  ASSERT_TRUE(db.AddColour(list.GetMaterial(0)->ID, "Белый ✓"));
  TfmSPMaterials d(services, db, nullptr, nullptr, nullptr);
  const std::string out = (root / "out.fact").string();
  // The save dialog answers with the output path, and the message box answers No.
  services.DialogAnswers = {out};
  services.MessageAnswers = {vx::kIdNo};
  d.cxBExport.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find("Фактура «Мат★»"), std::string::npos) << services.Messages[0].Text;
  EXPECT_NE(services.Messages[0].Text.find("★"), std::string::npos);
  // Answering No writes no file.
  EXPECT_FALSE(fs::exists(out));

  services.Messages.clear();
  services.DialogAnswers = {out};
  // Two Yes answers: one for the texture name, one for the colour, asked in that order.
  services.MessageAnswers = {vx::kIdYes, vx::kIdYes};
  d.cxBExport.Click();
  ASSERT_EQ(services.Messages.size(), 2u) << services.Messages[0].Text;
  EXPECT_NE(services.Messages[1].Text.find("Цвет «Белый ✓»"), std::string::npos) << services.Messages[1].Text;
  std::string bytes;
  ASSERT_TRUE(vx::ReadFileBytes(out, bytes));
  const auto back = firm::ReadFactFile(bytes);
  ASSERT_TRUE(back && back->size() == 1u);
  // Each character the file cannot hold is written as ?.
  EXPECT_EQ((*back)[0].Name, "Мат?");
  EXPECT_EQ((*back)[0].Colours, (std::vector<std::string>{"Белый ?"}));
}

TEST_F(CatalogueDialog, ImportAndExportThroughFiles) {
  TfmSPMaterials d(services, db, nullptr, nullptr, nullptr);
  AnswerTexture("Мат", "320");
  d.BAddFactura.Click();
  const std::string damaged = (root / "damaged.fact").string();
  const std::string materials = (root / "materials.fact").string();
  const std::string good = (root / "good.fact").string();
  const std::string out = (root / "out.fact").string();
  // Three textures are declared, but only one section is present.
  ASSERT_TRUE(vx::WriteFileAtomic(damaged, "[Base]\nCountFactura=3\n[Factura0]\nName=A\n"));
  // The material catalogue's layout under the same extension.
  ASSERT_TRUE(vx::WriteFileAtomic(materials, "[Materials]\nCount=1\n[Material0]\nID=MT-320\nName=Mat\nWidth=320\n"));
  ASSERT_TRUE(vx::WriteFileAtomic(
      good, vx::Utf8ToCp1251("[Base]\nCountFactura=2\n[Factura0]\nName=Сатин\nWidth=150\nKoef=0.06\nKoefY=0.06\n"
                             "[Factura1]\nName=Глянец\nWidth=320\nKoef=0.07\nKoefY=0.07\nCountColor=3\n"
                             "Color0=Белый\nColor1=Беж\nColor2=Чёрный\n")));

  // A damaged file or one of the other layout: said so, the catalogue as it was.
  for (const std::string& refused : {damaged, materials}) {
    services.Messages.clear();
    // A Yes is queued for the dialog's message box; each refused file shows two messages, the
    // later one naming it, and Мат stays the only texture.
    services.MessageAnswers = {vx::kIdYes};
    services.DialogAnswers = {refused};
    d.cxBImport.Click();
    EXPECT_EQ(Rows(d.LBFactura), (std::vector<std::string>{"Мат (320)"})) << refused;
    ASSERT_EQ(services.Messages.size(), 2u) << refused;
    EXPECT_NE(services.Messages[1].Text.find(fs::path(refused).filename().string()), std::string::npos);
  }

  services.MessageAnswers = {vx::kIdYes};
  services.DialogAnswers = {good};
  d.cxBImport.Click();
  // Import replaces the catalogue: Мат is gone, and the file's two textures are listed in file
  // order.
  EXPECT_EQ(Rows(d.LBFactura), (std::vector<std::string>{"Сатин (150)", "Глянец (320)"}));
  d.LBFactura.SetItemIndex(1);
  EXPECT_EQ(Rows(d.LBColor), (std::vector<std::string>{"Белый", "Беж", "Чёрный"}));

  services.DialogAnswers = {out};
  d.cxBExport.Click();
  std::string bytes;
  ASSERT_TRUE(vx::ReadFileBytes(out, bytes));
  const auto back = firm::ReadFactFile(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  // The export keeps Глянец's colours in their order.
  EXPECT_EQ((*back)[1].Colours, (std::vector<std::string>{"Белый", "Беж", "Чёрный"}));

  // A folder in the file's place: the failure said with the file's name,
  // the folder left as it was.
  const std::string folder = (root / "folder.fact").string();
  fs::create_directories(folder);
  const std::size_t said = services.Messages.size();
  services.DialogAnswers = {folder};
  // Exporting onto a folder fails with one message naming folder.fact, and the folder is left a
  // folder.
  d.cxBExport.Click();
  ASSERT_EQ(services.Messages.size(), said + 1);
  EXPECT_NE(services.Messages.back().Text.find("folder.fact"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
