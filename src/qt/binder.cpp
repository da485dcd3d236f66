#include "qt/binder.h"

#include <QBoxLayout>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTabBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWidgetAction>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart.h"
#include "qt/chartwidget.h"
#include "qt/dateedit.h"
#include "qt/qpaintercanvas.h"

namespace vxqt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A captioned field's width, and the most a field widens to for its text.
constexpr int kFieldWidth = 110;
constexpr int kWideFieldWidth = 300;

// A text the program put into a narrow field reads from its start; the
// field being typed into keeps its cursor.
void ShowStart(QLineEdit* edit) {
  if (!edit->hasFocus()) edit->setCursorPosition(0);
}

// A vector drawing scaled into `size`, keeping its proportions.
QPixmap SvgPixmap(const std::string& svg, QSize size) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  if (!renderer.isValid() || size.isEmpty()) return {};
  const QSize fitted = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
  QImage picture(fitted, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  return QPixmap::fromImage(picture);
}

// A list that says so when it has no rows. Its columns fit their texts as
// the tree view measures them, but each cell is measured once until its text
// changes: a list of a thousand rows with one row changed is not laid out
// anew, text by text, after every typed length.
class RowList : public QTreeWidget {
 public:
  RowList(QWidget* parent, const vx::ListView& list) : QTreeWidget(parent), list_(list) {
    QAbstractItemModel* m = model();
    const auto forget = [this] { widths_.clear(); };
    watch_ << connect(m, &QAbstractItemModel::modelReset, this, forget);
    watch_ << connect(m, &QAbstractItemModel::layoutChanged, this, forget);
    watch_ << connect(m, &QAbstractItemModel::rowsMoved, this, forget);
    watch_ << connect(m, &QAbstractItemModel::columnsInserted, this, forget);
    watch_ << connect(m, &QAbstractItemModel::columnsRemoved, this, forget);
    watch_ << connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& under, int first, int last) {
      if (under.isValid()) return;
      for (auto& column : widths_)
        if (static_cast<int>(column.size()) >= first)
          column.insert(column.begin() + first, static_cast<std::size_t>(last - first + 1), kUnmeasured);
    });
    watch_ << connect(m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& under, int first, int last) {
      if (under.isValid()) return;
      for (auto& column : widths_)
        if (static_cast<int>(column.size()) > last) column.erase(column.begin() + first, column.begin() + last + 1);
    });
    watch_ << connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
      if (from.parent().isValid()) return;
      for (int c = from.column(); c <= to.column() && c < static_cast<int>(widths_.size()); ++c)
        for (int r = from.row(); r <= to.row() && r < static_cast<int>(widths_[c].size()); ++r) widths_[c][r] = kUnmeasured;
    });
  }

  // The model outlives the view's own members: it is a child, deleted last.
  ~RowList() override {
    for (const auto& connection : std::as_const(watch_)) disconnect(connection);
  }

  // The rows measured are those the tree view itself would take: the shown
  // ones and their neighbours up to the header's precision.
  int sizeHintForColumn(int column) const override {
    if (wordWrap() || column < 0 || column >= columnCount()) return QTreeWidget::sizeHintForColumn(column);
    const int rows = topLevelItemCount();
    if (rows == 0) return -1;
    ensurePolished();
    if (static_cast<int>(widths_.size()) < columnCount()) widths_.resize(static_cast<std::size_t>(columnCount()));
    std::vector<int>& cached = widths_[static_cast<std::size_t>(column)];
    if (static_cast<int>(cached.size()) != rows) cached.assign(static_cast<std::size_t>(rows), kUnmeasured);
    const auto [first, last] = MeasuredRows(rows);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = 0;
    for (int r = first; r <= last; ++r) {
      int& cell = cached[static_cast<std::size_t>(r)];
      if (cell == kUnmeasured) {
        const QModelIndex index = model()->index(r, column);
        cell = itemDelegateForIndex(index)->sizeHint(option, index).width();
      }
      width = std::max(width, cell);
    }
    return width;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    if (topLevelItemCount() > 0 || list_.EmptyText.empty()) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect(), Qt::AlignCenter, Q(list_.EmptyText));
  }

  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) widths_.clear();
    QTreeWidget::changeEvent(event);
  }

 private:
  static constexpr int kUnmeasured = -1;

  std::pair<int, int> MeasuredRows(int rows) const {
    const int precision = header()->resizeContentsPrecision();
    if (precision <= 0 || rows <= precision) return {0, rows - 1};
    const QModelIndex top = indexAt(QPoint(0, 0));
    const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
    if (!top.isValid() || !bottom.isValid() || bottom.row() == rows - 1) return {rows - precision, rows - 1};
    // The shown rows widened about evenly up and down, the rest where there
    // is room.
    int first = top.row();
    int last = bottom.row();
    int spare = std::max(0, precision - (last - first + 1));
    const int up = std::min(first, spare / 2);
    first -= up;
    spare -= up;
    const int down = std::min(rows - 1 - last, spare);
    last += down;
    first = std::max(0, first - (spare - down));
    return {first, last};
  }

  const vx::ListView& list_;
  mutable std::vector<std::vector<int>> widths_;
  QList<QMetaObject::Connection> watch_;
};

