/*
 * Runs the settings dialog and the main window's side of it. The constructor places the controls
 * on five pages and wires their handlers. FormShow labels the controls from the current language
 * file through the kOptionsKeys table and lists the languages found in the Language folder.
 * cxBOkClick keeps the dialog open while a numeric field does not parse or a print title is
 * declined. dxBarButton8Click copies the main window's settings into the dialog and shows it
 * modally. On OK it copies them back, redoes the views they affect, and writes the settings only
 * where a before-and-after snapshot of them differs.
 */
#include "app/optionsform.h"

#include "app/unstorabletext.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "app/producersettings.h"
#include "lang/language.h"
#include "platform/inifile.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace {

// Registry key under which BrowseFolder stores a chosen folder at once, as the value
// "PathSettings" or "PathFactura".
constexpr const char* kRegistryKey = "SOFTWARE\\Velarix";
// A language file is offered in the list only when its Language section's Type equals this text
// exactly.
constexpr const char* kLanguageType = "ForVelarix";

// Builds a captureless lambda that takes the dialog as o and the looked-up text as v and runs the
// macro's arguments as its body. Each row of the table below is a key of section "FormOptions",
// its built-in text and such a lambda. LoadLanguage applies the rows in table order, so a row that
// composes a caption, such as one adding a prefix or a second language, sees only what earlier
// rows set.
#define APPLY(...) [](TfmOptions & o, const std::string& v) { __VA_ARGS__ }

