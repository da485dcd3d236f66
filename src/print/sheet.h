// What every printed sheet shares: centimetres to device pixels, the page
// frame of an A4 sheet on the device in use, the sheet font, the dashed
// line, and the pagination that places a sheet's rows on its pages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace print {

// Truncated toward zero, at the canvas's resolution: a sheet keeps its
// physical size on any device.
int CmToPixels(double cm, const vx::Canvas& canvas);
int CmToPixels(double cm, int pixelsPerInch);
// Whole inches only (integer division), as centimetres.
double PixelsToCm(int pixels, const vx::Canvas& canvas);

// Dashes of 0.5 cm every 0.8 cm from the first point; the last one is cut at
// the end point. Leaves a solid black pen of `penWidth` and a white brush.
void DrawDashedLine(vx::Canvas& canvas, int penWidth, int x1, int y1, int x2, int y2);
// How long the one solid piece is that a seam side `length` long prints as
// (its first dash, the gap after it reaching its end); 0 when it prints
// dashed.
double SolidPiece(const vx::Canvas& canvas, double length);
// The same along each side of a polyline, and from its last point back to
// its first when closed.
void DrawDashedPolyline(vx::Canvas& canvas, int penWidth, const std::vector<vx::PixelPoint>& points, bool closed);

// The width of a ruling line: one pixel on the screen, about 0.2 mm on a
// printer, whose single pixels are too fine to see.
int HairWidth(const vx::Canvas& canvas);

// The sheet font at `size` points.
vx::CanvasFont SheetFont(int size = 10, bool bold = false);
void SetSheetFont(vx::Canvas& canvas, int size = 10, bool bold = false);

// The device a sheet is laid out for: the preview picture or the printer's
// page. Width and Height are the physical page in device pixels; the origin
// of the canvas is at (OffsetX, OffsetY) of the physical page.
struct PageGeometry {
  int Width = 0;
  int Height = 0;
  int OffsetX = 0;
  int OffsetY = 0;
  // Pictures (logos) placed on the sheet are scaled by these.
  double ScaleX = 1;
  double ScaleY = 1;
  // A printer's page: drawings use their thin pens.
  bool Printer = false;
};

// An A4 page at `ppi` with no offsets: the preview.
PageGeometry A4Page(int ppi);

// Left margin, top margin, right edge, bottom edge in device pixels; the
// offsets are taken off twice so that opposite margins come out equal.
struct SheetFrame {
  int L = 0;
  int T = 0;
  int R = 0;
  int B = 0;
};
SheetFrame MakeFrame(const PageGeometry& page, const vx::Canvas& canvas);

// Rows placed down the pages of a sheet. One placement serves counting and
// drawing, so the count and the pages drawn always agree: a row goes to the
// next page when it would cross the bottom, never past it and never lost.
class PageFlow {
 public:
  using DrawFn = std::function<void(vx::Canvas& canvas, int y, int height)>;

  struct Row {
    int Height = 0;
    // Space above the row, dropped when the row starts a page.
    int Gap = 0;
    DrawFn Draw;
    // The row starts a new page (unless it already stands at a page's top).
    bool NewPage = false;
    // The row takes the rest of the page, at least Height.
    bool Fill = false;
    // The row and the next one stay on one page (a heading and its first row).
    bool KeepWithNext = false;
    // A heading repeated at the top of every page this row continues onto;
    // -1 for none.
    int Heading = -1;
  };

  // Rows start at `firstTop` on page 0 and at `restartTop` on later pages;
  // every row ends at or above `bottom`.
  PageFlow(int firstTop, int restartTop, int bottom);

  // A heading that rows may name; it is not placed by itself.
  int AddHeading(int height, DrawFn draw);
  void Add(Row row);
  void AddSpace(int height);

  int PageCount() const;
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Where the last row ends, on the last page.
  int EndY() const;
  // The page and top of row `index`, in the order added.
  int PageOf(int index) const;
  int TopOf(int index) const;
  void DrawPage(vx::Canvas& canvas, int page) const;

 private:
  struct Placed {
    int Page = 0;
    int Y = 0;
    int Height = 0;
    int Row = -1;      // index into rows_, or -1 for a repeated heading
    int Heading = -1;  // with Row -1
  };
  void Place() const;

  int firstTop_;
  int restartTop_;
  int bottom_;
  std::vector<Row> rows_;
  std::vector<Row> headings_;
  mutable bool placed_ = false;
  mutable std::vector<Placed> placement_;
  mutable std::vector<int> rowSlot_;
  mutable int pages_ = 1;
  mutable int endY_ = 0;
};

}  // namespace print
