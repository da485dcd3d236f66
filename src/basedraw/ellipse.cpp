// Oval rooms and rooms with a half-round bay: the corners of a polygon
// inscribed in an ellipse give the lengths a measurer would have noted, and
// the ordinary builder draws the room from them.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "basedraw/basebuild.h"
#include "basedraw/outlinetools.h"
#include "model/helpers.h"
#include "platform/numbers.h"

namespace {

constexpr int kMessageZeroRadius = 9;
constexpr int kMessageEllipseFailed = 58;
// The stored drawings were made with this pi.
constexpr double kPi = 3.14;

bool IsRadius(double r) { return r > 0 && r != vx::kNoValue; }

}  // namespace

bool EllipseCorners(int count, double r1, double r2, bool half, CPointArray& corners) {
  for (int i = 0; i < count; ++i) {
    const double a = half ? i * kPi / (count - 1) : 2 * i * kPi / count;
    if (corners.AddXY(r1 * std::cos(a), r2 * std::sin(a), false) < 0) return false;
  }
  return true;
}

void EllipseLines(const CPointArray& corners, CLineArray& lines) {
  const int n = corners.Count();
  auto add = [&](int i, int j) {
    lines.AddLine(corners.GetPoint(i)->Name + corners.GetPoint(j)->Name, vx::RoundTo(corners.DistanceBetween(i, j), -2));
  };
  for (int i = 0; i + 1 < n; ++i) add(i, i + 1);
  add(n - 1, 0);
  for (int i = 2; i + 1 < n; ++i) add(0, i);
}

void TfmMain::dxBBuildByCircleClick() { BuildEllipseOutline(false); }

void TfmMain::dxBBuildByPolCircleClick() { BuildEllipseOutline(true); }

void TfmMain::BuildEllipseOutline(bool half) {
  // Everything is checked before the forms, lamps and layout are let go.
  const int n = CornerCountOf(dxBCountPointByEllipse.Text());
  if (n < kMinCorners) return;
  if (n > kMaxCorners) {
    // A ceiling file holds no more corners; the count stays as typed.
    ShowMessage(kMessageTooManyCorners, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation,
                std::to_string(kMaxCorners));
    return;
  }
  const double r1 = ParseNumber(dxBR1ByEllipse.Text());
  double r2 = ParseNumber(dxBR2ByEllipse.Text());
  const auto refuse = [this](int message) {
    ShowMessage(message, kCaptionWarning, vx::kMbOk | vx::kMbIconExclamation);
  };
  if (r1 == 0 && r2 == 0) return refuse(kMessageZeroRadius);
  if (r1 > 0 && r2 == 0) {
    r2 = r1;
    FlagScope guard(UpdatingControls, true);
    dxBR2ByEllipse.SetText(vx::FormatFloat(r1));
  }
  if (!IsRadius(r1) || !IsRadius(r2)) return refuse(kMessageZeroRadius);
  auto corners = std::make_unique<CPointArray>();
  if (!EllipseCorners(n, r1, r2, half, *corners)) return refuse(kMessageEllipseFailed);

  // A typed room is not replaced unasked, as "Применить" asks; one an
  // ellipse command made, with nothing added, is.
  bool typed = Figures->Count() > 0;
  for (const CLine* line : *Lines) typed = typed || (!EllipseRoom && !line->IsNotMeasured());
  if (typed && ShowMessage(kMessageDropDrawing, kCaptionWarning, vx::kMbOkCancel | vx::kMbIconExclamation) != vx::kIdOk)
    return;

  DatabaseOperation operation(*this);
  std::shared_ptr<CRoomChange> before = TakeRoom();
  CutContour.reset();
  CutPoints.reset();
  Contour = std::make_unique<CPointArray>();
  LevelLines = std::make_unique<COptionPointArray>();
  Figures = std::make_unique<CFigureArray>();
  FormFailures.clear();
  Lamps = std::make_unique<CLampArrayArray>();
  QuarterTurns = 0;
  cxListView1.SetRows({});
  ResetFormTools();
  BaseArea = Area = Perimeter = CutOutPerimeter = FormCurveLength = CutOutCurveLength = 0;
  CuttingDone = false;
  BaseBuilt = false;
  PCLines.SetActivePageIndex(TableView ? kLinesTablePage : kLinesTreePage);

  BasePoints = std::move(corners);
  {
    FlagScope guard(UpdatingControls, true);
    dxBEWord.SetText(BasePoints->GetPoint(n - 1)->Name);
    dxBECountPoints.SetText(std::to_string(n));
  }
  Lines = std::make_unique<CLineArray>();
  EllipseLines(*BasePoints, *Lines);
  CornerCount = n;
  ExtraDiagonalCount = 0;
  FillLinesGrid();
  BuildDiagonalTree();

  if (CBAutoBuild.Checked()) {
    // The corners are known: the outline is the inscribed polygon itself,
    // placed as the builder places a drawing it builds right, and the lines
    // are measured on it.
    CPointArray inscribed = std::move(*BasePoints);
    ShowBaseDrawing(PlacedOutline(std::move(inscribed)), dxBBInvert.Down());
  } else {
    BasePoints = std::make_unique<CPointArray>(n, 0);
    BuildBaseDrawing();
  }
  BaseCurveLength = BasePoints->GetPerimeter();
  if (half) BaseCurveLength -= BasePoints->DistanceBetween(0, n - 1);
  UpdateMeasuresStatusBar();
  EllipseRoom = true;
  PushRoomUndo(std::move(before), typed);
  StoreRoom("CountPoint=?, Ellipse=1, EllipseR1=?, EllipseR2=?",
            {std::int64_t{n}, NumberValue(dxBR1ByEllipse.Text()), NumberValue(dxBR2ByEllipse.Text())});
  StoreRoomShape();
}

void TfmMain::EllipseEditExit(vx::Edit& edit) {
  if (!EditText.empty()) {
    {
      FlagScope guard(UpdatingControls, true);
      edit.SetText(EditText);
    }
    MarkModified();
  }
  EditText.clear();
}

void TfmMain::dxBCountPointByEllipseExit() {
  if (EditNumber != 0) {
    {
      FlagScope guard(UpdatingControls, true);
      dxBCountPointByEllipse.SetText(std::to_string(std::clamp<std::int64_t>(EditNumber, kMinCorners, kEllipseCountEditMax)));
    }
    MarkModified();
  }
  EditNumber = 0;
}

void TfmMain::ConnectEllipseEdits() {
  for (vx::Edit* edit : {&dxBR1ByEllipse, &dxBR2ByEllipse}) {
    edit->OnChange = [this, edit] {
      if (!UpdatingControls) EditText = edit->Text();
    };
    edit->OnExit = [this, edit] { EllipseEditExit(*edit); };
    edit->OnKeyPress = [this, edit](std::string& key) {
      if (key == "\r") {
        EllipseEditExit(*edit);
        return;
      }
      FilterLengthKey(key, edit->Text());
    };
  }
  dxBCountPointByEllipse.OnChange = [this] {
    if (UpdatingControls) return;
    if (const int n = CornerCountOf(dxBCountPointByEllipse.Text())) EditNumber = n;
  };
  dxBCountPointByEllipse.OnExit = [this] { dxBCountPointByEllipseExit(); };
  dxBCountPointByEllipse.OnKeyPress = [this](std::string& key) {
    if (key == "\r") {
      dxBCountPointByEllipseExit();
      key.clear();
    } else if (key != "\b" && !(key.size() == 1 && key[0] >= '0' && key[0] <= '9')) {
      key.clear();
    }
  };
}
