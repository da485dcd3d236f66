// The controls of the firm edition's order panel. The panel is laid out only
// in the firm edition; the ceiling-file reader fills it in every edition.
#pragma once

#include "platform/controls.h"

struct FirmOrderControls {
  vx::Edit TENumZakaz{"TENumZakaz"};
  vx::Edit DEDateZakaz{"DEDateZakaz"};
  vx::Edit TECompany{"TECompany"};
  vx::ComboBox CBFactura{"CBFactura"};
  vx::ComboBox CBColorFactura{"CBColorFactura"};
  vx::CheckBox RBGarpun1{"RBGarpun1", "Видимый"};
  vx::CheckBox RBGarpun2{"RBGarpun2", "Невидимый"};
  vx::CheckBox RBGarpun3{"RBGarpun3", "Без гарпуна"};
  vx::CheckBox RBGarpun4{"RBGarpun4", "Harpoon4"};
  vx::Edit TEClientFIO{"TEClientFIO"};
  vx::Edit TEClientStreet{"TEClientStreet"};
  vx::Edit TEClientNumDom{"TEClientNumDom"};
  vx::Edit TEClientNumKv{"TEClientNumKv"};
  vx::Edit TEClientIndex{"TEClientIndex"};
  vx::Edit TEClientCity{"TEClientCity"};
  vx::Edit TEClientCountry{"TEClientCountry"};
  vx::Edit TEClientTel{"TEClientTel"};
  vx::Edit TEClientMobile{"TEClientMobile"};
  vx::Edit TEClientFax{"TEClientFax"};
  vx::Edit TEClientEmail{"TEClientEmail"};
  vx::Memo MComment{"MComment"};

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
