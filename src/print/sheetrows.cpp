/*
 * Builds the text rows, headers and page frames that the printed sheets share. Rows are
 * PageFlow::Row values whose Draw lambdas hold their own texts, so a flow can be laid out first
 * and drawn page by page later. Helpers such as AddLabelled, AddItemListRows and the figure
 * builders append rows to a flow, while WrapWords, WrapItems and ElidedText measure text at
 * whatever font is set on the canvas. DrawPageWith joins a flow to a page: it asks the header for
 * its height without drawing, refuses a page too small, then draws the header, the flow's page, a
 * foot and a page number. Most helpers set a font and restore the default sheet font afterwards,
 * and later measurements rely on that.
 */
#include "print/sheetrows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "model/helpers.h"
#include "print/drawings.h"
#include "print/layoutdrawing.h"
#include "platform/numbers.h"

namespace print {

// Sets the default sheet font first so the metrics, and every row height built from them, match
// the font the rows draw in.
LineMetrics SheetMetrics(vx::Canvas& canvas) {
  SetSheetFont(canvas);
  const vx::TextMetrics tm = canvas.GetTextMetrics();
  return {tm.Height, tm.Descent, tm.AveCharWidth};
}

// Each non-empty cell sets its own weight and alignment, and text is drawn without a background.
// The default font is restored at the end, so a caller measuring after a draw sees the plain font.
void DrawCells(vx::Canvas& canvas, int y, const std::vector<Cell>& cells) {
  canvas.TextOpaque = false;
  for (const Cell& c : cells) {
    if (c.Text.empty()) continue;
    SetSheetFont(canvas, 10, c.Bold);
    canvas.TextAlign = c.Align;
    canvas.TextOut(c.X, y, c.Text);
  }
  SetSheetFont(canvas);
}

// The cells are moved into the lambda, so the row keeps its texts after the vector it came from is
// gone; the height the flow passes as the third argument is ignored.
PageFlow::Row TextRow(int height, std::vector<Cell> cells, int gap) {
  PageFlow::Row row;
  row.Height = height;
  row.Gap = gap;
  row.Draw = [cells = std::move(cells)](vx::Canvas& canvas, int y, int) { DrawCells(canvas, y, cells); };
  return row;
}

// A hairline one line high. With underDescent the line sits one descent below the row's top and
// the row grows by that descent: H=40 and D=8 give a row 48 high with the line at y+8.
PageFlow::Row RuleRow(const LineMetrics& m, int left, int right, bool underDescent) {
  PageFlow::Row row;
  const int d = underDescent ? m.D : 0;
  row.Height = d + m.H;
  row.Draw = [d, left, right](vx::Canvas& canvas, int y, int) {
    canvas.Pen = {vx::kBlack, HairWidth(canvas)};
    canvas.Line({left, y + d}, {right, y + d});
  };
  return row;
}

// Wraps the value into the column from x to right and adds one row per wrapped line; only the
// first row carries the label and the gap. An empty value still gives one row, so the label always
// prints.
void AddLabelled(PageFlow& flow, vx::Canvas& canvas, int height, Cell label, int x, int right, const std::string& value,
                 bool valueBold, int gap) {
  // A label that reaches into the value's column pushes the value along,
  // a blank after it.
  SetSheetFont(canvas, 10, label.Bold);
  // Only a left-top label is measured, because only then is its X its left edge.
  if (!label.Text.empty() && label.Align == (vx::kAlignLeft | vx::kAlignTop) &&
      label.X + canvas.TextWidth(label.Text) > x)
    x = label.X + canvas.TextWidth(label.Text + " ");
  // The value is wrapped at its own weight, since bold text is wider.
  SetSheetFont(canvas, 10, valueBold);
  std::vector<std::string> lines = WrapWords(canvas, value, right - x);
  SetSheetFont(canvas);
  if (lines.empty()) lines.emplace_back();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<Cell> cells;
    if (i == 0) cells.push_back(label);
    cells.push_back({x, lines[i], valueBold});
    flow.Add(TextRow(height, std::move(cells), i == 0 ? gap : 0));
  }
}

// Greedy filling: items are joined by a blank until the next one would pass the width, and then a
// new line begins. With countBlank false the blank is left out of the measure, so a line may pass
// the width by its blanks.
std::vector<std::string> WrapItems(vx::Canvas& canvas, const std::vector<std::string>& items, int width,
                                   bool countBlank) {
  std::vector<std::string> lines;
  std::string current;
  for (const std::string& item : items) {
    // The first item of a line is taken whatever its width, so an item wider than the width gets a
    // line of its own, unbroken.
    if (current.empty()) {
      current = item;
    } else if ((countBlank ? canvas.TextWidth(current + " " + item)
                           : canvas.TextWidth(current) + canvas.TextWidth(item)) > width) {
      lines.push_back(current);
      current = item;
    } else {
      current += " " + item;
    }
  }
  // Empty input gives an empty vector, not one empty line.
  if (!current.empty()) lines.push_back(current);
  return lines;
}

namespace {

// Byte length of the UTF-8 character starting at `text[i]`.
std::size_t CharLength(const std::string& text, std::size_t i) {
  // Counts the continuation bytes (10xxxxxx) after the lead byte and stops at the string's end, so
  // a truncated sequence still gives at least 1.
  std::size_t n = 1;
  while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

// Adds the client, address, material and harpoon rows with their values at 4.55 cm, the material
// in bold. A dealer sheet puts the dealer's address and phone first and closes the block with the
// last corner and a rule.
void AddWorkshopOrderRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                          PageFlow& flow, bool dealer, const std::string& material, const std::string& harpoon) {
  const PrintLabels& t = doc.Labels;
  const int x45 = CmToPixels(4.55, canvas);
  const auto row = [&](const std::string& label, const std::string& value, bool bold = false) {
    AddLabelled(flow, canvas, m.H, {f.L, label}, x45, f.R, value, bold);
  };
  if (dealer) {
    row(t.BlankAdres + ":", doc.Dealer.Address);
    row(t.BlankTel + ":", doc.Dealer.Phone);
  }
  row(t.BlankClient + ":", doc.Order.Client);
  row(t.BlankAdresClient + ":", doc.Order.Address);
  row(t.BlankFactura + ":", material, true);
  row(t.BlankGarpun + ":", harpoon);
  if (dealer) {
    row(t.BlankEndPoint + ":", doc.Order.LastCorner);
    flow.Add(RuleRow(m, f.L, f.R));
  }
}

// An empty comment adds nothing, not even the rule. The comment is wrapped once at a fixed width,
// and AddLabelled then wraps each piece again to the value column; only the first piece carries
// the label.
void AddCommentRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                    PageFlow& flow, const std::string& comment) {
  if (comment.empty()) return;
  const int x45 = CmToPixels(4.55, canvas);
  const int c = CmToPixels(15.5, canvas);
  SetSheetFont(canvas);
  // The width is 90% of 15.5 cm: for c = 1000 pixels the lines are at most 900 wide.
  const std::vector<std::string> lines = WrapWords(canvas, comment, static_cast<int>(c - c * 0.1));
  for (std::size_t i = 0; i < lines.size(); ++i)
    AddLabelled(flow, canvas, m.H, {f.L, i == 0 ? doc.Labels.BlankUserComment + ": " : std::string()}, x45, f.R,
                lines[i], false);
  flow.Add(RuleRow(m, f.L, f.R));
}

