// The services on the desktop: Qt message boxes, file dialogs, dialogs made
// from the logic's forms, and the desktop's link handler.
#pragma once

#include <QPrinter>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/services.h"
#include "qt/binder.h"

namespace vxqt {

class QtServices : public vx::Services {
 public:
  QtServices();

  // The window that dialogs are centred on and owned by.
  void SetMainWindow(QWidget* window, vx::Form* mainForm);

  int MessageBox(const std::string& text, const std::string& caption, int flags) override;
  std::optional<std::string> OpenFileDialog(const vx::FileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const vx::FileDialogRequest& request) override;
  std::optional<std::string> OpenPictureDialog(const vx::FileDialogRequest& request) override;
  std::optional<std::string> SelectFolder(const std::string& caption, const std::string& start) override;
  bool ShellOpen(const std::string& target) override;
  int ShowModal(vx::Form& form) override;
  void ShowForm(vx::Form& form) override;
  void HideForm(vx::Form& form) override;
  void RepaintForm(vx::Form& form) override;
  void MovePointer(const vx::Control& control, int x, int y) override;
  void SetBusy(bool busy) override;
  vx::Picture PaintPicture(int width, int height, int ppi, const std::function<void(vx::Canvas&)>& paint) override;
  vx::Picture PaintExactPicture(int width, int height, int ppi,
                                const std::function<void(vx::Canvas&)>& paint) override;
  void CopyPicture(const vx::Picture& picture) override;
  // Asks for the printer when told to, or when the system has no default
  // printer (the dialog also offers a PDF file).
  std::unique_ptr<vx::Canvas> MeasuringCanvas(int ppi) override;
  std::unique_ptr<vx::PrintJob> BeginPrint(vx::PrintRequest& request) override;

 private:
  QWidget* Dialog(vx::Form& form);

  Binder binder_;
  QWidget* main_ = nullptr;
  vx::Form* mainForm_ = nullptr;
  std::map<vx::Form*, QWidget*> dialogs_;
};

// A job on a printer that is set up already (its output and page); the page
// origin is the paper's corner. Throws when the printer cannot start.
std::unique_ptr<vx::PrintJob> StartPrintJob(std::unique_ptr<QPrinter> printer);
// A canvas that measures text with the fonts a sheet prints with, at `ppi`.
std::unique_ptr<vx::Canvas> MakeMeasuringCanvas(int ppi);

// "Velarix|*.vx|Drawings SD2|*.sd2" as Qt writes it: "Velarix (*.vx);;Drawings SD2 (*.sd2)".
QString QtFilter(const std::string& filter);

}  // namespace vxqt
