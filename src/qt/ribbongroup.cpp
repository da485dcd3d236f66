#include "qt/ribbongroup.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace vxqt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool IsLarge(const vx::Control& item) {
  return item.Kind() == vx::ControlKind::Button && static_cast<const vx::Button&>(item).Large;
}

// A large button's face, as tall as the group's items stand.
constexpr int kLargeHeight = 72;

// The folded group's button: its caption and the mark of a drop-down.
QString FoldedText(const vx::RibbonGroup& group) {
  return ButtonText(group.Caption(), true) + QString::fromUtf8(" ▾");
}

}  // namespace

RibbonGroupView::RibbonGroupView(vx::RibbonGroup& group, Binder& binder, QWidget* parent) : QFrame(parent) {
  setObjectName("ribbonGroup");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 2, 6, 0);
  outer->setSpacing(2);
  for (vx::Control* item : group.Children()) {
    const bool captioned = item->Kind() == vx::ControlKind::Edit || item->Kind() == vx::ControlKind::ComboBox;
    QWidget* widget = captioned ? binder.BuildCaptioned(*item, this, 0) : binder.Build(*item, this);
    items_.push_back({item, widget, IsLarge(*item), captioned});
    if (items_.back().large) {
      // The binder writes the large caption on every change; a small button
      // takes it on one line again.
      auto own = item->Mirror;
      QPointer<RibbonGroupView> self(this);
      const std::size_t index = items_.size() - 1;
      item->Mirror = [own, self, index](vx::Control& control, vx::ControlChange change) {
        if (own) own(control, change);
        if (self && self->small_) self->ShowButtonText(self->items_[index]);
      };
    }
    // Whatever kind of button: a command run from a folded group closes it.
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
      connect(button, &QToolButton::clicked, this, [this] {
        if (OnCommand) OnCommand();
      });
      if (button->menu()) {
        connect(button->menu(), &QMenu::triggered, this, [this] {
          if (OnCommand) OnCommand();
        });
      }
    }
  }
  Arrange();
  auto* caption = new QLabel(Q(group.Caption()), this);
  caption->setTextFormat(Qt::PlainText);
  caption->setObjectName("groupCaption");
  caption->setAlignment(Qt::AlignHCenter);
  outer->addWidget(caption);
  group.Mirror = [caption, &group](vx::Control&, vx::ControlChange) { caption->setText(Q(group.Caption())); };
  connect(caption, &QObject::destroyed, [&group] { group.Mirror = nullptr; });
}

void RibbonGroupView::SetSmall(bool small) {
  const bool changed = small != small_;
  small_ = small;
  for (const Item& item : items_) {
    if (!item.large) continue;
    if (changed) ShowButtonText(item);
    if (small_) {
      item.widget->setMinimumSize(0, 0);
      continue;
    }
    item.widget->setMinimumHeight(kLargeHeight);
    auto* button = qobject_cast<QToolButton*>(item.widget);
    const int textWidth = button ? button->fontMetrics().boundingRect(QRect(), 0, button->text()).width() : 0;
    // The style's padding and frame, and no more.
    item.widget->setMinimumWidth(std::max(56, textWidth + 16));
    // A large button never gives up its caption's width.
    item.widget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  }
  Arrange();
}

void RibbonGroupView::ShowButtonText(const Item& item) {
  auto* button = qobject_cast<QToolButton*>(item.widget);
  if (!button) return;
  if (small_) {
    button->setText(ButtonText(item.control->Caption(), false));
  } else if (item.control->Mirror) {
    // The binder's own face for the button, whatever kind it is.
    item.control->Mirror(*item.control, vx::ControlChange::State);
  }
}