// Section "FormOptions" of the language file. Several keys set one control
// between them; those read the values already applied.
const std::vector<OptionsLanguageKey> kOptionsKeys = {
    {"Caption", "Настройки", APPLY(o.SetCaption(v);)},
    {"TSBase", "Базовые настройки", APPLY(o.TSBase.SetCaption(v);)},
    {"TypeRaskroy", "Способ раскроя полотен", APPLY(o.RGTypeRaskroy.SetCaption(v);)},
    {"TypeRaskroy0", "Раскрой с лицевой стороны полотна", APPLY(SetItemText(o.RGTypeRaskroy, 0, v);)},
    {"TypeRaskroy1", "Раскрой с изнаночной стороны полотна", APPLY(SetItemText(o.RGTypeRaskroy, 1, v);)},
    {"TypeKoef", "Отображение %-та растяжения", APPLY(o.RGTypeKoef.SetCaption(v);)},
    {"TypeKoef0", "коэффициентом (10%=0.1)", APPLY(SetItemText(o.RGTypeKoef, 0, v);)},
    {"TypeKoef1", "процентом (10%=10%)", APPLY(SetItemText(o.RGTypeKoef, 1, v);)},
    {"Save", "Сохранения", APPLY(o.GBSave.SetCaption(v);)},
    {"SaveLogoProizv", "Сохранять логотип производителя в файл", APPLY(o.CBSaveLogoProizInFile.SetCaption(v);)},
    {"SaveLogoDialer", "Сохранять логотип дилера в файл", APPLY(o.CBSaveLogoDialerInFile.SetCaption(v);)},
    {"DialerEditLogo", "Разрешить дилеру изменять логотип", APPLY(o.CBChangeDialerLogo.SetCaption(v);)},
    {"Other", "Прочее", APPLY(o.GBOther.SetCaption(v);)},
    {"UnicDiagon", "Не повторять диагонали в дереве размеров", APPLY(o.CBAllLineInTreView.SetCaption(v);)},
    {"ViewCreatTV", "Показывать процесс построения дерева диагоналей",
     APPLY(o.CBViewProcessGreateListDiagonal.SetCaption(v);)},
    {"ViewErrorTriangle", "Выводить сообщение об ошибках в треугольниках", APPLY(o.CBShowErrorTriangle.SetCaption(v);)},
    {"ViewDialogSaveLines", "Выводить сообщение о сохранении размеров", APPLY(o.cxCBDialogSaveLines.SetCaption(v);)},
    {"UserArticul", "Ручной ввод артикула", APPLY(o.CBUserArticul.SetCaption(v);)},
    {"DealerEditKXY", "Разрешить изменять коэффициент усадки", APPLY(o.cxCBEditKXY.SetCaption(v);)},
    {"TSError", "Погрешность", APPLY(o.TSError.SetCaption(v);)},
    {"GBError", "Настройки погрешности", APPLY(o.GBError.SetCaption(v);)},
    {"MaxError", "Максимальная погрешность", APPLY(o.LMaxError.SetCaption(v);)},
    {"TypeError", "Тип погрешности", APPLY(o.RGTypeError.SetCaption(v);)},
    {"TypeError0", "Общая", APPLY(SetItemText(o.RGTypeError, 0, v);)},
    {"TypeError1", "Средняя", APPLY(SetItemText(o.RGTypeError, 1, v);)},
    {"TypeError2", "Максимальная",
     APPLY(SetItemText(o.RGTypeError, 2, v);)},
    {"ViewPrintError", "Выводить на печать сообщение о погрешности", APPLY(o.CBPrintError.SetCaption(v);)},
    {" GBDelPoint", "Удаление одинаковых точек", APPLY(o.GBDelPoint.SetCaption(v);)},
    {" QDel", "Удалять точки которые отличаются всего на", APPLY(o.cxCBDelPoint.SetCaption(v);)},
    {" Qsm", "см", APPLY(o.LDelPointUnit.SetCaption(v);)},
    {"TSCalc", "Расчеты", APPLY(o.TSCalc.SetCaption(v);)},
    {"Summary", "Площадь", APPLY(o.GBSummary.SetCaption(v);)},
    {"NotPaySummObrez", "Не оплачиваемая площадь обрезков до", APPLY(o.LNotPayS.SetCaption(v);)},
    {"ProcPayObrez", "Процент оплачиваемых обрезков", APPLY(o.LProcPay.SetCaption(v);)},
    {"ViewRealSumm", "Отображать реальную площадь", APPLY(o.CBVisibleRealPlochad.SetCaption(v);)},
    {"IgnorPolMinWidth", "Исключать полотна с шириной < или =", APPLY(o.CBIgnorPolMinWidth.SetCaption(v);)},
    {"Perimetr", "Периметр", APPLY(o.GBPerimetr.SetCaption(v);)},
    {"RoundPerim", "Округлять периметр до длины целого багета", APPLY(o.CBRoundPerim.SetCaption(v);)},
    {"LengthProg", "Длина багета", APPLY(o.LLenProfil.SetCaption(v);)},
    {"ViewRealPerim", "Отображать реальный периметр", APPLY(o.CBVisibleRealPerim.SetCaption(v);)},
    {"TypeCalcUsadka", "Способ расчета растяжения полотна", APPLY(o.RGTypeCalcUsadca.SetCaption(v);)},
    {"TypeCalcUsadkaH", "ширина полотна (не растянутая)", APPLY(o.LComment1.SetCaption("H - " + v);)},
    {"TypeCalcUsadkaP", "усадка", APPLY(o.LComment2.SetCaption("P - " + v);)},
    {"TSPrint", "Печать", APPLY(o.TSPrint.SetCaption(v);)},
    {"PrintClient", "Бланк для клиента", APPLY(o.GBPrintClient.SetCaption(v);)},
    {"PrintBaseGraph", "Печатать базовый чертеж (без доп.форм)", APPLY(o.CBPrintBaseGraph.SetCaption(v);)},
    {"PrintProizv", "Бланк для производства", APPLY(o.GBPrintProizv.SetCaption(v);)},
    {"NamePrint", "Название", APPLY(o.LNameClient.SetCaption(v); o.LNameProizv.SetCaption(v);)},
    {"Rotate180End", "Переворачивать на 180 градусов последнее полотно", APPLY(o.CBRotateEndPolotno.SetCaption(v);)},
    {"TypeSortXY", "Способ сортировки координат", APPLY(o.RGTypeSortXY.SetCaption(v);)},
    {"TypeSortXY0", "По часовой стрелке",
     APPLY(SetItemText(o.RGTypeSortXY, 0, v);)},
    {"TypeSortXY1", "По убыванию вдоль оси OY",
     APPLY(SetItemText(o.RGTypeSortXY, 1, v);)},
    {"TypeSortXY2", "По возрастанию вдоль оси OY",
     APPLY(SetItemText(o.RGTypeSortXY, 2, v);)},
    {"NumPolotna", "Нумирация полотен", APPLY(o.RGTypeNamePolotna.SetCaption(v);)},
    {"NumPolotna0", "Сверху вниз", APPLY(SetItemText(o.RGTypeNamePolotna, 0, v);)},
    {"NumPolotna1", "Снизу вверх", APPLY(SetItemText(o.RGTypeNamePolotna, 1, v);)},
    {"TypeSysKoord", "Расположение нулевой точки", APPLY(o.cxRGPositionXY.SetCaption(v);)},
    {"TypeSysKoord0", "Левый нижний угол", APPLY(SetItemText(o.cxRGPositionXY, 0, v);)},
    {"TypeSysKoord1", "Левый верхний угол", APPLY(SetItemText(o.cxRGPositionXY, 1, v);)},
    {"TypeSysKoord2", "Правый нижний угол", APPLY(SetItemText(o.cxRGPositionXY, 2, v);)},
    {"TypeSysKoord3", "Правый верхний угол", APPLY(SetItemText(o.cxRGPositionXY, 3, v);)},
    {"CountPrint", "Количество печатамых копий", APPLY(o.GBCountPrint.SetCaption(v);)},
    {"CountPrintClient", "Бланк для клиента", APPLY(o.LCountPrintClient.SetCaption(v);)},
    {"CountPrintProizv", "Бланк для производства", APPLY(o.LCountPrintProizv.SetCaption(v);)},
    {"ViewDialogSelPrinter", "Выводить диалоговое окно для выбора принтера",
     APPLY(o.cxCBViewDialogSelectPrinter.SetCaption(v);)},
    {"TSData", "Данные", APPLY(o.TSData.SetCaption(v);)},
    {"PathSettings", "Путь к файлу настроек", APPLY(o.GBPathSettings.SetCaption(v);)},
    {"PathFactura", "Путь к справочнику фактур", APPLY(o.GBPathFactura.SetCaption(v);)},
    {"Caption1", "Выбор папки с файлом настроек", APPLY(o.Caption1 = v;)},
    {"Folder1", "Путь к файлу настроек", APPLY(o.Folder1 = v;)},
    {"Caption2", "Выбор папки с файлом справочника фактур", APPLY(o.Caption2 = v;)},
    {"Folder2", "Путь к файлу справочника фактур", APPLY(o.Folder2 = v;)},
    {"ChangeLanguage", "Изменить язык", APPLY(o.GBLanguage.SetCaption(v + "/Change the language");)},
    {"Ok", "Ok", APPLY(o.cxBOk.SetCaption(v);)},
    {"Abort", "Отмена", APPLY(o.cxBCancel.SetCaption(v);)},
};

