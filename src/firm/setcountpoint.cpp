/*
 * Keeps a corner count and the last corner's label in step: the spin buttons change the count and
 * rewrite the label from it, while typing a label sets the count but leaves the typed text alone.
 * Every change ends in ShowState, which shows the count, enables Down only above three and enables
 * accept from three. Enter or the accept button closes the dialog with result 1 once the count
 * reaches three.
 */
#include "firm/setcountpoint.h"

#include <algorithm>

#include "model/helpers.h"

TfmSetCountPoint::TfmSetCountPoint(vx::Services& services)
    : vx::Form("fmSetCountPoint", "Определние количества углов", 298, 154) {
  SetServices(&services);
  cxLabel1.Bold = true;
  for (vx::Button* b : {&SBPointsUp, &SBPointsDown, &cxButton1}) b->Large = false;
  pnEndPoint.Add({&cxLabel2, &TEEndPoint});
  pnCount.Add({&Label1, &LCountPoint, &SBPointsUp, &SBPointsDown});
  Add({&cxLabel1, &pnEndPoint, &pnCount, &cxButton1});
  SBPointsUp.OnClick = [this] { SetCount(count_ + 1); };
  // Down stops at three; Up sets no upper bound here.
  SBPointsDown.OnClick = [this] { SetCount(std::max(count_ - 1, kMinimum)); };
  TEEndPoint.OnKeyUp = [this](int) { TEEndPointKeyUp(); };
  // A label is typed in capitals.
  TEEndPoint.OnKeyPress = [this](std::string& key) {
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
    // Enter is swallowed and accepts, the same as the button.
    if (key == "\r") {
      key.clear();
      cxButton1Click();
    }
  };
  cxButton1.OnClick = [this] { cxButton1Click(); };
  ShowState();
}

void TfmSetCountPoint::SetCount(int count) {
  // An unchanged count does not rewrite the edit's text.
  if (count == count_) return;
  count_ = count;
  SBPointsPropertiesChange();
}

void TfmSetCountPoint::SBPointsPropertiesChange() {
  // While a label is being typed, guard_ keeps the label derived from the count from replacing the
  // user's text.
  if (!guard_) TEEndPoint.SetText(CornerLabel(count_));
  ShowState();
}

void TfmSetCountPoint::TEEndPointKeyUp() {
  guard_ = true;
  // A text that is no label counts 0 corners; neither it nor a count below
  // three can be accepted.
  count_ = CornerIndex(TEEndPoint.Text());
  SBPointsPropertiesChange();
  guard_ = false;
}

void TfmSetCountPoint::ShowState() {
  LCountPoint.SetCaption(std::to_string(count_));
  SBPointsDown.SetEnabled(count_ > kMinimum);
  cxButton1.SetEnabled(count_ >= kMinimum);
}

void TfmSetCountPoint::cxButton1Click() {
  if (count_ < kMinimum) return;
  SetModalResult(1);
}

void TfmSetCountPoint::LoadLanguage(const vx::IniFile& language) {
  const std::string caption = language.ReadString("Firm", "CaptionSetCount", "Определение количества углов");
  SetCaption(caption);
  cxLabel1.SetCaption(caption);
  cxLabel2.SetCaption(language.ReadString("Firm", "SetCountEndPoint", "Последний угол"));
  Label1.SetCaption(language.ReadString("Firm", "SetCountCountPoint", "Количество углов"));
  cxButton1.SetCaption(language.ReadString("Firm", "SetCountBtn", "Принять"));
}
