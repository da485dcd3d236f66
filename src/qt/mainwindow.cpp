#include "qt/mainwindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <QStatusBar>
#include <QTimer>
#include <utility>
#include <QVBoxLayout>

#include "lang/language.h"
#include "qt/chartwidget.h"
#include "platform/inifile.h"

namespace vxqt {

namespace {

// A status bar panel: at least `least` wide, else as wide as its text up to
// `most`; past that (or when the window leaves it less) the text ends in
// "…", whole in the tip.
class StatusPanel : public QLabel {
 public:
  StatusPanel(QWidget* parent, int least, int most) : QLabel(parent), least_(least), most_(most) {
    setTextFormat(Qt::PlainText);
    setContentsMargins(12, 0, 12, 0);
  }
  QSize sizeHint() const override {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 1, QLabel::sizeHint().height()};
  }
  QSize minimumSizeHint() const override {
    const QSize whole = sizeHint();
    return {std::max(least_, std::min(whole.width(), most_)), whole.height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    const QRect room = contentsRect();
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
  }

 private:
  int least_;
  int most_;
};

// The ring round the focused control. It belongs to the window itself, so
// no panel, list or scroll area the control stands in cuts a side of it off;
// it follows the control as it moves, scrolls or goes.
class FocusMark : public QWidget {
 public:
  explicit FocusMark(QWidget* window) : QWidget(window) {
    setObjectName("focusMark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }
  void Mark(QWidget* widget) {
    for (const QPointer<QWidget>& w : watched_)
      if (w) w->removeEventFilter(this);
    watched_.clear();
    widget_ = widget;
    for (QWidget* w = widget; w && w != parentWidget(); w = w->parentWidget()) {
      w->installEventFilter(this);
      watched_.push_back(w);
    }
    Follow();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ParentChange:
        Follow();
        break;
      default:
        break;
    }
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(240, 176, 48));
  }

 private:
  static constexpr int kRing = 3;
  void Follow() {
    if (!widget_ || !widget_->isVisible() || widget_->window() != parentWidget()) {
      hide();
      return;
    }
    // Round the control, or along its inner edge where it meets the window's.
    const QRect place(widget_->mapTo(parentWidget(), QPoint(0, 0)), widget_->size());
    const QRect within = place.adjusted(-kRing, -kRing, kRing, kRing).intersected(parentWidget()->rect());
    const QRegion ring = QRegion(within) - QRegion(within.adjusted(kRing, kRing, -kRing, -kRing));
    // Only round what shows of it: a control scrolled partly out of its
    // panel has its ring cut where the panel ends, not drawn over what lies
    // beyond; where the control stands whole inside, the ring goes round it.
    QRect shown = within;
    for (QWidget* w = widget_->parentWidget(); w && w != parentWidget(); w = w->parentWidget()) {
      const QRect area(w->mapTo(parentWidget(), QPoint(0, 0)), w->size());
      QRect clip = area;
      if (place.left() >= area.left()) clip.setLeft(area.left() - kRing);
      if (place.top() >= area.top()) clip.setTop(area.top() - kRing);
      if (place.right() <= area.right()) clip.setRight(area.right() + kRing);
      if (place.bottom() <= area.bottom()) clip.setBottom(area.bottom() + kRing);
      shown &= clip;
    }
    const QRegion drawn = ring.intersected(shown);
    if (drawn.isEmpty()) {
      hide();
      return;
    }
    setGeometry(shown);
    setMask(drawn.translated(-shown.topLeft()));
    raise();
    show();
  }

  QPointer<QWidget> widget_;
  std::vector<QPointer<QWidget>> watched_;
};

// The virtual-key codes the window's key handlers take.
constexpr int kVkSpace = 32;
constexpr int kVkDelete = 46;
constexpr int kVkAdd = 107;
constexpr int kVkSubtract = 109;
}  // namespace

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
  addActions(binder_.ShortcutActions());
  pages_ = binder_.Build(form.cxPageControl1, central);
  pages_->setContentsMargins(6, 6, 6, 0);
  layout->addWidget(pages_, 1);
  setCentralWidget(central);

  QStatusBar* bar = statusBar();
  bar->setStyleSheet("QStatusBar { background: #262626; } QLabel { color: #e6e6e6; }");
  // Each measure shows whole; a long text (the unplaced corners, the forms
  // not applied) narrows to `most` and ends in "…". A note takes what is left.
  const int most[] = {320, 200, 200, 200, 200};
  for (int i = 0; i < form.dxRibbonStatusBar1.PanelCount(); ++i) {
    auto* panel = new StatusPanel(bar, i == 0 ? 120 : 100, most[std::min(i, 4)]);
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    bar->addWidget(panel);
    statusPanels_.push_back(panel);
  }
  // A refused key's note stands at the right for a few seconds.
  note_ = new StatusPanel(bar, 0, 0);
  note_->setObjectName("StatusNote");
  // The note may repeat what the user typed.
  note_->setTextFormat(Qt::PlainText);
  note_->setStyleSheet("QLabel { color: #ffd166; }");
  note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar->addPermanentWidget(note_, 1);
  noteTimer_ = new QTimer(this);
  noteTimer_->setSingleShot(true);
  connect(noteTimer_, &QTimer::timeout, note_, [this] {
    note_->clear();
    note_->setToolTip({});
  });
  form.dxRibbonStatusBar1.Mirror = [this](vx::Control&, vx::ControlChange) { MirrorStatus(); };
  form.Mirror = [this](vx::Control&, vx::ControlChange) { MirrorForm(); };

