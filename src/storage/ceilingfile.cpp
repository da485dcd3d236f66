#include "storage/ceilingfile.h"

#include <algorithm>
#include <cmath>

#include "basedraw/outlinetools.h"
#include "model/helpers.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace {

// Lines the reader must find. A file that ends before one is damaged.
bool Text(vx::LineReader& file, std::string& out) { return file.ReadLine(out); }

// Reads the optional marker line; when it is not `marker` the reader goes
// back to the start of that line.
bool Marker(vx::LineReader& file, const char* marker) {
  const vx::LineReader::Mark start = file.Tell();
  std::string line;
  if (file.ReadLine(line) && line == marker) return true;
  file.Seek(start);
  return false;
}

// The oldest layouts' one stretch: a fraction, or in percent.
constexpr FieldRange kOldStretchField{0, 100, true, false};

// A line the writer fills with one of 0 .. last, as that digit alone.
bool ChoiceLine(vx::LineReader& file, int last, int& out) {
  std::string line;
  if (!file.ReadLine(line) || line.size() != 1 || line[0] < '0' || line[0] > '0' + last) return false;
  out = line[0] - '0';
  return true;
}

// A line the writer fills with one of two words.
bool WordLine(vx::LineReader& file, const char* yes, const char* no, bool& out) {
  std::string line;
  if (!file.ReadLine(line) || (line != yes && line != no)) return false;
  out = line == yes;
  return true;
}

// An offset edit's text, kept as it stands: the edit holds a number.
bool OffsetLine(vx::LineReader& file, std::string& out) {
  double value = 0;
  return Text(file, out) && FieldNumber(out, kOffsetField, value);
}

bool ReadPartyBlock(vx::LineReader& file, PartyBlock& out) {
  PartyBlock block;
  std::string line;
  if (!Text(file, block.FullName) || !Text(file, block.PrintName) || !Text(file, block.Address) ||
      !Text(file, block.Tel) || !Text(file, line))
    return false;
  // Line 5 tells the layout: "Ver2" has the logo flag line, "Ver1" goes
  // straight to the Yes / No line, the oldest has the byte count there.
  bool logoFollows = true;
  if (line == "Ver2" || line == "Ver1") {
    bool saveLogo = true;
    if (line == "Ver2") {
      // The current layout's two lines hold the writer's words only.
      bool hasLogo = false;
      if (!WordLine(file, "NotEmptyLogo", "EmptyLogo", hasLogo) || !WordLine(file, "Yes", "No", saveLogo)) return false;
      block.HasLogo = hasLogo;
    } else {
      block.HasLogo = true;
      if (!WordLine(file, "Yes", "No", saveLogo)) return false;
    }
    block.SaveLogo = saveLogo;
    logoFollows = *block.SaveLogo;
    if (logoFollows && !Text(file, line)) return false;
  }
  if (logoFollows) {
    int size = 0;
    std::string bytes;
    const int first = file.LineNumber() + 1;
    // The count is checked against the bytes left before anything is taken.
    if (!vx::TryParseInt(line, size) || size < 0 || !file.ReadBytes(static_cast<std::size_t>(size), bytes))
      return false;
    // The writer ends the bytes with a line end and nothing before it: any
    // text there means the count and the bytes disagree, and every later
    // field would be taken from the wrong line. The bytes' first line is
    // named, where the damage lies.
    if (!file.ReadLine(line) || !line.empty()) {
      file.RefuseLine(first);
      return false;
    }
    block.Logo = std::move(bytes);
  }
  out = std::move(block);
  return true;
}

void WritePartyBlock(vx::TextWriter& file, const PartyBlock& block) {
  for (const std::string* text : {&block.FullName, &block.PrintName, &block.Address, &block.Tel})
    file.WriteLine(*text);
  file.WriteLine("Ver2");
  const bool hasLogo = block.HasLogo.value_or(false);
  file.WriteLine(hasLogo ? "NotEmptyLogo" : "EmptyLogo");
  if (!hasLogo || !block.SaveLogo.value_or(false)) {
    file.WriteLine("No");
    return;
  }
  const std::string& logo = block.Logo ? *block.Logo : std::string();
  file.WriteLine("Yes");
  file.WriteLine(std::to_string(logo.size()));
  file.WriteBytes(logo);
  file.WriteLine("");
}

// What a file may hold after its last section: nothing but blank lines. The
// writer ends every line, so a last line without its end was cut short, and
// a number cut short is still a number.
bool OnlyBlankLinesLeft(vx::LineReader& file) {
  std::string line;
  while (file.ReadLine(line))
    if (line.find_first_not_of(" \t") != std::string::npos) return false;
  return file.LastLineEnded();
}

