// The controls of the firm edition's order panel. The panel is laid out only
// in the firm edition; the ceiling-file reader fills it in every edition.
#pragma once

#include "firm/labelledrows.h"
#include "platform/controls.h"

struct FirmOrderControls {
  vx::Panel cxGBFirmZakaz{"cxGBFirmZakaz", "Заказ"};
  vx::Edit TENumZakaz{"TENumZakaz", "Номер"};
  vx::Edit DEDateZakaz{"DEDateZakaz", "Дата"};
  vx::Button DEDateZakazToday{"DEDateZakazToday", "Сегодня"};
  vx::Edit TECompany{"TECompany", "Компания"};
  vx::ComboBox CBFactura{"CBFactura", "Фактура"};
  vx::ComboBox CBColorFactura{"CBColorFactura", "Цвет"};
  vx::Button BBOpenListFactura{"BBOpenListFactura", "Открыть справочник фактур..."};
  vx::Label LGarpun{"LGarpun", "Гарпун"};
  vx::CheckBox RBGarpun1{"RBGarpun1", "Видимый"};
  vx::CheckBox RBGarpun2{"RBGarpun2", "Невидимый"};
  vx::CheckBox RBGarpun3{"RBGarpun3", "Без гарпуна"};
  vx::CheckBox RBGarpun4{"RBGarpun4", "Harpoon4"};
  vx::Panel cxGBFirmClient{"cxGBFirmClient", "Дополнительная информация"};
  vx::Edit TEClientFIO{"TEClientFIO", "ФИО заказчика"};
  vx::Edit TEClientStreet{"TEClientStreet", "Улица"};
  vx::Edit TEClientNumDom{"TEClientNumDom", "Дом"};
  vx::Edit TEClientNumKv{"TEClientNumKv", "Кв."};
  vx::Edit TEClientIndex{"TEClientIndex", "Индек"};
  vx::Edit TEClientCity{"TEClientCity", "Город"};
  vx::Edit TEClientCountry{"TEClientCountry", "Страна"};
  vx::Edit TEClientTel{"TEClientTel", "Телефон"};
  vx::Edit TEClientMobile{"TEClientMobile", "Мобильный тел."};
  vx::Edit TEClientFax{"TEClientFax", "Факс"};
  vx::Edit TEClientEmail{"TEClientEmail", "E-Mail"};
  vx::Panel cxGBFirmComment{"cxGBFirmComment", "Текстовое примечание"};
  vx::Memo MComment{"MComment"};
  vx::Panel pnFirmColumns{"pnFirmColumns", {}, vx::LayoutKind::Horizontal};
  // The firm's texture and colour on the multi-material panel.
  vx::ComboBox CBFacturaMF{"CBFacturaMF", "Фактура"};
  vx::ComboBox CBColorFacturaMF{"CBColorFacturaMF", "Цвет"};
  // The firm's picture: on no page, printed on the firm client sheet.
  vx::Image FirmImage{"FirmImage"};
  LabelledRows FirmRows;
  // The firm's single-layout sheet: diagonals drawn and listed, and the
  // corners' coordinates in a column. Shown with that sheet alone.
  vx::CheckBox CBFirmDiagonali{"CBFirmDiagonali", "Диагонали"};
  vx::CheckBox CBFirmKoord{"CBFirmKoord", "Координаты"};

  // The harpoon buttons in the order of their codes "0" to "3".
  vx::CheckBox* HarpoonButton(int code) {
    vx::CheckBox* buttons[] = {&RBGarpun1, &RBGarpun2, &RBGarpun3, &RBGarpun4};
    return code >= 0 && code < 4 ? buttons[code] : nullptr;
  }
  // The eleven client fields in their file order.
  vx::Edit* ClientField(int index) {
    vx::Edit* fields[] = {&TEClientFIO,   &TEClientStreet,  &TEClientNumDom, &TEClientNumKv,
                          &TEClientIndex, &TEClientCity,    &TEClientCountry, &TEClientTel,
                          &TEClientMobile, &TEClientFax, &TEClientEmail};
    return index >= 0 && index < 11 ? fields[index] : nullptr;
  }
};
