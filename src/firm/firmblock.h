// The firm edition's block of the ceiling file ("VerFirm"): the order data of
// the firm's own order panel. Only the firm edition writes it; every open
// reads it when it is there.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vx {
class LineReader;
class TextWriter;
}  // namespace vx

struct FirmOrderBlock {
  std::string Number;
  std::string Date;
  std::string Company;
  // The texture (a material of the catalogue) and its colour; the material's
  // five lines and the colour's two are empty when none was chosen.
  bool HasMaterial = false;
  std::string MaterialId;
  std::string MaterialName;
  double Width = 0;
  double KoefX = 0;
  double KoefY = 0;
  std::string ColorId;
  std::string ColorName;
  // "0" to "3" for the checked harpoon button; empty when none is checked.
  std::string HarpoonCode;
  // Full name, street, house, flat, postal index, city, country, telephone,
  // mobile, fax, e-mail.
  std::array<std::string, 11> Client;
  std::vector<std::string> Comment;
};

// Leaves the reader where it was and `out` empty when the block is absent.
// False for a block whose comment count is not a number or runs past the end.
bool ReadFirmOrderBlock(vx::LineReader& file, std::optional<FirmOrderBlock>& out);
void WriteFirmOrderBlock(vx::TextWriter& file, const FirmOrderBlock& block);