// Key presses go through the control's filter before the widget sees them.
class KeyFilterObject : public QObject {
 public:
  KeyFilterObject(QObject* parent, std::function<bool(std::string&)> filter)
      : QObject(parent), filter_(std::move(filter)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts (select all, copy, paste) are not typed characters.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    std::string text;
    if (key->key() == Qt::Key_Backspace) text = "\b";
    else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) text = "\r";
    else if (!key->text().isEmpty() && key->text()[0].isPrint()) text = key->text().toStdString();
    else return false;
    const std::string original = text;
    if (!filter_(text)) return true;
    if (text == original) return false;
    // The filter replaced the key (',' becomes '.'): type the replacement.
    // A combo hands its keys on to its line edit: the replacement goes there.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (auto* combo = qobject_cast<QComboBox*>(watched)) edit = combo->lineEdit();
    if (edit) edit->insert(Q(text));
    return true;
  }

 private:
  std::function<bool(std::string&)> filter_;
};

// Rows of a list as tall as their text wrapped to the column's width: the
// tree view by itself measures a row on one line.
class WrappingRows : public QStyledItemDelegate {
 public:
  explicit WrappingRows(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem wrapped(option);
    wrapped.rect = QRect(0, 0, std::max(1, view_->columnWidth(index.column())), 1);
    wrapped.features |= QStyleOptionViewItem::WrapText;
    return QStyledItemDelegate::sizeHint(wrapped, index);
  }

 private:
  QTreeView* view_;
};

// A click on a combo's text opens its list, as one on its arrow does. It
// opens as the button goes up: opened as it goes down, the list would take
// that very release for a click beside it and shut again.
class OpenOnClickObject : public QObject {
 public:
  explicit OpenOnClickObject(QComboBox* combo) : QObject(combo), combo_(combo) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        combo_->isEnabled()) {
      combo_->showPopup();
    }
    return false;
  }

 private:
  QComboBox* combo_;
};

// Focus changes become the control's enter and exit.
class FocusObject : public QObject {
 public:
  FocusObject(QObject* parent, std::function<void()> enter, std::function<void()> exit)
      : QObject(parent), enter_(std::move(enter)), exit_(std::move(exit)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) enter_();
    if (event->type() == QEvent::FocusOut) exit_();
    return false;
  }

 private:
  std::function<void()> enter_;
  std::function<void()> exit_;
};

// A key let go becomes the control's key-up, by its virtual-key code: the
// cursor keys and Home and End by their own, letters and digits by their
// capital character, other keys by 0.
class KeyUpObject : public QObject {
 public:
  KeyUpObject(QObject* parent, std::function<void(int)> keyUp) : QObject(parent), keyUp_(std::move(keyUp)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyRelease) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    int code = 0;
    switch (key) {
      case Qt::Key_End: code = 35; break;
      case Qt::Key_Home: code = 36; break;
      case Qt::Key_Left: code = 37; break;
      case Qt::Key_Up: code = 38; break;
      case Qt::Key_Right: code = 39; break;
      case Qt::Key_Down: code = 40; break;
      default:
        if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) code = key;
    }
    keyUp_(code);
    return false;
  }

 private:
  std::function<void(int)> keyUp_;
};

// A sheet preview: the page as wide as the box shows it, never wider; the
// wheel goes to the window, whose handler scrolls by the logic's step and
// turns the pages at either end.
class PreviewBox : public QScrollArea {
 public:
  explicit PreviewBox(QWidget* parent) : QScrollArea(parent), page_(new QLabel(this)) {
    page_->setStyleSheet("background: white;");
    setWidget(page_);
  }
  void ShowPage(QPixmap picture) {
    picture_ = std::move(picture);
    Fit();
  }

 protected:
  void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(window(), event); }
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    Fit();
  }

 private:
  void Fit() {
    // The room beside the scroll bar, so that the bar coming or going does
    // not change the page's size again.
    const int room = maximumViewportSize().width() - verticalScrollBar()->sizeHint().width() - 8;
    const qreal ratio = picture_.devicePixelRatio();
    QPixmap shown = picture_;
    if (!picture_.isNull() && room > 50 && picture_.width() / ratio > room) {
      shown = picture_.scaledToWidth(qRound(room * ratio), Qt::SmoothTransformation);
      shown.setDevicePixelRatio(ratio);
    }
    page_->setPixmap(shown);
    page_->adjustSize();
  }

  QLabel* page_;
  QPixmap picture_;
};

// Marks a picture that only explains what stands beside it.
constexpr const char* kExplaining = "vxExplaining";

// A side column of a page scrolls in a window too short for it, rather than
// squeezing its fields over one another, and gives its room to the page
// while nothing in it shows. Its pictures give their room up first: the
// fields, lists and commands are what the user works with.
class SideColumn : public QScrollArea {
 public:
  SideColumn(QWidget* column, QWidget* parent) : QScrollArea(parent), column_(column) {
    for (QWidget* child : column->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child->property(kExplaining).toBool()) pictures_.push_back({child, child->minimumHeight()});
    }
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Taking the column shows it; the control may have hidden it.
    const bool hidden = column->isHidden();
    setWidget(column);
    column->setVisible(!hidden);
    column->installEventFilter(this);
    for (QWidget* child : column->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      child->installEventFilter(this);
    }
    Follow();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) Follow();
    if (watched == column_ && event->type() == QEvent::LayoutRequest) Fit();
    return QScrollArea::eventFilter(watched, event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    Fit();
  }

 private:
  void Follow() {
    bool shown = false;
    for (QWidget* child : column_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      shown = shown || !child->isHidden();
    }
    setVisible(shown && !column_->isHidden());
  }
  // The column as tall as the box, or as its fields need when that is more.
  // (A wrapped label would have the box size it to its preferred height.)
  void Fit() {
    const QSize room = maximumViewportSize();
    int needed = column_->minimumSizeHint().height();
    int whole = needed;
    for (const auto& [picture, height] : pictures_) {
      if (!picture->isHidden()) whole += height - picture->minimumHeight();
    }
    int bare = needed;
    for (const auto& [picture, height] : pictures_) bare -= picture->isHidden() ? 0 : picture->minimumHeight();
    // Only where that spares the scroll bar.
    const bool roomy = whole <= room.height() || bare > room.height();
    for (const auto& [picture, height] : pictures_) picture->setFixedHeight(roomy ? height : 0);
    if (!pictures_.empty()) needed = column_->minimumSizeHint().height();
    const int width = room.width() - (needed > room.height() ? verticalScrollBar()->sizeHint().width() : 0);
    column_->resize(width, std::max(needed, room.height()));
    // Placed at once: a picture given up or back leaves the column its size,
    // and no resize would lay it out again.
    if (QLayout* layout = column_->layout()) layout->activate();
  }

  QWidget* column_;
  std::vector<std::pair<QWidget*, int>> pictures_;
};

