/*
 * Checks the one-line text a form gives of itself. Each table case builds a CFigure of one kind
 * and sub-kind, sets its dimensions, asks for its description against a name table copied from the
 * built-in messages, and compares the whole text. A second test shortens or empties that name
 * table to show what a missing name turns into.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/messagetables.h"
#include "forms/figure.h"
#include "model/records.h"

namespace {

// The built-in names of the form kinds, as far as `count`.
CMessageTextArray Names(int count = 26) {
  // Names are looked up by index, so the copy keeps each name at the same index as in the built-in
  // table.
  const CMessageTextArray builtin = BuiltinMessageTable(kDopLineNamesSection);
  CMessageTextArray names;
  // The loop stops at whichever comes first, `count` or the table's end, so a count past the end
  // just yields the whole table.
  for (int i = 0; i < count && i < builtin.Count(); ++i) names.Add(i, builtin.GetEntry(i)->Text);
  return names;
}

// One case holds the constructor's inputs, the fields set after construction, and the full text
// the description must equal.
struct DescriptionCase {
  FigureKind kind;
  FigureSubKind subKind;
  const char* name;
  const char* name2;
  int count;
  // The expected texts show rounding that differs by kind: 12.34 prints as l1=12.3 and 7.56 as
  // R=7.6, while the polygon cut-outs keep 10.123 and 100.25 as they are.
  double l1, l2, l3, a, b, c;
  const char* expected;
};

constexpr auto kIn = FigureSubKind::Inward;
constexpr auto kOut = FigureSubKind::Outward;
constexpr auto kCut = FigureSubKind::CutOut;
constexpr auto kNone = FigureSubKind::None;

// The arc with sub-kind None still prints its dash with an empty word after it. A kind cast from
// 17, one past LampGroup's neighbours in this table, yields an empty description.
const DescriptionCase kCases[] = {
    {FigureKind::Triangle, kIn, "B", "", 0, 12.34, 0, 0, 50, 40, 30,
     "Треугольник-внутренний от угла: B(l1=12.3; l2=0; l3=0; A=50; B=40; C=30)"},
    {FigureKind::Triangle, kCut, "A", "C", 0, 1, 2, 3, 4, 5, 6,
     "Треугольник-вырез от угла: A(l1=1; l2=2; l3=3; A=4; B=5; C=6)"},
    {FigureKind::Rectangle, kOut, "C", "", 0, 20.05, 0, 0, 30.04, 10, 0,
     "Прямоугольник-внешний от угла: C(l1=20; l2=0; l3=0; A=30; B=10)"},
    {FigureKind::Arc, kOut, "A", "", 10, 20, 100, 120, 0, 0, 0,
     "Дуга-внешняя от угла: A Количество точек: 10(l1=20; l2=100; l3=120; A=0)"},
    {FigureKind::Arc, kNone, "A", "", 10, 20, 100, 120, 0, 0, 0,
     "Дуга- от угла: A Количество точек: 10(l1=20; l2=100; l3=120; A=0)"},
    {FigureKind::DeleteCorner, kNone, "C", "", 0, 0, 0, 0, 0, 0, 0, "Удален угол-C"},
    {FigureKind::CutCorner, kNone, "B", "", 0, 20, 30.06, 0, 0, 0, 0, "Срезанный угол-B(l1=20; l2=30.1)"},
    {FigureKind::CircleCutOut, kCut, "A", "B", 20, 10, 15, 7.56, 0, 0, 0, "Круг вырез от угла A(l1=10; l2=15; R=7.6)"},
    {FigureKind::FilmCut, kIn, "B", "E", 0, 10, 15, 0, 0, 0, 0, "Разрез полотна (X1=B; l1=10; X2=E; l2=15)"},
    {FigureKind::Level, kNone, "A", "C", 0, 5.5, 0, 0, 0, 0, 0, "Задание уровня (P1=A; P2=C; H=5.5)"},
    {FigureKind::CurvedSection, kNone, "A", "C", 0, 0, 0, 0, 0, 0, 0, "Криволинейный участок (P1=A; P2=C)"},
    {FigureKind::PolygonCutOut, kNone, "D", "", 5, 10.123, 20, 30.456, 0, 0, 0,
     "Многоугольный вырез от угла D (Количество углов=5; L1=10.123; L2=20; L3=30.456)"},
    {FigureKind::RoundCorner, kOut, "D", "", 6, 25, 25, 0, 0, 0, 0,
     "Скругленный угол-D, Количество точек: 6(l1=25; l2=25)"},
    {FigureKind::NewPoint, kNone, "B", "", 0, 40, 0, 0, 0, 0, 0, "Новая точка-B(l1=40)"},
    {FigureKind::EllipseCutOut, kCut, "A", "", 20, 1, 2, 3, 40, 30, 0,
     "Эллипс - вырез от угла A(l1=1; l2=2; l3=3; R1=40; R2=30)"},
    {FigureKind::ShiftSide, kNone, "B", "C", 0, -12.5, 0, 0, 0, 0, 0, "Сдвиг стороны (P1=B; P2=C; H=-12.5)"},
    {FigureKind::MinusCeiling, kNone, "A", "B", 0, 0, 0, 0, 0, 0, 0, "Минус потолок P1=A, P2=B"},
    {FigureKind::PolygonFromFile, kNone, "B", "E", 0, 100.25, 200, 300, 0, 0, 0,
     "Многоугольный вырез из файла от угла B ( ; L1=100.25; L2=200; L3=300)"},
    {FigureKind::LampGroup, kNone, "", "", 4, 0, 0, 0, 0, 0, 0, "Группа светильников (4шт)"},
    {static_cast<FigureKind>(17), kNone, "A", "", 0, 0, 0, 0, 0, 0, 0, ""},
};

class Description : public testing::TestWithParam<DescriptionCase> {};

TEST_P(Description, FollowsTheKindsPattern) {
  const DescriptionCase& c = GetParam();
  // The constructor takes only the first corner, kind, sub-kind and l1, so every other field is
  // set below and each case can drive all six dimensions.
  CFigure figure(c.name, c.kind, c.subKind, c.l1);
  figure.Name2 = c.name2;
  figure.Count = c.count;
  figure.L2 = c.l2;
  figure.L3 = c.l3;
  figure.A = c.a;
  figure.B = c.b;
  figure.C = c.c;
  EXPECT_EQ(figure.GetDescription(Names()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Description, testing::ValuesIn(kCases));

TEST(Description, MissingNameLeavesAnEmptyPiece) {
  CFigure figure("D", FigureKind::RoundCorner, kOut, 25);
  figure.L2 = 25;
  figure.Count = 6;
  // With only the first 22 names, the piece before ": 6" comes out empty, so that name sits at
  // index 22 or above. With no names at all, the kind's word is gone too, and only the fixed
  // punctuation and numbers remain.
  EXPECT_EQ(figure.GetDescription(Names(22)), "Скругленный угол-D, : 6(l1=25; l2=25)");
  EXPECT_EQ(figure.GetDescription(CMessageTextArray()), "-D, : 6(l1=25; l2=25)");
}

}  // namespace
