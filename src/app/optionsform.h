// The settings dialog: producer settings on pages, the folders of the
// settings file and of the material catalogue, and the program's language.
// It relabels itself from the language file.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/services.h"

// Each control member is built from its name, most also from a caption and an item list; the
// captions are Russian defaults, and the dialog relabels itself from the language file.
class TfmOptions : public vx::Form {
 public:
  // Both arguments are kept by reference, so the services and paths objects must outlive the form.
  TfmOptions(vx::Services& services, const vx::PlatformPaths& platform);

  // The one control whose name differs from its member name.
  vx::PageControl PageControl{"cxPageControl1"};

  // "Базовые настройки"
  vx::TabSheet TSBase{"TSBase", "Базовые настройки"};
  // Two items: cutting from the face side of the cloth, or from its back side.
  vx::RadioGroup RGTypeRaskroy{"RGTypeRaskroy", "Способ раскроя полотен",
                               {"Раскрой с лицевой стороны полотна", "Раскрой с изнаночной стороны полотна"}};
  // Stretch shown as a coefficient or as a percent; the captions carry the example, 10% shown as
  // 0.1 or as 10%.
  vx::RadioGroup RGTypeKoef{"RGTypeKoef", "Отображение %-та растяжения",
                            {"коэффициентом (10%=0.1)", "процентом (10%=10%)"}};
  vx::Panel GBSave{"GBSave", "Сохранения"};
  vx::CheckBox CBSaveLogoProizInFile{"CBSaveLogoProizInFile", "Сохранять логотип производителя в файл"};
  vx::CheckBox CBSaveLogoDialerInFile{"CBSaveLogoDialerInFile", "Сохранять логотип дилера в файл"};
  vx::CheckBox CBChangeDialerLogo{"CBChangeDialerLogo", "Разрешить дилеру изменять логотип"};
  vx::Panel GBOther{"GBOther", "Прочее"};
  vx::CheckBox CBAllLineInTreView{"CBAllLineInTreView", "Не повторять диагонали в дереве размеров"};
  vx::CheckBox CBViewProcessGreateListDiagonal{"CBViewProcessGreateListDiagonal",
                                               "Показывать процесс построения дерева диагоналей"};
  vx::CheckBox CBShowErrorTriangle{"CBShowErrorTriangle", "Выводить сообщение об ошибках в треугольниках"};
  vx::CheckBox cxCBDialogSaveLines{"cxCBDialogSaveLines", "Выводить сообщение о сохранении размеров"};
  vx::CheckBox CBUserArticul{"CBUserArticul", "Ручной ввод артикула"};
  vx::CheckBox cxCBEditKXY{"cxCBEditKXY", "Разрешить изменять коэффициент усадки"};

  // "Погрешность"
  vx::TabSheet TSError{"TSError", "Погрешность"};
  vx::Panel GBDelPoint{"GBDelPoint", "Удаление одинаковых точек"};
  vx::CheckBox cxCBDelPoint{"cxCBDelPoint", "Удалять точки которые отличаются всего на"};
  vx::Panel pnDelPoint{"pnDelPoint", {}, vx::LayoutKind::Horizontal};
  vx::Edit cxTEDelPointVal{"cxTEDelPointVal"};
  vx::Label LDelPointUnit{"LDelPointUnit", "см"};
  vx::Panel GBError{"GBError", "Настройки погрешности"};
  vx::Panel pnMaxError{"pnMaxError", {}, vx::LayoutKind::Horizontal};
  vx::Label LMaxError{"LMaxError", "Максимальная погрешность"};
  vx::Edit cxTEMaxError{"cxTEMaxError"};
  vx::Label LMaxErrorUnit{"LMaxErrorUnit", "%"};
  // Three items: total, average and maximum error.
  vx::RadioGroup RGTypeError{"RGTypeError", "Тип погрешности", {"Общая", "Средняя", "Максимальная"}};
  vx::CheckBox CBPrintError{"CBPrintError", "Выводить на печать сообщение о погрешности"};

