// Everything a printed sheet shows, copied out of the main window: the
// geometry, the layout, the order texts, the settings and the options. The
// sheets draw from this copy and may move and turn it (the installers' zero
// corner); the document itself is never touched by printing.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/figure.h"
#include "forms/lamp.h"
#include "model/floatpoint.h"
#include "model/line.h"
#include "model/pointarray.h"
#include "model/records.h"
#include "platform/canvas.h"
#include "print/printlabels.h"

namespace print {

struct OrderTexts {
  std::string Number;
  std::string Date;
  std::string Client;
  std::string Address;
  std::string Phone;
  std::string Article;
  std::string Harpoon;
  std::string LastCorner;
  std::string Radius1;
  std::string Radius2;
  std::string Comment;
  std::string StretchX;  // as typed on the cutting tab
  std::string StretchY;
  std::string ProductionComment;  // the comment for the workshop
};

struct DealerBlock {
  std::string PrintName;
  std::string Address;
  std::string Phone;
  bool ShowLogo = false;
  vx::Picture Logo;
};

// The producer's block of the workshop sheets.
struct ProducerBlock {
  std::string PrintName;
  std::string Address;
  std::string Phone;
  bool ShowLogo = false;
  vx::Picture Logo;
};

// The seam direction as the cutting tab sets it.
struct SeamTexts {
  std::string Segment;
  std::string P1Caption;
  std::string P1 = "0";
  std::string P2Caption;
  std::string P2 = "0";
  std::string Up = "0";
  std::string Down = "0";
  int LayoutType = 0;  // the layout button down, 1 to 6; 0 for none
  std::string LayoutCaption;
};

struct SheetSettings {
  std::string PrintClientName;
  bool PrintBaseGraph = true;
  double NotPayS = 1.0;
  double ProcPay = 50.0;
  bool VisibleRealPlochad = true;
  bool RoundPerimetr = false;
  double LenBaget = 2.5;
  bool VisibleRealPerim = true;
  int TypeCalcUsadca = 0;
  int KoefType = 0;
  int TypeLineVector = 0;
  int PositionXY = 0;
  int TypeRaskroy = 0;
  bool BrandEdition = false;
  int TypeSortXY = 0;  // panel points: 0 as stored, 1 by Y down then X, 2 by X
};

struct SheetOptions {
  bool WritePoint = true;      // corner and point names
  bool ViewDiagon = true;      // diagonals of the base drawing
  bool DrawLengthLine = true;  // side lengths
  bool Mirrored = false;
  bool UserSeams = false;      // the user seams mode of the cutting tab
  bool MultiTexture = false;   // several materials on the ceiling
  bool TableListing = true;    // corner listing as a table, else flowing
  bool ListCoordinates = false;
  std::string ZeroCorner = "A";
  // The workshop listing's diagonals: the measured ones, or those from the
  // chosen corners to every other corner.
  bool BaseDiagonals = true;
  std::vector<std::string> DiagonalCorners;
  // The workshop sheets' options: the layout was optimised, the panels
  // ticked as turned, sides labelled per panel (0) or whole (1), and the
  // cutting sheet's listing under its drawing on one page.
  bool Optimize = false;
  std::vector<bool> TurnedPanels;
  int LenLineType = 0;
  bool OnePage = true;
};

// One additional form as the sheets need it.
struct FormLine {
  std::string Text;
  FigureKind Kind = FigureKind::Triangle;
  int Count = 0;
  // A circle or ellipse cut-out's place, for its hole's label.
  std::optional<RoundShapePlace> RoundPlace;
};

// --- The firm edition (off in the program): what its twins of the sheets
// print in place of the client's, dealer's and material rows.
struct FirmSheetData {
  // Set: every sheet hands its call to its firm twin.
  bool Edition = false;
  vx::Picture Image;
  std::string WebAddress;
  std::string Version;
  // The firm order panel: the client company, the texture and colour as
  // their lists show them, the caption of the harpoon type ticked (empty
  // for none).
  std::string Company;
  std::string Texture;
  std::string Colour;
  std::string Harpoon;
  // The area the client pays for, in m2, as the firm's layout computes it.
  double PaidArea = 0;
  // The base drawing's construction error while it shows; empty otherwise.
  std::string CalcError;
  // The texts of the language file's section "Firm".
  std::string PFax, PImage, WorkImg, ZakazOt, SumPay, Usadka;
  // The single-layout sheet's options: diagonals drawn and listed, and the
  // corners' coordinates in a column at the right.
  bool Diagonals = false;
  bool Coordinates = false;
  // The forms described at film size.
  std::vector<std::string> FilmForms;
  // The marks of the film to cut, each named with its edge's length, and
  // each panel's ends and middle.
  std::unique_ptr<CFloatPointArray> FilmMarks;
  std::unique_ptr<CFloatPointArrayArray> WidthMarks;
};
// --- end of the firm edition's block

struct SheetDocument {
  std::unique_ptr<CPointArray> BasePoints = std::make_unique<CPointArray>();
  std::unique_ptr<CLineArray> Lines = std::make_unique<CLineArray>();
  int CornerCount = 0;
  // Null only for a drawing that is not built: the sheets then print
  // NotBuilt alone, with no figures.
  std::unique_ptr<CPointArray> CutContour;
  std::string NotBuilt;
  // What a sheet that no page can hold prints instead.
  std::string TooLong;
  // The name each base corner has on the contour, by the base corner's
  // name; empty for a corner that forms cut away. Forms rename corners, so
  // the measured diagonals find their ends here. Without entries the
  // contour keeps the base drawing's names.
  std::map<std::string, std::string> ContourNames;
  std::vector<FormLine> Forms;

