// The document's life: the modified mark, the new empty document, and the
// new, save and save-as commands.
#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "storage/documentfiles.h"

namespace {

constexpr const char* kSaveFilter = "Velarix|*.vx";

// The name of an order's file as proposed, when a file of that name can be
// made; else none, and the user types one.
std::string Proposable(const std::string& folder, const std::string& name) {
  return IsValidFileName(folder, name + ".vx") ? name : std::string();
}

}  // namespace

std::string TodayDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  return text;
}

std::string ProposedFileName(const std::string& number, const std::string& client) {
  std::string joined;
  if (!number.empty()) joined = "№" + number;
  if (!client.empty()) {
    if (!joined.empty()) joined += ' ';
    joined += client;
  }
  // A separator cannot be in a name (a client typed as "../x" names no
  // folder): it becomes a dash, so an order "17/101" still reads as two
  // numbers. Control characters go. Dots, dashes or blanks in front would
  // hide the file or read as an option; initials keep their last dot.
  std::string name;
  for (const char c : joined) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') name += '-';
    else if (byte >= 0x20 && byte != 0x7f) name += c;
  }
  const std::size_t first = name.find_first_not_of(". -");
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(" -") + 1 - first);
}

bool IsValidFileName(const std::string& folder, const std::string& name) {
  // A separator would make it a path into some other folder.
  if (name.empty() || name.find('/') != std::string::npos) return false;
  const std::filesystem::path path = std::filesystem::path(folder) / name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return errno == EEXIST;  // a file of that name is there already: the name is fine
  ::close(fd);
  ::unlink(path.c_str());
  return true;
}

void TfmMain::MarkModified() {
  DocumentTouched = true;
  if (Modified) return;
  dxRibbon1.SetDocumentName("* " + dxRibbon1.DocumentName());
  Modified = true;
}