// The text comes back unchanged when it fits. Otherwise whole UTF-8 characters are kept while the
// kept text plus the ellipsis fits, so the result is only the ellipsis when even one character is
// too wide.
std::string ElidedText(vx::Canvas& canvas, const std::string& text, int width) {
  if (canvas.TextWidth(text) <= width) return text;
  const std::string ellipsis = "\u2026";
  std::string kept;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = CharLength(text, i);
    if (canvas.TextWidth(kept + text.substr(i, n) + ellipsis) > width) break;
    kept += text.substr(i, n);
    i += n;
  }
  return kept + ellipsis;
}

// Splits on blanks, tabs and line breaks, so runs of them collapse to single gaps and line breaks
// in the text are not kept. Words too wide are cut into pieces, and WrapItems then fills the lines
// with words and pieces.
std::vector<std::string> WrapWords(vx::Canvas& canvas, const std::string& text, int width) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  // A word too wide for a line is cut between characters, never inside one.
  std::vector<std::string> pieces;
  for (const std::string& w : words) {
    if (canvas.TextWidth(w) <= width) {
      pieces.push_back(w);
      continue;
    }
    std::string part;
    for (std::size_t i = 0; i < w.size();) {
      const std::size_t n = CharLength(w, i);
      const std::string next = part + w.substr(i, n);
      // The first character of a piece is always taken, even when it alone is wider than the
      // width, so the loop always moves on.
      if (!part.empty() && canvas.TextWidth(next) > width) {
        pieces.push_back(part);
        part = w.substr(i, n);
      } else {
        part = next;
      }
      i += n;
    }
    if (!part.empty()) pieces.push_back(part);
  }
  return WrapItems(canvas, pieces, width);
}

// Centimetres to metres, then rounded and formatted: 1234 cm scales to 12.34.
std::string Metres(double cm) { return vx::FormatFloat(vx::RoundTo(cm * 0.01, -2)); }

// Square centimetres to square metres: 25000 cm2 scales to 2.5.
std::string SquareMetres(double cm2) { return vx::FormatFloat(vx::RoundTo(cm2 * 0.0001, -2)); }

// The logo at its size on the page, kept within a corner of the header so
// that an oversized picture cannot cover the sheet.
vx::PixelRect LogoRect(bool show, const vx::Picture& logo, const PageGeometry& page, const SheetFrame& f,
                       const vx::Canvas& canvas) {
  // A logo that is hidden or empty gives an empty rectangle at the frame's top-left, which callers
  // test by its width and height.
  if (!show || logo.Empty()) return {f.L, f.T, f.L, f.T};
  // Picture pixels are scaled by the page's factors. Then k shrinks both sides alike to at most
  // half the frame's width and 4 cm high, and never enlarges: a 2000 by 500 picture in a frame
  // 1600 wide, with 4 cm at 472, gets k = min(1, 0.4, 0.94) = 0.4 and becomes 800 by 200.
  double w = logo.Width * page.ScaleX;
  double h = logo.Height * page.ScaleY;
  const double maxW = (f.R - f.L) / 2.0;
  const double maxH = CmToPixels(4, canvas);
  const double k = std::min({1.0, maxW / w, maxH / h});
  w *= k;
  h *= k;
  return {f.L, f.T, f.L + static_cast<int>(w), f.T + static_cast<int>(h)};
}

// Draws the order-number pair at the left margin and 4.55 cm and the date label at 8.26 cm.
// numberBold bolds only the number pair. With error set and an error caption present, the caption
// goes on the same line.
void DrawOrderNumberLine(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, int y, bool bold,
                         bool error, bool numberBold) {
  const PrintLabels& t = doc.Labels;
  // A longer date label pushes the date along rather than under it.
  SetSheetFont(canvas, 10, bold);
  // The date stands at 9.3 cm unless the date label, at the given weight, ends further right.
  const int dateX =
      std::max(CmToPixels(9.3, canvas), CmToPixels(8.26, canvas) + canvas.TextWidth(t.BlankDateZak + ": "));
  SetSheetFont(canvas);
  DrawCells(canvas, y,
            {{f.L, t.BlankNumZak + ":", bold || numberBold},
             {CmToPixels(4.55, canvas), doc.Order.Number, bold || numberBold},
             {CmToPixels(8.26, canvas), t.BlankDateZak + ":", bold},
             {dateX, doc.Order.Date, bold}});
  if (!error || doc.ErrorCaption.empty()) return;
  // Right of the date, ending a tenth of the way in from the right edge.
  SetSheetFont(canvas, 12, true);
  // The caption is placed so that it ends 5% of the frame's width in from the right edge, but it
  // never starts before the end of the date and a blank.
  const int d = f.R - canvas.TextWidth(doc.ErrorCaption);
  const int x = std::max(dateX + canvas.TextWidth(doc.Order.Date + " "), static_cast<int>(d - (f.R - f.L) * 0.05));
  canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
  canvas.TextOut(x, y, doc.ErrorCaption);
  SetSheetFont(canvas);
}

