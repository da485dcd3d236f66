// Angles at the corners, and turning the drawing. An angle given at a corner
// stands for the diagonal between the corner's neighbours (law of cosines),
// stored like a measured one.
#include <cmath>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "basedraw/outlinetools.h"
#include "model/helpers.h"
#include "platform/numbers.h"
#include "storage/roomtexts.h"

namespace {

constexpr int kMessageAngleAboveZero = 24;
constexpr double kQuarterTurn = 90;

bool IsDigitKey(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

}  // namespace

// Reads how many quarter turns the drawing stands at from its first two corners: corner 0 must sit
// at the origin and corner 1 on an axis, so (0, 250) gives 0, (250, 0) gives 1, (0, -250) gives 2
// and (-250, 0) gives 3; anything else gives 0.
int QuarterTurnsOf(const CPointArray& corners) {
  if (corners.Count() < 2) return 0;
  const CPoint* a = corners.GetPoint(0);
  const CPoint* b = corners.GetPoint(1);
  constexpr double eps = 1e-6;
  if (a->IsNotCalculated() || b->IsNotCalculated() || std::fabs(a->X) > eps || std::fabs(a->Y) > eps) return 0;
  if (std::fabs(b->X) <= eps) return b->Y > 0 ? 0 : 2;
  if (std::fabs(b->Y) <= eps) return b->X > 0 ? 1 : 3;
  return 0;
}

// Turns the lamps back by the quarter turns counted so far and zeroes the count, so a second call
// changes nothing.
void TfmMain::TurnLampsBack() {
  if (QuarterTurns != 0) Lamps->Rotate(-kQuarterTurn * QuarterTurns, false);
  QuarterTurns = 0;
}

// The angle controls are enabled only when there are corners.
void TfmMain::RefreshAngleGrid() {
  for (vx::Control* c : std::initializer_list<vx::Control*>{&EAngle, &cxBApplyAngle, &cxB45G, &cxB90G, &cxB180G})
    c->SetEnabled(CornerCount > 0);
  const int remembered = cxLVAngles.ItemIndex();
  cxLVAngles.SetColumn(1, TextAngle);
  cxLVAngles.SetColumn(2, TextGradus);
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < BasePoints->Count(); ++i) {
    rows.push_back({std::to_string(i + 1), BasePoints->GetPoint(i)->Name,
                    vx::FormatFloat(vx::RoundTo(BasePoints->GetAngleAt(i, false), -2))});
  }
  // With no corners a blank row is added, so the grid is never empty.
  if (rows.empty()) rows.push_back({"", "", ""});
  const int count = static_cast<int>(rows.size());
  cxLVAngles.SetRows(std::move(rows));
  // The selected row is kept when it still exists; otherwise the first row is selected.
  cxLVAngles.SetItemIndex(remembered >= 0 && remembered < count ? remembered : 0);
}

// Enter is swallowed and applies the angle. Only backspace and single digits get through, so a
// typed angle is a whole number of degrees.
void TfmMain::EAngleKeyPress(std::string& key) {
  if (key == "\r") {
    key.clear();
    cxBApplyAngleClick();
    return;
  }
  if (key != "\b" && !IsDigitKey(key)) key.clear();
}

// Turns the angle at the selected corner into the diagonal between its neighbours, using both
// measured sides. For example, sides of 300 and 400 at 90 degrees give a diagonal of 500.
void TfmMain::cxBApplyAngleClick() {
  const int n = BasePoints->Count();
  const int row = cxLVAngles.ItemIndex();
  if (n < 3 || row < 0 || row >= n) return;
  const CPoint* v = BasePoints->GetPoint(row);
  const CPoint* prev = BasePoints->PrevByIndex(row);
  const CPoint* next = BasePoints->NextByIndex(row);
  const CLine* a = Lines->FindByVertices(prev->Name, v->Name);
  const CLine* b = Lines->FindByVertices(v->Name, next->Name);
  // Without both sides there is no triangle to close.
  if (!a || !b || a->IsNotMeasured() || b->IsNotMeasured()) return;

  const std::string text = EAngle.Text();
  double angle = text.empty() ? 0 : ParseNumber(text);
  if (angle == 0) {
    ShowMessage(kMessageAngleAboveZero, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
    return;
  }
  // An angle of 180 lays the sides in a line, so the diagonal is their sum; a larger angle is held
  // at that.
  if (angle > 180) {
    angle = 180;
    EAngle.SetText("180");
  }
  const double d = vx::RoundTo(CPointArray::ThirdSideByCosines(a->Length, b->Length, angle), -2);
  // The neighbour names are joined in sorted order, so the same diagonal is found whichever way
  // round they come.
  const std::string name = prev->Name < next->Name ? prev->Name + next->Name : next->Name + prev->Name;
  if (CLine* diagonal = Lines->FindByName(name)) {
    PushLineUndo(name, diagonal->Length, d);
    diagonal->Length = d;
  } else {
    PushLineUndo(name, -1, d);
    Lines->AddLine(name, d);
  }
  BuildBaseDrawing();
  MarkModified();
  RefreshAngleGrid();
  StoreRoomShape();
}

void TfmMain::cxB45GClick() {
  EAngle.SetText("45");
  cxBApplyAngleClick();
}

void TfmMain::cxB90GClick() {
  EAngle.SetText("90");
  cxBApplyAngleClick();
}

void TfmMain::cxB180GClick() {
  EAngle.SetText("180");
  cxBApplyAngleClick();
}

void TfmMain::dxBBRotateClick() {
  DatabaseOperation operation(*this);
  BasePoints->Rotate(kQuarterTurn, false);
  Lamps->Rotate(kQuarterTurn, false);
  // The count wraps at 4, so TurnLampsBack never turns the lamps back by more than three quarter
  // turns.
  QuarterTurns = (QuarterTurns + 1) % 4;
  RebuildResultPolygon();
  FillCoordinatesGrid();
  FitChart1();
  Chart1.Repaint();
  MarkModified();
  // The lamps turned with the corners travel in the forms text.
  StoreRoom("Koord=?", {KoordText(*BasePoints)});
  StoreRoomForms();
}