namespace {

// The flags and view state a file or a room sets afresh.
void ResetViewFlags(TfmMain& form) {
  form.CornerCountEntered = false;
  form.ReadingFirmBlock = false;
  form.TrackLineNameEdits = true;
  form.SyncLastCornerName = true;
  form.LineNameEdited = false;
  form.ZoomFactor = 1.0;
  form.BaseBuilt = false;
  form.CuttingDone = false;
}

// The lists that a file may supply.
void ResetFileLists(TfmMain& form) {
  form.RulerLines1 = std::make_unique<CLineArray>();
  form.RulerLines2 = std::make_unique<CLineArray>();
  form.RulerLines3 = std::make_unique<CLineArray>();
  form.MultiMaterials = std::make_unique<CMaterialArray>();
  form.UserMaterials = std::make_unique<CMaterialArray>();
  form.UserPanels.reset();
  form.UserSeamPoints.reset();
  form.LayoutMarks = std::make_unique<CFloatPointArray>();
}

// The layout of the order before, and what the sheets took from it.
void ResetLayoutResults(TfmMain& form) {
  form.Panels.reset();
  form.CutPointRows.reset();
  form.MountPointRows.reset();
  form.PrintLamps.reset();
  form.TextureContours.reset();
  form.TextureAreas.reset();
  form.FirmFilmMarks.reset();
  form.FirmWidthMarks.reset();
  form.FirmPaidArea = 0;
  form.UserSeamLines.reset();
  form.RemainderPieceAdded = false;
  form.CurrentPiece = form.CurrentSeam = -1;
  form.SelectNewPiece = false;
  // Its nodes name pieces of the order before.
  form.TVMFUser.Clear();
  form.FormPolygon.reset();
  form.FormPolygonSource.reset();
  form.FormPolygonLines.reset();
  form.FilmArea = form.FilmLength = 0;
  form.CutStretchX = form.CutStretchY = 0;
  form.FileMaterialText.clear();
}

void ResetMultiMaterialPanel(TfmMain& form) {
  for (vx::Button* b : {&form.dxBLBMultiFactura, &form.dxBBAutoMF, &form.dxBBUserMF}) b->SetDown(false);
  form.cxGBMultiFactura.SetVisible(false);
  form.ShowMaterialChoicePage();
  form.ShowMultiMaterialRows(-1);
  FlagScope guard(form.UpdatingControls, true);
  form.cxRGTypePolotna.SetItemIndex(0);
}

void ResetHistoryAndRuler(TfmMain& form) {
  form.UndoList = std::make_unique<CValueLineArray>();
  form.RedoList = std::make_unique<CValueLineArray>();
  form.UpdateHistoryButtons();
  form.ClearChartMouseState();
  form.dxBRuler.SetDown(false);
  form.dxBarStatic2.SetEnabled(false);
  form.LRuler.SetCaption({});
}

void ResetPrintState(TfmMain& form) {
  form.PrintMode = 0;
  form.ClientPage = 0;
  form.ProizvPage = 0;
  form.dxBLBOtstupPoint.SetDown(false);
  form.dxBTypeOtstup.SetDown(false);
  form.FilePath.clear();
}

// The producer's and the dealer's blocks come from the producer settings.
void ResetPartyBlocks(TfmMain& form) {
  form.cxTENameIspoln.SetText(form.IspolnFullName);
  form.cxTENamePrintIspoln.SetText(form.IspolnPrintName);
  form.cxTEAdressIspoln.SetText(form.IspolnAdress);
  form.cxTETelIspoln.SetText(form.IspolnTel);
  form.CBLogoIspoln.SetChecked(form.IspolnHasLogo);
  form.cxILogoIspoln.SetPicture(form.IspolnLogo);
  form.cxILogoIspoln.SetVisible(form.IspolnHasLogo);
  form.cxTENameDialer.SetText(form.DialerFullName);
  form.cxTENamePrintDialer.SetText(form.DialerPrintName);
  form.cxTEAdressDialer.SetText(form.DialerAdress);
  form.cxTETelDialer.SetText(form.DialerTel);
  form.CBLogoDialer.SetChecked(form.DialerHasLogo);
  form.cxILogoDialer.SetPicture(form.DialerLogo);
  form.cxILogoDialer.SetVisible(form.DialerHasLogo);
  form.IspolnLogoFile.clear();
  form.DialerLogoFile.clear();
}

void ResetMeasures(TfmMain& form) {
  form.LevelLines = std::make_unique<COptionPointArray>();
  form.BaseCurveLength = 0;
  form.FormCurveLength = 0;
  form.CutOutCurveLength = 0;
  form.CurvePointCount = 0;
  form.CutOutPerimeter = 0;
  form.Perimeter = 0;
  form.Area = 0;
  form.BaseArea = 0;
}

void ResetOrderHeader(TfmMain& form) {
  form.dxBENumZakaz.SetText("");
  form.OrderDateLive = false;
  form.dxDateZakaz.SetText(TodayDateText());
  form.OrderDateLive = true;
  form.dxBEClient.SetText("");
  form.dxBEAdress.SetText("");
  form.dxBETelClient.SetText("");
  form.MaterialComboLive = false;
  form.dxMaterial.SetText("");
  form.dxBEArt.SetText("");
  form.MaterialComboLive = true;
  form.dxBEComment.SetText("");
  form.dxBECommentClient.SetText("");
  // A file without a harpoon line takes the new document's.
  form.dxBCGarpun.SetItemIndex(0);
}

// The base drawing page and the model, up to the forms.
void ResetLinesAndModel(TfmMain& form) {
  form.TrackLineNameEdits = false;
  form.ENameLine.SetText("");
  form.ELenLine.SetText("");
  form.TrackLineNameEdits = true;
  for (vx::ListView* list : {&form.cxLVLines, &form.cxLVCoords, &form.cxLVAngles, &form.cxListView1})
    list->SetRows({});
  form.TVSLine.Clear();
  form.Lines = std::make_unique<CLineArray>();
  form.BasePoints = std::make_unique<CPointArray>();
  form.Contour = std::make_unique<CPointArray>();
  form.CutContour.reset();
  form.CutPoints.reset();
  form.Figures = std::make_unique<CFigureArray>();
  form.FormFailures.clear();
}

// The lamps, the tools and the shape edits, after the forms list.
void ResetShapeEdits(TfmMain& form) {
  form.Lamps = std::make_unique<CLampArrayArray>();
  form.QuarterTurns = 0;
  form.ResetFormTools();
  form.CurMaterial.reset();
  form.ExtraDiagonalCount = 0;
  form.CornerCount = 0;
  {
    // Shown, not typed: leaving the edits later applies nothing.
    FlagScope guard(form.UpdatingControls, true);
    form.dxBEWord.SetText("C");
    form.dxBECountPoints.SetText("3");
    form.dxBCountPointByEllipse.SetText("3");
    form.dxBR1ByEllipse.SetText("0");
    form.dxBR2ByEllipse.SetText("0");
  }
  form.EditNumber = 0;
  form.EditText.clear();
  form.dxBBInvert.SetDown(false);
  for (vx::Chart* chart : {&form.Chart1, &form.Chart2, &form.Chart3}) chart->BottomAxis.Inverted = false;
}

void ResetPagesAndCutting(TfmMain& form) {
  form.dxRibbon1.SetActiveTabIndex(0);
  form.cxPageControl1.SetActivePageIndex(0);

  form.UpdatingCutParams = true;
  form.dxBCLineRaskr.SetText("AB");
  for (vx::Edit* e : {&form.dxBEOtstupP1, &form.dxBEOtstupP2, &form.dxBEOtstupUp, &form.dxBEOtstupDown})
    e->SetText("0");
  form.UpdatingCutParams = false;

  form.HasFilePath = false;
  form.KeepFirmBlock = false;
  form.PCLines.SetActivePageIndex(form.TableView ? 0 : 1);
}

// The firm order panel, which the firm block of a file fills.
void ResetFirmPanel(TfmMain& form) {
  form.CurColor.reset();
  form.CBFactura.SetItemIndex(-1);
  form.CBColorFactura.SetItems({});
  form.CBColorFactura.SetItemIndex(-1);
  form.TENumZakaz.SetText("");
  form.DEDateZakaz.SetText(TodayDateText());
  form.TECompany.SetText("");
  for (int i = 0; i < 11; ++i) form.ClientField(i)->SetText("");
  form.MComment.SetLines({});
  for (int code = 0; code < 4; ++code) form.HarpoonButton(code)->SetChecked(code == 1);
  if (form.FirmEdition) form.LoadFirmTextures();
}

void ShowUntouchedNewDocument(TfmMain& form) {
  form.LUnKnowPoints.SetVisible(false);
  form.LCalcError.SetVisible(false);
  form.AreaPanelListsCorners = false;
  form.UpdateMeasuresStatusBar();

  // An untouched new document has nothing to save: asking about it would
  // teach users to answer "No" and then lose real work.
  form.dxRibbon1.SetDocumentName(form.TextNewDoc);
  form.Modified = false;
  form.DocumentTouched = false;
  for (vx::Chart* chart : {&form.Chart1, &form.Chart2, &form.Chart3}) chart->Invalidate();
}

}  // namespace

