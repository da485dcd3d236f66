// The main window's side of the firm edition: the corner-count dialog, the
// firm order panel and its catalogue.
#include "app/mainform.h"
#include "firm/setcountpoint.h"
#include <algorithm>

#include "model/helpers.h"
#include "platform/numbers.h"

bool TfmMain::AskFirmCornerCount() {
  TfmSetCountPoint dialog(services_);
  dialog.LoadLanguage(vx::IniFile(LanguageFile));
  int count = 0;
  vx::TryParseInt(dxBECountPoints.Text(), count);
  dialog.SetCount(std::max(count, TfmSetCountPoint::kMinimum));
  if (dialog.ShowModal() != 1) return false;
  dxBEWord.SetText(dialog.TEEndPoint.Text());
  dxBEWordExit();
  return true;
}