QStringList ToList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& s : items) list << Q(s);
  return list;
}

// Brings a list's items from the rows `shown` to `rows`. Only the rows that
// differ are touched, so a typed length re-measures one row, not the list;
// a list mostly emptied is filled anew.
void ShowRows(QTreeWidget* w, const std::vector<std::vector<std::string>>& shown,
              const std::vector<std::vector<std::string>>& rows) {
  const auto make = [](const std::vector<std::string>& row) {
    auto* item = new QTreeWidgetItem(ToList(row));
    // A text cut short at the panel's edge can still be read whole.
    for (int c = 0; c < item->columnCount(); ++c) item->setToolTip(c, PlainToolTip(item->text(c)));
    return item;
  };
  std::size_t kept = std::min(shown.size(), rows.size());
  if (static_cast<int>(shown.size()) != w->topLevelItemCount() || kept < shown.size() / 2) kept = 0;
  if (kept == 0) w->clear();
  while (static_cast<std::size_t>(w->topLevelItemCount()) > kept) delete w->takeTopLevelItem(w->topLevelItemCount() - 1);
  for (std::size_t r = 0; r < kept; ++r) {
    if (shown[r] == rows[r]) continue;
    const int at = static_cast<int>(r);
    if (shown[r].size() != rows[r].size()) {
      delete w->takeTopLevelItem(at);
      w->insertTopLevelItem(at, make(rows[r]));
      continue;
    }
    QTreeWidgetItem* item = w->topLevelItem(at);
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (shown[r][c] == rows[r][c]) continue;
      const QString text = Q(rows[r][c]);
      item->setText(static_cast<int>(c), text);
      item->setToolTip(static_cast<int>(c), PlainToolTip(text));
    }
  }
  QList<QTreeWidgetItem*> added;
  for (std::size_t r = kept; r < rows.size(); ++r) added << make(rows[r]);
  w->addTopLevelItems(added);
}

}  // namespace

QString ToolTip(const vx::Control& control) {
  if (!control.Hint().empty()) return Q(control.Hint());
  // A command or field without a hint of its own is told by its caption.
  switch (control.Kind()) {
    case vx::ControlKind::Button:
    case vx::ControlKind::Edit:
    case vx::ControlKind::ComboBox:
      return Q(control.Caption());
    default:
      return {};
  }
}

QString PlainToolTip(const QString& text) {
  // Only a text Qt would take for markup is escaped; the others show as they are.
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

QKeySequence StandardShortcut(vx::StandardKey key) {
  switch (key) {
    case vx::StandardKey::New: return QKeySequence::New;
    case vx::StandardKey::Open: return QKeySequence::Open;
    case vx::StandardKey::Save: return QKeySequence::Save;
    // Desktops without a binding of their own get the usual one.
    case vx::StandardKey::SaveAs:
      return QKeySequence::keyBindings(QKeySequence::SaveAs).isEmpty() ? QKeySequence("Ctrl+Shift+S")
                                                                       : QKeySequence(QKeySequence::SaveAs);
    case vx::StandardKey::Print: return QKeySequence::Print;
    case vx::StandardKey::Help: return QKeySequence::HelpContents;
    case vx::StandardKey::Undo: return QKeySequence::Undo;
    case vx::StandardKey::Redo: return QKeySequence::Redo;
    case vx::StandardKey::Quit:
      return QKeySequence::keyBindings(QKeySequence::Quit).isEmpty() ? QKeySequence("Ctrl+Q")
                                                                     : QKeySequence(QKeySequence::Quit);
    case vx::StandardKey::None: break;
  }
  return {};
}

QString ButtonText(const std::string& caption, bool large) {
  QString text = Q(caption);
  if (!large || text.size() < 10 || text.contains('\n')) return text;
  // Large buttons break a long caption at the blank nearest its middle.
  int best = -1;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2))) best = i;
  }
  if (best > 0) text[best] = '\n';
  return text;
}

QList<QAction*> Binder::ShortcutActions() const {
  QList<QAction*> live;
  for (const QPointer<QAction>& action : shortcutActions_)
    if (action) live.push_back(action.data());
  return live;
}

void Binder::Call(const std::function<void()>& handler) const { vx::GuardedCall(services_, handler); }

