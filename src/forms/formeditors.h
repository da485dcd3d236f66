// The forms tab's editors apart from the window: the key filter of the
// number editors, the corner and side names offered from the contour, and
// the check of a form by its kind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/figure.h"
#include "forms/formchecks.h"
#include "model/pointarray.h"
#include "platform/controls.h"

struct PointNameLists {
  // The outline's corners in order.
  std::vector<std::string> Outline;
  // The outline's corners, then those of every hole.
  std::vector<std::string> Corners;
  // Sides by their two corner names; the closing side of each polygon is
  // named first corner then last ("AD" for A to D).
  std::vector<std::string> Segments;
};

PointNameLists CollectPointNames(const CPointArray& contour);

// The check of the form's kind on `contour`, from the form's own fields as
// the editors gave them; none for a kind that has no check here.
std::optional<FormCheck> CheckFigure(CPointArray& contour, const CFigure& figure);

// One editor row of the forms tab: its label of a fixed width, then the
// editor taking the rest.
void EditorRow(vx::Panel& panel, vx::Label& label, vx::Control& editor);
