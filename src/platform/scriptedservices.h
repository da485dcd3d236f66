// A test double of the services: answers come from queues that a test fills,
// and every call is logged as one line, so a test checks what the user saw.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/recordingcanvas.h"
#include "platform/services.h"

namespace vx {

class ScriptedServices : public Services {
 public:
  // Answers, taken in order. With its queue empty a message box answers
  // Cancel for Yes/No/Cancel, No for Yes/No and OK otherwise; a dialog answers
  // "cancelled"; a modal form answers the result a button of it set, else
  // Cancel.
  std::deque<int> MessageAnswers;
  std::deque<std::optional<std::string>> DialogAnswers;
  std::deque<int> ModalAnswers;
  // Runs while a modal form is up, before it is answered: the user's typing.
  std::function<void(Form&)> WhileModal;
  bool ShellSucceeds = true;
  // Print dialog answers: the copies chosen, or none for Cancel. With the
  // queue empty the dialog is confirmed with the copies asked for.
  std::deque<std::optional<int>> PrintDialogAnswers;
  // No printer takes a job.
  bool PrinterFails = false;
  // The printer: an A4 page at this resolution with these offsets.
  int PrinterPpi = 600;
  int PrinterOffsetX = 0;
  int PrinterOffsetY = 0;
  // The pages of every finished job, and the last preview picture's drawing.
  std::vector<RecordingCanvas> PrintedPages;
  RecordingCanvas LastPicture;

  // "MessageBox|<caption>|<text>|0x23 -> 6", "OpenFileDialog|<filter> -> <path>", ...
  std::vector<std::string> Log;

  struct ShownMessage {
    std::string Text;
    std::string Caption;
    int Flags = 0;
  };
  std::vector<ShownMessage> Messages;
  // Every print as it was asked for.
  std::vector<PrintRequest> PrintRequests;
  // Every file dialog as it was asked for.
  std::vector<FileDialogRequest> FileDialogs;

  int MessageBox(const std::string& text, const std::string& caption, int flags) override;
  // Logged as "Busy|1" and "Busy|0".
  void SetBusy(bool busy) override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> OpenPictureDialog(const FileDialogRequest& request) override;
  std::optional<std::string> SelectFolder(const std::string& caption, const std::string& start) override;
  bool ShellOpen(const std::string& target) override;
  // Logged as "MovePointer|Chart1|x,y".
  void MovePointer(const Control& control, int x, int y) override;
  int ShowModal(Form& form) override;
  void ShowForm(Form& form) override;
  void HideForm(Form& form) override;
  void RepaintForm(Form& form) override;
  Picture PaintPicture(int width, int height, int ppi, const std::function<void(Canvas&)>& paint) override;
  // Recorded into LastPicture as PaintPicture is.
  Picture PaintExactPicture(int width, int height, int ppi, const std::function<void(Canvas&)>& paint) override;
  // The pictures put on the clipboard, in order.
  std::vector<Picture> Clipboard;
  void CopyPicture(const Picture& picture) override;
  std::unique_ptr<Canvas> MeasuringCanvas(int ppi) override;
  std::unique_ptr<PrintJob> BeginPrint(PrintRequest& request) override;

 private:
  std::optional<std::string> Dialog(const std::string& kind, const std::string& detail);
};

}  // namespace vx
