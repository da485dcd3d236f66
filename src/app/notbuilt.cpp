// What this build does not do yet, in one place: each command listed is shown
// disabled with a hint saying so instead of a button that does nothing. The
// change that builds a command removes its row.
#include "app/mainform.h"

namespace {

constexpr const char* kNotBuiltHint = "Эта команда в этой версии программы ещё не работает";

}  // namespace

std::vector<vx::Control*> TfmMain::NotBuiltCommands() {
  return {
      &dxBLBRazPotolok,                                                 // the reserved "Минус потолок"
      &dxBLBShablonProizv,                                              // the workshop's template
  };
}

void TfmMain::WithholdNotBuiltCommands() {
  for (vx::Control* c : NotBuiltCommands()) c->SetNotBuilt(kNotBuiltHint);
}
