// The small windows beside the main one: the about box, the wait box shown
// during long builds, and the notes memo of the printed sheets.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/clock.h"
#include "platform/progress.h"
#include "platform/services.h"

// The program's own web address and the developer's mail address.
inline constexpr const char* kProgramSite = "https://velarix.example.org";
inline constexpr const char* kDeveloperMail = "support@velarix.example.org";

class TfmAbout : public vx::Form {
 public:
  // `aboutText` is the language's caption text; the version follows it.
  TfmAbout(vx::Services& services, std::string aboutText, std::string colorScheme);

  vx::Image Picture{"Image1"};
  vx::Label Label1{"Label1", "Velarix: натяжные потолки, 2009–2024"};
  vx::Label Label3{"Label3", "Телефон: +7 000 000-00-00"};
  vx::Label Label4{"Label4", std::string("E-mail: ") + kDeveloperMail};
  vx::Label Label5{"Label5", "Мессенджер: velarix.support"};
  vx::Label Label2{"Label2", kProgramSite};
  vx::Button cxButton1{"cxButton1", "Ok"};
  std::string ColorScheme;

  void FormShow();
  void Label2Click();
  void Label4Click();
  void cxButton1Click();

 private:
  vx::Services& services_;
  std::string aboutText_;
};

// The wait box. Long work sets its caption and comment, then reports its
// steps through it; nothing else runs meanwhile, so the box repaints itself,
// though at most once per interval: a repaint costs far more than a step.
// It shows only once the work has run for a while, or at once after work
// that did: work done within a frame or so would only flash it, and showing
// and hiding a window costs the main window its activation and a repaint.
class TfmProgressBar : public vx::Form, public BuildProgress {
 public:
  explicit TfmProgressBar(vx::Services& services);

  vx::Label cxLComment{"cxLComment", "Идет построение чертежа..."};
  vx::ProgressBar cxPB{"cxPB"};
  std::string ColorScheme;
  const vx::MonotonicClock* Clock = &vx::SteadyClock();
  std::int64_t RepaintIntervalMs = 50;
  // From Begin to the first step that may show the box; 0 shows it at once.
  std::int64_t ShowDelayMs = 250;

  void Begin(int total) override;
  void Step() override;
  void Steps(int count) override;
  void Alive() override;
  void SetTotal(int total) override;
  void End() override;

 private:
  void RepaintNow();
  // Shows the box once it is due, or repaints it once its interval is over.
  void ShowWhenDue();

  std::int64_t begun_ = 0;
  std::int64_t lastPaint_ = 0;
  bool shown_ = false;
  bool lastOutlasted_ = false;
};

class TfmOptionProiz : public vx::Form {
 public:
  explicit TfmOptionProiz(vx::Services& services);

  vx::Panel GBCaption{"GBCaption", "Дополнительная иформация для производства"};
  vx::Memo MOptionInfa{"MOptionInfa",
                       {"Гарпунил_______________________", "", "Упаковывал____________________", "",
                        "Проверка качества (бригадир)____________________", "",
                        "Число выполнения заказа_______________________"}};
  vx::Panel pnButtons{"pnButtons", {}, vx::LayoutKind::Horizontal};
  vx::Button BBOk{"BBOk", "OK"};
  vx::Button BitBtn1{"BitBtn1", "Отмена"};
  std::string ColorScheme;
};

// "mailto:" address "?Subject=" subject, both percent-escaped (UTF-8 bytes).
std::string MailLink(const std::string& address, const std::string& subject);