#undef APPLY

}  // namespace

// Hands out the same static table by reference, so a caller sees the rows LoadLanguage applies,
// valid for the whole run.
const std::vector<OptionsLanguageKey>& OptionsLanguageKeys() { return kOptionsKeys; }

namespace {

// Position in the message-text table of the warning cxBOkClick shows; its "%s" takes the caption
// of the field that failed.
constexpr int kMessageNotANumber = 112;

// Turns a stored number into edit text; NumberOr and cxBOkClick read it back with
// vx::TryParseFloat.
std::string NumberText(double value) { return vx::FormatFloat(value); }

// A number that does not read keeps the setting it had: a slip of the keyboard
// must not put 10000000 into the producer's file.
double NumberOr(const vx::Edit& edit, double current) {
  double value = 0;
  // A successful parse wins even when the value equals the old one; text such as "abc" leaves
  // `current` as it was.
  return vx::TryParseFloat(edit.Text(), value) ? value : current;
}

// Copy counts: text that does not parse gives `fallback` unchanged, a parsed number is kept within
// 1 to 100, so "0" gives 1 and "250" gives 100.
int SpinValue(const vx::Edit& edit, int fallback) {
  int value = 0;
  if (!vx::TryParseInt(edit.Text(), value)) return fallback;
  return std::clamp(value, 1, 100);
}

}  // namespace

