// The controls of the main window, named as the logic names them, with the
// captions of the window's design (a language file may replace them).
#pragma once

#include "platform/chart.h"
#include "platform/controls.h"
#include "platform/ribbon.h"

using vx::ButtonStyle;

// A ribbon tab and the page it shows have the same number.
enum MainPage : int { kOrderPage = 0, kBaseDrawingPage = 1, kFormsPage = 2, kCuttingPage = 3, kPrintingPage = 4 };
// Pages of the form editors (cxPCTypeOption): the one-corner forms and the
// cut-outs, the two-corner kinds, the polygon cut-out, the drawing from a file.
enum OptionPage : int { kOptionFormPage = 0, kOptionTwoCornersPage = 1, kOptionPolygonPage = 2, kOptionFilePage = 3 };

// Every control of the main window is a member here. Each is built with its member name as a
// string, then, where given, a caption, a starting text, a list of items, a button style or a
// starting check. The groups follow the ribbon tabs and then the pages in MainPage order.
struct MainControls {
  // --- ribbon
  vx::Ribbon dxRibbon1{"dxRibbon1"};
  // The tabs are declared in MainPage order: dxRibbon1Tab1 is kOrderPage (0) and dxRibbon1Tab5 is
  // kPrintingPage (4). Their captions match cxTabSheet1 to cxTabSheet5.
  vx::RibbonTab dxRibbon1Tab1{"dxRibbon1Tab1", "Информация о заказе"};
  vx::RibbonTab dxRibbon1Tab2{"dxRibbon1Tab2", "Базовый чертеж"};
  vx::RibbonTab dxRibbon1Tab3{"dxRibbon1Tab3", "Дополнительные формы"};
  vx::RibbonTab dxRibbon1Tab4{"dxRibbon1Tab4", "Раскрой"};
  vx::RibbonTab dxRibbon1Tab5{"dxRibbon1Tab5", "Печать"};

  // tab 0: order information
  vx::RibbonGroup dxBMBarZakaz{"dxBMBarZakaz", "Заказ"};
  // Each RibbonGroup is followed by the controls listed under it, up to the next group.
  vx::Edit dxBENumZakaz{"dxBENumZakaz", "Номер"};
  vx::Edit dxDateZakaz{"dxDateZakaz", "Дата"};
  vx::RibbonGroup dxBMBarClient{"dxBMBarClient", "Клиент"};
  vx::Edit dxBEClient{"dxBEClient", "ФИО"};
  vx::Edit dxBEAdress{"dxBEAdress", "Адрес"};
  vx::Edit dxBETelClient{"dxBETelClient", "Телефон"};
  vx::Button dxBLBSelectClient{"dxBLBSelectClient", "Выбрать из БД"};
  vx::RibbonGroup dxBMBarFactura{"dxBMBarFactura", "Материал"};
  vx::ComboBox dxMaterial{"dxMaterial", "Материал"};
  vx::ComboBox dxBEArt{"dxBEArt", "Артикул"};
  // This is the only combo of the material group built with fixed items: invisible, visible or no
  // harpoon. The other combos are built empty.
  vx::ComboBox dxBCGarpun{"dxBCGarpun", "Гарпун", {"Невидимый", "Видимый", "Без гарпуна"}};
  vx::ComboBox dxBCArt{"dxBCArt", "Фотопечать"};
  vx::ComboBox dxBCProfil{"dxBCProfil", "Профиль"};
  vx::Button dxBLBSelectFactura{"dxBLBSelectFactura", "Выбрать из БД"};
  vx::RibbonGroup dxBMComments{"dxBMComments", "Примечания"};
  vx::Edit dxBECommentClient{"dxBECommentClient", "Для клиента"};
  vx::Edit dxBEComment{"dxBEComment", "Для производства"};

  // tab 1: base drawing
  vx::RibbonGroup dxBMBarPoints{"dxBMBarPoints", "Вершины"};
  // The two starting texts agree: three corners, the last of them C, as in a drawing A, B, C.
  vx::Edit dxBEWord{"dxBEWord", "Последний угол", "C"};
  vx::Edit dxBECountPoints{"dxBECountPoints", "Количество углов", "3"};
  vx::Button dxBBBuild{"dxBBBuild", "Применить"};
  // Check-style buttons are the ones read with Down() elsewhere, as the chart mouse code reads the
  // ruler and the seam buttons.
  vx::Button dxBLBUserEdit{"dxBLBUserEdit", "Ручное построение", ButtonStyle::Check};
  vx::RibbonGroup dxBMBarBaseEllipse{"dxBMBarBaseEllipse", "На основе эллипса"};
  vx::Edit dxBCountPointByEllipse{"dxBCountPointByEllipse", "Количество углов"};
  vx::Edit dxBR1ByEllipse{"dxBR1ByEllipse", "Первый радиус"};
  vx::Edit dxBR2ByEllipse{"dxBR2ByEllipse", "Второй радиус"};
  vx::Button dxBBuildByCircle{"dxBBuildByCircle", "Построить Эллипс"};
  vx::Button dxBBuildByPolCircle{"dxBBuildByPolCircle", "Построить Полуэллипс"};
  vx::RibbonGroup dxBMBarOprionOper{"dxBMBarOprionOper", "Операции"};
  vx::Button dxBBShags{"dxBBShags", "Построить пошагово"};
  // Mirroring is the only check button of the operations group; step-by-step building and rotation
  // are plain buttons.
  vx::Button dxBBInvert{"dxBBInvert", "Отразить", ButtonStyle::Check};
  vx::Button dxBBRotate{"dxBBRotate", "Повернуть"};
  vx::RibbonGroup dxBMBScale{"dxBMBScale", "Масштаб"};
  // Zoom in, zoom out and show the whole drawing.
  vx::Button dxBBZoomIn{"dxBBZoomIn", "Увеличить"};
  vx::Button dxBBZoomOut{"dxBBZoomOut", "Уменьшить"};
  vx::Button dxBBZoomAll{"dxBBZoomAll", "Весь чертеж"};