// Replaces the first comma of text[from, to) by a point.
void CommaToPoint(std::string& text, std::size_t from, std::size_t to) {
  const std::size_t comma = text.find(',', from);
  if (comma != std::string::npos && comma < to) text[comma] = '.';
}

}  // namespace

bool ReadManufacturerBlock(vx::LineReader& file, PartyBlock& out) { return ReadPartyBlock(file, out); }
void WriteManufacturerBlock(vx::TextWriter& file, const PartyBlock& block) { WritePartyBlock(file, block); }
bool ReadDealerBlock(vx::LineReader& file, PartyBlock& out) { return ReadPartyBlock(file, out); }
void WriteDealerBlock(vx::TextWriter& file, const PartyBlock& block) { WritePartyBlock(file, block); }

bool ReadOrderBlock(vx::LineReader& file, OrderBlock& out) {
  OrderBlock block;
  std::string marker;
  for (std::string* text : {&block.Number, &block.Date, &block.Client, &block.Address, &block.Tel,
                            &block.MaterialCaption, &block.MaterialId, &marker})
    if (!Text(file, *text)) return false;
  if (marker == "Ver2" || marker == "Ver1") {
    if (marker == "Ver2") {
      block.Harpoon.emplace();
      if (!Text(file, *block.Harpoon)) return false;
    }
    block.Article.emplace();
    block.CommentClient.emplace();
    if (!Text(file, *block.Article) || !Text(file, *block.CommentClient) || !Text(file, block.Comment)) return false;
  } else {
    // The oldest layout: line 7 is the article, line 8 the comment.
    if (!block.MaterialId.empty()) block.Article = block.MaterialId;
    block.Comment = marker;
  }
  out = std::move(block);
  return true;
}

void WriteOrderBlock(vx::TextWriter& file, const OrderBlock& block) {
  for (const std::string* text : {&block.Number, &block.Date, &block.Client, &block.Address, &block.Tel,
                                  &block.MaterialCaption, &block.MaterialId})
    file.WriteLine(*text);
  file.WriteLine("Ver2");
  file.WriteLine(block.Harpoon.value_or(""));
  file.WriteLine(block.Article.value_or(""));
  file.WriteLine(block.CommentClient.value_or(""));
  file.WriteLine(block.Comment);
}

bool ReadEllipseBlock(vx::LineReader& file, EllipseBlock& out) {
  EllipseBlock block;
  if (Marker(file, "Ver2")) {
    double length = 0;
    if (!ReadFieldLine(file, kCurveLengthField, length)) return false;
    block.CurveLength = length;
  }
  std::string invert;
  double radius = 0;
  if (!ReadIntFieldLine(file, kMinCorners, kEllipseCountEditMax, block.CornerCount) || !Text(file, block.Radius1) ||
      !FieldNumber(block.Radius1, kEllipseRadiusField, radius) || !Text(file, block.Radius2) ||
      !FieldNumber(block.Radius2, kEllipseRadiusField, radius))
    return false;
  if (block.CurveLength) {
    if (!WordLine(file, "Invert", "NoInvert", block.Invert)) return false;
  } else {
    // The older layout: any other word is no mirror, as it always read.
    if (!Text(file, invert)) return false;
    block.Invert = invert == "Invert";
  }
  out = std::move(block);
  return true;
}

void WriteEllipseBlock(vx::TextWriter& file, const EllipseBlock& block) {
  file.WriteLine("Ver2");
  file.WriteLine(vx::FormatFloat(block.CurveLength.value_or(0)));
  file.WriteLine(std::to_string(block.CornerCount));
  file.WriteLine(block.Radius1);
  file.WriteLine(block.Radius2);
  file.WriteLine(block.Invert ? "Invert" : "NoInvert");
}

bool ReadCuttingBlock(vx::LineReader& file, CuttingBlock& out) {
  CuttingBlock block;
  std::string line;
  if (!Text(file, block.Segment) || !Text(file, line)) return false;
  // The offsets are the texts of their edits, which hold numbers only.
  if (line == "Ver3") {
    block.OffsetP1.emplace();
    block.OffsetP2.emplace();
    if (!OffsetLine(file, *block.OffsetP1) || !OffsetLine(file, *block.OffsetP2) || !OffsetLine(file, block.OffsetUp) ||
        !OffsetLine(file, block.OffsetDown))
      return false;
  } else {
    // The older layouts: a direction word and one seam offset.
    std::string offset;
    if (!OffsetLine(file, offset)) return false;
    block.OffsetUp = line == "Down" ? "0" : offset;
    block.OffsetDown = line == "Down" ? offset : "0";
  }
  std::string stretchMarker;
  if (!Text(file, stretchMarker)) return false;
  if (stretchMarker == "Ver3" || stretchMarker == "Ver2") {
    // Only the current layout has the stretch type: 0 or 1.
    if (stretchMarker == "Ver3" && !ChoiceLine(file, 1, block.KoefType)) return false;
    double x = 0;
    double y = 0;
    if (!ReadFieldLine(file, kStretchField, x) || !ReadFieldLine(file, kStretchField, y)) return false;
    block.Stretch = std::make_pair(x, y);
  } else {
    double stretch = 0;
    if (!Text(file, block.OldStretchText) || !FieldNumber(block.OldStretchText, kOldStretchField, stretch)) return false;
  }
  // Every writer wrote one of the six layouts as its digit; a damaged digit
  // here would change the film the firm buys.
  if (!ChoiceLine(file, 5, block.LayoutType)) return false;
  out = std::move(block);
  return true;
}