void TfmMain::ResetDocument() {
  // The new document is no room of the database: nothing of it, nor of the
  // controls reset below, may be written to the rows open before.
  OrderIdText.clear();
  RoomIdText.clear();
  ResetViewFlags(*this);
  ResetFileLists(*this);
  ResetLayoutResults(*this);
  ResetMultiMaterialPanel(*this);
  ResetHistoryAndRuler(*this);
  ResetPrintState(*this);
  ResetPartyBlocks(*this);
  ResetMeasures(*this);
  ResetOrderHeader(*this);
  ResetLinesAndModel(*this);
  FillFormsList();
  ResetShapeEdits(*this);
  EnableOutlineCommands(false);
  ResetPagesAndCutting(*this);
  ResetFirmPanel(*this);
  ShowUntouchedNewDocument(*this);
}

void TfmMain::dxBarLargeButton1Click() {
  if (DatabaseWritable()) {
    // The new document is a new order; what the open one holds is asked
    // about there.
    cxButton1Click();
    return;
  }
  // Answered Yes, a save that was cancelled or failed keeps the document.
  if (!QuerySaveChanges()) return;
  ResetDocument();
}

std::string TfmMain::LastOrderFolder() const {
  const std::string& last = HasFilePath ? FilePath : dxRibbon1.RecentItems().empty() ? std::string()
                                                                                    : dxRibbon1.RecentItems().front();
  return last.empty() ? std::string() : std::filesystem::path(last).parent_path().string();
}

