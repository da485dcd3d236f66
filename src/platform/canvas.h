// The drawing surface every picture of the program is painted on: the charts
// on screen, the printed sheets, their preview and the clipboard copy. It
// works in whole pixels (device units); each backend maps them onto its own device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct Color {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  bool operator==(const Color&) const = default;
};

constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Color{r, g, b}; }
// Stored colour values (files, settings) are written $BBGGRR.
constexpr Color ColorFromBgr(std::uint32_t bgr) {
  return Color{static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
               static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
}

inline constexpr Color kBlack = Rgb(0, 0, 0);
inline constexpr Color kWhite = Rgb(255, 255, 255);
inline constexpr Color kSilver = Rgb(192, 192, 192);
inline constexpr Color kGray = Rgb(128, 128, 128);
inline constexpr Color kGreen = Rgb(0, 128, 0);
inline constexpr Color kBlue = Rgb(0, 0, 255);
inline constexpr Color kRed = Rgb(255, 0, 0);

// Beyond any page or screen: a coordinate out here is not drawn.
inline constexpr int kOffCanvas = 1 << 24;

// A position in pixels as the sheets compute it, truncated toward zero; a
// value that is not finite or lies beyond kOffCanvas becomes kOffCanvas (or
// its negative), never an undefined conversion.
inline int ToPixel(double v) {
  if (!(v > -kOffCanvas)) return v != v ? kOffCanvas : -kOffCanvas;
  if (!(v < kOffCanvas)) return kOffCanvas;
  return static_cast<int>(v);
}

struct PixelPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct PixelSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const PixelSize&) const = default;
};

// Right and Bottom are outside the rectangle.
struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool operator==(const PixelRect&) const = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, Clear };
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct CanvasPen {
  vx::Color Color = kBlack;
  int Width = 1;
  PenStyle Style = PenStyle::Solid;
  bool operator==(const CanvasPen&) const = default;
};

struct CanvasBrush {
  vx::Color Color = kWhite;
  BrushStyle Style = BrushStyle::Solid;
  bool operator==(const CanvasBrush&) const = default;
};

struct CanvasFont {
  std::string Name = "DejaVu Sans";
  int Size = 8;  // points
  vx::Color Color = kBlack;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  // Degrees counter-clockwise: the text is drawn turned about the point it
  // is aligned at, its baseline rising at this angle.
  int Angle = 0;
  bool operator==(const CanvasFont&) const = default;
};

// Text alignment flags, combined with |: one horizontal and one vertical.
enum TextAlignFlags : int {
  kAlignLeft = 0,
  kAlignRight = 2,
  kAlignCenter = 6,
  kAlignTop = 0,
  kAlignBottom = 8,
  kAlignBaseline = 24,
};

struct TextMetrics {
  int Height = 0;
  int Ascent = 0;
  int Descent = 0;
  int AveCharWidth = 0;
};

// An RGB picture: logos, the about box picture, rendered sheets.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, row by row from the top
  // Pixels of the picture per pixel shown: 2 for a preview made sharp on a
  // screen scaled twice.
  double PixelRatio = 1.0;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // The state every drawing call uses, as the caller left it.
  CanvasPen Pen;
  CanvasBrush Brush;
  CanvasFont Font;
  int TextAlign = kAlignLeft | kAlignTop;
  // Text cells filled with BackColor (opaque) or not (transparent).
  bool TextOpaque = true;
  Color BackColor = kWhite;

  // Lines from the pen position, which LineTo moves to its end.
  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  void LineTo(int x, int y);
  PixelPoint PenPos() const { return penPos_; }

  virtual void Line(PixelPoint from, PixelPoint to) = 0;
  virtual void Polyline(const std::vector<PixelPoint>& points) = 0;
  // Closed, outlined with the pen and filled with the brush.
  virtual void Polygon(const std::vector<PixelPoint>& points) = 0;
  // The area inside `outer` and outside every hole is filled.
  virtual void PolygonWithHoles(const std::vector<PixelPoint>& outer,
                                const std::vector<std::vector<PixelPoint>>& holes) = 0;
  virtual void Rectangle(PixelRect rect) = 0;
  virtual void Ellipse(PixelRect rect) = 0;
  // The rectangle filled with the brush, no outline.
  virtual void FillRect(PixelRect rect) = 0;
  // At (x, y) as TextAlign places it; TextOpaque and BackColor decide its cell.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual PixelSize TextExtent(std::string_view text) = 0;
  virtual TextMetrics GetTextMetrics() = 0;
  virtual void StretchDraw(PixelRect rect, const Picture& picture) = 0;
  // Device pixels per inch; screen, printer and preview differ.
  virtual int PixelsPerInch() const = 0;

  int TextWidth(std::string_view text) { return TextExtent(text).Width; }
  int TextHeight(std::string_view text) { return TextExtent(text).Height; }

 private:
  PixelPoint penPos_;
};

// Where TextOut puts the top-left corner of a text of `size`, for the
// alignment flags and the font's ascent (for the baseline).
PixelPoint AlignedTextOrigin(int x, int y, int align, PixelSize size, int ascent);
// The box around a text's cell turned counter-clockwise by `angle` degrees
// about the text's anchor, as a turned text stands on the page.
PixelRect TurnedBox(PixelRect cell, PixelPoint anchor, int angle);

}  // namespace vx
