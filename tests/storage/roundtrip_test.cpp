// An order comes back as it was saved: each fixture holds one kind of
// content; it is opened, laid out and printed, saved, and opened again in a
// freshly started window, which must show the same document, the same
// layout and the same sheets, without a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "platform/numbers.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

// Values are rounded before formatting so that tiny floating differences between the save and the
// reopen do not show as changes.
std::string Num(double v) { return vx::FormatFloat(vx::RoundTo(v, -4)); }

// Float and integer point arrays both become one line "key: Name(x,y) ...", so they compare line
// by line.
void AddPoints(std::vector<std::string>& out, const std::string& key, const CFloatPointArray& points) {
  std::string line = key + ":";
  for (const CFloatPoint* p : points) line += " " + p->Name + "(" + Num(p->X) + "," + Num(p->Y) + ")";
  out.push_back(line);
}

void AddPoints(std::vector<std::string>& out, const std::string& key, const CPointArray& points) {
  std::string line = key + ":";
  for (const CPoint* p : points) line += " " + p->Name + "(" + Num(p->X) + "," + Num(p->Y) + ")";
  out.push_back(line);
}

// A missing list adds no lines, so an order without several materials compares equal to itself.
void AddMaterials(std::vector<std::string>& out, const std::string& key, const CMaterialArray* list) {
  if (!list) return;
  for (const CMaterial* m : *list) out.push_back(key + ": " + m->GetFullCaption(false) + " work " + Num(m->WorkWidth));
}

// What the user sees and sets of the order, and what the layout and sheets
// are made from.
std::vector<std::string> DocumentState(TfmMain& fm) {
  std::vector<std::string> out;
  // The text of every header, firm, dealer, ellipse, indent, stretch and count field, each written
  // as name=text.
  for (const vx::Edit* e :
       {&fm.dxBENumZakaz, &fm.dxDateZakaz, &fm.dxBEClient, &fm.dxBEAdress, &fm.dxBETelClient, &fm.dxBECommentClient,
        &fm.dxBEComment, &fm.cxTENameIspoln, &fm.cxTENamePrintIspoln, &fm.cxTEAdressIspoln, &fm.cxTETelIspoln,
        &fm.cxTENameDialer, &fm.cxTENamePrintDialer, &fm.cxTEAdressDialer, &fm.cxTETelDialer,
        &fm.dxBCountPointByEllipse, &fm.dxBR1ByEllipse, &fm.dxBR2ByEllipse, &fm.dxBEOtstupP1, &fm.dxBEOtstupP2,
        &fm.dxBEOtstupUp, &fm.dxBEOtstupDown, &fm.dxBEKoefRasX, &fm.dxBEKoefRasY, &fm.dxBEWidthPol,
        &fm.dxBECountPoints})
    out.push_back(e->Name() + "=" + e->Text());
  for (const vx::ComboBox* c : {&fm.dxMaterial, &fm.dxBEArt, &fm.dxBCGarpun, &fm.dxBCLineRaskr})
    out.push_back(c->Name() + "=" + c->Text());
  // Pressed state of each layout, mirror and several-materials button.
  for (const vx::Button* b : {&fm.dxBBInvert, &fm.dxBTypeRaskroy1, &fm.dxBTypeRaskroy2, &fm.dxBTypeRaskroy3,
                              &fm.dxBTypeRaskroy4, &fm.dxBTypeRaskroy5, &fm.dxBTypeRaskroy6, &fm.dxBLBMultiFactura,
                              &fm.dxBBAutoMF, &fm.dxBBUserMF, &fm.dxBLBOtstupPoint, &fm.dxBTypeOtstup})
    out.push_back(b->Name() + (b->Down() ? " down" : " up"));
  out.push_back("multi box " + std::to_string(fm.cxGBMultiFactura.Visible()) + " page " +
                std::to_string(fm.cxPCMultifact.ActivePageIndex()) + " binding " +
                std::to_string(fm.cxRGTypePolotna.ItemIndex()));
  out.push_back("logos " + std::to_string(fm.CBLogoIspoln.Checked()) + std::to_string(fm.CBLogoDialer.Checked()));
  out.push_back("material " + (fm.CurMaterial ? fm.CurMaterial->GetCaption(true, true, false) : "none"));
  out.push_back("stretch " + Num(fm.StretchX) + " " + Num(fm.StretchY));
  out.push_back("built " + std::to_string(fm.BaseBuilt) + " corners " + std::to_string(fm.CornerCount));
  AddPoints(out, "corners", *fm.BasePoints);
  for (const CLine* l : *fm.Lines) out.push_back("line " + l->Name + "=" + Num(l->Length));
  for (const CFigure* f : *fm.Figures) out.push_back("form " + f->GetDescription(*fm.DopLineNames));
  for (const CLampArray* group : *fm.Lamps) {
    std::string line = "lamps:";
    for (const CLamp* lamp : *group) line += " (" + Num(lamp->X) + "," + Num(lamp->Y) + ")";
    out.push_back(line);
  }
  // The contour exists only once built, so it is listed only then.
  if (fm.Contour) AddPoints(out, "contour", *fm.Contour);
  out.push_back("area " + Num(fm.Area) + " perimeter " + Num(fm.Perimeter));
  AddMaterials(out, "multi", fm.MultiMaterials.get());
  AddMaterials(out, "user", fm.UserMaterials.get());
  if (fm.UserPanels) {
    for (const CUserPolotno* piece : *fm.UserPanels) {
      AddPoints(out, "piece", piece->Outline);
      for (const CFloatPointArray* region : piece->Contours) AddPoints(out, "region", *region);
      for (const CVectorShov* seam : piece->Seams) out.push_back("seam " + seam->Name + " " + std::to_string(seam->LayoutKind));
    }
  }
  // The user-piece tree: top nodes, then their children indented by two spaces.
  for (int i = 0; i < fm.TVMFUser.Count(); ++i) {
    const vx::TreeNode* top = fm.TVMFUser.Item(i);
    out.push_back("tree " + top->Text());
    for (int j = 0; j < top->Count(); ++j) out.push_back("tree  " + top->Child(j)->Text());
  }
  return out;
}

