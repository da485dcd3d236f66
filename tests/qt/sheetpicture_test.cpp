// Pictures drawn for sheets, preview and export go through Qt's fast raster
// path; they must come out as the plain ARGB32 drawing did, pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstring>

#include "../../bench/forty_corner_sheet.h"
#include "qt/qpaintercanvas.h"
#include "qt/qtservices.h"

namespace {

TEST(SheetPicture, BothPagesOfTheClientSheetAsInPlainArgb32) {
  const print::SheetDocument doc = FortyCornerSheet();
  const print::PageGeometry page = print::A4Page(300);
  vxqt::QtServices services;
  int pages = 0;
  for (int p = 0; p == 0 || p < pages; ++p) {
    SCOPED_TRACE(p);
    QImage plain(page.Width, page.Height, QImage::Format_ARGB32);
    plain.fill(Qt::white);
    {
      QPainter painter(&plain);
      painter.setRenderHint(QPainter::Antialiasing);
      vxqt::QPainterCanvas canvas(painter, 300);
      pages = print::DrawClientSheet(doc, canvas, page, p);
    }
    const vx::Picture picture = services.PaintPicture(page.Width, page.Height, 300, [&](vx::Canvas& canvas) {
      print::DrawClientSheet(doc, canvas, page, p);
    });
    ASSERT_EQ(picture.Width, plain.width());
    ASSERT_EQ(picture.Height, plain.height());
    int differ = 0;
    for (int y = 0; y < plain.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
      differ += std::memcmp(row, &picture.Pixels[static_cast<std::size_t>(y) * plain.width()],
                            sizeof(QRgb) * static_cast<std::size_t>(plain.width())) != 0;
    }
    EXPECT_EQ(differ, 0) << "rows that differ";
  }
  EXPECT_EQ(pages, 2);
}

TEST(SheetPicture, APictureDrawnOnACanvasKeepsItsColoursAndTransparency) {
  vx::Picture logo;
  logo.Width = 2;
  logo.Height = 1;
  logo.Pixels = {qRgba(200, 100, 50, 255), qRgba(0, 0, 0, 0)};
  const QImage image = vxqt::ToQImage(logo);
  EXPECT_EQ(image.pixel(0, 0), qRgba(200, 100, 50, 255));
  EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
}

// A text turned by 90 degrees runs upwards from its point: its ink stands
// in a tall narrow box above the point rather than a wide one beside it.
TEST(SheetPicture, TurnedTextRunsUpwards) {
  const auto inkBox = [](int angle) {
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    vxqt::QPainterCanvas canvas(painter, 96);
    canvas.Font.Size = 12;
    canvas.Font.Angle = angle;
    canvas.TextOpaque = false;
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignBaseline;
    canvas.TextOut(150, 150, "152.3 cm");
    painter.end();
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
  };
  const QRect flat = inkBox(0);
  const QRect up = inkBox(90);
  ASSERT_FALSE(flat.isEmpty());
  ASSERT_FALSE(up.isEmpty());
  EXPECT_GT(flat.width(), flat.height());
  EXPECT_GT(up.height(), up.width());
  EXPECT_LE(up.bottom(), 152);
  EXPECT_LE(up.right(), 152);
}

}  // namespace
