// The materials dialog: the film catalogue in a grid, reordered, imported
// from and exported to "*.fact" files, and written back to "Factura.ini" on
// Ok. It edits no material: its edits only show the selected row.
#pragma once

#include <string>

#include "model/records.h"
#include "platform/controls.h"
#include "platform/services.h"

class TfmMaterials : public vx::Form {
 public:
  // `materials` is the catalogue itself: moves and imports change it at
  // once, whether the dialog ends with Ok or not.
  TfmMaterials(vx::Services& services, CMaterialArray& materials, int koefType);

  vx::ListView SGMaterials{"SGMaterials", {"", "", "", "", ""}};
  vx::Panel pnFields{"pnFields"};
  vx::Panel pnID{"pnID", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLabel1{"cxLabel1", "Артикул:"};
  vx::Edit cxTEID{"cxTEID"};
  vx::Panel pnName{"pnName", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLabel2{"cxLabel2", "Фактура и цвет:"};
  vx::Edit cxTName{"cxTName"};
  vx::Panel pnWidth{"pnWidth", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLabel3{"cxLabel3", "Ширина полотна:"};
  vx::Edit cxSEWidth{"cxSEWidth", {}, "130"};
  vx::Panel pnKoefX{"pnKoefX", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLabel4{"cxLabel4", "Коэф-т растяжения по X:"};
  vx::Edit cxSEKoefX{"cxSEKoefX", {}, "0.05"};
  vx::Panel pnKoefY{"pnKoefY", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLabel5{"cxLabel5", "Коэф-т растяжения по Y:"};
  vx::Edit cxSEKoefY{"cxSEKoefY", {}, "0.05"};
  vx::Panel pnTools{"pnTools", {}, vx::LayoutKind::Horizontal};
  vx::Button cxBImport{"cxBImport", "Импорт..."};
  vx::Button cxBExport{"cxBExport", "Экспорт..."};
  vx::Button cxBFactlUp{"cxBFactlUp", "▲"};
  vx::Button cxBFactDown{"cxBFactDown", "▼"};
  // Editing is not offered: these stay hidden and disabled.
  vx::Button SBSave{"SBSave", {}};
  vx::Button SBNewItem{"SBNewItem", {}};
  vx::Button SBDelItem{"SBDelItem", {}};
  vx::Panel pnToolsSpace{"pnToolsSpace"};
  vx::Panel pnButtons{"pnButtons", {}, vx::LayoutKind::Horizontal};
  vx::Panel pnButtonsSpace{"pnButtonsSpace"};
  vx::Button BBSave{"BBSave", "Ok"};
  vx::Button BBClose{"BBClose", "Отмена"};

  // Set by the main window before showing.
  std::string CatalogueFolder;  // where Ok writes "Factura.ini"
  std::string LanguageFile;
  const CMessageTextArray* MessageTexts = nullptr;
  const CMessageTextArray* MessageCaptions = nullptr;
  std::string ColorScheme;

  // The shown material's grid row, 1-based below the header.
  int CurrentRow = 1;
  bool Edited = false;

  void FormShow();
  void LoadLanguage(const std::string& path);
  void FillGrid();
  void SGMaterialsSelectCell(int row);
  void FieldEditing();
  void BBSaveClick();
  void cxBExportClick();
  void cxBImportClick();
  void cxBFactlUpClick();
  void cxBFactDownClick();
  void SBSaveClick() {}
  void SBNewItemClick() {}
  void SBDelItemClick() {}

 private:
  // Says that `path` could not be read or written, and why.
  void ReportFile(int message, const std::string& path, const std::string& reason);

  vx::Services& services_;
  CMaterialArray& materials_;
  // 100 when the coefficients show as percentages.
  double scale_;
  bool percent_;
  std::string koefHeader_;
  bool showing_ = false;
};
