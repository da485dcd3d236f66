// The drawing copied to the clipboard or saved as a picture, and the client
// template dialog.
#include <filesystem>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "platform/jpeg.h"
#include "platform/textio.h"
#include "print/drawings.h"
#include "print/sheet.h"
#include "print/sheetdocument.h"
#include "platform/recordingcanvas.h"

namespace {

// The clipboard picture is made at the screen's resolution.
constexpr int kScreenPpi = 96;

}  // namespace

std::optional<vx::Picture> TfmMain::CeilingPicture() {
  const auto doc = MakeSheetDocument(false);
  if (!doc->CutContour || doc->CutContour->Count() == 0) return std::nullopt;
  CFloatPoint low;
  CFloatPoint high;
  doc->CutContour->GetBounds(low, high);
  const double ex = high.X - low.X;
  const double ey = high.Y - low.Y;
  // A contour with no extent has no shape to show.
  if (!(ex > 0) && !(ey > 0)) return std::nullopt;
  // The longer side is 20 cm on the screen, with 0.5 cm around.
  const vx::RecordingCanvas screen(kScreenPpi);
  const int longSide = print::CmToPixels(20, screen);
  const int margin = print::CmToPixels(0.5, screen);
  const int width = ex > ey ? longSide : static_cast<int>(longSide * ex / ey);
  const int height = ex > ey ? static_cast<int>(longSide * ey / ex) : longSide;
  return services_.PaintExactPicture(width + 2 * margin, height + 2 * margin, kScreenPpi, [&](vx::Canvas& canvas) {
    print::SetSheetFont(canvas);
    print::DrawCeilingForPrint(*doc, canvas, margin, margin, width, height, false, false, false);
  });
}

void TfmMain::dxBCopyInClipboardClick() {
  if (const std::optional<vx::Picture> picture = CeilingPicture()) services_.CopyPicture(*picture);
}

// The whole drawing, not the corner of a sheet that a picture of the sheet's
// size would hold.
void TfmMain::dxBarLargeButton4Click() {
  if (!CutContour) {
    ShowMessage(kMessagePictureNotBuilt, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
    return;
  }
  vx::FileDialogRequest request;
  request.Filter = "JPEG|*.jpg";
  request.DefaultExt = "jpg";
  request.FileName = OrderFileName() + ".jpg";
  request.InitialDir = LastOrderFolder();
  const std::optional<std::string> chosen = services_.SaveFileDialog(request);
  if (!chosen) return;
  const std::optional<vx::Picture> picture = CeilingPicture();
  if (!picture) {
    ShowMessage(kMessagePictureNotBuilt, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
    return;
  }
  std::string bytes;
  std::string error;
  if (!vx::EncodeJpeg(*picture, vx::kJpegQuality, bytes, &error) ||
      !vx::WriteFileAtomic(std::filesystem::path(*chosen), bytes, &error))
    ShowFileFailure(kMessageWriteFailed, *chosen, error);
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
