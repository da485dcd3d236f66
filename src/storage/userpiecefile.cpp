// The records of hand-drawn film pieces in the ceiling file. The pieces'
// regions are not stored: they are cut again when the layout next runs.
#include <string>

#include "model/helpers.h"
#include "model/records.h"
#include "model/userpiece.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace {

constexpr const char* kMarker = "Ver3MFUser";
// The template seam has no roll yet: its width is 0.
constexpr FieldRange kSeamWidthField = kWorkWidthField;
// A seam is laid out by one of the six layout buttons, 0 for the first.
constexpr int kLastSeamLayoutKind = 5;
// Older files hold the seam's stretch in percent.
constexpr FieldRange kSeamStretchField{0, 100, true, false};

}  // namespace

void CVectorShov::WriteToFile(vx::TextWriter& file) const {
  file.WriteLine(Name);
  file.WriteLine(std::to_string(MaterialIndex));
  for (double d : {Width, KoefX, KoefY}) file.WriteLine(vx::FormatFloat(d));
  file.WriteLine(std::to_string(LayoutKind));
  file.WriteLine(Text1);
  file.WriteLine(Text2);
  for (double d : {OffsetP1, OffsetP2, Shift}) file.WriteLine(vx::FormatFloat(d));
  file.WriteLine(ShiftUp ? "yes" : "no");
}

bool CVectorShov::ReadFromFile(vx::LineReader& file) {
  CVectorShov read;
  std::string shiftUp;
  if (!file.ReadLine(read.Name) || !ReadIntLine(file, read.MaterialIndex) || !ReadFieldLine(file, kSeamWidthField, read.Width) ||
      !ReadFieldLine(file, kSeamStretchField, read.KoefX) || !ReadFieldLine(file, kSeamStretchField, read.KoefY) ||
      !ReadIntFieldLine(file, 0, kLastSeamLayoutKind, read.LayoutKind) || !file.ReadLine(read.Text1) || !file.ReadLine(read.Text2) ||
      !ReadFieldLine(file, kSizeField, read.OffsetP1) || !ReadFieldLine(file, kSizeField, read.OffsetP2) ||
      !ReadFieldLine(file, kSizeField, read.Shift) || !file.ReadLine(shiftUp) || (shiftUp != "yes" && shiftUp != "no"))
    return false;
  read.ShiftUp = shiftUp == "yes";
  // Stretch is a fraction; a value of 1 or more was stored in percent.
  for (double* k : {&read.KoefX, &read.KoefY})
    if (*k >= 1) *k /= 100;
  *this = std::move(read);
  return true;
}

void CVectorShovArray::WriteToFile(vx::TextWriter& file) const {
  file.WriteLine(std::to_string(Count()));
  for (const CVectorShov* seam : *this) seam->WriteToFile(file);
  (DefaultSeam ? *DefaultSeam : CVectorShov{}).WriteToFile(file);
}

bool CVectorShovArray::ReadFromFile(vx::LineReader& file) {
  int count = 0;
  if (!ReadIntLine(file, count) || count < 0) return false;
  for (int i = 0; i < count; ++i) {
    auto seam = std::make_unique<CVectorShov>();
    if (!seam->ReadFromFile(file)) return false;
    Append(std::move(seam));
  }
  if (!DefaultSeam) DefaultSeam = std::make_unique<CVectorShov>();
  return DefaultSeam->ReadFromFile(file);
}

bool CUserPolotnoArray::AddPieceRecord(const CPointArray& polygon, int materialIndex) {
  auto piece = std::make_unique<CUserPolotno>(polygon);
  piece->MaterialIndex = materialIndex;
  Append(std::move(piece));
  return true;
}

void CUserPolotnoArray::WriteToFile(vx::TextWriter& file) const {
  if (Empty()) return;
  file.WriteLine(kMarker);
  file.WriteLine(std::to_string(Count()));
  for (const CUserPolotno* piece : *this) {
    file.WriteLine(std::to_string(piece->OutlineCopy.Count()));
    for (const CPoint* p : piece->OutlineCopy) {
      file.WriteLine(vx::FormatFloat(p->X));
      file.WriteLine(vx::FormatFloat(p->Y));
    }
    file.WriteLine(std::to_string(piece->MaterialIndex));
    piece->Seams.WriteToFile(file);
  }
}

bool CUserPolotnoArray::ReadFromFile(vx::LineReader& file) {
  const vx::LineReader::Mark start = file.Tell();
  std::string line;
  if (!file.ReadLine(line) || line != kMarker) {
    file.Seek(start);
    return true;
  }
  int count = 0;
  if (!ReadIntLine(file, count) || count < 0) return false;
  // Read the whole block before adding, so a damaged one adds nothing.
  CUserPolotnoArray read;
  for (int i = 0; i < count; ++i) {
    int vertices = 0;
    if (!ReadIntLine(file, vertices) || vertices < 0) return false;
    CPointArray polygon;
    for (int v = 0; v < vertices; ++v) {
      double x = 0;
      double y = 0;
      if (!ReadFieldLine(file, kCoordinateField, x) || !ReadFieldLine(file, kCoordinateField, y)) return false;
      polygon.AddXY(x, y, false);
    }
    int material = 0;
    if (!ReadIntLine(file, material)) return false;
    read.AddPieceRecord(polygon, material);
    if (!read.GetPiece(read.Count() - 1)->Seams.ReadFromFile(file)) return false;
  }
  for (auto& piece : read.ReleaseAll()) Append(std::move(piece));
  return true;
}
