#include "qt/binder.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "qt/bindertools.h"

namespace vxqt {

using namespace binding;

namespace {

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
    // A holder only: Tab goes to its fields, and it scrolls to the one focused.
    setFocusPolicy(Qt::NoFocus);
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
  // The wheel over the column scrolls the column, or does nothing at its
  // ends; it never goes on to the window, which would zoom the chart too.
  void wheelEvent(QWheelEvent* event) override {
    QScrollArea::wheelEvent(event);
    event->accept();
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
  if (control.Kind() == vx::ControlKind::PageControl) return BuildPageControl(control, parent);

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

QWidget* Binder::BuildPageControl(vx::Control& control, QWidget* parent) {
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

QWidget* Binder::BuildLeaf(vx::Control& control, QWidget* parent) {
  switch (control.Kind()) {
    case vx::ControlKind::Label: return BuildLabel(control, parent);
    case vx::ControlKind::Edit: return BuildEdit(control, parent);
    case vx::ControlKind::Memo: return BuildMemo(control, parent);
    case vx::ControlKind::ComboBox: return BuildComboBox(control, parent);
    case vx::ControlKind::CheckBox: return BuildCheckBox(control, parent);
    case vx::ControlKind::RadioGroup: return BuildRadioGroup(control, parent);
    case vx::ControlKind::Button: return BuildButton(control, parent);
    case vx::ControlKind::Separator: return BuildSeparator(control, parent);
    case vx::ControlKind::ProgressBar: return BuildProgressBar(control, parent);
    case vx::ControlKind::ListView: return BuildListView(control, parent);
    case vx::ControlKind::CheckListBox: return BuildCheckListBox(control, parent);
    case vx::ControlKind::TreeView: return BuildTree(static_cast<vx::TreeView&>(control), parent);
    case vx::ControlKind::Image: return BuildImage(control, parent);
    case vx::ControlKind::Chart: return BuildChart(control, parent);
    case vx::ControlKind::StatusBar:
    default: return BuildCaption(control, parent);
  }
}

}  // namespace vxqt
