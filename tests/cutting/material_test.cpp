/*
 * Tests for CMaterial captions, CMaterialArray lookups, reading and writing the INI catalogue, and
 * the material block of a ceiling file. Most cases start from the WhiteMatt record and compare
 * exact strings or parsed values. Catalogue text goes through Ini, which converts it to cp1251
 * before parsing. Save and write tests read their own output back to check that the list comes
 * through unchanged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/records.h"
#include "platform/codec.h"
#include "platform/inifile.h"
#include "platform/textio.h"

namespace {

// Its width of 130 and coefficients of 0.05 are also the defaults that a missing catalogue section
// gets, and 0.05 shows as 5% in percent form.
CMaterial WhiteMatt() {
  CMaterial m;
  m.ID = "A-1";
  m.Name = "Белый мат";
  m.Width = 130;
  m.KoefX = 0.05;
  m.KoefY = 0.05;
  return m;
}

TEST(MaterialCaption, Forms) {
  const CMaterial m = WhiteMatt();
  // Each row gives the width, koef and percent flags. Percent matters only when koef is on. The
  // parentheses are dropped only when width and koef are both off; with width alone off they stay,
  // with an empty width.
  const struct {
    bool width, koef, percent;
    const char* caption;
  } cases[] = {
      {true, true, false, "A-1, Белый мат (130, X=0.05, Y=0.05)"},
      {true, true, true, "A-1, Белый мат (130, X=5%, Y=5%)"},
      {false, true, false, "A-1, Белый мат (, X=0.05, Y=0.05)"},
      {true, false, false, "A-1, Белый мат (130)"},
      {true, false, true, "A-1, Белый мат (130)"},
      {false, false, true, "A-1, Белый мат"},
  };
  for (const auto& c : cases) EXPECT_EQ(m.GetCaption(c.width, c.koef, c.percent), c.caption);
  // GetFullCaption puts the ID in parentheses first and leaves no space before the bracket; its
  // flag chooses percent form.
  EXPECT_EQ(m.GetFullCaption(false), "(A-1) Белый мат(130, X=0.05, Y=0.05)");
  EXPECT_EQ(m.GetFullCaption(true), "(A-1) Белый мат(130, X=5%, Y=5%)");
  EXPECT_EQ(m.GetPrintCaption("Ширина"), "Белый мат, Ширина=130");
}

TEST(MaterialCaption, EmptyPartsAndPercentRounding) {
  CMaterial m = WhiteMatt();
  // An empty ID or name drops its comma from GetCaption, but GetPrintCaption still keeps the
  // leading ", ".
  m.ID.clear();
  m.Name = "Сатин";
  EXPECT_EQ(m.GetCaption(true, true, false), "Сатин (130, X=0.05, Y=0.05)");
  m.ID = "A-1";
  m.Name.clear();
  EXPECT_EQ(m.GetCaption(true, true, false), "A-1 (130, X=0.05, Y=0.05)");
  EXPECT_EQ(m.GetPrintCaption("W"), ", W=130");
  // 0.065 shows as 6.5% while 0.05 stays 5%, so percent form has no trailing zeros.
  m.KoefX = 0.065;
  EXPECT_EQ(m.GetCaption(false, true, true), "A-1 (, X=6.5%, Y=5%)");
}

TEST(MaterialList, IndexOfCaptionFindsEveryFormFirstWins) {
  CMaterialArray list;
  // Two identical A-1 records check that the lowest index wins; B-2 at index 2 must match every
  // caption form.
  list.Add(std::make_unique<CMaterial>(WhiteMatt()));
  list.Add(std::make_unique<CMaterial>(WhiteMatt()));
  auto other = std::make_unique<CMaterial>(WhiteMatt());
  other->ID = "B-2";
  list.Add(std::move(other));
  for (const char* form : {"B-2, Белый мат (130, X=0.05, Y=0.05)", "(B-2) Белый мат(130, X=0.05, Y=0.05)",
                           "B-2, Белый мат (, X=0.05, Y=0.05)", "B-2, Белый мат (130)", "B-2, Белый мат"})
    EXPECT_EQ(list.IndexOfCaption(form, 0), 2) << form;
  EXPECT_EQ(list.IndexOfCaption("A-1, Белый мат", 0), 0);
  // The percent caption is found only when the second argument is 1; with 0 the search gives -1.
  EXPECT_EQ(list.IndexOfCaption("B-2, Белый мат (130, X=5%, Y=5%)", 1), 2);
  EXPECT_EQ(list.IndexOfCaption("B-2, Белый мат (130, X=5%, Y=5%)", 0), -1);
  EXPECT_EQ(list.IndexOfId("B-2"), 2);
  EXPECT_EQ(list.FindById("C"), nullptr);
  // Of the duplicate names, the first record's pointer comes back.
  EXPECT_EQ(list.FindByName("Белый мат"), list.GetMaterial(0));
  EXPECT_EQ(list.GetIdAt(2), "B-2");
}

// Test text is UTF-8, so it is converted to cp1251 bytes before parsing.
vx::IniFile Ini(const std::string& utf8) { return vx::IniFile::FromBytes(vx::Utf8ToCp1251(utf8)); }

TEST(MaterialCatalogue, LoadDefaultsAndAppends) {
  // Material1 is absent, Material2 has an unparsable Koef, Material3 sets only Koef, and Material0
  // writes Koef with a decimal comma.
  const vx::IniFile ini = Ini(
      "[Materials]\nCount=4\n[Material0]\nID=A-1\nName=Белый мат\nWidth=320\nKoef=0,07\nKoefY=0.06\n"
      "[Material2]\nKoef=abc\n[Material3]\nKoef=0.07\n");
  CMaterialArray list;
  list.LoadFromIni(ini);
  ASSERT_EQ(list.Count(), 4);
  const CMaterial& first = *list.GetMaterial(0);
  EXPECT_EQ(first.Name, "Белый мат");
  EXPECT_EQ(first.Width, 320);
  // "0,07" parses as 0.07. Material3 shows that Koef also sets KoefY when no KoefY key is given.
  EXPECT_EQ(first.KoefX, 0.07);
  EXPECT_EQ(first.KoefY, 0.06);
  // WorkWidth is not part of the catalogue and stays 0.
  EXPECT_EQ(first.WorkWidth, 0);
  const CMaterial& missing = *list.GetMaterial(1);
  EXPECT_EQ(missing.ID, "");
  // A missing section gives an empty ID, width 130 and both coefficients 0.05; an unparsable Koef
  // also falls back to 0.05.
  EXPECT_EQ(missing.Width, 130);
  EXPECT_EQ(missing.KoefX, 0.05);
  EXPECT_EQ(missing.KoefY, 0.05);
  EXPECT_EQ(list.GetMaterial(2)->KoefX, 0.05);
  EXPECT_EQ(list.GetMaterial(3)->KoefY, 0.07);

  // A second load appends rather than replaces: 4 + 4 = 8.
  list.LoadFromIni(ini);
  EXPECT_EQ(list.Count(), 8);
}

TEST(MaterialCatalogue, NoCatalogueSectionOrAbsurdCount) {
  CMaterialArray list;
  // Only the Materials section is read; the Base and Factura sections add nothing.
  list.LoadFromIni(Ini("[Base]\nCount=3\n[Factura0]\nName=x\n"));
  EXPECT_TRUE(list.Empty());
  // A damaged count must not make the program build millions of records:
  // no more materials than the file holds.
  list.LoadFromIni(Ini("[Materials]\nCount=2000000000\n"));
  EXPECT_EQ(list.Count(), 0);
  // The count is capped at one past the highest numbered section. The lowercase material2 still
  // matches, giving 3, while Material9x is not a number and is ignored.
  list.LoadFromIni(Ini("[Materials]\nCount=900000000\n[Material0]\nName=a\n[material2]\nName=c\n[Material9x]\n"));
  EXPECT_EQ(list.Count(), 3);
}

TEST(MaterialCatalogue, SaveThenLoadGivesTheSameList) {
  CMaterialArray list;
  list.Add(std::make_unique<CMaterial>(WhiteMatt()));
  auto gloss = std::make_unique<CMaterial>();
  gloss->ID = "G-5";
  // The quotes in the name check that quoting survives a save and load.
  gloss->Name = "Глянец \"люкс\"";
  gloss->Width = 550;
  gloss->KoefX = 0.065;
  gloss->KoefY = 0.07;
  list.Add(std::move(gloss));
  vx::IniFile ini;
  list.SaveToIni(ini);
  EXPECT_NE(ini.ToBytes().find("Width=550"), std::string::npos);

  CMaterialArray back;
  back.LoadFromIni(vx::IniFile::FromBytes(ini.ToBytes()));
  ASSERT_EQ(back.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    // The full caption compares the name, width and both coefficients in one go.
    EXPECT_EQ(back.GetMaterial(i)->GetFullCaption(false), list.GetMaterial(i)->GetFullCaption(false));
    EXPECT_EQ(back.GetMaterial(i)->ID, list.GetMaterial(i)->ID);
  }
}

TEST(MaterialBlock, WritesTheCeilingFileBlock) {
  CMaterialArray list;
  auto m = std::make_unique<CMaterial>(WhiteMatt());
  m->WorkWidth = 139.1;
  list.Add(std::move(m));
  vx::TextWriter out;
  list.WriteToFile(out, true, -1);
  // The block holds the header, the count, then ID, name, width, work width, KoefX and KoefY for
  // each material, then the yes/no multi flag and the binding.
  EXPECT_EQ(vx::Cp1251ToUtf8(out.Bytes()), "Ver3MF\n1\nA-1\nБелый мат\n130\n139.1\n0.05\n0.05\nyes\n-1\n");

  // The trailing MF0 line checks that reading stops exactly at the end of the block.
  vx::LineReader in(out.Bytes() + "MF0\n");
  CMaterialArray back;
  bool multi = false;
  int binding = 0;
  ASSERT_TRUE(back.ReadFromFile(in, multi, binding));
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.GetMaterial(0)->WorkWidth, 139.1);
  EXPECT_TRUE(multi);
  EXPECT_EQ(binding, -1);
  std::string next;
  in.ReadLine(next);
  EXPECT_EQ(next, "MF0");
}

TEST(MaterialBlock, AbsentEmptyAndDamagedBlocks) {
  CMaterialArray list;
  bool multi = false;
  int binding = 0;
  // Another header means no block: the result is true and the header line is left to be read
  // again.
  vx::LineReader absent("Ver3MFUser\n0\n");
  EXPECT_TRUE(list.ReadFromFile(absent, multi, binding));
  std::string line;
  absent.ReadLine(line);
  EXPECT_EQ(line, "Ver3MFUser");

  // With no materials, the flag and the binding are still read.
  vx::LineReader empty("Ver3MF\n0\nno\n1\n");
  EXPECT_TRUE(list.ReadFromFile(empty, multi, binding));
  EXPECT_FALSE(multi);
  EXPECT_EQ(binding, 1);

  // Damaged cases: a non-numeric count, a negative count, a count of 2 with only one material, and
  // a non-numeric binding.
  for (const char* damaged : {"Ver3MF\nx\n", "Ver3MF\n-1\nno\n0\n", "Ver3MF\n2\nA\nB\n130\n0\n0.05\n0.05\nno\n0\n",
                              "Ver3MF\n0\nno\nlast\n"}) {
    vx::LineReader in(damaged);
    EXPECT_FALSE(list.ReadFromFile(in, multi, binding)) << damaged;
  }
  // None of the reads above adds a material, the failed ones included.
  EXPECT_TRUE(list.Empty());
}

}  // namespace

namespace {

// A fresh install can lay out a ceiling with what it ships.
TEST(MaterialCatalogue, ShippedCatalogueLoads) {
  CMaterialArray list;
  // This is the catalogue shipped in the source data folder; every width must lie in 130..550 and
  // every KoefY in (0, 0.1).
  list.LoadFromIni(vx::IniFile(std::string(VELARIX_SOURCE_DATA_DIR) + "/Factura.ini"));
  ASSERT_GE(list.Count(), 3);
  for (const CMaterial* m : list) {
    EXPECT_GE(m->Width, 130) << m->ID;
    EXPECT_LE(m->Width, 550) << m->ID;
    EXPECT_GT(m->KoefY, 0) << m->ID;
    EXPECT_LT(m->KoefY, 0.1) << m->ID;
  }
  EXPECT_EQ(list.GetMaterial(0)->Name, "Матовый белый");
}

}  // namespace