// Builds the whole layout before the dialog is ever shown: each group gets its controls, each page
// its groups, and the form the page control and button row. PageControl.Stretch lets the pages
// take the spare room, as pnButtonsSpace does in the button row further down.
TfmOptions::TfmOptions(vx::Services& services, const vx::PlatformPaths& platform)
    : vx::Form("fmOptions", "Настройки", 560, 480), services_(services), platform_(platform) {
  SetServices(&services);
  for (vx::TabSheet* page : {&TSBase, &TSError, &TSCalc, &TSPrint, &TSData}) PageControl.AddPage(page);
  PageControl.Stretch = 1;

  GBSave.Add({&CBSaveLogoProizInFile, &CBSaveLogoDialerInFile, &CBChangeDialerLogo});
  GBOther.Add({&CBAllLineInTreView, &CBViewProcessGreateListDiagonal, &CBShowErrorTriangle, &cxCBDialogSaveLines,
               &CBUserArticul, &cxCBEditKXY});
  TSBase.Add({&RGTypeRaskroy, &RGTypeKoef, &GBSave, &GBOther});

  pnDelPoint.Add({&cxTEDelPointVal, &LDelPointUnit});
  GBDelPoint.Add({&cxCBDelPoint, &pnDelPoint});
  pnMaxError.Add({&LMaxError, &cxTEMaxError, &LMaxErrorUnit});
  GBError.Add({&pnMaxError, &RGTypeError, &CBPrintError});
  TSError.Add({&GBDelPoint, &GBError});

  GBSummary.Add({&LNotPayS, &cxTENotPayS, &LNotPaySUnit, &LProcPay, &cxTEProcPayPolotno, &LProcPayUnit,
                 &CBVisibleRealPlochad, &CBIgnorPolMinWidth, &EMinWidthPol, &LMinWidthUnit});
  pnLenProfil.Add({&LLenProfil, &cxTELenProfil, &LLenProfilUnit});
  GBPerimetr.Add({&CBRoundPerim, &pnLenProfil, &CBVisibleRealPerim});
  TSCalc.Add({&RGTypeCalcUsadca, &LComment1, &LComment2, &GBSummary, &GBPerimetr, &RGVectorShov});

  GBPrintClient.Add({&LNameClient, &cxTENameBlankPrintClient, &CBPrintBaseGraph});
  GBPrintProizv.Add({&LNameProizv, &cxTENameBlankPrintProizv, &CBRotateEndPolotno, &RGTypeNamePolotna, &RGTypeSortXY,
                     &cxRGPositionXY});
  GBCountPrint.Add({&LCountPrintClient, &dxSECountPrintClient, &LCountPrintProizv, &dxSECountPrintProizv,
                    &cxCBViewDialogSelectPrinter});
  TSPrint.Add({&GBPrintClient, &GBPrintProizv, &GBCountPrint});

  // The settings path can change only through the folder button, which also writes the registry;
  // the catalogue path stays typable.
  cxBEPathSettings.SetReadOnly(true);
  cxBEPathSettings.Stretch = 1;
  cxBEPathFactura.Stretch = 1;
  pnPathSettings.Add({&cxBEPathSettings, &BPathSettings});
  GBPathSettings.Add({&pnPathSettings});
  pnPathFactura.Add({&cxBEPathFactura, &BPathFactura});
  GBPathFactura.Add({&pnPathFactura});
  // Only a listed language can be chosen, so ChosenLanguage always maps to an entry of
  // LanguageFiles.
  cxCBLanguage.Editable = false;
  GBLanguage.Add({&cxCBLanguage});
  TSData.Add({&GBPathSettings, &GBPathFactura, &GBLanguage});

  // The buttons keep to the right, as in any dialog.
  pnButtonsSpace.Stretch = 1;
  pnButtons.Add({&pnButtonsSpace, &cxBOk, &cxBCancel});
  Add({&PageControl, &pnButtons});

  // Hidden by the dialog's design; their settings still go back and forth.
  for (vx::Control* c : std::initializer_list<vx::Control*>{
           &RGTypeRaskroy, &GBSave, &CBUserArticul, &cxCBEditKXY, &GBDelPoint, &RGTypeCalcUsadca, &LComment1,
           &LComment2, &GBSummary, &RGVectorShov, &GBPrintProizv, &LCountPrintProizv, &dxSECountPrintProizv}) {
    // dxBarButton8Click still fills these hidden controls and reads them back on OK, so their
    // stored values pass through unchanged.
    c->SetVisible(false);
  }

  OnShow = [this] { FormShow(); };
  CBRoundPerim.OnClick = [this] { CBRoundPerimClick(); };
  cxCBViewDialogSelectPrinter.OnClick = [this] { cxCBViewDialogSelectPrinterClick(); };
  cxCBLanguage.OnChange = [this] { cxCBLanguagePropertiesChange(); };
  BPathSettings.OnClick = [this] { cxBEPathSettingsPropertiesButtonClick(); };
  BPathFactura.OnClick = [this] { cxBEPathFacturaPropertiesButtonClick(); };
  cxBOk.OnClick = [this] { cxBOkClick(); };
  // Cancel skips every check of cxBOkClick, and the main window then applies nothing.
  cxBCancel.OnClick = [this] { SetModalResult(vx::kIdCancel); };
}

