// Several materials on one ceiling: the mode buttons and the list of
// materials that the automatic layout hands out to the strips in turn.
#include <functional>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "cutting/layout.h"
#include "model/helpers.h"
#include "platform/numbers.h"

namespace {

// The message that AcceptWorkWidth shows, filled with the stretched roll width as the limit.
constexpr int kMessageWorkWidth = 140;

}  // namespace

double TfmMain::StretchedRollWidth(const CMaterial& material) const {
  // A stretch edit without a number stretches nothing, rather than
  // stretching by the no-value mark.
  double k = 0;
  if (!vx::TryParseFloat(dxBEKoefRasY.Text(), k)) k = 0;
  // With KoefType 1 the edit holds a percentage, so 5 becomes 0.05.
  if (KoefType == 1) k *= 0.01;
  // Any TypeCalcUsadca other than 0 picks method 1. The stretched width is rounded to 0.01.
  return vx::RoundTo(StretchSize(material.Width, k, TypeCalcUsadca == 0 ? 0 : 1, true), -2);
}

// Each catalogue row reads "ID, Name(width)", or "Name(width)" when the ID is empty. Both combos
// get the same rows and select row 0.
void TfmMain::FillMultiTextureCombos() {
  std::vector<std::string> rows;
  for (const CMaterial* m : *Materials)
    rows.push_back(m->ID + (m->ID.empty() ? "" : ", ") + m->Name + "(" + vx::FormatFloat(m->Width) + ")");
  // Row 0 shows its article (and width) even when it was row 0 before.
  const auto fill = [&rows](vx::ComboBox& combo, const std::function<void()>& shown) {
    combo.SetItems(rows);
    const bool unchanged = combo.ItemIndex() == 0;
    combo.SetItemIndex(0);
    if (unchanged) shown();
  };
  fill(cxCBFacturaM, [this] { cxCBFacturaMPropertiesChange(); });
  fill(cxCBPolFactura, [this] { cxCBPolFacturaPropertiesChange(); });
}

// Rows are numbered from 1 and show the work width, not the roll width. An index outside the list,
// such as -1 after clearing, selects no row and disables the width controls.
void TfmMain::ShowMultiMaterialRows(int selected) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < MultiMaterials->Count(); ++i) {
    const CMaterial& m = *MultiMaterials->GetMaterial(i);
    // A material without an article shows its name alone.
    rows.push_back({std::to_string(i + 1), m.ID.empty() ? m.Name : m.ID + ", " + m.Name, vx::FormatFloat(m.WorkWidth)});
  }
  cxLVMultiFact.SetRows(std::move(rows));
  if (selected >= 0 && selected < MultiMaterials->Count()) cxLVMultiFact.SetItemIndex(selected);
  else EnableWorkWidthControls(false);
}

// --- the mode

void TfmMain::ShowMultiMaterialPage(int page) {
  // Page 0 serves the automatic mode and page 1 the user's pieces. The group box shows only while
  // the multi-material button is down.
  cxPCMultifact.SetActivePageIndex(page);
  cxGBMultiFactura.SetVisible(dxBLBMultiFactura.Down());
}

void TfmMain::ShowMaterialChoicePage() {
  // The database mode keeps its own page: its combos are what add reads.
  cxPCMultyFact.SetActivePageIndex(FirmEdition ? kFirmChoicePage : DatabaseMode ? kDatabaseChoicePage : kFileChoicePage);
}

void TfmMain::dxBLBMultiFacturaClick() {
  // Turning the multi-material mode on or off always leaves the user mode off, and the automatic
  // mode follows the toggle.
  dxBBUserMF.SetDown(false);
  dxBBAutoMF.SetDown(dxBLBMultiFactura.Down());
  ShowMultiMaterialPage(0);
  ShowMaterialChoicePage();
  BuildCuttingLayout();
  FitChart3();
  MarkModified();
}

void TfmMain::dxBBAutoMFClick() {
  // The automatic mode turns the multi-material mode on as well.
  dxBLBMultiFactura.SetDown(true);
  dxBBUserMF.SetDown(false);
  dxBBAutoMF.SetDown(true);
  ShowMultiMaterialPage(0);
  BuildCuttingLayout();
  FitChart3();
  MarkModified();
}