void Binder::Track(vx::Control& control, QWidget* widget, std::function<void()> mirror) {
  // Named as the logic names the control, so tests and style sheets find it.
  if (widget->objectName().isEmpty()) widget->setObjectName(Q(control.Name()));
  QPointer<QWidget> guard(widget);
  const bool managedVisibility = control.Kind() == vx::ControlKind::TabSheet || control.Kind() == vx::ControlKind::Form;
  auto apply = [guard, &control, mirror = std::move(mirror), managedVisibility] {
    if (!guard) return;
    QSignalBlocker block(guard.data());
    if (!managedVisibility) guard->setVisible(control.Visible());
    guard->setEnabled(control.Usable());
    guard->setToolTip(PlainToolTip(ToolTip(control)));
    if (mirror) mirror();
  };
  apply();
  control.Mirror = [apply, guard, &control](vx::Control&, vx::ControlChange change) {
    if (!guard) return;
    if (change == vx::ControlChange::Focus) {
      guard->setFocus(Qt::OtherFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(guard.data())) edit->selectAll();
      return;
    }
    if (control.Kind() == vx::ControlKind::Chart && change != vx::ControlChange::State) {
      if (change == vx::ControlChange::PaintNow) guard->repaint();
      else guard->update();
      return;
    }
    apply();
    if (change == vx::ControlChange::PaintNow) guard->repaint();
  };
  QObject::connect(widget, &QObject::destroyed, [&control] { control.Mirror = nullptr; });
}

QWidget* Binder::Build(vx::Control& control, QWidget* parent) {
  switch (control.Kind()) {
    case vx::ControlKind::Panel:
    case vx::ControlKind::GroupBox:
    case vx::ControlKind::TabSheet:
    case vx::ControlKind::Form:
    case vx::ControlKind::PageControl:
      return BuildContainer(control, parent);
    default:
      return BuildLeaf(control, parent);
  }
}

QWidget* Binder::BuildContainer(vx::Control& control, QWidget* parent) {
  if (control.Kind() == vx::ControlKind::PageControl) {
    auto& pages = static_cast<vx::PageControl&>(control);
    auto* tabs = new QTabWidget(parent);
    tabs->setDocumentMode(true);
    for (int i = 0; i < pages.PageCount(); ++i) {
      vx::TabSheet* page = pages.Page(i);
      tabs->addTab(Build(*page, tabs), Q(page->Caption()));
    }
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs,
                     [this, &pages](int index) { Call([&] { pages.SetActivePageIndex(index); }); });
    Track(control, tabs, [tabs, &pages] {
      bool anyTab = false;
      for (int i = 0; i < pages.PageCount(); ++i) {
        tabs->setTabVisible(i, pages.Page(i)->TabVisible());
        tabs->setTabText(i, Q(pages.Page(i)->Caption()));
        anyTab = anyTab || pages.Page(i)->TabVisible();
      }
      tabs->tabBar()->setVisible(anyTab);
      tabs->setCurrentIndex(pages.ActivePageIndex());
      // Hiding a tab hides its page too, and a bar whose tabs are all hidden
      // may keep its index: the page asked for is turned to and shown here.
      QWidget* page = tabs->widget(pages.ActivePageIndex());
      auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
      if (page && stack) {
        stack->setCurrentWidget(page);
        page->setVisible(true);
      }
      // As tall as the page shown, not as its tallest page: a side column
      // keeps its room for what follows it.
      for (int i = 0; i < tabs->count(); ++i) {
        QSizePolicy policy = tabs->widget(i)->sizePolicy();
        policy.setVerticalPolicy(i == pages.ActivePageIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        tabs->widget(i)->setSizePolicy(policy);
      }
    });
    for (int i = 0; i < pages.PageCount(); ++i) {
      // A page's caption or tab change shows on the page control.
      auto own = pages.Page(i)->Mirror;
      pages.Page(i)->Mirror = [own, &control](vx::Control& c, vx::ControlChange change) {
        if (own) own(c, change);
        if (control.Mirror) control.Mirror(control, vx::ControlChange::State);
      };
    }
    return tabs;
  }

  QWidget* widget;
  if (control.Kind() == vx::ControlKind::GroupBox) {
    auto* box = new QGroupBox(Q(control.Caption()), parent);
    widget = box;
    Track(control, box, [box, &control] { box->setTitle(Q(control.Caption())); });
  } else {
    widget = new QWidget(parent);
    Track(control, widget, {});
  }
  QBoxLayout* layout = control.Layout == vx::LayoutKind::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(widget))
                                                                    : static_cast<QBoxLayout*>(new QVBoxLayout(widget));
  const bool bare = control.Kind() == vx::ControlKind::Panel || control.Kind() == vx::ControlKind::TabSheet;
  layout->setContentsMargins(bare ? 0 : 8, bare ? 0 : 6, bare ? 0 : 8, bare ? 0 : 8);
  layout->setSpacing(control.Spacing >= 0 ? control.Spacing : 6);
  bool anyStretch = false;
  for (vx::Control* child : control.Children()) {
    QWidget* w = Build(*child, widget);
    if (child->Width > 0) w->setFixedWidth(child->Width);
    if (child->Height > 0) w->setFixedHeight(child->Height);
    layout->addWidget(w, child->Stretch);
    anyStretch = anyStretch || child->Stretch > 0;
  }
  if (!anyStretch && control.Kind() != vx::ControlKind::Form) layout->addStretch(1);
  // A panel of a width of its own stands beside a page's chart or preview.
  if (control.Kind() == vx::ControlKind::Panel && control.Width > 0) return new SideColumn(widget, parent);
  return widget;
}