void WriteCuttingBlock(vx::TextWriter& file, const CuttingBlock& block) {
  file.WriteLine(block.Segment);
  file.WriteLine("Ver3");
  file.WriteLine(block.OffsetP1.value_or("0"));
  file.WriteLine(block.OffsetP2.value_or("0"));
  file.WriteLine(block.OffsetUp);
  file.WriteLine(block.OffsetDown);
  file.WriteLine("Ver3");
  file.WriteLine(std::to_string(block.KoefType));
  const auto stretch = block.Stretch.value_or(std::make_pair(0.0, 0.0));
  file.WriteLine(vx::FormatFloat(stretch.first));
  file.WriteLine(vx::FormatFloat(stretch.second));
  file.WriteLine(std::to_string(block.LayoutType));
}

bool ReadCornerCoordinates(vx::LineReader& file, int cornerCount, std::vector<std::pair<double, double>>& out) {
  out.clear();
  std::string x;
  for (int i = 0; i < cornerCount; ++i) {
    const vx::LineReader::Mark start = file.Tell();
    if (!file.ReadLine(x) || x.empty()) {
      // The end of the section: what follows must be blank.
      file.Seek(start);
      return true;
    }
    double px = 0;
    double py = 0;
    // A text where a coordinate belongs, or a pair without its Y, means the
    // lines have slipped: no corner may go to the no-value mark unnoticed.
    if (!FieldNumber(x, kCoordinateField, px) || !ReadFieldLine(file, kCoordinateField, py)) return false;
    out.emplace_back(px, py);
  }
  return true;
}

void WriteCornerCoordinates(vx::TextWriter& file, const std::vector<std::pair<double, double>>& coordinates) {
  for (const auto& [x, y] : coordinates) {
    file.WriteLine(vx::FormatFloat(x));
    file.WriteLine(vx::FormatFloat(y));
  }
}

std::string NormalizeMaterialCaption(std::string caption) {
  const std::size_t x = caption.find("X=");
  if (x == std::string::npos) return caption;
  const std::size_t y = caption.find(", Y=", x);
  CommaToPoint(caption, x + 2, y == std::string::npos ? caption.size() : y);
  if (y != std::string::npos) {
    const std::size_t close = caption.find(')', y + 4);
    CommaToPoint(caption, y + 4, close == std::string::npos ? caption.size() : close);
  }
  return caption;
}

std::optional<CMaterial> MaterialOfCaption(const CMaterialArray& catalogue, const std::string& caption) {
  const std::string text = NormalizeMaterialCaption(caption);
  const int index = catalogue.IndexOfCaption(text, 0);
  if (index >= 0) return *catalogue.GetMaterial(index);
  // The order's own roll width (and stretch) differs from the catalogue's:
  // the caption is that material's up to its values in parentheses.
  for (const CMaterial* m : catalogue) {
    const std::string head = m->GetCaption(false, false, false) + " (";
    if (text.size() <= head.size() || text.compare(0, head.size(), head) != 0 || text.back() != ')') continue;
    const std::string values = text.substr(head.size(), text.size() - head.size() - 1);
    const std::size_t x = values.find(", X=");
    const std::size_t y = x == std::string::npos ? x : values.find(", Y=", x + 4);
    if (y == std::string::npos) continue;
    CMaterial found = *m;
    if (!vx::TryParseFloat(values.substr(0, x), found.Width) || !(found.Width > 0) ||
        !vx::TryParseFloat(values.substr(x + 4, y - x - 4), found.KoefX) ||
        !vx::TryParseFloat(values.substr(y + 4), found.KoefY))
      continue;
    return found;
  }
  return std::nullopt;
}

std::string DamagedLineText(const vx::LineReader& file) {
  int line = file.AtEnd() && file.LastLineEnded() ? file.LineNumber() + 1 : std::max(file.LineNumber(), 1);
  if (file.RefusedLine() > 0) line = file.RefusedLine();
  return "Строка " + std::to_string(line);
}

