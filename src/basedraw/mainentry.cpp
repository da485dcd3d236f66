// Entering a room: the corner count and the last corner's name on the
// ribbon, the measured sides and diagonals in the "Размеры" group, and the
// sides table that leads from one length to the next.
#include <algorithm>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "basedraw/basebuild.h"
#include "basedraw/outlinetools.h"
#include "model/helpers.h"
#include "platform/numbers.h"

namespace {

constexpr int kMessageTooFewCorners = 3;
constexpr int kMessageKeepLengths = 4;
constexpr int kMessageCornerNotFound = 93;
constexpr int kMessageSameCorners = 108;
constexpr int kMessageLengthTooLarge = 111;
constexpr int kMessageNotANumber = 141;
// No room is a kilometre long; a larger number is a typing slip (or the
// no-value mark of a number that could not be read) and would blow the
// drawing off the chart.
constexpr double kMaxLength = 100000;

bool IsDigit(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }
bool IsLower(const std::string& key) { return key.size() == 1 && key[0] >= 'a' && key[0] <= 'z'; }

}  // namespace

int CornerCountOf(const std::string& text) {
  int n = 0;
  return vx::TryParseInt(text, n) ? n : 0;
}

void TfmMain::ConnectBaseDrawing() {
  dxBBBuild.OnClick = [this] { dxBBBuildClick(); };
  dxBECountPoints.Width = 60;
  dxBECountPoints.OnChange = [this] { dxBECountPointsCurChange(); };
  dxBECountPoints.OnExit = [this] { dxBECountPointsExit(); };
  dxBECountPoints.OnKeyPress = [this](std::string& key) {
    // Enter applies the count, as "Применить" beside it does.
    if (key == "\r") {
      dxBECountPointsExit();
      key.clear();
      dxBBBuild.Click();
    } else if (key != "\b" && !IsDigit(key)) {
      key.clear();
    }
  };
  dxBEWord.OnChange = [this] { dxBEWordCurChange(); };
  dxBEWord.OnExit = [this] { dxBEWordExit(); };
  dxBEWord.OnKeyPress = [this](std::string& key) { dxBEWordKeyPress(key); };
  cxBEditValueLine.OnClick = [this] { cxBEditValueLineClick(); };
  ELenLine.OnKeyPress = [this](std::string& key) { ELenLineKeyPress(key); };
  ENameLine.OnKeyPress = [this](std::string& key) { ENameLineKeyPress(key); };
  ENameLine.OnChange = [this] { ENameLineChange(); };
  CBAutoBuild.OnClick = [this] { CBAutoBuildClick(); };
  cxLVLines.OnSelectItem = [this] { SGLinesClick(); };
  dxBBInvert.OnClick = [this] {
    dxBBInvertClick();
    // Only the user's click: the builder runs the handler on every build.
    StoreRoom("Invert=?", {std::int64_t{dxBBInvert.Down() ? 1 : 0}});
  };
  cxLVLines.SetColumn(0, TextTableLine1);
  cxLVLines.SetColumn(1, TextTableLine2);
  cxLVLines.SetColumn(2, TextTableLine3);
  std::string error = TextPogreshost;
  if (!error.empty() && error.back() == ':') error.pop_back();
  cxLVLines.SetColumn(3, error);
}

// --- the corner count and the last corner's name

void TfmMain::CommitCornerCount(const std::string& text) {
  {
    FlagScope guard(UpdatingControls, true);
    dxBECountPoints.SetText(text);
  }
  dxBECountPointsPropertiesChange();
  dxBECountPointsChange();
}

void TfmMain::dxBECountPointsCurChange() {
  if (UpdatingControls) return;
  EditNumber = CornerCountOf(dxBECountPoints.Text());
}

void TfmMain::dxBECountPointsExit() {
  if (EditNumber != 0) CommitCornerCount(std::to_string(std::min<std::int64_t>(EditNumber, kMaxCorners)));
  EditNumber = 0;
}

void TfmMain::dxBECountPointsPropertiesChange() {
  if (!SyncLastCornerName) return;
  const std::string& t = dxBECountPoints.Text();
  FlagScope guard(UpdatingControls, true);
  const int n = CornerCountOf(t);
  if (t.empty() || n == 0) {
    dxBEWord.SetText({});
  } else if (n < kMinCorners) {
    dxBECountPoints.SetText(std::to_string(kMinCorners));
    dxBEWord.SetText(CornerLabel(kMinCorners));
  } else {
    dxBEWord.SetText(CornerLabel(n));
  }
}

void TfmMain::dxBECountPointsChange() { MarkModified(); }