// Checks six numeric edits in a fixed order and stops at the first whose text does not parse. It
// then warns with that field's current, language-dependent caption, switches to the field's page,
// focuses it and returns without a modal result, so the dialog stays open.
void TfmOptions::cxBOkClick() {
  const struct {
    const vx::TabSheet& Page;
    vx::Edit& Edit;
    const std::string& Name;
  } fields[] = {
      {TSError, cxTEDelPointVal, cxCBDelPoint.Caption()}, {TSError, cxTEMaxError, LMaxError.Caption()},
      {TSCalc, cxTENotPayS, LNotPayS.Caption()},          {TSCalc, cxTEProcPayPolotno, LProcPay.Caption()},
      {TSCalc, EMinWidthPol, CBIgnorPolMinWidth.Caption()}, {TSCalc, cxTELenProfil, LLenProfil.Caption()},
  };
  for (const auto& f : fields) {
    double value = 0;
    // A field that parses needs nothing more here; its value is read again by NumberOr in the main
    // window.
    if (vx::TryParseFloat(f.Edit.Text(), value)) continue;
    services_.MessageBox(FormatTemplate(GetMessageText(MessageTexts, kMessageNotANumber), {f.Name}),
                         GetMessageText(MessageCaptions, kCaptionWarning), vx::kMbOk | vx::kMbIconExclamation);
    // Finds the page's index by comparing addresses with each page of PageControl.
    for (int i = 0; i < PageControl.PageCount(); ++i)
      if (PageControl.Page(i) == &f.Page) PageControl.SetActivePageIndex(i);
    f.Edit.SetFocus();
    return;
  }
  // Answered No, the dialog stays open with the names to correct.
  if (!ConfirmStorableTexts(services_, MessageTexts, MessageCaptions,
                            {{FieldName(GBPrintClient.Caption(), LNameClient.Caption()), cxTENameBlankPrintClient.Text()},
                             {FieldName(GBPrintProizv.Caption(), LNameProizv.Caption()), cxTENameBlankPrintProizv.Text()}})) {
    return;
  }
  // Only this result makes ShowModal in dxBarButton8Click return kIdOk and apply the settings.
  SetModalResult(vx::kIdOk);
}

// Runs on every opening. The two click handlers come first, so the enabled state follows the check
// boxes dxBarButton8Click has just set. The labels then come from the current language file, and
// the unit captions from the main window's units.
void TfmOptions::FormShow() {
  PageControl.SetActivePageIndex(0);
  CBRoundPerimClick();
  cxCBViewDialogSelectPrinterClick();
  LoadLanguage(LanguageFile);
  LNotPaySUnit.SetCaption(UnitMetr2);
  LMinWidthUnit.SetCaption(UnitSm);
  LLenProfilUnit.SetCaption(UnitPogMetr);

  // File name of the language now in use; the list preselects the entry with this same file name.
  const std::string remembered = DefLanguage;
  // LanguageFiles is rebuilt on each show in step with `names`, so combo item i is the file
  // LanguageFiles[i].
  LanguageFiles.clear();
  std::vector<std::string> names;
  // Stays -1, which leaves the combo with no selection, when the current language file is not
  // among those listed.
  int selected = -1;
  const std::string folder = vx::JoinPath(ProgramDir, "Language");
  std::string bytes;
  // Without ListLanguage.txt the combo is left empty.
  if (vx::ReadFileBytes(std::filesystem::path(vx::JoinPath(folder, "ListLanguage.txt")), bytes)) {
    vx::LineReader reader(std::move(bytes));
    std::string file;
    while (reader.ReadLine(file)) {
      // A line that vx::IsPlainFileName rejects is skipped and never opened.
      if (!vx::IsPlainFileName(file)) continue;
      const vx::IniFile language{std::filesystem::path(vx::JoinPath(folder, file))};
      const std::string name = language.ReadString("Language", "Name", "");
      // A file of another Type, or with no Name, is left out entirely, so both lists stay the same
      // length.
      if (language.ReadString("Language", "Type", "") != kLanguageType || name.empty()) continue;
      // Taken before the push, so it is the index the new entry is about to get.
      if (file == remembered) selected = static_cast<int>(names.size());
      LanguageFiles.push_back(file);
      names.push_back(name);
    }
  }
  // Filling the list is no choice of the user's: the dialog keeps its labels.
  auto handler = std::move(cxCBLanguage.OnChange);
  cxCBLanguage.SetItems(std::move(names));
  cxCBLanguage.SetItemIndex(selected);
  cxCBLanguage.OnChange = std::move(handler);
}

// Each key the file lacks takes its built-in text from the table, so a partly translated file
// still labels every control.
void TfmOptions::LoadLanguage(const std::string& path) {
  const vx::IniFile ini{std::filesystem::path(path)};
  for (const OptionsLanguageKey& key : kOptionsKeys) key.Apply(*this, ini.ReadString("FormOptions", key.Key, key.Default));
}