  std::unique_ptr<CLampArrayArray> PrintLamps;
  std::unique_ptr<CPointArray> CutPoints;
  std::unique_ptr<CFloatPointArrayArray> CutPointRows;
  std::unique_ptr<CFloatPointArrayArray> MountPointRows;
  std::unique_ptr<CFloatPointArray> LayoutMarks = std::make_unique<CFloatPointArray>();
  std::unique_ptr<COptionPointArray> TextureContours;
  // The contours of each hand-drawn film piece, and the hand-drawn seams.
  std::vector<std::unique_ptr<CFloatPointArrayArray>> UserPanels;
  std::unique_ptr<CFloatPointArrayArray> UserSeamLines;
  bool CuttingDone = false;
  // The film panels: each at its own origin at film size, or in the
  // layout's frame at room size when the single-layout sheet asked for it.
  std::unique_ptr<CFloatPointArrayArray> Panels = std::make_unique<CFloatPointArrayArray>();
  double FilmLength = 0;

  std::optional<CMaterial> Material;
  std::vector<CMaterial> MultiMaterials;
  std::vector<CIndexMultiFacture> TextureAreas;

  double Area = 0;
  double FilmArea = 0;
  // The paid area (cm2) worked out in the layout's frame, before a sheet
  // turned the contour; below 0 when it is to be worked out from the film.
  double FramePaidArea = -1;
  double FormCurveLength = 0;
  double CutOutCurveLength = 0;
  double BaseCurveLength = 0;
  int CurvePointCount = 0;
  double CutStretchX = 0;
  double CutStretchY = 0;

  OrderTexts Order;
  DealerBlock Dealer;
  // The dealer's full name: the customer on the workshop sheets.
  std::string DealerName;
  ProducerBlock Producer;
  // The producer's note lines at the foot of the workshop sheets.
  std::vector<std::string> ProducerLines;
  // The construction error, when the settings print it; empty otherwise.
  std::string ErrorCaption;
  SeamTexts Seam;
  SheetSettings Settings;
  SheetOptions Options;
  std::vector<std::string> TemplateLines;

  PrintLabels Labels;
  std::string UnitMetr = "м";
  std::string UnitMetr2 = "кв. м";

  FirmSheetData Firm;
};

// Deep copies of the model lists the sheets take.
std::unique_ptr<CLineArray> CopyLines(const CLineArray& lines);
std::unique_ptr<COptionPointArray> CopyPolygons(const COptionPointArray& polygons);

// The copy's contour, seam points, seam rows, hand-drawn pieces and seams
// and the firm's film marks at the size of the film before it is
// stretched, as the workshop sheets print them; the panels are left as
// they are.
void ToFilmSize(SheetDocument& doc);

// The contour corner that was base corner `baseName`, or null when forms
// took that corner away.
const CPoint* ContourCornerOf(const SheetDocument& doc, const std::string& baseName);

// A length of a side or diagonal as the sheets print it: the no-value mark
// of a line never measured prints as "0", never as 10000000.
std::string LengthText(double length);

}  // namespace print