  // The keyboard's place shows on every control, the ribbon's flat buttons
  // and its tabs too.
  // The mark moves once the focus has settled: a command that passes the
  // focus on and back within one event does not move it twice.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) {
    if (std::exchange(focusMarkPending_, true)) return;
    QTimer::singleShot(0, this, [this] {
      focusMarkPending_ = false;
      MarkFocus(QApplication::focusWidget());
    });
  });

  qApp->installEventFilter(this);
  PlaceOnScreen();
  MirrorForm();
  MirrorStatus();
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  // Closing the widget moves the focus once more, after this part of it is gone.
  disconnect(qApp, nullptr, this, nullptr);
  form_.Mirror = nullptr;
  form_.dxRibbonStatusBar1.Mirror = nullptr;
}

namespace {

// Room the window manager's frame takes around the window.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

// A kept place is used again only while a screen still shows it whole.
bool FitsAScreen(const QRect& place) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(place)) return true;
  }
  return false;
}

}  // namespace

QRect MainWindow::Available() const {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, form_.Width, form_.Height);
}

QSize MainWindow::Room() const {
  const QRect available = Available();
  return {std::max(320, available.width() - kFrameWidth), std::max(240, available.height() - kFrameHeight)};
}

void MainWindow::FollowLeastWidth() {
  // Never narrower than the pages and the ribbon's row need now, or they
  // would lie over one another; a screen smaller than that still wins.
  const int least = std::min(std::max(form_.MinWidth, minimumSizeHint().width()), Room().width());
  if (least != minimumWidth()) setMinimumWidth(least);
}

void MainWindow::PlaceOnScreen() {
  const QRect available = Available();
  // The design's size, no larger than the screen in its own (scaled) pixels.
  const QSize room = Room();
  setMinimumHeight(std::min(form_.MinHeight, room.height()));
  FollowLeastWidth();
  const TfmMain::WindowPlace& kept = form_.WindowGeometry;
  const QRect place(kept.Left, kept.Top, kept.Width, kept.Height);
  if (kept.Width > 0 && kept.Height > 0 && FitsAScreen(place)) {
    setGeometry(place);
  } else {
    resize(std::min(form_.Width, room.width()), std::min(form_.Height, room.height()));
    // The window opens centred on its screen.
    move(available.center() - rect().center());
  }
  if (kept.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::MarkFocus(QWidget* focused) {
  if (!focusMark_) focusMark_ = new FocusMark(this);
  static_cast<FocusMark*>(focusMark_.data())->Mark(focused && focused->window() == this ? focused : nullptr);
}

void MainWindow::FollowReadingOrder() {
  // The pages were built apart from the ribbon and reached the window's
  // chain of Tab stops broken off: Tab went round the ribbon only. The
  // stops follow the window's own order instead, the ribbon first, then the
  // page below, each panel's fields in the order they stand.
  QWidget* first = nullptr;
  QWidget* previous = nullptr;
  std::function<void(QWidget*)> walk = [&](QWidget* parent) {
    for (QObject* child : parent->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w->isWindow()) continue;
      if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
        if (previous) QWidget::setTabOrder(previous, w);
        else first = w;
        previous = w;
      }
      walk(w);
    }
  };
  walk(this);
  // Round again from the last stop to the first.
  if (first && previous != first) QWidget::setTabOrder(previous, first);
}

void MainWindow::KeepPlace() {
  const QRect place = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  form_.WindowGeometry = {place.x(), place.y(), place.width(), place.height(), isMaximized()};
}