namespace {

// A header's lines at the right edge, each text wrapped to the room right of
// the logo (or of the left margin), so that a long one never runs off the
// paper.
std::vector<std::string> RightLines(vx::Canvas& canvas, const SheetFrame& f, const vx::PixelRect& logo,
                                    const std::vector<std::string>& texts) {
  // The text column starts 0.3 cm right of a shown logo, or at the left margin. Each text is
  // wrapped to that width, so one text can give several lines and the line count is not fixed.
  const int left = logo.Height() > 0 ? logo.Right + CmToPixels(0.3, canvas) : f.L;
  SetSheetFont(canvas);
  std::vector<std::string> lines;
  for (const std::string& text : texts)
    for (std::string& line : WrapWords(canvas, text, f.R - left)) lines.push_back(std::move(line));
  return lines;
}

void DrawRightLines(vx::Canvas& canvas, const SheetFrame& f, int y, int lineHeight,
                    const std::vector<std::string>& lines) {
  // Each line is aligned right against f.R, one line height below the one before.
  for (std::size_t i = 0; i < lines.size(); ++i)
    DrawCells(canvas, y + static_cast<int>(i) * lineHeight, {{f.R, lines[i], false, vx::kAlignRight | vx::kAlignTop}});
}

// A label at the left margin and its value at 4.55 cm, wrapped within the
// frame; gives the y under its last line.
int DrawLabelledLines(vx::Canvas& canvas, const SheetFrame& f, int y, int lineHeight, const std::string& label,
                      const std::string& value, bool draw) {
  // With draw false nothing is drawn, but y still moves past every wrapped line, so headers can
  // measure their height. An empty value keeps one line for the label.
  const int x = CmToPixels(4.55, canvas);
  SetSheetFont(canvas);
  std::vector<std::string> lines = WrapWords(canvas, value, f.R - x);
  if (lines.empty()) lines.emplace_back();
  for (std::size_t i = 0; i < lines.size(); ++i, y += lineHeight)
    if (draw) DrawCells(canvas, y, {{f.L, i == 0 ? label : std::string()}, {x, lines[i]}});
  return y;
}

}  // namespace

// Lays out the dealer header from the top: the logo, a title or the client's print name at the
// right, the dealer lines, a rule, the order line and the client. Returns the y under the client.
// With draw false it only measures, and DrawPageWith uses that to find where the flow starts.
int DrawSheetHeader(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                    bool installers, bool draw) {
  const PrintLabels& t = doc.Labels;
  const vx::PixelRect logo = LogoRect(doc.Dealer.ShowLogo, doc.Dealer.Logo, page, f, canvas);
  if (draw && logo.Width() > 0 && logo.Height() > 0) canvas.StretchDraw(logo, doc.Dealer.Logo);
  const LineMetrics m = SheetMetrics(canvas);
  const int right = vx::kAlignRight | vx::kAlignTop;
  int y = f.T;
  int clear = f.T;  // the dealer lines start no higher than this
  // The installers' sheet puts its fixed title at the top right in bold 14-point and moves
  // everything below it down.
  if (installers) {
    SetSheetFont(canvas, 14, true);
    const int titleHeight = canvas.GetTextMetrics().Height;
    if (draw) {
      canvas.TextOpaque = false;
      canvas.TextAlign = right;
      canvas.TextOut(f.R, f.T, "Для монтажников");
    }
    SetSheetFont(canvas);
    y += titleHeight;
    clear = y;
  } else if (!doc.Settings.PrintClientName.empty()) {
    if (draw) DrawCells(canvas, y, {{f.R, doc.Settings.PrintClientName, true, right}});
    clear = y + m.H;
    // The client's print name takes a line of its own only without a logo; beside a logo the
    // dealer lines are placed against the logo's foot instead.
    if (logo.Height() == 0) y += m.H;
  }
  const std::vector<std::string> lines =
      RightLines(canvas, f, logo,
                 {t.BlankCompany + ": " + doc.Dealer.PrintName, t.BlankAdres + ": " + doc.Dealer.Address,
                  t.BlankTel + ": " + doc.Dealer.Phone});
  const int count = static_cast<int>(lines.size());
  // The dealer lines end level with the logo's foot.
  if (logo.Height() > 0) y = std::max(clear, y + logo.Height() - (doc.Settings.BrandEdition ? 3 : count) * m.H);

  // The brand edition prints one fixed company line in place of the dealer lines, one line lower.
  if (doc.Settings.BrandEdition) {
    y += m.H;
    if (draw) DrawCells(canvas, y, {{f.R, t.BlankCompany + ": Фирма-партнёр", false, right}});
    y += m.H;
  } else {
    if (draw) DrawRightLines(canvas, f, y, m.H, lines);
    // y is left at the top of the last dealer line; the next step adds a line and the descent so
    // that the rule falls under it.
    y += (count - 1) * m.H;
  }
  y += m.H + m.D;
  if (draw) {
    canvas.Pen = {vx::kBlack, HairWidth(canvas)};
    canvas.Line({f.L, y}, {f.R, y});
  }
  y += m.H;
  // The dealer header's order line is all bold and has no error caption.
  if (draw) DrawOrderNumberLine(doc, canvas, f, y, true, false);
  y += m.H;
  // The client's wrapped lines close the header, and their end is the height returned.
  return DrawLabelledLines(canvas, f, y, m.H, t.BlankClient + ":", doc.Order.Client, draw);
}

// Same layout as DrawSheetHeader for the workshop sheets, from the producer's block: an optional
// title in place of the client's print name, the order line with a bold number and the error
// caption, and the dealer's full name as the customer.
int DrawProducerHeader(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                       const std::string& title, bool draw) {
  const PrintLabels& t = doc.Labels;
  const ProducerBlock& p = doc.Producer;
  const vx::PixelRect logo = LogoRect(p.ShowLogo, p.Logo, page, f, canvas);
  if (draw && logo.Width() > 0 && logo.Height() > 0) canvas.StretchDraw(logo, p.Logo);
  const int right = vx::kAlignRight | vx::kAlignTop;
  int y = f.T;
  if (!title.empty()) {
    SetSheetFont(canvas, 14, true);
    const int titleHeight = canvas.GetTextMetrics().Height;
    if (draw) {
      canvas.TextOpaque = false;
      canvas.TextAlign = right;
      canvas.TextOut(f.R, f.T, title);
    }
    y += titleHeight;
  }
  const LineMetrics m = SheetMetrics(canvas);
  const std::vector<std::string> lines = RightLines(
      canvas, f, logo, {t.BlankCompany + ": " + p.PrintName, t.BlankAdres + ": " + p.Address, t.BlankTel + ": " + p.Phone});
  const int count = static_cast<int>(lines.size());
  // The producer lines end level with the logo's foot, below the title.
  if (logo.Height() > 0) y = std::max(y, f.T + logo.Height() - (doc.Settings.BrandEdition ? 3 : count) * m.H);
  if (doc.Settings.BrandEdition) {
    y += m.H;
    if (draw) DrawCells(canvas, y, {{f.R, t.BlankCompany + ": Фирма-партнёр", false, right}});
    y += m.H;
  } else {
    if (draw) DrawRightLines(canvas, f, y, m.H, lines);
    y += (count - 1) * m.H;
  }
  y += m.H + m.D;
  if (draw) {
    canvas.Pen = {vx::kBlack, HairWidth(canvas)};
    canvas.Line({f.L, y}, {f.R, y});
  }
  y += m.H;
  if (draw) DrawOrderNumberLine(doc, canvas, f, y, false, true);
  y += m.H;
  return DrawLabelledLines(canvas, f, y, m.H, t.BlankZakazchik + ":", doc.DealerName, draw);
}