QWidget* Binder::BuildLeaf(vx::Control& control, QWidget* parent) {
  switch (control.Kind()) {
    case vx::ControlKind::Label: {
      auto& label = static_cast<vx::Label&>(control);
      auto* w = new QLabel(parent);
      w->setWordWrap(true);
      if (label.Link) {
        w->setCursor(Qt::PointingHandCursor);
        w->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        QObject::connect(w, &QLabel::linkActivated, w, [this, &label](const QString&) { Call([&] { label.Click(); }); });
      }
      // Only the program's own links are markup; every other caption is
      // plain text, whatever a file put into it.
      w->setTextFormat(label.Link ? Qt::RichText : Qt::PlainText);
      Track(control, w, [w, &label] {
        const QString text = Q(label.Caption());
        w->setText(label.Link ? "<a href=\"#\" style=\"color:#1a56db\">" + text.toHtmlEscaped() + "</a>" : text);
        // Plain labels keep the look of their surroundings.
        const vx::Color c = label.FontColor();
        if (label.Link || (c == vx::kBlack && !label.Bold)) w->setStyleSheet({});
        else w->setStyleSheet(QString("color: rgb(%1, %2, %3);%4").arg(c.R).arg(c.G).arg(c.B).arg(label.Bold ? " font-weight: bold;" : ""));
      });
      return w;
    }
    case vx::ControlKind::Edit: {
      auto& edit = static_cast<vx::Edit&>(control);
      if (edit.DateInput) return BuildDateEdit(edit, parent);
      auto* w = new QLineEdit(parent);
      QObject::connect(w, &QLineEdit::textEdited, w,
                       [this, &edit](const QString& text) { Call([&] { edit.SetText(text.toStdString()); }); });
      w->installEventFilter(new KeyFilterObject(w, [this, &edit](std::string& key) {
        bool pass = true;
        Call([&] { pass = edit.FilterKey(key); });
        return pass;
      }));
      w->installEventFilter(new FocusObject(
          w, [this, &edit] { Call([&] { edit.Enter(); }); }, [this, &edit] { Call([&] { edit.Exit(); }); }));
      w->installEventFilter(new KeyUpObject(w, [this, &edit](int key) { Call([&] { edit.KeyUp(key); }); }));
      Track(control, w, [w, &edit] {
        if (w->text().toStdString() != edit.Text()) {
          w->setText(Q(edit.Text()));
          ShowStart(w);
        }
        w->setReadOnly(edit.ReadOnly());
      });
      return w;
    }
    case vx::ControlKind::Memo: {
      auto& memo = static_cast<vx::Memo&>(control);
      auto* w = new QPlainTextEdit(parent);
      QObject::connect(w, &QPlainTextEdit::textChanged, w, [this, w, &memo] {
        std::vector<std::string> lines = vx::MemoLines(w->toPlainText().toStdString());
        Call([&] { memo.SetLines(std::move(lines)); });
      });
      Track(control, w, [w, &memo] {
        const QString text = QString::fromStdString(vx::MemoText(memo.Lines()));
        if (w->toPlainText() != text) w->setPlainText(text);
      });
      return w;
    }
    case vx::ControlKind::ComboBox: {
      auto& combo = static_cast<vx::ComboBox&>(control);
      auto* w = new QComboBox(parent);
      w->setEditable(combo.Editable);
      w->setMinimumWidth(140);
      if (combo.OpenOnClick && w->lineEdit()) w->lineEdit()->installEventFilter(new OpenOnClickObject(w));
      QObject::connect(w, &QComboBox::activated, w,
                       [this, &combo](int index) { Call([&] { combo.SetItemIndex(index); }); });
      if (combo.Editable) {
        QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w,
                         [this, &combo](const QString& text) { Call([&] { combo.SetText(text.toStdString()); }); });
        // The combo keeps the focus and hands typed keys to its line edit.
        w->installEventFilter(new KeyFilterObject(w, [this, &combo](std::string& key) {
          bool pass = true;
          Call([&] { pass = combo.FilterKey(key); });
          return pass;
        }));
        w->installEventFilter(
            new KeyUpObject(w, [this, &combo](int key) { Call([&] { combo.KeyUp(key); }); }));
        // The line edit has the focus while typing; the combo's own focus
        // events come as it is entered and left.
        w->installEventFilter(new FocusObject(
            w, [this, &combo] { Call([&] { combo.Enter(); }); }, [this, &combo] { Call([&] { combo.Exit(); }); }));
      }
      Track(control, w, [w, &combo] {
        QStringList items = ToList(combo.Items());
        QStringList shown;
        for (int i = 0; i < w->count(); ++i) shown << w->itemText(i);
        if (shown != items) {
          w->clear();
          w->addItems(items);
        }
        w->setCurrentIndex(combo.ItemIndex());
        // A list-only combo shows a text that is none of its items (a file's
        // from another language) in place of an item.
        if (!combo.Editable) w->setPlaceholderText(combo.ItemIndex() < 0 ? Q(combo.Text()) : QString());
        if (combo.Editable && w->currentText().toStdString() != combo.Text()) w->setEditText(Q(combo.Text()));
        if (combo.Editable && w->lineEdit()) ShowStart(w->lineEdit());
        w->setMaxVisibleItems(std::max(1, combo.DropDownCount));
      });
      return w;
    }
    case vx::ControlKind::CheckBox: {
      auto& check = static_cast<vx::CheckBox&>(control);
      QAbstractButton* w = check.Radio ? static_cast<QAbstractButton*>(new QRadioButton(parent)) : new QCheckBox(parent);
      // The logic keeps a radio button's set exclusive; Qt's own grouping
      // could not show a set with none ticked, as a file may leave it.
      w->setAutoExclusive(false);
      QObject::connect(w, &QAbstractButton::clicked, w, [this, w, &check] {
        QPointer<QAbstractButton> guard(w);
        Call([&] { check.Click(); });
        if (!guard) return;
        // A click the logic did not take (a ticked radio button) shows as it was.
        QSignalBlocker block(w);
        w->setChecked(check.Checked());
      });
      Track(control, w, [w, &check] {
        w->setText(Q(check.Caption()));
        w->setChecked(check.Checked());
      });
      return w;
    }
    case vx::ControlKind::RadioGroup: {
      auto& radio = static_cast<vx::RadioGroup&>(control);
      auto* box = new QGroupBox(parent);
      QBoxLayout* layout = control.Layout == vx::LayoutKind::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                                                        : static_cast<QBoxLayout*>(new QVBoxLayout(box));
      std::vector<QRadioButton*> buttons;
      for (std::size_t i = 0; i < radio.Items().size(); ++i) {
        auto* b = new QRadioButton(box);
        layout->addWidget(b);
        buttons.push_back(b);
        QObject::connect(b, &QRadioButton::clicked, b,
                         [this, &radio, i] { Call([&] { radio.SetItemIndex(static_cast<int>(i)); }); });
      }
      Track(control, box, [box, buttons, &radio] {
        box->setTitle(Q(radio.Caption()));
        for (std::size_t i = 0; i < buttons.size() && i < radio.Items().size(); ++i) {
          QSignalBlocker block(buttons[i]);
          buttons[i]->setText(Q(radio.Items()[i]));
          buttons[i]->setChecked(static_cast<int>(i) == radio.ItemIndex());
        }
      });
      return box;
    }
    case vx::ControlKind::Button: {
      auto& button = static_cast<vx::Button&>(control);
      auto* w = new QToolButton(parent);
      // On pages and dialogs a button looks like one; the ribbon flattens its own.
      w->setAutoRaise(false);
      w->setToolButtonStyle(Qt::ToolButtonTextOnly);
      if (button.Style() == vx::ButtonStyle::Check) w->setCheckable(true);
      if (!button.DropDown.empty()) {
        w->setMenu(BuildMenu(button.DropDown, w));
        w->setPopupMode(button.Style() == vx::ButtonStyle::Menu ? QToolButton::InstantPopup
                                                                : QToolButton::MenuButtonPopup);
      }
      QObject::connect(w, &QToolButton::clicked, w, [this, &button] { Call([&] { button.Click(); }); });
      // Undo and redo belong to the focused edit first: the window decides.
      const bool history = button.Key == vx::StandardKey::Undo || button.Key == vx::StandardKey::Redo;
      if (button.Key != vx::StandardKey::None && !history) w->setShortcut(StandardShortcut(button.Key));
      if (button.Default) {
        auto* enter = new QAction(w);
        enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
        enter->setShortcutContext(Qt::WindowShortcut);
        w->addAction(enter);
        QObject::connect(enter, &QAction::triggered, w, [w] {
          if (w->isEnabled()) w->click();
        });
      }
      Track(control, w, [w, &button] {
        w->setText(ButtonText(button.Caption(), button.Large));
        if (button.Key != vx::StandardKey::None) {
          w->setToolTip(PlainToolTip(ToolTip(button) + " (" +
                                     StandardShortcut(button.Key).toString(QKeySequence::NativeText) + ")"));
        }
        if (button.Style() == vx::ButtonStyle::Check) w->setChecked(button.Down());
      });
      return w;
    }
    case vx::ControlKind::Separator: {
      auto* w = new QFrame(parent);
      w->setFrameShape(QFrame::HLine);
      Track(control, w, {});
      return w;
    }
    case vx::ControlKind::ProgressBar: {
      auto& bar = static_cast<vx::ProgressBar&>(control);
      auto* w = new QProgressBar(parent);
      w->setTextVisible(false);
      Track(control, w, [w, &bar] {
        // QProgressBar repaints itself at once on most new values; the wait
        // box paces its own repaints, so a step only marks the bar dirty.
        const bool updates = w->updatesEnabled();
        w->setUpdatesEnabled(false);
        w->setRange(bar.Min(), bar.Max());
        w->setValue(bar.Position());
        w->setUpdatesEnabled(updates);
      });
      return w;
    }
    case vx::ControlKind::ListView: {
      auto& list = static_cast<vx::ListView&>(control);
      auto* w = new RowList(parent, list);
      w->setRootIsDecorated(false);
      w->setAlternatingRowColors(true);
      w->header()->setStretchLastSection(true);
      // A list of one column, as wide as its panel, wraps a long row rather
      // than cut it.
      if (list.Columns().size() == 1) {
        w->setWordWrap(true);
        w->setTextElideMode(Qt::ElideNone);
        w->setItemDelegate(new WrappingRows(w));
        // A narrower or wider column wraps the rows anew.
        QObject::connect(w->header(), &QHeaderView::sectionResized, w, [w] { w->doItemsLayout(); });
      }
      if (list.MinRows > 0) {
        // Rows of one line as the style draws them: no more room than the
        // rows asked for, which a short window needs for the rest.
        QStyleOptionViewItem item;
        item.initFrom(w);
        item.features = QStyleOptionViewItem::HasDisplay;
        item.text = "Ay";
        const int row = std::max(w->fontMetrics().height(),
                                 w->style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), w).height());
        w->setMinimumHeight(w->header()->sizeHint().height() + list.MinRows * row + 2 * w->frameWidth());
      }
      QObject::connect(w, &QTreeWidget::itemSelectionChanged, w, [this, w, &list] {
        QTreeWidgetItem* item = w->currentItem();
        int index = item ? w->indexOfTopLevelItem(item) : -1;
        Call([&] { list.SetItemIndex(index); });
      });
      QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [this, w, &list](QTreeWidgetItem* item) {
        const int index = item ? w->indexOfTopLevelItem(item) : -1;
        Call([&] {
          list.SetItemIndex(index);
          list.DblClick();
        });
      });
      // What the widget shows: a new current row alone, as after every typed
      // length, must not refill and measure hundreds of rows again.
      auto shown = std::make_shared<std::pair<std::vector<std::string>, std::vector<std::vector<std::string>>>>();
      Track(control, w, [w, &list, shown] {
        if (shown->first == list.Columns() && shown->second == list.Rows() && w->topLevelItemCount() > 0) {
          if (list.ItemIndex() >= 0) {
            w->setCurrentItem(w->topLevelItem(list.ItemIndex()));
          } else {
            w->setCurrentItem(nullptr);
            w->clearSelection();
          }
          return;
        }
        const bool sameColumns = shown->first == list.Columns();
        if (!sameColumns) w->setHeaderLabels(ToList(list.Columns()));
        ShowRows(w, sameColumns ? shown->second : std::vector<std::vector<std::string>>{}, list.Rows());
        *shown = {list.Columns(), list.Rows()};
        // Rows set anew carry no selection.
        w->setCurrentItem(nullptr);
        w->clearSelection();
        // Narrow side panels show every column without scrolling sideways.
        if (w->columnCount() > 1) w->header()->resizeSections(QHeaderView::ResizeToContents);
        if (list.ItemIndex() >= 0) w->setCurrentItem(w->topLevelItem(list.ItemIndex()));
      });
      return w;
    }
    case vx::ControlKind::CheckListBox: {
      auto& list = static_cast<vx::CheckListBox&>(control);
      auto* w = new QListWidget(parent);
      QObject::connect(w, &QListWidget::itemChanged, w, [this, w, &list](QListWidgetItem* item) {
        const int index = w->row(item);
        const bool on = item->checkState() == Qt::Checked;
        Call([&] { list.SetChecked(index, on); });
      });
      Track(control, w, [w, &list] {
        QSignalBlocker block(w);
        if (w->count() != static_cast<int>(list.Items().size())) {
          w->clear();
          for (std::size_t i = 0; i < list.Items().size(); ++i) {
            auto* item = new QListWidgetItem(w);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
          }
        }
        for (int i = 0; i < w->count(); ++i) {
          w->item(i)->setText(Q(list.Items()[static_cast<std::size_t>(i)]));
          w->item(i)->setCheckState(list.Checked(i) ? Qt::Checked : Qt::Unchecked);
        }
      });
      return w;
    }
    case vx::ControlKind::TreeView:
      return BuildTree(static_cast<vx::TreeView&>(control), parent);
    case vx::ControlKind::Image: {
      auto& image = static_cast<vx::Image&>(control);
      if (image.Scrollable) {
        auto* box = new PreviewBox(parent);
        box->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        box->setStyleSheet("QScrollArea { background: #8c8c8c; }");
        QScrollBar* bar = box->verticalScrollBar();
        // The logic scrolls and turns pages by what the box can show.
        const auto report = [bar, &image] { image.ViewScrolled(bar->value(), bar->maximum()); };
        QObject::connect(bar, &QScrollBar::valueChanged, box, report);
        QObject::connect(bar, &QScrollBar::rangeChanged, box, report);
        Track(control, box, [box, bar, &image, shown = std::make_shared<std::uint64_t>(0)] {
          if (*shown != image.PictureSerial()) {
            QSignalBlocker quiet(bar);
            *shown = image.PictureSerial();
            box->ShowPage(QPixmap::fromImage(ToQImage(image.GetPicture())));
          }
          // Not blocked: the box moves the page with its bar's signal, and a
          // quiet bar would leave the page where it was.
          bar->setValue(image.ScrollTop());
          image.ViewScrolled(bar->value(), bar->maximum());
        });
        return box;
      }
      auto* w = new QLabel(parent);
      w->setAlignment(Qt::AlignCenter);
      w->setStyleSheet("background: white; border: 1px solid #c8c8c8;");
      if (image.Width > 0) w->setMinimumWidth(image.Width);
      if (image.Height > 0) w->setMinimumHeight(image.Height);
      // In a side column, a picture of a set height explains the fields
      // beside it (a logo sizes itself and is kept whole).
      w->setProperty(kExplaining, image.Height > 0 && !image.AutoSize);
      Track(control, w, [w, &image] {
        // A picture of a set height with nothing to show gives its room up.
        if (image.Height > 0 && image.Svg().empty() && image.GetPicture().Empty()) w->hide();
        if (!image.Svg().empty()) {
          // Before the first layout the label has no size of its own yet.
          QSize size = w->contentsRect().size();
          if (size.width() < 50 || size.height() < 50) size = QSize(280, std::max(image.Height, 100));
          w->setPixmap(SvgPixmap(image.Svg(), size));
          return;
        }
        w->setPixmap(QPixmap::fromImage(ToQImage(image.GetPicture())));
        const vx::Picture& picture = image.GetPicture();
        if (image.AutoSize && !picture.Empty()) {
          w->setFixedSize(static_cast<int>(picture.Width / picture.PixelRatio),
                          static_cast<int>(picture.Height / picture.PixelRatio));
        }
      });
      return w;
    }
    case vx::ControlKind::Chart: {
      auto& chart = static_cast<vx::Chart&>(control);
      auto* w = new ChartWidget(chart, services_, parent);
      Track(control, w, [w, &chart] {
        switch (chart.Cursor()) {
          case vx::ChartCursor::SizeAll: w->setCursor(Qt::SizeAllCursor); break;
          case vx::ChartCursor::Cross: w->setCursor(Qt::CrossCursor); break;
          case vx::ChartCursor::HandPoint: w->setCursor(Qt::PointingHandCursor); break;
          case vx::ChartCursor::Default: w->unsetCursor(); break;
        }
      });
      return w;
    }
    case vx::ControlKind::StatusBar:
    default: {
      auto* w = new QLabel(Q(control.Caption()), parent);
      w->setTextFormat(Qt::PlainText);
      Track(control, w, {});
      return w;
    }
  }
}

