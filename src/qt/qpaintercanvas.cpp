/*
 * Draws the logic's canvas calls with a QPainter, turning its pixel points, rectangles, pen, brush
 * and font into Qt's. Each shape call first copies the canvas's current Pen and Brush onto the
 * painter, since those fields may change between calls. A font and its metrics are built only when
 * Font changes; TextOut, TextExtent and GetTextMetrics all measure through that one cache. A line
 * or polygon with any point at or beyond kOffCanvas is skipped whole.
 */
#include "qt/qpaintercanvas.h"

#include <algorithm>
#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygon>

namespace vxqt {

// The QColor is always fully opaque.
QColor ToQColor(vx::Color color) { return QColor(color.R, color.G, color.B); }

QImage ToQImage(const vx::Picture& picture) {
  // An empty picture gives a null QImage.
  if (picture.Empty()) return {};
  // Premultiplied once here: Qt's raster engine draws plain ARGB32 through
  // its slow generic path, converting again at every use.
  QImage image(picture.Width, picture.Height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < picture.Height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.Width; ++x)
      row[x] = qPremultiply(picture.Pixels[static_cast<std::size_t>(y * picture.Width + x)]);
  }
  // The ratio sets the size Qt draws the image at: 200 pixels at ratio 2.0 lay out 100 wide.
  image.setDevicePixelRatio(picture.PixelRatio);
  return image;
}

namespace {

QPolygon ToPolygon(const std::vector<vx::PixelPoint>& points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const vx::PixelPoint& p : points) polygon << QPoint(p.X, p.Y);
  return polygon;
}

Qt::PenStyle ToQt(vx::PenStyle style) {
  // Solid, and any value not listed here, ends as a solid line.
  switch (style) {
    case vx::PenStyle::Dash: return Qt::DashLine;
    case vx::PenStyle::Dot: return Qt::DotLine;
    case vx::PenStyle::DashDot: return Qt::DashDotLine;
    case vx::PenStyle::Clear: return Qt::NoPen;
    case vx::PenStyle::Solid: break;
  }
  return Qt::SolidLine;
}

Qt::BrushStyle ToQt(vx::BrushStyle style) {
  // Solid, and any value not listed here, ends as a solid fill.
  switch (style) {
    case vx::BrushStyle::Clear: return Qt::NoBrush;
    case vx::BrushStyle::Horizontal: return Qt::HorPattern;
    case vx::BrushStyle::Vertical: return Qt::VerPattern;
    case vx::BrushStyle::FDiagonal: return Qt::FDiagPattern;
    case vx::BrushStyle::BDiagonal: return Qt::BDiagPattern;
    case vx::BrushStyle::Cross: return Qt::CrossPattern;
    case vx::BrushStyle::DiagCross: return Qt::DiagCrossPattern;
    case vx::BrushStyle::Solid: break;
  }
  return Qt::SolidPattern;
}

// Device rectangles exclude their right and bottom edges; QRect is inclusive.
QRect ToQRect(vx::PixelRect r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)); }

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, int ppi) : painter_(painter), ppi_(ppi) {}

