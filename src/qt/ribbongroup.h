// A tab of the ribbon that fits its window: its groups shrink as the window
// narrows, first their large buttons to small ones with their text, then
// whole groups into one button that opens the group below it.
#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ribbon.h"
#include "qt/binder.h"

namespace vxqt {

// How much of a group is shown in the row.
enum class GroupFit { Whole, Small, Folded };

// One group: its items in columns, its caption below them.
class RibbonGroupView : public QFrame {
 public:
  RibbonGroupView(vx::RibbonGroup& group, Binder& binder, QWidget* parent);

  bool Small() const { return small_; }
  // Lays the items out again: large buttons as columns of their own, or as
  // small ones stacked with the rest.
  void SetSmall(bool small);
  // What decides the group's width: its items' captions, shown state and sizes.
  QString Contents() const;
  // Called when a command in the group ran.
  std::function<void()> OnCommand;

 private:
  struct Item {
    vx::Control* control;
    QWidget* widget;
    bool large;
    // An edit or combo beside its caption.
    bool captioned;
  };
  void Arrange();
  void ShowButtonText(const Item& item);

  std::vector<Item> items_;
  QLayout* columns_ = nullptr;
  bool small_ = false;
};

// The row of a tab's groups.
class RibbonPage : public QWidget {
 public:
  RibbonPage(vx::RibbonTab& tab, Binder& binder, QWidget* parent);

  // The narrowest the row gets: every group folded.
  QSize minimumSizeHint() const override;
  GroupFit Fit(int group) const { return fits_[static_cast<std::size_t>(group)]; }
  // Chooses each group's fit for the page's width.
  void Refit();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Group {
    RibbonGroupView* view;
    QToolButton* folded;
    // The group's own window while folded, opened by `folded`.
    QFrame* popup;
  };
  void Apply(const std::vector<GroupFit>& fits);
  void OpenFolded(const Group& group);
  QString Contents() const;
  int RowWidth(const std::vector<int>& widths) const;

  std::vector<Group> groups_;
  std::vector<GroupFit> fits_;
  QBoxLayout* row_;
  QString fittedContents_;
  int fittedWidth_ = -1;
};

}  // namespace vxqt
