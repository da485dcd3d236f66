/*
 * Implements the test double of Services. Message boxes, dialogs, modal forms and print dialogs
 * take their answer from the front of a queue the test filled, and fall back to a fixed default
 * when it is empty. Most calls also append one line to Log. Message boxes, file dialogs and print
 * requests are kept whole in Messages, FileDialogs and PrintRequests. Drawing is recorded into
 * RecordingCanvas objects rather than pixels: PaintPicture keeps it in LastPicture, and a print
 * job collects its pages and moves them into PrintedPages when it finishes.
 */
#include "platform/scriptedservices.h"

#include <cstdio>
#include <stdexcept>

namespace vx {

namespace {
// Formats the flags as at least two upper-case hex digits, so kMbYesNoCancel | kMbIconQuestion
// logs as 0x23.
std::string Hex(int flags) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(flags));
  return buf;
}
}  // namespace

int ScriptedServices::MessageBox(const std::string& text, const std::string& caption, int flags) {
  int answer;
  if (!MessageAnswers.empty()) {
    answer = MessageAnswers.front();
    MessageAnswers.pop_front();
  } else {
    // Only the button bits choose the default; flags 0x23 mask to 0x03 (Yes/No/Cancel), so the
    // answer is kIdCancel, 2.
    switch (flags & kMbButtonsMask) {
      case kMbYesNoCancel: answer = kIdCancel; break;
      case kMbYesNo: answer = kIdNo; break;
      case kMbOkCancel: answer = kIdCancel; break;
      default: answer = kIdOk; break;
    }
  }
  // The message is recorded and logged whether its answer came from the queue or from the default.
  Messages.push_back({text, caption, flags});
  Log.push_back("MessageBox|" + caption + "|" + text + "|" + Hex(flags) + " -> " + std::to_string(answer));
  return answer;
}

std::optional<std::string> ScriptedServices::Dialog(const std::string& kind, const std::string& detail) {
  std::optional<std::string> answer;
  // A queued nullopt cancels just as an empty queue does, so a test can cancel one dialog and
  // answer a later one.
  if (!DialogAnswers.empty()) {
    answer = DialogAnswers.front();
    DialogAnswers.pop_front();
  }
  Log.push_back(kind + "|" + detail + " -> " + (answer ? *answer : std::string("cancelled")));
  return answer;
}

std::optional<std::string> ScriptedServices::OpenFileDialog(const FileDialogRequest& request) {
  // The request is kept before the answer is taken, so a test can check the filter and folder even
  // of a cancelled dialog.
  FileDialogs.push_back(request);
  return Dialog("OpenFileDialog", request.Filter);
}

std::optional<std::string> ScriptedServices::SaveFileDialog(const FileDialogRequest& request) {
  FileDialogs.push_back(request);
  return Dialog("SaveFileDialog", request.Filter);
}

std::optional<std::string> ScriptedServices::OpenPictureDialog(const FileDialogRequest& request) {
  FileDialogs.push_back(request);
  return Dialog("OpenPictureDialog", request.Filter);
}

std::optional<std::string> ScriptedServices::SelectFolder(const std::string& caption, const std::string& start) {
  return Dialog("SelectFolder", caption + "|" + start);
}

bool ScriptedServices::ShellOpen(const std::string& target) {
  Log.push_back("ShellOpen|" + target + (ShellSucceeds ? " -> ok" : " -> failed"));
  return ShellSucceeds;
}

void ScriptedServices::MovePointer(const Control& control, int x, int y) {
  Log.push_back("MovePointer|" + control.Name() + "|" + std::to_string(x) + "," + std::to_string(y));
}

void ScriptedServices::SetBusy(bool busy) { Log.push_back(busy ? "Busy|1" : "Busy|0"); }

int ScriptedServices::ShowModal(Form& form) {
  // WhileModal runs before the answer is chosen, so a result it sets through SetModalResult
  // becomes the default below.
  if (WhileModal) WhileModal(form);
  // A button of the form that closed it answers unless the test did.
  int answer = form.ModalResult() != kIdNone ? form.ModalResult() : kIdCancel;
  if (!ModalAnswers.empty()) {
    answer = ModalAnswers.front();
    ModalAnswers.pop_front();
  }
  Log.push_back("ShowModal|" + form.Name() + "|" + form.Caption() + " -> " + std::to_string(answer));
  return answer;
}