void RibbonGroupView::Arrange() {
  auto* outer = static_cast<QVBoxLayout*>(layout());
  // The widgets stay; only the columns that hold them go.
  if (columns_) {
    outer->removeItem(columns_);
    delete columns_;
  }
  auto* columns = new QHBoxLayout;
  columns->setSpacing(4);
  // Small items stack three to a column; a large button is a column of its
  // own. Items the window does not show take no place.
  QVBoxLayout* column = nullptr;
  int inColumn = 0;
  std::vector<QLabel*> captions;
  const auto close = [&] {
    // Every column keeps its items at the top, so each group's caption lines
    // up with the others.
    if (column) column->addStretch(1);
    column = nullptr;
    // The fields of a column start at one line, after its widest caption.
    int widest = 0;
    for (QLabel* caption : captions) widest = std::max(widest, caption->sizeHint().width());
    for (QLabel* caption : captions) caption->setMinimumWidth(widest);
    captions.clear();
  };
  for (const Item& item : items_) {
    const bool shown = !item.widget->isHidden();
    if (item.large && !small_ && shown) {
      close();
      columns->addWidget(item.widget);
      continue;
    }
    if (!column || (inColumn == 3 && shown)) {
      close();
      column = new QVBoxLayout;
      column->setSpacing(3);
      columns->addLayout(column);
      inColumn = 0;
    }
    column->addWidget(item.widget);
    if (shown) ++inColumn;
    if (item.captioned && shown) {
      if (auto* caption = item.widget->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) captions.push_back(caption);
    }
  }
  close();
  outer->insertLayout(0, columns, 1);
  columns_ = columns;
}

QString RibbonGroupView::Contents() const {
  QString contents;
  for (const Item& item : items_) {
    contents += Q(item.control->Caption()) + (item.widget->isHidden() ? "-" : "+");
    // Fields and combos keep their size whatever the fit.
    if (!item.large) contents += QString::number(item.widget->sizeHint().width());
    contents += '|';
  }
  return contents;
}

