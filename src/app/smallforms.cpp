#include "app/smallforms.h"

#include <utility>

TfmAbout::TfmAbout(vx::Services& services, std::string aboutText, std::string colorScheme)
    : vx::Form("fmAbout", "", 440, 389), ColorScheme(std::move(colorScheme)), services_(services),
      aboutText_(std::move(aboutText)) {
  SetServices(&services);
  Picture.Width = 440;
  Picture.Height = 258;
  Label4.Link = true;
  Label2.Link = true;
  Add({&Picture, &Label1, &Label3, &Label4, &Label5, &Label2, &cxButton1});
  OnShow = [this] { FormShow(); };
  Label2.OnClick = [this] { Label2Click(); };
  Label4.OnClick = [this] { Label4Click(); };
  cxButton1.OnClick = [this] { cxButton1Click(); };
}

void TfmAbout::FormShow() { SetCaption(aboutText_ + " 1.22"); }

void TfmAbout::Label2Click() { services_.ShellOpen(kProgramSite); }

void TfmAbout::Label4Click() { services_.ShellOpen(MailLink(kDeveloperMail, "Программа Velarix")); }

void TfmAbout::cxButton1Click() { SetModalResult(vx::kIdOk); }

TfmProgressBar::TfmProgressBar(vx::Services& services) : vx::Form("fmProgressBar", "Подождите", 392, 88) {
  SetServices(&services);
  NoBorderIcons = true;
  Add({&cxLComment, &cxPB});
}

void TfmProgressBar::Begin(int total) {
  cxPB.SetMax(total);
  cxPB.SetPosition(0);
  Show();
  Repaint();
}

void TfmProgressBar::Step() {
  cxPB.SetPosition(cxPB.Position() + 1);
  Repaint();
}

void TfmProgressBar::End() { Close(); }

TfmOptionProiz::TfmOptionProiz(vx::Services& services)
    : vx::Form("fmOptionProiz", "Дополнительная информация для печатной формы", 440, 293) {
  SetServices(&services);
  GBCaption.Stretch = 1;
  MOptionInfa.Stretch = 1;
  GBCaption.Add({&MOptionInfa});
  pnButtons.Add({&BBOk, &BitBtn1});
  Add({&GBCaption, &pnButtons});
  BBOk.OnClick = [this] { SetModalResult(vx::kIdOk); };
  BitBtn1.OnClick = [this] { SetModalResult(vx::kIdCancel); };
}

std::string MailLink(const std::string& address, const std::string& subject) {
  return "mailto:" + address + "?Subject=" + subject;
}