void TfmMain::dxBEWordKeyPress(std::string& key) {
  if (key == "\r") {
    dxBEWordExit();
    key.clear();
    dxBBBuild.Click();
    return;
  }
  // A label starts with its letter.
  if (IsDigit(key) && dxBEWord.Text().empty()) key.clear();
  if (IsLower(key)) key[0] = static_cast<char>(key[0] - 'a' + 'A');
}

void TfmMain::dxBEWordCurChange() {
  if (UpdatingControls) return;
  EditText = dxBEWord.Text();
}

void TfmMain::dxBEWordExit() {
  if (!EditText.empty()) {
    {
      FlagScope guard(UpdatingControls, true);
      dxBEWord.SetText(EditText);
    }
    dxBEWordChange();
  }
  EditText.clear();
}

void TfmMain::dxBEWordChange() { CountCornersFromLastName(dxBEWord.Text(), true); }

int TfmMain::CountCornersFromLastName(const std::string& name, bool apply) {
  const int n = !name.empty() && name[0] >= 'A' && name[0] <= 'Z' ? CornerIndex(name) : 0;
  if (!apply) return n;
  if (n == 0) {
    CommitCornerCount(std::to_string(kMinCorners));
    return 0;
  }
  SyncLastCornerName = false;
  CommitCornerCount(std::to_string(std::min(n, kMaxCorners)));
  SyncLastCornerName = true;
  MarkModified();
  return n;
}

void TfmMain::dxBBBuildClick() {
  if (FirmEdition && !AskFirmCornerCount()) return;
  const int count = CornerCountOf(dxBECountPoints.Text());
  if (count < kMinCorners) {
    ShowMessage(kMessageTooFewCorners, kCaptionMessage, vx::kMbOk | vx::kMbIconInformation);
    return;
  }
  bool keepNamed = false;
  bool anyNamed = false;
  bool anyMeasured = false;
  for (const CLine* line : *Lines) {
    anyNamed = anyNamed || !line->Name.empty();
    anyMeasured = anyMeasured || !line->IsNotMeasured();
  }
  // Without the keep-sizes question the measured work would go unasked.
  if (!DialogSaveLines && (anyMeasured || Figures->Count() > 0) &&
      ShowMessage(kMessageDropDrawing, kCaptionWarning, vx::kMbOkCancel | vx::kMbIconExclamation) != vx::kIdOk)
    return;
  if (DialogSaveLines && anyNamed) {
    switch (ShowMessage(kMessageKeepLengths, kCaptionWarning, vx::kMbYesNoCancel | vx::kMbIconQuestion)) {
      case vx::kIdYes:
        keepNamed = true;
        break;
      case vx::kIdNo:
        break;
      default:
        return;
    }
  }

  // What the build stores is one write, asked for only once it goes ahead.
  DatabaseOperation operation(*this);
  // The old room goes into the history, where undo finds it.
  std::shared_ptr<CRoomChange> before = TakeRoom();
  std::vector<std::unique_ptr<CLine>> kept;
  if (keepNamed)
    for (const CLine* line : *before->Lines)
      if (!line->Name.empty()) kept.push_back(std::make_unique<CLine>(*line));
  BaseArea = Area = Perimeter = CutOutPerimeter = 0;
  FormCurveLength = CutOutCurveLength = BaseCurveLength = 0;
  CutContour.reset();
  CutPoints.reset();
  Contour = std::make_unique<CPointArray>();
  LevelLines = std::make_unique<COptionPointArray>();
  CuttingDone = false;
  Figures = std::make_unique<CFigureArray>();
  FormFailures.clear();
  Lamps = std::make_unique<CLampArrayArray>();
  Lines = std::make_unique<CLineArray>();
  FillFormsList();
  // No tool may go on offering to change or delete a form that is gone.
  ResetFormTools();

  CornerCount = std::min(count, kMaxCorners);
  ExtraDiagonalCount = 0;
  BaseBuilt = false;
  BasePoints = std::make_unique<CPointArray>(CornerCount, 0);
  PCLines.SetActivePageIndex(TableView ? kLinesTablePage : kLinesTreePage);

  for (int i = 0; i + 1 < CornerCount; ++i) Lines->AddLine(CornerLabel(i + 1) + CornerLabel(i + 2), vx::kNoValue);
  Lines->AddLine(CornerLabel(CornerCount) + "A", vx::kNoValue);

  bool built = false;
  if (!kept.empty()) {
    for (auto& k : kept) {
      if (CLine* same = Lines->FindByName(k->Name)) {
        *same = *k;
      } else if (BasePoints->FindByName(k->Point1) && BasePoints->FindByName(k->Point2)) {
        Lines->Add(std::move(k));
      }
    }
    if (Lines->Count() >= 2 * CornerCount - 3) {
      BuildBaseDrawing();
      built = true;
    }
  }
  if (!built) {
    // Without a build the old list of unplaced corners would be stale.
    AreaPanelListsCorners = false;
    UpdateMeasuresStatusBar();
    ShowUnplacedCorners();
    LCalcError.SetVisible(false);
  }

  FillLinesGrid();
  BuildDiagonalTree();
  SelectLinesRow(0);
  Chart1.Repaint();
  EllipseRoom = false;
  PushRoomUndo(std::move(before), anyMeasured || before->Figures->Count() > 0);
  StoreRoom("CountPoint=?, Ellipse=0", {std::int64_t{CornerCount}});
  StoreRoomShape();
}