// The last y the flow may use keeps the note lines (when shown) and the page-number line with its
// descent free at the foot: f.B=2000, three notes, H=40 and D=8 give 2000-160-8 = 1832.
int WorkshopBottom(const SheetDocument& doc, const SheetFrame& f, const LineMetrics& m, bool notes) {
  const int lines = notes ? static_cast<int>(doc.ProducerLines.size()) : 0;
  return f.B - (lines + 1) * m.H - m.D;
}

// Draws "n label count" right-aligned on the line just above f.B, with n counted from 1. Callers
// pass a frame whose bottom is the number line.
void DrawPageNumber(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, int page, int count) {
  const LineMetrics m = SheetMetrics(canvas);
  canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
  DrawCells(canvas, f.B - m.H,
            {{f.R, std::to_string(page + 1) + " " + doc.Labels.BlankPageIz + " " + std::to_string(count), false,
              vx::kAlignRight | vx::kAlignTop}});
}

// Adds the base figure note when the base drawing has curves and the mirrored-ceiling note.
// Returns whether any note was added, so that the caller can space the rows after them.
bool AddBaseFigureRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m, int x,
                       PageFlow& flow, int spacing) {
  const PrintLabels& t = doc.Labels;
  // With a spacing the first note stands that far under the rule above
  // it and the second that far under the first.
  bool noted = false;
  // A negative spacing gives every note gap 0. Otherwise, with spacing 60 and H=40, the first note
  // gets 20 and the second 60.
  const auto gap = [&] {
    if (spacing < 0) return 0;
    const int g = noted ? spacing : spacing - m.H;
    noted = true;
    return g;
  };
  if (doc.BaseCurveLength > 0) {
    const std::string& r1 = doc.Order.Radius1;
    const std::string& r2 = doc.Order.Radius2;
    // The radii are compared as texts, so "10" and "10.0" are listed as an ellipse.
    AddLabelled(flow, canvas, m.H, {f.L, t.BlankBaseFig + ":", true}, x, f.R,
                r1 == r2 ? t.BlankCircle + " (R=" + r1 + ")" : t.BlankEllipse + " (R1=" + r1 + "; R2=" + r2 + ")", true,
                gap());
  }
  if (doc.Options.Mirrored) flow.Add(TextRow(m.H, {{f.L, t.BlankInvertPotolok, true}}, gap()));
  return noted;
}

// Fills the items into lines and adds each line through AddLabelled. The label and the gap go to
// the first line only, and an empty list still prints its label.
void AddItemListRows(PageFlow& flow, vx::Canvas& canvas, const LineMetrics& m, int left, const std::string& label,
                     int x, int right, const std::vector<std::string>& items, int gap, bool fullWidth) {
  SetSheetFont(canvas);
  // A list not filling the width keeps to 85% of its column: a column 1000 wide gives 850.
  const int width = fullWidth ? right - x : static_cast<int>((right - x) - (right - x) * 0.15);
  // The lists are filled by the items' widths, the blanks between them not
  // counted; a list filling the whole width counts them, or it would pass
  // its right edge.
  std::vector<std::string> lines = WrapItems(canvas, items, width, fullWidth);
  if (lines.empty()) lines.emplace_back();
  for (std::size_t i = 0; i < lines.size(); ++i)
    AddLabelled(flow, canvas, m.H, {left, i == 0 ? label : std::string()}, x, right, lines[i], false,
                i == 0 ? gap : 0);
}

// Adds the base drawing's notes, then its sides and, if asked, its diagonals, then an optional
// note and a closing rule. Lines are read in stored order: the first lines, as many as there are
// base points, are sides and the rest are diagonals.
void AddBaseDrawingRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m, int x,
                        PageFlow& flow, bool diagonals, const BaseRowsStyle& style) {
  const PrintLabels& t = doc.Labels;
  const bool noted = AddBaseFigureRows(doc, canvas, f, m, x, flow, style.NoteSpacing);
  // Sides, then diagonals, as lists flowing over lines.
  const int n = doc.BasePoints->Count();
  std::vector<std::string> sides, diagonalItems;
  for (int i = 0; i < doc.Lines->Count(); ++i) {
    const CLine* line = doc.Lines->GetLine(i);
    // Once past the sides with no diagonals wanted, the loop stops instead of skipping each line.
    if (i >= n && !diagonals) break;
    (i < n ? sides : diagonalItems).push_back(line->Name + "=" + LengthText(line->Length) + style.EntryEnd);
  }
  // With a spacing the sides stand that far under the last note, or under
  // the rule when there is none.
  int sidesGap = 0;
  // Same rule as the notes: with spacing 60 and H=40 the sides get 60 after a note and 20 without
  // one.
  if (style.NoteSpacing >= 0) sidesGap = noted ? style.NoteSpacing : style.NoteSpacing - m.H;
  AddItemListRows(flow, canvas, m, f.L, t.BlankLines + ":", x, f.R, sides, sidesGap);
  // The label stands even when no diagonal is measured.
  if (diagonals)
    AddItemListRows(flow, canvas, m, f.L, t.BlankDiagon + ":", x, f.R, diagonalItems, style.DiagonalGap);
  // The closing note stands one blank line below the lists.
  if (!style.Note.empty()) flow.Add(TextRow(m.H, {{f.L, style.Note}}, m.H));
  flow.Add(RuleRow(m, f.L, f.R));
}

// Draws one page of a flow under a header and returns the flow's page count, or 0 when the page
// cannot hold a sheet. An index out of range only returns the count. The header is called first
// with false to measure its height, and later with true to draw it.
int DrawPageWith(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                 const PageFlow& flow, int pageIndex, int numberLine, const std::function<int(bool)>& header,
                 const std::function<void(int)>& foot) {
  // A page too small for the header and a line under it holds no sheet:
  // laid out anyway it would spill every row onto a page of its own.
  const int top = header(false);
  // The page needs room for the header plus two line heights above numberLine; a frame with no
  // width fails as well.
  if (f.R <= f.L || top + 2 * SheetMetrics(canvas).H > numberLine) return 0;
  const int count = flow.PageCount();
  if (pageIndex < 0 || pageIndex >= count) return count;
  // Only a canvas that is not a printer is cleared to white first.
  if (!page.Printer) {
    canvas.Brush = {vx::kWhite, vx::BrushStyle::Solid};
    canvas.FillRect({0, 0, page.Width, page.Height});
  }
  canvas.Pen = {vx::kBlack, HairWidth(canvas)};
  header(true);
  flow.DrawPage(canvas, pageIndex);
  foot(pageIndex);
  // A single page gets no number. The number goes on numberLine, above any foot notes.
  if (count > 1) {
    SheetFrame numbered = f;
    numbered.B = numberLine;
    DrawPageNumber(doc, canvas, numbered, pageIndex, count);
  }
  // Text is left opaque again for whatever draws next on the canvas.
  canvas.TextOpaque = true;
  return count;
}