RibbonPage::RibbonPage(vx::RibbonTab& tab, Binder& binder, QWidget* parent) : QWidget(parent) {
  setObjectName("ribbonPage");
  setAttribute(Qt::WA_StyledBackground);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(4, 4, 4, 2);
  row_->setSpacing(2);
  for (vx::RibbonGroup* group : tab.Groups()) {
    auto* view = new RibbonGroupView(*group, binder, this);
    auto* folded = new QToolButton(this);
    // Found by the group's name, as the logic names it.
    folded->setObjectName(Q(group->Name()));
    folded->setText(FoldedText(*group));
    folded->setToolTip(PlainToolTip(Q(group->Caption())));
    folded->setMinimumHeight(kLargeHeight);
    folded->hide();
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName("ribbonPopup");
    auto* holder = new QVBoxLayout(popup);
    holder->setContentsMargins(2, 2, 2, 2);
    view->OnCommand = [popup] { popup->hide(); };
    // A new language renames the folded button with the group.
    auto own = group->Mirror;
    group->Mirror = [own, folded, group](vx::Control& control, vx::ControlChange change) {
      if (own) own(control, change);
      folded->setText(FoldedText(*group));
      folded->setToolTip(PlainToolTip(Q(group->Caption())));
    };
    row_->addWidget(view);
    row_->addWidget(folded);
    groups_.push_back({view, folded, popup});
    const std::size_t index = groups_.size() - 1;
    connect(folded, &QToolButton::clicked, this, [this, index] { OpenFolded(groups_[index]); });
  }
  row_->addStretch(1);
  fits_.assign(groups_.size(), GroupFit::Whole);
  // The row takes the width it is given and fits its groups into it.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

int RibbonPage::RowWidth(const std::vector<int>& widths) const {
  const QMargins margins = row_->contentsMargins();
  int width = margins.left() + margins.right();
  for (int w : widths) width += w;
  if (!widths.empty()) width += row_->spacing() * static_cast<int>(widths.size() - 1);
  return width;
}

QSize RibbonPage::minimumSizeHint() const {
  ensurePolished();
  std::vector<int> widths;
  for (const Group& group : groups_) widths.push_back(group.folded->sizeHint().width());
  return {RowWidth(widths), QWidget::minimumSizeHint().height()};
}

QString RibbonPage::Contents() const {
  QString contents;
  for (const Group& group : groups_) contents += group.view->Contents() + "/";
  return contents;
}

void RibbonPage::Refit() {
  ensurePolished();
  const std::size_t n = groups_.size();
  std::vector<int> whole(n), small(n), folded(n);
  for (std::size_t g = 0; g < n; ++g) {
    RibbonGroupView* view = groups_[g].view;
    view->SetSmall(false);
    whole[g] = view->sizeHint().width();
    view->SetSmall(true);
    small[g] = view->sizeHint().width();
    folded[g] = groups_[g].folded->sizeHint().width();
  }
  // Groups give up room from the right: first their large buttons turn
  // small, then whole groups fold, until the row fits.
  std::vector<GroupFit> fits(n, GroupFit::Whole);
  std::vector<int> widths = whole;
  for (GroupFit step : {GroupFit::Small, GroupFit::Folded}) {
    for (std::size_t g = n; g-- > 0 && RowWidth(widths) > width();) {
      const int narrower = step == GroupFit::Small ? small[g] : folded[g];
      if (narrower >= widths[g]) continue;
      fits[g] = step;
      widths[g] = narrower;
    }
  }
  // A wide group folded may leave room enough for a group to its right to
  // show again.
  for (std::size_t g = 0; g < n; ++g) {
    for (GroupFit step : {GroupFit::Small, GroupFit::Whole}) {
      if (fits[g] <= step) continue;
      std::vector<int> wider = widths;
      wider[g] = step == GroupFit::Small ? std::min(small[g], whole[g]) : whole[g];
      if (RowWidth(wider) > width()) continue;
      fits[g] = step;
      widths = wider;
    }
  }
  Apply(fits);
  fittedContents_ = Contents();
  fittedWidth_ = width();
}

void RibbonPage::Apply(const std::vector<GroupFit>& fits) {
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const Group& group = groups_[g];
    // A folded group opens whole.
    group.view->SetSmall(fits[g] == GroupFit::Small);
    if (fits[g] == GroupFit::Folded) {
      if (group.view->parentWidget() != group.popup) {
        row_->removeWidget(group.view);
        group.view->setParent(group.popup);
        group.popup->layout()->addWidget(group.view);
        group.view->show();
      }
      group.folded->show();
    } else {
      if (group.view->parentWidget() != this) {
        group.popup->hide();
        group.popup->layout()->removeWidget(group.view);
        group.view->setParent(this);
        row_->insertWidget(row_->indexOf(group.folded), group.view);
        group.view->show();
      }
      group.folded->hide();
    }
  }
  fits_ = fits;
  // Placed at once: the row was laid out for the old fit before the page
  // heard of its new width.
  row_->invalidate();
  row_->activate();
}

void RibbonPage::OpenFolded(const Group& group) {
  QFrame* popup = group.popup;
  popup->adjustSize();
  // Below its button, and inside the window and its screen.
  QRect bounds = window()->geometry();
  if (const QScreen* screen = window()->screen()) {
    if (bounds.intersects(screen->availableGeometry())) bounds &= screen->availableGeometry();
  }
  QPoint at = group.folded->mapToGlobal(QPoint(0, group.folded->height()));
  at.setX(std::max(bounds.left(), std::min(at.x(), bounds.right() + 1 - popup->width())));
  popup->move(at);
  popup->show();
}

void RibbonPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (width() != fittedWidth_ || Contents() != fittedContents_) Refit();
}

void RibbonPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (width() != fittedWidth_ || Contents() != fittedContents_) Refit();
}

bool RibbonPage::event(QEvent* event) {
  const bool done = QWidget::event(event);
  // A caption, a field's size or a shown item changed: the fit may have to.
  if (event->type() == QEvent::LayoutRequest && isVisible() && Contents() != fittedContents_) Refit();
  return done;
}

}  // namespace vxqt
