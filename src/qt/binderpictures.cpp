// The binder's pictures: a sheet preview, a picture or drawing, and a chart.
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/chart.h"
#include "qt/binder.h"
#include "qt/bindertools.h"
#include "qt/chartwidget.h"
#include "qt/qpaintercanvas.h"

namespace vxqt {

using namespace binding;

namespace {

// A vector drawing scaled into `size`, keeping its proportions.
QPixmap SvgPixmap(const std::string& svg, QSize size) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  if (!renderer.isValid() || size.isEmpty()) return {};
  const QSize fitted = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
  QImage picture(fitted, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  return QPixmap::fromImage(picture);
}

// A sheet preview: the page as wide as the box shows it, never wider; the
// wheel goes to the window, whose handler scrolls by the logic's step and
// turns the pages at either end.
class PreviewBox : public QScrollArea {
 public:
  explicit PreviewBox(QWidget* parent) : QScrollArea(parent), page_(new QLabel(this)) {
    page_->setStyleSheet("background: white;");
    setWidget(page_);
  }
  void ShowPage(QPixmap picture) {
    picture_ = std::move(picture);
    Fit();
  }

 protected:
  void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(window(), event); }
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    Fit();
  }

 private:
  void Fit() {
    // The room beside the scroll bar, so that the bar coming or going does
    // not change the page's size again.
    const int room = maximumViewportSize().width() - verticalScrollBar()->sizeHint().width() - 8;
    const qreal ratio = picture_.devicePixelRatio();
    QPixmap shown = picture_;
    if (!picture_.isNull() && room > 50 && picture_.width() / ratio > room) {
      shown = picture_.scaledToWidth(qRound(room * ratio), Qt::SmoothTransformation);
      shown.setDevicePixelRatio(ratio);
    }
    page_->setPixmap(shown);
    page_->adjustSize();
  }

  QLabel* page_;
  QPixmap picture_;
};

}  // namespace

QWidget* Binder::BuildImage(vx::Control& control, QWidget* parent) {
  auto& image = static_cast<vx::Image&>(control);
  if (image.Scrollable) {
    auto* box = new PreviewBox(parent);
    box->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    box->setStyleSheet("QScrollArea { background: #8c8c8c; }");
    QScrollBar* bar = box->verticalScrollBar();
    // The logic scrolls and turns pages by what the box can show.
    const auto report = [bar, &image] { image.ViewScrolled(bar->value(), bar->maximum()); };
    QObject::connect(bar, &QScrollBar::valueChanged, box, report);
    QObject::connect(bar, &QScrollBar::rangeChanged, box, report);
    Track(control, box, [box, bar, &image, shown = std::make_shared<std::uint64_t>(0)] {
      if (*shown != image.PictureSerial()) {
        QSignalBlocker quiet(bar);
        *shown = image.PictureSerial();
        box->ShowPage(QPixmap::fromImage(ToQImage(image.GetPicture())));
      }
      // Not blocked: the box moves the page with its bar's signal, and a
      // quiet bar would leave the page where it was.
      bar->setValue(image.ScrollTop());
      image.ViewScrolled(bar->value(), bar->maximum());
    });
    return box;
  }
  auto* w = new QLabel(parent);
  w->setAlignment(Qt::AlignCenter);
  w->setStyleSheet("background: white; border: 1px solid #c8c8c8;");
  if (image.Width > 0) w->setMinimumWidth(image.Width);
  if (image.Height > 0) w->setMinimumHeight(image.Height);
  // In a side column, a picture of a set height explains the fields
  // beside it (a logo sizes itself and is kept whole).
  w->setProperty(kExplaining, image.Height > 0 && !image.AutoSize);
  Track(control, w, [w, &image] {
    // A picture of a set height with nothing to show gives its room up.
    if (image.Height > 0 && image.Svg().empty() && image.GetPicture().Empty()) w->hide();
    if (!image.Svg().empty()) {
      // Before the first layout the label has no size of its own yet.
      QSize size = w->contentsRect().size();
      if (size.width() < 50 || size.height() < 50) size = QSize(280, std::max(image.Height, 100));
      w->setPixmap(SvgPixmap(image.Svg(), size));
      return;
    }
    w->setPixmap(QPixmap::fromImage(ToQImage(image.GetPicture())));
    const vx::Picture& picture = image.GetPicture();
    if (image.AutoSize && !picture.Empty()) {
      w->setFixedSize(static_cast<int>(picture.Width / picture.PixelRatio),
                      static_cast<int>(picture.Height / picture.PixelRatio));
    }
  });
  return w;
}

QWidget* Binder::BuildChart(vx::Control& control, QWidget* parent) {
  auto& chart = static_cast<vx::Chart&>(control);
  auto* w = new ChartWidget(chart, services_, parent);
  Track(control, w, [w, &chart] {
    switch (chart.Cursor()) {
      case vx::ChartCursor::SizeAll: w->setCursor(Qt::SizeAllCursor); break;
      case vx::ChartCursor::Cross: w->setCursor(Qt::CrossCursor); break;
      case vx::ChartCursor::HandPoint: w->setCursor(Qt::PointingHandCursor); break;
      case vx::ChartCursor::Default: w->unsetCursor(); break;
    }
  });
  return w;
}

}  // namespace vxqt