void TfmMain::dxBBUserMFClick() {
  // Clicks on the chart draw pieces now, not ruler segments.
  dxBRuler.SetDown(false);
  // The ruler's handler runs so that its button being up takes effect.
  dxBRulerClick();
  dxBLBMultiFactura.SetDown(true);
  dxBBAutoMF.SetDown(false);
  dxBBUserMF.SetDown(true);
  ShowMultiMaterialPage(1);
  // Each entry into the user mode starts from an empty list of seam points.
  UserSeamPoints = std::make_unique<CPointArray>();
  BuildUserSeamLayout(false);
  FitChart3();
  MarkModified();
}

void TfmMain::cxRGTypePolotnaPropertiesChange() {
  // Changes made while controls are being filled or a file is loaded leave the layout alone.
  if (UpdatingControls || LoadingFile) return;
  BuildCuttingLayout();
  MarkModified();
}

// --- the list of materials for automatic seams

void TfmMain::cxCBFacturaMPropertiesChange() {
  const int row = cxCBFacturaM.ItemIndex();
  // With no row selected, the article and width fields keep what they show.
  if (row < 0 || row >= Materials->Count()) return;
  const CMaterial& m = *Materials->GetMaterial(row);
  cxCBArticulM.SetText(m.ID);
  cxTEWidthFact.SetText(vx::FormatFloat(StretchedRollWidth(m)));
}

// A strip wider than its roll cannot be cut: the work width is taken only
// within the stretched roll; otherwise the user is told the limit.
bool TfmMain::AcceptWorkWidth(double width, const CMaterial& material) {
  const double limit = StretchedRollWidth(material);
  // Zero, negative widths and widths over the limit are refused. With a limit of 136.5, 136.5
  // passes and 136.51 does not.
  if (width > 0 && width <= limit) return true;
  ShowMessage(kMessageWorkWidth, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation, vx::FormatFloat(limit));
  return false;
}

void TfmMain::EnableWorkWidthControls(bool enabled) {
  for (vx::Control* c : std::initializer_list<vx::Control*>{&cxTEWidthFact, &cxBEditWidthFact, &cxBDelFactura})
    c->SetEnabled(enabled);
}

// The chosen catalogue material on the active choice page, with that page's article text in
// `article`. Gives nullptr when no valid row is chosen.
const CMaterial* TfmMain::MultiMaterialChoice(std::string& article) const {
  int row = -1;
  const CMaterial* chosen = nullptr;
  switch (cxPCMultyFact.ActivePageIndex()) {
    case kFirmChoicePage:
      row = CBFacturaMF.ItemIndex();
      article = CBColorFacturaMF.Text();
      break;
    case kDatabaseChoicePage:
      row = cxDBCBFacturaMF.ItemIndex();
      article = cxDBCBArticulMF.Text();
      // The database combo lists only the textures not hidden.
      if (row >= 0 && row < static_cast<int>(MultiTextureRows.size()))
        chosen = Materials->FindById(std::to_string(MultiTextureRows[row].IDFactura));
      // It returns here because this page's row indexes MultiTextureRows, not Materials.
      return chosen;
    default:
      row = cxCBFacturaM.ItemIndex();
      article = cxCBArticulM.Text();
      break;
  }
  // The firm and file pages index Materials directly.
  return row >= 0 && row < Materials->Count() ? Materials->GetMaterial(row) : nullptr;
}

void TfmMain::cxBAddMultFactClick() {
  std::string article;
  const CMaterial* material = MultiMaterialChoice(article);
  if (!material) return;
  const CMaterial& chosen = *material;
  // An empty width edit takes the roll width without stretch.
  const double width = cxTEWidthFact.Text().empty() ? chosen.Width : ParseNumber(cxTEWidthFact.Text());
  if (!AcceptWorkWidth(width, chosen)) return;
  // The list holds its own copy, whose ID becomes the article chosen in the combo.
  auto m = std::make_unique<CMaterial>(chosen);
  m->ID = article;
  m->WorkWidth = width;
  MultiMaterials->Add(std::move(m));
  ShowMultiMaterialRows(MultiMaterials->Count() - 1);
  BuildCuttingLayout();
  MarkModified();
}