// Dealer sheets: the number line is the frame's bottom and there is no foot.
int DrawSheetPage(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                  const PageFlow& flow, int pageIndex, bool installers) {
  return DrawPageWith(
      doc, canvas, page, f, flow, pageIndex, f.B,
      [&](bool draw) { return DrawSheetHeader(doc, canvas, page, f, installers, draw); }, [](int) {});
}

// Workshop sheets: with notes, the number line sits above the producer's note lines, and the foot
// draws those lines on every page.
int DrawWorkshopPage(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                     const PageFlow& flow, int pageIndex, const std::string& title, bool notes) {
  const LineMetrics m = SheetMetrics(canvas);
  const int n = notes ? static_cast<int>(doc.ProducerLines.size()) : 0;
  return DrawPageWith(
      doc, canvas, page, f, flow, pageIndex, f.B - n * m.H,
      [&](bool draw) { return DrawProducerHeader(doc, canvas, page, f, title, draw); },
      [&](int) {
        if (notes) DrawNoteLines(doc, canvas, f);
      });
}

// The notes are placed upward from f.B so the last note takes the frame's last line: with n=2 the
// first is at f.B-2H and the second at f.B-H.
void DrawNoteLines(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f) {
  const LineMetrics m = SheetMetrics(canvas);
  const int n = static_cast<int>(doc.ProducerLines.size());
  for (int k = 0; k < n; ++k)
    DrawCells(canvas, f.B - (n - k) * m.H, {{f.L, doc.ProducerLines[static_cast<std::size_t>(k)]}});
}

// Empty without a material. An article, when set, goes before the caption with a comma.
std::string MaterialText(const SheetDocument& doc) {
  if (!doc.Material) return {};
  std::string text = doc.Order.Article.empty() ? std::string() : doc.Order.Article + ", ";
  return text + doc.Material->GetPrintCaption(doc.Labels.BlankNameWidthFact);
}

// KoefType 1 prints the stretch texts as percentages; any other type prints them after the stretch
// label.
std::string StretchText(const SheetDocument& doc) {
  const OrderTexts& o = doc.Order;
  if (doc.Settings.KoefType == 1) return ", Х=" + o.StretchX + "%, Y=" + o.StretchY + "%";
  const std::string& k = doc.Labels.BlankKXY;
  return ", " + k + " X=" + o.StretchX + ", " + k + " Y=" + o.StretchY;
}

// Builds the seam-direction text over one or more lines: the segment with its P1 and P2 offsets,
// the shift up or down, and the layout caption. centred is set by any offset, any shift or a
// layout type of 3 or more. The values are compared with "0" as texts, so "0.0" counts as set.
std::vector<std::string> SeamLines(const SheetDocument& doc, bool& centred) {
  const PrintLabels& t = doc.Labels;
  const SeamTexts& s = doc.Seam;
  std::vector<std::string> lines;
  // A number and its unit stay on one line: a no-break space between them.
  const std::string unit = "\u00a0" + t.UnitSm;
  std::string text = t.BlankOtrezoc + " " + s.Segment;
  bool p1 = false, p2 = false, shifted = false, centre = false;
  if (s.P1 != "0") {
    text += ", " + s.P1Caption + "=" + s.P1 + unit;
    p1 = true;
  }
  if (s.P2 != "0") {
    text += ", " + s.P2Caption + "=" + s.P2 + unit;
    p2 = true;
  }
  if (s.Up != "0" || s.Down != "0") {
    // With both offsets present the shift starts a line of its own, and the flags are cleared so
    // that the check below does not break the line again.
    if (p1 && p2) {
      lines.push_back(text);
      p1 = p2 = false;
      text = t.BlankOtstuLine + " ";
    } else {
      text += ", " + t.BlankOtstuLine + " ";
    }
    // Up is printed, reformatted, when it parses to a number other than zero; otherwise the Down
    // text is printed as typed.
    const double up = ParseNumber(s.Up);
    if (up != 0 && up != vx::kNoValue) text += vx::FormatFloat(up) + unit + " " + t.BlankUp;
    else text += s.Down + unit + " " + t.BlankDown;
    shifted = true;
  }
  // With one offset and a shift, the line is closed here and the layout goes on its own line;
  // otherwise a separator is added for the layout caption.
  if (shifted && (p1 || p2)) {
    lines.push_back(text);
    text.clear();
  } else {
    text += ", ";
  }
  // Layout types 1 to 6 name a layout, and types 3 to 6 also centre.
  if (s.LayoutType >= 1 && s.LayoutType <= 6) {
    text += s.LayoutCaption;
    centre = s.LayoutType >= 3;
  } else if (text.size() >= 2) {
    // No layout type to name: no separator left hanging.
    text.resize(text.size() - 2);
  }
  // An empty text is added only when no line was, so at least one line always comes back.
  if (!text.empty() || lines.empty()) lines.push_back(text);
  centred = p1 || p2 || shifted || centre;
  return lines;
}

}  // namespace print

