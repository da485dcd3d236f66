// The firm edition's corner-count dialog before a base drawing is built: the
// count set with a spin button or the last corner's label typed, the two in
// step.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/inifile.h"
#include "platform/services.h"

class TfmSetCountPoint : public vx::Form {
 public:
  explicit TfmSetCountPoint(vx::Services& services);

  vx::Label cxLabel1{"cxLabel1", "Определние количества углов"};
  vx::Panel pnEndPoint{"pnEndPoint", {}, vx::LayoutKind::Horizontal};
  vx::Label cxLabel2{"cxLabel2", "Последний угол:"};
  vx::Edit TEEndPoint{"TEEndPoint", {}, "C"};
  vx::Panel pnCount{"pnCount", {}, vx::LayoutKind::Horizontal};
  vx::Label Label1{"Label1", "Количетво углов:"};
  vx::Label LCountPoint{"LCountPoint", "3"};
  // The spin button's two halves.
  vx::Button SBPointsUp{"SBPointsUp", "▲"};
  vx::Button SBPointsDown{"SBPointsDown", "▼"};
  vx::Button cxButton1{"cxButton1", "Принять"};

  static constexpr int kMinimum = 3;
  int Count() const { return count_; }
  // The spin button's value; the label follows.
  void SetCount(int count);
  void SBPointsPropertiesChange();
  void TEEndPointKeyUp();
  // Closes with result 1 only for a label of at least three corners.
  void cxButton1Click();
  void LoadLanguage(const vx::IniFile& language);

 private:
  void ShowState();
  bool guard_ = false;
  int count_ = kMinimum;
};
