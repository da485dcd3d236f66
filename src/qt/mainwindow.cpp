#include "qt/mainwindow.h"

#include <QCloseEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vxqt {

MainWindow::MainWindow(TfmMain& form, vx::Services& services, QWidget* parent)
    : QMainWindow(parent), form_(form), binder_(services) {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ribbon_ = new RibbonWidget(form.dxRibbon1, binder_, central);
  // The title shows the document name, which the ribbon holds.
  connect(ribbon_, &RibbonWidget::Changed, this, [this] { MirrorForm(); });
  layout->addWidget(ribbon_);
  pages_ = binder_.Build(form.cxPageControl1, central);
  pages_->setContentsMargins(6, 6, 6, 0);
  layout->addWidget(pages_, 1);
  setCentralWidget(central);

  QStatusBar* bar = statusBar();
  bar->setStyleSheet("QStatusBar { background: #262626; } QLabel { color: #e6e6e6; padding: 0 12px; }");
  for (int i = 0; i < form.dxRibbonStatusBar1.PanelCount(); ++i) {
    auto* panel = new QLabel(bar);
    panel->setMinimumWidth(i == 0 ? 220 : 160);
    bar->addWidget(panel);
    statusPanels_.push_back(panel);
  }
  form.dxRibbonStatusBar1.Mirror = [this](vx::Control&, vx::ControlChange) { MirrorStatus(); };
  form.Mirror = [this](vx::Control&, vx::ControlChange) { MirrorForm(); };

  setMinimumSize(form.MinWidth, form.MinHeight);
  resize(form.Width, form.Height);
  MirrorForm();
  MirrorStatus();
}

MainWindow::~MainWindow() {
  form_.Mirror = nullptr;
  form_.dxRibbonStatusBar1.Mirror = nullptr;
}

void MainWindow::MirrorForm() {
  // The logic closed its form (the exit command): the window follows.
  if (!form_.Visible() && isVisible()) {
    close();
    return;
  }
  const std::string& document = form_.dxRibbon1.DocumentName();
  QString title = QString::fromStdString(form_.Caption());
  if (!document.empty()) title += " - " + QString::fromStdString(document);
  setWindowTitle(title);
}

void MainWindow::MirrorStatus() {
  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    statusPanels_[i]->setText(QString::fromStdString(form_.dxRibbonStatusBar1.PanelText(static_cast<int>(i))));
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    form_.SetVisible(true);
    binder_.Call([&] { form_.FormShow(); });
  }
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) binder_.Call([&] { form_.FormActivate(); });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  binder_.Call([&] { form_.FormResize(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closed by the logic (the exit command): it already asked.
  if (!form_.Visible()) {
    event->accept();
    return;
  }
  bool closed = false;
  binder_.Call([&] { closed = form_.Close(); });
  if (closed) event->accept();
  else event->ignore();
}

}  // namespace vxqt
