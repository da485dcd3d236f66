// The state the main window holds, grouped by concern. TfmMain inherits every
// group, so TfmMain::BasePoints names the member wherever it is used. The
// start values are those right after start-up: lists exist and are empty,
// results that are computed later are null.
#pragma once

#include <cstdint>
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
#include "model/userpiece.h"
#include "model/valueline.h"
#include "platform/canvas.h"
#include "print/printlabels.h"
#include "storage/orderdatabase.h"

// What a command that replaces the whole room takes away, kept for undo.
struct CRoomChange {
  int CornerCount = 0;
  int ExtraDiagonalCount = 0;
  double BaseCurveLength = 0;
  int QuarterTurns = 0;
  bool EllipseRoom = false;
  std::unique_ptr<CPointArray> BasePoints;
  std::unique_ptr<CLineArray> Lines;
  std::unique_ptr<CFigureArray> Figures;
  std::unique_ptr<CLampArrayArray> Lamps;
};

// The ceiling being worked on and what is computed from it.
struct DocumentState {
  // --- geometry
  std::unique_ptr<CPointArray> BasePoints = std::make_unique<CPointArray>();
  std::unique_ptr<CLineArray> Lines = std::make_unique<CLineArray>();
  int CornerCount = 0;
  int ExtraDiagonalCount = 0;
  // The room is as an ellipse command made it: nothing typed into it.
  bool EllipseRoom = false;
  // The first corner of the built outline that no measured line settled,
  // and the diagonal that would; empty when every corner is settled.
  std::string UnsettledCornerName;
  std::string SettlingDiagonal;
  // Of an incomplete drawing, the line whose circles never meet, most
  // likely typed wrong, and how far it is drawn from its length; empty
  // when the lengths are merely too few.
  std::string UnclosedLineName;
  double UnclosedLineMiss = 0;
  double UnclosedLineLength = 0;
  // The built outline crosses itself or puts a measured diagonal outside:
  // the lengths gave no room.
  bool BaseNotARoom = false;
  // Then the room weighed that fits the lengths best; empty when none was.
  CPointArray NearestRoom;
  std::unique_ptr<CPointArray> Contour = std::make_unique<CPointArray>();
  // Null until the outline is built.
  std::unique_ptr<CPointArray> CutContour;
  std::unique_ptr<COptionPointArray> LevelLines = std::make_unique<COptionPointArray>();
  // The additional forms in the order applied, and the lamp groups.
  std::unique_ptr<CFigureArray> Figures = std::make_unique<CFigureArray>();
  std::unique_ptr<CLampArrayArray> Lamps = std::make_unique<CLampArrayArray>();
  // The forms the last rebuild could not apply, with their codes; the
  // contour is as if they were absent.
  std::vector<FormFailure> FormFailures;
  std::unique_ptr<CPointArray> FormPolygon;
  std::unique_ptr<CPointArray> FormPolygonSource;
  std::unique_ptr<CLineArray> FormPolygonLines;

  // --- measures, cm and cm²
  double BaseArea = 0;
  double Area = 0;
  double Perimeter = 0;
  double CutOutPerimeter = 0;
  double FormCurveLength = 0;
  double CutOutCurveLength = 0;
  double BaseCurveLength = 0;
  int CurvePointCount = 0;

  // --- materials and the cutting layout
  std::unique_ptr<CMaterialArray> Materials = std::make_unique<CMaterialArray>();
  // A copy of the chosen catalogue entry, so that replacing the catalogue
  // cannot leave it dangling; empty when none is chosen.
  std::optional<CMaterial> CurMaterial;
  double StretchX = 0;
  double StretchY = 0;
  double CutStretchX = 0;
  double CutStretchY = 0;
  std::unique_ptr<CFloatPointArrayArray> Panels;
  std::unique_ptr<CPointArray> CutPoints;
  std::unique_ptr<CFloatPointArrayArray> CutPointRows;
  std::unique_ptr<CFloatPointArrayArray> MountPointRows;
  // Lamps turned with the layout, for the cutting chart and the sheets.
  std::unique_ptr<CLampArrayArray> PrintLamps;
  std::unique_ptr<CFloatPointArray> LayoutMarks = std::make_unique<CFloatPointArray>();
  std::unique_ptr<COptionPointArray> TextureContours;
  std::unique_ptr<CIndexMultiFactureArray> TextureAreas;
  double FilmArea = 0;
  double FilmLength = 0;
  // The firm edition's marks of the film to cut and the area the client
  // pays for (m2); made only by the firm edition's layout.
  std::unique_ptr<CFloatPointArray> FirmFilmMarks;
  std::unique_ptr<CFloatPointArrayArray> FirmWidthMarks;
  double FirmPaidArea = 0;
  std::unique_ptr<CMaterialArray> MultiMaterials = std::make_unique<CMaterialArray>();
  std::unique_ptr<CMaterialArray> UserMaterials = std::make_unique<CMaterialArray>();
  std::unique_ptr<CUserPolotnoArray> UserPanels;
  std::unique_ptr<CPointArray> UserSeamPoints;
  std::unique_ptr<CFloatPointArrayArray> UserSeamLines;
  // The last piece is the remainder the program made: the film the user's
  // pieces leave free, in the current material.
  bool RemainderPieceAdded = false;
  // The region chosen in the piece tree, whose seam the cutting controls
  // edit: piece and region index, -1 for none.
  int CurrentPiece = -1;
  int CurrentSeam = -1;
  // The next filling of the piece tree selects the newest piece's region.
  bool SelectNewPiece = false;
  std::unique_ptr<CColorFacturaArray> Colors = std::make_unique<CColorFacturaArray>();
  // A copy, like CurMaterial: reloading the colours empties the list.
  std::optional<CColorFactura> CurColor;
  std::string FileMaterialText;

