// The contour the rest of the program works with, rebuilt from the base
// corners and the forms after every change of either.
#include "app/mainform.h"
#include "forms/resultcontour.h"

void TfmMain::RebuildResultPolygon() {
  // A form that no longer fits is left out without a message; the checks
  // of the forms tab speak when a form is added or edited.
  ResultContour result = RebuildResultContour(*BasePoints, *Figures, QDelPoint, VDelPoint);
  Contour = std::move(result.Contour);
  CutContour = std::move(result.CutContour);
  LevelLines = std::make_unique<COptionPointArray>(std::move(result.LevelLines));
  Area = result.Area;
  FormCurveLength = result.FormCurveLength;
  CutOutCurveLength = result.CutOutCurveLength;
  CurvePointCount = result.CurvePointCount;
  FormFailures = std::move(result.Failures);
  AddLampFailures();
  // An order being read cuts its pieces once its corners are all in place.
  if (!LoadingFile) RecutUserPieces();
  UpdateMeasuresStatusBar();
  // The forms list writes its captions from the cutting contour.
  FillFormsList();
}