namespace print {

// A row with one left-aligned bold 12-point text at x; an empty text draws nothing but still takes
// its height.
PageFlow::Row BigBoldRow(int height, int x, std::string text, int gap) {
  PageFlow::Row row;
  row.Height = height;
  row.Gap = gap;
  row.Draw = [x, text = std::move(text)](vx::Canvas& canvas, int y, int) {
    if (text.empty()) return;
    canvas.TextOpaque = false;
    canvas.TextAlign = vx::kAlignLeft | vx::kAlignTop;
    SetSheetFont(canvas, 12, true);
    canvas.TextOut(x, y, text);
    SetSheetFont(canvas);
  };
  return row;
}

// Only types 0 and 1 have a caption; any other type gives an empty text.
std::string CuttingSideText(const SheetDocument& doc) {
  if (doc.Settings.TypeRaskroy == 0) return doc.Labels.BlankTypeRaskroy1;
  if (doc.Settings.TypeRaskroy == 1) return doc.Labels.BlankTypeRaskroy2;
  return {};
}

// Uses the first texture entry for the panel. A single-material ceiling, a panel with no entry or
// a material index outside MultiMaterials gives an empty text. The line reads: the label, an
// optional ID, the name and width, then the film area and length.
std::string PanelMaterialText(const SheetDocument& doc, int panel) {
  if (!doc.Options.MultiTexture) return {};
  for (const CIndexMultiFacture& e : doc.TextureAreas) {
    if (e.Panel != panel) continue;
    if (e.MaterialIndex < 0 || e.MaterialIndex >= static_cast<int>(doc.MultiMaterials.size())) return {};
    const CMaterial& mat = doc.MultiMaterials[static_cast<std::size_t>(e.MaterialIndex)];
    const PrintLabels& t = doc.Labels;
    return t.BlankMFactura + ": " + (mat.ID.empty() ? std::string() : mat.ID + ", ") + mat.Name + " (" + t.BlankWidth +
           " " + vx::FormatFloat(mat.Width) + "), " + t.BlankMultRashod + ": " + SquareMetres(e.FilmArea) + " " +
           doc.UnitMetr2 + ";  " + Metres(e.Length) + " " + t.UnitPogMetr;
  }
  return {};
}

namespace {

// A listing's point: where it is, whether it is named and the curve label
// it is left to (-1 for none).
struct ListedPoint {
  CFloatPoint At;
  bool Named = true;
  int Curve = -1;
};

// The curves of the ceiling's contour by corner name, as its drawing
// labels them: each arc's inner corners and each round cut-out's corners.
struct CeilingCurves {
  // The curve index into Labels for each contour corner name; a corner missing here counts as a
  // named corner.
  std::map<std::string, int> CurveOf;
  std::vector<PanelCurves::Label> Labels;
};

// Walks the outline, then each hole. A hole found to be a round cut-out gets one label at its
// centre, and every unnamed corner of it maps to that label. Otherwise each arc found gets a label
// and each unnamed corner maps to its arc. Indices are offset by the labels already collected, so
// they stay unique across runs. CutContour must not be null.
CeilingCurves FindCeilingCurves(const SheetDocument& doc) {
  CeilingCurves out;
  const auto add = [&](const CPointArray& run, bool hole) {
    const RoundCutOut round = hole ? FindRoundCutOut(run) : RoundCutOut{};
    const PolygonArcs arcs = round.Round ? PolygonArcs{} : FindArcs(run);
    const std::vector<bool> named = NamedCorners(run, hole);
    const int first = static_cast<int>(out.Labels.size());
    if (round.Round) out.Labels.push_back({round.Text, round.Centre, round.Centre, true});
    for (const PolygonArcs::Arc& arc : arcs.Arcs) out.Labels.push_back({arc.Text, {}, {}, false});
    for (int i = 0; i < run.Count(); ++i) {
      if (named[static_cast<std::size_t>(i)]) continue;
      const PolygonArcs::Arc* arc = round.Round ? nullptr : ArcOf(arcs, i, run.Count());
      // The arc's index is its position in arcs.Arcs plus first.
      out.CurveOf[run.GetPoint(i)->Name] = arc ? first + static_cast<int>(arc - arcs.Arcs.data()) : first;
    }
  };
  add(*doc.CutContour, false);
  if (doc.CutContour->Holes)
    for (const CPointArray* hole : *doc.CutContour->Holes) add(*hole, true);
  return out;
}

}  // namespace

// Lists a panel's points as rows of a name and coordinates rounded to tenths. With asPanel the
// curves come from the panel itself, else from the ceiling contour by corner name. Unnamed twins
// of named points are dropped, and the rest are sorted by TypeSortXY. The points of each curve are
// gathered under one heading row where that curve is first met.
std::vector<ListedCorner> ListedPanelRows(const SheetDocument& doc, int panel, bool unique, bool asPanel) {
  // panel must be a valid index into doc.Panels.
  const CFloatPointArray& stored = *doc.Panels->GetContour(panel);
  std::vector<ListedPoint> points;
  std::vector<PanelCurves::Label> labels;
  if (asPanel) {
    PanelCurves curves = FindPanelCurves(doc, stored);
    for (int i = 0; i < stored.Count(); ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      points.push_back({*stored.GetPoint(i), curves.Named[k], curves.Curve[k]});
    }
    labels = std::move(curves.Labels);
  } else {
    CeilingCurves curves = FindCeilingCurves(doc);
    for (const CFloatPoint* p : stored) {
      const auto it = curves.CurveOf.find(p->Name);
      // In the ceiling case a point is named exactly when its name has no curve.
      points.push_back({*p, it == curves.CurveOf.end(), it == curves.CurveOf.end() ? -1 : it->second});
    }
    labels = std::move(curves.Labels);
  }
  // A seam's end on a corner is stored beside the corner, unnamed: it is the
  // corner, listed once by its name.
  std::vector<ListedPoint> distinct;
  for (const ListedPoint& p : points) {
    // An unnamed point is dropped when any named point sits at the same X and Y, as SameAt
    // compares them with -1.
    const bool twin = p.At.Name.empty() && std::any_of(points.begin(), points.end(), [&](const ListedPoint& q) {
      return !q.At.Name.empty() && vx::SameAt(q.At.X, p.At.X, -1) && vx::SameAt(q.At.Y, p.At.Y, -1);
    });
    if (!twin) distinct.push_back(p);
  }
  points = std::move(distinct);
  // Each position once and sorted as the settings ask: the order is worked
  // out on the positions, each tagged with its place in `points`.
  const int sort = doc.Settings.TypeSortXY;
  CFloatPointArray order;
  for (std::size_t i = 0; i < points.size(); ++i)
    order.AddCopy(CFloatPoint(points[i].At.X, points[i].At.Y, std::to_string(i)), unique || sort == 1 || sort == 2);
  if (sort == 1) order.SortByYDescXAsc();
  if (sort == 2) order.SortByX();
  // A curve's points follow its one heading row: the arc's chord and
  // height, or a round cut-out's size with its centre.
  std::vector<ListedCorner> rows;
  std::vector<bool> headed(labels.size(), false);
  const auto row = [&](const ListedPoint& p) {
    rows.push_back({p.Named ? p.At.Name : std::string(), RoundedTenth(p.At.X), RoundedTenth(p.At.Y)});
  };
  std::vector<const ListedPoint*> listed;
  // stoul turns the index name back into a position in points.
  for (const CFloatPoint* q : order) listed.push_back(&points[std::stoul(q->Name)]);
  const std::size_t n = listed.size();
  // The run (the outline, or a cut-out) each point lies on: where it
  // begins and where it ends.
  std::vector<std::size_t> runBegin(n, 0), runEnd(n, n);
  // runBegin carries forward the index where the latest hole starts, and runEnd is filled from the
  // back up to the next start. With a hole starting at index 5 of 8, indices 0 to 4 span [0,5) and
  // 5 to 7 span [5,8).
  for (std::size_t i = 1; i < n; ++i) runBegin[i] = listed[i]->At.HoleStart ? i : runBegin[i - 1];
  for (std::size_t i = n; i-- > 1;) runEnd[i - 1] = listed[i]->At.HoleStart ? i : runEnd[i];
  for (std::size_t i = 0; i < n; ++i) {
    const ListedPoint* p = listed[i];
    // A point on no curve is listed on its own, in its place.
    if (p->Curve < 0) {
      row(*p);
      continue;
    }
    const std::size_t c = static_cast<std::size_t>(p->Curve);
    // Later points of a curve already headed are skipped, because they were listed with the
    // heading.
    if (headed[c]) continue;
    headed[c] = true;
    const PanelCurves::Label& l = labels[c];
    // A round cut-out's heading carries its centre. An arc's heading has no coordinates, and
    // PanelPointLines reads that as a heading.
    rows.push_back(l.Round ? ListedCorner{l.Text, RoundedTenth(l.At.X), RoundedTenth(l.At.Y)} : ListedCorner{l.Text, "", ""});
    // Kept in the stored order, the points walk their run: a curve over the
    // run's first point is listed from where it begins at the run's end.
    const std::size_t from = runBegin[i], length = runEnd[i] - from;
    // Indices wrap inside the run, so at(k) walks it as a ring.
    const auto at = [&](std::size_t k) { return listed[from + k % length]; };
    std::size_t start = i - from;
    // Only in the stored order, this steps back while the previous point in the ring is on the
    // same curve, at most length-1 times. For a run of 6 with the curve on 4, 5, 0 and 1, first
    // met at 0, start moves back to 4, and 4, 5, 0, 1 are listed.
    for (std::size_t k = 1; sort == 0 && k < length && at(start + length - 1)->Curve == p->Curve; ++k)
      start = (start + length - 1) % length;
    // Then every point of the run on this curve is listed, walking the ring from start.
    for (std::size_t k = 0; k < length; ++k)
      if (at(start + k)->Curve == p->Curve) row(*at(start + k));
    // Any of its points another run holds follow these.
    for (std::size_t k = 0; k < n; ++k)
      if ((k < from || k >= from + length) && listed[k]->Curve == p->Curve) row(*listed[k]);
  }
  return rows;
}

// Lays the rows out as cells on lines from x0 to right. Each row gives a bold name and its
// bracketed coordinates, or, for a heading, the name with a colon. A new line starts when the next
// pair would pass right, but never before the first pair on a line. At least one line, possibly
// empty, always comes back.
std::vector<std::vector<Cell>> PanelPointLines(vx::Canvas& canvas, const std::vector<ListedCorner>& rows, int x0,
                                               int right) {
  std::vector<std::vector<Cell>> lines(1);
  int x = x0;
  for (const ListedCorner& r : rows) {
    // A heading row stands for the points after it: no coordinates of its
    // own but a round cut-out's centre.
    const bool heading = r.X.empty();
    const std::string name = heading ? r.Name + ":" : r.Name;
    const std::string item = heading ? "  " : "(" + r.X + ";" + r.Y + ")   ";
    SetSheetFont(canvas, 10, true);
    const int nameWidth = canvas.TextWidth(name + " ");
    SetSheetFont(canvas);
    const int width = nameWidth + canvas.TextWidth(item);
    if (x > x0 && x + width > right) {
      lines.emplace_back();
      x = x0;
    }
    lines.back().push_back({x, name, true});
    lines.back().push_back({x + nameWidth, item});
    x += width;
  }
  return lines;
}

// Adds the film figures with values at 5.5 cm: the film used, the net film area (contour minus
// holes), the cut-out area, the perimeters, the harpoon length and the count of all corners, holes
// included. CutContour must not be null.
void AddFilmFigureRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                       PageFlow& flow) {
  const PrintLabels& t = doc.Labels;
  const int x = CmToPixels(5.5, canvas);
  // Short figures: one line each, as they stand.
  const auto row = [&](const std::string& label, const std::string& value, bool bold = false) {
    flow.Add(TextRow(m.H, {{f.L, label + ":", bold}, {x, value, bold}}));
  };
  flow.Add(TextRow(m.H, {{f.L, t.BlankPrintComment}}));
  row(t.BlankRashodPlenki, SquareMetres(doc.FilmArea) + " " + doc.UnitMetr2 + ";  " + Metres(doc.FilmLength) + " " +
                               t.UnitPogMetr);
  const CPointArray& contour = *doc.CutContour;
  double holes = 0;
  int corners = contour.Count();
  if (contour.Holes)
    for (const CPointArray* hole : *contour.Holes) {
      holes += hole->GetArea();
      corners += hole->Count();
    }
  row(t.BlankSPolotna, SquareMetres(contour.GetArea() - holes) + " " + doc.UnitMetr2);
  if (holes > 0) row(t.BlankSVirez, SquareMetres(holes) + " " + doc.UnitMetr2);
  // The curve length is brought to film size by FilmLength; the perimeters are not.
  const double curve = FilmLength(doc, doc.BaseCurveLength + doc.FormCurveLength);
  double perimeter = contour.GetPerimeter();
  // A negative perimeter prints as 0; the negated test also catches NaN.
  if (!(perimeter >= 0)) perimeter = 0;
  const double holesPerimeter = contour.GetHolesPerimeter();
  row(t.BlankPPom, Metres(perimeter) + " " + doc.UnitMetr);
  if (holesPerimeter > 0) row(t.BlankPVirez, Metres(holesPerimeter) + " " + doc.UnitMetr, true);
  if (curve > 0) row(t.BlankPCurv, Metres(curve) + " " + doc.UnitMetr);
  // The harpoon length is the outline plus every hole's perimeter.
  row(t.BlankPGarpun, Metres(perimeter + holesPerimeter) + " " + doc.UnitMetr, true);
  row(t.BlankCountPoint, std::to_string(corners));
}