  // tab 2: additional forms
  vx::RibbonGroup dxBMBarOptionLine{"dxBMBarOptionLine", "Дополнительные стороны"};
  // Among the side forms, a kind button (triangle, rectangle, arc, rounding) is followed by its
  // direction buttons, outward and inward, and for two kinds also a cut. All are check buttons.
  vx::Button dxBTriangleInOut{"dxBTriangleInOut", "Треугольник", ButtonStyle::Check};
  vx::Button dxBOut{"dxBOut", "Наружу", ButtonStyle::Check};
  vx::Button dxBIn{"dxBIn", "Внутрь", ButtonStyle::Check};
  vx::Button dxBCut{"dxBCut", "Вырез", ButtonStyle::Check};
  vx::Button dxBRectInOut{"dxBRectInOut", "Прямоугольник", ButtonStyle::Check};
  vx::Button dxBOutRect{"dxBOutRect", "Наружу", ButtonStyle::Check};
  vx::Button dxBInRect{"dxBInRect", "Внутрь", ButtonStyle::Check};
  vx::Button dxBCutRectPM{"dxBCutRectPM", "Вырез", ButtonStyle::Check};
  // Delete a corner and cut a corner have no direction buttons.
  vx::Button dxBDelPoint{"dxBDelPoint", "Удалить угол", ButtonStyle::Check};
  vx::Button dxBCutPoint{"dxBCutPoint", "Срезать угол", ButtonStyle::Check};
  vx::Button dxBArc{"dxBArc", "Дуга", ButtonStyle::Check};
  vx::Button dxBOutArc{"dxBOutArc", "Наружу", ButtonStyle::Check};
  vx::Button dxBInArc{"dxBInArc", "Внутрь", ButtonStyle::Check};
  vx::Button dxBLBRoundPoint{"dxBLBRoundPoint", "Скруглить угол", ButtonStyle::Check};
  vx::Button dxBRoundAngleOut{"dxBRoundAngleOut", "Наружу", ButtonStyle::Check};
  vx::Button dxBRoundAngleIn{"dxBRoundAngleIn", "Внутрь", ButtonStyle::Check};
  // Adds a single point.
  vx::Button dxBLBNewPoint{"dxBLBNewPoint", "Точка", ButtonStyle::Check};
  vx::RibbonGroup dxBMBarVirez{"dxBMBarVirez", "Вырезы"};
  // The circle cut-out is followed by its variants circle and ellipse, just as the polygon cut-out
  // below is followed by hand entry and from file.
  vx::Button dxBCutEllipse{"dxBCutEllipse", "Круг", ButtonStyle::Check};
  vx::Button dxBBCircle{"dxBBCircle", "Круг", ButtonStyle::Check};
  vx::Button dxBBEllipse{"dxBBEllipse", "Эллипс", ButtonStyle::Check};
  vx::Button dxBCutPolygon{"dxBCutPolygon", "Многоугольник", ButtonStyle::Check};
  vx::Button dxBBPolygonUser{"dxBBPolygonUser", "Ручной ввод", ButtonStyle::Check};
  vx::Button dxBPolygonFile{"dxBPolygonFile", "Из файла...", ButtonStyle::Check};
  // A film cut and the ceiling-minus cut.
  vx::Button dxBRazrez{"dxBRazrez", "Разрез", ButtonStyle::Check};
  vx::Button dxBLBRazPotolok{"dxBLBRazPotolok", "Минус потолок", ButtonStyle::Check};
  vx::RibbonGroup dxBMOtherOptionForms{"dxBMOtherOptionForms", "Прочие"};
  // Level, curved section, wall shift and lamp. Lamps placed with the lamp button are dragged on
  // Chart2 by the lamp mouse code.
  vx::Button dxBLBUroven{"dxBLBUroven", "Уровень", ButtonStyle::Check};
  vx::Button dxBLArcManual{"dxBLArcManual", "Криволинейный участок", ButtonStyle::Check};
  vx::Button dxBLBMoveLine{"dxBLBMoveLine", "Сдвиг стены", ButtonStyle::Check};
  vx::Button dxBLBLamp{"dxBLBLamp", "Светильник", ButtonStyle::Check};

