// The ceiling file (*.vx): one order with one ceiling, as line-oriented text.
// Reading fills a CeilingFile apart from the window, so that a damaged file
// changes nothing; the window then takes the whole of it at once. Writing
// goes the other way: the window fills a CeilingFile and it becomes bytes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "firm/firmblock.h"
#include "forms/figure.h"
#include "forms/lamp.h"
#include "model/line.h"
#include "model/records.h"
#include "model/userpiece.h"

namespace vx {
class LineReader;
class TextWriter;
}  // namespace vx

// The manufacturer's or the dealer's block.
struct PartyBlock {
  std::string FullName;
  std::string PrintName;
  std::string Address;
  std::string Tel;
  // The logo check box. The oldest layout has no such line.
  std::optional<bool> HasLogo;
  // The "Yes" / "No" line: whether the logo was saved. The oldest layout has
  // none and always carries a logo.
  std::optional<bool> SaveLogo;
  // The logo's bitmap file bytes, when the block carries a logo.
  std::optional<std::string> Logo;
};

struct OrderBlock {
  std::string Number;
  std::string Date;
  std::string Client;
  std::string Address;
  std::string Tel;
  // The current material's caption and ID; empty when none was chosen.
  std::string MaterialCaption;
  std::string MaterialId;
  // Absent in the older layouts.
  std::optional<std::string> Harpoon;
  // Absent in the oldest layout when its line is empty.
  std::optional<std::string> Article;
  // Absent in the oldest layout.
  std::optional<std::string> CommentClient;
  std::string Comment;
};

struct EllipseBlock {
  // Absent in the older layout.
  std::optional<double> CurveLength;
  int CornerCount = 3;
  // The edits' texts; numbers in the radius field's range.
  std::string Radius1 = "0";
  std::string Radius2 = "0";
  bool Invert = false;
};

struct CuttingBlock {
  std::string Segment = "AB";
  // Absent in the older layouts.
  std::optional<std::string> OffsetP1;
  std::optional<std::string> OffsetP2;
  std::string OffsetUp = "0";
  std::string OffsetDown = "0";
  // The stretch as fractions; absent in the oldest layout, which instead has
  // one text shown in both stretch edits.
  std::optional<std::pair<double, double>> Stretch;
  std::string OldStretchText;
  // Written for the record; the reader goes by the program's own setting.
  int KoefType = 0;
  // 0 to 5.
  int LayoutType = 0;
};

// What a "Ver3MF" block carries besides its materials.
struct MaterialBlockFlags {
  bool MultiOn = false;
  int BindingIndex = 0;
};

// Everything but the lists.
struct CeilingHeader {
  PartyBlock Manufacturer;
  PartyBlock Dealer;
  OrderBlock Order;
  std::optional<FirmOrderBlock> Firm;
  EllipseBlock Ellipse;
  CuttingBlock Cutting;
  int CornerCount = 0;
  // Present when the file has the block.
  std::optional<MaterialBlockFlags> MultiBlock;
  std::optional<MaterialBlockFlags> UserBlock;
  // "MF0", "MF1" or "MF2"; absent in files from before the multi-material mode.
  std::optional<std::string> MultiMode;
  // As stored, in corner order; only a built drawing has them.
  std::vector<std::pair<double, double>> Coordinates;
};

// The lists to write, owned elsewhere; a null list is not written.
struct CeilingLists {
  const CLineArray* Lines = nullptr;
  const CFigureArray* Figures = nullptr;
  const CLampArrayArray* Lamps = nullptr;
  const CMaterialArray* MultiMaterials = nullptr;
  const CMaterialArray* UserMaterials = nullptr;
  const CUserPolotnoArray* UserPanels = nullptr;
};

// A file as read.
struct CeilingFile {
  CeilingHeader Header;
  CLineArray Lines;
  CFigureArray Figures;
  CLampArrayArray Lamps;
  CMaterialArray MultiMaterials;
  CMaterialArray UserMaterials;
  // Null when the file has no pieces.
  std::unique_ptr<CUserPolotnoArray> UserPanels;

  CeilingLists Borrow() const;
};

// The whole file; false when it is damaged (a count or number line that is
// not one, a record cut short, a count beyond what the file holds).
bool ReadCeilingFile(vx::LineReader& file, CeilingFile& out);
void WriteCeilingFile(vx::TextWriter& file, const CeilingHeader& header, const CeilingLists& lists);

// Names the line a damaged file went wrong at, as the damaged-file message
// adds it: the last line read, or the one missing after a file cut short.
std::string DamagedLineText(const vx::LineReader& file);

// The most corners a drawing may have; a larger count is a damaged file.
inline constexpr int kMaxCornerCount = 3200;

// The section routines, each on the open file.
bool ReadManufacturerBlock(vx::LineReader& file, PartyBlock& out);
void WriteManufacturerBlock(vx::TextWriter& file, const PartyBlock& block);
// The dealer's block has the same layout.
bool ReadDealerBlock(vx::LineReader& file, PartyBlock& out);
void WriteDealerBlock(vx::TextWriter& file, const PartyBlock& block);
bool ReadOrderBlock(vx::LineReader& file, OrderBlock& out);
void WriteOrderBlock(vx::TextWriter& file, const OrderBlock& block);
bool ReadEllipseBlock(vx::LineReader& file, EllipseBlock& out);
void WriteEllipseBlock(vx::TextWriter& file, const EllipseBlock& block);
bool ReadCuttingBlock(vx::LineReader& file, CuttingBlock& out);
void WriteCuttingBlock(vx::TextWriter& file, const CuttingBlock& block);
// At most `cornerCount` pairs; an empty line or the end of the file ends them.
// False when a line is not a number or a pair has no Y.
bool ReadCornerCoordinates(vx::LineReader& file, int cornerCount, std::vector<std::pair<double, double>>& out);
void WriteCornerCoordinates(vx::TextWriter& file, const std::vector<std::pair<double, double>>& coordinates);

// A material caption written where the decimal separator was a comma, with
// the commas inside the X= and Y= values turned into points.
std::string NormalizeMaterialCaption(std::string caption);

// The catalogue material a stored caption names, with the roll width and
// stretch the caption carries: the order may have set its own width.
// Nothing when no catalogue material has that article and name.
std::optional<CMaterial> MaterialOfCaption(const CMaterialArray& catalogue, const std::string& caption);
