// Makes widgets for the logic's controls and keeps them in step: a control's
// change is mirrored into its widget under a QSignalBlocker, and user input
// on the widget becomes the control's own setter or click, run through the
// exception guard.
#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/controls.h"
#include "platform/services.h"

namespace vxqt {

class Binder {
 public:
  explicit Binder(vx::Services& services) : services_(services) {}

  // The widget of a control and of all its children.
  QWidget* Build(vx::Control& control, QWidget* parent = nullptr);
  // The drop-down of a menu button, its items bound too.
  QMenu* BuildMenu(const std::vector<vx::Control*>& items, QWidget* parent);
  // An edit or combo with its caption to the left, as ribbons show them.
  QWidget* BuildCaptioned(vx::Control& control, QWidget* parent, int captionWidth);

  // Runs a handler under the guard.
  void Call(const std::function<void()>& handler) const;

  // Menu items with a standard key: the window adds them to itself so that
  // the key works while their menu is shut.
  QList<QAction*> ShortcutActions() const;

 private:
  // Mirrors the state every control has (visible, enabled, hint) and clears
  // the control's mirror when the widget goes.
  void Track(vx::Control& control, QWidget* widget, std::function<void()> mirror);

  QWidget* BuildContainer(vx::Control& control, QWidget* parent);
  QWidget* BuildPageControl(vx::Control& control, QWidget* parent);
  // One builder per kind of control that holds no others.
  QWidget* BuildLeaf(vx::Control& control, QWidget* parent);

  // In binderfields.cpp.
  QWidget* BuildLabel(vx::Control& control, QWidget* parent);
  QWidget* BuildEdit(vx::Control& control, QWidget* parent);
  // A day with a calendar drop-down, for an edit that holds a date.
  QWidget* BuildDateEdit(vx::Edit& edit, QWidget* parent);
  QWidget* BuildMemo(vx::Control& control, QWidget* parent);
  QWidget* BuildComboBox(vx::Control& control, QWidget* parent);
  QWidget* BuildCheckBox(vx::Control& control, QWidget* parent);
  QWidget* BuildRadioGroup(vx::Control& control, QWidget* parent);
  QWidget* BuildSeparator(vx::Control& control, QWidget* parent);
  QWidget* BuildProgressBar(vx::Control& control, QWidget* parent);
  // A status bar, and any kind without a widget of its own, as its caption.
  QWidget* BuildCaption(vx::Control& control, QWidget* parent);
  // In bindermenus.cpp.
  QWidget* BuildButton(vx::Control& control, QWidget* parent);
  // In binderlists.cpp.
  QWidget* BuildListView(vx::Control& control, QWidget* parent);
  QWidget* BuildCheckListBox(vx::Control& control, QWidget* parent);
  // In treebinding.cpp: a QTreeWidget kept in step node by node.
  QWidget* BuildTree(vx::TreeView& tree, QWidget* parent);
  // In binderpictures.cpp.
  QWidget* BuildImage(vx::Control& control, QWidget* parent);
  QWidget* BuildChart(vx::Control& control, QWidget* parent);

  vx::Services& services_;
  std::vector<QPointer<QAction>> shortcutActions_;
};

// A control's tool tip: its hint, else for commands and fields its caption.
QString ToolTip(const vx::Control& control);
// A tool tip that shows `text` as it stands: Qt takes a tip that looks like
// markup for rich text, and hints, captions, list cells and file names may
// come from files.
QString PlainToolTip(const QString& text);
QKeySequence StandardShortcut(vx::StandardKey key);

// Captions put "\n" where a large button breaks its line.
QString ButtonText(const std::string& caption, bool large);

}  // namespace vxqt