  // tab 3: cutting layout
  vx::RibbonGroup dxBMBarBeginParam{"dxBMBarBeginParam", "Начальные параметры"};
  // The segment the cutting layout is measured from.
  vx::ComboBox dxBCLineRaskr{"dxBCLineRaskr", "Относительно отрезка"};
  // Each Menu-style button is followed by a Separator with the same caption and then two edits,
  // each starting at "0".
  vx::Button dxBLBOtstupPoint{"dxBLBOtstupPoint", "Отступы от точек", ButtonStyle::Menu};
  vx::Separator dxBarSeparator4{"dxBarSeparator4", "Отступы от точек"};
  vx::Edit dxBEOtstupP1{"dxBEOtstupP1", "Отступ от точки", "0"};
  vx::Edit dxBEOtstupP2{"dxBEOtstupP2", "Отступ от точки", "0"};
  vx::Button dxBTypeOtstup{"dxBTypeOtstup", "Отступы шва от отрезка", ButtonStyle::Menu};
  vx::Separator dxBarSeparator3{"dxBarSeparator3", "Отступы шва от отрезка"};
  vx::Edit dxBEOtstupUp{"dxBEOtstupUp", "Отступить вверх", "0"};
  vx::Edit dxBEOtstupDown{"dxBEOtstupDown", "Отступить вниз", "0"};
  // Film width and the two stretch factors have no starting text.
  vx::Edit dxBEWidthPol{"dxBEWidthPol", "Ширина полотна (не растянутая)"};
  vx::Edit dxBEKoefRasX{"dxBEKoefRasX", "Коэффициент растяжения по X"};
  vx::Edit dxBEKoefRasY{"dxBEKoefRasY", "Коэффициент растяжения по Y"};
  // The seam mode of the cutting chart needs this button and dxBBUserMF down together. dxBBAutoMF
  // is its automatic choice.
  vx::Button dxBLBMultiFactura{"dxBLBMultiFactura", "Многофактурность", ButtonStyle::Check};
  vx::Button dxBBAutoMF{"dxBBAutoMF", "Автоматические швы", ButtonStyle::Check};
  vx::Button dxBBUserMF{"dxBBUserMF", "Пользовательские швы", ButtonStyle::Check};
  vx::RibbonGroup dxBMBarPolotVector{"dxBMBarPolotVector", "Расположение полотен"};
  // Six check buttons for placing the film: parallel or perpendicular to the segment, or a film or
  // seam centred on the segment or on the room.
  vx::Button dxBTypeRaskroy1{"dxBTypeRaskroy1", "Полотна параллельны отрезку", ButtonStyle::Check};
  vx::Button dxBTypeRaskroy2{"dxBTypeRaskroy2", "Полотна перпендикулярны отрезку", ButtonStyle::Check};
  vx::Button dxBTypeRaskroy3{"dxBTypeRaskroy3", "Полотно по центру отрезка", ButtonStyle::Check};
  vx::Button dxBTypeRaskroy4{"dxBTypeRaskroy4", "Шов по центру отрезка", ButtonStyle::Check};
  vx::Button dxBTypeRaskroy5{"dxBTypeRaskroy5", "Полотно по центру помещения", ButtonStyle::Check};
  vx::Button dxBTypeRaskroy6{"dxBTypeRaskroy6", "Шов по центру помещения", ButtonStyle::Check};

  // tab 4: printing
  vx::RibbonGroup dxBMBarPrint{"dxBMBarPrint", "Печать бланков"};
  // One check button per printed sheet: for the client, for installers, several for the maker, and
  // the coordinates table.
  vx::Button dxBPrinterClient{"dxBPrinterClient", "Для клиента", ButtonStyle::Check};
  vx::Button dxBPrintImageMontage{"dxBPrintImageMontage", "Для монтажников", ButtonStyle::Check};
  vx::Button dxBPrinterIspoln{"dxBPrinterIspoln", "Для производителя Раскрой", ButtonStyle::Check};
  vx::Button dxBPrinterIspolnPolotna{"dxBPrinterIspolnPolotna", "Для производителя Раскрой по полотнам", ButtonStyle::Check};
  vx::Button dxBPrinterIspolnKord{"dxBPrinterIspolnKord", "Для производителя Единый раскрой", ButtonStyle::Check};
  vx::Button dxBBPrintZakazProizv{"dxBBPrintZakazProizv", "Для производителя Рисунок", ButtonStyle::Check};
  vx::Button dxBPrinterIspolnTableKoord{"dxBPrinterIspolnTableKoord", "Таблица координат", ButtonStyle::Check};
  vx::RibbonGroup dxBarManager1Bar1{"dxBarManager1Bar1", "Настройки"};
  // Print, copy the drawing, and the client's and production templates.
  vx::Button dxBPrint{"dxBPrint", "Печатать"};
  vx::Button dxBCopyInClipboard{"dxBCopyInClipboard", "Копировать чертеж"};
  vx::Button dxBLBShablonClient{"dxBLBShablonClient", "Шаблон для клиента"};
  vx::Button dxBLBShablonProizv{"dxBLBShablonProizv", "Шаблон для производства"};
  // Stand on no ribbon bar.
  vx::Button dxBLBExport{"dxBLBExport", "Экспорт данных"};
  vx::Button dxBarLargeButton4{"dxBarLargeButton4", "Сохранить рисунок"};
  // These three have the same captions as cxBETextNamePoint, cxBETextLineLen and dxBViewDiagon's
  // diagonal entry in the options menu.
  vx::Button dxBWritePoint{"dxBWritePoint", "Подписывать углы", ButtonStyle::Check};
  vx::Button dxBViewDiagon{"dxBViewDiagon", "Показывать диагонали", ButtonStyle::Check};
  vx::Button dxBDrawLengthLinePrint{"dxBDrawLengthLinePrint", "Подписывать длины сторон", ButtonStyle::Check};
  // The corner a point is inserted after; a dragged corner's name lands here.
  vx::Edit dxBENamePointAfterInsert{"dxBENamePointAfterInsert", "после"};

  // The ruler, beside the options on every tab; "Длина:" only while it is on.
  vx::Button dxBRuler{"dxBRuler", "Линейка", ButtonStyle::Check};
  // LRuler is built with no caption. A press on empty space clears it with an empty caption.
  vx::Label dxBarStatic2{"dxBarStatic2", "Длина:"};
  vx::Label LRuler{"LRuler"};

  // application menu
  vx::Button dxBarLargeButton1{"dxBarLargeButton1", "Новый"};
  vx::Button dxBarLargeButton2{"dxBarLargeButton2", "Открыть"};
  vx::Button dxBarLargeButton3{"dxBarLargeButton3", "Сохранить"};
  vx::Button dxBarLargeButton18{"dxBarLargeButton18", "Сохранить как..."};
  vx::Button dxBExit{"dxBExit", "Выход"};

