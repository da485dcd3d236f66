#include "qt/ribbonwidget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <algorithm>
#include <climits>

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
  QLineEdit:disabled, QComboBox:disabled { background: #4a4a4a; color: #9a9a9a; border-color: #555555; }
  QToolButton:focus { border-color: #f0b030; }
  QTabBar::tab:focus { border: 1px solid #f0b030; }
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

// A caption as it reads, without its Alt-key mark.
QString WithoutMnemonic(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

// The ribbon's tabs in a row narrower than their captions: the longest give
// way first, down to a few letters and an ellipsis each, and only then do
// scroll buttons show. A shortened tab tells its whole caption on hover.
class RibbonTabBar : public QTabBar {
 public:
  explicit RibbonTabBar(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
  }
  // The row's wish is every caption whole.
  QSize sizeHint() const override {
    int width = 0;
    for (int i = 0; i < count(); ++i) {
      if (isTabVisible(i)) width += QTabBar::tabSizeHint(i).width();
    }
    return {width, QTabBar::sizeHint().height()};
  }

 protected:
  QSize tabSizeHint(int index) const override {
    QSize hint = QTabBar::tabSizeHint(index);
    // Qt measures a tab's least width through this very hint.
    if (measuring_) return hint;
    const int cap = Cap();
    if (cap < hint.width()) hint.setWidth(std::max(cap, Least(index)));
    return hint;
  }
  void tabLayoutChange() override {
    QTabBar::tabLayoutChange();
    for (int i = 0; i < count(); ++i) {
      const bool cut = tabRect(i).width() < QTabBar::tabSizeHint(i).width();
      setTabToolTip(i, cut ? PlainToolTip(WithoutMnemonic(tabText(i))) : QString());
    }
  }

 private:
  int Least(int index) const {
    measuring_ = true;
    const int least = minimumTabSizeHint(index).width();
    measuring_ = false;
    return least;
  }
  // The widest a tab may be for all of them to fit the bar.
  int Cap() const {
    std::vector<int> whole, least;
    for (int i = 0; i < count(); ++i) {
      if (!isTabVisible(i)) continue;
      whole.push_back(QTabBar::tabSizeHint(i).width());
      least.push_back(Least(i));
    }
    const auto needed = [&](int cap) {
      int sum = 0;
      for (std::size_t i = 0; i < whole.size(); ++i) sum += std::min(whole[i], std::max(cap, least[i]));
      return sum;
    };
    const int widest = whole.empty() ? 0 : *std::max_element(whole.begin(), whole.end());
    if (needed(widest) <= width()) return INT_MAX;
    int low = 0, high = widest;
    while (low < high) {
      const int mid = (low + high + 1) / 2;
      if (needed(mid) <= width()) low = mid;
      else high = mid - 1;
    }
    return low;
  }

  mutable bool measuring_ = false;
};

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
  tabs_ = new RibbonTabBar(this);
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
  // The header is a plain text of the ribbon that a new language rewrites
  // without a word: read it as the menu opens.
  connect(appButton_->menu(), &QMenu::aboutToShow, this, [this] {
    if (recentHeader_) recentHeader_->setText(Q(ribbon_.RecentHeader));
  });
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
  if (recentHeader_) recentHeader_->setText(Q(ribbon_.RecentHeader));
  tabs_->setCurrentIndex(ribbon_.ActiveTabIndex());
  pages_->setCurrentIndex(ribbon_.ActiveTabIndex());
  RefreshRecent();
  emit Changed();
}

}  // namespace vxqt