// Every optional layout collection is skipped when absent, but the film line is always added, so a
// layout holds at least one entry.
std::vector<std::string> LayoutState(TfmMain& fm) {
  std::vector<std::string> out;
  if (fm.Panels)
    for (const CFloatPointArray* panel : *fm.Panels) AddPoints(out, "panel", *panel);
  if (fm.CutPointRows)
    for (const CFloatPointArray* row : *fm.CutPointRows) AddPoints(out, "seam row", *row);
  if (fm.UserSeamLines)
    for (const CFloatPointArray* line : *fm.UserSeamLines) AddPoints(out, "user seam", *line);
  if (fm.TextureAreas)
    for (const CIndexMultiFacture* e : *fm.TextureAreas)
      out.push_back("material of panel " + std::to_string(e->Panel) + ": " + std::to_string(e->MaterialIndex) + " film " +
                    Num(e->FilmArea) + " area " + Num(e->Area));
  out.push_back("film " + Num(fm.FilmArea) + " length " + Num(fm.FilmLength));
  return out;
}

// The sheet's texts plus one count for each drawing kind from 0 up to Picture, so a missing line
// or picture changes the result.
std::vector<std::string> SheetTexts(const vx::RecordingCanvas& sheet) {
  std::vector<std::string> out = sheet.Texts();
  for (int kind = 0; kind <= static_cast<int>(vx::CanvasOpKind::Picture); ++kind)
    out.push_back("ops " + std::to_string(kind) + ": " + std::to_string(sheet.Count(static_cast<vx::CanvasOpKind>(kind))));
  return out;
}

// The entries that differ, for the failure message.
std::string Differences(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::string text;
  for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
    const std::string a = i < before.size() ? before[i] : "(none)";
    const std::string b = i < after.size() ? after[i] : "(none)";
    if (a != b) text += "\n  saved:    " + a + "\n  reopened: " + b;
  }
  return text;
}

struct Shown {
  // What the cutting and printing tabs said of the order, if anything.
  std::vector<std::string> messages;
  std::vector<std::string> document;
  std::vector<std::string> layout;
  std::vector<std::string> clientSheet;
  std::vector<std::string> installersSheet;
};

struct RoundTripCase {
  const char* name;
  const char* fixture;
  // The same fixture runs with both forms to show the stored stretch is the same either way.
  int koefType;  // the program's stretch form: 0 fraction, 1 percent
};

class OrderRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
 protected:
  void SetUp() override { root = FreshTestFolder("vx_roundtrip_"); }
  void TearDown() override { fs::remove_all(root); }

  // Each window gets its own folder under root, so the second start shares no settings with the
  // first, only the saved file.
  std::unique_ptr<TfmMain> Start(vx::ScriptedServices& services, const std::string& folder) {
    auto fm = CreateApplicationForms(services, StartFolders(root / folder), {});
    fm->KoefType = GetParam().koefType;
    // The catalogue the fixtures were made with.
    const struct {
      const char* id;
      const char* name;
      double width, kx, ky;
    } catalogue[] = {{"M1", "Белый мат", 320, 0.07, 0.07}, {"M2", "Сатин", 450, 0.06, 0.05}};
    for (const auto& c : catalogue) {
      auto m = std::make_unique<CMaterial>();
      m->ID = c.id;
      m->Name = c.name;
      m->Width = c.width;
      m->KoefX = c.kx;
      m->KoefY = c.ky;
      fm->Materials->Add(std::move(m));
    }
    // The combo is filled after the catalogue is added, so a fixture's material ID can be found in
    // it.
    fm->FillMaterialCombo({});
    return fm;
  }

  // The order as the window shows it, lays it out and prints it.
  static Shown Show(TfmMain& fm, vx::ScriptedServices& services) {
    Shown shown;
    fm.dxRibbon1.SetActiveTabIndex(kCuttingPage);
    shown.layout = LayoutState(fm);
    fm.dxRibbon1.SetActiveTabIndex(kPrintingPage);
    fm.dxBPrinterClientClick();
    shown.clientSheet = SheetTexts(services.LastPicture);
    fm.dxBPrintImageMontageClick();
    shown.installersSheet = SheetTexts(services.LastPicture);
    shown.document = DocumentState(fm);
    for (const auto& m : services.Messages) shown.messages.push_back(m.Text);
    services.Messages.clear();
    return shown;
  }

  fs::path root;
};

