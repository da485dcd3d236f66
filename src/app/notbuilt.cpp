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
      &dxBLBMultiFactura, &dxBBAutoMF, &dxBBUserMF,                     // several materials on one ceiling
      &dxBLBShablonProizv,                                              // the workshop's template
  };
}

// The materials dialog, which the material combo's last row opens: until it
// is built the row is left out, so that choosing it cannot clear the material.
bool TfmMain::MaterialsDialogBuilt() { return false; }

void TfmMain::WithholdNotBuiltCommands() {
  for (vx::Control* c : NotBuiltCommands()) c->SetNotBuilt(kNotBuiltHint);
}
