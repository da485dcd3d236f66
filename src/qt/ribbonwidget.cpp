#include "qt/ribbonwidget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>

#include "qt/ribbongroup.h"

namespace vxqt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The dark look the "Black" colour scheme stands for.
const char* kBlackScheme = R"(
  vxqt--RibbonWidget { background: #262626; }
  QTabBar { background: #262626; }
  QTabBar::tab { color: #d8d8d8; background: transparent; padding: 6px 10px; border: none; }
  QTabBar::tab:selected { color: #ffffff; background: #3c3c3c; border-top-left-radius: 3px; border-top-right-radius: 3px; }
  QTabBar::tab:hover:!selected { background: #333333; }
  QTabBar QToolButton { background: #505050; border: 1px solid #6a6a6a; color: #f0f0f0; }
  QStackedWidget#ribbonPages { background: #3c3c3c; border-bottom: 1px solid #1a1a1a; }
  QWidget#ribbonPage { background: #3c3c3c; }
  QFrame#ribbonGroup { border-right: 1px solid #555555; }
  QFrame#ribbonPopup { background: #3c3c3c; border: 1px solid #1a1a1a; }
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
  // A window too narrow for a tab's groups shrinks them, rather than hiding
  // commands behind a scroll bar.
  for (int i = 0; i < ribbon.TabCount(); ++i) pages_->addWidget(new RibbonPage(*ribbon.Tab(i), binder_, pages_));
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
    // Without a tip of its own an action shows its text, taken as markup
    // when it looks like it; a file name is shown as it stands.
    action->setToolTip(PlainToolTip(action->text()));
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
