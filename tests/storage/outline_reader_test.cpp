// Another ceiling's outline read for a cut-out: the sections around it are
// passed over whatever they hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/form_shapes.h"
#include "platform/textio.h"
#include "storage/outlinereader.h"

namespace {

// Lines are split on '\n'. A last line without a newline is still kept, and a trailing newline
// adds no empty line. A failed read records a failure and yields no lines.
std::vector<std::string> FixtureLines(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(vx::ReadFileBytes(std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + name, bytes));
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find('\n', at);
    lines.push_back(bytes.substr(at, end - at));
    at = end == std::string::npos ? bytes.size() : end + 1;
  }
  return lines;
}

// A newline follows every line, so Join over FixtureLines gives back a file ending in a newline.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// On a miss, a failure is recorded and size() is returned, so inserts then go at the end instead
// of crashing.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  ADD_FAILURE() << "no line " << line;
  return lines.size();
}

OutlineRead Read(const std::vector<std::string>& lines, CPointArray& outline) {
  vx::LineReader reader(Join(lines));
  return ReadOutlineFromCeiling(reader, outline);
}

// The square fixture's outline, as Describe prints it.
const char* const kSquare = "A(0,0) B(0,100) C(100,100) D(100,0)";

TEST(OutlineReader, SectionsAroundTheOutlineDoNotChangeIt) {
  std::vector<std::string> square = FixtureLines("square_room.vx");

  // The 26 lines from the firm block's start word are copied five lines above "NoInvert", and the
  // pieces block from "Ver3MFUser" up to "MF2" goes before "MF0". All four variants must read as
  // the same square.
  std::vector<std::string> withFirm = square;
  const std::vector<std::string> firm = FixtureLines("firm.vx");
  const std::size_t firmAt = IndexOf(firm, "VerFirm");
  // The firm block sits before the ellipse block, five lines above its mirror word.
  withFirm.insert(withFirm.begin() + static_cast<long>(IndexOf(withFirm, "NoInvert") - 5),
                  firm.begin() + static_cast<long>(firmAt), firm.begin() + static_cast<long>(firmAt + 26));

  std::vector<std::string> withPieces = square;
  const std::vector<std::string> seams = FixtureLines("user_seams.vx");
  withPieces.insert(withPieces.begin() + static_cast<long>(IndexOf(withPieces, "MF0")),
                    seams.begin() + static_cast<long>(IndexOf(seams, "Ver3MFUser")),
                    seams.begin() + static_cast<long>(IndexOf(seams, "MF2")));

  // Without the mode line the reader must still find the outline.
  std::vector<std::string> withoutMode = square;
  withoutMode.erase(withoutMode.begin() + static_cast<long>(IndexOf(withoutMode, "MF0")));

  for (const std::vector<std::string>* lines : {&square, &withFirm, &withPieces, &withoutMode}) {
    CPointArray outline;
    ASSERT_EQ(Read(*lines, outline), OutlineRead::Read);
    EXPECT_EQ(Describe(outline), kSquare);
  }
}

TEST(OutlineReader, FormsOfTheOtherCeilingAreApplied) {
  // user_seams.vx: 4 corners, a corner C cut by 20 and 20, a lamp group and
  // hand-drawn pieces.
  CPointArray outline;
  ASSERT_EQ(Read(FixtureLines("user_seams.vx"), outline), OutlineRead::Read);
  // Four corners plus the cut at C give five points.
  EXPECT_EQ(outline.Count(), 5) << Describe(outline);

  // A rectangular cut-out comes back as a hole.
  std::vector<std::string> lines = FixtureLines("square_room.vx");
  // The line after "141.42" holds the forms count; it goes from 0 to 1 and one form record follows
  // it.
  const std::size_t forms = IndexOf(lines, "141.42") + 1;
  ASSERT_EQ(lines[forms], "0");
  lines[forms] = "1";
  const std::vector<std::string> record = {"A", "Ver4", "", "0", "", "0", "Ver3", "0",
                                           "20", "20", "20", "30", "40", "0", "2", "1"};
  lines.insert(lines.begin() + static_cast<long>(forms + 1), record.begin(), record.end());
  CPointArray holed;
  ASSERT_EQ(Read(lines, holed), OutlineRead::Read);
  // The cut-out spans 40 by 30 from (20,20) and follows the outline after " | ".
  EXPECT_EQ(Describe(holed), std::string(kSquare) + " | E(20,20) F(20,50) G(60,50) H(60,20)");
}

TEST(OutlineReader, AShapeWithoutAllItsCornersIsNoDrawing) {
  std::vector<std::string> lines = FixtureLines("square_room.vx");
  // Dropping the last two lines leaves the shape with too few corners, so it counts as not built
  // rather than damaged.
  lines.resize(lines.size() - 2);
  CPointArray outline;
  EXPECT_EQ(Read(lines, outline), OutlineRead::NotBuilt);

  // Saved while the drawing was not built: no coordinates at all.
  lines.resize(IndexOf(lines, "MF0") + 1);
  CPointArray none;
  EXPECT_EQ(Read(lines, none), OutlineRead::NotBuilt);

  CPointArray damaged;
  // A malformed number is reported as Damaged, distinct from NotBuilt.
  EXPECT_EQ(Read(FixtureLines("damaged_bad_number.vx"), damaged), OutlineRead::Damaged);
}

}  // namespace
