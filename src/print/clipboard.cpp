// The drawing copied to the clipboard, and the client template dialog.
#include "app/mainform.h"
#include "print/drawings.h"
#include "print/sheet.h"
#include "print/sheetdocument.h"
#include "platform/recordingcanvas.h"

namespace {

// The clipboard picture is made at the screen's resolution.
constexpr int kScreenPpi = 96;

}  // namespace

void TfmMain::dxBCopyInClipboardClick() {
  const auto doc = MakeSheetDocument(false);
  if (!doc->CutContour || doc->CutContour->Count() == 0) return;
  CFloatPoint low;
  CFloatPoint high;
  doc->CutContour->GetBounds(low, high);
  const double ex = high.X - low.X;
  const double ey = high.Y - low.Y;
  // A contour with no extent has no shape to show.
  if (!(ex > 0) && !(ey > 0)) return;
  // The longer side is 20 cm on the screen, with 0.5 cm around.
  const vx::RecordingCanvas screen(kScreenPpi);
  const int longSide = print::CmToPixels(20, screen);
  const int margin = print::CmToPixels(0.5, screen);
  const int width = ex > ey ? longSide : static_cast<int>(longSide * ex / ey);
  const int height = ex > ey ? static_cast<int>(longSide * ey / ex) : longSide;
  const vx::Picture picture =
      services_.PaintExactPicture(width + 2 * margin, height + 2 * margin, kScreenPpi, [&](vx::Canvas& canvas) {
        print::SetSheetFont(canvas);
        print::DrawCeilingForPrint(*doc, canvas, margin, margin, width, height, false, false, false);
      });
  services_.CopyPicture(picture);
}

void TfmMain::dxBLBShablonClientClick() {
  TfmOptionProiz& dialog = *fmOptionProiz;
  dialog.MOptionInfa.SetLines(OptionClientLines);
  dialog.SetCaption(ShablonCaption);
  dialog.BitBtn1.SetCaption(ShablonAbort);
  dialog.GBCaption.SetCaption(ShablonCaptionClient);
  if (services_.ShowModal(dialog) != vx::kIdOk) return;
  OptionClientLines = dialog.MOptionInfa.Lines();
  SaveUserSettings();
  if (dxBPrinterClient.Down()) dxBPrinterClientClick();
}