QWidget* Binder::BuildDateEdit(vx::Edit& edit, QWidget* parent) {
  auto* w = new DateLineEdit(parent, [this, &edit](const QString& typed) {
    bool taken = false;
    Call([&] { taken = edit.TakeDate(typed.toStdString()); });
    return taken;
  });
  w->OnEnter = [this, &edit] { Call([&] { edit.Enter(); }); };
  w->OnExit = [this, &edit] { Call([&] { edit.Exit(); }); };
  // Text of another form (an old file's) shows as it stands.
  Track(edit, w, [w, &edit] {
    w->ShowText(Q(edit.Text()));
    w->setReadOnly(edit.ReadOnly());
  });
  return w;
}

QWidget* Binder::BuildCaptioned(vx::Control& control, QWidget* parent, int captionWidth) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* caption = new QLabel(Q(control.Caption()), row);
  caption->setTextFormat(Qt::PlainText);
  caption->setMinimumWidth(std::max(captionWidth, caption->sizeHint().width()));
  layout->addWidget(caption);
  QWidget* field = BuildLeaf(control, row);
  field->setFixedWidth(control.Width > 0 ? control.Width : kFieldWidth);
  layout->addWidget(field);
  // A field stays beside its caption however wide its row.
  layout->addStretch(1);
  // A text field without a width of its own widens with its text (a name,
  // an address), up to a bound that leaves the ribbon's other groups room.
  QPointer<QLineEdit> growing(control.Width > 0 ? nullptr : qobject_cast<QLineEdit*>(field));
  const auto grow = [growing] {
    if (!growing) return;
    const int text = growing->fontMetrics().horizontalAdvance(growing->text());
    growing->setFixedWidth(std::clamp(text + 20, kFieldWidth, kWideFieldWidth));
  };
  if (growing) QObject::connect(growing.data(), &QLineEdit::textChanged, growing.data(), grow);
  grow();
  // The row follows the control: the field's own mirror runs first.
  auto fieldMirror = control.Mirror;
  QPointer<QLabel> label(caption);
  QPointer<QWidget> rowGuard(row);
  control.Mirror = [fieldMirror, label, rowGuard, grow, &control](vx::Control& c, vx::ControlChange change) {
    if (fieldMirror) fieldMirror(c, change);
    if (label) label->setText(Q(control.Caption()));
    if (rowGuard) rowGuard->setVisible(control.Visible());
    grow();
  };
  row->setVisible(control.Visible());
  return row;
}

