#include "firm/firmblock.h"

#include <cmath>
#include <utility>

#include "model/helpers.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace {

constexpr const char* kMarker = "VerFirm";

// A line past the end of the file reads as empty, as the block always did.
std::string Next(vx::LineReader& file) {
  std::string line;
  file.ReadLine(line);
  return line;
}

}  // namespace

bool ReadFirmOrderBlock(vx::LineReader& file, std::optional<FirmOrderBlock>& out) {
  out.reset();
  const vx::LineReader::Mark start = file.Tell();
  std::string line;
  if (!file.ReadLine(line) || line != kMarker) {
    file.Seek(start);
    return true;
  }
  FirmOrderBlock block;
  block.Number = Next(file);
  block.Date = Next(file);
  block.Company = Next(file);
  block.MaterialId = Next(file);
  block.MaterialName = Next(file);
  // The writer writes a material's roll width and stretch, which always have
  // values in their ranges, or leaves all five lines empty. Each number is
  // checked as it is read, so that a refusal names its line.
  const bool named = !block.MaterialId.empty() || !block.MaterialName.empty();
  const std::pair<const FieldRange*, double*> numbers[] = {
      {&kRollWidthField, &block.Width}, {&kStretchField, &block.KoefX}, {&kStretchField, &block.KoefY}};
  int empty = 0;
  for (const auto& [range, value] : numbers) {
    const std::string number = Next(file);
    if (number.empty() && !named) ++empty;
    else if (!FieldNumber(number, *range, *value)) return false;
  }
  block.HasMaterial = empty < 3;
  if (block.HasMaterial && empty > 0) return false;
  block.ColorId = Next(file);
  block.ColorName = Next(file);
  block.HarpoonCode = Next(file);
  for (std::string& field : block.Client) field = Next(file);
  // The count is stored as a number and its whole part taken.
  double count = 0;
  if (!vx::TryParseFloat(Next(file), count) || !std::isfinite(count) || count < 0) return false;
  count = std::trunc(count);
  // Each comment line needs at least its line end, bar the last.
  if (count > static_cast<double>(file.Remaining()) + 1) return false;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    if (!file.ReadLine(line)) return false;
    block.Comment.push_back(line);
  }
  out = std::move(block);
  return true;
}

void WriteFirmOrderBlock(vx::TextWriter& file, const FirmOrderBlock& block) {
  file.WriteLine(kMarker);
  for (const std::string* text : {&block.Number, &block.Date, &block.Company}) file.WriteLine(*text);
  file.WriteLine(block.HasMaterial ? block.MaterialId : "");
  file.WriteLine(block.HasMaterial ? block.MaterialName : "");
  for (double value : {block.Width, block.KoefX, block.KoefY})
    file.WriteLine(block.HasMaterial ? vx::FormatFloat(value) : "");
  file.WriteLine(block.ColorId);
  file.WriteLine(block.ColorName);
  file.WriteLine(block.HarpoonCode);
  for (const std::string& field : block.Client) file.WriteLine(field);
  file.WriteLine(std::to_string(block.Comment.size()));
  for (const std::string& line : block.Comment) file.WriteLine(line);
}