TEST_P(OrderRoundTrip, ComesBackAsSaved) {
  const std::string fixture = std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + GetParam().fixture;
  // Any extension other than .vx counts as an import.
  const bool imported = !fixture.ends_with(".vx");

  vx::ScriptedServices first;
  auto fm = Start(first, "first");
  ASSERT_TRUE(fm->OpenCeilingFile(fixture));
  // An import names the film its file describes; nothing else is said.
  for (const auto& m : first.Messages)
    EXPECT_TRUE(imported && m.Text.starts_with("Выбранная фактура:")) << m.Text;
  first.Messages.clear();
  // ... and the user picks it from the list, as the message asks.
  if (imported) fm->dxMaterial.SetItemIndex(1);
  const Shown before = Show(*fm, first);
  // The film was laid out and both sheets drawn.
  EXPECT_FALSE(before.layout.size() <= 1);
  EXPECT_GT(before.clientSheet.size(), 20u);
  EXPECT_GT(before.installersSheet.size(), 20u);
  const fs::path saved = root / "saved.vx";
  first.Messages.clear();
  ASSERT_TRUE(fm->WriteCeilingFile(saved.string()));
  EXPECT_TRUE(first.Messages.empty()) << first.Messages.front().Text;
  // Only what the order itself lacks is ever said on the tabs: an article.
  for (const std::string& m : before.messages) EXPECT_EQ(m, "Артикул для материала не указан!");

  vx::ScriptedServices second;
  auto again = Start(second, "second");
  ASSERT_TRUE(again->OpenCeilingFile(saved.string()));
  EXPECT_TRUE(second.Messages.empty()) << second.Messages.front().Text;
  // Opening a saved file leaves the document unmodified, and showing tabs and printing must keep
  // it so.
  EXPECT_FALSE(again->Modified);
  const Shown after = Show(*again, second);
  EXPECT_EQ(after.messages, before.messages);
  EXPECT_TRUE(after.document == before.document) << Differences(before.document, after.document);
  EXPECT_TRUE(after.layout == before.layout) << Differences(before.layout, after.layout);
  EXPECT_TRUE(after.clientSheet == before.clientSheet) << Differences(before.clientSheet, after.clientSheet);
  EXPECT_TRUE(after.installersSheet == before.installersSheet)
      << Differences(before.installersSheet, after.installersSheet);
  EXPECT_FALSE(again->Modified);

  // And the file it saves is the file it opened.
  const fs::path resaved = root / "resaved.vx";
  ASSERT_TRUE(again->WriteCeilingFile(resaved.string()));
  std::string a, b;
  ASSERT_TRUE(vx::ReadFileBytes(saved, a));
  ASSERT_TRUE(vx::ReadFileBytes(resaved, b));
  // Saving again from the reopened window must give the same bytes as the first save.
  EXPECT_TRUE(a == b);
}

// Each case is named after its name field; full.vx and own_film_width.vx each run under both
// stretch forms.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, OrderRoundTrip,
    ::testing::Values(RoundTripCase{"OwnFilmWidth", "own_film_width.vx", 0},
                      RoundTripCase{"OwnFilmWidthInPercent", "own_film_width.vx", 1},
                      RoundTripCase{"EveryFormKindWithLamps", "every_form.vx", 0},
                      RoundTripCase{"SeveralMaterials", "full.vx", 0},
                      RoundTripCase{"SeveralMaterialsFromTheTop", "several_materials.vx", 0},
                      RoundTripCase{"UserPiecesWithRemainder", "two_user_pieces.vx", 0},
                      RoundTripCase{"UserPieces", "user_seams.vx", 0},
                      RoundTripCase{"DraggedCorner", "full.vx", 1},
                      RoundTripCase{"FirmBlock", "firm_room.vx", 0},
                      RoundTripCase{"ImportedNew", "room.new", 0},
                      RoundTripCase{"ImportedNewSideTwice", "room_side_twice.new", 0},
                      RoundTripCase{"ImportedSd2", "room.sd2", 0},
                      RoundTripCase{"ClientNameOutsideTheCodePage", "client_code_page.vx", 0}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
