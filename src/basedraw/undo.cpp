// Undo and redo of the base drawing's edits: a changed line length or a
// dragged corner. Each edit is one record, handed between the two lists.
#include "app/mainform.h"
#include <algorithm>
#include <string>
#include <utility>

#include "basedraw/basebuild.h"
#include "basedraw/outlinetools.h"
#include "model/helpers.h"

namespace {

// Sets a line's length as the record had it on one side of the edit;
// -1 there means the line did not exist.
void ApplyLineChange(CLineArray& lines, const CValueLine& record, double length) {
  const int index = lines.IndexOfName(record.Name);
  if (length == -1) {
    if (index >= 0) lines.RemoveAt(index);
    return;
  }
  if (index < 0) {
    // Only an edit that added or deleted the line brings it back.
    if (record.OldValue == -1 || record.NewValue == -1) lines.AddLine(record.Name, length);
    return;
  }
  // The line takes the name the length was typed under (CA for AC); its
  // corners stay as they are, so every look-up still finds it.
  CLine* line = lines.GetLine(index);
  line->Name = record.Name;
  line->Length = length;
  line->CalcLength = length;
}

}  // namespace

void TfmMain::UpdateHistoryButtons() {
  cxBBackEdit.SetEnabled(UndoList && !UndoList->Empty());
  cxBBackBackEdit.SetEnabled(RedoList && !RedoList->Empty());
}

std::shared_ptr<CRoomChange> TfmMain::TakeRoom() {
  auto room = std::make_shared<CRoomChange>();
  room->CornerCount = CornerCount;
  room->ExtraDiagonalCount = ExtraDiagonalCount;
  room->BaseCurveLength = BaseCurveLength;
  room->QuarterTurns = QuarterTurns;
  room->EllipseRoom = EllipseRoom;
  room->BasePoints = std::exchange(BasePoints, std::make_unique<CPointArray>());
  room->Lines = std::exchange(Lines, std::make_unique<CLineArray>());
  room->Figures = std::exchange(Figures, std::make_unique<CFigureArray>());
  room->Lamps = std::exchange(Lamps, std::make_unique<CLampArrayArray>());
  return room;
}

void TfmMain::PushRoomUndo(std::shared_ptr<CRoomChange> room, bool typed) {
  if (!typed) {
    // Nothing typed was lost: nothing to bring back, and the old edits
    // referred to a drawing that is gone.
    UndoList = std::make_unique<CValueLineArray>();
    RedoList = std::make_unique<CValueLineArray>();
    UpdateHistoryButtons();
    return;
  }
  // The edits before it refer to the room it took away, which undo brings
  // back; a corner dragged there is no edit of either room.
  for (int i = UndoList->Count() - 1; i >= 0; --i)
    if (UndoList->UndoListItem(i)->IsPointMove) UndoList->RemoveAt(i);
  UndoList->AddRoomChange(std::move(room));
  RedoList->Clear();
  UpdateHistoryButtons();
}

void TfmMain::ExchangeRoom(CRoomChange& room) {
  std::swap(CornerCount, room.CornerCount);
  std::swap(ExtraDiagonalCount, room.ExtraDiagonalCount);
  std::swap(BaseCurveLength, room.BaseCurveLength);
  std::swap(QuarterTurns, room.QuarterTurns);
  std::swap(EllipseRoom, room.EllipseRoom);
  std::swap(BasePoints, room.BasePoints);
  std::swap(Lines, room.Lines);
  std::swap(Figures, room.Figures);
  std::swap(Lamps, room.Lamps);

  CutContour.reset();
  CutPoints.reset();
  CuttingDone = false;
  FormFailures.clear();
  ResetFormTools();
  FillFormsList();
  {
    FlagScope guard(UpdatingControls, true);
    dxBECountPoints.SetText(std::to_string(std::max(CornerCount, kMinCorners)));
    if (CornerCount > 0) dxBEWord.SetText(CornerLabel(CornerCount));
  }
  bool placed = BasePoints->Count() == CornerCount && CornerCount > 0;
  for (const CPoint* v : *BasePoints) placed = placed && !v->IsNotCalculated();
  // A room drawn as it stood (an ellipse placed from its corners, a corner
  // dragged) comes back as it stood; one not built is built from its lines.
  if (placed && CBAutoBuild.Checked()) ShowBaseDrawing(PlacedOutline(CPointArray(*BasePoints)), dxBBInvert.Down());
  else BuildBaseDrawing();
  FillLinesGrid();
  BuildDiagonalTree();
}

void TfmMain::PushPointMoveUndo(const std::string& name, const CFloatPoint& oldPos, const CFloatPoint& newPos) {
  EllipseRoom = false;
  UndoList->AddPointMove(name, oldPos, newPos);
  RedoList->Clear();
  UpdateHistoryButtons();
}

namespace {

enum class HistoryStep { Undo, Redo };

}  // namespace

// One record from the end of `from` to the end of `to`, its edit taken back
// (undo) or made again (redo).
static void StepHistory(TfmMain& fm, HistoryStep step) {
  CValueLineArray& from = step == HistoryStep::Undo ? *fm.UndoList : *fm.RedoList;
  CValueLineArray& to = step == HistoryStep::Undo ? *fm.RedoList : *fm.UndoList;
  if (from.Empty()) return;
  std::unique_ptr<CValueLine> owned = from.RemoveAt(from.Count() - 1);
  const CValueLine& record = *owned;
  to.UndoListAdd(std::move(owned));
  fm.UpdateHistoryButtons();

  const bool undo = step == HistoryStep::Undo;
  if (record.Room) {
    fm.ExchangeRoom(*record.Room);
  } else if (record.IsPointMove) {
    if (CPoint* corner = fm.BasePoints->FindByName(record.Name)) {
      const CFloatPoint& pos = undo ? record.OldPos : record.NewPos;
      corner->X = pos.X;
      corner->Y = pos.Y;
      fm.RebuildResultPolygon();
      fm.FitChart1();
      fm.Chart1.Invalidate();
    }
  } else {
    ApplyLineChange(*fm.Lines, record, undo ? record.OldValue : record.NewValue);
    fm.BuildBaseDrawing();
  }
  // The corners are saved with the ceiling, so a drag taken back is a change too.
  fm.MarkModified();
  fm.StoreRoomShape();
}

void TfmMain::cxBBackEditClick() {
  if (UndoList->Empty()) return;
  StepHistory(*this, HistoryStep::Undo);
  AfterHistoryStep();
}

void TfmMain::cxBBackBackEditClick() {
  if (RedoList->Empty()) return;
  StepHistory(*this, HistoryStep::Redo);
  AfterHistoryStep();
}

bool TfmMain::HistoryKey(bool redo) {
  if (cxPageControl1.ActivePageIndex() != kBaseDrawingPage) return false;
  vx::Button& button = redo ? cxBBackBackEdit : cxBBackEdit;
  if (!button.Usable()) return false;
  button.Click();
  return true;
}

void TfmMain::AfterHistoryStep() {
  if (PCLines.ActivePageIndex() == 0) FillLinesGrid();
  if (PCLines.ActivePageIndex() == 1) UpdateDiagonalTree(false);
  if (!BaseBuilt) {
    ShowPerimetersAsZero();
    ShowUnclosedLine();
  }
  EnableOutlineCommands(false);
  ELenLine.SetFocus();
}