// --- sides and diagonals

void TfmMain::SelectLinesRow(int row) {
  // Setting the row from code acts like a click on it.
  if (row == cxLVLines.ItemIndex()) SGLinesClick();
  else cxLVLines.SetItemIndex(row);
}

void TfmMain::SetLinesRowQuietly(int row) {
  auto handler = std::exchange(cxLVLines.OnSelectItem, nullptr);
  cxLVLines.SetItemIndex(row);
  cxLVLines.OnSelectItem = std::move(handler);
}

void TfmMain::FillLinesGrid() {
  if (!Lines) return;
  ShowConstructionError();
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < Lines->Count(); ++i) {
    const CLine* line = Lines->GetLine(i);
    // The built length beside the measured one: a corner dragged shows at
    // once what its lines now measure.
    std::string correction = LineCorrectionPart(*line);
    if (correction.size() > 4) correction.erase(0, 4);  // without " => "
    rows.push_back({std::to_string(i + 1), line->Name, line->IsNotMeasured() ? "" : vx::FormatFloat(line->Length),
                    correction});
  }
  // An empty document still shows one empty row to type into.
  if (CornerCount == 0 && rows.empty()) rows.push_back({"", "", "", ""});
  const int selected = cxLVLines.ItemIndex();
  auto handler = std::exchange(cxLVLines.OnSelectItem, nullptr);
  cxLVLines.SetRows(std::move(rows));
  // Refilling keeps the current row, as a grid does.
  if (selected >= 0 && selected < static_cast<int>(cxLVLines.Rows().size())) cxLVLines.SetItemIndex(selected);
  cxLVLines.OnSelectItem = std::move(handler);
}

void TfmMain::SGLinesClick() {
  const int row = cxLVLines.ItemIndex();
  const bool has = row >= 0 && row < static_cast<int>(cxLVLines.Rows().size());
  {
    FlagScope guard(TrackLineNameEdits, false);
    ENameLine.SetText(has ? cxLVLines.Rows()[static_cast<std::size_t>(row)][1] : std::string());
  }
  ELenLine.SetText(has ? cxLVLines.Rows()[static_cast<std::size_t>(row)][2] : std::string());
  if (ENameLine.Enabled() && ENameLine.Text().empty()) ENameLine.SetFocus();
  else ELenLine.SetFocus();
}

void TfmMain::PushLineUndo(const std::string& name, double oldLength, double newLength) {
  EllipseRoom = false;
  UndoList->AddValueLine(name, oldLength, newLength);
  RedoList->Clear();
  // A corner dragged before this change no longer applies to the drawing.
  for (int i = UndoList->Count() - 1; i >= 0; --i)
    if (UndoList->UndoListItem(i)->IsPointMove) UndoList->RemoveAt(i);
  UpdateHistoryButtons();
}

