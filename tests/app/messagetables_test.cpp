/*
 * Tests the built-in message tables that BuiltinMessageTable returns for each section name,
 * lookups with GetMessageText and GetText, and placeholder filling with FormatText and
 * FormatTemplate. Each table is checked for its size, for keys that equal their positions, for its
 * known empty entries and for an empty result past the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/messagetables.h"

namespace {

struct TableCase {
  std::string_view section;
  int count;
  // Keys whose built-in text is empty; a lookup there returns the same empty string as a missing
  // key.
  std::vector<int> emptyPositions;
};

class BuiltinTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(BuiltinTables, HaveTheirCountKeysAndGaps) {
  const TableCase c = GetParam();
  CMessageTextArray table = BuiltinMessageTable(c.section);
  ASSERT_EQ(table.Count(), c.count);
  for (int i = 0; i < table.Count(); ++i) EXPECT_EQ(table.GetEntry(i)->Key, i);
  for (int i : c.emptyPositions) EXPECT_EQ(GetMessageText(&table, i), "") << i;
  // count is one past the last key, so it reads as empty, while the last real key, count minus
  // one, has text.
  EXPECT_EQ(GetMessageText(&table, c.count), "");
  EXPECT_NE(GetMessageText(&table, c.count - 1), "");
}

INSTANTIATE_TEST_SUITE_P(Sections, BuiltinTables,
                         ::testing::Values(TableCase{kMessageCaptionsSection, 9, {7}},
                                           TableCase{kMessageTextsSection, 196, {7, 8, 10, 13, 17, 66, 77, 102, 107, 189}},
                                           TableCase{kDopLineNamesSection, 26, {}}));

TEST(BuiltinTables, OtherSectionNamesAreEmpty) {
  EXPECT_EQ(BuiltinMessageTable("MessageText").Count(), 0);  // one "e" only
  EXPECT_EQ(BuiltinMessageTable("").Count(), 0);
  // A null table reads as empty instead of failing.
  EXPECT_EQ(GetMessageText(nullptr, 0), "");
}

TEST(BuiltinTables, LineBreaksAreRealLineFeeds) {
  CMessageTextArray texts = BuiltinMessageTable(kMessageTextsSection);
  const std::string m1 = GetMessageText(&texts, 1);
  EXPECT_EQ(m1, "Артикул для материала не указан!\nХотите указать его?");
  // No backslash remains, so escaped line breaks in the table became real line feeds.
  EXPECT_EQ(m1.find('\\'), std::string::npos);
  const std::string m19 = GetMessageText(&texts, 19);
  EXPECT_EQ(std::count(m19.begin(), m19.end(), '\n'), 2);
  EXPECT_NE(GetMessageText(&texts, 87).find("Треугольник  %s"), std::string::npos);
}

TEST(FormatText, FillsThePlaceholderLiterally) {
  CMessageTextArray texts = BuiltinMessageTable(kMessageTextsSection);
  // The argument text is copied into %s unchanged.
  EXPECT_EQ(FormatText(texts, 93, "AB"), "Угол AB не найден!\nПроверьте правильность ввода стороны.");
  // An argument that looks like a format stays as it is.
  EXPECT_EQ(FormatText(texts, 90, "/tmp/100%s %d%n.vx"),
            "Сохранить текущие изменения в файле /tmp/100%s %d%n.vx?");
  // Key 107 has empty text and key 500 is missing; both format to an empty string.
  EXPECT_EQ(FormatText(texts, 107, "x"), "");
  EXPECT_EQ(FormatText(texts, 500, "x"), "");
}

TEST(FormatText, TemplatesFromLanguageFilesCannotBreakIt) {
  CMessageTextArray table;
  table.Add(0, "100% готово: %s, %d, %n%%");
  table.Add(1, "%s и %s");
  // Only the first %s is replaced; %d, %n and %% stay exactly as written.
  EXPECT_EQ(FormatText(table, 0, "AB"), "100% готово: AB, %d, %n%%");
  // A second %s with no argument for it becomes empty.
  EXPECT_EQ(FormatText(table, 1, "A"), "A и ");
  EXPECT_EQ(FormatTemplate("Выбранная фактура: %s\nШирина полотна: %s см", {"MSD", "320"}),
            "Выбранная фактура: MSD\nШирина полотна: 320 см");
}

TEST(GetText, FindsTheFirstEntryWithTheKey) {
  CMessageTextArray table;
  table.Add(5, "first");
  table.Add(2, "two");
  table.Add(5, "second");
  // With duplicate keys, GetText returns the first entry added. GetMessageText indexes by position
  // instead: position 1 holds key 2, so it returns "two" although no key 1 exists.
  EXPECT_EQ(GetText(table, 5), "first");
  EXPECT_EQ(GetText(table, 3), "");
  EXPECT_EQ(GetMessageText(&table, 1), "two");
}

}  // namespace
