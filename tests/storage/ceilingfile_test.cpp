// The ceiling file's sections apart from the window: their layouts, old and
// current, and what makes a file damaged.
#include <gtest/gtest.h>

#include "model/records.h"

#include <set>
#include <string>
#include <vector>

#include "platform/codec.h"
#include "platform/textio.h"
#include "storage/ceilingfile.h"

namespace {

std::string Fixture(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(vx::ReadFileBytes(std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + name, bytes));
  return bytes;
}

vx::LineReader Reader(const std::string& utf8) { return vx::LineReader(vx::Utf8ToCp1251(utf8)); }

std::string Rest(vx::LineReader& file) {
  std::string all;
  std::string line;
  while (file.ReadLine(line)) all += line + "\n";
  return all;
}

TEST(CeilingFile, FixturesInTheCurrentLayoutReadAndWriteUnchanged) {
  for (const char* name : {"full.vx", "plain.vx", "user_seams.vx"}) {
    SCOPED_TRACE(name);
    const std::string bytes = Fixture(name);
    vx::LineReader in(bytes);
    CeilingFile file;
    ASSERT_TRUE(ReadCeilingFile(in, file));
    vx::TextWriter out;
    WriteCeilingFile(out, file.Header, file.Borrow());
    EXPECT_EQ(out.Bytes(), bytes);
  }
}

// A seam's stretch is a fraction; 1 or more can only be a percentage.
TEST(CeilingFile, SeamStretchOfOneOrMoreIsReadAsPercent) {
  const struct {
    const char* stored;
    double read;
  } cases[] = {{"0.07", 0.07}, {"7", 0.07}, {"1", 0.01}, {"0.999", 0.999}, {"0", 0}};
  for (const auto& c : cases) {
    const std::string record = std::string("AB\n0\n320\n") + c.stored + "\n" + c.stored + "\n1\n\n\n0\n0\n0\nyes\n";
    vx::LineReader in(record);
    CVectorShov seam;
    ASSERT_TRUE(seam.ReadFromFile(in)) << c.stored;
    EXPECT_DOUBLE_EQ(seam.KoefX, c.read) << c.stored;
    EXPECT_DOUBLE_EQ(seam.KoefY, c.read) << c.stored;
    EXPECT_TRUE(seam.ShiftUp);
  }
}

// The shift line says up only in the writer's own word; any other text, a
// capitalised "Yes" included, is a seam shifted down, not a damaged order.
// The writer's two words only: any other text there means the lines slipped.
TEST(CeilingFile, SeamShiftIsUpOnlyForYes) {
  const struct {
    const char* stored;
    bool ok;
    bool up;
  } cases[] = {{"yes", true, true}, {"no", true, false}, {"Yes", false, false},
               {"YES", false, false}, {"", false, false}, {"1", false, false}};
  for (const auto& c : cases) {
    const std::string record = std::string("AB\n0\n320\n0.07\n0.07\n1\n\n\n0\n0\n5\n") + c.stored + "\nnext\n";
    vx::LineReader in(record);
    CVectorShov seam;
    ASSERT_EQ(seam.ReadFromFile(in), c.ok) << c.stored;
    if (!c.ok) continue;
    EXPECT_EQ(seam.ShiftUp, c.up) << c.stored;
    EXPECT_EQ(Rest(in), "next\n") << c.stored;
  }
}

struct PartyCase {
  const char* name;
  const char* text;
  std::optional<bool> hasLogo;
  std::optional<bool> saveLogo;
  std::optional<std::string> logo;
  const char* next;
};

TEST(CeilingFile, PartyBlockLayouts) {
  const PartyCase cases[] = {
      {"current with a logo", "N\nP\nA\nT\nVer2\nNotEmptyLogo\nYes\n3\na\nb\nnext\n", true, true, "a\nb", "next"},
      {"current without", "N\nP\nA\nT\nVer2\nEmptyLogo\nNo\nnext\n", false, false, std::nullopt, "next"},
      {"flag and answer disagree", "N\nP\nA\nT\nVer2\nEmptyLogo\nYes\n0\n\nnext\n", false, true, "", "next"},
      {"Ver1 with a logo", "N\nP\nA\nT\nVer1\nYes\n2\nxy\nnext\n", true, true, "xy", "next"},
      {"Ver1 without", "N\nP\nA\nT\nVer1\nNo\nnext\n", true, false, std::nullopt, "next"},
      {"oldest", "N\nP\nA\nT\n4\n\r\n\r\n\nnext\n", std::nullopt, std::nullopt, "\r\n\r\n", "next"},
  };
  for (const PartyCase& c : cases) {
    SCOPED_TRACE(c.name);
    vx::LineReader in(c.text);
    PartyBlock block;
    ASSERT_TRUE(ReadManufacturerBlock(in, block));
    EXPECT_EQ(block.FullName + block.PrintName + block.Address + block.Tel, "NPAT");
    EXPECT_EQ(block.HasLogo, c.hasLogo);
    EXPECT_EQ(block.SaveLogo, c.saveLogo);
    EXPECT_EQ(block.Logo, c.logo);
    std::string next;
    in.ReadLine(next);
    EXPECT_EQ(next, c.next);
  }
}

TEST(CeilingFile, DamagedPartyBlocks) {
  for (const char* text : {"N\nP\nA\nT\nVer2\nNotEmptyLogo\nYes\n99\nshort\n", "N\nP\nA\nT\nVer2\nNotEmptyLogo\nYes\n-1\n",
                           "N\nP\nA\nT\nNotEmptyLogo\nYes\n", "N\nP\nA\nT\nVer2\n", "N\nP\n"}) {
    vx::LineReader in(text);
    PartyBlock block;
    EXPECT_FALSE(ReadDealerBlock(in, block)) << text;
  }
}

TEST(CeilingFile, OrderBlockLayouts) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<std::string> harpoon;
    std::optional<std::string> article;
    std::optional<std::string> commentClient;
    const char* comment;
  };
  const Case cases[] = {
      {"current", "1\nd\nc\na\nt\ncap\nid\nVer2\nВидимый\nart\ncc\ncp\n", "Видимый", "art", "cc", "cp"},
      {"Ver1", "1\nd\nc\na\nt\ncap\nid\nVer1\nart\ncc\ncp\n", std::nullopt, "art", "cc", "cp"},
      {"oldest", "1\nd\nc\na\nt\n\nart\nthe comment\n", std::nullopt, "art", std::nullopt, "the comment"},
      {"oldest without article", "1\nd\nc\na\nt\n\n\nthe comment\n", std::nullopt, std::nullopt, std::nullopt,
       "the comment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::LineReader in = Reader(c.text);
    OrderBlock block;
    ASSERT_TRUE(ReadOrderBlock(in, block));
    EXPECT_EQ(block.Harpoon, c.harpoon);
    EXPECT_EQ(block.Article, c.article);
    EXPECT_EQ(block.CommentClient, c.commentClient);
    EXPECT_EQ(block.Comment, c.comment);
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(CeilingFile, EllipseAndCuttingLayouts) {
  vx::LineReader current("Ver2\n123.5\n12\n300\n200\nInvert\n");
  EllipseBlock ellipse;
  ASSERT_TRUE(ReadEllipseBlock(current, ellipse));
  EXPECT_EQ(ellipse.CurveLength, 123.5);
  EXPECT_EQ(ellipse.CornerCount, 12);
  EXPECT_TRUE(ellipse.Invert);
  vx::LineReader older("5\n300\n200\nNoInvert\n");
  ASSERT_TRUE(ReadEllipseBlock(older, ellipse));
  EXPECT_FALSE(ellipse.CurveLength);
  EXPECT_EQ(ellipse.Radius1, "300");
  EXPECT_FALSE(ellipse.Invert);

  struct Case {
    const char* name;
    const char* text;
    const char* up;
    const char* down;
    bool offsets;
    std::optional<std::pair<double, double>> stretch;
    const char* oldStretch;
    int layout;
  };
  const Case cases[] = {
      {"current", "AB\nVer3\n1\n2\n3\n4\nVer3\n1\n0.07\n0,05\n5\n", "3", "4", true, std::make_pair(0.07, 0.05), "", 5},
      {"seam down, Ver2 stretch", "BC\nDown\n15\nVer2\n0.05\n0.04\n1\n", "0", "15", false, std::make_pair(0.05, 0.04),
       "", 1},
      {"seam up, oldest stretch", "BC\nUp\n15\nskipped\n7\n3\n", "15", "0", false, std::nullopt, "7", 3},
      {"layout 0, Ver2 stretch", "AB\nVer3\n0\n0\n0\n0\nVer2\n0\n0\n0\n", "0", "0", true,
       std::make_pair(0.0, 0.0), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::LineReader in(c.text);
    CuttingBlock block;
    ASSERT_TRUE(ReadCuttingBlock(in, block));
    EXPECT_EQ(block.OffsetUp, c.up);
    EXPECT_EQ(block.OffsetDown, c.down);
    EXPECT_EQ(block.OffsetP1.has_value(), c.offsets);
    EXPECT_EQ(block.Stretch, c.stretch);
    EXPECT_EQ(block.OldStretchText, c.oldStretch);
    EXPECT_EQ(block.LayoutType, c.layout);
    EXPECT_TRUE(in.AtEnd());
  }
  // Every layout's writer wrote one digit of 0 to 5 there: any other text
  // would silently become the first layout and change the film bought.
  for (const char* head : {"BC\nDown\n15\nVer2\n0.05\n0.04\n", "BC\nUp\n15\nskipped\n7\n"}) {
    for (const char* layout : {"six", "9", "7", "-1", "1,5", "", "01"}) {
      SCOPED_TRACE(std::string(head) + layout);
      vx::LineReader in(std::string(head) + layout + "\n");
      CuttingBlock block;
      EXPECT_FALSE(ReadCuttingBlock(in, block));
    }
  }
}

TEST(CeilingFile, CaptionsWithDecimalCommas) {
  const std::pair<const char*, const char*> cases[] = {
      {"M1, Белый, мат (320, X=0,07, Y=0,05)", "M1, Белый, мат (320, X=0.07, Y=0.05)"},
      {"M1, Белый (320, X=0,07, Y=0.05)", "M1, Белый (320, X=0.07, Y=0.05)"},
      {"M1, Белый (320, X=0.07, Y=0,05)", "M1, Белый (320, X=0.07, Y=0.05)"},
      {"M1, Белый (320,5)", "M1, Белый (320,5)"},
      {"X=", "X="},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeMaterialCaption(in), out) << in;
}

TEST(CeilingFile, CornerCoordinatesEndEarly) {
  const struct {
    const char* text;
    bool ok;
    std::size_t pairs;
  } cases[] = {
      {"1\n2\n3\n4\n5\n6\n7\n8\n", true, 3},  // no more than the corners
      {"1\n2\n\n4\n", true, 1},                // an empty line ends them
      {"", true, 0},
      {"1,5\n-2E-6\n", true, 1},                 // what the writer may write
      // No corner of a room is infinite, undefined or beyond its reach.
      {"INF\nNAN\n", false, 0},
      {"1\n-1e308\n", false, 0},
      {"10000000\n0\n", false, 0},
      {"1\n2\n3\n", false, 0},                   // a pair without its Y
      {"1\n2\nMF1\n4\n", false, 0},             // a text where a number belongs
      {"1\n\n", false, 0},                        // an empty Y
  };
  for (const auto& c : cases) {
    vx::LineReader in(c.text);
    std::vector<std::pair<double, double>> coordinates;
    EXPECT_EQ(ReadCornerCoordinates(in, 3, coordinates), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(coordinates.size(), c.pairs) << c.text;
    }
  }
}

// The full fixture split at its line ends (the logos' bytes hold some too):
// line n starts at Starts()[n - 1].
struct FullFixture {
  std::string bytes;
  std::vector<std::size_t> starts;
  FullFixture() : bytes(Fixture("full.vx")) {
    starts.push_back(0);
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] == '\n') starts.push_back(i + 1);
  }
  // The file without line n.
  std::string Without(std::size_t n) const { return bytes.substr(0, starts[n - 1]) + bytes.substr(starts[n]); }
  // Line n replaced by `text`.
  std::string Replaced(std::size_t n, const std::string& text) const {
    return bytes.substr(0, starts[n - 1]) + vx::Utf8ToCp1251(text) + "\n" + bytes.substr(starts[n]);
  }
  // The file up to the end of line n.
  std::string UpTo(std::size_t n) const { return bytes.substr(0, starts[n]); }
  std::size_t Lines() const { return starts.size() - 1; }
};

bool Reads(const std::string& bytes) {
  vx::LineReader in(bytes);
  CeilingFile file;
  return ReadCeilingFile(in, file);
}

// Damaged copies of a real order never read as a drawing: the lines slip,
// and a text lands where a count, a number or a block's own line belongs.
TEST(CeilingFile, DamagedVariantsOfTheFullFixtureAreRefused) {
  const FullFixture full;
  ASSERT_TRUE(Reads(full.bytes));
  // Line 157 is the optional multi-texture line, which older files lack.
  // Without line 156, the last seam's shift word, that line takes its place,
  // and "MF1" is no word the writer puts there.
  constexpr std::size_t kModeLine = 157;
  ASSERT_EQ(full.Without(kModeLine).size() + 4, full.bytes.size());
  for (std::size_t n = 1; n <= full.Lines(); ++n) EXPECT_EQ(Reads(full.Without(n)), n == kModeLine) << "line " << n;

  // Cut anywhere but right after a section (or a whole corner pair).
  const std::set<std::size_t> sections = {62, 105, 115, 119, 156, 157, 159, 161, 163, 165};
  std::set<std::size_t> whole;
  for (std::size_t n : sections) whole.insert(full.starts[n]);
  for (std::size_t size = 0; size < full.bytes.size(); ++size)
    EXPECT_EQ(Reads(full.bytes.substr(0, size)), whole.count(size) == 1) << "cut at byte " << size;

  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a text where a coordinate is", full.Replaced(162, "четыреста")},
      {"an empty X in the middle of the pairs", full.Replaced(160, "")},
      {"a lamp's place deleted", full.Without(104)},
      {"cut at byte 720", full.bytes.substr(0, 720)},
      {"lines left over at the end", full.bytes + "AB\n"},
      {"a corner pair too many", full.bytes + "1\n2\n"},
      {"left over after blank lines", full.bytes + "\n\n7\n"},
      {"an unknown line before the materials", full.Replaced(106, "Ver3MX")},
      {"a material's width that is no number", full.Replaced(110, "широкий")},
      {"a material block's switch that is neither yes nor no", full.Replaced(114, "1")},
      {"a piece's corner that is no number", full.Replaced(126, "x")},
      {"a form count that is no number", full.Replaced(63, "два")},
  };
  for (const auto& c : cases) EXPECT_FALSE(Reads(c.bytes)) << c.what;
}

