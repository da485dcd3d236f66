// What the logic asks of the desktop beyond its controls: message boxes,
// common dialogs, showing forms, the shell. The Qt front end implements it;
// tests answer it from a script (ScriptedServices).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "platform/controls.h"

namespace vx {

// Message box style flags: buttons | icon.
enum MessageBoxFlags : int {
  kMbOk = 0x00,
  kMbOkCancel = 0x01,
  kMbYesNoCancel = 0x03,
  kMbYesNo = 0x04,
  kMbIconStop = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconExclamation = 0x30,
  kMbIconInformation = 0x40,
};
inline constexpr int kMbButtonsMask = 0x0F;
inline constexpr int kMbIconMask = 0xF0;

// Results of message boxes and modal forms.
enum DialogResult : int {
  kIdNone = 0,
  kIdOk = 1,
  kIdCancel = 2,
  kIdYes = 6,
  kIdNo = 7,
};

struct FileDialogRequest {
  std::string Title;
  // "Name|*.ext|Other|*.a;*.b": caption and pattern pairs.
  std::string Filter;
  int FilterIndex = 1;
  std::string InitialDir;
  std::string FileName;
  std::string DefaultExt;
  // A save dialog asks before an existing file is chosen; off where the name
  // chosen is not the file written.
  bool ConfirmOverwrite = true;
};

// A job on one of the system's printers (or into a PDF file). The pages are
// drawn on PageCanvas in the printer's device pixels, its origin at the
// printable area's top-left corner.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  virtual Canvas& PageCanvas() = 0;
  // The physical page, and where the printable area starts on it.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  virtual int OffsetX() const = 0;
  virtual int OffsetY() const = 0;
  virtual void NewPage() = 0;
  // Hands the job to the printer; false when the printer failed.
  virtual bool Finish() = 0;
};

struct PrintRequest {
  // The job's name in the printer's queue.
  std::string Title;
  int Copies = 1;
  // Ask for the printer and the copies first; the copies chosen come back.
  bool ShowDialog = false;
  // The file proposed when the user prints into a PDF file.
  std::string FileName;
};

class Form;

class Services {
 public:
  virtual ~Services() = default;

  // One of the DialogResult values for the buttons the flags chose.
  virtual int MessageBox(const std::string& text, const std::string& caption, int flags) = 0;
  virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> OpenPictureDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SelectFolder(const std::string& caption, const std::string& start) = 0;
  // A file, web or mail link opened by the desktop; false when nothing took it.
  virtual bool ShellOpen(const std::string& target) = 0;

  // Forms. ShowModal returns when the form closed, with its modal result.
  virtual int ShowModal(Form& form) = 0;
  virtual void ShowForm(Form& form) = 0;
  virtual void HideForm(Form& form) = 0;
  // Draws the form now; long work between events calls it to stay visible.
  virtual void RepaintForm(Form& form) = 0;

  // Moves the mouse pointer onto pixel (x, y) of the control's client area;
  // nothing where the platform does not let a program move it.
  virtual void MovePointer(const Control& control, int x, int y) = 0;
  // The wait cursor over the program while short work runs without the wait
  // box (reading a file); calls nest.
  virtual void SetBusy(bool busy) { (void)busy; }

  // --- printing
  // A white picture of width x height pixels at `ppi`, painted by `paint`:
  // the preview of a sheet.
  virtual Picture PaintPicture(int width, int height, int ppi, const std::function<void(Canvas&)>& paint) = 0;
  // The same with exactly width x height pixels on any screen: pictures that
  // leave the program (the clipboard, exported files).
  virtual Picture PaintExactPicture(int width, int height, int ppi, const std::function<void(Canvas&)>& paint) = 0;
  // A canvas that only measures text, as a device of `ppi` would.
  virtual std::unique_ptr<Canvas> MeasuringCanvas(int ppi) = 0;
  // Puts the picture on the system clipboard.
  virtual void CopyPicture(const Picture& picture) = 0;
  // Null when the user cancelled the print dialog. Throws when no printer
  // can take the job.
  virtual std::unique_ptr<PrintJob> BeginPrint(PrintRequest& request) = 0;
};

// The wait cursor for as long as the scope lasts.
class BusyScope {
 public:
  explicit BusyScope(Services& services) : services_(services) { services_.SetBusy(true); }
  ~BusyScope() { services_.SetBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Services& services_;
};

// A window of the program: a container with a caption that the services show.
class Form : public Control {
 public:
  Form(std::string name, std::string caption, int width, int height);

  // Shown without a frame icon row (the wait box).
  bool NoBorderIcons = false;
  // Centred on the main window.
  bool CenterOnMain = true;
  int MinWidth = 0;
  int MinHeight = 0;

  // The services that show the form; set once by whoever makes it.
  void SetServices(Services* services) { services_ = services; }
  Services* GetServices() const { return services_; }

  // Runs OnShow, then shows the form without waiting.
  void Show();
  // Runs OnShow, then shows the form and waits until it closes.
  int ShowModal();
  // Runs OnCloseQuery; when it lets the form close, OnClose runs and the
  // form is hidden. False when the form stays open.
  bool Close();
  void Repaint();

  // Set by buttons of a modal form; a non-zero result closes it.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);

  std::function<void()> OnShow;
  std::function<void(bool& canClose)> OnCloseQuery;
  std::function<void()> OnClose;

 private:
  Services* services_ = nullptr;
  int modalResult_ = kIdNone;
};

// Runs an event handler so that an
// exception that escapes it is shown in a stop box captioned with the
// application title, and the program goes on. False when one escaped.
bool GuardedCall(Services& services, const std::function<void()>& handler);

inline constexpr const char* kApplicationTitle = "Velarix";

}  // namespace vx