std::string TfmOptions::ChosenLanguage() const {
  const int index = cxCBLanguage.ItemIndex();
  // Returns an empty name when nothing is selected; both callers treat empty as no choice.
  if (index < 0 || index >= static_cast<int>(LanguageFiles.size())) return {};
  return LanguageFiles[static_cast<std::size_t>(index)];
}

void TfmOptions::cxCBLanguagePropertiesChange() {
  const std::string file = ChosenLanguage();
  // Relabels the open dialog in the chosen language as a preview; the main window changes its
  // language only after OK.
  if (!file.empty()) LoadLanguage(vx::JoinPath(vx::JoinPath(ProgramDir, "Language"), file));
}

void TfmOptions::CBRoundPerimClick() {
  // The profile length and the real-perimeter box only matter, and are only editable, while
  // rounding to whole profiles is on.
  cxTELenProfil.SetEnabled(CBRoundPerim.Checked());
  CBVisibleRealPerim.SetEnabled(CBRoundPerim.Checked());
}

void TfmOptions::cxCBViewDialogSelectPrinterClick() {
  // Copy counts are editable only while the printer dialog is off.
  const bool copies = !cxCBViewDialogSelectPrinter.Checked();
  for (vx::Control* c : std::initializer_list<vx::Control*>{&dxSECountPrintClient, &dxSECountPrintProizv,
                                                            &LCountPrintClient, &LCountPrintProizv}) {
    c->SetEnabled(copies);
  }
}

void TfmOptions::BrowseFolder(vx::Edit& edit, const std::string& caption, const std::string& folderLabel,
                              const char* value) {
  // The picker starts at the edit's current text and shows the caption with the folder label in
  // brackets.
  const auto folder = services_.SelectFolder(caption + " (" + folderLabel + ")", edit.Text());
  // A cancelled picker leaves the edit and the registry untouched.
  if (!folder) return;
  edit.SetText(*folder);
  std::string error;
  // The registry is written at once, whether the dialog later ends with OK or Cancel. On failure
  // the edit still keeps the new folder, and only the error text is shown.
  if (!vx::WriteRegistryValue(platform_, kRegistryKey, value, *folder, &error)) {
    services_.MessageBox(error, vx::kApplicationTitle, vx::kMbOk | vx::kMbIconStop);
  }
}

void TfmOptions::cxBEPathSettingsPropertiesButtonClick() {
  // Same routine for both folder buttons; only the edit, the labels and the registry value name
  // differ.
  BrowseFolder(cxBEPathSettings, Caption1, Folder1, "PathSettings");
}

void TfmOptions::cxBEPathFacturaPropertiesButtonClick() {
  BrowseFolder(cxBEPathFactura, Caption2, Folder2, "PathFactura");
}

// --- the main window's side