// Files that end right after a section, or carry blank lines at the end,
// open as they did: what they hold is read, what they lack stays empty.
TEST(CeilingFile, ShortButWholeFilesStillRead) {
  const FullFixture full;
  const struct {
    std::size_t lastLine;
    int figures;
    bool multiBlock;
    bool userPieces;
    bool mode;
    std::size_t pairs;
  } cases[] = {
      {62, 0, false, false, false, 0},  {105, 2, false, false, false, 0}, {115, 2, true, false, false, 0},
      {156, 2, true, true, false, 0},   {157, 2, true, true, true, 0},    {161, 2, true, true, true, 2},
      {165, 2, true, true, true, 4},
  };
  for (const auto& c : cases) {
    for (const char* tail : {"", "\n", "\n  \n"}) {
      SCOPED_TRACE(std::to_string(c.lastLine) + " lines + \"" + tail + "\"");
      vx::LineReader in(full.UpTo(c.lastLine) + tail);
      CeilingFile file;
      ASSERT_TRUE(ReadCeilingFile(in, file));
      EXPECT_EQ(file.Lines.Count(), 5);
      EXPECT_EQ(file.Figures.Count(), c.figures);
      EXPECT_EQ(file.Header.MultiBlock.has_value(), c.multiBlock);
      EXPECT_EQ(file.UserPanels != nullptr, c.userPieces);
      EXPECT_EQ(file.Header.MultiMode.has_value(), c.mode);
      EXPECT_EQ(file.Header.Coordinates.size(), c.pairs);
    }
  }
  // Every older layout of the fixtures reads; so does a file converted to CR LF.
  for (const char* name : {"old_layouts.vx", "oldest_layouts.vx", "firm.vx", "full_crlf.vx", "plain.vx"})
    EXPECT_TRUE(Reads(Fixture(name))) << name;
}