  // options menu
  vx::Button dxBarSubItemOptions{"dxBarSubItemOptions", "Настройки", ButtonStyle::Menu};
  // Options menu check buttons: label corners, side lengths, diagonal lengths and films.
  vx::Button cxBETextNamePoint{"cxBETextNamePoint", "Подписывать углы", ButtonStyle::Check};
  vx::Button cxBETextLineLen{"cxBETextLineLen", "Подписывать длины сторон", ButtonStyle::Check};
  vx::Button cxBETextLenDiagonal{"cxBETextLenDiagonal", "Подписывать длины диагонали", ButtonStyle::Check};
  vx::Button dxBNamePointRasskroy{"dxBNamePointRasskroy", "Подписывать полотна", ButtonStyle::Check};
  vx::Button dxBarSubItem11{"dxBarSubItem11", "Сетка", ButtonStyle::Menu};
  vx::Button dxBBShowSetka{"dxBBShowSetka", "Показывать сетку", ButtonStyle::Check};
  // The grid step starts at "30".
  vx::Edit dxBEShagSetki{"dxBEShagSetki", "Шаг сетки", "30"};
  vx::Button dxBarSubItem12{"dxBarSubItem12", "Варианты печатных форм для координат", ButtonStyle::Menu};
  // The three layouts of the coordinates print form are check buttons.
  vx::Button dxBBPrintXYVar1{"dxBBPrintXYVar1", "Вариант 1 - \"Табличный\"", ButtonStyle::Check};
  vx::Button dxBBPrintXYVar2{"dxBBPrintXYVar2", "Вариант 2 - \"В строчку\"", ButtonStyle::Check};
  vx::Button dxBBPrintXYVar3{"dxBBPrintXYVar3", "Вариант 3", ButtonStyle::Check};
  vx::Button dxBBOptimizeRaskroy{"dxBBOptimizeRaskroy", "Оптимизация раскроя", ButtonStyle::Check};
  vx::Button dxBarButton8{"dxBarButton8", "Настройки..."};

  // help menu
  vx::Button dxBarSubItem1{"dxBarSubItem1", "Справка", ButtonStyle::Menu};
  // Help, about, the program's site, mail to the developer, and after a separator the maker's
  // site.
  vx::Button dxBarLargeButton11{"dxBarLargeButton11", "Справка"};
  vx::Button dxBarLargeButton12{"dxBarLargeButton12", "О программе..."};
  vx::Button dxBarLargeButton13{"dxBarLargeButton13", "Сайт программы"};
  vx::Button dxBarLargeButton14{"dxBarLargeButton14", "Письмо разработчику"};
  vx::Separator dxBarSeparatorHelp{"dxBarSeparatorHelp"};
  vx::Button dxBLBSite{"dxBLBSite", "Сайт производителя"};

  // --- pages
  vx::PageControl cxPageControl1{"cxPageControl1"};
  // The five page sheets, with the same captions as the ribbon tabs.
  vx::TabSheet cxTabSheet1{"cxTabSheet1", "Информация о заказе"};
  vx::TabSheet cxTabSheet2{"cxTabSheet2", "Базовый чертеж"};
  vx::TabSheet cxTabSheet3{"cxTabSheet3", "Дополнительные формы"};
  vx::TabSheet cxTabSheet4{"cxTabSheet4", "Раскрой"};
  vx::TabSheet cxTabSheet5{"cxTabSheet5", "Печать"};

  // page 0: order information
  vx::PageControl PCInfoZakaz{"PCInfoZakaz"};
  vx::TabSheet tsInfoZakaz{"tsInfoZakaz"};
  vx::TabSheet tsInfoZakazFirm{"tsInfoZakazFirm"};
  // Panels built with LayoutKind::Horizontal lay their children in a row. An empty caption {}
  // gives no title.
  vx::Panel pnInfoColumns{"pnInfoColumns", {}, vx::LayoutKind::Horizontal};
  vx::Panel cxGBProizv{"cxGBProizv", "Производитель"};
  vx::Label cxLPName{"cxLPName", "Название:"};
  vx::Edit cxTENameIspoln{"cxTENameIspoln"};
  vx::Label cxLabel2{"cxLabel2", "Название для печати:"};
  vx::Edit cxTENamePrintIspoln{"cxTENamePrintIspoln"};
  vx::Label cxLabel3{"cxLabel3", "Адрес:"};
  vx::Edit cxTEAdressIspoln{"cxTEAdressIspoln"};
  vx::Label cxLabel4{"cxLabel4", "Телефон:"};
  vx::Edit cxTETelIspoln{"cxTETelIspoln"};
  vx::Label cxLabel5{"cxLabel5", "Логотип:"};
  vx::Edit cxBELogoIspoln{"cxBELogoIspoln"};
  // Each logo has a path edit, a check box and an image preview.
  vx::CheckBox CBLogoIspoln{"CBLogoIspoln", "Логотип"};
  vx::Image cxILogoIspoln{"cxILogoIspoln"};
  vx::Button cxBSaveIspoln{"cxBSaveIspoln", "Исправить"};
  vx::Panel cxGBDialer{"cxGBDialer", "Дилер"};
  vx::Label cxLabel6{"cxLabel6", "Название:"};
  vx::Edit cxTENameDialer{"cxTENameDialer"};
  vx::Label cxLabel7{"cxLabel7", "Название для печати:"};
  vx::Edit cxTENamePrintDialer{"cxTENamePrintDialer"};
  vx::Label cxLabel9{"cxLabel9", "Адрес:"};
  vx::Edit cxTEAdressDialer{"cxTEAdressDialer"};
  vx::Label cxLabel10{"cxLabel10", "Телефон:"};
  vx::Edit cxTETelDialer{"cxTETelDialer"};
  vx::Label cxLLogoDialer{"cxLLogoDialer", "Логотип:"};
  vx::Edit cxBELogoDialer{"cxBELogoDialer"};
  // The logo edit's own button: picks the dealer's picture.
  vx::Button cxBELogoDialerButton{"cxBELogoDialerButton", "Выбрать..."};
  vx::CheckBox CBLogoDialer{"CBLogoDialer", "Логотип"};
  vx::Image cxILogoDialer{"cxILogoDialer"};
  vx::Button cxBSaveDialer{"cxBSaveDialer", "Исправить"};
  vx::Panel cxGBPreview{"cxGBPreview", "Предварительный просмотр чертежа"};
  // A chart that previews the drawing on the order page.
  vx::Chart Chart4{"Chart4"};
  vx::Panel cxGBListZakaz{"cxGBListZakaz", "Список заказов"};
  vx::Button dxBBAllList{"dxBBAllList", "Справочники..."};
  // The order database: the order list with its status filter, the rooms
  // of the selected order and the dealer picker.
  vx::ComboBox cxCBStatus{"cxCBStatus", "Статус", {"Новые", "На вополнении", "Выполненные", "Все"}};
  // A ListView is built with its column headers.
  vx::ListView cxGrid1DBTableView1{"cxGrid1DBTableView1", {"№ заказа", "Дата", "ФИО клиента", "Адрес", "Телефон"}};
  vx::Panel pnOrderButtons{"pnOrderButtons", {}, vx::LayoutKind::Horizontal};
  // Add and delete an order.
  vx::Button cxButton1{"cxButton1", "Догбавить"};
  vx::Button cxButton3{"cxButton3", "Удалить"};
  vx::Panel cxGBPotolok{"cxGBPotolok", "Список потолков в заказе"};
  vx::ListView cxGrid2DBTableView1{"cxGrid2DBTableView1", {"Название помещения", "Углов", "Гарпун", "Примечание"}};
  vx::Label cxLNamePotolok{"cxLNamePotolok", "Название помещения"};
  vx::Edit cxCBNamePotolok{"cxCBNamePotolok"};
  vx::Panel pnRoomButtons{"pnRoomButtons", {}, vx::LayoutKind::Horizontal};
  // Add, rename and delete a room of the order.
  vx::Button cxBAddPotolok{"cxBAddPotolok", "Добавить"};
  vx::Button cxBEditPotolok{"cxBEditPotolok", "Переименовать"};
  vx::Button cxBDelPotolok{"cxBDelPotolok", "Удалить"};
  vx::Button cxBSelectDialer{"cxBSelectDialer", "Выбрать дилера"};

