/*
 * Serves the logic's requests with Qt widgets: message boxes, file and folder dialogs, forms shown
 * as dialogs, the busy cursor, pictures painted into memory, the clipboard, a measuring canvas and
 * printing. SetMainWindow gives main_, which parents every box and dialog, and mainForm_, which
 * keeps the main form apart from the others. Every other form gets one QDialog, built by the
 * binder on first use and kept in dialogs_ by form. It leaves that map when its widget is
 * destroyed or when a modal showing ends. All drawing goes through QPainterCanvas on a QImage or a
 * QPrinter.
 */
#include "qt/qtservices.h"

#include <QApplication>
#include <QCursor>
#include <QClipboard>
#include <QGuiApplication>
#include <QDesktopServices>
#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "qt/qpaintercanvas.h"

namespace vxqt {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// "Bitmaps|*.bmp|JPEG|*.jpg;*.jpeg" becomes "Bitmaps (*.bmp);;JPEG (*.jpg *.jpeg)". A name with no
// pattern after it is dropped, and an empty filter gives an empty string.
QString QtFilter(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  return out.join(";;");
}

QtServices::QtServices() : binder_(*this) {}

void QtServices::SetMainWindow(QWidget* window, vx::Form* mainForm) {
  main_ = window;
  mainForm_ = mainForm;
}

int QtServices::MessageBox(const std::string& text, const std::string& caption, int flags) {
  QMessageBox box(main_);
  box.setWindowTitle(Q(caption));
  // Texts come from files and language files: never rendered as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(Q(text));
  // Only the icon bits decide the icon; an icon value not listed shows none.
  switch (flags & vx::kMbIconMask) {
    case vx::kMbIconStop: box.setIcon(QMessageBox::Critical); break;
    case vx::kMbIconQuestion: box.setIcon(QMessageBox::Question); break;
    case vx::kMbIconExclamation: box.setIcon(QMessageBox::Warning); break;
    case vx::kMbIconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  // Each button is paired with the code it returns, in the order the buttons are added.
  std::vector<std::pair<QAbstractButton*, int>> results;
  auto add = [&](const char* label, QMessageBox::ButtonRole role, int result) {
    results.push_back({box.addButton(QString::fromUtf8(label), role), result});
  };
  switch (flags & vx::kMbButtonsMask) {
    case vx::kMbYesNoCancel:
      add("Да", QMessageBox::YesRole, vx::kIdYes);
      add("Нет", QMessageBox::NoRole, vx::kIdNo);
      add("Отмена", QMessageBox::RejectRole, vx::kIdCancel);
      break;
    case vx::kMbYesNo:
      add("Да", QMessageBox::YesRole, vx::kIdYes);
      add("Нет", QMessageBox::NoRole, vx::kIdNo);
      break;
    case vx::kMbOkCancel:
      add("OK", QMessageBox::AcceptRole, vx::kIdOk);
      add("Отмена", QMessageBox::RejectRole, vx::kIdCancel);
      break;
    default:
      add("OK", QMessageBox::AcceptRole, vx::kIdOk);
      break;
  }
  // The first button added, Yes or OK, is the default. addButton with a role makes a QPushButton,
  // so the cast holds.
  box.setDefaultButton(static_cast<QPushButton*>(results.front().first));
  box.exec();
  for (const auto& [button, result] : results) {
    // clickedButton matches none of these when the box was closed without a button.
    if (box.clickedButton() == button) return result;
  }
  // Closed with Esc or the frame: Cancel where there is one, else No or OK.
  switch (flags & vx::kMbButtonsMask) {
    case vx::kMbYesNo: return vx::kIdNo;
    case vx::kMbOk: return vx::kIdOk;
    default: return vx::kIdCancel;
  }
}

std::optional<std::string> QtServices::OpenFileDialog(const vx::FileDialogRequest& request) {
  QString path = QFileDialog::getOpenFileName(main_, Q(request.Title), Q(request.InitialDir), QtFilter(request.Filter));
  // An empty path means the user cancelled.
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> QtServices::SaveFileDialog(const vx::FileDialogRequest& request) {
  QFileDialog dialog(main_, Q(request.Title), Q(request.InitialDir), QtFilter(request.Filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(Q(request.DefaultExt));
  // Qt asks before overwriting unless this option is set, so the request's flag is inverted here.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
  if (!request.FileName.empty()) dialog.selectFile(Q(request.FileName));
  // Cancelling and an empty selection both give nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtServices::OpenPictureDialog(const vx::FileDialogRequest& request) {
  vx::FileDialogRequest pictures = request;
  // The picture filter is used only when the caller gave none.
  if (pictures.Filter.empty()) pictures.Filter = "Bitmaps|*.bmp|JPEG|*.jpg;*.jpeg|PNG|*.png";
  return OpenFileDialog(pictures);
}

std::optional<std::string> QtServices::SelectFolder(const std::string& caption, const std::string& start) {
  QString path = QFileDialog::getExistingDirectory(main_, Q(caption), Q(start));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

bool QtServices::ShellOpen(const std::string& target) {
  const QString t = Q(target);
  // A target with a colon that does not start with '/' is taken as a URL. Anything else becomes a
  // file URL: "report.pdf" resolves against the current directory.
  QUrl url = t.contains(':') && !t.startsWith('/') ? QUrl(t) : QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath());
  return QDesktopServices::openUrl(url);
}

QWidget* QtServices::Dialog(vx::Form& form) {
  auto it = dialogs_.find(&form);
  // A cached dialog is returned as it stands; callers set its title themselves.
  if (it != dialogs_.end()) return it->second;
  auto* dialog = new QDialog(main_);
  dialog->setWindowTitle(Q(form.Caption()));
  if (form.NoBorderIcons) {
    // The title bar keeps its title but loses the close and size buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The wait box: the keyboard stays where the user was typing.
    dialog->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(binder_.Build(form, dialog));
  // The design's size, or more where the fields need more: squeezed, they
  // would lie over one another.
  const QSize least = dialog->minimumSizeHint();
  // A design of 400×300 whose fields need 450×280 gets 450×300, fixed so the user cannot resize
  // it.
  dialog->setFixedSize(std::max(form.Width, least.width()), std::max(form.Height, least.height()));
  // A button that sets a modal result ends the dialog.
  auto own = form.Mirror;
  form.Mirror = [own, dialog, &form](vx::Control& c, vx::ControlChange change) {
    if (own) own(c, change);
    dialog->setWindowTitle(Q(form.Caption()));
    // Only a modal dialog ends here; a modeless one stays open whatever the result.
    if (form.ModalResult() != vx::kIdNone && dialog->isModal()) dialog->done(form.ModalResult());
  };
  // Erasing on destruction keeps dialogs_ from holding a deleted widget, for example when the main
  // window deletes its child dialogs.
  QObject::connect(dialog, &QObject::destroyed, [this, &form] { dialogs_.erase(&form); });
  dialogs_[&form] = dialog;
  return dialog;
}

int QtServices::ShowModal(vx::Form& form) {
  // Dialog always builds a QDialog, so the cast holds.
  auto* dialog = static_cast<QDialog*>(Dialog(form));
  dialog->setWindowTitle(Q(form.Caption()));
  dialog->setModal(true);
  int result = dialog->exec();
  // With no result set by the form, an accepted dialog gives kIdOk and one closed by Esc gives
  // kIdCancel.
  int answer = form.ModalResult() != vx::kIdNone ? form.ModalResult() : (result == QDialog::Accepted ? vx::kIdOk : vx::kIdCancel);
  // Forms shown modally are made for one showing.
  form.Mirror = nullptr;
  // The hook is cleared and the entry erased before the delete, because the hook captures the
  // dialog pointer.
  dialogs_.erase(&form);
  delete dialog;
  return answer;
}

void QtServices::ShowForm(vx::Form& form) {
  if (&form == mainForm_) {
    // The main form only shows its window; no dialog is made for it.
    if (main_) main_->show();
    return;
  }
  QWidget* dialog = Dialog(form);
  dialog->setWindowTitle(Q(form.Caption()));
  dialog->show();
  // A box without border icons is not raised, in keeping with its showing without activation.
  if (!form.NoBorderIcons) dialog->raise();
}

void QtServices::HideForm(vx::Form& form) {
  // The main window follows its form by itself.
  if (&form == mainForm_) return;
  auto it = dialogs_.find(&form);
  if (it == dialogs_.end()) return;
  // This is read before hiding, because hiding changes which window is active.
  const bool wasActive = it->second->isActiveWindow();
  it->second->hide();
  // The keyboard goes back to where the user was typing.
  if (main_ && (wasActive || !QApplication::activeWindow())) main_->activateWindow();
}

void QtServices::SetBusy(bool busy) {
  // Qt stacks override cursors, so each SetBusy(true) needs a matching SetBusy(false).
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

void QtServices::MovePointer(const vx::Control& control, int x, int y) {
  if (!main_) return;
  // A widget is found only among the main window's children, by an object name equal to the
  // control's Name; controls in dialogs are not searched.
  QWidget* w = main_->findChild<QWidget*>(QString::fromStdString(control.Name()));
  // Platforms that keep the pointer to the user (Wayland, offscreen) ignore it.
  if (w) QCursor::setPos(w->mapToGlobal(QPoint(x, y)));
}

void QtServices::RepaintForm(vx::Form& form) {
  QWidget* w = &form == mainForm_ ? main_ : nullptr;
  if (!w) {
    auto it = dialogs_.find(&form);
    if (it != dialogs_.end()) w = it->second;
  }
  if (!w) return;
  // repaint paints at once rather than queueing, because the event loop may not run until the work
  // ends.
  w->repaint();
  // Work that reports progress holds the event loop; a box shown during it
  // needs its window mapped and painted, though no input may run.
  if (w != main_) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {

class QtPrintJob : public vx::PrintJob {
 public:
  explicit QtPrintJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
    // Full page puts the painter's origin at the paper's corner, which matches the zero offsets
    // and fullRectPixels below.
    printer_->setFullPage(true);
    // The painter starts here, so a constructed job is always ready to draw; a failed start throws
    // instead.
    if (!painter_.begin(printer_.get())) throw std::runtime_error("the printer cannot start");
    painter_.setRenderHint(QPainter::Antialiasing);
    // The printer's resolution is the canvas's ppi, so point sizes come out right on paper.
    canvas_ = std::make_unique<QPainterCanvas>(painter_, printer_->resolution());
  }
  ~QtPrintJob() override {
    if (painter_.isActive()) painter_.end();
  }
  vx::Canvas& PageCanvas() override { return *canvas_; }
  // The full paper in device pixels: at 600 dpi, A4's 210 mm is about 4961 pixels.
  int PageWidth() const override { return printer_->pageLayout().fullRectPixels(printer_->resolution()).width(); }
  int PageHeight() const override { return printer_->pageLayout().fullRectPixels(printer_->resolution()).height(); }
  // The painter's origin is the paper's corner: no offsets.
  int OffsetX() const override { return 0; }
  int OffsetY() const override { return 0; }
  void NewPage() override {
    if (!printer_->newPage()) throw std::runtime_error("the printer cannot start a page");
  }
  // end reports whether the job finished; the destructor ends the painter only if this was never
  // called.
  bool Finish() override { return painter_.end(); }

 private:
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  std::unique_ptr<QPainterCanvas> canvas_;
};

}  // namespace

std::unique_ptr<vx::PrintJob> StartPrintJob(std::unique_ptr<QPrinter> printer) {
  return std::make_unique<QtPrintJob>(std::move(printer));
}

namespace {

// Opaque on white: RGB32 takes Qt's fast path, which plain ARGB32 does not.
// The canvas works in the picture's own pixels whatever the ratio.
vx::Picture PaintAtRatio(int width, int height, int ppi, qreal ratio, const std::function<void(vx::Canvas&)>& paint) {
  // A request of 100×50 at ratio 1.5 gives a 150×75 image; a size of 0 is raised to 1.
  QImage image(static_cast<int>(std::ceil(std::max(width, 1) * ratio)),
               static_cast<int>(std::ceil(std::max(height, 1) * ratio)), QImage::Format_RGB32);
  image.fill(Qt::white);
  // The image's resolution is ppi times ratio: 96 ppi at ratio 2 gives 192/0.0254 = 7559 dots per
  // metre.
  const int dpm = static_cast<int>(ppi * ratio / 0.0254);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale lets the caller draw in width×height units while the image holds ratio times as
    // many pixels.
    painter.scale(ratio, ratio);
    QPainterCanvas canvas(painter, ppi);
    paint(canvas);
  }
  vx::Picture picture;
  // Width and Height are device pixels; the ratio travels with the picture so that ToQImage shows
  // it at its logical size.
  picture.PixelRatio = ratio;
  picture.Width = image.width();
  picture.Height = image.height();
  picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Each row is copied on its own, straight into the picture's row-major layout.
    std::copy(row, row + image.width(), picture.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width());
  }
  return picture;
}

}  // namespace

vx::Picture QtServices::PaintPicture(int width, int height, int ppi, const std::function<void(vx::Canvas&)>& paint) {
  // Drawn at the screen's pixel ratio, so that a sheet stays sharp on a
  // scaled screen.
  const qreal ratio = std::max<qreal>(1.0, main_ ? main_->devicePixelRatioF() : qApp->devicePixelRatio());
  return PaintAtRatio(width, height, ppi, ratio, paint);
}

vx::Picture QtServices::PaintExactPicture(int width, int height, int ppi,
                                          const std::function<void(vx::Canvas&)>& paint) {
  // One pixel per canvas unit: the picture is exactly width×height.
  return PaintAtRatio(width, height, ppi, 1.0, paint);
}

namespace {

// Text measured on a pixel of its own, at the resolution asked for.
class MeasuringQtCanvas : public QPainterCanvas {
 public:
  // The base gets *painter from the parameter before the parameter moves into the member. The
  // destructor ends the painter, and the members then go in reverse order, the painter before its
  // image.
  MeasuringQtCanvas(std::unique_ptr<QImage> image, std::unique_ptr<QPainter> painter, int ppi)
      : QPainterCanvas(*painter, ppi), image_(std::move(image)), painter_(std::move(painter)) {}
  ~MeasuringQtCanvas() override { painter_->end(); }

 private:
  std::unique_ptr<QImage> image_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace

std::unique_ptr<vx::Canvas> QtServices::MeasuringCanvas(int ppi) { return MakeMeasuringCanvas(ppi); }

std::unique_ptr<vx::Canvas> MakeMeasuringCanvas(int ppi) {
  // The single pixel only gives the painter a device that carries the resolution.
  auto image = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
  // For example, 300 ppi gives 300/0.0254 = 11811 dots per metre.
  const int dpm = static_cast<int>(ppi / 0.0254);
  image->setDotsPerMeterX(dpm);
  image->setDotsPerMeterY(dpm);
  auto painter = std::make_unique<QPainter>(image.get());
  return std::make_unique<MeasuringQtCanvas>(std::move(image), std::move(painter), ppi);
}

void QtServices::CopyPicture(const vx::Picture& picture) {
  // Pixels are copied as they are; RGB32 treats each one as opaque.
  QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
  for (int y = 0; y < picture.Height; ++y) {
    const std::uint32_t* row = picture.Pixels.data() + static_cast<std::ptrdiff_t>(y) * picture.Width;
    std::copy(row, row + picture.Width, reinterpret_cast<QRgb*>(image.scanLine(y)));
  }
  QGuiApplication::clipboard()->setImage(image);
}

std::unique_ptr<vx::PrintJob> QtServices::BeginPrint(vx::PrintRequest& request) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(QString::fromStdString(request.Title));
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(QPageLayout::Portrait);
  // Fewer than one copy is raised to one.
  printer->setCopyCount(std::max(request.Copies, 1));
  // The dialog also appears when no default printer exists, so there is still somewhere to print
  // to.
  if (request.ShowDialog || QPrinterInfo::defaultPrinter().isNull()) {
    // The dialog proposes its PDF file by the job's name (its extension
    // dropped); the folder stays the dialog's own choice.
    if (!request.FileName.empty()) printer->setDocName(QFileInfo(Q(request.FileName)).fileName());
    QPrintDialog dialog(printer.get(), main_);
    dialog.setWindowTitle(QString::fromStdString(request.Title));
    // A cancelled dialog gives no job.
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    // The count chosen in the dialog goes back to the caller through the request.
    request.Copies = printer->copyCount();
  }
  return StartPrintJob(std::move(printer));
}

}  // namespace vxqt
