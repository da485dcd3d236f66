// "Экспорт данных": the order handed to other software as four files.
#include <filesystem>
#include <vector>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "platform/jpeg.h"
#include "platform/textio.h"
#include "print/drawings.h"
#include "print/sheet.h"
#include "storage/exportbundle.h"

namespace {

constexpr int kPicturePpi = 96;

}  // namespace

void TfmMain::dxBLBExportClick() {
  if (!CutContour || CutContour->Count() == 0) {
    ShowMessage(kMessageExportNotBuilt, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
    return;
  }
  vx::FileDialogRequest request;
  request.Filter = "Текстовый файл|*.txt";
  request.DefaultExt = "txt";
  request.FileName = "Export";
  request.InitialDir = LastOrderFolder();
  // The files written are named after the chosen one; they are asked about below.
  request.ConfirmOverwrite = false;
  const std::optional<std::string> chosen = services_.SaveFileDialog(request);
  if (!chosen) return;

  // The bundle always holds the client sheet's layout: the workshop sheets
  // lay the film out their own way (in the room's frame, panels turned).
  const int shown = PrintMode;
  dxBPrinterClientClick();
  ExportBundle(*chosen);
  PrintMode = shown;
  ShowPrintModeSheet();
}

void TfmMain::ExportBundle(const std::string& chosen) {
  // One copy serves both files and both pictures; the document is not touched.
  const auto doc = MakeSheetDocument(false);
  const std::string base = ExportBaseName(chosen);
  std::vector<std::string> names;
  std::string existing;
  for (const char* suffix : kExportSuffixes) {
    names.push_back(base + suffix);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(names.back()), ec)) existing += "\n" + names.back();
  }
  if (!existing.empty() &&
      ShowMessage(kMessageExportReplace, kCaptionAttention, vx::kMbYesNo | vx::kMbIconQuestion, existing.substr(1)) !=
          vx::kIdYes)
    return;

  std::string bytes[4] = {ExportOrderText(*doc), {}, ExportPanelText(*doc), {}};
  for (int k : {1, 3}) {
    const int inner = kExportPictureSize - 2 * kExportPictureMargin;
    const vx::Picture picture = services_.PaintExactPicture(
        kExportPictureSize, kExportPictureSize, kPicturePpi, [&](vx::Canvas& canvas) {
          print::SetSheetFont(canvas);
          print::DrawCeilingForPrint(*doc, canvas, kExportPictureMargin, kExportPictureMargin, inner, inner, false,
                                     k == 3, false);
        });
    std::string error;
    if (!vx::EncodeJpeg(picture, vx::kJpegQuality, bytes[k], &error)) {
      ShowFileFailure(kMessageWriteFailed, names[static_cast<std::size_t>(k)], error);
      return;
    }
  }
  std::vector<vx::FileToWrite> files;
  for (std::size_t k = 0; k < names.size(); ++k) files.push_back({names[k], bytes[k]});
  std::string error;
  std::size_t failed = 0;
  if (!vx::WriteFilesAtomic(files, &error, &failed)) ShowFileFailure(kMessageWriteFailed, names[failed], error);
}
