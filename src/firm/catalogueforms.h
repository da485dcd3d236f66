// The firm's catalogue dialog, where textures and their colours are added,
// edited, hidden, ordered, imported and exported, and the small editor it
// opens for one texture or one colour.
#pragma once

#include <string>
#include <vector>

#include "firm/catalogue.h"
#include "firm/labelledrows.h"
#include "model/records.h"
#include "platform/controls.h"
#include "platform/inifile.h"
#include "platform/services.h"

// Messages of the firm's dialogs.
inline constexpr int kMessageFirmNameEmpty = 190;
inline constexpr int kMessageFirmWidth = 191;
inline constexpr int kMessageFirmStretch = 192;
inline constexpr int kMessageFirmImportDamaged = 193;
inline constexpr int kMessageFirmCatalogue = 194;
inline constexpr int kMessageFirmNameTaken = 195;
inline constexpr int kMessageFirmImportRepeated = 181;
inline constexpr int kMessageFirmImportRefused = 183;
inline constexpr int kMessageFirmColourTaken = 184;

// The editor's rules, which an imported catalogue is held to as well: 0
// when the texture or colour can be saved, else the message that says why
// not. Names are taken without their outer blanks.
int TextureRefusal(const std::string& name, double width, double koefX, double koefY,
                   const std::vector<std::string>& takenNames);
int ColourRefusal(const std::string& name, const std::vector<std::string>& takenNames);

class TfmEditFactura : public vx::Form {
 public:
  TfmEditFactura(vx::Services& services, const CMessageTextArray* texts, const CMessageTextArray* captions);

  vx::PageControl cxPageControl1{"cxPageControl1"};
  vx::TabSheet tsColor{"tsColor"};
  vx::TabSheet tsFactura{"tsFactura"};
  vx::Edit TENameColor{"TENameColor", "Цвет:"};
  vx::Panel pnColorButtons{"pnColorButtons", {}, vx::LayoutKind::Horizontal};
  vx::Button cxButton2{"cxButton2", "Сохранить"};
  vx::Button cxButton3{"cxButton3", "Отмета"};
  vx::Edit TName{"TName", "Фактура:"};
  vx::Edit EWidth{"EWidth", "Ширина полотна:", "130"};
  vx::Edit EKoefX{"EKoefX", "Коэф-т растяжения по X:", "0.05"};
  vx::Edit EKoefY{"EKoefY", "Коэф-т растяжения по Y:", "0.05"};
  vx::Panel pnFacturaButtons{"pnFacturaButtons", {}, vx::LayoutKind::Horizontal};
  vx::Button BSaveFactura{"BSaveFactura", "Сохранить"};
  vx::Button cxButton1{"cxButton1", "Отмета"};
  LabelledRows Rows;

  // Page 0, the colour; page 1, the texture.
  void ShowColourPage(const std::string& caption, const std::string& name);
  void ShowTexturePage(const std::string& caption, const CMaterial& values);
  // The names of the other textures: the firm block finds a texture by its
  // name, so none may be given twice.
  std::vector<std::string> TakenNames;
  // The texture's other colours: the firm block finds a colour by its name.
  std::vector<std::string> TakenColours;
  // The values as saved; a name without its outer blanks.
  std::string TextureName() const;
  std::string ColourName() const;
  double Width() const;
  double KoefX() const;
  double KoefY() const;

  // "Сохранить": closes with result 1 only with values the catalogue can take.
  void cxButton2Click();
  void BSaveFacturaClick();

 private:
  void Refuse(int message);
  vx::Services& services_;
  const CMessageTextArray* texts_;
  const CMessageTextArray* captions_;
};

class TfmSPMaterials : public vx::Form {
 public:
  // Opens no file itself: `catalogue` is open. `language` gives the texts.
  TfmSPMaterials(vx::Services& services, firm::TextureCatalogue& catalogue, const CMessageTextArray* texts,
                 const CMessageTextArray* captions, const vx::IniFile* language);

  vx::Panel pnLists{"pnLists", {}, vx::LayoutKind::Horizontal};
  vx::Panel cxGroupBox1{"cxGroupBox1", "Список фактур"};
  vx::ListView LBFactura{"LBFactura", {""}};
  vx::Panel pnFacturaButtons{"pnFacturaButtons"};
  vx::Button BAddFactura{"BAddFactura", "Добавить"};
  vx::Button BEditFactura{"BEditFactura", "Изменить"};
  vx::Button BDelFactura{"BDelFactura", "Удалить"};
  vx::Button cxBFactlUp{"cxBFactlUp", "Вверх"};
  vx::Button cxBFactDown{"cxBFactDown", "Вниз"};
  vx::Panel cxGroupBox4{"cxGroupBox4", "Подробная информация"};
  vx::Label LName{"LName", "Фактура:"};
  vx::Edit TName{"TName", "Фактура:"};
  vx::Label LWidth{"LWidth", "Ширина полотна:"};
  vx::Edit EWidth{"EWidth", "Ширина полотна:"};
  vx::Label LKoefX{"LKoefX", "Коэф-т растяжения по X:"};
  vx::Edit EKoefX{"EKoefX", "Коэф-т растяжения по X:"};
  vx::Label LKoefY{"LKoefY", "Коэф-т растяжения по Y:"};
  vx::Edit EKoefY{"EKoefY", "Коэф-т растяжения по Y:"};
  vx::Panel cxGroupBox3{"cxGroupBox3", "Список цветов"};
  vx::ListView LBColor{"LBColor", {""}};
  vx::Panel pnColorButtons{"pnColorButtons"};
  vx::Button BAddColor{"BAddColor", "Добавить"};
  vx::Button BEditColor{"BEditColor", "Изменить"};
  vx::Button BDelColor{"BDelColor", "Удалить"};
  vx::Button cxBColorUp{"cxBColorUp", "Вверх"};
  vx::Button cxBColorDown{"cxBColorDown", "Вниз"};
  vx::Panel pnButtons{"pnButtons", {}, vx::LayoutKind::Horizontal};
  vx::Button cxBImport{"cxBImport", "Импорт..."};
  vx::Button cxBExport{"cxBExport", "Экспорт..."};
  vx::Button BOk{"BOk", "Ok"};

  // The dialog's own lists; the rows follow them.
  CMaterialArray Textures;
  CColorFacturaArray Colours;
  // The editor the add and edit buttons open; a test answers it.
  TfmEditFactura fmEditFactura;

  void LoadTextures();
  void LoadColours();
  void LBFacturaClick();
  void LBColorClick();
  void BAddFacturaClick();
  void BEditFacturaClick();
  void BDelFacturaClick();
  void BAddColorClick();
  void BEditColorClick();
  void BDelColorClick();
  void cxBFactlUpClick();
  void cxBFactDownClick();
  void cxBColorUpClick();
  void cxBColorDownClick();
  void cxBImportClick();
  void cxBExportClick();
  void LoadLanguage(const vx::IniFile& language);

 private:
  // The visible textures' names but that of `exceptId`.
  std::vector<std::string> TextureNames(const std::string& exceptId) const;
  std::vector<std::string> ColourNames(const std::string& exceptId) const;
  const CMaterial* SelectedTexture() const;
  const CColorFactura* SelectedColour() const;
  void MoveTexture(int delta);
  void MoveColour(int delta);
  void TextureButtons();
  void ColourButtons();
  // False, after saying why, when the catalogue refused.
  bool Check(const vx::storage::SqlStatus& status);

  vx::Services& services_;
  firm::TextureCatalogue& catalogue_;
  const CMessageTextArray* texts_;
  const CMessageTextArray* captions_;
  bool filling_ = false;
};
