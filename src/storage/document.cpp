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
  // Separators (a client typed as "../x" names no folder) and control
  // characters cannot be in a name; dots or blanks in front would hide the
  // file, and a name of dots is a folder. Initials keep their last dot.
  std::string name;
  for (const char c : joined) {
    const auto byte = static_cast<unsigned char>(c);
    if (c != '/' && c != '\\' && byte >= 0x20 && byte != 0x7f) name += c;
  }
  const std::size_t first = name.find_first_not_of(". ");
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') + 1 - first);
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

void TfmMain::ResetDocument() {
  // The new document is no room of the database: nothing of it, nor of the
  // controls reset below, may be written to the rows open before.
  OrderIdText.clear();
  RoomIdText.clear();
  // Flags and view state.
  CornerCountEntered = false;
  ReadingFirmBlock = false;
  TrackLineNameEdits = true;
  SyncLastCornerName = true;
  LineNameEdited = false;
  ZoomFactor = 1.0;
  BaseBuilt = false;
  CuttingDone = false;

  // Lists that a file may supply.
  RulerLines1 = std::make_unique<CLineArray>();
  RulerLines2 = std::make_unique<CLineArray>();
  RulerLines3 = std::make_unique<CLineArray>();
  MultiMaterials = std::make_unique<CMaterialArray>();
  UserMaterials = std::make_unique<CMaterialArray>();
  UserPanels.reset();
  UserSeamPoints.reset();
  LayoutMarks = std::make_unique<CFloatPointArray>();
  // The layout of the order before, and what the sheets took from it.
  Panels.reset();
  CutPointRows.reset();
  MountPointRows.reset();
  PrintLamps.reset();
  TextureContours.reset();
  TextureAreas.reset();
  FirmFilmMarks.reset();
  FirmWidthMarks.reset();
  FirmPaidArea = 0;
  UserSeamLines.reset();
  RemainderPieceAdded = false;
  CurrentPiece = CurrentSeam = -1;
  SelectNewPiece = false;
  // Its nodes name pieces of the order before.
  TVMFUser.Clear();
  FormPolygon.reset();
  FormPolygonSource.reset();
  FormPolygonLines.reset();
  FilmArea = FilmLength = 0;
  CutStretchX = CutStretchY = 0;
  FileMaterialText.clear();
  for (vx::Button* b : {&dxBLBMultiFactura, &dxBBAutoMF, &dxBBUserMF}) b->SetDown(false);
  cxGBMultiFactura.SetVisible(false);
  ShowMaterialChoicePage();
  ShowMultiMaterialRows(-1);
  {
    FlagScope guard(UpdatingControls, true);
    cxRGTypePolotna.SetItemIndex(0);
  }
  UndoList = std::make_unique<CValueLineArray>();
  RedoList = std::make_unique<CValueLineArray>();
  UpdateHistoryButtons();
  ClearChartMouseState();
  dxBRuler.SetDown(false);
  dxBarStatic2.SetEnabled(false);
  LRuler.SetCaption({});

  PrintMode = 0;
  ClientPage = 0;
  ProizvPage = 0;
  dxBLBOtstupPoint.SetDown(false);
  dxBTypeOtstup.SetDown(false);
  FilePath.clear();

  // The producer's and the dealer's blocks come from the producer settings.
  cxTENameIspoln.SetText(IspolnFullName);
  cxTENamePrintIspoln.SetText(IspolnPrintName);
  cxTEAdressIspoln.SetText(IspolnAdress);
  cxTETelIspoln.SetText(IspolnTel);
  CBLogoIspoln.SetChecked(IspolnHasLogo);
  cxILogoIspoln.SetPicture(IspolnLogo);
  cxILogoIspoln.SetVisible(IspolnHasLogo);
  cxTENameDialer.SetText(DialerFullName);
  cxTENamePrintDialer.SetText(DialerPrintName);
  cxTEAdressDialer.SetText(DialerAdress);
  cxTETelDialer.SetText(DialerTel);
  CBLogoDialer.SetChecked(DialerHasLogo);
  cxILogoDialer.SetPicture(DialerLogo);
  cxILogoDialer.SetVisible(DialerHasLogo);
  IspolnLogoFile.clear();
  DialerLogoFile.clear();

  LevelLines = std::make_unique<COptionPointArray>();
  BaseCurveLength = 0;
  FormCurveLength = 0;
  CutOutCurveLength = 0;
  CurvePointCount = 0;
  CutOutPerimeter = 0;
  Perimeter = 0;
  Area = 0;
  BaseArea = 0;

  // The order header.
  dxBENumZakaz.SetText("");
  OrderDateLive = false;
  dxDateZakaz.SetText(TodayDateText());
  OrderDateLive = true;
  dxBEClient.SetText("");
  dxBEAdress.SetText("");
  dxBETelClient.SetText("");
  MaterialComboLive = false;
  dxMaterial.SetText("");
  dxBEArt.SetText("");
  MaterialComboLive = true;
  dxBEComment.SetText("");
  dxBECommentClient.SetText("");
  // A file without a harpoon line takes the new document's.
  dxBCGarpun.SetItemIndex(0);

  // The base drawing page and the model.
  TrackLineNameEdits = false;
  ENameLine.SetText("");
  ELenLine.SetText("");
  TrackLineNameEdits = true;
  for (vx::ListView* list : {&cxLVLines, &cxLVCoords, &cxLVAngles, &cxListView1}) list->SetRows({});
  TVSLine.Clear();
  Lines = std::make_unique<CLineArray>();
  BasePoints = std::make_unique<CPointArray>();
  Contour = std::make_unique<CPointArray>();
  CutContour.reset();
  CutPoints.reset();
  Figures = std::make_unique<CFigureArray>();
  FormFailures.clear();
  FillFormsList();
  Lamps = std::make_unique<CLampArrayArray>();
  QuarterTurns = 0;
  ResetFormTools();
  CurMaterial.reset();
  ExtraDiagonalCount = 0;
  CornerCount = 0;

  {
    // Shown, not typed: leaving the edits later applies nothing.
    FlagScope guard(UpdatingControls, true);
    dxBEWord.SetText("C");
    dxBECountPoints.SetText("3");
    dxBCountPointByEllipse.SetText("3");
    dxBR1ByEllipse.SetText("0");
    dxBR2ByEllipse.SetText("0");
  }
  EditNumber = 0;
  EditText.clear();
  dxBBInvert.SetDown(false);
  for (vx::Chart* chart : {&Chart1, &Chart2, &Chart3}) chart->BottomAxis.Inverted = false;
  EnableOutlineCommands(false);
  dxRibbon1.SetActiveTabIndex(0);
  cxPageControl1.SetActivePageIndex(0);

  UpdatingCutParams = true;
  dxBCLineRaskr.SetText("AB");
  for (vx::Edit* e : {&dxBEOtstupP1, &dxBEOtstupP2, &dxBEOtstupUp, &dxBEOtstupDown}) e->SetText("0");
  UpdatingCutParams = false;

  HasFilePath = false;
  KeepFirmBlock = false;
  PCLines.SetActivePageIndex(TableView ? 0 : 1);

  // The firm order panel, which the firm block of a file fills.
  CurColor.reset();
  CBFactura.SetItemIndex(-1);
  CBColorFactura.SetItems({});
  CBColorFactura.SetItemIndex(-1);
  TENumZakaz.SetText("");
  DEDateZakaz.SetText(TodayDateText());
  TECompany.SetText("");
  for (int i = 0; i < 11; ++i) ClientField(i)->SetText("");
  MComment.SetLines({});
  for (int code = 0; code < 4; ++code) HarpoonButton(code)->SetChecked(code == 1);
  if (FirmEdition) LoadFirmTextures();

  LUnKnowPoints.SetVisible(false);
  LCalcError.SetVisible(false);
  AreaPanelListsCorners = false;
  UpdateMeasuresStatusBar();

  // An untouched new document has nothing to save: asking about it would
  // teach users to answer "No" and then lose real work.
  dxRibbon1.SetDocumentName(TextNewDoc);
  Modified = false;
  DocumentTouched = false;
  for (vx::Chart* chart : {&Chart1, &Chart2, &Chart3}) chart->Invalidate();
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
