#include "storage/imports.h"

#include "model/helpers.h"
#include "platform/codec.h"
#include "platform/numbers.h"
#include "storage/ceilingfile.h"

namespace {

// Raw Windows-1251 lines: texts are cut by bytes before they are decoded.
std::vector<std::string> RawLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.emplace_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

std::string Text(const std::string& raw) { return vx::Cp1251ToUtf8(raw); }

// Parts joined by ", ", the empty ones left out.
std::string Joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += ", ";
    out += part;
  }
  return out;
}

bool Index(std::string_view text, int corners, int& out) {
  return vx::TryParseInt(text, out) && out >= 0 && out < corners;
}

// A line of the "*.new" file by its 1-based number; past the end it is empty.
class NewLines {
 public:
  explicit NewLines(std::string_view bytes) : lines_(RawLines(bytes)) {}
  const std::string& Raw(std::size_t number) const {
    static const std::string empty;
    return number >= 1 && number <= lines_.size() ? lines_[number - 1] : empty;
  }
  std::string operator[](std::size_t number) const { return Text(Raw(number)); }
  std::size_t Count() const { return lines_.size(); }

 private:
  std::vector<std::string> lines_;
};

// A wrapped text without its first and last character; false when too short.
bool Unwrap(const std::string& raw, std::size_t front, std::string& out) {
  if (raw.size() < front + 1) return false;
  out = raw.substr(front, raw.size() - front - 1);
  return true;
}

bool Real(std::string_view text, double& out) { return vx::TryParseDecimal(text, '.', out); }

}  // namespace

std::vector<std::string> ImportLines(std::string_view bytes) {
  std::vector<std::string> lines = RawLines(bytes);
  for (std::string& line : lines) line = Text(line);
  return lines;
}

bool ReadNewFile(std::string_view bytes, NewFileImport& out) {
  const NewLines file(bytes);
  NewFileImport read;
  read.Date = file[12];
  read.Client = file[13];
  read.Address = Joined({file[17], file[14], file[15]});
  read.Tel = Joined({file[19], file[20]});
  read.Film = Joined({file[22], file[23], file[24]});
  read.CommentClient = file[28];
  read.Comment = file[35];
  int records = 0;
  if (!vx::TryParseInt(file.Raw(38), read.CornerCount) || !vx::TryParseInt(file.Raw(39), records) ||
      read.CornerCount < 0 || read.CornerCount > kMaxCornerCount || records < 0)
    return false;

  // Counts are checked against the lines there are before anything is read.
  std::size_t next = 43;
  const std::size_t corners = static_cast<std::size_t>(read.CornerCount);
  if (file.Count() < next - 1 + 2 * corners) return false;
  for (std::size_t k = 0; k < corners; ++k, next += 2) {
    // A corner or a length the measuring program could not have written is
    // damage, never a silent no-value mark in the drawing.
    double x = 0;
    double y = 0;
    if (!FieldNumber(file.Raw(next), kCoordinateField, x) || !FieldNumber(file.Raw(next + 1), kCoordinateField, y))
      return false;
    read.Corners.emplace_back(x, y);
  }
  const std::size_t lengths = static_cast<std::size_t>(records);
  if (lengths > 0 && (file.Count() - (next - 1) + 1) / 4 < lengths) return false;
  for (std::size_t k = 0; k < lengths; ++k) {
    // Every record but the first follows a separating line.
    if (k > 0) ++next;
    ImportedLength length;
    if (!Index(file.Raw(next), read.CornerCount, length.First) ||
        !Index(file.Raw(next + 1), read.CornerCount, length.Second))
      return false;
    if (!FieldNumber(file.Raw(next + 2), kLengthField, length.Length)) return false;
    read.Lengths.push_back(length);
    next += 3;
  }
  // One line not used, the layout type, the reference segment's corners.
  if (!vx::TryParseInt(file.Raw(next + 1), read.LayoutType) ||
      !Index(file.Raw(next + 2), read.CornerCount, read.SegmentFirst) ||
      !Index(file.Raw(next + 3), read.CornerCount, read.SegmentSecond))
    return false;
  next += 4;
  // The film width is the last line of the file.
  if (next <= file.Count()) read.FilmWidth = file[file.Count()];
  out = std::move(read);
  return true;
}

bool ReadSd2File(std::string_view bytes, Sd2FileImport& out) {
  const std::vector<std::string> lines = RawLines(bytes);
  if (lines.size() < 43) return false;
  Sd2FileImport read;
  read.Number = Text(lines[1]);
  std::string sides;
  std::string coordinates;
  std::string client;
  std::string film1;
  std::string film2;
  // Line 11 loses five more characters after its wrapping one.
  if (!Unwrap(lines[11], 6, sides) || !Unwrap(lines[42], 1, coordinates) || !Unwrap(lines[22], 1, client) ||
      !Unwrap(lines[36], 1, film1) || !Unwrap(lines[40], 1, film2) || !Real(lines[38], read.FilmWidth))
    return false;
  read.Client = Text(client);
  read.Film = Text(film1) + " " + Text(film2);

  std::string_view rest = sides;
  std::size_t semicolon = rest.find(';');
  if (semicolon == std::string_view::npos || !vx::TryParseInt(rest.substr(0, semicolon), read.CornerCount) ||
      read.CornerCount < 0 || read.CornerCount > kMaxCornerCount)
    return false;
  rest.remove_prefix(semicolon + 1);

  std::string_view xy = coordinates;
  while ((semicolon = xy.find(';')) != std::string_view::npos) {
    double x = 0;
    double y = 0;
    if (!Real(xy.substr(0, semicolon), x) || !InFieldRange(x, kCoordinateField)) return false;
    xy.remove_prefix(semicolon + 1);
    // An odd count of values has no Y for its last corner.
    semicolon = xy.find(';');
    if (semicolon == std::string_view::npos || !Real(xy.substr(0, semicolon), y) || !InFieldRange(y, kCoordinateField))
      return false;
    xy.remove_prefix(semicolon + 1);
    read.Corners.emplace_back(x, y);
  }

  const int corners = static_cast<int>(read.Corners.size());
  std::size_t underscore = 0;
  while ((underscore = rest.find('_')) != std::string_view::npos) {
    const std::size_t equals = rest.find('=', underscore);
    const std::size_t end = equals == std::string_view::npos ? equals : rest.find(';', equals);
    ImportedLength length;
    if (end == std::string_view::npos || !Index(rest.substr(0, underscore), corners, length.First) ||
        !Index(rest.substr(underscore + 1, equals - underscore - 1), corners, length.Second) ||
        !Real(rest.substr(equals + 1, end - equals - 1), length.Length))
      return false;
    rest.remove_prefix(end + 1);
    // 0 marks a length not measured; anything else must be one that can be typed.
    if (length.Length == 0) continue;
    if (!InFieldRange(length.Length, kLengthField) || length.Length == vx::kNoValue) return false;
    length.Length = vx::RoundTo(length.Length, -2);
    read.Lengths.push_back(length);
  }
  out = std::move(read);
  return true;
}