  // --- edit history of the base drawing
  std::unique_ptr<CValueLineArray> UndoList = std::make_unique<CValueLineArray>();
  std::unique_ptr<CValueLineArray> RedoList = std::make_unique<CValueLineArray>();

  // --- printing
  // 0 client, 1 workshop cutting, 2 per panel, 3 single layout, 4 coordinate
  // table, 5 manufacturer drawing, 6 installers.
  int PrintMode = 0;
  int ClientPage = 0;
  int ProizvPage = 0;
  int ClientPageCount = 0;
  int ProizvPageCount = 0;
  bool OnePage = true;
  // Set while the cutting sheet sets CBOnePage itself: its handler does nothing.
  bool UpdatingOnePage = false;

  // --- the file and its state
  // The logos as the opened file held them (bitmap file bytes), written back
  // unchanged while the pictures shown are still theirs.
  std::string IspolnLogoFile;
  std::string DialerLogoFile;
  std::string FilePath;
  bool HasFilePath = false;
  // The opened file carried the firm order block; saving keeps it.
  bool KeepFirmBlock = false;
  bool Modified = false;
  bool BaseBuilt = false;
  bool CuttingDone = false;
  // The layout refusal last shown, with the values it refused: the same
  // refusal again (each key of a stretch, leaving the edit, the printing
  // tab) shows no second box.
  std::string ShownLayoutRefusal;
  bool StepBuildMode = false;
  // Quarter turns given to the corners and lamps since the drawing was last
  // built in its standard position; a new build turns the lamps back.
  int QuarterTurns = 0;
};

// Charts: what they show beyond the document.
struct ViewState {
  std::unique_ptr<CLineArray> RulerLines1 = std::make_unique<CLineArray>();
  std::unique_ptr<CLineArray> RulerLines2 = std::make_unique<CLineArray>();
  std::unique_ptr<CLineArray> RulerLines3 = std::make_unique<CLineArray>();
  // 1.0 is "fitted"; any other value means the user zoomed the base drawing.
  double ZoomFactor = 1.0;
  CFloatPoint AxisMin;
  CFloatPoint AxisMax;
  // The area panel of the status bar lists the corners the builder could
  // not place; the measures leave it alone until a build succeeds.
  bool AreaPanelListsCorners = false;
  // The lamp selected on the forms chart, by place, since the lists it lives
  // in are replaced.
  std::optional<LampPlace> SelectedLamp;

  // --- the mouse on the drawing charts. What is dragged or picked is held by
  // index, place or copy: a rebuild replaces the lists.
  // Pixels of the last press and the last left release handled.
  vx::PixelPoint PressPoint;
  vx::PixelPoint ReleasePoint;
  // A corner (Chart1) or a hand-drawn piece's point (Chart3) is dragged.
  bool Dragging = false;
  // Where the dragged corner or the grabbed lamp was at the press.
  std::optional<CFloatPoint> DragPoint;
  // Index of the dragged vertex in BasePoints or UserSeamPoints; -1 for none.
  int DragVertex = -1;
  std::optional<LampPlace> GrabbedLamp;
  // The start of the ruler segment being drawn; none while none is.
  std::optional<CFloatPoint> RulerAnchor;
  bool RulerFirstSet = false;
  bool RulerSecondSet = false;
  // The picked ends (name and position).
  std::optional<CPoint> RulerFirst;
  std::optional<CPoint> RulerSecond;
  // The mouse in pixels while a segment is drawn.
  CFloatPoint RulerMouse;
  // Of the screen the charts were last painted on; lamps are hit within a
  // size given in centimetres.
  int ScreenPixelsPerInch = 96;
  // While every side of the diagonal tree opens at once, the one look-up of
  // the lines they share.
  const CLineIndex* TreeLineIndex = nullptr;
};