  // "Расчеты"
  vx::TabSheet TSCalc{"TSCalc", "Расчеты"};
  // Each item carries its own worked example with H = 200 and P = 0.1: H*(1+P) gives 220, H/(1-P)
  // gives 200/0.9, about 222, so the second formula stretches more for the same shrink.
  vx::RadioGroup RGTypeCalcUsadca{"RGTypeCalcUsadca", "Способ расчета растяжения полотна",
                                  {"H*(1+P) -> 200*1.1=220", "H/(1-P) -> 200/0.9=222"}};
  vx::Label LComment1{"LComment1", "H - ширина полотна (не растянутая)"};
  vx::Label LComment2{"LComment2", "P - усадка"};
  vx::Panel GBSummary{"GBSummary", "Площадь"};
  vx::Label LNotPayS{"LNotPayS", "Не оплачиваемая площадь обрезков до"};
  vx::Edit cxTENotPayS{"cxTENotPayS"};
  // Declared with no caption, unlike the fixed "%" units nearby.
  vx::Label LNotPaySUnit{"LNotPaySUnit"};
  vx::Label LProcPay{"LProcPay", "Процент оплачиваемых обрезков"};
  vx::Edit cxTEProcPayPolotno{"cxTEProcPayPolotno"};
  vx::Label LProcPayUnit{"LProcPayUnit", "%"};
  vx::CheckBox CBVisibleRealPlochad{"CBVisibleRealPlochad", "Отображать реальную площадь"};
  // Its caption reads "exclude cloths with width < or =", so a width equal to the limit is
  // excluded as well.
  vx::CheckBox CBIgnorPolMinWidth{"CBIgnorPolMinWidth", "Исключать полотна с шириной < или ="};
  vx::Edit EMinWidthPol{"EMinWidthPol"};
  vx::Label LMinWidthUnit{"LMinWidthUnit"};
  vx::Panel GBPerimetr{"GBPerimetr", "Периметр"};
  vx::CheckBox CBRoundPerim{"CBRoundPerim", "Округлять периметр до длины целого багета"};
  vx::Panel pnLenProfil{"pnLenProfil", {}, vx::LayoutKind::Horizontal};
  vx::Label LLenProfil{"LLenProfil", "Длина багета"};
  vx::Edit cxTELenProfil{"cxTELenProfil"};
  vx::Label LLenProfilUnit{"LLenProfilUnit"};
  vx::CheckBox CBVisibleRealPerim{"CBVisibleRealPerim", "Отображать реальный периметр"};
  vx::RadioGroup RGVectorShov{"RGVectorShov", "Визуальное расположение швов", {"Горизонтально", "Вертикально"}};

  // "Печать"
  vx::TabSheet TSPrint{"TSPrint", "Печать"};
  vx::Panel GBPrintClient{"GBPrintClient", "Бланк для клиента"};
  vx::Label LNameClient{"LNameClient", "Название"};
  vx::Edit cxTENameBlankPrintClient{"cxTENameBlankPrintClient"};
  vx::CheckBox CBPrintBaseGraph{"CBPrintBaseGraph", "Печатать базовый чертеж (без доп.форм)"};
  vx::Panel GBPrintProizv{"GBPrintProizv", "Бланк для производства"};
  vx::Label LNameProizv{"LNameProizv", "Название"};
  vx::Edit cxTENameBlankPrintProizv{"cxTENameBlankPrintProizv"};
  vx::CheckBox CBRotateEndPolotno{"CBRotateEndPolotno", "Переворачивать на 180 градусов последнее полотно"};
  vx::RadioGroup RGTypeNamePolotna{"RGTypeNamePolotna", "Нумирация полотен", {"Сверху вниз", "Снизу вверх"}};
  vx::RadioGroup RGTypeSortXY{"RGTypeSortXY", "Способ сортировки координат",
                              {"По часовой стрелке", "По убыванию вдоль оси OY", "По возрастанию вдоль оси OY"}};
  // Four items, in the order lower-left, upper-left, lower-right, upper-right corner.
  vx::RadioGroup cxRGPositionXY{"cxRGPositionXY", "Расположение нулевой точки",
                                {"Левый нижний угол", "Левый верхний угол", "Правый нижний угол",
                                 "Правый верхний угол"}};
  vx::Panel GBCountPrint{"GBCountPrint", "Количество печатаемых копий"};
  vx::Label LCountPrintClient{"LCountPrintClient", "Бланк для клиента"};
  // The copy counts are plain edits, so their text is free until "Ok" checks it.
  vx::Edit dxSECountPrintClient{"dxSECountPrintClient"};
  vx::Label LCountPrintProizv{"LCountPrintProizv", "Бланк для производства"};
  vx::Edit dxSECountPrintProizv{"dxSECountPrintProizv"};
  vx::CheckBox cxCBViewDialogSelectPrinter{"cxCBViewDialogSelectPrinter",
                                           "Выводить диалоговое окно для выбора принтера"};

