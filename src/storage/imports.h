// Drawings of two other programs' formats, read apart from the window: bytes
// in, a record of what the file says out, or a failure. The window takes a
// record only when the whole file read without fault.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A measured length between two corners, by their 0-based indices.
struct ImportedLength {
  int First = 0;
  int Second = 0;
  double Length = 0;
};

// A "*.new" measurement file.
struct NewFileImport {
  std::string Date;
  std::string Client;
  // The non-empty parts joined by ", ".
  std::string Address;
  std::string Tel;
  std::string Film;
  std::string CommentClient;
  std::string Comment;
  int CornerCount = 0;
  // The corners' coordinates; a coordinate that is no number is the
  // no-value mark, and such a drawing is not taken as built.
  std::vector<std::pair<double, double>> Corners;
  std::vector<ImportedLength> Lengths;
  // As stored; only 1 to 4 mean a layout.
  int LayoutType = 0;
  int SegmentFirst = 0;
  int SegmentSecond = 1;
  // The file's last line.
  std::string FilmWidth;
};

// A "*.sd2" drawing.
struct Sd2FileImport {
  std::string Number;
  std::string Client;
  int CornerCount = 0;
  std::vector<std::pair<double, double>> Corners;
  // Lengths of 0 are left out.
  std::vector<ImportedLength> Lengths;
  std::string Film;
  double FilmWidth = 0;
};

// The file's lines, ended by CR LF, LF or CR, in UTF-8.
std::vector<std::string> ImportLines(std::string_view bytes);

// False when the file is damaged: a count or index that is no integer or
// lies outside the corners, a file that ends inside the corners or the
// records, a wrapped line too short to unwrap, a real that is none.
bool ReadNewFile(std::string_view bytes, NewFileImport& out);
bool ReadSd2File(std::string_view bytes, Sd2FileImport& out);
