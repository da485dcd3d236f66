// The labels of the printed sheets (section "PrintBlank" of the language
// file) and the units they print; the built-in texts until a language loads.
#pragma once

#include <string>

// Holds every caption and unit text that the printed sheets draw, with one public string per key
// and no behaviour. Each string starts as a built-in Russian text, so a sheet prints readable
// labels even when no language has been applied; loading a language replaces them by assignment.
struct PrintLabels {
  std::string BlankCompany = "Компания";
  std::string BlankAdres = "Адрес";
  std::string BlankTel = "Телефон";
  std::string BlankNumZak = "№ заказа";
  std::string BlankDateZak = "Дата";
  std::string BlankClient = "Клиент";
  std::string BlankAdresClient = "Адрес клиента";
  std::string BlankZakazchik = "Заказчик";
  std::string BlankFactura = "Материал";
  std::string BlankGarpun = "Гарпун";
  std::string BlankEndPoint = "Последний угол";
  std::string BlankLines = "Стороны";
  std::string BlankDiagon = "Диагонали";
  std::string BlankDopForms = "Формы";
  std::string BlankVectorShov = "Направление швов";
  // Has the same default text as BlankMultS, but it is a separate key, so a language can word the
  // two differently.
  std::string BlankS = "Площадь";
  std::string BlankPPom = "Периметр помещения";
  std::string BlankPLineVirez = "Периметр прямолинейных вырезов";
  std::string BlankPCurvVirez = "Периметр криволинейных вырезов";
  std::string BlankPVirez = "Периметр вырезов";
  std::string BlankPCurv = "Периметр кривых";
  std::string BlankProfPerim = "Профиль по периметру";
  std::string BlankCountPoint = "Количество углов";
  std::string BlankProfMontage = "Профиль для монтажа";
  // A whole sentence printed as it stands, not a caption followed by a value.
  std::string BlankPrintComment = "Примечание: ниже указаны величины с учетом усадки";
  std::string BlankRashodPlenki = "Расход пленки";
  std::string BlankSPolotna = "Площадь полотна";
  std::string BlankSVirez = "Площадь вырезов";
  std::string BlankPGarpun = "Периметр гарпуна";
  std::string BlankTypeRaskroy1 = "Раскрой с лицевой стороны полотна";
  std::string BlankTypeRaskroy2 = "Раскрой с изнаночной стороны полотна";
  std::string BlankPolotno = "Полотно";
  std::string BlankCentrShov = "Выполнена центровка шва";
  std::string BlankMultiFact = "Выполнена комбинация цветов";
  std::string BlankOtrezoc = "Отрезок";
  std::string BlankOtstuLine = "Отступ от отрезка";
  // Together with BlankDown, this names the two directions of an offset from a segment
  // (BlankOtstuLine).
  std::string BlankUp = "Вверх";
  std::string BlankDown = "Вниз";
  std::string BlankUserComment = "Примечание";
  std::string BlankCountPage = "Количество листов";
  std::string BlankPageIz = "из";
  // The escaped quotes put literal double quotes into the default text around the function's name.
  std::string BlankOptimRaskroy = "Включена функция \"Оптимизация раскроя\"";
  std::string BlankRotatePolotno = "Полотно перевернуто на 180 градусов";
  std::string BlankLamp = "Светильник";
  std::string BlankBaseFig = "Базовая фигура";
  std::string BlankCircle = "Окружность";
  std::string BlankEllipse = "Эллипс";
  std::string BlankMFactura = "Фактура";
  std::string BlankWidth = "Ширина";
  // Kept apart from BlankS even though the default text is identical.
  std::string BlankMultS = "Площадь";
  std::string BlankKXY = "Коэф-т по";
  std::string BlankMultRashod = "Расход";
  std::string BlankSumBaseFact = "Площадь базовой фактуры";
  std::string BlankNameWidthFact = "Ширина полотна";
  std::string BlankInvertPotolok = "Чертеж отражен";
  // Units of the section "EdinIzmer" that only the sheets print.
  std::string UnitPogMetr = "п. м";
  std::string UnitShtuk = "шт.";
  std::string UnitSm = "см";
  // The print job's title, followed by " Velarix".
  std::string TextDocument = "Документ";
};
