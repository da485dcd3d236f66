// The order header on the first ribbon tab and the logo switches of the
// order page. Text typed into a ribbon edit reaches the control at once, so
// nothing has to be kept until the edit is left.
#include "app/mainform.h"
#include "app/messagetables.h"

void TfmMain::dxBENumZakazChange() { MarkModified(); }

void TfmMain::dxDateZakazChange() { MarkModified(); }

// The date stays as it was; the note says why the typed one was not taken.
void TfmMain::dxDateZakazRefused(const std::string& typed) {
  dxRibbonStatusBar1.ShowNote(FormatTemplate(MessageText(MessageTexts.get(), kMessageNoSuchDate), {typed}));
}

void TfmMain::dxBEClientChange() { MarkModified(); }

// The production comment shares this handler, so both are stored.
void TfmMain::dxBCGarpunChange() {
  MarkModified();
  StoreRoom("TypeGarpun=?", {dxBCGarpun.Text()});
}

void TfmMain::dxBECommentClientChange() { MarkModified(); }

// An article typed and then closed without a question would be lost.
void TfmMain::dxBEArtChange() {
  MarkModified();
  StoreArticle();
}

namespace {

void SwitchLogo(const vx::CheckBox& box, vx::Edit& path, vx::Image& logo, const std::string& emptyText) {
  if (!box.Enabled()) return;
  path.SetEnabled(box.Checked());
  path.SetText(box.Checked() ? "" : emptyText);
  logo.SetVisible(box.Checked());
}

}  // namespace

void TfmMain::CBLogoIspolnClick() { SwitchLogo(CBLogoIspoln, cxBELogoIspoln, cxILogoIspoln, TextLogoEmpty); }

void TfmMain::CBLogoDialerClick() { SwitchLogo(CBLogoDialer, cxBELogoDialer, cxILogoDialer, TextLogoEmpty); }
