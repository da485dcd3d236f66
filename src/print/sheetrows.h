// Building blocks of the sheets' layouts: text rows of cells, rules, the
// header every page of a sheet repeats, and number texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "print/sheet.h"
#include "print/sheetdocument.h"

namespace print {

// Line metrics of the sheet font: text height, descent, average width.
struct LineMetrics {
  int H = 0;
  int D = 0;
  int A = 0;
};
LineMetrics SheetMetrics(vx::Canvas& canvas);

struct Cell {
  int X = 0;
  std::string Text;
  bool Bold = false;
  int Align = vx::kAlignLeft | vx::kAlignTop;
};

// One line of cells, drawn transparent in the sheet font.
PageFlow::Row TextRow(int height, std::vector<Cell> cells, int gap = 0);
// A rule from left to right, D below the line above it (or right under it
// without `underDescent`); the next line follows one line height under the
// rule.
PageFlow::Row RuleRow(const LineMetrics& m, int left, int right, bool underDescent = true);
void DrawCells(vx::Canvas& canvas, int y, const std::vector<Cell>& cells);
// A label and its value at `x` (further on when the label is longer), the
// value wrapped over as many lines as it needs to end before `right`.
void AddLabelled(PageFlow& flow, vx::Canvas& canvas, int height, Cell label, int x, int right, const std::string& value,
                 bool valueBold, int gap = 0);
// The order's rows a workshop sheet opens with, values at 4.55 cm: the
// client, the client's address, the material (bold) and the harpoon; with
// `dealer` the dealer's address and telephone before them and the last
// corner and a rule after.
void AddWorkshopOrderRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                          PageFlow& flow, bool dealer, const std::string& material, const std::string& harpoon);
// A comment under its label, wrapped to nine tenths of 15.5 cm, then a rule;
// nothing when it is empty.
void AddCommentRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                    PageFlow& flow, const std::string& comment);

// How a sheet sets the base drawing's rows: the text that ends every side
// and diagonal, the space above the diagonals, a note (the construction
// error) a line under them, and, when not negative, how far under the rule
// and under each other the notes on the base figure and the mirror and the
// sides stand.
struct BaseRowsStyle {
  std::string EntryEnd;
  int DiagonalGap = 0;
  std::string Note;
  int NoteSpacing = -1;
};

// The ellipse or circle the base drawing was built as and the mirror note,
// labels at the left edge, values at `x`; with a `spacing` not negative the
// first stands that far under the rule above and the second that far under
// the first. Tells whether a note was spaced so.
bool AddBaseFigureRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m, int x,
                       PageFlow& flow, int spacing = -1);
// Items wrapped over lines that fill 85 per cent of the space from `x` to
// `right` (all of it with `fullWidth`), the label on the first line `gap`
// under the rows above.
void AddItemListRows(PageFlow& flow, vx::Canvas& canvas, const LineMetrics& m, int left, const std::string& label,
                     int x, int right, const std::vector<std::string>& items, int gap = 0, bool fullWidth = false);

// The base drawing's rows: the ellipse or circle it was built as, the
// mirror note, the sides and (when asked) the diagonals as wrapped lists,
// then a rule. Labels at the left edge, values at `x`.
void AddBaseDrawingRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m, int x,
                        PageFlow& flow, bool diagonals, const BaseRowsStyle& style = {});

// Texts wrapped into lines no wider than `width`, joined by blanks; a text
// wider than the width stands on a line of its own. Without `countBlank` a
// line takes an item while its texts' widths alone stay within the width.
std::vector<std::string> WrapItems(vx::Canvas& canvas, const std::vector<std::string>& items, int width,
                                   bool countBlank = true);
// A text broken at blanks into lines no wider than `width`; a word wider
// than that is cut between characters.
std::vector<std::string> WrapWords(vx::Canvas& canvas, const std::string& text, int width);
// The text cut at a character and ended with an ellipsis so that it is no
// wider than `width`; as it is when it fits.
std::string ElidedText(vx::Canvas& canvas, const std::string& text, int width);

