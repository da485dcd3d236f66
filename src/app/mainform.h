// TfmMain: the main window's logic, which also holds the whole document.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/mainctrls.h"
#include "app/mainstate.h"
#include "app/smallforms.h"
#include "app/unstorabletext.h"
#include "firm/firmpanel.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/services.h"

struct BaseBuildResult;
struct CeilingFile;
struct NewFileImport;
struct Sd2FileImport;
struct FormCheck;
struct FirmOrderBlock;
namespace firm {
class TextureCatalogue;
}
class TfmOptions;
class TfmAllList;
namespace print {
struct SheetDocument;
}
namespace cutting {
struct LayoutParams;
}

// The decision of the close question, apart from the window so that every
// answer can be tried: true when the window may close. `save` runs the save
// command and tells whether the document was written.
bool QueryCloseDocument(vx::Services& services, const LanguageTexts& texts, bool modified,
                        const std::string& filePath, const std::function<bool()>& save);

// The dormant editions, switched on only by a caller in code (tests): the
// program itself, its options, settings and environment never set them.
struct EditionSwitches {
  bool DatabaseMode = false;
  bool FirmEdition = false;
};

// The program's entry steps: the main window (with its whole start-up), then
// the notes memo that lives beside it.
std::unique_ptr<class TfmMain> CreateApplicationForms(vx::Services& services, vx::PlatformPaths paths,
                                                      std::vector<std::string> args,
                                                      EditionSwitches editions = {});

