// Building the room again one corner at a time: each corner that two placed
// corners and two measured lengths fix is shown, and the user says whether
// it stands right or on the mirror side of the line between those corners.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/messagetables.h"
#include "basedraw/basebuild.h"
#include "basedraw/outlinetools.h"

namespace {

constexpr int kMessageTriangleRight = 87;
constexpr int kCaptionStepByStep = 2;

enum class StepOutcome { Placed, Cancelled, NothingPlaced };

}  // namespace

void TfmMain::dxBBShagsClick() {
  // The step mode ends on every way out, a thrown one included.
  FlagScope stepMode(StepBuildMode, true);
  CuttingDone = false;
  BaseArea = 0;
  BaseBuilt = false;
  BasePoints = std::make_unique<CPointArray>(CornerCount, 0);
  CPointArray& corners = *BasePoints;
  // The build may have started from another side than AB when the lines
  // from AB's corners do not reach every corner: then so does this one, or
  // a drawing the program showed could not be built again.
  const int n = corners.Count();
  const int whole = n >= 2 ? WholeStartSide(n, *Lines) : n;
  const int start = whole == 0 || whole == n ? 0 : whole;
  if (n >= 2 && Lines->Count() > 0) {
    corners.GetPoint(start)->X = 0;
    corners.GetPoint(start)->Y = 0;
    // The length the build's start test found usable, wherever the side
    // stands in the list and however often it was typed.
    const CLine* first = Lines->GetLine(0);
    const double length = start == 0 ? (first->IsNotMeasured() ? 0 : first->Length) : StartLength(*Lines, start, n);
    if (length > 0) {
      corners.GetPoint((start + 1) % n)->X = 0;
      corners.GetPoint((start + 1) % n)->Y = length;
    }
  }

  const auto ask = [&](const CPoint& c1, const CPoint& c2, const CPoint& v) {
    FitChart1();
    Chart1.Repaint();
    return ShowMessage(kMessageTriangleRight, kCaptionStepByStep, vx::kMbYesNoCancel | vx::kMbIconQuestion,
                       c1.Name + " " + c2.Name + " " + v.Name);
  };
  // One pass over the corners, up to the first that gets a place. A pair
  // whose circles miss is passed over while another corner can still be
  // placed where circles meet; once none can, `nearest` places the first
  // corner with two lengths where its circles come nearest, as the base
  // drawing does where a length was typed wrong, rather than stopping at a
  // drawing the program showed.
  const auto placeNext = [&](bool nearest) {
    for (int vi = 0; vi < corners.Count(); ++vi) {
      CPoint& v = *corners.GetPoint(vi);
      if (!v.IsNotCalculated()) continue;
      std::vector<const CLine*> known;
      for (const CLine* line : Lines->LinesAtVertex(v.Name)) {
        const CPoint* other = corners.FindByName(line->OtherVertex(v.Name));
        if (other && !other->IsNotCalculated() && !line->IsNotMeasured()) known.push_back(line);
      }
      bool placed = false;
      for (std::size_t i = 0; i < known.size(); ++i) {
        for (std::size_t j = i + 1; j < known.size(); ++j) {
          const CLine* a = known[i];
          const CLine* b = known[j];
          int pi = corners.IndexOfName(a->OtherVertex(v.Name));
          int qi = corners.IndexOfName(b->OtherVertex(v.Name));
          const CPoint& p = *corners.GetPoint(pi);
          const CPoint& q = *corners.GetPoint(qi);
          if (!nearest && CPointArray::Distance(p.X, p.Y, q.X, q.Y) > a->Length + b->Length) continue;
          const bool pFirst = pi < qi;
          const CPoint& c1 = pFirst ? p : q;
          const CPoint& c2 = pFirst ? q : p;
          const std::optional<CPointArray::CirclePlace> at = CPointArray::PlaceOnCircles(
              c1.X, c1.Y, pFirst ? a->Length : b->Length, c2.X, c2.Y, pFirst ? b->Length : a->Length,
              std::min(pi, qi) < vi && vi < std::max(pi, qi),
              nearest ? CPointArray::CircleMiss::Nearest : CPointArray::CircleMiss::Near);
          if (!at) continue;
          // The Swapped mark stays as it was.
          v.X = at->X;
          v.Y = at->Y;
          v.X2 = at->X2;
          v.Y2 = at->Y2;
          v.HasAlternative = at->HasAlternative;
          placed = true;
          int answer = ask(c1, c2, v);
          if (answer == vx::kIdNo) {
            v.SwapCandidates();
            answer = ask(c1, c2, v);
          }
          if (answer == vx::kIdYes) return StepOutcome::Placed;
          if (answer != vx::kIdNo) return StepOutcome::Cancelled;
        }
      }
      if (placed) return StepOutcome::Placed;
    }
    return StepOutcome::NothingPlaced;
  };

  StepOutcome outcome;
  do {
    outcome = placeNext(false);
    if (outcome == StepOutcome::NothingPlaced) outcome = placeNext(true);
  } while (outcome == StepOutcome::Placed);
  bool all = true;
  for (const CPoint* v : corners) all = all && !v->IsNotCalculated();
  if (start != 0 && all) StandOnSideAB(corners);
  FinishStepBuild(outcome == StepOutcome::Cancelled);
}

void TfmMain::FinishStepBuild(bool cancelled) {
  StepBuildMode = false;
  bool all = BasePoints->Count() > 0;
  for (const CPoint* v : *BasePoints) all = all && !v->IsNotCalculated();
  if (!cancelled) {
    FitChart1();
    ShowConstructionError();
    if (PCLines.ActivePageIndex() == kLinesTablePage) FillLinesGrid();
    else if (PCLines.ActivePageIndex() == kLinesTreePage) UpdateDiagonalTree(true);
  }
  // Only a drawing with every corner placed counts as built.
  BaseBuilt = all;
  if (!cancelled) StoreRoomShape();
  for (vx::Button* b : {&dxBBInvert, &dxBBRotate}) b->SetEnabled(all);
  FillCoordinatesGrid();
  if (all) {
    LUnKnowPoints.SetVisible(false);
    AreaPanelListsCorners = false;
    BaseArea = BasePoints->GetArea();
    TurnLampsBack();
    RebuildResultPolygon();
  } else {
    BaseArea = 0;
    ShowUnplacedCorners();
    ClearResultContour();
  }
  Chart1.Repaint();
}