// Holds a guard flag while the program writes a control, so that its
// handlers know the change is not the user's.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), was_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = was_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

// Guards and buffers of the ribbon edits; the guards are held while the
// program itself changes controls, so their handlers do not react.
struct EditState {
  std::string EditText;
  std::int64_t EditNumber = 0;
  bool UpdatingControls = false;
  bool UpdatingCutParams = false;
  bool UpdatingFigureList = false;
  bool StretchEditsLive = true;
  bool SyncLastCornerName = true;
  bool LineNameEdited = false;
  bool TrackLineNameEdits = true;
  bool AnchorEditsLive = true;
  bool PolygonCutOutSelected = false;
  // The least count the count editor takes: 4 curve points, or 1 lamp.
  int CountPointMinimum = 4;
  // The material combo: the handler itself empties it, or the program fills it.
  bool MaterialComboGuard = false;
  bool MaterialComboLive = true;
  // A reference side is being typed into its combo: it is laid out when
  // the name is complete (Enter, or leaving the combo), not per key.
  bool SegmentTyping = false;
  bool UpdatingSeamShift = false;
  // True from the start of an open to its end.
  bool LoadingFile = false;
  // False while the program itself sets the order date.
  bool OrderDateLive = true;
  bool ReadingFirmBlock = false;
  // The program itself fills the firm panel's combos: no change handler.
  bool FirmCombosQuiet = false;
  bool FirmHarpoonLive = true;
  bool CornerCountEntered = false;
};

// The language file used when none is chosen; its texts are also built in.
inline constexpr const char* kDefaultLanguageFile = "Velarix_rus.lng";

// What belongs to the person at this computer (the user settings file).
struct UserPreferences {
  std::string DefLanguage = kDefaultLanguageFile;
  bool TableView = true;
  bool AllLineInTreView = true;
  std::vector<std::string> OptionProizLines;
  std::vector<std::string> OptionClientLines;
  // The window's last place and size on the desktop (not maximised) and
  // whether it was maximised; a width of 0 means none was kept.
  struct WindowPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
  } WindowGeometry;
};

// What the producer settings file gives.
struct ProducerSettings {
  int TypeRaskroy = 0;
  int KoefType = 0;
  bool EnterArticul = false;
  bool DealerEditKXY = false;
  bool ViewProcessGreateListDiagonal = true;
  bool DialogSaveLines = false;
  double MaxError = 3.0;
  bool PrintError = false;
  int ErrorType = 0;
  bool QDelPoint = true;
  double VDelPoint = 1.0;
  bool ErrorTriangle = false;
  bool SaveLogoProiz = false;
  bool SaveLogoDialer = true;
  bool SaveLogoDialerChange = true;
  double NotPayS = 1.0;
  double ProcPay = 50.0;
  bool VisibleRealPlochad = true;
  bool VisibleRealPerim = true;
  bool RoundPerimetr = false;
  double LenBaget = 2.5;
  int TypeLineVector = 0;
  int TypeCalcUsadca = 0;
  int CountPrintClient = 1;
  int CountPrintProizv = 1;
  bool PrintDialog = false;
  bool PrintBaseGraph = true;
  std::string PrintClientName;
  std::string PrintProizvName;
  bool RotatePanels = true;
  bool IgnorPolMinWidth = true;
  double MinWidthPol = 3.0;
  int TypeSortXY = 0;
  int TypeNamePolotna = 0;
  int PositionXY = 0;
  std::string SiteURL;
  std::string IspolnFullName;
  std::string IspolnPrintName;
  std::string IspolnAdress;
  std::string IspolnTel;
  std::string DialerFullName;
  std::string DialerPrintName;
  std::string DialerAdress;
  std::string DialerTel;
  bool IspolnHasLogo = true;
  bool DialerHasLogo = true;
  vx::Picture IspolnLogo;
  vx::Picture DialerLogo;
  std::string IspolnHash;
  std::string DialerHash;
};

// Folders as the logic keeps them (UTF-8 text).
struct ProgramPaths {
  // No trailing separator.
  std::string ProgramDir;
  // With its trailing separator.
  std::string TempDir;
  std::string PathSettings;
  std::string PathFactura;
  std::string LanguageFile;
};