  // page 1: base drawing
  vx::Panel pnBaseDrawing{"pnBaseDrawing", {}, vx::LayoutKind::Horizontal};
  // The base drawing chart. Its mouse messages go through Chart1WindowProc and Chart1MouseMove.
  vx::Chart Chart1{"Chart1"};
  vx::Panel cxGroupBox1{"cxGroupBox1", "Размеры"};
  vx::Label Label3{"Label3", "Сторона:"};
  // A side's name (starting "AB") and its length (starting "0"), applied together with the button
  // after them.
  vx::Edit ENameLine{"ENameLine", {}, "AB"};
  vx::Label Label4{"Label4", "Длина:"};
  vx::Edit ELenLine{"ELenLine", {}, "0"};
  vx::Button cxBEditValueLine{"cxBEditValueLine", "Применить"};
  vx::Label LCalcError{"LCalcError", "Погрешность:"};
  // Undo and redo of the base drawing's edits, above the sides table.
  vx::Panel pnBackEdit{"pnBackEdit", {}, vx::LayoutKind::Horizontal};
  // Undo and redo arrows.
  vx::Button cxBBackEdit{"cxBBackEdit", "↶"};
  vx::Button cxBBackBackEdit{"cxBBackBackEdit", "↷"};
  vx::Label LUnKnowPoints{"LUnKnowPoints"};
  // Four views of the sides: table, tree, coordinates and angles.
  vx::PageControl PCLines{"PCLines"};
  vx::TabSheet cxTabSheet6{"cxTabSheet6", "Таблица"};
  vx::TabSheet cxTabSheet7{"cxTabSheet7", "Дерево"};
  vx::TabSheet cxTabSheet8{"cxTabSheet8", "Координаты"};
  vx::TabSheet cxTabSheet9{"cxTabSheet9", "Углы"};
  // Stands for the sides grid, with its three columns.
  vx::ListView cxLVLines{"cxLVLines", {"№ п/п", "Сторона", "Длина", "Погрешность"}};
  // The diagonal tree: the sides, each opening to the diagonals from its first corner.
  vx::Panel pnTreeButtons{"pnTreeButtons", {}, vx::LayoutKind::Horizontal};
  vx::Button cxBFullExpand{"cxBFullExpand", "Развернуть все"};
  vx::Button cxBFullCollapse{"cxBFullCollapse", "Свернуть все"};
  vx::TreeView TVSLine{"TVSLine"};
  // Stands for the coordinates grid.
  vx::ListView cxLVCoords{"cxLVCoords", {"Угол", "X", "Y"}};
  // Stands for the angles grid; below it the angle to give at its corner.
  vx::ListView cxLVAngles{"cxLVAngles", {"№", "Угол", "Градус"}};
  vx::Panel pnAngle{"pnAngle", {}, vx::LayoutKind::Horizontal};
  // The angle starts at "0". The three buttons beside it are captioned 45, 90 and 180 degrees.
  vx::Edit EAngle{"EAngle", {}, "0"};
  vx::Button cxBApplyAngle{"cxBApplyAngle", "Применить"};
  vx::Button cxB45G{"cxB45G", "45"};
  vx::Button cxB90G{"cxB90G", "90"};
  vx::Button cxB180G{"cxB180G", "180"};
  // Built checked, like CBOnePage. The shape is rebuilt as values are typed.
  vx::CheckBox CBAutoBuild{"CBAutoBuild", "Строить при вводе значения", true};