// cm to m and cm² to m², rounded to two decimals, in the general format.
std::string Metres(double cm);
std::string SquareMetres(double cm2);

// The header at the top of every page: the dealer's logo and lines (with the
// title "Для монтажников" on the installers' sheet), a rule, the order
// number and date, the client. Gives the y where the page's rows start.
int DrawSheetHeader(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                    bool installers, bool draw);

// A picture placed at the top left of the page at its size, kept within a
// corner of the header so that an oversized one cannot cover the sheet;
// empty when not shown.
vx::PixelRect LogoRect(bool show, const vx::Picture& logo, const PageGeometry& page, const SheetFrame& f,
                       const vx::Canvas& canvas);

// The order number and date at `y` (the date pushed along by a long label)
// and, with `error`, the construction error in bold right of them; with
// `numberBold` the number and its label are bold whatever `bold` says.
void DrawOrderNumberLine(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, int y, bool bold,
                         bool error, bool numberBold = false);

// The header of the workshop sheets: the producer's logo, the bold title
// (none when empty) and the producer's lines, a rule, the order number and
// date with the construction error when it is printed, the dealer as the
// customer. Gives the y under the customer's line.
int DrawProducerHeader(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                       const std::string& title, bool draw);

// The bottom of a workshop sheet's rows: above the producer's note lines
// and the page number.
int WorkshopBottom(const SheetDocument& doc, const SheetFrame& f, const LineMetrics& m, bool notes);

// A page of a workshop sheet: as DrawSheetPage, with the producer's header
// and, when `notes`, the producer's note lines at the foot of every page and
// the page number above them.
int DrawWorkshopPage(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                     const PageFlow& flow, int pageIndex, const std::string& title, bool notes);

// Page `pageIndex` of a laid-out sheet as DrawSheetPage does it, with the
// sheet's own header (`header(draw)` draws or only measures it and gives its
// foot), `foot(page)` drawn on every page and the page number on `numberLine`.
int DrawPageWith(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                 const PageFlow& flow, int pageIndex, int numberLine, const std::function<int(bool)>& header,
                 const std::function<void(int)>& foot);

// The producer's note lines, the last on the page frame's last line.
void DrawNoteLines(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f);

// "2 из 3", right-aligned on the last line of the page frame.
void DrawPageNumber(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, int page, int count);

// Page `pageIndex` of a laid-out sheet: the white page on screen, the header,
// the page's rows and the page number. Gives the page count; draws nothing
// for a page that does not exist, and gives 0 for a device page too small
// to hold the sheet.
int DrawSheetPage(const SheetDocument& doc, vx::Canvas& canvas, const PageGeometry& page, const SheetFrame& f,
                  const PageFlow& flow, int pageIndex, bool installers);

// The ratio of the material, article first: "art, name, label=width".
std::string MaterialText(const SheetDocument& doc);
// The stretch as typed, after the material: ", Х=5%, Y=5%" in percent, else
// ", Коэф-т по X=0.05, Коэф-т по Y=0.05".
std::string StretchText(const SheetDocument& doc);

// A line in bold 12 points (the cutting side, the optimisation note).
PageFlow::Row BigBoldRow(int height, int x, std::string text, int gap = 0);

// "Раскрой с лицевой стороны полотна" or the back side's text by the cutting
// side; empty for any other value.
std::string CuttingSideText(const SheetDocument& doc);

// The material of panel `panel` with its film, when several materials are
// laid and the panel has one of them; empty otherwise.
std::string PanelMaterialText(const SheetDocument& doc, int panel);

// The production figures at film size that the cutting sheet prints under
// the note on the stretch: film used, areas, perimeters, corners.
void AddFilmFigureRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                       PageFlow& flow);