void TfmMain::dxBarButton8Click() {
  // Copies every setting into the dialog before each showing, including those of hidden controls,
  // so the dialog always opens with the main window's current values.
  TfmOptions& o = *fmOptions;
  o.RGTypeRaskroy.SetItemIndex(TypeRaskroy);
  o.RGTypeKoef.SetItemIndex(KoefType);
  o.CBUserArticul.SetChecked(EnterArticul);
  o.cxCBEditKXY.SetChecked(DealerEditKXY);
  o.CBViewProcessGreateListDiagonal.SetChecked(ViewProcessGreateListDiagonal);
  o.cxCBDialogSaveLines.SetChecked(DialogSaveLines);
  // Stored inverted: the box asks not to repeat diagonals, so checked means AllLineInTreView is
  // false.
  o.CBAllLineInTreView.SetChecked(!AllLineInTreView);
  o.cxTEMaxError.SetText(NumberText(MaxError));
  o.RGTypeError.SetItemIndex(ErrorType);
  o.CBPrintError.SetChecked(PrintError);
  o.cxCBDelPoint.SetChecked(QDelPoint);
  o.cxTEDelPointVal.SetText(NumberText(VDelPoint));
  o.CBShowErrorTriangle.SetChecked(ErrorTriangle);
  o.CBSaveLogoProizInFile.SetChecked(SaveLogoProiz);
  o.CBSaveLogoDialerInFile.SetChecked(SaveLogoDialer);
  o.CBChangeDialerLogo.SetChecked(SaveLogoDialerChange);
  o.cxTENotPayS.SetText(NumberText(NotPayS));
  o.cxTEProcPayPolotno.SetText(NumberText(ProcPay));
  o.CBVisibleRealPlochad.SetChecked(VisibleRealPlochad);
  o.CBRoundPerim.SetChecked(RoundPerimetr);
  o.cxTELenProfil.SetText(NumberText(LenBaget));
  o.CBVisibleRealPerim.SetChecked(VisibleRealPerim);
  o.RGVectorShov.SetItemIndex(TypeLineVector);
  o.RGTypeCalcUsadca.SetItemIndex(TypeCalcUsadca);
  o.cxCBViewDialogSelectPrinter.SetChecked(PrintDialog);
  o.CBPrintBaseGraph.SetChecked(PrintBaseGraph);
  o.cxTENameBlankPrintClient.SetText(PrintClientName);
  o.cxTENameBlankPrintProizv.SetText(PrintProizvName);
  o.CBRotateEndPolotno.SetChecked(RotatePanels);
  o.CBIgnorPolMinWidth.SetChecked(IgnorPolMinWidth);
  o.EMinWidthPol.SetText(NumberText(MinWidthPol));
  o.RGTypeSortXY.SetItemIndex(TypeSortXY);
  o.cxRGPositionXY.SetItemIndex(PositionXY);
  o.RGTypeNamePolotna.SetItemIndex(TypeNamePolotna);
  o.dxSECountPrintClient.SetText(std::to_string(CountPrintClient));
  o.dxSECountPrintProizv.SetText(std::to_string(CountPrintProizv));
  o.cxBEPathSettings.SetText(PathSettings);
  o.cxBEPathFactura.SetText(PathFactura);
  // Context the dialog needs for labels, units and messages. The message tables are lent as plain
  // pointers that the main window keeps owning.
  o.ProgramDir = ProgramDir;
  o.LanguageFile = LanguageFile;
  o.DefLanguage = DefLanguage;
  o.ColorScheme = dxRibbon1.ColorScheme();
  o.UnitMetr2 = UnitMetr2;
  o.UnitSm = UnitSm;
  o.UnitPogMetr = UnitPogMetr;
  o.MessageTexts = MessageTexts.get();
  o.MessageCaptions = MessageCaptions.get();

  // Nothing below runs on Cancel, but UpdateMeasuresStatusBar at the end runs either way.
  if (o.ShowModal() == vx::kIdOk) {
    // The keys as they stand before OK: a file is written only when one of
    // them changes, so an untouched dialog leaves the shipped file in use.
    vx::IniFile before, beforeInFile;
    // The dialog's keys are snapshotted before any field changes. When a database is open, the
    // keys it has no column for are snapshotted as well.
    WriteDialogSettings(before, *this);
    if (DatabaseOpen()) WriteSettingsWithoutColumn(beforeInFile);
    // The old settings folder is kept so a move to another folder forces a write even with equal
    // keys.
    const std::string settingsFolder = PathSettings;
    const std::string language = o.ChosenLanguage();
    // An empty or unchanged choice keeps the current language; a new one reloads the main window's
    // labels before the settings are applied.
    if (!language.empty() && language != DefLanguage) {
      DefLanguage = language;
      LanguageFile = vx::JoinPath(vx::JoinPath(ProgramDir, "Language"), DefLanguage);
      LoadLanguage(LanguageFile);
    }
    TypeRaskroy = o.RGTypeRaskroy.ItemIndex();
    KoefType = o.RGTypeKoef.ItemIndex();
    EnterArticul = o.CBUserArticul.Checked();
    // The article edit on the ribbon shows only while manual article entry is on.
    dxBEArt.SetVisible(EnterArticul);
    DealerEditKXY = o.cxCBEditKXY.Checked();
    ViewProcessGreateListDiagonal = o.CBViewProcessGreateListDiagonal.Checked();
    DialogSaveLines = o.cxCBDialogSaveLines.Checked();
    // The edits in the new unit first: the combos' proposals read them.
    ShowStretchCoefficients();
    FillMaterialCombo({});

    // Each number uses NumberOr, so a field that no longer parses keeps the stored value.
    MaxError = NumberOr(o.cxTEMaxError, MaxError);
    PrintError = o.CBPrintError.Checked();
    // The construction error is recomputed only when its type really changed.
    if (o.RGTypeError.ItemIndex() != ErrorType) {
      ErrorType = o.RGTypeError.ItemIndex();
      ShowConstructionError();
    }
    QDelPoint = o.cxCBDelPoint.Checked();
    VDelPoint = NumberOr(o.cxTEDelPointVal, VDelPoint);
    ErrorTriangle = o.CBShowErrorTriangle.Checked();
    SaveLogoProiz = o.CBSaveLogoProizInFile.Checked();
    SaveLogoDialer = o.CBSaveLogoDialerInFile.Checked();
    SaveLogoDialerChange = o.CBChangeDialerLogo.Checked();
    // Runs after all three logo flags are stored, since it reads them.
    ShowDealerLogoControls();
    // The diagonal tree is rebuilt only when the inverted flag changed, e.g. checked before and
    // unchecked now.
    if (AllLineInTreView != !o.CBAllLineInTreView.Checked()) {
      AllLineInTreView = !o.CBAllLineInTreView.Checked();
      BuildDiagonalTree();
    }

    NotPayS = NumberOr(o.cxTENotPayS, NotPayS);
    ProcPay = NumberOr(o.cxTEProcPayPolotno, ProcPay);
    VisibleRealPlochad = o.CBVisibleRealPlochad.Checked();
    RoundPerimetr = o.CBRoundPerim.Checked();
    LenBaget = NumberOr(o.cxTELenProfil, LenBaget);
    VisibleRealPerim = o.CBVisibleRealPerim.Checked();
    TypeLineVector = o.RGVectorShov.ItemIndex();
    TypeCalcUsadca = o.RGTypeCalcUsadca.ItemIndex();
    PrintDialog = o.cxCBViewDialogSelectPrinter.Checked();
    PrintBaseGraph = o.CBPrintBaseGraph.Checked();
    PrintClientName = o.cxTENameBlankPrintClient.Text();
    PrintProizvName = o.cxTENameBlankPrintProizv.Text();
    RotatePanels = o.CBRotateEndPolotno.Checked();
    IgnorPolMinWidth = o.CBIgnorPolMinWidth.Checked();
    MinWidthPol = NumberOr(o.EMinWidthPol, MinWidthPol);
    TypeSortXY = o.RGTypeSortXY.ItemIndex();
    PositionXY = o.cxRGPositionXY.ItemIndex();
    TypeNamePolotna = o.RGTypeNamePolotna.ItemIndex();
    // Copy counts end up between 1 and 100, or keep the old count when the text does not parse.
    CountPrintClient = SpinValue(o.dxSECountPrintClient, CountPrintClient);
    CountPrintProizv = SpinValue(o.dxSECountPrintProizv, CountPrintProizv);
    PathSettings = o.cxBEPathSettings.Text();

    // The material catalogue reloads only when the catalogue folder changed.
    if (o.cxBEPathFactura.Text() != PathFactura) {
      PathFactura = o.cxBEPathFactura.Text();
      // The chosen material is a copy and keeps its values.
      LoadMaterialCatalogue();
      // The firm's textures replace the folder's catalogue again, or its
      // combo's rows would name materials of the other list.
      if (FirmEdition) LoadFirmTextures();
    }
    // The dialog's keys as they stand now, compared byte for byte with the snapshot taken before.
    vx::IniFile after;
    WriteDialogSettings(after, *this);
    // A changed settings folder counts as a change by itself, so the file is then written to the
    // new place even with unchanged keys.
    const bool moved = PathSettings != settingsFolder;
    // The database keeps its own settings row; what it has no column for
    // stays in the file, or it would be lost at the next start. Each is
    // written only when what it keeps changed.
    if (DatabaseOpen()) {
      // The database row is rewritten only when a dialog key changed.
      if (after.ToBytes() != before.ToBytes()) SaveSettingsToDatabase();
      vx::IniFile afterInFile;
      WriteSettingsWithoutColumn(afterInFile);
      // The file keeps only the keys the database has no column for, and is rewritten when those
      // changed or the folder moved.
      if (afterInFile.ToBytes() != beforeInFile.ToBytes() || moved)
        UpdateSettingsFile([this](vx::IniFile& ini) { WriteSettingsWithoutColumn(ini); });
    } else if (after.ToBytes() != before.ToBytes() || moved) {
      // Without a database, the file holds all of the dialog's keys and is written under the same
      // two conditions.
      UpdateSettingsFile([this](vx::IniFile& ini) { WriteDialogSettings(ini, *this); });
    }
    // Titles, print options and area rules show on the sheet at once.
    if (cxPageControl1.ActivePageIndex() == kPrintingPage) RefreshPrintPreview();
  }
  // Runs after Cancel too, so the status bar is refreshed whatever the dialog returned.
  UpdateMeasuresStatusBar();
}