TEST(CeilingFile, LongTextsReadBackWhole) {
  const std::string bytes = Fixture("plain.vx");
  vx::LineReader in(bytes);
  CeilingFile file;
  ASSERT_TRUE(ReadCeilingFile(in, file));
  file.Header.Order.Client = std::string(2000, 'x') + "%s\\n";
  file.Header.Cutting.Segment = "A1B12";
  vx::TextWriter out;
  WriteCeilingFile(out, file.Header, file.Borrow());
  vx::LineReader again(out.Bytes());
  CeilingFile back;
  ASSERT_TRUE(ReadCeilingFile(again, back));
  EXPECT_EQ(back.Header.Order.Client, file.Header.Order.Client);
  EXPECT_EQ(back.Header.Cutting.Segment, "A1B12");
}

TEST(CeilingFile, OptionalTailsMayBeMissing) {
  // Ends right after the line records: no forms, no blocks, no mode.
  std::string text = vx::Cp1251ToUtf8(Fixture("plain.vx"));
  text = text.substr(0, text.find("BC\n180\n") + 7);
  vx::LineReader in = Reader(text);
  CeilingFile file;
  ASSERT_TRUE(ReadCeilingFile(in, file));
  EXPECT_EQ(file.Lines.Count(), 2);
  EXPECT_EQ(file.Figures.Count(), 0);
  EXPECT_FALSE(file.Header.MultiBlock || file.Header.UserBlock || file.Header.MultiMode);
}