  // page 2: additional forms
  vx::Panel pnForms{"pnForms", {}, vx::LayoutKind::Horizontal};
  // The forms chart, where lamps are grabbed by either mouse button in Chart2WindowProc.
  vx::Chart Chart2{"Chart2"};
  vx::Panel pnFormsSide{"pnFormsSide"};
  vx::Panel cxGBParam{"cxGBParam", "Размеры"};
  // The editors of the chosen tool; only the tools switch its pages, so it
  // shows no tabs.
  vx::PageControl cxPCTypeOption{"cxPCTypeOption"};
  // The sheets are declared in OptionPage order: tsOptionForm is kOptionFormPage (0) and
  // tsOptionFile is kOptionFilePage (3).
  vx::TabSheet tsOptionForm{"tsOptionForm"};
  vx::TabSheet tsOptionTwoCorners{"tsOptionTwoCorners"};
  vx::TabSheet tsOptionPolygon{"tsOptionPolygon"};
  vx::TabSheet tsOptionFile{"tsOptionFile"};
  // One row per editor, its label before it; the tools relabel and enable them.
  vx::Panel pnNamePoint{"pnNamePoint", {}, vx::LayoutKind::Horizontal};
  // Each label has the same caption as the editor it stands before.
  vx::Label LNamePoint{"LNamePoint", "Угол"};
  vx::ComboBox dxENamePoint{"dxENamePoint", "Угол"};
  vx::Panel pnNamePoint2{"pnNamePoint2", {}, vx::LayoutKind::Horizontal};
  vx::Label LNamePoint2{"LNamePoint2", "Угол"};
  vx::ComboBox dxENamePoint2{"dxENamePoint2", "Угол"};
  vx::Panel pnCountPoint{"pnCountPoint", {}, vx::LayoutKind::Horizontal};
  vx::Label LCountPoint{"LCountPoint", "Кол-во точек"};
  // The corner count starts at "4" here and at "3" for the polygon cut-out below.
  vx::Edit cxSECountPoint{"cxSECountPoint", "Кол-во точек", "4"};
  vx::Panel pnL1{"pnL1", {}, vx::LayoutKind::Horizontal};
  vx::Label LL1{"LL1", "Отступ L1"};
  vx::Edit dxEL1{"dxEL1", "Отступ L1", "0"};
  vx::Panel pnL2{"pnL2", {}, vx::LayoutKind::Horizontal};
  vx::Label LL2{"LL2", "Отступ L2"};
  vx::Edit dxEL2{"dxEL2", "Отступ L2", "0"};
  vx::Panel pnL3{"pnL3", {}, vx::LayoutKind::Horizontal};
  vx::Label LL3{"LL3", "Отступ L3"};
  vx::Edit dxEL3{"dxEL3", "Отступ L3", "0"};
  vx::Panel pnA{"pnA", {}, vx::LayoutKind::Horizontal};
  vx::Label LA{"LA", "Сторона A"};
  vx::Edit dxEA{"dxEA", "Сторона A", "0"};
  vx::Panel pnB{"pnB", {}, vx::LayoutKind::Horizontal};
  vx::Label LB{"LB", "Сторона B"};
  vx::Edit dxEB{"dxEB", "Сторона B", "0"};
  vx::Panel pnC{"pnC", {}, vx::LayoutKind::Horizontal};
  vx::Label LC{"LC", "Сторона C"};
  vx::Edit dxEC{"dxEC", "Сторона C", "0"};
  // Offsets measured from one point or from two points.
  vx::RadioGroup cxRGTypeOtstup{"cxRGTypeOtstup", "Варианты отступов", {"От одной точки", "От двух точек"}};
  // What the pressed tool's dimensions mean, drawn.
  vx::Image ImageOption{"ImageOption"};
  // Editors of the two-corner kinds (film cut, level, wall shift, curved
  // section), on their own page.
  vx::Panel pnCBP1{"pnCBP1", {}, vx::LayoutKind::Horizontal};
  vx::Label LCBP1{"LCBP1", "Угол X1"};
  // The two corners that the two-corner kinds are placed between, with their two offsets.
  vx::ComboBox cxCBP1{"cxCBP1", "Угол X1"};
  vx::Panel pnCBP2{"pnCBP2", {}, vx::LayoutKind::Horizontal};
  vx::Label LCBP2{"LCBP2", "Угол X2"};
  vx::ComboBox cxCBP2{"cxCBP2", "Угол X2"};
  vx::Panel pnEL1{"pnEL1", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLabel12{"cxLabel12", "Отступ L1"};
  vx::Edit cxEL1{"cxEL1", "Отступ L1", "0"};
  vx::Panel pnEL2{"pnEL2", {}, vx::LayoutKind::Horizontal};
  vx::Label Label6{"Label6", "Отступ L2"};
  vx::Edit cxEL2{"cxEL2", "Отступ L2", "0"};
  // The polygon cut-out's editors, on their own page: the anchor, the
  // corner count, the placing offsets and the tree of the hole's lines.
  vx::Panel pnPointByPolygon{"pnPointByPolygon", {}, vx::LayoutKind::Horizontal};
  vx::Label LPointByPolygon{"LPointByPolygon", "Угол"};
  // Two corner pickers share the one anchor row.
  vx::ComboBox cxCBPointByPolygon{"cxCBPointByPolygon", "Угол"};
  vx::ComboBox cxCBPointByPolygon2{"cxCBPointByPolygon2", "Угол"};
  vx::Panel pnCountPointByPolygon{"pnCountPointByPolygon", {}, vx::LayoutKind::Horizontal};
  vx::Label LCountPointByPolygon{"LCountPointByPolygon", "Кол-во точек"};
  vx::Edit cxSECountPointByPolygon{"cxSECountPointByPolygon", "Кол-во точек", "3"};
  vx::Panel pnL1ByPolygon{"pnL1ByPolygon", {}, vx::LayoutKind::Horizontal};
  vx::Label LL1ByPolygon{"LL1ByPolygon", "Отступ L1"};
  vx::Edit dxEL1ByPolygon{"dxEL1ByPolygon", "Отступ L1", "0"};
  vx::Panel pnL2ByPolygon{"pnL2ByPolygon", {}, vx::LayoutKind::Horizontal};
  vx::Label LL2ByPolygon{"LL2ByPolygon", "Отступ L2"};
  vx::Edit dxEL2ByPolygon{"dxEL2ByPolygon", "Отступ L2", "0"};
  vx::Panel pnL3ByPolygon{"pnL3ByPolygon", {}, vx::LayoutKind::Horizontal};
  vx::Label LL3ByPolygon{"LL3ByPolygon", "Отступ L3"};
  vx::Edit dxEL3ByPolygon{"dxEL3ByPolygon", "Отступ L3", "0"};
  // The hole's lines. A line is picked here, and its name and length are edited in the row below
  // and applied.
  vx::TreeView TVLinesByPolygon{"TVLinesByPolygon"};
  vx::Panel pnLineByPolygon{"pnLineByPolygon", {}, vx::LayoutKind::Horizontal};
  vx::Edit ENameLineByPolygon{"ENameLineByPolygon", "Сторона"};
  vx::Edit ELenLineByPolygon{"ELenLineByPolygon", "Длина"};
  vx::Button cxBApplyByPolygon{"cxBApplyByPolygon", "Применить"};
  // The drawing from another ceiling file: its anchors and distances.
  vx::Panel pnNameP1{"pnNameP1", {}, vx::LayoutKind::Horizontal};
  vx::Label LNameP1{"LNameP1", "Угол X1"};
  // The two corners the file drawing is tied to, followed by three offsets that start at "0".
  vx::ComboBox cxCBNameP1{"cxCBNameP1", "Угол X1"};
  vx::Panel pnNameP2{"pnNameP2", {}, vx::LayoutKind::Horizontal};
  vx::Label LNameP2{"LNameP2", "Угол X2"};
  vx::ComboBox cxCBNameP2{"cxCBNameP2", "Угол X2"};
  vx::Panel pnTEL1{"pnTEL1", {}, vx::LayoutKind::Horizontal};
  vx::Label LTEL1{"LTEL1", "Отступ L1"};
  vx::Edit cxTEL1Raznost{"cxTEL1Raznost", "Отступ L1", "0"};
  vx::Panel pnTEL2{"pnTEL2", {}, vx::LayoutKind::Horizontal};
  vx::Label LTEL2{"LTEL2", "Отступ L2"};
  vx::Edit cxTEL2Raznost{"cxTEL2Raznost", "Отступ L2", "0"};
  vx::Panel pnTEL3{"pnTEL3", {}, vx::LayoutKind::Horizontal};
  vx::Label LTEL3{"LTEL3", "Отступ L3"};
  vx::Edit cxTEL3Raznost{"cxTEL3Raznost", "Отступ L3", "0"};
  // RebuildResultPolygon ends with FillFormsList, which writes this list's captions from the
  // cutting contour.
  vx::ListView cxListView1{"cxListView1", {"Дополнительные формы"}};
  vx::Panel pnFigButtons{"pnFigButtons", {}, vx::LayoutKind::Horizontal};
  // Add a form, apply changes to the selected form, or delete it.
  vx::Button cxBAddFig{"cxBAddFig", "Добавить"};
  vx::Button cxBEditFig{"cxBEditFig", "Применить изменения"};
  vx::Button cxBDelFig{"cxBDelFig", "Удалить"};

  // page 3: cutting layout
  vx::Panel pnCutting{"pnCutting", {}, vx::LayoutKind::Horizontal};
  // The cutting chart. Seam points are added, dragged and removed here in Chart3WindowProc.
  vx::Chart Chart3{"Chart3"};
  vx::Panel cxGBMultiFactura{"cxGBMultiFactura", "Настройки многофактурности"};
  // Materials are assigned to films from top to bottom or from bottom to top.
  vx::RadioGroup cxRGTypePolotna{"cxRGTypePolotna", "Привязка фактур к полотнам", {"Сверху вниз", "Снизу вверх"}};
  // Number, material and width of each film.
  vx::ListView cxLVMultiFact{"cxLVMultiFact", {"№ п/п", "Фактура", "Ширина"}};
  // The user-seams page of the box: the hand-drawn pieces and their regions.
  vx::Panel cxGBUserMFOper{"cxGBUserMFOper", "Операции"};
  vx::Panel pnPolButtons{"pnPolButtons", {}, vx::LayoutKind::Horizontal};
  vx::Panel pnPolOrder{"pnPolOrder", {}, vx::LayoutKind::Horizontal};
  vx::Panel pnPolFactura{"pnPolFactura", {}, vx::LayoutKind::Horizontal};
  vx::Panel pnPolArticul{"pnPolArticul", {}, vx::LayoutKind::Horizontal};
  // Add, move up, move down, delete and clear the hand-drawn pieces.
  vx::Button cxBPolEdit{"cxBPolEdit", "Добавить"};
  vx::Button cxBPolUp{"cxBPolUp", "Вверх"};
  vx::Button cxBPolDown{"cxBPolDown", "Вниз"};
  vx::Button cxBPolDel{"cxBPolDel", "Удалить"};
  vx::Button cxBPolClear{"cxBPolClear", "Очистить"};
  vx::Label LPolFactura{"LPolFactura", "Фактура"};
  vx::ComboBox cxCBPolFactura{"cxCBPolFactura", "Фактура"};
  vx::Label LPolArticul{"LPolArticul", "Артикул"};
  vx::Edit cxTEPolArticul{"cxTEPolArticul", "Артикул"};
  vx::TreeView TVMFUser{"TVMFUser"};
  // The box's pages, their tabs hidden: 0 the materials of automatic seams,
  // 1 the hand-drawn pieces.
  vx::PageControl cxPCMultifact{"cxPCMultifact"};
  vx::TabSheet cxTSMultiFactAuto{"cxTSMultiFactAuto"};
  vx::TabSheet cxTSMultiFactUser{"cxTSMultiFactUser"};
  vx::Panel pnMFFact3{"pnMFFact3", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLMFFact3{"cxLMFFact3", "Фактура"};
  vx::ComboBox cxCBFacturaM{"cxCBFacturaM"};
  vx::Panel pnMFArticul3{"pnMFArticul3", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLMFArticul3{"cxLMFArticul3", "Артикул"};
  vx::Edit cxCBArticulM{"cxCBArticulM"};
  // Where the automatic-seams page takes its material from, tabs hidden:
  // 0 the catalogue, 1 the order database, 2 the firm catalogue.
  vx::PageControl cxPCMultyFact{"cxPCMultyFact"};
  vx::TabSheet cxTSMultyFactFile{"cxTSMultyFactFile"};
  vx::TabSheet cxTSMultyFactDB{"cxTSMultyFactDB"};
  vx::TabSheet cxTSMultyFactFirm{"cxTSMultyFactFirm"};
  vx::Panel pnMFDBFact{"pnMFDBFact", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLMFDBFact{"cxLMFDBFact", "Фактура"};
  vx::ComboBox cxDBCBFacturaMF{"cxDBCBFacturaMF", "Фактура"};
  vx::Panel pnMFDBArticul{"pnMFDBArticul", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLMFDBArticul{"cxLMFDBArticul", "Артикул"};
  vx::ComboBox cxDBCBArticulMF{"cxDBCBArticulMF", "Артикул"};
  vx::Panel pnMFWidth{"pnMFWidth", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLabel26{"cxLabel26", "Ширина"};
  // The width of the chosen material.
  vx::Edit cxTEWidthFact{"cxTEWidthFact"};
  vx::Panel pnMultFactButtons{"pnMultFactButtons", {}, vx::LayoutKind::Horizontal};
  // Add, apply width, delete and clear.
  vx::Button cxBAddMultFact{"cxBAddMultFact", "Добавить"};
  vx::Button cxBEditWidthFact{"cxBEditWidthFact", "Применить"};
  vx::Button cxBDelFactura{"cxBDelFactura", "Удалить"};
  vx::Button cxBClearMultFact{"cxBClearMultFact", "Очистить"};

  // page 4: printing
  vx::Panel pnPrint{"pnPrint", {}, vx::LayoutKind::Horizontal};
  vx::Panel pnPreview{"pnPreview"};
  vx::PageControl PCPrinterMode{"PCPrinterMode"};
  // Client and production previews, each showing one of the two images below.
  vx::TabSheet tsPreviewClient{"tsPreviewClient"};
  vx::TabSheet tsPreviewProizv{"tsPreviewProizv"};
  vx::Image SBNewImage{"SBNewImage"};
  vx::Image SBProizNew{"SBProizNew"};
  vx::Panel pnPages{"pnPages", {}, vx::LayoutKind::Horizontal};
  // Page back and forward. The page label starts at "1/1".
  vx::Button cxBPrev{"cxBPrev", "<"};
  vx::Button cxBNext{"cxBNext", ">"};
  vx::Label LNumPage{"LNumPage", "1/1"};
  vx::Label LNullPointMontage{"LNullPointMontage", "Нулевая точка:"};
  vx::Panel pnPrintOptions{"pnPrintOptions"};
  // Built checked: drawing and coordinates on one sheet.
  vx::CheckBox CBOnePage{"CBOnePage", "На одном листе (чертеж и координаты)", true};
  // Side lengths split per film or written whole.
  vx::RadioGroup cxRGTypeLenLine{"cxRGTypeLenLine", "Подпись сторон", {"Разбивать на полотна", "Стороны целиком"}};
  // The zero corner of the installers' sheet; the corner-name refresh fills it.
  vx::ComboBox cxCBNullPointMontage{"cxCBNullPointMontage", "Нулевая точка"};
  // Print the coordinates of points and lamps.
  vx::CheckBox cxCBPrintXYPointLamp{"cxCBPrintXYPointLamp", "Выводить координаты точек и светильников"};
  // The workshop sheets' print settings: diagonals of the single layout,
  // panels turned on the per-panel sheet. Never shown, like those sheets.
  vx::Panel PSettingPrint{"PSettingPrint", "Настройки печати"};
  vx::CheckBox cxCBBaseDiagon{"cxCBBaseDiagon", "Базовые диагонали"};
  // Diagonals to print, with a reset button.
  vx::CheckListBox cxCLBPointDiag{"cxCLBPointDiag", "Диагонали"};
  vx::Button cxBClearDiagon{"cxBClearDiagon", "Сбросить"};
  // Films to turn, with a reset button.
  vx::CheckListBox cxCLBRotatePolotna{"cxCLBRotatePolotna", "Полотна"};
  vx::Button cxBClearPolotna{"cxBClearPolotna", "Сбросить"};

  // --- status bar: area, then the perimeters
  // The last panel says when forms of the drawing are not applied.
  vx::StatusBar dxRibbonStatusBar1{"dxRibbonStatusBar1", 5};
};
