// The ceiling file's sections apart from the window: their layouts, old and
// current, and what makes a file damaged.
#include <gtest/gtest.h>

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
      {"any other layout text", "AB\nVer3\n0\n0\n0\n0\nVer3\n0\n0\n0\nsix\n", "0", "0", true, std::make_pair(0.0, 0.0),
       "", 0},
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
  const std::pair<const char*, std::size_t> cases[] = {
      {"1\n2\n3\n4\n5\n6\n7\n8\n", 3},  // no more than the corners
      {"1\n2\n\n4\n", 1},                // an empty line ends them
      {"1\n2\n3\n", 1},                  // a pair without its Y is left out
      {"", 0},
  };
  for (const auto& [text, pairs] : cases) {
    vx::LineReader in(text);
    std::vector<std::pair<double, double>> coordinates;
    ReadCornerCoordinates(in, 3, coordinates);
    EXPECT_EQ(coordinates.size(), pairs) << text;
  }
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
  EXPECT_EQ(piece.Seams.GetSeam(0)->Name, "AB");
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