// The waste that is paid for: the share above the unpaid area.
double PaidWaste(double waste, const SheetSettings& s);
// The same for the document's film, in cm2: the waste is the film used less
// the contour shrunk back to the film's size.
double PaidWaste(const SheetDocument& doc);
// The area the client pays for, in cm2: the ceiling's own and the paid
// waste. Every sheet prints this one, as the text below.
double PaidArea(const SheetDocument& doc);
// m2 at 0.01; after it the ceiling's own area in brackets when the
// settings ask for it and the two differ.
std::string PaidAreaText(const SheetDocument& doc);
// The same for any paid and real area in cm2 (a material's, say).
std::string AreaValue(double paid, double real, bool showReal);

// What a sheet prints of the figures below: the area's value when it is not
// the one computed from the waste (empty), whether the profile row is
// printed and whether the area row is bold.
struct FigureRowsStyle {
  std::string Area;
  bool Profile = true;
  bool AreaBold = true;
  // The cut-outs' perimeter split into straight and curved rows, and the
  // curved part taken to film size (the contour drawn is at film size).
  bool SplitCutOuts = true;
  bool FilmSizeCurves = false;
};

// A length measured on the ceiling as the film to cut has it: shrunk by the
// mean of the two stretches, as the stretch method shrinks.
double FilmLength(const SheetDocument& doc, double length);

// The area to pay, the perimeters, the profile and the number of corners
// of the client and manufacturer sheets, values at 7.3 cm.
void AddProductionFigureRows(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                             PageFlow& flow, const FigureRowsStyle& style = {});

// A corner as the listings print it: its name and its coordinates from the
// zero point rounded to 0.1, "-" for a corner without a place.
struct ListedCorner {
  std::string Name;
  std::string X;
  std::string Y;
};
// The outer corners of the contour, then those of every cut-out.
// `asDrawn`: the names as the sheet's drawing shows them; a sheet without a
// drawing names every corner.
std::vector<ListedCorner> ListedCorners(const SheetDocument& doc, bool installers, bool asDrawn = true);
// The points of panel `panel` as the listings print them: as stored, or
// each position once and sorted as the settings ask (`unique` asks for one
// of each position also unsorted). Named as the drawing beside the listing
// names them: the panel's own (`asPanel`) or the ceiling's. The points a
// curve's label stands for follow one heading row, unnamed: an arc's
// "Хорда=...; Высота=..." without coordinates, a round cut-out's size with
// its centre.
std::vector<ListedCorner> ListedPanelRows(const SheetDocument& doc, int panel, bool unique, bool asPanel);
// A panel's rows as "A (x;y)" items set one after another from x0, a
// heading as "Хорда=...:", in lines that break before an item would pass
// right; at least one line.
std::vector<std::vector<Cell>> PanelPointLines(vx::Canvas& canvas, const std::vector<ListedCorner>& rows, int x0,
                                               int right);

// Where a table of corners stands: the name, X and Y columns (the values
// centred on theirs), the shaded band of a row, the heads (ruled under
// from one end of the band to the other when asked) and whether the shading
// starts white again on every page rather than running on.
struct CornerTableColumns {
  int Name = 0;
  int X = 0;
  int Y = 0;
  int BandLeft = 0;
  int BandRight = 0;
  std::vector<Cell> Heads;
  bool HeadRule = true;
  bool ShadePerPage = false;
};
// The table `gap` under the rows above, its heads repeated on every page it
// continues onto; rows shaded white and light grey in turn.
void AddCornerTable(PageFlow& flow, const LineMetrics& m, const std::vector<ListedCorner>& corners, int gap,
                    const CornerTableColumns& columns);

// The drawing under the rows of the drawing sheets: with the settings'
// base drawing on, a band 9.31 cm high (the base drawing in a square at its
// left when `baseBeside`), else the ceiling over the rest of the page.
PageFlow::Row CeilingDrawingRow(const SheetDocument& doc, vx::Canvas& canvas, const SheetFrame& f, const LineMetrics& m,
                                bool printer, bool baseBeside);

// The seam direction: segment, corner offsets, offset from the segment and
// layout type, over one or two lines; `centred` tells whether the seam was
// placed by an offset or a centring layout.
std::vector<std::string> SeamLines(const SheetDocument& doc, bool& centred);

}  // namespace print
