// The binder's commands: buttons, their drop-downs and menus.
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>
#include <vector>

#include "qt/binder.h"
#include "qt/bindertools.h"

namespace vxqt {

using namespace binding;

QWidget* Binder::BuildButton(vx::Control& control, QWidget* parent) {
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
    // The menu held the mouse: the button never heard it leave, and would
    // stay drawn under the mouse (pressed) after the menu closed.
    QObject::connect(w->menu(), &QMenu::aboutToHide, w, [w] {
      QTimer::singleShot(0, w, [w] {
        if (w->rect().contains(w->mapFromGlobal(QCursor::pos()))) return;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
        w->setAttribute(Qt::WA_UnderMouse, false);
        w->update();
      });
    });
  }
  QObject::connect(w, &QToolButton::clicked, w, [this, &button] { Call([&] { button.Click(); }); });
  // Undo and redo belong to the focused edit first: the window decides.
  const bool history = button.Key == vx::StandardKey::Undo || button.Key == vx::StandardKey::Redo;
  if (button.Key != vx::StandardKey::None && !history) w->setShortcut(StandardShortcut(button.Key));
  if (button.Default) {
    // Held by the button's parent: a tool button with an action of its own
    // draws the arrow of a drop-down it does not have.
    auto* enter = new QAction(w);
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    enter->setShortcutContext(Qt::WindowShortcut);
    (parent ? parent : static_cast<QWidget*>(w))->addAction(enter);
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