QMenu* Binder::BuildMenu(const std::vector<vx::Control*>& items, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setToolTipsVisible(true);
  for (vx::Control* item : items) {
    if (item->Kind() == vx::ControlKind::Separator) {
      QAction* section = item->Caption().empty() ? menu->addSeparator() : menu->addSection(Q(item->Caption()));
      // A header renamed by a new language says so at once.
      QPointer<QAction> guard(section);
      auto apply = [guard, item] {
        if (!guard) return;
        if (!item->Caption().empty()) guard->setText(Q(item->Caption()));
        guard->setVisible(item->Visible());
      };
      apply();
      item->Mirror = [apply](vx::Control&, vx::ControlChange) { apply(); };
      QObject::connect(section, &QObject::destroyed, [item] { item->Mirror = nullptr; });
      continue;
    }
    if (item->Kind() == vx::ControlKind::Button) {
      auto& button = static_cast<vx::Button&>(*item);
      if (!button.DropDown.empty()) {
        QMenu* sub = BuildMenu(button.DropDown, menu);
        QAction* entry = menu->addMenu(sub);
        QPointer<QAction> guard(entry);
        auto apply = [guard, sub, &button] {
          if (!guard) return;
          sub->setTitle(Q(button.Caption()));
          guard->setVisible(button.Visible());
          guard->setEnabled(button.Usable());
        };
        apply();
        button.Mirror = [apply](vx::Control&, vx::ControlChange) { apply(); };
        QObject::connect(entry, &QObject::destroyed, [&button] { button.Mirror = nullptr; });
        continue;
      }
      QAction* action = menu->addAction(Q(button.Caption()));
      action->setCheckable(button.Style() == vx::ButtonStyle::Check);
      if (button.Key != vx::StandardKey::None) {
        // Shown beside the item; the window takes the key while the menu is shut.
        action->setShortcut(StandardShortcut(button.Key));
        // Held weakly: the menu may go before the binder, and the binder before the menu.
        shortcutActions_.emplace_back(action);
      }
      QObject::connect(action, &QAction::triggered, action, [this, &button] { Call([&] { button.Click(); }); });
      QPointer<QAction> guard(action);
      auto apply = [guard, &button] {
        if (!guard) return;
        QSignalBlocker block(guard.data());
        guard->setText(Q(button.Caption()));
        guard->setVisible(button.Visible());
        guard->setEnabled(button.Usable());
        guard->setToolTip(PlainToolTip(ToolTip(button)));
        if (button.Style() == vx::ButtonStyle::Check) guard->setChecked(button.Down());
      };
      apply();
      button.Mirror = [apply](vx::Control&, vx::ControlChange) { apply(); };
      QObject::connect(action, &QObject::destroyed, [&button] { button.Mirror = nullptr; });
      continue;
    }
    // Edits and combos sit in the menu with their caption.
    auto* holder = new QWidgetAction(menu);
    QWidget* row = BuildCaptioned(*item, menu, 120);
    row->setContentsMargins(8, 2, 8, 2);
    holder->setDefaultWidget(row);
    menu->addAction(holder);
  }
  return menu;
}

}  // namespace vxqt