class TfmMain : public vx::Form,
                public MainControls,
                public DocumentState,
                public ViewState,
                public EditState,
                public UserPreferences,
                public ProducerSettings,
                public ProgramPaths,
                public LanguageTexts,
                public BuildSwitches,
                public OrderDatabaseState,
                public FirmOrderControls {
 public:
  // Runs the whole start-up; `args` are the command-line arguments after the
  // program's name.
  TfmMain(vx::Services& services, vx::PlatformPaths paths, std::vector<std::string> args = {},
          EditionSwitches editions = {});
  ~TfmMain() override;

  // A start-up step, by name, in the order the constructor runs them.
  struct StartupStep {
    const char* Name;
    void (TfmMain::*Run)();
  };
  static const std::vector<StartupStep>& StartupSteps();

  vx::Services& Services() { return services_; }
  const vx::PlatformPaths& Platform() const { return platform_; }
  const std::vector<std::string>& Arguments() const { return args_; }

  // The other windows made at start and kept for the run.
  std::unique_ptr<TfmOptionProiz> fmOptionProiz;
  std::unique_ptr<TfmProgressBar> fmProgressBar;
  std::unique_ptr<TfmOptions> fmOptions;

  // Set when the start-up found no usable producer settings: the window is
  // never shown and the program ends.
  bool Terminated = false;
  // Settings files the start-up found damaged or missing, one line each
  // naming the file; told in one box once the language is read.
  std::vector<std::string> StartupSettingsNotes;
  void ShowStartupSettingsNotes();

  // Commands whose work this build does not have yet (src/app/notbuilt.cpp).
  std::vector<vx::Control*> NotBuiltCommands();
  void WithholdNotBuiltCommands();

  // --- the user's settings and recent files (src/app/usersettings.cpp)
  void LoadUserSettings();
  // The user settings from an ini, checked as the file's are; and written to one.
  void ReadUserSettings(const vx::IniFile& ini);
  void WriteUserSettings(vx::IniFile& ini) const;
  // False when the file could not be written: the path and the reason go
  // to `failure` when given, else into a box.
  bool SaveUserSettings(std::string* failure = nullptr);
  void LoadRecentFiles();
  bool SaveRecentFiles(std::string* failure = nullptr);
  // The path at the top of the recent list, once; only an existing file.
  void AddRecentFile(const std::string& path);
  void dxBarApplicationMenu1ExtraPaneItemClick(int index);

  // --- the producer settings file (src/app/mainsettings.cpp)
  void LoadProducerSettings();
  // The file deciphered in memory, from PathSettings or else the program
  // folder; nullopt when neither holds one that can be read.
  // `read` gets the path of the file read, or both paths looked at.
  std::optional<vx::IniFile> OpenSettingsFile(std::vector<std::string>* read = nullptr);
  // Enciphers `ini` over the settings file, atomically; false, after saying
  // so when `report`, when it could not be written.
  bool SaveSettingsFile(const vx::IniFile& ini, bool report = true);
  // Open, change, save: never over a file that did not decipher.
  bool UpdateSettingsFile(const std::function<void(vx::IniFile&)>& change, bool report = true);
  void LoadLogoFromIni(const vx::IniFile& ini, std::string_view section, vx::Picture& logo);
  void cxBSaveDialerClick();
  // Picks a bitmap for the dealer's logo while its edit is open.
  void cxBELogoDialerPropertiesButtonClick();
  void SaveDealerSettings();
  void ShowStretchCoefficients();
  // Only while the producer lets the dealer change the logo.
  void ShowDealerLogoControls();
  // "Настройки...": the settings dialog (src/app/optionsform.cpp).
  void dxBarButton8Click();

  // --- the language file (src/lang)
  void LoadLanguage(const std::string& path);

  // The window's look, re-applied on show, activation and resize.
  void ApplyWindowLook();
  void FormShow();
  void FormActivate();
  void FormResize();
  void dxRibbonStatusBar1Resize();

  // The ribbon's tab change: the page follows the tab.
  void dxRibbon1TabChanging(int newIndex, bool& allow);

  // Closing.
  void dxBExitClick();
  void FormCloseQuery(bool& canClose);
  void FormClose();
  // Message 90 before the document is replaced or closed; true when it may
  // go (saved or dropped).
  bool QuerySaveChanges();

  // --- the document and its file
  // Every change of the document goes through it: the name gets "* " once.
  void MarkModified();
  // The new empty document (start-up, "Новый").
  void ResetDocument();
  // Opens a ceiling file, or imports a file of another program by its
  // ending. A file that cannot be read leaves the document as it was, after
  // the damaged-file message; false then.
  bool OpenCeilingFile(const std::string& path);
  // The whole document to `path`, replacing a file there only when complete;
  // false, with the message shown, when it could not be written.
  bool WriteCeilingFile(const std::string& path);
  // "Новый", "Открыть", "Сохранить", "Сохранить как...".
  void dxBarLargeButton1Click();
  void dxBarLargeButton2Click();
  // The folder of the order open or last opened, where the file dialogs start.
  std::string LastOrderFolder() const;
  // The order's file name without extension, from its number and client.
  std::string OrderFileName() const;
  void dxBarLargeButton3Click();
  void dxBarLargeButton18Click();
  // Asks about the order's texts that the ceiling file cannot store whole;
  // false when the user stops the save.
  bool ConfirmStorableOrder();
  // The producer's or the dealer's block as the user sees it named.
  std::vector<StoredText> PartyTexts(bool dealer) const;
  // The save command; false when nothing was written.
  bool SaveDocument();
  bool SaveDocumentAs();

  // --- the order header
  void dxBENumZakazChange();
  void dxDateZakazChange();
  void dxDateZakazRefused(const std::string& typed);
  void dxBEClientChange();
  void dxBCGarpunChange();
  void dxBECommentClientChange();
  void dxBEArtChange();
  void CBLogoIspolnClick();
  void CBLogoDialerClick();

  // Shows message `text` with caption `caption` of the tables; "%s" in the
  // text is filled with `argument`.
  int ShowMessage(int text, int caption, int flags, const std::string& argument = {});
  // The key filters of lengths and corner names; a key they drop is named
  // on the status bar, so that it does not vanish without a word.
  void FilterLengthKey(std::string& key, const std::string& text);
  void FilterNameKey(std::string& key, const std::string& text);
  // A corner name put in whole (pasted): the look-alike letters made Latin as
  // typed ones are; anything a key would be refused for is named the same way.
  std::string PastedCornerName(const std::string& text);
  // A file that could not be opened or saved: the table's text naming the
  // path (the built-in one when a language file predates it), the system's
  // reason below it, the error caption.
  void ShowFileFailure(int text, const std::string& path, const std::string& reason);

  // --- the order database (src/storage/maindatabase.cpp); database mode only
  // Start-up: opens or creates the database beside the producer settings,
  // or says why not and goes on in file mode.
  void OpenOrderDatabase();
  // Start-up: textures, profiles and the order list.
  void ShowOrderDatabase();
  bool DatabaseOpen() const;
  // Open and not read-only: what the user changes may be written.
  bool DatabaseWritable() const;
  // One statement with its values; the failure is shown and false returned.
  bool ExecSql(std::string_view sql, const std::vector<vx::storage::SqlValue>& values = {});
  vx::storage::SqlStatus Sql(std::string_view sql, const std::vector<vx::storage::SqlValue>& values = {});
  void ShowDatabaseFailure(const vx::storage::SqlStatus& status, int text = 0);
  // The open room's or order's columns ("A=?, B=?"), written at the end of
  // the user's operation.
  void StoreRoom(std::string_view assignments, std::vector<vx::storage::SqlValue> values);
  // Whether StoreRoom writes now: a large room's texts are made only then.
  bool StoresRoom() const;
  void StoreOrder(std::string_view assignments, std::vector<vx::storage::SqlValue> values);
  // One user operation on the database: what it stores is written when the
  // outermost one ends, in one transaction, with at most one message.
  class DatabaseOperation {
   public:
    explicit DatabaseOperation(TfmMain& form);
    ~DatabaseOperation();
    DatabaseOperation(const DatabaseOperation&) = delete;
    DatabaseOperation& operator=(const DatabaseOperation&) = delete;

   private:
    TfmMain& form_;
  };
  void FlushDatabaseWrites();
  // The header, client and comments typed into the open order, queued.
  void StoreTypedHeader();
  // Before another order, room or document replaces the open one: a room
  // whose write failed is asked about, a changed file too; false to stay.
  bool QueryLeaveDocument();
  // The order database opened, waited for while another program holds it;
  // after a long wait the user chooses between waiting on and files.
  vx::storage::SqlStatus OpenWhenFree(OrderDatabase& dm, const std::string& path, bool* settingsRowMade);
  // The open room's name in the room list, else the order's number.
  std::string RoomName() const;
  // The room's Lines and Koord texts; its forms text.
  void StoreRoomShape();
  void StoreRoomForms();
  // False, after saying why, when the list could not be read: the grid
  // keeps what it showed.
  bool RefreshOrderList();
  bool RefreshRoomList();
  void LoadOrderDealer();
  void SelectOrder();
  void cxGrid1DBTableView1CellClick();
  void cxGrid2DBTableView1CellClick();
  void cxCBStatusPropertiesChange();
  // A new order with its number and one room, in one transaction.
  bool NewOrder();
  void cxButton1Click();
  void cxButton3Click();
  void cxBAddPotolokClick();
  void cxBEditPotolokClick();
  void cxBDelPotolokClick();
  void dxDateZakazExit();
  void dxBENumZakazExit();
  void dxBCProfilChange();
  void StoreArticle();
  void StoreMaterialChoice();
  // The colours of the room's texture into TextureColors and the article combo.
  void FillTextureColors();
  void AfterMaterialChange();
  // False when a text of the row is damaged: the room open before stays.
  bool LoadRoomFromDatabase(const RoomRow& room);
  void ShowOrderWithoutRoom(const OrderListRow& order);
  int GetDefaultDealerId();
  // The header and the room into the open order and room, in one
  // transaction; false, after saying so, with the database as it was.
  bool SaveOrderToDatabase();
  // What the ceiling file open holds that the database cannot keep, one
  // item a line; empty when it keeps everything.
  std::string UnstorableFileParts() const;
  // Opens a ceiling file and stores it as a new order.
  bool StoreOpenedFile(const std::string& path);
  void dxBLBSelectClientClick();
  void cxBSelectDialerClick();
  void dxBLBSelectFacturaClick();
  void dxBBAllListClick();
  // The reference lists over the database, their messages from the tables.
  std::unique_ptr<TfmAllList> MakeReferenceLists();
  void LoadProfilesFromDatabase();
  void LoadTexturesFromDatabase();
  // The multi-material panel's database combos: the textures not hidden,
  // and the articles of the chosen one.
  void FillDatabaseTextureCombo();
  void cxDBCBFacturaMFClick();
  void LoadSettingsFromDatabase();
  void SaveSettingsToDatabase();
  // The view options of the ribbon, kept in the settings row as the dialog's are.
  void StoreViewSettingsInDatabase();
  void WriteSettingsWithoutColumn(vx::IniFile& file);
  void ConnectDatabaseHandlers();

  // Help menu.
  void dxBarLargeButton11Click();
  void dxBarLargeButton12Click();
  void dxBarLargeButton13Click();
  void dxBarLargeButton14Click();
  void dxBLBSiteClick();

  // --- film materials and the cutting layout (src/cutting)
  void LoadMaterialCatalogue();
  void ConnectCuttingHandlers();
  // False when no layout was made (see the messages it shows).
  bool BuildCuttingLayout();
  // A refusal of the layout, shown unless the same one for the same values
  // was the last shown.
  void ShowLayoutRefusalOnce(const std::string& text, int caption, int style, const std::string& values);
  static std::string StretchValues(double koefX, double koefY);
  // A material is chosen and a contour built for the film to be laid on.
  bool CanLayOutFilm() const;
  // The layout's parameters as the cutting tab sets them.
  cutting::LayoutParams CurrentLayoutParams() const;
  // The stretch the ribbon's edits give, as fractions (X, Y).
  std::pair<double, double> RibbonStretch() const;
  void FillMaterialCombo(const std::string& filter);
  // Where the materials dialog writes "Factura.ini".
  std::string CatalogueWriteFolder() const;
  // The materials dialog, from the combo's last row: after Ok the combo
  // shows the chosen material again; after Cancel none is chosen.
  void ShowMaterialsDialog();
  void dxMaterialChange();
  // Type-to-filter; `key` is the virtual-key code.
  void dxMaterialKeyUp(int key);
  void dxBTypeRaskroyClick(int number);
  void dxBBOptimizeRaskroyClick();
  void dxBCLineRaskrChange();
  // Enter or leaving the combo: a typed name is laid out.
  void dxBCLineRaskrExit();
  void dxBEWidthPolExit();
  // The offset edits name the reference side's corners.
  void ShowSegmentOffsetCaptions();
  // Captions, offset buttons and a new layout for the side in the combo,
  // without marking the document.
  void LayOutForSegment();
  void dxBEKoefRasXChange();
  void dxBEKoefRasXExit();
  void dxBEKoefRasYChange();
  void dxBEKoefRasYExit();
  void dxBEOtstupP1Change();
  void dxBEOtstupP2Change();
  void dxBEOtstupUpChange();
  void dxBEOtstupDownChange();
  void PointOffsetChanged(vx::Edit& edit);
  void SeamShiftChanged(vx::Edit& edit, vx::Edit& other);
  void UpdateOffsetButtons();
  void RecalcMultiTextureWidths();

  // --- hand-drawn film pieces (src/cutting)
  // The layout of the user-seams mode; `recompute` cuts every piece anew
  // and makes the remainder piece again.
  bool BuildUserSeamLayout(bool recompute);
  bool AddRemainderPiece();
  // Takes the remainder piece and its material off the lists.
  void DropRemainderPiece();
  // A file keeps the remainder as a piece like any other: its last piece is
  // taken for the remainder when it is the cutting contour's grown box.
  void NoticeStoredRemainder(const CPointArray& contour);
  // Cuts the pieces and the remainder anew to the contour as it now is and
  // shows them in the tree: the one way for an order read from a file and
  // for every change of the contour, so both give the same pieces.
  void RecutUserPieces();
  // The direction the pieces turn with: the room's quarter turns.
  std::pair<CFloatPoint, CFloatPoint> PieceDirection() const;
  bool LayUserPieceStrips();
  // The seam record the cutting controls edit; null when no region is chosen.
  CVectorShov* CurrentSeamRecord() const;
  // The piece panel: one node per piece, one child per region.
  void FillUserPieceTree();
  void TVMFUserClick();
  void cxBPolEditClick();
  void cxBPolClearClick();
  void cxBPolUpClick();
  void cxBPolDownClick();
  void cxBPolDelClick();
  void cxCBPolFacturaPropertiesChange();
  void ConnectPiecePanelHandlers();
  // --- several materials on one ceiling (src/cutting/multimaterials.cpp)
  // The roll width of `material` stretched by the Y stretch edit, to 0.01 cm.
  double StretchedRollWidth(const CMaterial& material) const;
  // The panel's material combos, one row per catalogue material.
  void FillMultiTextureCombos();
  // The list view of MultiMaterials with row `selected` (-1 for none).
  void ShowMultiMaterialRows(int selected);
  // The panel's material choice: the catalogue, the database or the firm's.
  enum MaterialChoicePage { kFileChoicePage = 0, kDatabaseChoicePage = 1, kFirmChoicePage = 2 };
  void ShowMaterialChoicePage();
  // The material and article chosen on the shown choice page; null for none.
  const CMaterial* MultiMaterialChoice(std::string& article) const;
  void dxBLBMultiFacturaClick();
  void dxBBAutoMFClick();
  void dxBBUserMFClick();
  void cxRGTypePolotnaPropertiesChange();
  void cxCBFacturaMPropertiesChange();
  void cxBAddMultFactClick();
  void cxBEditWidthFactClick();
  void cxBDelFacturaClick();
  void cxBClearMultFactClick();
  void cxLVMultiFactSelectItem();
  void cxTEWidthFactKeyPress(std::string& key);

  // --- the base drawing page: corners, lengths and the builder
  void BuildBaseDrawing();
  // Takes a drawing the builder made (or one placed as it places them) into
  // the document and every view, `mirrored` being the views' mirror state.
  void ShowBaseDrawing(BaseBuildResult&& result, bool mirrored);
  void dxBBBuildClick();
  void dxBECountPointsCurChange();
  void dxBECountPointsExit();
  void dxBECountPointsPropertiesChange();
  void dxBECountPointsChange();
  void dxBEWordKeyPress(std::string& key);
  void dxBEWordChange();
  void dxBEWordCurChange();
  void dxBEWordExit();
  // The corner count whose last corner is `name`; 0 when no count has it.
  int CountCornersFromLastName(const std::string& name, bool apply);
  void cxBEditValueLineClick();
  void ELenLineKeyPress(std::string& key);
  void ENameLineKeyPress(std::string& key);
  void ENameLineChange();
  void CBAutoBuildClick();
  void FillLinesGrid();
  void SGLinesClick();
  // Old length -1: the line was added; new length -1: it was removed.
  void PushLineUndo(const std::string& name, double oldLength, double newLength);
  void PushPointMoveUndo(const std::string& name, const CFloatPoint& oldPos, const CFloatPoint& newPos);
  // A command that replaces the whole room (the corner count, an ellipse)
  // takes the room out of the document first and, once done, pushes it as
  // one edit that undo brings back.
  std::shared_ptr<CRoomChange> TakeRoom();
  // `typed`: the room held lengths or forms the user gave, which undo
  // brings back; else the history starts anew.
  void PushRoomUndo(std::shared_ptr<CRoomChange> room, bool typed);
  // Puts the room of `room` into the document and the document's into `room`.
  void ExchangeRoom(CRoomChange& room);
  // The undo and redo buttons (src/basedraw/undo.cpp).
  void cxBBackEditClick();
  void cxBBackBackEditClick();
  // The undo and redo keys, when the focused edit has no typed change of its
  // own to take back: they act on the drawing while its page is shown.
  // True when the key was taken.
  bool HistoryKey(bool redo);
  // Each button enabled exactly while its list has records.
  void UpdateHistoryButtons();
  void UpdateMeasuresStatusBar();
  void ShowConstructionError();
  // The construction error of a drawing left incomplete: the line whose
  // circles never meet, or nothing.
  void ShowUnclosedLine();
  std::string LineMiss(const std::string& name, double miss) const;
  void dxBBInvertClick();
  // The contour after the forms, and its copy for the layout and the sheets.
  void RebuildResultPolygon();

  // --- the views of the sides panel: coordinates, the diagonal tree, angles
  void ConnectLinesViews();
  void FillCoordinatesGrid();
  void BuildDiagonalTree();
  // Rewrites every node's text; `moveOn` passes the selection to the next line.
  void UpdateDiagonalTree(bool moveOn);
  void TVSLineExpanding(vx::TreeNode& node);
  void TVSLineCollapsed(vx::TreeNode& node);
  void TVSLineChange(vx::TreeNode* node);
  void TVSLineClick();
  void cxBFullExpandClick();
  void cxBFullCollapseClick();
  void PCLinesChange();
  // The diagonal tree, the corners' coordinates and their angles are filled
  // as their page is turned to, so a build refills only the one shown.
  // Whether that showed the error label too (the tree does).
  bool RefreshShownCornerPage();
  void RefreshAngleGrid();
  void EAngleKeyPress(std::string& key);
  void cxBApplyAngleClick();
  void cxB45GClick();
  void cxB90GClick();
  void cxB180GClick();
  void dxBBRotateClick();
  // After a build in the standard position: the lamps follow the corners back.
  void TurnLampsBack();
  // Commits the ellipse edits' typed values when they are left.
  void EllipseEditExit(vx::Edit& edit);
  void dxBCountPointByEllipseExit();
  void ConnectEllipseEdits();
  // Settles the drawing after a step-by-step build: built only when every
  // corner is placed.
  void FinishStepBuild(bool cancelled);
  // Step by step and the ellipse outlines.
  void dxBBShagsClick();
  void dxBBuildByCircleClick();
  void dxBBuildByPolCircleClick();
  void BuildEllipseOutline(bool half);

  // --- the drawing charts: fitting, zoom, renderers
  void FitChart1();
  void FitChart2();
  void FitChart3();
  void EqualizeChart1Scale();
  void EqualizeChart2Scale();
  void EqualizeChart3Scale();
  void dxBBZoomInClick();
  void dxBBZoomOutClick();
  void dxBBZoomAllClick();
  // Virtual-key codes, seen before the focused control sees them.
  void FormKeyDown(int key);
  void FormKeyUp(int key);
  // `under`: the chart under the pointer, if any, which zooms about the
  // pointer's pixel (x, y).
  void FormMouseWheelUp(vx::Chart* under = nullptr, int x = 0, int y = 0);
  void FormMouseWheelDown(vx::Chart* under = nullptr, int x = 0, int y = 0);
  void Chart1AfterDraw(vx::Canvas& canvas);
  void Chart2AfterDraw(vx::Canvas& canvas);
  void Chart3AfterDraw(vx::Canvas& canvas);
  void Chart4AfterDraw(vx::Canvas& canvas);
  void DrawSideLengthLabels(const vx::Chart& chart, vx::Canvas& canvas, const CPointArray& outline);
  static double GetDistance(CFloatPoint a, CFloatPoint b);
  // (x, y) is a corner of the cutting contour or its holes, or of one of
  // the first `n` hand-drawn film pieces (all of them when n < 0).
  bool IsOutlineVertex(int n, double x, double y) const;
  void cxBETextNamePointClick();
  void cxBETextLineLenClick();
  void cxBETextLenDiagonalClick();

  // --- the mouse on the drawing charts (src/app/chartmouse.cpp)
  // Each sees a mouse message before its chart and may change it; false
  // drops it.
  bool Chart1WindowProc(vx::MouseEvent& message);
  bool Chart2WindowProc(vx::MouseEvent& message);
  bool Chart3WindowProc(vx::MouseEvent& message);
  // After the chart handled the move.
  void Chart1MouseMove(int x, int y);
  void Chart2MouseMove(int x, int y);
  void Chart3MouseMove(int x, int y);
  // The first vertex within 3 pixels on both axes: of the holes in order when
  // they are given, else of the list. A copy with no name.
  std::optional<CFloatPoint> FindChartPointNear(int x, int y, const CPointArray* list, const vx::Chart& chart,
                                                const COptionPointArray* holes = nullptr) const;
  // The same test over the hand-drawn film pieces' contours: the piece's point.
  CFloatPoint* FindUserPanelPointNear(int x, int y, const vx::Chart& chart) const;
  // The chart's pixel of a world point; unless `keepPointer`, the mouse
  // pointer goes there too.
  vx::PixelPoint ChartPointToScreen(double x, double y, vx::Chart& chart, bool keepPointer);
  // Lamps are 0.75 cm across on the screen.
  int LampSizePixels() const;
  // A lamp hit on the forms chart, by place.
  std::optional<LampPlace> LampHitAt(int x, int y) const;
  // Nothing dragged, grabbed or half-measured (a new or opened document).
  void ClearChartMouseState();

  // --- ruler and grid (src/app/rulergrid.cpp)
  void dxBRulerClick();
  // The stored segments of a chart and the one being drawn; `kind` 0, 1 or 2
  // for Chart1, Chart2 or Chart3 says where the ends are looked up.
  void DrawRulerSegments(const CLineArray& lines, const vx::Chart& chart, vx::Canvas& canvas, int kind);
  // On the chart being painted, when it is the chart of the page shown.
  void DrawChartGrid(const vx::Chart& chart, vx::Canvas& canvas);
  void dxBBShowSetkaClick();
  void dxBEShagSetkiChange();
  void dxBEShagSetkiKeyPress(std::string& key);
  // The ruler's look-ups for a chart kind: the point hit near a pixel, the
  // vertex at a position, and the vertex of a name (lamps by number).
  std::optional<CFloatPoint> RulerPointNear(int kind, int x, int y, const vx::Chart& chart) const;
  std::optional<CPoint> RulerVertexAt(int kind, double x, double y) const;
  std::optional<CPoint> RulerVertexNamed(int kind, const std::string& name) const;

  // --- additional forms (src/forms)
  // A tool of the ribbon: its buttons, the kind it makes, its editors.
  struct FormTool;
  // The tools in their neutral state: none pressed, the editors off.
  void ResetFormTools();
  // Tools: each presses its buttons and enables the editors of its kind.
  void dxBDelPointClick();
  void dxBCutPointClick();
  void dxBLBNewPointClick();
  void dxBRoundAngleOutClick();
  void dxBRoundAngleInClick();
  void dxBOutClick();
  void dxBInClick();
  void dxBCutClick();
  void dxBOutRectClick();
  void dxBInRectClick();
  void dxBCutRectPMClick();
  void dxBOutArcClick();
  void dxBInArcClick();
  void dxBBCircleClick();
  void dxBBEllipseClick();
  void dxBLArcManualClick();
  void dxBBPolygonUserClick();
  // Chooses a ceiling file and previews its outline as a hole.
  void dxBPolygonFileClick();
  // The outline of another ceiling file, with its forms applied, into the
  // empty `polygon`; false when the file cannot be read, is damaged (said
  // here) or holds no built drawing.
  bool ReadOutlineFromCeilingFile(const std::string& path, CPointArray& polygon);
  // The two-corner kinds on the second options page.
  void dxBRazrezClick();
  void dxBLBUrovenClick();
  void dxBLBMoveLineClick();
  // The reserved "Минус потолок": its button is on no group and does nothing.
  void dxBLBRazPotolokClick();
  void dxBLBLampClick();
  // Removes the selected lamp; the Delete key on the forms tab.
  void cxBDelLampClick();
  // The lamp marks of `groups`; `selected` again in green.
  void DrawLamps(const CLampArrayArray& groups, const vx::Chart& chart, vx::Canvas& canvas,
                 const CLamp* selected) const;
  // The number filters of the second options page; Enter in the first moves on.
  void cxEL1KeyPress(std::string& key);
  void cxEL2KeyPress(std::string& key);
  // Enter in a form's last editor: "Применить изменения" for a chosen form, else "Добавить".
  void PressFormCommand();
  // The checks before a form is stored: the editors against the contour.
  // True when the form may be stored; with showMessages false they show
  // nothing.
  bool ValidateDeleteCorner(bool showMessages);
  bool ValidateCutCorner(bool showMessages);
  bool ValidateNewPoint(bool showMessages);
  bool ValidateRoundCorner(bool showMessages);
  bool ValidateRectangle(bool showMessages);
  bool ValidateTriangle(bool showMessages);
  bool ValidateRectangleCutOut(bool showMessages);
  bool ValidateTriangleCutOut(bool showMessages);
  bool ValidateArc(bool showMessages);
  bool ValidateCircleCutOut(bool showMessages);
  bool ValidateEllipseCutOut(bool showMessages);
  // Always shows its message.
  bool ValidateCurvedSection();
  // These always show their messages.
  bool ValidateFilmCut();
  bool ValidateLevel();
  bool ValidateShiftSide();
  bool ValidateMinusCeiling(bool showMessages);
  // Always shows its messages.
  bool ValidatePolygonCutOut();
  // Also places the preview of the drawing.
  bool ValidatePolygonFromFile(bool showMessages);
  // The drawing from a file: its anchors' lists, and any change of its five
  // editors, which places the preview again.
  void FillAnchorPointCombos();
  void cxCBNameP1PropertiesChange();
  // The polygon cut-out's editor: a new corner count, the tree of its lines
  // and the length typed for the selected one.
  void cxSECountPointByPolygonPropertiesChange();
  void FillPolygonLineTree();
  void RefreshPolygonLineTree(bool moveToNext);
  void TVLinesByPolygonChange(vx::TreeNode* node);
  void TVLinesByPolygonExpanding(vx::TreeNode& node);
  void TVLinesByPolygonCollapsed(vx::TreeNode& node);
  void cxBApplyByPolygonClick();
  // A selected drawing from a file whose values the editors still hold is
  // part of the outline already: no preview of it.
  bool SelectedFileFormInEditors() const;
  // "Добавить", "Применить изменения", "Удалить".
  void cxBAddFigClick();
  void cxBEditFigClick();
  void cxBDelfigClick();
  // The list's selection changed: the selected form comes back into its tool.
  void cxListView1SelectItem();
  std::string cxListView1Data(int index) const;
  // The vertex of that name in the contour, else in its holes in order.
  std::optional<CPoint> FindContourPoint(const std::string& name) const;
  // Refills the corner and side lists of the forms, cutting and printing
  // tabs from the cutting contour.
  void RefreshPointNameLists();
  void OnFigureParamChanged();
  void cxSECountPointPropertiesChange();
  // The offset variant changed: its illustration, and the ellipse's L3.
  void cxRGTypeOtstupPropertiesChange();
  // The corner changed: the arc is offered the whole side after it.
  void dxENamePointPropertiesChange();
  // The illustration of the pressed tool and offset variant in ImageOption.
  void ShowOptionImage();

  // --- printed sheets (src/print)
  // The sheets' copy of the document, with a fresh film layout of its own,
  // or, without `ownLayout`, with the document's layout as it stands.
  std::unique_ptr<print::SheetDocument> MakeSheetDocument(bool installers, bool ownLayout = true);
  // Renders page `page` of the sheet into the preview (no job) or onto the
  // job's page; gives the page count of that layout, 0 without a contour.
  int DrawClientSheet(int page, vx::PrintJob* job = nullptr);
  int DrawInstallersSheet(int page, vx::PrintJob* job = nullptr);
  void RefreshPrintPreview();
  void ResetPrintSheetButtons();
  void dxBPrinterClientClick();
  // The drawing as a picture on the clipboard; the client template dialog.
  void dxBCopyInClipboardClick();
  void dxBLBShablonClientClick();
  // The finished ceiling as the clipboard gets it: its longer side 20 cm at
  // the screen's resolution, 0.5 cm around; none without a contour.
  std::optional<vx::Picture> CeilingPicture();
  // "Сохранить рисунок": that picture written to a JPEG file chosen by the user.
  void dxBarLargeButton4Click();
  // The order written for other software: two text files and two pictures.
  void dxBLBExportClick();
  // The four files after the name chosen, from the sheet shown.
  void ExportBundle(const std::string& chosen);
  void dxBPrintImageMontageClick();
  void cxBNextClick();
  void cxBPrevClick();
  void dxBPrintClick();
  void cxCBNullPointMontagePropertiesChange();
  void cxCBPrintXYPointLampPropertiesChange();
  // The workshop sheets, kinds 1 to 5 of PrintMode: the page into the
  // manufacturer preview (the first, and ProizvPage with it, when the sheet
  // has no longer that page); the page count, 0 without a contour, -1 when
  // the film could not be laid out for the sheet (the page left white).
  int DrawWorkshopSheet(int kind, int page);
  // What a workshop sheet's button does: that sheet from page 0.
  void ShowWorkshopSheet(int kind);
  // The kind of the workshop sheet whose button is down, else 0.
  int WorkshopSheetDown() const;
  void CBOnePageClick();
  // The print settings changed: the workshop sheet shown is drawn again.
  void RedrawWorkshopSheet();
  void cxBClearDiagonClick();
  void cxBClearPolotnaClick();
  void cxCBBaseDiagonClick();
  // The sheet of PrintMode, as the printing tab shows it when entered.
  void ShowPrintModeSheet();

  // --- the firm edition (src/firm)
  // The corner-count dialog before a build; false when it was cancelled.
  bool AskFirmCornerCount();
  // The firm's catalogue, open in the firm edition only.
  std::unique_ptr<firm::TextureCatalogue> FirmCatalogue;
  void OpenFirmCatalogue();
  void LoadFirmTextures();
  void LoadFirmTextureColours();
  void TENumZakazPropertiesChange();
  void DEDateZakazPropertiesChange();
  void TECompanyPropertiesChange();
  // Harpoon buttons 1 to 4.
  void RBGarpunClick(int number);
  void CBFacturaChange();
  void CBColorFacturaChange();
  void CBFacturaMFChange();
  void BBOpenListFacturaClick();
  // The forms' descriptions with their sizes shrunk by the film's stretch.
  std::vector<std::string> FirmFilmFormTexts(double stretch) const;
  void CBFirmDiagonaliClick();
  void CBFirmDiagonaliPropertiesChange();
  void CBFirmKoordPropertiesChange();

  // Extra panes of the order page.
  vx::Panel* OrderPage() { return &pnInfoColumns; }

 private:
  // The start-up steps.
  void BuildForm();
  void SetBuildSwitches();
  void CreatePicturesAndMessageTables();
  void SetProgramFolders();
  void LoadFirmImage();
  void HidePageTabs();
  void ReadRegistryFolders();
  void ReadLanguageFile();
  void ShowOrderInfoPage();
  void CreateWaitBox();
  void FinishControls();

  void LayOutRibbon();
  void LayOutPages();
  void LayOutOrderPage();
  void LayOutDrawingPage();
  void LayOutFormsPage();
  void LayOutCuttingPage();
  void LayOutPreviewPage();
  void ConnectHandlers();
  void ConnectDocumentHandlers();
  void LayOutFirmPanel();
  void ConnectFirmPanel();
  // The stretch edits from the current material, as a harpoon button sets them.
  void FirmStretchFromMaterial();
  // A firm catalogue that refused: said with its reason; false then.
  bool CheckFirmCatalogue(const std::string& failure);

  // Start-up steps of the document.
  void OpenCommandLineFile();
  // Opening, after the file was read whole.
  void TakeCeilingFile(CeilingFile& file, const std::string& path);
  // The drawings of the other programs' files, each read without fault,
  // into a new document named by the path that Save does not write over.
  void ImportNewFile(const NewFileImport& file, const std::string& path);
  void ImportSd2File(const Sd2FileImport& file, const std::string& path);
  void ShowFilmMessage(const std::string& film, const std::string& width);
  // The new document an import starts from, with the order fields, material
  // and cutting parameters that no import file carries kept as they were.
  void ResetForImport();
  // The drawing of a file whose lengths are too few to build it, placed by
  // its stored corners; false when the file has no full set of them.
  bool PlaceStoredCorners(const std::vector<std::pair<double, double>>& corners);
  void TakeFirmOrderBlock(const FirmOrderBlock& block);
  // The block's order header, harpoon, client and comment.
  void TakeFirmOrderFields(const FirmOrderBlock& block);
  void FinishOpening(const std::string& name);
  // The chart of a page (1 to 3), or null.
  vx::Chart* PageChart(int page);

  void ConnectMultiMaterialHandlers();
  // The page of the multi-material box; the box shows while the mode is on.
  void ShowMultiMaterialPage(int page);
  // True for 0 < width <= the stretched roll; else says so.
  bool AcceptWorkWidth(double width, const CMaterial& material);
  // The width edit and the buttons that act on the selected row; the edit
  // keeps its text, which adding takes.
  void EnableWorkWidthControls(bool enabled);
  void ConnectBaseDrawing();
  void ConnectForms();
  // The forms list shows the forms; the selection stays, without reloading.
  void FillFormsList();
  void SelectForm(int index);
  void SelectFormTool(const FormTool& tool);
  // The editor labels a kind names in its own words.
  void LabelFormTool(FigureKind kind);
  // cxEL1 is a bare caption, cxEL2 the height L1.
  void HeightEditorLabels();
  // The selected lamp, or null when the place names none.
  CLamp* SelectedLampItem() const;
  void ConnectPolygonForms();
  // The polygon's page (or the file's page) into `f`, with a copy of the
  // lines (or of the drawing).
  void ReadPolygonEditors(bool byMeasures, CFigure& f);
  // The base corners with the first `index` forms applied.
  std::unique_ptr<CPointArray> ContourBefore(int index) const;
  void OpenPolygonFile();
  void PlaceFilePreview();
  void LoadFileForm(const CFigure& f);
  int PolygonCornerCount() const;
  void PlacePolygonPreview();
  // The stored polygon cut-out whose lines the polygon page shows, if any.
  CFigure* SelectedPolygonForm();
  void LoadPolygonForm(const CFigure& f);
  const FormTool* PressedFormTool() const;
  // The editors named by `fields` (see FormTool) into `f`.
  void ReadFormEditors(unsigned fields, CFigure& f);
  bool ShowFormCheck(const FormCheck& check, bool showMessages);
  bool ValidateTool(const FormTool& tool, bool showMessages);
  // The forms rebuilt with `candidate` as form `index` (appended when
  // `index` is the count): a cut-out or film cut the finished outline does
  // not hold, or that shares film with another, is refused with a message
  // that names the forms; so is a form that leaves a room the tidying of
  // near corners would flatten. `candidate` comes back as it went.
  FormCheck CheckInFinishedRoom(CFigure& candidate, int index);
  // Row number and caption of form `index`, as the list shows it.
  std::string FormRowName(int index, const CFigure& f) const;
  // Removes form `index`; a later form whose corner the removal renames,
  // or takes away, is marked rather than moved to another corner.
  void RemoveForm(int index);
  // Lamp groups with a lamp the room no longer holds.
  void AddLampFailures();
  // The line of the forms list's hint that says why a form is left out.
  std::string FailureReason(const FormFailure& failure) const;
  void ConnectCharts();
  void ConnectPrinting();
  void ChoosePrintXYVariant(vx::Button& chosen);
  // The preview label and paging buttons for `page` of `count`.
  void ShowPageState(int page, int count);
  // Sets the corner-count edit as the program does: its change handlers run.
  void CommitCornerCount(const std::string& text);
  // The contour and everything made from it go with a drawing that is gone.
  void ClearResultContour();
  void ShowPerimetersAsZero();
  // Step-by-step, mirror and rotate: offered only by a build of its own,
  // never straight after a length typed or an edit taken back.
  void EnableOutlineCommands(bool enabled);
  // The lines view, the measures of an unbuilt drawing and the focus after
  // an undo or redo.
  void AfterHistoryStep();
  // The unplaced corners on the label and the area panel.
  void ShowUnplacedCorners();
  // Selects a row of the sides table as a click would.
  void SelectLinesRow(int row);
  // The current row of the sides table, without the click that fills the
  // entry fields from it.
  void SetLinesRowQuietly(int row);
  vx::storage::SqlStatus InsertNewOrder();
  // The order's client found by name and address, or added, or its own row
  // corrected; fields not typed over since read keep what the row holds
  // now, unless `everyField` (a stored file's client).
  vx::storage::SqlStatus FindOrAddClient(bool everyField = false);
  vx::storage::SqlStatus FindOrAddDealer(std::string& dealerId);
  // The order's header and its room as the window shows them, each column
  // as its statement binds it; the room's texture, colour and profile too
  // when `withChoices`.
  std::vector<PendingColumn> ShownOrderColumns() const;
  std::vector<PendingColumn> ShownRoomColumns(bool withChoices) const;
  // What the screen shows is what the rows now hold.
  void RememberShownColumns();
  // A stored file's order and room, every column, its dealer found by name.
  vx::storage::SqlStatus WriteOrderRows();
  // The queued columns and client in the open transaction.
  vx::storage::SqlStatus WritePending();
  // The catalogue entry matching the opened file's material, or -1 (after
  // saying so when `say`).
  int CheckFileMaterial(bool say);
  void LoadRoomMaterial(const RoomRow& room);
  void LoadRoomCutting(const RoomRow& room);
  void ZoomStep(double percent, vx::Chart* under = nullptr, int x = 0, int y = 0);
  void RefuseTabChange(bool& allow);

  vx::Services& services_;
  vx::PlatformPaths platform_;
  std::vector<std::string> args_;
  EditionSwitches editions_;
};
