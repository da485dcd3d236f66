/*
 * Edits the film catalogue in a grid with five field rows beneath it, showing stretch either as a
 * factor or multiplied by 100 as a percentage. Showing the form loads the captions from the
 * language file and then fills the grid. Choosing a row copies that material into the fields, and
 * a later edit of any field sets Edited and shows SBSave; the next change of row first passes the
 * pending edit to SBSaveClick. CurrentRow counts from 1 while the grid's item index counts from 0.
 * Import appends materials read from a .fact file, export writes the catalogue into one, and Ok
 * writes Factura.ini in the catalogue folder and closes the dialog.
 */
#include "cutting/materialsform.h"

#include <algorithm>
#include <filesystem>

#include "app/messagetables.h"
#include "model/lists.h"
#include "platform/inifile.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace {

constexpr const char* kSection = "FormMaterialList";
constexpr const char* kFactFilter = "Справочник фактур|*.fact";
constexpr const char* kFactFileName = "Factura.fact";

}  // namespace

// In percent mode a stretch of 0.05 is shown as 5.
TfmMaterials::TfmMaterials(vx::Services& services, CMaterialArray& materials, int koefType)
    : vx::Form("fmMaterials", "Справочник материалов", 422, 422),
      services_(services),
      materials_(materials),
      scale_(koefType != 0 ? 100 : 1),
      percent_(koefType != 0) {
  SetServices(&services);
  SGMaterials.Stretch = 1;
  const struct {
    vx::Panel& Row;
    vx::Label& Label;
    vx::Edit& Edit;
  } fields[] = {{pnID, cxLabel1, cxTEID},
                {pnName, cxLabel2, cxTName},
                {pnWidth, cxLabel3, cxSEWidth},
                {pnKoefX, cxLabel4, cxSEKoefX},
                {pnKoefY, cxLabel5, cxSEKoefY}};
  for (const auto& f : fields) {
    f.Label.Width = 170;
    f.Edit.Stretch = 1;
    f.Row.Add({&f.Label, &f.Edit});
    pnFields.Add({&f.Row});
  }
  if (percent_) {
    // 5 is the catalogue's default KoefX of 0.05 shown at scale 100.
    cxSEKoefX.SetText("5");
    cxSEKoefY.SetText("5");
  }
  for (const auto& f : fields) f.Edit.OnChange = [this] { FieldEditing(); };
  for (vx::Button* b : {&SBSave, &SBNewItem, &SBDelItem}) {
    b->SetVisible(false);
    b->SetEnabled(false);
  }
  cxBFactlUp.SetHint("Переместить вверх");
  cxBFactDown.SetHint("Переместить вниз");
  pnToolsSpace.Stretch = 1;
  pnTools.Add({&cxBImport, &cxBExport, &cxBFactlUp, &cxBFactDown, &SBSave, &SBNewItem, &SBDelItem, &pnToolsSpace});
  pnButtonsSpace.Stretch = 1;
  pnButtons.Add({&pnButtonsSpace, &BBSave, &BBClose});
  Add({&pnTools, &SGMaterials, &pnFields, &pnButtons});

  OnShow = [this] { FormShow(); };
  SGMaterials.OnSelectItem = [this] {
    // The item index counts from 0 and rows count from 1, so item 0 is row 1.
    if (SGMaterials.ItemIndex() >= 0) SGMaterialsSelectCell(SGMaterials.ItemIndex() + 1);
  };
  cxBImport.OnClick = [this] { cxBImportClick(); };
  cxBExport.OnClick = [this] { cxBExportClick(); };
  cxBFactlUp.OnClick = [this] { cxBFactlUpClick(); };
  cxBFactDown.OnClick = [this] { cxBFactDownClick(); };
  SBSave.OnClick = [this] { SBSaveClick(); };
  SBNewItem.OnClick = [this] { SBNewItemClick(); };
  SBDelItem.OnClick = [this] { SBDelItemClick(); };
  BBSave.OnClick = [this] { BBSaveClick(); };
  BBClose.OnClick = [this] { SetModalResult(vx::kIdCancel); };
}

void TfmMaterials::FormShow() {
  LoadLanguage(LanguageFile);
  FillGrid();
}

void TfmMaterials::LoadLanguage(const std::string& path) {
  const vx::IniFile ini{std::filesystem::path(path)};
  const auto text = [&](const char* key, const char* def) { return ini.ReadString(kSection, key, def); };
  SetCaption(text("Caption", "Справочник материалов"));
  const std::string articul = text("Articul", "Артикул");
  const std::string factura = text("Factura", "Фактура и цвет");
  cxLabel1.SetCaption(articul + ":");
  cxLabel2.SetCaption(factura + ":");
  cxLabel3.SetCaption(text("Width", "Ширина полотна") + ":");
  const std::string koef = percent_ ? text("Proc", "Процент растяжения по") : text("Koef", "Коэф-т растяжения по");
  cxLabel4.SetCaption(koef + " X:");
  cxLabel5.SetCaption(koef + " Y:");
  koefHeader_ = percent_ ? text("TableProc", "% по") : text("TableKoef", "Коеф-т");
  BBSave.SetCaption(text("Ok", "Ok"));
  BBClose.SetCaption(text("Abort", "Отмена"));
  SGMaterials.SetColumn(0, articul);
  SGMaterials.SetColumn(1, factura);
  SGMaterials.SetColumn(2, text("TableWidth", "Ширина"));
  SGMaterials.SetColumn(3, koefHeader_ + " X");
  SGMaterials.SetColumn(4, koefHeader_ + " Y");
}