// The threshold is NotPayS in m2, turned into cm2. Waste at or above it is paid by ProcPay percent
// of the excess: with 1 and 50, 30000 cm2 of waste gives (30000-10000)*0.5 = 10000.
double PaidWaste(double waste, const SheetSettings& s) {
  const double threshold = s.NotPayS * 10000;
  return waste >= threshold ? (waste - threshold) * s.ProcPay * 0.01 : 0;
}

double PaidWaste(const SheetDocument& doc) {
  // The net area of the film to cut: the contour without its stretch.
  CPointArray film(*doc.CutContour);
  film.ApplyStretch(doc.CutStretchX, doc.CutStretchY, doc.Settings.TypeCalcUsadca, false);
  // The waste is the film area less the area of the unstretched contour.
  return PaidWaste(doc.FilmArea - film.GetArea(), doc.Settings);
}

double PaidArea(const SheetDocument& doc) {
  // An area worked out before a sheet turned the contour comes first; the default -1 means it is
  // worked out from the film.
  if (doc.FramePaidArea >= 0) return doc.FramePaidArea;
  const double paidWaste = PaidWaste(doc);
  return paidWaste > 0 ? doc.Area + paidWaste : doc.Area;
}

// The paid area is shown only when it exceeds the real one, with the real area in brackets when
// showReal is set; otherwise the real area alone.
std::string AreaValue(double paid, double real, bool showReal) {
  if (paid > real) return SquareMetres(paid) + (showReal ? " (" + SquareMetres(real) + ")" : std::string());
  return SquareMetres(real);
}