// Texts of the chosen language; empty until a language is loaded, except
// those with a built-in default. The sheets' labels are in PrintLabels.
struct LanguageTexts : PrintLabels {
  std::unique_ptr<CMessageTextArray> MessageTexts;
  std::unique_ptr<CMessageTextArray> MessageCaptions;
  std::unique_ptr<CMessageTextArray> DopLineNames;
  // The name of a document without a file; ".vx" is appended when read.
  std::string TextNewDoc = "Новый.vx";
  std::string TextLogoEmpty = "Логотип не задан";
  std::string TextProgramm;
  std::string TextAbout;
  std::string TextOtstupPoint = "Отступ от точки";
  std::string TextMaterialList = "Справочник материалов...";
  std::string TextNotCalcPoint = "Не рассчитанные точки:";
  std::string TextMsgBuild = "Идет построение чертежа...";
  std::string TextPogreshost = "Погрешность:";
  std::string TextTableLine1 = "№ п/п";
  std::string TextTableLine2 = "Сторона";
  std::string TextTableLine3 = "Длина";
  std::string StatusAllPlosch = "Общая площадь:";
  std::string StatusPerim = "Периметр:";
  std::string StatusPerimCurv = "Периметр кривых:";
  std::string StatusPerimVirez = "Периметр вырезов:";
  std::string UnitMetr = "м";
  std::string UnitMetr2 = "кв. м";
  // The rest of the language texts; the loader fills them at start.
  std::string TextAngle, TextGradus, TextGenTreeViewDiagon, TextNoNotCalcPoint, TextBtnSave, TextBtnEdit,
      TextKoefRast, TextProcRast, TextOtstup, TextStorona, TextRadius, TextCountPoint,
      TextHorda, TextArc, TextHeight;
  std::string ShablonCaption, ShablonAbort, ShablonCaptionClient;
  std::string FirmPFax, FirmPImage, FirmWorkImg, FirmZakazOt, FirmSumPay, FirmUsadka;
};

// Switches of editions; the program turns none on (see EditionSwitches).
struct BuildSwitches {
  bool DatabaseMode = false;
  bool FirmEdition = false;
  bool BrandEdition = false;
  // The firm edition's version and web address on its client sheet; empty
  // in the other editions.
  std::string FirmVersion;
  std::string FirmWebAddress;
};

// The order database and the ids of the order and room open from it; all
// empty outside the database mode.
struct OrderDatabaseState {
  std::unique_ptr<OrderDatabase> DM;
  // The file could be opened only for reading: orders are shown, never written.
  bool DatabaseReadOnly = false;
  std::string OrderIdText, RoomIdText, ClientIdText, DealerIdText, DealerNik, TextureIdText, ColorIdText,
      ProfileIdText;
  // The profile combo writes to the database only while set.
  bool ProfileComboLive = true;
  // Held while the program fills the order and room grids.
  bool UpdatingOrderGrids = false;
  std::unique_ptr<CSpravochnikArray> Profiles = std::make_unique<CSpravochnikArray>();
  // The colours of the room's texture, one per item of the article combo;
  // null while no texture is chosen.
  std::unique_ptr<CSpravochnikArray> TextureColors;
  // What the order and room grids show, row for row.
  std::vector<OrderListRow> OrderRows;
  std::vector<RoomRow> RoomRows;
  // The textures of the multi-material panel's database combo, row for row.
  std::vector<TextureRow> MultiTextureRows;

  // One user operation reaches the database once, at its end: the columns
  // it changed wait here ("Col=?" with its value, the last one kept), and
  // a failure shows one message however many writes it stopped.
  struct PendingColumn {
    std::string Column, Expression;
    std::vector<vx::storage::SqlValue> Values;
  };
  std::vector<PendingColumn> PendingRoomColumns, PendingOrderColumns;
  // The order's and the room's columns as this program last read or wrote
  // them: a write carries only what differs, so a field another program
  // stored meanwhile and this one left alone stays as stored.
  std::vector<PendingColumn> StoredOrderColumns, StoredRoomColumns;
  bool PendingClient = false;
  int DatabaseOperationDepth = 0;
  bool DatabaseFailureShown = false;
  // A write of the open room or order failed: the screen holds what the
  // database lacks. The next write stores all of it; leaving asks first.
  bool RoomWriteFailed = false;
  // The client as the open order holds it: typed over, it is stored.
  std::string ShownClient[3];
  // The client row added for what was typed in the open order.
  std::string TypedClientIdText;
  // The document changed since the last reset: the untouched new document
  // of the start is not asked about when an order is chosen.
  bool DocumentTouched = false;
};