void TfmMaterials::FillGrid() {
  std::vector<std::vector<std::string>> rows;
  for (const CMaterial* m : materials_)
    rows.push_back({m->ID, m->Name, vx::FormatFloat(m->Width), vx::FormatFloat(m->KoefX * scale_),
                    vx::FormatFloat(m->KoefY * scale_)});
  // An empty catalogue still shows one empty row.
  if (rows.empty()) rows.emplace_back(5);
  const int count = static_cast<int>(rows.size());
  SGMaterials.SetRows(std::move(rows));
  // Keeps CurrentRow between 1 and the row count: 0 becomes 1, and 7 with five rows becomes 5.
  CurrentRow = std::clamp(CurrentRow, 1, count);
  SGMaterials.SetItemIndex(CurrentRow - 1);
}

void TfmMaterials::SGMaterialsSelectCell(int row) {
  if (Edited) SBSaveClick();
  // The empty row of an empty catalogue, or any row past the end, leaves the fields and CurrentRow
  // as they were.
  if (materials_.Empty() || row < 1 || row > materials_.Count()) return;
  const CMaterial& m = *materials_.GetMaterial(row - 1);
  // While this flag is set, FieldEditing ignores the changes these SetText calls cause, so showing
  // a material never counts as an edit.
  showing_ = true;
  cxTEID.SetText(m.ID);
  cxTName.SetText(m.Name);
  cxSEWidth.SetText(vx::FormatFloat(m.Width));
  cxSEKoefX.SetText(vx::FormatFloat(m.KoefX * scale_));
  cxSEKoefY.SetText(vx::FormatFloat(m.KoefY * scale_));
  showing_ = false;
  CurrentRow = row;
}

void TfmMaterials::FieldEditing() {
  if (showing_) return;
  Edited = true;
  SBSave.SetVisible(true);
}

void TfmMaterials::ReportFile(int message, const std::string& path, const std::string& reason) {
  services_.MessageBox(FileFailureText(MessageTexts, message, path, reason),
                       GetMessageText(MessageCaptions, kCaptionError), vx::kMbOk | vx::kMbIconStop);
}

void TfmMaterials::BBSaveClick() {
  // Written whole beside the old file and put in its place: a failed write
  // leaves the old catalogue as it was, and the dialog stays open.
  const std::string path = vx::JoinPath(CatalogueFolder, "Factura.ini");
  std::error_code ec;
  // A folder that cannot be made is not reported here; the failure shows when Save fails below.
  std::filesystem::create_directories(std::filesystem::path(CatalogueFolder), ec);
  vx::IniFile ini;
  ini.SetPath(std::filesystem::path(path));
  materials_.SaveToIni(ini);
  std::string error;
  if (!ini.Save(&error)) {
    ReportFile(kMessageWriteFailed, path, error);
    return;
  }
  // The dialog closes only after the file was written.
  SetModalResult(vx::kIdOk);
}

void TfmMaterials::cxBExportClick() {
  vx::FileDialogRequest request;
  request.Filter = kFactFilter;
  request.FileName = kFactFileName;
  request.DefaultExt = "fact";
  const auto path = services_.SaveFileDialog(request);
  if (!path) return;
  // Written into the file as it is: its other sections stay.
  vx::IniFile ini{std::filesystem::path(*path)};
  // A file that cannot be loaded is reported and left unwritten.
  if (ini.LoadFailed()) {
    ReportFile(kMessageCannotOpen, *path, {});
    return;
  }
  materials_.SaveToIni(ini);
  std::string error;
  if (!ini.Save(&error)) ReportFile(kMessageWriteFailed, *path, error);
}

void TfmMaterials::cxBImportClick() {
  vx::FileDialogRequest request;
  request.Filter = kFactFilter;
  request.FileName = kFactFileName;
  const auto path = services_.OpenFileDialog(request);
  if (!path) return;
  const vx::IniFile ini{std::filesystem::path(*path)};
  if (ini.LoadFailed()) {
    ReportFile(kMessageCannotOpen, *path, {});
    return;
  }
  // LoadFromIni adds after the materials already listed, so an import appends rather than
  // replaces.
  materials_.LoadFromIni(ini);
  FillGrid();
}

void TfmMaterials::cxBFactlUpClick() {
  ListMoveUp(materials_, CurrentRow - 1);
  // The selection follows the material upward; on row 1 it stays where it is.
  if (CurrentRow >= 2) --CurrentRow;
  FillGrid();
}

void TfmMaterials::cxBFactDownClick() {
  ListMoveDown(materials_, CurrentRow - 1);
  // The selection follows the material downward unless it is already on the last row.
  if (CurrentRow < materials_.Count()) ++CurrentRow;
  FillGrid();
}