CeilingLists CeilingFile::Borrow() const {
  return CeilingLists{&Lines, &Figures, &Lamps, Header.MultiBlock ? &MultiMaterials : nullptr,
                      Header.UserBlock ? &UserMaterials : nullptr, UserPanels.get()};
}

namespace {

bool ReadCeilingSections(vx::LineReader& file, CeilingFile& data) {
  CeilingHeader& h = data.Header;
  if (!ReadManufacturerBlock(file, h.Manufacturer) || !ReadDealerBlock(file, h.Dealer) ||
      !ReadOrderBlock(file, h.Order) || !ReadFirmOrderBlock(file, h.Firm) || !ReadEllipseBlock(file, h.Ellipse) ||
      !ReadCuttingBlock(file, h.Cutting))
    return false;

  int lineCount = 0;
  if (!ReadIntLine(file, h.CornerCount) || h.CornerCount < 0 || h.CornerCount > kMaxCornerCount || !ReadIntLine(file, lineCount) ||
      !data.Lines.ReadFromFile(file, lineCount))
    return false;

  // Files end here when they were written before forms existed.
  std::string line;
  if (!file.ReadLine(line) || line.find_first_not_of(" \t") == std::string::npos) return OnlyBlankLinesLeft(file);
  int formCount = 0;
  if (!vx::TryParseInt(line, formCount) || !data.Figures.ReadFromFile(file, formCount, data.Lamps)) return false;

  struct Block {
    CMaterialArray* list;
    std::optional<MaterialBlockFlags>* flags;
  };
  for (Block block : {Block{&data.MultiMaterials, &h.MultiBlock}, Block{&data.UserMaterials, &h.UserBlock}}) {
    MaterialBlockFlags flags;
    const int before = file.LineNumber();
    if (!block.list->ReadFromFile(file, flags.MultiOn, flags.BindingIndex)) return false;
    // The reader stays put when the block is absent.
    if (file.LineNumber() != before) *block.flags = flags;
  }
  // The pieces are read whenever their block is there: skipping it would
  // leave its lines to be misread as the corner coordinates.
  auto pieces = std::make_unique<CUserPolotnoArray>();
  if (!pieces->ReadFromFile(file)) return false;
  if (!pieces->Empty()) data.UserPanels = std::move(pieces);

  for (const char* mode : {"MF0", "MF1", "MF2"}) {
    if (Marker(file, mode)) {
      h.MultiMode = mode;
      break;
    }
  }
  return ReadCornerCoordinates(file, h.CornerCount, h.Coordinates) && OnlyBlankLinesLeft(file);
}

}  // namespace

bool ReadCeilingFile(vx::LineReader& file, CeilingFile& out) {
  // No text of the file holds a NUL byte; the logos' bytes are no lines.
  file.RefuseNulLines();
  CeilingFile data;
  if (!ReadCeilingSections(file, data) || file.RefusedLine() > 0) return false;
  out = std::move(data);
  return true;
}

void WriteCeilingFile(vx::TextWriter& file, const CeilingHeader& h, const CeilingLists& lists) {
  WriteManufacturerBlock(file, h.Manufacturer);
  WriteDealerBlock(file, h.Dealer);
  WriteOrderBlock(file, h.Order);
  if (h.Firm) WriteFirmOrderBlock(file, *h.Firm);
  WriteEllipseBlock(file, h.Ellipse);
  WriteCuttingBlock(file, h.Cutting);
  file.WriteLine(std::to_string(h.CornerCount));
  file.WriteLine(std::to_string(lists.Lines ? lists.Lines->Count() : 0));
  if (lists.Lines) lists.Lines->WriteToFile(file);
  file.WriteLine(std::to_string(lists.Figures ? lists.Figures->Count() : 0));
  static const CLampArrayArray noLamps;
  if (lists.Figures) lists.Figures->WriteToFile(file, lists.Lamps ? *lists.Lamps : noLamps);
  if (lists.MultiMaterials) {
    const MaterialBlockFlags flags = h.MultiBlock.value_or(MaterialBlockFlags{});
    lists.MultiMaterials->WriteToFile(file, flags.MultiOn, flags.BindingIndex);
  }
  if (lists.UserMaterials) {
    const MaterialBlockFlags flags = h.UserBlock.value_or(MaterialBlockFlags{});
    lists.UserMaterials->WriteToFile(file, flags.MultiOn, flags.BindingIndex);
  }
  if (lists.UserPanels) lists.UserPanels->WriteToFile(file);
  if (h.MultiMode) file.WriteLine(*h.MultiMode);
  WriteCornerCoordinates(file, h.Coordinates);
}
