// A canvas in front of another that keeps a drawing's texts apart: every
// call is held until Flush (or the end of the object); then corner names
// stand where they were put, and each other label stays at its place when
// free, or moves to the nearest free place around it; two turned labels
// (read along a dimension line) keep a gap too, lest they read as one. A label equal to one
// it would cover is printed once. The texts come last, so that no outline
// drawn after a label hides it where it moved.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace print {

class LabelCanvas : public vx::Canvas {
 public:
  explicit LabelCanvas(vx::Canvas& inner);
  ~LabelCanvas() override;
  LabelCanvas(const LabelCanvas&) = delete;
  LabelCanvas& operator=(const LabelCanvas&) = delete;

  // A corner name: placed before every other label, moved only off an
  // earlier corner name.
  void AnchoredText(int x, int y, std::string_view text);
  // Labels stay within `bounds` (the drawing's rectangle on the sheet): one
  // standing out moves in, and none moves out to a free place.
  void KeepWithin(const vx::PixelRect& bounds) { bounds_ = bounds; }
  // Places the texts and draws everything held on the inner canvas.
  void Flush();

  void Line(vx::PixelPoint from, vx::PixelPoint to) override;
  void Polyline(const std::vector<vx::PixelPoint>& points) override;
  void Polygon(const std::vector<vx::PixelPoint>& points) override;
  void PolygonWithHoles(const std::vector<vx::PixelPoint>& outer,
                        const std::vector<std::vector<vx::PixelPoint>>& holes) override;
  void Rectangle(vx::PixelRect rect) override;
  void Ellipse(vx::PixelRect rect) override;
  void FillRect(vx::PixelRect rect) override;
  void TextOut(int x, int y, std::string_view text) override;
  vx::PixelSize TextExtent(std::string_view text) override;
  vx::TextMetrics GetTextMetrics() override;
  void StretchDraw(vx::PixelRect rect, const vx::Picture& picture) override;
  int PixelsPerInch() const override { return inner_.PixelsPerInch(); }

 private:
  struct Label {
    std::size_t Op = 0;
    std::string Text;
    vx::PixelRect Box;
    bool Anchored = false;
    bool Turned = false;
    bool Dropped = false;
    int Dx = 0, Dy = 0;
  };
  void Sync();
  void Hold(std::function<void(vx::Canvas&)> op);
  void AddText(int x, int y, std::string_view text, bool anchored);
  void Place(Label& label, const std::vector<const Label*>& placed) const;

  vx::Canvas& inner_;
  std::vector<std::function<void(vx::Canvas&)>> ops_;
  std::vector<bool> isText_;
  std::vector<Label> labels_;
  std::optional<vx::PixelRect> bounds_;
};

// A corner's name: anchored on a label canvas, plain text elsewhere.
void CornerText(vx::Canvas& canvas, int x, int y, std::string_view text);

// Whether two text boxes share any area.
bool BoxesOverlap(const vx::PixelRect& a, const vx::PixelRect& b);

}  // namespace print