TEST(CeilingFile, DamagedFiles) {
  const std::string plain = vx::Cp1251ToUtf8(Fixture("plain.vx"));
  const std::pair<const char*, const char*> replaced[] = {
      {"\n5\n2\nAB", "\nfive\n2\nAB"},                // corner count not a number
      {"\n5\n2\nAB", "\n-5\n2\nAB"},                  // negative
      {"\n5\n2\nAB", "\n3201\n2\nAB"},                // more corners than any drawing has
      {"\n5\n2\nAB", "\n5\n2000000000\nAB"},          // more lines than the file holds
      {"180\n0\nVer3MF", "180\nnull\nVer3MF"},          // form count not a number
      {"180\n0\nVer3MF", "180\n7\nVer3MF"},             // more forms than the file holds
      {"0\n3\n0\n0\nNoInvert", "0\nthree\n0\n0\nNoInvert"},  // ellipse corners
      {"Ver3MF\n0\nno", "Ver3MF\nnone\nno"},            // material count
      {"Сидоров\n", ""},                                    // a line missing: the count lines shift
  };
  for (const auto& [from, to] : replaced) {
    SCOPED_TRACE(from);
    std::string text = plain;
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(from).size(), to);
    vx::LineReader in = Reader(text);
    CeilingFile file;
    EXPECT_FALSE(ReadCeilingFile(in, file));
  }
  // Cut short anywhere before the forms.
  for (std::size_t size = 0; size < plain.find("BC\n180\n"); size += 7) {
    vx::LineReader in = Reader(plain.substr(0, size));
    CeilingFile file;
    EXPECT_FALSE(ReadCeilingFile(in, file)) << size;
  }
}

