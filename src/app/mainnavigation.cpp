// The ribbon leads through the work in order: each tab shows its page and
// prepares it, and may send the user back to the order page when something
// the page needs is missing.
#include "app/mainform.h"
#include "app/messagetables.h"

namespace {

constexpr int kMessageNoMaterial = 0;
constexpr int kMessageAskArticle = 1;
constexpr int kMessageNoArticle = 2;
constexpr int kKeySpace = 32;
constexpr int kKeyDelete = 46;

}  // namespace

void TfmMain::RefuseTabChange(bool& allow) {
  dxRibbon1.SetActiveTabIndex(kOrderPage);
  allow = false;
  cxPageControl1.SetActivePageIndex(kOrderPage);
}

void TfmMain::dxRibbon1TabChanging(int newIndex, bool& allow) {
  allow = true;
  // The printing page shows only after its checks.
  if (newIndex != kPrintingPage) cxPageControl1.SetActivePageIndex(newIndex);
  if (newIndex == kFormsPage || newIndex == kCuttingPage || newIndex == kPrintingPage) RefreshPointNameLists();
  if (newIndex == kCuttingPage && !CurMaterial) {
    RefuseTabChange(allow);
    dxMaterial.SetFocus();
    ShowMessage(kMessageNoMaterial, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
    return;
  }
  if (newIndex == kCuttingPage) BuildCuttingLayout();
  if (newIndex == kPrintingPage) {
    if (dxBEArt.Text().empty()) {
      if (EnterArticul) {
        if (ShowMessage(kMessageAskArticle, kCaptionWarning, vx::kMbYesNo | vx::kMbIconExclamation) == vx::kIdYes) {
          RefuseTabChange(allow);
          dxBEArt.SetFocus();
          return;
        }
      } else {
        ShowMessage(kMessageNoArticle, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
      }
    }
    cxPageControl1.SetActivePageIndex(kPrintingPage);
    ShowPrintModeSheet();
  }
  if (newIndex == kFormsPage) FitChart2();
  if (newIndex == kBaseDrawingPage) FitChart1();
}

void TfmMain::FormKeyUp(int key) {
  // Space walks the reference sides of the layout; the combo's own change
  // handler lays the film out again.
  if (key == kKeySpace && dxRibbon1.ActiveTabIndex() == kCuttingPage) {
    const int count = static_cast<int>(dxBCLineRaskr.Items().size());
    if (count == 0) return;
    const int next = dxBCLineRaskr.ItemIndex() + 1 >= count ? 0 : dxBCLineRaskr.ItemIndex() + 1;
    dxBCLineRaskr.SetItemIndex(next);
  }
  if (key == kKeyDelete && dxRibbon1.ActiveTabIndex() == kFormsPage && SelectedLamp) cxBDelLampClick();
}