void QPainterCanvas::ApplyPenAndBrush() {
  QPen pen(ToQColor(Pen.Color));
  pen.setWidth(Pen.Width);
  pen.setStyle(ToQt(Pen.Style));
  painter_.setPen(pen);
  painter_.setBrush(QBrush(ToQColor(Brush.Color), ToQt(Brush.Style)));
  // Hatched fills show the background colour between their lines.
  painter_.setBackgroundMode(TextOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setBackground(ToQColor(BackColor));
}

QFont QPainterCanvas::MakeFont() const {
  QFont font(QString::fromStdString(Font.Name));
  // Point sizes follow the canvas's own resolution, not the screen's.
  font.setPixelSize(std::max(1, Font.Size * ppi_ / 72));
  font.setBold(Font.Bold);
  font.setItalic(Font.Italic);
  font.setUnderline(Font.Underline);
  return font;
}

namespace {

// A shape with a point off any canvas came from a value that is no place on
// the sheet: it is not drawn, rather than stretched across the page.
bool OffCanvas(vx::PixelPoint p) {
  // Only coordinates strictly between -kOffCanvas and kOffCanvas count as on the canvas.
  return p.X <= -vx::kOffCanvas || p.X >= vx::kOffCanvas || p.Y <= -vx::kOffCanvas || p.Y >= vx::kOffCanvas;
}

bool AnyOffCanvas(const std::vector<vx::PixelPoint>& points) {
  return std::any_of(points.begin(), points.end(), OffCanvas);
}

}  // namespace

void QPainterCanvas::Line(vx::PixelPoint from, vx::PixelPoint to) {
  if (OffCanvas(from) || OffCanvas(to)) return;
  ApplyPenAndBrush();
  painter_.drawLine(from.X, from.Y, to.X, to.Y);
}

void QPainterCanvas::Polyline(const std::vector<vx::PixelPoint>& points) {
  if (AnyOffCanvas(points)) return;
  ApplyPenAndBrush();
  painter_.drawPolyline(ToPolygon(points));
}

void QPainterCanvas::Polygon(const std::vector<vx::PixelPoint>& points) {
  if (AnyOffCanvas(points)) return;
  ApplyPenAndBrush();
  painter_.drawPolygon(ToPolygon(points));
}

void QPainterCanvas::PolygonWithHoles(const std::vector<vx::PixelPoint>& outer,
                                      const std::vector<std::vector<vx::PixelPoint>>& holes) {
  // One bad hole drops the whole shape, the outer ring too.
  if (AnyOffCanvas(outer) || std::any_of(holes.begin(), holes.end(), AnyOffCanvas)) return;
  ApplyPenAndBrush();
  QPainterPath path;
  // With odd-even filling each hole is cut out of the outer ring, whichever way its points run.
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(ToPolygon(outer));
  path.closeSubpath();
  for (const auto& hole : holes) {
    path.addPolygon(ToPolygon(hole));
    path.closeSubpath();
  }
  painter_.drawPath(path);
}

void QPainterCanvas::Rectangle(vx::PixelRect rect) {
  ApplyPenAndBrush();
  // A rectangle with Left 0 and Right 10 becomes a QRect from 0 to 9, which is 10 pixels wide.
  painter_.drawRect(ToQRect(rect));
}

void QPainterCanvas::Ellipse(vx::PixelRect rect) {
  ApplyPenAndBrush();
  painter_.drawEllipse(ToQRect(rect));
}

void QPainterCanvas::FillRect(vx::PixelRect rect) {
  // Only the brush is used, so no outline is drawn and the pen plays no part.
  painter_.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                    QBrush(ToQColor(Brush.Color), ToQt(Brush.Style)));
}

const QFontMetrics& QPainterCanvas::Metrics() {
  // Fonts are compared by value, and the first call has no metrics yet. TextOut sets font_ on the
  // painter only after this call, so font_ always matches the current Font.
  if (!metrics_ || !(metricsFont_ == Font)) {
    metricsFont_ = Font;
    font_ = MakeFont();
    metrics_.emplace(font_);
  }
  return *metrics_;
}

void QPainterCanvas::TextOut(int x, int y, std::string_view text) {
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetrics& fm = Metrics();
  painter_.setFont(font_);
  vx::PixelSize size{fm.horizontalAdvance(s), fm.height()};
  // An angle of 360 or -720 counts as upright; 90 turns the text.
  const bool turned = Font.Angle % 360 != 0;
  if (turned) {
    painter_.save();
    painter_.translate(x, y);
    // Qt turns clockwise for positive angles, so the sign is flipped to turn the text
    // counter-clockwise by Font.Angle.
    painter_.rotate(-Font.Angle);
    // After the translation the anchor point is the painter's origin, so alignment is worked out
    // about (0, 0) in the turned frame.
    x = 0;
    y = 0;
  }
  vx::PixelPoint origin = vx::AlignedTextOrigin(x, y, TextAlign, size, fm.ascent());
  if (TextOpaque) painter_.fillRect(QRect(origin.X, origin.Y, size.Width, size.Height), ToQColor(BackColor));
  painter_.setPen(ToQColor(Font.Color));
  // drawText takes the baseline, so the ascent is added to the top that AlignedTextOrigin gives.
  painter_.drawText(origin.X, origin.Y + fm.ascent(), s);
  // restore undoes the turn and the shift; the pen and font set above stay on the painter.
  if (turned) painter_.restore();
}

vx::PixelSize QPainterCanvas::TextExtent(std::string_view text) {
  const QFontMetrics& fm = Metrics();
  return {fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))), fm.height()};
}

vx::TextMetrics QPainterCanvas::GetTextMetrics() {
  const QFontMetrics& fm = Metrics();
  return {fm.height(), fm.ascent(), fm.descent(), fm.averageCharWidth()};
}

void QPainterCanvas::StretchDraw(vx::PixelRect rect, const vx::Picture& picture) {
  if (picture.Empty()) return;
  // The picture is converted afresh at every draw.
  painter_.drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), ToQImage(picture));
}

}  // namespace vxqt