TEST(CeilingFile, UserPieceBlock) {
  const std::string bytes = Fixture("full.vx");
  vx::LineReader in(bytes);
  CeilingFile file;
  ASSERT_TRUE(ReadCeilingFile(in, file));
  ASSERT_TRUE(file.UserPanels);
  const CUserPolotno& piece = *file.UserPanels->GetPiece(0);
  EXPECT_EQ(piece.OutlineCopy.Count(), 4);
  EXPECT_EQ(piece.OutlineCopy.GetPoint(2)->Name, "C");
  EXPECT_EQ(piece.MaterialIndex, 0);
  ASSERT_EQ(piece.Seams.Count(), 1);
  EXPECT_EQ(piece.Seams.GetSeam(0)->Name, "AF");
  EXPECT_EQ(piece.Seams.DefaultSeam->MaterialIndex, -1);
  EXPECT_TRUE(piece.Contours.Empty());

  // The block is read even after an empty user-material list, so its lines
  // are never taken for corner coordinates.
  EXPECT_EQ(file.UserMaterials.Count(), 0);
  EXPECT_EQ(file.Header.Coordinates.size(), 4u);

  for (const char* damaged : {"Ver3MFUser\nx\n", "Ver3MFUser\n1\n-1\n", "Ver3MFUser\n1\n1\n0\n0\n0\n0\n",
                              "Ver3MFUser\n1\n0\n0\n1\nAB\n"}) {
    vx::LineReader block(damaged);
    CUserPolotnoArray pieces;
    EXPECT_FALSE(pieces.ReadFromFile(block)) << damaged;
    EXPECT_TRUE(pieces.Empty());
  }
  vx::LineReader absent("MF0\n");
  CUserPolotnoArray none;
  EXPECT_TRUE(none.ReadFromFile(absent));
  EXPECT_EQ(Rest(absent), "MF0\n");
}

}  // namespace
