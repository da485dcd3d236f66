#include "storage/outlinereader.h"

#include "app/mainform.h"
#include "app/messagetables.h"
#include "forms/figure.h"
#include "storage/ceilingfile.h"

#include <filesystem>

namespace {

constexpr int kMessageDamaged = 6;

}  // namespace

OutlineRead ReadOutlineFromCeiling(vx::LineReader& file, CPointArray& polygon) {
  // Everything the file holds besides the outline is read into scratch lists
  // here and dropped, its lamps included.
  CeilingFile other;
  if (!ReadCeilingFile(file, other)) return OutlineRead::Damaged;
  const CeilingHeader& h = other.Header;
  // A shape without its last corner is no drawing of that ceiling.
  if (h.CornerCount < 3 || static_cast<int>(h.Coordinates.size()) < h.CornerCount) return OutlineRead::NotBuilt;
  for (const auto& [x, y] : h.Coordinates) polygon.AddXY(x, y, false);
  if (!other.Figures.Empty()) {
    double curveOutline = 0;
    double curveHoles = 0;
    int curvePoints = 0;
    COptionPointArray levelLines;
    polygon.ApplyFigures(other.Figures, other.Figures.Count(), curveOutline, curveHoles, curvePoints, levelLines);
  }
  return OutlineRead::Read;
}

bool TfmMain::ReadOutlineFromCeilingFile(const std::string& path, CPointArray& polygon) {
  std::string bytes;
  if (!vx::ReadFileBytes(std::filesystem::path(path), bytes)) return false;
  vx::LineReader reader(std::move(bytes));
  const OutlineRead result = ReadOutlineFromCeiling(reader, polygon);
  if (result == OutlineRead::Damaged) ShowFileFailure(kMessageDamaged, path, DamagedLineText(reader));
  return result == OutlineRead::Read;
}