void TfmMain::cxBEditValueLineClick() {
  if (!ELenLine.Text().empty() && ParseNumber(ELenLine.Text()) == 0) ELenLine.SetText({});
  const std::string name = ENameLine.Text();
  const bool tablePage = PCLines.ActivePageIndex() == kLinesTablePage;
  const auto lastRow = [this] { return static_cast<int>(cxLVLines.Rows().size()) - 1; };

  if (!ELenLine.Text().empty()) {
    double length = 0;
    // Pasted text the key filter never saw: "3o0" is no length at all.
    if (!vx::TryParseFloat(ELenLine.Text(), length)) {
      ShowMessage(kMessageNotANumber, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation, name);
      return;
    }
    if (!(length <= kMaxLength)) {
      ShowMessage(kMessageLengthTooLarge, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation, name);
      return;
    }
    CLine* line = Lines->FindByName(name);
    const bool isNew = line == nullptr;
    if (isNew) {
      // Split as the line will be stored: the lower corner first.
      const CLine probe(name, length);
      const std::string& first = probe.Point1;
      const std::string& second = probe.Point2;
      for (const std::string& corner : {first, second}) {
        if (!BasePoints->FindByName(corner)) {
          ShowMessage(kMessageCornerNotFound, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation, corner);
          return;
        }
      }
      if (first == second) {
        ShowMessage(kMessageSameCorners, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
        return;
      }
      Lines->AddLine(name, length);
      PushLineUndo(name, -1, length);
    } else {
      PushLineUndo(name, line->Length, length);
      line->Length = length;
      line->CalcLength = length;
    }
    BuildBaseDrawing();
    MarkModified();
    StoreRoomShape();

    if (tablePage) {
      const int selected = std::max(cxLVLines.ItemIndex(), 0);
      const bool movedOn = selected < lastRow();
      // A new line typed by its name goes to the end with an empty entry
      // again: the next row's click would fill the entry only to be cleared.
      const bool toNewRow = movedOn && isNew && LineNameEdited;
      if (movedOn && !toNewRow) SelectLinesRow(selected + 1);
      FillLinesGrid();
      const auto clearEntryAt = [this](int row) {
        SetLinesRowQuietly(row);
        {
          FlagScope guard(TrackLineNameEdits, false);
          ENameLine.SetText({});
        }
        ELenLine.SetText({});
        ENameLine.SetFocus();
      };
      if (!movedOn) clearEntryAt(lastRow() > selected ? selected + 1 : cxLVLines.ItemIndex());
      else if (toNewRow) clearEntryAt(lastRow());
    } else if (PCLines.ActivePageIndex() == kLinesTreePage) {
      UpdateDiagonalTree(true);
    }
    if (!BaseBuilt) {
      ShowPerimetersAsZero();
      ShowUnclosedLine();
    }
    // Even a length that completes the room leaves them off until the room
    // is built by a command of its own.
    EnableOutlineCommands(false);
    return;
  }

  const int index = Lines->IndexOfName(name);
  if (index < CornerCount) {
    // A side keeps its place in the list even without a length.
    if (tablePage) {
      const int selected = std::max(cxLVLines.ItemIndex(), 0);
      if (selected < lastRow()) SelectLinesRow(selected + 1);
      FillLinesGrid();
    } else if (PCLines.ActivePageIndex() == kLinesTreePage) {
      UpdateDiagonalTree(true);
    }
    return;
  }
  const CLine* diagonal = Lines->GetLine(index);
  PushLineUndo(name, diagonal->Length, -1);
  Lines->RemoveAt(index);
  if (tablePage) FillLinesGrid();
  else if (PCLines.ActivePageIndex() == kLinesTreePage) UpdateDiagonalTree(true);
  BuildBaseDrawing();
  MarkModified();
  // A diagonal removed must not come back with the room.
  StoreRoomShape();
  if (!BaseBuilt) ShowUnclosedLine();
  EnableOutlineCommands(false);
}

void TfmMain::ELenLineKeyPress(std::string& key) {
  if (key == "\r") {
    cxBEditValueLineClick();
    key.clear();
    return;
  }
  FilterLengthKey(key, ELenLine.Text());
}

void TfmMain::ENameLineKeyPress(std::string& key) {
  if (key == "\r") {
    ELenLine.SetFocus();
    key.clear();
    return;
  }
  FilterNameKey(key, ENameLine.Text());
}

void TfmMain::ENameLineChange() {
  if (!TrackLineNameEdits) return;
  LineNameEdited = true;
  // Keys come filtered; pasted text comes whole.
  const std::string name = PastedCornerName(ENameLine.Text());
  if (name != ENameLine.Text()) ENameLine.SetText(name);
}

void TfmMain::CBAutoBuildClick() {
  // A typed length is applied again; without one there is nothing to apply
  // (an empty entry would even remove the diagonal it names), and the
  // drawing is built, or refused, from the lengths it has.
  if (!ELenLine.Text().empty() && ParseNumber(ELenLine.Text()) != 0) {
    cxBEditValueLineClick();
    return;
  }
  BuildBaseDrawing();
  if (PCLines.ActivePageIndex() == kLinesTablePage) FillLinesGrid();
  else if (PCLines.ActivePageIndex() == kLinesTreePage) UpdateDiagonalTree(true);
  if (!BaseBuilt) {
    ShowPerimetersAsZero();
    ShowUnclosedLine();
  }
  EnableOutlineCommands(false);
}
