#include "qt/dateedit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace vxqt {

namespace {

constexpr const char* kFormat = "dd.MM.yyyy";

// A small leaf of a wall calendar for the drop-down's button.
QIcon CalendarIcon(const QColor& ink) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(ink);
  p.drawRect(1, 2, 13, 12);
  p.fillRect(1, 2, 14, 4, ink);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) p.fillRect(3 + col * 4, 8 + row * 3, 2, 2, ink);
  return QIcon(pixmap);
}

}  // namespace

DateLineEdit::DateLineEdit(QWidget* parent, std::function<bool(const QString&)> take)
    : QLineEdit(parent), take_(std::move(take)) {
  // Typing marks the text as the user's; only that is ever taken.
  connect(this, &QLineEdit::textEdited, this, [this] { typed_ = true; });
  QAction* open = addAction(CalendarIcon(palette().color(QPalette::Text)), QLineEdit::TrailingPosition);
  open->setObjectName("calendar");
  connect(open, &QAction::triggered, this, [this] { OpenCalendar(); });

  auto* popup = new QWidget(this, Qt::Popup);
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* calendar = new QCalendarWidget(popup);
  layout->addWidget(calendar);
  connect(calendar, &QCalendarWidget::activated, this, [this, popup](QDate date) {
    popup->hide();
    setText(date.toString(kFormat));
    typed_ = true;
    Commit();
  });
  connect(calendar, &QCalendarWidget::clicked, calendar, &QCalendarWidget::activated);
  calendar_ = popup;
}

void DateLineEdit::ShowText(const QString& text) {
  shown_ = text;
  typed_ = false;
  if (this->text() != text) setText(text);
}

void DateLineEdit::OpenCalendar() {
  if (isReadOnly()) return;
  auto* calendar = calendar_->findChild<QCalendarWidget*>();
  const QDate date = QDate::fromString(text(), kFormat);
  calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
  calendar_->adjustSize();
  calendar_->move(CalendarPlace());
  calendar_->show();
  // Shown, its size is the final one: placed again by it.
  calendar_->move(CalendarPlace());
  calendar->setFocus();
}

QPoint DateLineEdit::CalendarPlace() const {
  // Below the field, its right edge under the field's; moved onto the screen
  // the field stands on, above the field when there is no room below, so
  // every day and both arrows can be clicked.
  const QSize size = calendar_->frameGeometry().size();
  QPoint at = mapToGlobal(QPoint(width() - size.width(), height()));
  const QScreen* shown = screen();
  if (!shown) return at;
  const QRect room = shown->availableGeometry();
  if (at.y() + size.height() > room.bottom() + 1) {
    const int above = mapToGlobal(QPoint(0, 0)).y() - size.height();
    at.setY(above >= room.top() ? above : room.bottom() + 1 - size.height());
  }
  at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
  at.setY(std::max(at.y(), room.top()));
  return at;
}

void DateLineEdit::Commit() {
  if (!typed_) return;
  typed_ = false;
  const QString typed = text().trimmed();
  // A refused date puts back the date the order had; a taken one shows as
  // the control keeps it.
  if (!take_(typed) && text() != shown_) setText(shown_);
}

void DateLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Commit();
    selectAll();
  }
  if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
    OpenCalendar();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void DateLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  // The date is one value: a double-click takes it whole for typing over,
  // not the day or the month alone.
  QLineEdit::mouseDoubleClickEvent(event);
  selectAll();
}

void DateLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() != Qt::PopupFocusReason && OnEnter) OnEnter();
}

void DateLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The calendar or the context menu taking the focus is no leaving of the
  // field: the user comes back to it.
  if (event->reason() == Qt::PopupFocusReason) return;
  Commit();
  if (OnExit) OnExit();
}

}  // namespace vxqt