std::string PaidAreaText(const SheetDocument& doc) {
  return AreaValue(PaidArea(doc), doc.Area, doc.Settings.VisibleRealPlochad);
}

// k is the mean of the X and Y stretches. Method 0 divides by 1+k and any other multiplies by 1-k:
// with k=0.05, 100 cm gives 95.24 or 95.
double FilmLength(const SheetDocument& doc, double length) {
  const double k = (doc.CutStretchX + doc.CutStretchY) * 0.5;
  return doc.Settings.TypeCalcUsadca == 0 ? length / (1 + k) : length * (1 - k);
}

// Adds the production figures with values at 7.3 cm: area, perimeter, the cut-out lengths, the
// curve length, the profile length and a corner count without the points that only draw curves.
void AddProductionFigureRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                             PageFlow& flow, const FigureRowsStyle& style) {
  const PrintLabels& t = doc.Labels;
  const SheetSettings& s = doc.Settings;
  const int x73 = CmToPixels(7.3, canvas);
  const auto row = [&](std::string label, const std::string& value, bool bold = false, int x = -1) {
    AddLabelled(flow, canvas, m.H, {f.L, std::move(label), bold}, x, f.R, value, bold);
  };
  // An area text in the style replaces the computed paid area.
  const std::string area = style.Area.empty() ? PaidAreaText(doc) : style.Area;
  row(t.BlankS + ":", area + " " + doc.UnitMetr2, style.AreaBold, x73);

  double perimeter = doc.CutContour->GetPerimeter();
  if (!(perimeter >= 0)) perimeter = 0;
  const double holes = doc.CutContour->GetHolesPerimeter();
  const double cutOut = vx::RoundTo(holes, -2);
  // A round hole is one hole to the client, not the corners its circle or
  // ellipse is drawn with: its points are not counted.
  const auto round = [&doc](const CPointArray& hole) {
    // A hole whose form index is outside Forms is not round, so its corners count.
    if (hole.SourceForm < 0 || static_cast<std::size_t>(hole.SourceForm) >= doc.Forms.size()) return false;
    const FigureKind kind = doc.Forms[static_cast<std::size_t>(hole.SourceForm)].Kind;
    return kind == FigureKind::CircleCutOut || kind == FigureKind::EllipseCutOut;
  };
  int corners = doc.CutContour->Count();
  if (doc.CutContour->Holes)
    for (const CPointArray* hole : *doc.CutContour->Holes)
      if (!round(*hole)) corners += hole->Count();

  const auto length = [&](const std::string& label, double cm) {
    row(label + ":", Metres(cm) + " " + doc.UnitMetr, false, x73);
  };
  length(t.BlankPPom, perimeter);
  // With SplitCutOuts, the cut-out length is split into a curved part and a straight part, and the
  // straight part prints only when it is positive.
  if (style.SplitCutOuts && doc.CutOutCurveLength > 0) {
    const double curved = style.FilmSizeCurves ? FilmLength(doc, doc.CutOutCurveLength) : doc.CutOutCurveLength;
    const double straight = vx::RoundTo(holes - curved, -2);
    if (straight > 0) length(t.BlankPLineVirez, straight);
    length(t.BlankPCurvVirez, curved);
  }
  if (cutOut > 0) length(t.BlankPVirez, cutOut);
  if (doc.FormCurveLength > 0 || doc.BaseCurveLength > 0) length(t.BlankPCurv, doc.BaseCurveLength + doc.FormCurveLength);

  // The profile runs along the outline and the cut-outs.
  const double p = perimeter + cutOut;
  std::string profile = Metres(p);
  // Bars of no length cannot be counted: the length alone is printed.
  if (s.RoundPerimetr && s.LenBaget > 0) {
    const double bar = s.LenBaget * 100;
    // The bar count is rounded up: with LenBaget 2.5 m and p = 1130 cm, 4.52 bars become 5,
    // printed as 12.5 with 11.3 in brackets when VisibleRealPerim is set.
    const double pieces = std::ceil(vx::RoundTo(p / bar, -2));
    profile = Metres(pieces * bar) + (s.VisibleRealPerim ? " ( " + Metres(p) + " )" : std::string());
  }
  if (style.Profile) row(t.BlankProfPerim + ":", profile + " " + t.UnitPogMetr, true, x73);

  // Points that stand for curves are taken off: the base points when the base is curved, each arc
  // form's points beyond its two ends, and CurvePointCount. The count never prints below 0.
  if (doc.BaseCurveLength != 0) corners -= doc.BasePoints->Count();
  for (const FormLine& form : doc.Forms)
    if (form.Kind == FigureKind::Arc) corners += 2 - form.Count;
  corners -= doc.CurvePointCount;
  row(t.BlankCountPoint + ":", std::to_string(std::max(corners, 0)), false, x73);
}

}  // namespace print

namespace print {

// A drawing row for the dealer sheets. With PrintBaseGraph the row is a fixed 9.31 cm; without it
// the row is 8 cm and marked Fill. With baseBeside as well, the base drawing is drawn h by h at
// the left and the ceiling 9.39 cm to its right.
PageFlow::Row CeilingDrawingRow(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                                bool printer, bool baseBeside) {
  const bool square = doc.Settings.PrintBaseGraph;
  const bool base = square && baseBeside;
  PageFlow::Row drawing;
  drawing.Gap = m.H + CmToPixels(0.6, canvas);
  drawing.Height = CmToPixels(square ? 9.31 : 8, canvas);
  drawing.Fill = !square;
  // The lambda keeps a reference to doc, so the document must outlive the flow that holds this
  // row.
  drawing.Draw = [&doc, base, left = f.L, width = f.R - 2 * f.L, thin = printer](vx::Canvas& c, int y, int h) {
    if (base) {
      DrawBaseDrawingForPrint(doc, c, left, y, h, h, thin);
      DrawCeilingForPrint(doc, c, left + CmToPixels(9.39, c), y, h, h, thin, false, false);
    } else {
      DrawCeilingForPrint(doc, c, left, y, width, h, thin, false, false);
    }
  };
  return drawing;
}

}  // namespace print