void MainWindow::FollowLanguage() {
  if (form_.LanguageFile == translatedFile_) return;
  translatedFile_ = form_.LanguageFile;
  // Qt's own dialogs (files, printing, page setup) speak the language the
  // chosen language file names.
  const std::string locale = LanguageLocale(vx::IniFile(form_.LanguageFile));
  if (qtTranslator_) {
    QApplication::removeTranslator(qtTranslator_);
    delete qtTranslator_;
    qtTranslator_ = nullptr;
  }
  if (locale.empty()) return;
  auto* translator = new QTranslator(this);
  if (translator->load("qt_" + QString::fromStdString(locale), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
    qtTranslator_ = translator;
  } else {
    delete translator;
  }
}

void MainWindow::MirrorForm() {
  // The logic closed its form (the exit command): the window follows.
  if (!form_.Visible() && isVisible()) {
    close();
    return;
  }
  FollowLanguage();
  // "name — Velarix": ending in the program's name, Qt adds it no second time.
  const std::string& document = form_.dxRibbon1.DocumentName();
  QString title = QString::fromStdString(form_.Caption());
  if (!document.empty()) title = QString::fromStdString(document) + QString::fromUtf8(" — ") + title;
  setWindowTitle(title);
}

void MainWindow::MirrorStatus() {
  const vx::StatusBar& bar = form_.dxRibbonStatusBar1;
  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    const QString text = QString::fromStdString(bar.PanelText(static_cast<int>(i)));
    statusPanels_[i]->setText(text);
    // A panel cut at the window's edge can still be read whole.
    statusPanels_[i]->setToolTip(PlainToolTip(text));
  }
  if (bar.NoteSerial() != shownNote_) {
    shownNote_ = bar.NoteSerial();
    note_->setText(QString::fromStdString(bar.Note()));
    note_->setToolTip(PlainToolTip(note_->text()));
    noteTimer_->start(4000);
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

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (isVisible()) KeepPlace();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The exit command closes without a close event: the place is kept as it goes.
  if (isVisible()) KeepPlace();
  binder_.Call([&] { form_.FormResize(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closed by the logic (the exit command): it already asked.
  if (!form_.Visible()) {
    event->accept();
    return;
  }
  // Kept with the user's settings, which closing writes.
  KeepPlace();
  bool closed = false;
  binder_.Call([&] { closed = form_.Close(); });
  if (closed) event->accept();
  else event->ignore();
}

bool MainWindow::event(QEvent* event) {
  const bool done = QMainWindow::event(event);
  // The pages and the ribbon need another width: the least width follows.
  if (event->type() == QEvent::LayoutRequest) FollowLeastWidth();
  return done;
}

void MainWindow::wheelEvent(QWheelEvent* event) {
  // Reaches here from the charts and the pages; lists scroll by themselves.
  // One step per notch of a wheel; a touchpad's small deltas add up to one.
  wheelRest_ += event->angleDelta().y();
  // A chart under the pointer zooms about the pointer.
  auto* chart = qobject_cast<ChartWidget*>(childAt(event->position().toPoint()));
  vx::Chart* under = chart ? &chart->Model() : nullptr;
  const QPoint at = chart ? chart->mapFrom(this, event->position().toPoint()) : QPoint();
  for (; wheelRest_ >= QWheelEvent::DefaultDeltasPerStep; wheelRest_ -= QWheelEvent::DefaultDeltasPerStep)
    binder_.Call([&] { form_.FormMouseWheelUp(under, at.x(), at.y()); });
  for (; wheelRest_ <= -QWheelEvent::DefaultDeltasPerStep; wheelRest_ += QWheelEvent::DefaultDeltasPerStep)
    binder_.Call([&] { form_.FormMouseWheelDown(under, at.x(), at.y()); });
  event->accept();
}

namespace {

enum class History { None, Undo, Redo };

History HistoryOf(const QKeyEvent* key) {
  const auto mods = key->modifiers() & ~Qt::KeypadModifier;
  if (key->matches(QKeySequence::Undo)) return History::Undo;
  if (key->matches(QKeySequence::Redo)) return History::Redo;
  // Both redo keys, whichever one the desktop binds.
  if (key->key() == Qt::Key_Y && mods == Qt::ControlModifier) return History::Redo;
  if (key->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) return History::Redo;
  return History::None;
}

// Whether the focused text field has a typed change of its own to take back
// (or to make again).
bool OwnHistory(QWidget* focused, History step) {
  if (auto* combo = qobject_cast<QComboBox*>(focused)) focused = combo->lineEdit();
  if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
    return step == History::Undo ? edit->isUndoAvailable() : edit->isRedoAvailable();
  }
  if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) {
    return step == History::Undo ? text->document()->isUndoAvailable() : text->document()->isRedoAvailable();
  }
  return false;
}

}  // namespace

bool MainWindow::HistoryKey(QWidget* focused, QKeyEvent* key) {
  const History step = HistoryOf(key);
  if (step == History::None || OwnHistory(focused, step)) return false;
  bool taken = false;
  binder_.Call([&] { taken = form_.HistoryKey(step == History::Redo); });
  return taken;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  // Once per key: at its first receiver, which is the focused widget.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  if (QApplication::focusWidget() ? widget != QApplication::focusWidget() : widget != this) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->isAutoRepeat() && event->type() == QEvent::KeyRelease) return false;
  if (event->type() == QEvent::KeyPress && HistoryKey(widget, key)) return true;
  // Put right as Tab is pressed: groups folded into their drop-downs and back
  // break the chain again.
  if (event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
    FollowReadingOrder();
  const bool keypad = key->modifiers() & Qt::KeypadModifier;
  if (event->type() == QEvent::KeyPress) {
    if (keypad && key->key() == Qt::Key_Plus) binder_.Call([&] { form_.FormKeyDown(kVkAdd); });
    if (keypad && key->key() == Qt::Key_Minus) binder_.Call([&] { form_.FormKeyDown(kVkSubtract); });
  } else {
    if (key->key() == Qt::Key_Space) binder_.Call([&] { form_.FormKeyUp(kVkSpace); });
    if (key->key() == Qt::Key_Delete) binder_.Call([&] { form_.FormKeyUp(kVkDelete); });
  }
  // The focused control still gets the key.
  return false;
}

}  // namespace vxqt
