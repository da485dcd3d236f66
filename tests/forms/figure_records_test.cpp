/*
 * Exercises how forms are saved as line-based text and read back. A block is a count line followed
 * by one record per form; CFigureArray reads and writes those records and fills or writes the lamp
 * groups alongside them. The tests round-trip a fixture and one form of every kind byte for byte,
 * and they migrate older record layouts to the current one. They also require damaged, truncated
 * or out-of-range input to make the read fail instead of producing values. A last test scales the
 * six dimensions by a stretch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/figure.h"
#include "forms/lamp.h"
#include "platform/textio.h"

namespace {

std::string Fixture(const char* name) {
  std::string bytes;
  // EXPECT is used here rather than ASSERT, so a missing fixture is reported and the caller
  // carries on with whatever string came back.
  EXPECT_TRUE(vx::ReadFileBytes(std::string(VELARIX_TEST_DATA_DIR) + "/forms/" + name, bytes)) << name;
  return bytes;
}

// The figure block: the count line, then the records.
bool ReadBlock(const std::string& bytes, CFigureArray& figures, CLampArrayArray& lamps) {
  vx::LineReader file(bytes);
  std::string count;
  int n = 0;
  // Short-circuiting keeps the steps in order: an unreadable or non-numeric count line fails the
  // read before any record is parsed.
  return file.ReadLine(count) && vx::TryParseInt(count, n) && figures.ReadFromFile(file, n, lamps);
}

std::string WriteBlock(const CFigureArray& figures, const CLampArrayArray& lamps) {
  vx::TextWriter file;
  // The count line must come first, because ReadBlock parses it before handing the records over.
  file.WriteLine(std::to_string(figures.Count()));
  figures.WriteToFile(file, lamps);
  return file.Bytes();
}

std::string WriteOne(const CFigure& figure) {
  vx::TextWriter file;
  // An empty lamp array is passed, and none of the records written through this helper in this
  // file is of kind 16.
  figure.WriteToFile(file, CLampArrayArray());
  return file.Bytes();
}

TEST(FigureRecords, EveryKindRoundTripsByteForByte) {
  const std::string bytes = Fixture("all_kinds.txt");
  CFigureArray figures;
  CLampArrayArray lamps;
  ASSERT_TRUE(ReadBlock(bytes, figures, lamps));
  // The fixture holds nine forms.
  ASSERT_EQ(figures.Count(), 9);
  // Whole-byte equality means the writer reproduces every line of the fixture, number formats
  // included.
  EXPECT_EQ(WriteBlock(figures, lamps), bytes);
}

// Forms of every kind, also those this build does not yet apply, come back
// from a save as they went in, so no file loses them.
TEST(FigureRecords, FormsOfEveryKindSurviveASave) {
  CFigureArray figures;
  CLampArrayArray lamps;
  auto group = std::make_unique<CLampArray>();
  group->GroupId = 16;
  group->FirstNumber = 0;
  group->Add(std::make_unique<CLamp>(1, 120.25, 80.5));
  group->Add(std::make_unique<CLamp>(2, 240.125, 80.5));
  lamps.Add(std::move(group));
  for (int kind = 0; kind <= 16; ++kind) {
    // Sub-kinds follow the kinds: 0 and 1 get CutOut, 4 and 10 get Outward, 6 gets Inward and the
    // rest get None, so each of these four sub-kinds is written at least once.
    const FigureSubKind sub = kind <= 1 ? FigureSubKind::CutOut : kind == 4 || kind == 10 ? FigureSubKind::Outward
                                                               : kind == 6 ? FigureSubKind::Inward : FigureSubKind::None;
    // Kind 16 gets empty corner names, like the kind-16 record in the damaged-block table. L1 is
    // 10.25 + kind, so a form read back in the wrong place shows up in the L1 check.
    auto f = std::make_unique<CFigure>(kind == 16 ? "" : "B", static_cast<FigureKind>(kind), sub, 10.25 + kind);
    f->Name2 = kind == 16 ? "" : "E";
    f->Count = kind == 16 ? 2 : 6;
    // OffsetVariant alternates between 0 and 1 with the parity of the kind.
    f->OffsetVariant = kind % 2;
    f->L2 = 20.5;
    f->L3 = 30.75;
    f->A = 40;
    f->B = 50.01;
    f->C = 60.99;
    // Only kind 9 gets a line list; only kinds 14 and 15 get a point list and an Index.
    if (kind == 9) {
      f->Lines = std::make_unique<CLineArray>();
      f->Lines->AddLine("AB", 100);
      f->Lines->AddLine("BC", 55.5);
    }
    if (kind == 14 || kind == 15) {
      f->Points = std::make_unique<CPointArray>();
      f->Points->AddXY(0, 0, false);
      f->Points->AddXY(35.123456, 70.5, false);
      f->Index = 3;
    }
    figures.Add(std::move(f));
  }
  const std::string saved = WriteBlock(figures, lamps);
  CFigureArray back;
  CLampArrayArray backLamps;
  ASSERT_TRUE(ReadBlock(saved, back, backLamps));
  ASSERT_EQ(back.Count(), 17);
  for (int kind = 0; kind <= 16; ++kind) {
    EXPECT_EQ(static_cast<int>(back.GetFigure(kind)->Kind), kind);
    EXPECT_EQ(back.GetFigure(kind)->SubKind, figures.GetFigure(kind)->SubKind) << kind;
    // 10.25 + kind is already at hundredths, so exact equality holds after the save.
    EXPECT_EQ(back.GetFigure(kind)->L1, 10.25 + kind) << kind;
  }
  EXPECT_EQ(back.GetFigure(9)->Lines->Count(), 2);
  // Exact equality: the point's 35.123456 survives the save whole, unlike dimensions, which are
  // written at hundredths.
  EXPECT_EQ(back.GetFigure(15)->Points->GetPoint(1)->X, figures.GetFigure(15)->Points->GetPoint(1)->X);
  EXPECT_EQ(back.GetFigure(14)->Index, 3);
  ASSERT_EQ(backLamps.Count(), 1);
  // 240.125 comes back exactly, so lamp coordinates are kept to more than hundredths as well.
  EXPECT_EQ(backLamps.GetGroup(0)->GetLamp(1)->X, 240.125);
  // Writing the forms that were read back reproduces the first save, so saving a second time
  // changes nothing.
  EXPECT_EQ(WriteBlock(back, backLamps), saved);
}

TEST(FigureRecords, FixtureReadsIntoTheFields) {
  CFigureArray figures;
  CLampArrayArray lamps;
  ASSERT_TRUE(ReadBlock(Fixture("all_kinds.txt"), figures, lamps));

  const CFigure& cutOut = *figures.GetFigure(1);
  EXPECT_EQ(cutOut.Name, "A");
  EXPECT_EQ(cutOut.Name2, "C");
  EXPECT_EQ(cutOut.OffsetVariant, 1);
  EXPECT_EQ(cutOut.Kind, FigureKind::Rectangle);
  EXPECT_EQ(cutOut.SubKind, FigureSubKind::CutOut);
  // A form without a point list reads back with an Index of -1 and both list pointers null.
  EXPECT_EQ(cutOut.Index, -1);
  EXPECT_FALSE(cutOut.Lines);
  EXPECT_FALSE(cutOut.Points);

  const CFigure& polygon = *figures.GetFigure(2);
  ASSERT_TRUE(polygon.Lines);
  ASSERT_EQ(polygon.Lines->Count(), 3);
  EXPECT_EQ(polygon.Lines->GetLine(2)->Name, "AC");
  EXPECT_EQ(polygon.Lines->GetLine(1)->Length, 50.5);

  const CFigure& fromFile = *figures.GetFigure(4);
  ASSERT_TRUE(fromFile.Points);
  EXPECT_EQ(fromFile.Points->Count(), 3);
  EXPECT_EQ(fromFile.Points->GetPoint(2)->X, 50.0001);
  EXPECT_EQ(fromFile.Index, 2);

  const CFigure& minus = *figures.GetFigure(5);
  ASSERT_TRUE(minus.Points);
  // This form has a point list that is present but empty, which is not the same as a null one.
  EXPECT_EQ(minus.Points->Count(), 0);

  // Two lamp-group records each carry the three groups: read once.
  ASSERT_EQ(lamps.Count(), 3);
  EXPECT_EQ(lamps.GetGroup(0)->Count(), 3);
  EXPECT_EQ(lamps.GetGroup(0)->GetLamp(2)->X, 123.456789);
  EXPECT_EQ(lamps.GetGroup(0)->GetLamp(2)->Y, -0.5);
  // A group with no lamps still keeps its own GroupId.
  EXPECT_EQ(lamps.GetGroup(1)->Count(), 0);
  EXPECT_EQ(lamps.GetGroup(1)->GroupId, 6);
  EXPECT_EQ(lamps.GetGroup(2)->FirstNumber, 3);
  EXPECT_EQ(lamps.GetGroup(2)->GetLamp(0)->Number, 4);
}

TEST(FigureRecords, NoFormsIsTheCountLineAlone) {
  CFigureArray figures;
  CLampArrayArray lamps;
  // With no forms the block is only the count line, and that line reads back as zero forms.
  EXPECT_EQ(WriteBlock(figures, lamps), "0\n");
  ASSERT_TRUE(ReadBlock("0\n", figures, lamps));
  EXPECT_EQ(figures.Count(), 0);
}

TEST(FigureRecords, DimensionsAreWrittenAtHundredths) {
  CFigure figure("B", FigureKind::CutCorner, FigureSubKind::None, 7.006);
  figure.L2 = -0.004;
  figure.C = 1234567.125;
  // 7.006 is written as 7.01, -0.004 as a plain 0 with no sign, and 1234567.125 as 1234567.12. The
  // record runs: name, Ver4, first copy of the second corner, line count, second copy, Count,
  // Ver3, offset variant, the six dimensions, sub-kind, kind.
  EXPECT_EQ(WriteOne(figure), "B\nVer4\n\n0\n\n0\nVer3\n0\n7.01\n0\n0\n0\n0\n1234567.12\n3\n3\n");
}

TEST(FigureRecords, PointFormWithoutPointsWritesNoneAndReadsAnEmptyList) {
  CFigure figure("A", FigureKind::PolygonFromFile, FigureSubKind::None, 10);
  figure.Name2 = "B";
  const std::string bytes = WriteOne(figure);
  // After kind 15 come the point count, here 0, and the Index, here -1. Reading it back gives a
  // point list that is present but empty, while Lines stays null.
  EXPECT_EQ(bytes, "A\nVer4\nB\n0\nB\n0\nVer3\n0\n10\n0\n0\n0\n0\n0\n3\n15\n0\n-1\n");
  vx::LineReader file(bytes);
  CFigure back;
  CLampArrayArray lamps;
  ASSERT_TRUE(back.ReadFromFile(file, lamps));
  ASSERT_TRUE(back.Points);
  EXPECT_EQ(back.Points->Count(), 0);
  EXPECT_FALSE(back.Lines);
}

// Older layouts, and the mark of a lost corner, read and are written again
// in the current layout.
struct LegacyCase {
  const char* what;
  const char* record;
  const char* name2;
  int count;
  int offsetVariant;
  int lines;
  const char* migrated;
  // Defaults to false so the rows without the mark need not list it.
  bool cornerLost = false;
};

// The Ver3 row has its lines before the second corner and no offset variant, which is then written
// as 0. The Ver2 row has one copy of the second corner, written into both copies on migration. The
// oldest row goes straight from the name to Count. CR LF lines read like LF and are written back
// as LF.
const LegacyCase kLegacy[] = {
    {"second corner and lines, no offset variant", "B\nVer3\n1\nAB\n100\nE\n5\n10\n20\n30\n40\n50\n60\n2\n0\n", "E", 5,
     0, 1, "B\nVer4\nE\n1\nAB\n100\nE\n5\nVer3\n0\n10\n20\n30\n40\n50\n60\n2\n0\n"},
    {"second corner only, with offset variant", "B\nVer2\nE\n5\nVer3\n1\n10\n20\n30\n40\n50\n60\n2\n1\n", "E", 5, 1, 0,
     "B\nVer4\nE\n0\nE\n5\nVer3\n1\n10\n20\n30\n40\n50\n60\n2\n1\n"},
    {"oldest: the count right after the name", "B\n5\n10\n20\n30\n40\n50\n60\n0\n4\n", "", 5, 0, 0,
     "B\nVer4\n\n0\n\n5\nVer3\n0\n10\n20\n30\n40\n50\n60\n0\n4\n"},
    {"lines written with CR LF", "B\r\nVer4\r\n\r\n0\r\n\r\n6\r\nVer3\r\n0\r\n25\r\n25\r\n0\r\n0\r\n0\r\n0\r\n0\r\n10\r\n",
     "", 6, 0, 0, "B\nVer4\n\n0\n\n6\nVer3\n0\n25\n25\n0\n0\n0\n0\n0\n10\n"},
    // A form whose corner a removal took says so in the first copy of the
    // second corner, which every reader replaces by the second copy.
    {"corner lost", "C\nVer4\n(!)\n0\n\n24\nVer3\n0\n100\n20\n30\n0\n0\n0\n2\n5\n", "", 24, 0, 0,
     "C\nVer4\n(!)\n0\n\n24\nVer3\n0\n100\n20\n30\n0\n0\n0\n2\n5\n", true},
    {"corner lost, placed from two corners", "C\nVer4\n(!)\n0\nD\n24\nVer3\n1\n100\n20\n30\n0\n0\n0\n2\n5\n", "D",
     24, 1, 0, "C\nVer4\n(!)\n0\nD\n24\nVer3\n1\n100\n20\n30\n0\n0\n0\n2\n5\n", true},
    {"another text in the first copy", "C\nVer4\nX\n0\nD\n24\nVer3\n1\n100\n20\n30\n0\n0\n0\n2\n5\n", "D", 24, 1, 0,
     "C\nVer4\nD\n0\nD\n24\nVer3\n1\n100\n20\n30\n0\n0\n0\n2\n5\n"},
    {"the mark as an older layout's one copy", "C\nVer2\n(!)\n24\nVer3\n1\n100\n20\n30\n0\n0\n0\n2\n5\n", "(!)", 24,
     1, 0, "C\nVer4\n\n0\n(!)\n24\nVer3\n1\n100\n20\n30\n0\n0\n0\n2\n5\n"},
};

class LegacyRecord : public testing::TestWithParam<LegacyCase> {};

TEST_P(LegacyRecord, ReadsAndMigrates) {
  const LegacyCase& c = GetParam();
  vx::LineReader file(c.record);
  CFigure figure;
  CLampArrayArray lamps;
  ASSERT_TRUE(figure.ReadFromFile(file, lamps));
  // The reader must consume the whole record and nothing beyond it, so stopping short or
  // overrunning in any layout fails here.
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(figure.Name2, c.name2);
  EXPECT_EQ(figure.Count, c.count);
  EXPECT_EQ(figure.OffsetVariant, c.offsetVariant);
  EXPECT_EQ(figure.Lines ? figure.Lines->Count() : 0, c.lines);
  // The "(!)" mark sets CornerLost only in the first copy of a Ver4 record. In a Ver2 record it is
  // just the second corner's name, and it migrates with an empty first copy.
  EXPECT_EQ(figure.CornerLost, c.cornerLost);
  EXPECT_EQ(WriteOne(figure), c.migrated);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LegacyRecord, testing::ValuesIn(kLegacy));

TEST(FigureRecords, UnreadableOrHugeDimensionIsDamage) {
  // A size the writer could not have written never becomes a silent value.
  // Nor a negative one: its editors take digits and a point only.
  for (const char* size : {"abc", "", "1e308", "-1e7", "-25.5", "-0.01", "INF"}) {
    vx::LineReader file("B\nVer4\n\n0\n\n0\nVer3\n0\n" + std::string(size) + "\n0\n0\n0\n0\n0\n3\n3\n");
    CFigure figure;
    CLampArrayArray lamps;
    EXPECT_FALSE(figure.ReadFromFile(file, lamps)) << size;
  }
  // Ten million and 25.5 both read, so large positive sizes and fractions are accepted while -1e7,
  // 1e308 and INF are not.
  vx::LineReader file("B\nVer4\n\n0\n\n0\nVer3\n0\n10000000\n25.5\n0\n0\n0\n0\n3\n3\n");
  CFigure figure;
  CLampArrayArray lamps;
  ASSERT_TRUE(figure.ReadFromFile(file, lamps));
  EXPECT_EQ(figure.L1, 10000000.0);
  EXPECT_EQ(figure.L2, 25.5);
}

struct DamagedCase {
  const char* what;
  const char* block;
};

// Each block fails at its own step: a non-numeric Count, kind 300, a negative point count, counts
// of points, lines, lamps or forms larger than the lines that follow, and a negative form count.
const DamagedCase kDamaged[] = {
    {"count that is no number", "1\nB\nx\n"},
    {"kind out of range", "1\nB\nVer4\n\n0\n\n0\nVer3\n0\n1\n2\n3\n4\n5\n6\n0\n300\n"},
    {"negative point count", "1\nB\nVer4\n\n0\n\n0\nVer3\n0\n1\n2\n3\n4\n5\n6\n3\n15\n-2\n0\n"},
    {"more points than the file holds", "1\nB\nVer4\n\n0\n\n0\nVer3\n0\n1\n2\n3\n4\n5\n6\n3\n15\n2000000000\n1\n2\n"},
    {"more lines than the file holds", "1\nB\nVer4\n\n2000000000\nAB\n100\n"},
    {"more lamps than the file holds", "1\n\nVer4\n\n0\n\n1\nVer3\n0\n0\n0\n0\n0\n0\n0\n3\n16\n1\n2000000000\n0\n0\n"},
    {"negative form count", "-1\n"},
    {"more forms than the file holds", "2\nB\nVer4\n\n0\n\n0\nVer3\n0\n1\n2\n3\n4\n5\n6\n3\n2\n"},
};

class DamagedBlock : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBlock, IsReportedNotRead) {
  CFigureArray figures;
  CLampArrayArray lamps;
  EXPECT_FALSE(ReadBlock(GetParam().block, figures, lamps)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBlock, testing::ValuesIn(kDamaged));

TEST(FigureRecords, EveryCutOfTheFixtureIsReportedDamaged) {
  const std::string bytes = Fixture("all_kinds.txt");
  // Each prefix ends at one of the fixture's line breaks before the last, so every cut falls
  // between whole lines, and every such cut must make the read fail.
  for (std::size_t end = bytes.find('\n'); end + 1 < bytes.size(); end = bytes.find('\n', end + 1)) {
    CFigureArray figures;
    CLampArrayArray lamps;
    EXPECT_FALSE(ReadBlock(bytes.substr(0, end + 1), figures, lamps)) << "cut after byte " << end;
  }
}

TEST(FigureRecords, StretchScalesTheSixDimensions) {
  struct Case {
    int method;
    bool forward;
    double expected;
  };
  // With a stretch of 0.1, method 0 multiplies by 1.1 forward and divides by it backward, and
  // method 1 divides by 0.9 forward and multiplies by it backward. Method 2 leaves sizes alone. So
  // 100 becomes 110, 90.909..., 111.11..., 90 and 100.
  for (const Case& c : {Case{0, true, 110}, Case{0, false, 100 / 1.1}, Case{1, true, 100 / 0.9},
                        Case{1, false, 90}, Case{2, true, 100}}) {
    CFigureArray figures;
    auto figure = std::make_unique<CFigure>("A", FigureKind::Rectangle, FigureSubKind::Inward, 100);
    figure->L2 = figure->L3 = figure->A = figure->B = figure->C = 100;
    figures.Add(std::move(figure));
    figures.ApplyStretch(0.1, c.method, c.forward);
    const CFigure& f = *figures.GetFigure(0);
    // EXPECT_NEAR is used because the divisions give values with no exact binary form.
    for (double d : {f.L1, f.L2, f.L3, f.A, f.B, f.C}) EXPECT_NEAR(d, c.expected, 1e-9) << c.method << c.forward;
  }
}

}  // namespace