void TfmMain::cxBEditWidthFactClick() {
  const int row = cxLVMultiFact.ItemIndex();
  if (row < 0 || row >= MultiMaterials->Count()) return;
  CMaterial& m = *MultiMaterials->GetMaterial(row);
  const double width = ParseNumber(cxTEWidthFact.Text());
  // A refused width keeps the old one, yet the list is still refreshed and the layout rebuilt.
  if (AcceptWorkWidth(width, m)) m.WorkWidth = width;
  ShowMultiMaterialRows(row);
  BuildCuttingLayout();
  MarkModified();
}

void TfmMain::cxBDelFacturaClick() {
  const int row = cxLVMultiFact.ItemIndex();
  if (row < 0 || row >= MultiMaterials->Count()) return;
  MultiMaterials->RemoveAt(row);
  // The last row is selected after a removal. An emptied list gives -1, which disables the width
  // controls.
  ShowMultiMaterialRows(MultiMaterials->Count() - 1);
  if (MultiMaterials->Empty()) cxTEWidthFact.SetText({});
  BuildCuttingLayout();
  MarkModified();
}

void TfmMain::cxBClearMultFactClick() {
  // A new empty list replaces the old one.
  MultiMaterials = std::make_unique<CMaterialArray>();
  ShowMultiMaterialRows(-1);
  BuildCuttingLayout();
  MarkModified();
}

void TfmMain::cxLVMultiFactSelectItem() {
  const int row = cxLVMultiFact.ItemIndex();
  // No valid selection empties the width field and disables its controls.
  if (row < 0 || row >= MultiMaterials->Count()) {
    cxTEWidthFact.SetText({});
    EnableWorkWidthControls(false);
    return;
  }
  cxTEWidthFact.SetEnabled(true);
  cxTEWidthFact.SetText(vx::FormatFloat(MultiMaterials->GetMaterial(row)->WorkWidth));
  // The buttons act on the selected row.
  cxBEditWidthFact.SetEnabled(true);
  cxBDelFactura.SetEnabled(true);
}

void TfmMain::cxTEWidthFactKeyPress(std::string& key) {
  // Enter is swallowed and applies the width as the edit button would. Other keys pass through the
  // number filter.
  if (key == "\r") {
    key.clear();
    cxBEditWidthFactClick();
    return;
  }
  vx::FilterNumberKey(key, cxTEWidthFact.Text());
}

void TfmMain::ConnectMultiMaterialHandlers() {
  // The combos accept no typing, and the width controls stay disabled until a row is selected.
  cxCBFacturaM.Editable = false;
  EnableWorkWidthControls(false);
  dxBLBMultiFactura.OnClick = [this] { dxBLBMultiFacturaClick(); };
  dxBBAutoMF.OnClick = [this] { dxBBAutoMFClick(); };
  dxBBUserMF.OnClick = [this] { dxBBUserMFClick(); };
  cxRGTypePolotna.OnClick = [this] { cxRGTypePolotnaPropertiesChange(); };
  cxCBFacturaM.OnChange = [this] { cxCBFacturaMPropertiesChange(); };
  cxDBCBFacturaMF.Editable = false;
  cxDBCBArticulMF.Editable = false;
  cxDBCBFacturaMF.OnChange = [this] { cxDBCBFacturaMFClick(); };
  cxBAddMultFact.OnClick = [this] { cxBAddMultFactClick(); };
  cxBEditWidthFact.OnClick = [this] { cxBEditWidthFactClick(); };
  cxBDelFactura.OnClick = [this] { cxBDelFacturaClick(); };
  cxBClearMultFact.OnClick = [this] { cxBClearMultFactClick(); };
  cxLVMultiFact.OnSelectItem = [this] { cxLVMultiFactSelectItem(); };
  cxTEWidthFact.OnKeyPress = [this](std::string& key) { cxTEWidthFactKeyPress(key); };
}
