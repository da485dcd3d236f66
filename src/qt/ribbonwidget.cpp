#include "qt/ribbonwidget.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSignalBlocker>
#include <algorithm>

namespace vxqt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The dark look the "Black" colour scheme stands for.
const char* kBlackScheme = R"(
  vxqt--RibbonWidget { background: #262626; }
  QTabBar { background: #262626; }
  QTabBar::tab { color: #d8d8d8; background: transparent; padding: 6px 16px; border: none; }
  QTabBar::tab:selected { color: #ffffff; background: #3c3c3c; border-top-left-radius: 3px; border-top-right-radius: 3px; }
  QTabBar::tab:hover:!selected { background: #333333; }
  QTabBar QToolButton { background: #505050; border: 1px solid #6a6a6a; color: #f0f0f0; }
  QStackedWidget#ribbonPages { background: #3c3c3c; border-bottom: 1px solid #1a1a1a; }
  QScrollArea, QWidget#ribbonPage { background: #3c3c3c; }
  QFrame#ribbonGroup { border-right: 1px solid #555555; }
  QLabel { color: #e6e6e6; }
  QLabel#groupCaption { color: #a8a8a8; }
  QToolButton { color: #f0f0f0; background: transparent; border: 1px solid transparent; border-radius: 3px; padding: 3px 6px; }
  QToolButton:hover { background: #505050; border-color: #6a6a6a; }
  QToolButton:checked { background: #5a5a5a; border-color: #8a8a8a; }
  QToolButton:disabled { color: #7a7a7a; }
  QToolButton[popupMode="1"] { padding-right: 16px; }
  QToolButton::menu-button { border: none; background: transparent; width: 14px; }
  QToolButton::menu-button:hover { background: #505050; }
  QToolButton#appButton { background: #1f5fa8; color: white; font-weight: bold; padding: 5px 14px; }
  QToolButton#appButton:hover { background: #2a70c0; }
  QLineEdit, QComboBox { background: #f4f4f4; color: #111111; border: 1px solid #6a6a6a; border-radius: 2px; padding: 1px 3px; min-height: 18px; }
)";

// Tab captions with an Alt key each: the first letter no earlier tab took.
QStringList WithMnemonics(const QStringList& captions) {
  QStringList out;
  QString taken;
  for (QString caption : captions) {
    caption.replace('&', "&&");
    for (int i = 0; i < caption.size(); ++i) {
      const QChar c = caption[i].toLower();
      if (!caption[i].isLetter() || taken.contains(c)) continue;
      taken += c;
      caption.insert(i, '&');
      break;
    }
    out << caption;
  }
  return out;
}

bool IsLarge(const vx::Control& item) {
  return item.Kind() == vx::ControlKind::Button && static_cast<const vx::Button&>(item).Large;
}

}  // namespace

RibbonWidget::RibbonWidget(vx::Ribbon& ribbon, Binder& binder, QWidget* parent)
    : QWidget(parent), ribbon_(ribbon), binder_(binder) {
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(kBlackScheme);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(4, 4, 4, 0);
  appButton_ = new QToolButton(this);
  appButton_->setObjectName("appButton");
  appButton_->setText("Velarix");
  appButton_->setPopupMode(QToolButton::InstantPopup);
  appButton_->setMenu(new QMenu(appButton_));
  top->addWidget(appButton_);
  tabs_ = new QTabBar(this);
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  for (int i = 0; i < ribbon.TabCount(); ++i) tabs_->addTab(Q(ribbon.Tab(i)->Caption()));
  top->addWidget(tabs_);
  top->addStretch(1);
  for (vx::Control* item : ribbon.TabAreaItems) top->addWidget(binder_.Build(*item, this));
  layout->addLayout(top);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("ribbonPages");
  pages_->setAttribute(Qt::WA_StyledBackground);
  for (int i = 0; i < ribbon.TabCount(); ++i) {
    // A window too narrow for a tab's groups scrolls them rather than
    // squeezing their captions.
    auto* scroll = new QScrollArea(pages_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* page = new QWidget(scroll);
    page->setObjectName("ribbonPage");
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 2);
    row->setSpacing(2);
    for (vx::RibbonGroup* group : ribbon.Tab(i)->Groups()) row->addWidget(BuildGroup(*group));
    row->addStretch(1);
    scroll->setWidget(page);
    pages_->addWidget(scroll);
  }
  pages_->setFixedHeight(112);
  layout->addWidget(pages_);

  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    binder_.Call([&] { ribbon_.SetActiveTabIndex(index); });
    // The handler may have refused or gone elsewhere.
    Mirror();
  });
  FillApplicationMenu();
  ribbon.Mirror = [this](vx::Control&, vx::ControlChange) { Mirror(); };
  // A new language renames the tabs.
  for (int i = 0; i < ribbon.TabCount(); ++i) ribbon.Tab(i)->Mirror = [this](vx::Control&, vx::ControlChange) { Mirror(); };
  connect(this, &QObject::destroyed, [&ribbon] {
    ribbon.Mirror = nullptr;
    for (int i = 0; i < ribbon.TabCount(); ++i) ribbon.Tab(i)->Mirror = nullptr;
  });
  Mirror();
}

QWidget* RibbonWidget::BuildGroup(vx::RibbonGroup& group) {
  auto* frame = new QFrame;
  frame->setObjectName("ribbonGroup");
  auto* outer = new QVBoxLayout(frame);
  outer->setContentsMargins(6, 2, 6, 0);
  outer->setSpacing(2);
  auto* columns = new QHBoxLayout;
  columns->setSpacing(4);
  // Small items stack three to a column; a large button is a column of its own.
  QVBoxLayout* column = nullptr;
  int inColumn = 0;
  for (vx::Control* item : group.Children()) {
    if (IsLarge(*item)) {
      if (column) column->addStretch(1);
      column = nullptr;
      QWidget* w = binder_.Build(*item, frame);
      w->setMinimumHeight(72);
      auto* button = qobject_cast<QToolButton*>(w);
      const int textWidth = button ? button->fontMetrics().boundingRect(QRect(), 0, button->text()).width() : 0;
      // The style's padding and frame, and no more: a tab's groups must fit
      // a usual window.
      w->setMinimumWidth(std::max(56, textWidth + 16));
      // A large button never gives up its caption's width.
      w->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
      columns->addWidget(w);
      continue;
    }
    if (!column || inColumn == 3) {
      // Every column keeps its items at the top, so each group can take the
      // ribbon's full height and its caption lines up with the others.
      if (column) column->addStretch(1);
      column = new QVBoxLayout;
      column->setSpacing(3);
      columns->addLayout(column);
      inColumn = 0;
    }
    const bool captioned = item->Kind() == vx::ControlKind::Edit || item->Kind() == vx::ControlKind::ComboBox;
    column->addWidget(captioned ? binder_.BuildCaptioned(*item, frame, 0) : binder_.Build(*item, frame));
    ++inColumn;
  }
  if (column) column->addStretch(1);
  outer->addLayout(columns, 1);
  auto* caption = new QLabel(Q(group.Caption()), frame);
  caption->setTextFormat(Qt::PlainText);
  caption->setObjectName("groupCaption");
  caption->setAlignment(Qt::AlignHCenter);
  outer->addWidget(caption);
  group.Mirror = [caption, &group](vx::Control&, vx::ControlChange) { caption->setText(Q(group.Caption())); };
  connect(caption, &QObject::destroyed, [&group] { group.Mirror = nullptr; });
  return frame;
}

void RibbonWidget::FillApplicationMenu() {
  QMenu* menu = appButton_->menu();
  menu->clear();
  // The commands, then the pane of recent files.
  QMenu* built = binder_.BuildMenu(ribbon_.ApplicationMenu, menu);
  for (QAction* action : built->actions()) menu->addAction(action);
  recentHeader_ = menu->addSection(Q(ribbon_.RecentHeader));
}

void RibbonWidget::RefreshRecent() {
  if (shownRecent_ == ribbon_.RecentItems()) return;
  for (QAction* action : recentActions_) delete action;
  recentActions_.clear();
  QMenu* menu = appButton_->menu();
  for (std::size_t i = 0; i < ribbon_.RecentItems().size(); ++i) {
    QAction* action = menu->addAction(Q(ribbon_.RecentItems()[i]));
    connect(action, &QAction::triggered, this,
            [this, i] { binder_.Call([&] { ribbon_.ClickRecentItem(static_cast<int>(i)); }); });
    recentActions_.push_back(action);
  }
  shownRecent_ = ribbon_.RecentItems();
}

void RibbonWidget::Mirror() {
  QSignalBlocker block(tabs_);
  QStringList captions;
  for (int i = 0; i < ribbon_.TabCount(); ++i) captions << Q(ribbon_.Tab(i)->Caption());
  captions = WithMnemonics(captions);
  for (int i = 0; i < ribbon_.TabCount(); ++i) tabs_->setTabText(i, captions[i]);
  // All five tabs stay whole: the window is never narrower than they are.
  tabs_->setMinimumWidth(tabs_->sizeHint().width());
  if (recentHeader_) recentHeader_->setText(Q(ribbon_.RecentHeader));
  tabs_->setCurrentIndex(ribbon_.ActiveTabIndex());
  pages_->setCurrentIndex(ribbon_.ActiveTabIndex());
  RefreshRecent();
  emit Changed();
}

}  // namespace vxqt