void ScriptedServices::ShowForm(Form& form) { Log.push_back("ShowForm|" + form.Name() + "|" + form.Caption()); }

void ScriptedServices::HideForm(Form& form) { Log.push_back("HideForm|" + form.Name()); }

void ScriptedServices::RepaintForm(Form& form) { Log.push_back("RepaintForm|" + form.Name()); }

namespace {

class ScriptedPrintJob : public PrintJob {
 public:
  // A4 is 21 by 29.7 cm; at the default 600 ppi that truncates to 4960 by 7015 device pixels.
  explicit ScriptedPrintJob(ScriptedServices& owner)
      : owner_(owner), page_(owner.PrinterPpi),
        width_(static_cast<int>(21 / 2.54 * owner.PrinterPpi)),
        height_(static_cast<int>(29.7 / 2.54 * owner.PrinterPpi)) {}
  Canvas& PageCanvas() override { return page_; }
  int PageWidth() const override { return width_; }
  int PageHeight() const override { return height_; }
  // The offsets are read from the owner on each call, so a test changing them mid-job is seen at
  // once.
  int OffsetX() const override { return owner_.PrinterOffsetX; }
  int OffsetY() const override { return owner_.PrinterOffsetY; }
  // The moved-from page_ is replaced at once with a fresh canvas at the current PrinterPpi, so
  // PageCanvas stays usable.
  void NewPage() override {
    pages_.push_back(std::move(page_));
    page_ = RecordingCanvas(owner_.PrinterPpi);
  }
  // The current page is kept too, so a job that never called NewPage yields one page; pages
  // append, so several jobs accumulate in PrintedPages.
  bool Finish() override {
    pages_.push_back(std::move(page_));
    owner_.Log.push_back("PrintJob|" + std::to_string(pages_.size()) + " pages");
    for (RecordingCanvas& p : pages_) owner_.PrintedPages.push_back(std::move(p));
    return true;
  }

 private:
  ScriptedServices& owner_;
  RecordingCanvas page_;
  std::vector<RecordingCanvas> pages_;
  int width_;
  int height_;
};

}  // namespace

// Only the drawing is recorded, replacing LastPicture; the picture returned is plain white,
// 0xFFFFFFFF in each of width times height pixels, sized in size_t so the product cannot overflow
// int.
Picture ScriptedServices::PaintPicture(int width, int height, int ppi, const std::function<void(Canvas&)>& paint) {
  LastPicture = RecordingCanvas(ppi);
  paint(LastPicture);
  Picture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFFFFu);
  return picture;
}

Picture ScriptedServices::PaintExactPicture(int width, int height, int ppi,
                                           const std::function<void(Canvas&)>& paint) {
  return PaintPicture(width, height, ppi, paint);
}

// Each call makes a new canvas the caller owns, so measuring leaves LastPicture untouched.
std::unique_ptr<Canvas> ScriptedServices::MeasuringCanvas(int ppi) { return std::make_unique<RecordingCanvas>(ppi); }

void ScriptedServices::CopyPicture(const Picture& picture) {
  Log.push_back("CopyPicture|" + std::to_string(picture.Width) + "x" + std::to_string(picture.Height));
  Clipboard.push_back(picture);
}

std::unique_ptr<PrintJob> ScriptedServices::BeginPrint(PrintRequest& request) {
  // This stores a copy made before the dialog, so copies chosen there reach only the caller's
  // request, not PrintRequests.
  PrintRequests.push_back(request);
  // With ShowDialog off the queue is not consumed; with the queue empty the requested copies
  // stand.
  if (request.ShowDialog && !PrintDialogAnswers.empty()) {
    const std::optional<int> answer = PrintDialogAnswers.front();
    PrintDialogAnswers.pop_front();
    Log.push_back("PrintDialog|" + request.Title + " -> " + (answer ? std::to_string(*answer) : "cancelled"));
    if (!answer) return nullptr;
    request.Copies = *answer;
  }
  // Checked after the dialog, so a cancelled dialog returns null even when the printer is set to
  // fail.
  if (PrinterFails) {
    Log.push_back("Print|" + request.Title + " -> failed");
    throw std::runtime_error("no printer");
  }
  Log.push_back("Print|" + request.Title + "|" + std::to_string(request.Copies));
  return std::make_unique<ScriptedPrintJob>(*this);
}

}  // namespace vx
