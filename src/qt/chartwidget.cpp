/*
 * Paints a chart model through a QPainter-backed canvas and passes it resizes, left and right
 * presses and releases, left double-clicks and pointer moves in widget coordinates, each model
 * call wrapped in vx::GuardedCall with the services given at construction. Wheel turns skip the
 * model: they are re-sent to the top-level window. Chart and services are held by reference, so
 * both must outlive the widget.
 */
#include "qt/chartwidget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>

#include "qt/qpaintercanvas.h"

namespace vxqt {

ChartWidget::ChartWidget(vx::Chart& chart, vx::Services& services, QWidget* parent)
    : QWidget(parent), chart_(chart), services_(services) {
  // Tracking lets moves with no button held reach the model too.
  setMouseTracking(true);
  // Qt no longer erases the background first, so the chart's painting must cover every pixel.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(120, 120);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QPainterCanvas canvas(painter, logicalDpiY());
  vx::GuardedCall(services_, [&] { chart_.Paint(canvas); });
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
  vx::GuardedCall(services_, [&] { chart_.Resize(event->size().width(), event->size().height()); });
}

void ChartWidget::Send(vx::MouseMessage message, QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  vx::GuardedCall(services_, [&] { chart_.Mouse({message, p.x(), p.y()}); });
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Send(vx::MouseMessage::LeftDown, event);
  // Other buttons are dropped.
  if (event->button() == Qt::RightButton) Send(vx::MouseMessage::RightDown, event);
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Send(vx::MouseMessage::LeftUp, event);
  if (event->button() == Qt::RightButton) Send(vx::MouseMessage::RightUp, event);
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Send(vx::MouseMessage::LeftDoubleClick, event);
}

void ChartWidget::wheelEvent(QWheelEvent* event) {
  // The window zooms the page's chart, about the pointer; it is told where
  // the pointer is in its own coordinates.
  QWheelEvent mapped(mapTo(window(), event->position().toPoint()), event->globalPosition(), event->pixelDelta(),
                     event->angleDelta(), event->buttons(), event->modifiers(), event->phase(), event->inverted());
  QCoreApplication::sendEvent(window(), &mapped);
  // Accepted so the original event does not also climb to the parents.
  event->accept();
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  vx::GuardedCall(services_, [&] { chart_.MouseMove(p.x(), p.y()); });
}

}  // namespace vxqt
