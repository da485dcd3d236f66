// The order date: a plain line edit that takes a date typed whole (or pasted,
// or picked on its calendar) when the user leaves it or presses Enter.
#pragma once

#include <QDate>
#include <QLineEdit>
#include <functional>

namespace vxqt {

class DateLineEdit : public QLineEdit {
 public:
  // `take` gets the typed text and says whether it was taken.
  DateLineEdit(QWidget* parent, std::function<bool(const QString&)> take);

  // Shows the control's text; what was typed and not yet taken is dropped.
  void ShowText(const QString& text);
  // The calendar drop-down, open while it is shown.
  QWidget* Calendar() const { return calendar_; }
  void OpenCalendar();

  // Focus come and gone; a date typed is taken before the leaving is told.
  std::function<void()> OnEnter;
  std::function<void()> OnExit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Commit();
  // Where the calendar opens: whole on the screen.
  QPoint CalendarPlace() const;

  std::function<bool(const QString&)> take_;
  QWidget* calendar_ = nullptr;
  QString shown_;
  bool typed_ = false;
};

}  // namespace vxqt
