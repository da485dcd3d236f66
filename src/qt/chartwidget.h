// A chart on screen: paints the chart model through the canvas and passes
// the mouse and its size on.
#pragma once

#include <QWidget>

#include "platform/chart.h"
#include "platform/services.h"

namespace vxqt {

class ChartWidget : public QWidget {
  Q_OBJECT

 public:
  ChartWidget(vx::Chart& chart, vx::Services& services, QWidget* parent = nullptr);
  vx::Chart& Model() { return chart_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Send(vx::MouseMessage message, QMouseEvent* event);

  vx::Chart& chart_;
  vx::Services& services_;
};

}  // namespace vxqt
