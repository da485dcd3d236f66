// What the binder's files share: the texts' conversion and the filters
// that turn a widget's keys and focus into the control's own events.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <QStringList>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vxqt::binding {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// A text the program put into a narrow field reads from its start; the
// field being typed into keeps its cursor.
inline void ShowStart(QLineEdit* edit) {
  if (!edit->hasFocus()) edit->setCursorPosition(0);
}

QStringList ToList(const std::vector<std::string>& items);

// A field the user cannot type into is filled like the window around it, so
// it does not pass for one waiting for typing.
inline void ShowReadOnly(QLineEdit* edit, bool readOnly) {
  edit->setReadOnly(readOnly);
  QPalette palette = edit->palette();
  const QPalette usual = QApplication::palette(edit);
  palette.setColor(QPalette::Base, readOnly ? usual.color(QPalette::Window) : usual.color(QPalette::Base));
  edit->setPalette(palette);
}

// Marks a picture that only explains what stands beside it.
constexpr const char* kExplaining = "vxExplaining";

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

// A combo takes the wheel only while the user works in it. The wheel over
// one the pointer merely passes on its way down a panel goes on to the
// panel, which scrolls; the value and the focus stay where they were.
class WheelWhenFocusedObject : public QObject {
 public:
  explicit WheelWhenFocusedObject(QWidget* widget) : QObject(widget), widget_(widget) {
    // The wheel would otherwise hand it the focus first.
    widget->setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    const QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == widget_ || widget_->isAncestorOf(focused))) return false;
    // Ignored, it goes on to the widgets the combo stands in.
    event->ignore();
    return true;
  }

 private:
  QWidget* widget_;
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

}  // namespace vxqt::binding