  // "Данные"
  vx::TabSheet TSData{"TSData", "Данные"};
  vx::Panel GBPathSettings{"GBPathSettings", "Путь к файлу настроек"};
  vx::Panel pnPathSettings{"pnPathSettings", {}, vx::LayoutKind::Horizontal};
  vx::Edit cxBEPathSettings{"cxBEPathSettings"};
  vx::Button BPathSettings{"BPathSettings", "..."};
  vx::Panel GBPathFactura{"GBPathFactura", "Путь к справочнику фактур"};
  vx::Panel pnPathFactura{"pnPathFactura", {}, vx::LayoutKind::Horizontal};
  vx::Edit cxBEPathFactura{"cxBEPathFactura"};
  vx::Button BPathFactura{"BPathFactura", "..."};
  // The caption gives the same instruction in Russian and English, so it stays readable whatever
  // language is loaded.
  vx::Panel GBLanguage{"GBLanguage", "Изменить язык/Change the language"};
  vx::ComboBox cxCBLanguage{"cxCBLanguage"};

  vx::Panel pnButtons{"pnButtons", {}, vx::LayoutKind::Horizontal};
  vx::Panel pnButtonsSpace{"pnButtonsSpace"};
  vx::Button cxBOk{"cxBOk", "Ok"};
  // Caption is "Cancel" in Russian.
  vx::Button cxBCancel{"cxBCancel", "Отмена"};

  // Set by the main window before each showing.
  std::string ProgramDir;
  std::string LanguageFile;
  std::string DefLanguage;
  std::string ColorScheme;
  // Unit texts supplied by the main window with the other fields below its comment.
  std::string UnitMetr2, UnitSm, UnitPogMetr;
  // The main window's message tables, for the number check of "Ok".
  const class CMessageTextArray* MessageTexts = nullptr;
  // Both stay null until the main window sets them, and must be set before cxBOkClick runs.
  const class CMessageTextArray* MessageCaptions = nullptr;

  // The language files of the combo's items, at the same index.
  std::vector<std::string> LanguageFiles;
  // The browser texts the relabel step reads.
  std::string Caption1, Folder1, Caption2, Folder2;

  void FormShow();
  // "Ok": closes only when every number field reads as a number; otherwise
  // names the first that does not and shows it.
  void cxBOkClick();
  // Reads the language file at `path` and relabels the dialog from it.
  void LoadLanguage(const std::string& path);
  // The combo's index picks the matching entry of LanguageFiles.
  void cxCBLanguagePropertiesChange();
  void CBRoundPerimClick();
  void cxCBViewDialogSelectPrinterClick();
  void cxBEPathSettingsPropertiesButtonClick();
  void cxBEPathFacturaPropertiesButtonClick();
  // The file name of the chosen language; empty when none is chosen.
  std::string ChosenLanguage() const;

 private:
  // Shared by both folder buttons; the caption and folder label are chosen by the caller.
  void BrowseFolder(vx::Edit& edit, const std::string& caption, const std::string& folderLabel, const char* value);

  vx::Services& services_;
  const vx::PlatformPaths& platform_;
};

// The keys of the dialog's section "FormOptions" with their defaults, in the
// order they are read.
struct OptionsLanguageKey {
  // A key of the section "FormOptions".
  const char* Key;
  // The text used when the language file lacks the key.
  const char* Default;
  // Receives the form and the text read for the key, and applies that text to the form.
  void (*Apply)(TfmOptions&, const std::string&);
};
// One table for all callers, returned by const reference and meant to be read in order.
const std::vector<OptionsLanguageKey>& OptionsLanguageKeys();