std::string TfmMain::OrderFileName() const {
  // An order with neither number nor client is "Новый", not ".vx", which
  // would be a hidden file.
  const std::string name = ProposedFileName(dxBENumZakaz.Text(), dxBEClient.Text());
  if (!name.empty()) return name;
  const std::string& fresh = TextNewDoc;
  return fresh.size() > 3 && fresh.ends_with(".vx") ? fresh.substr(0, fresh.size() - 3) : fresh;
}

bool TfmMain::SaveDocument() {
  if (!ConfirmStorableOrder()) return false;
  if (HasFilePath) return WriteCeilingFile(FilePath);
  std::string proposed = Proposable(TempDir, OrderFileName());
  if (!proposed.empty()) proposed += ".vx";
  vx::FileDialogRequest request;
  request.Filter = kSaveFilter;
  request.DefaultExt = "vx";
  request.FileName = proposed;
  request.InitialDir = LastOrderFolder();
  const std::optional<std::string> chosen = services_.SaveFileDialog(request);
  return chosen && WriteCeilingFile(*chosen);
}

bool TfmMain::SaveDocumentAs() {
  if (!ConfirmStorableOrder()) return false;
  vx::FileDialogRequest request;
  request.Filter = kSaveFilter;
  request.DefaultExt = "vx";
  request.FileName = Proposable(TempDir, OrderFileName());
  request.InitialDir = LastOrderFolder();
  const std::optional<std::string> chosen = services_.SaveFileDialog(request);
  return chosen && WriteCeilingFile(*chosen);
}

void TfmMain::dxBarLargeButton3Click() { SaveDocument(); }

void TfmMain::dxBarLargeButton18Click() { SaveDocumentAs(); }

void TfmMain::ConnectDocumentHandlers() {
  dxBarLargeButton1.OnClick = [this] { dxBarLargeButton1Click(); };
  dxBarLargeButton2.OnClick = [this] { dxBarLargeButton2Click(); };
  dxBarLargeButton3.OnClick = [this] { dxBarLargeButton3Click(); };
  dxBarLargeButton18.OnClick = [this] { dxBarLargeButton18Click(); };

  dxBCGarpun.Editable = false;
  dxBCGarpun.SetItemIndex(0);
  dxBENumZakaz.OnChange = [this] { dxBENumZakazChange(); };
  dxDateZakaz.OnChange = [this] { dxDateZakazChange(); };
  dxDateZakaz.OnRefused = [this](const std::string& typed) { dxDateZakazRefused(typed); };
  for (vx::Edit* e : {&dxBEClient, &dxBEAdress, &dxBETelClient}) e->OnChange = [this] { dxBEClientChange(); };
  dxBCGarpun.OnChange = [this] { dxBCGarpunChange(); };
  dxBECommentClient.OnChange = [this] { dxBECommentClientChange(); };
  // The production comment shares the harpoon's handler.
  dxBEComment.OnChange = [this] { dxBCGarpunChange(); };
  dxBEArt.OnChange = [this] { dxBEArtChange(); };
  CBLogoIspoln.OnClick = [this] { CBLogoIspolnClick(); };
  CBLogoDialer.OnClick = [this] { CBLogoDialerClick(); };
  ConnectDatabaseHandlers();
}

void TfmMain::OpenCommandLineFile() {
  if (!args_.empty() && !args_.front().empty()) OpenCeilingFile(args_.front());
}
