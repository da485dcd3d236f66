/*
 * Checks conversion between UTF-8 and Windows-1251 bytes. Every byte must map to its code point
 * and back, and Russian text must round-trip. Anything that cannot be converted becomes a question
 * mark, characters that cannot be stored are listed, and a text file's decoding is chosen by its
 * byte order mark.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/codec.h"

namespace {

// The code points of bytes 0x80..0xFF, taken from a published Windows-1251
// table (0x98 is unassigned and passes through as U+0098).
const std::vector<std::uint32_t> kExpectedHigh = {
      0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
      0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
      0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
      0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
      0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
      0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
      0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
      0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
      0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
      0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
      0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
      0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
      0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
      0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
      0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Encodes a code point as UTF-8 in one, two or three bytes, enough for every table value since all
// are below 0x10000.
std::string Utf8Of(std::uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Bytes below 0x80 map to themselves; the rest are found in the table at byte minus 0x80, and each
// must return as one byte.
TEST(Codec, EveryByteDecodesToItsCodePointAndBack) {
  for (int b = 0; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    std::uint32_t cp = b < 0x80 ? static_cast<std::uint32_t>(b) : kExpectedHigh[static_cast<std::size_t>(b - 0x80)];
    std::string utf8 = vx::Cp1251ToUtf8(byte);
    EXPECT_EQ(utf8, Utf8Of(cp)) << "byte " << b;
    EXPECT_EQ(vx::Utf8ToCp1251(utf8), byte) << "byte " << b;
    EXPECT_EQ(vx::Cp1251Length(utf8), 1u) << "byte " << b;
  }
}

TEST(Codec, RussianTextRoundTrips) {
  const std::string text = "Файл поврежден! Открыть не возможно! №5 «ёЁ» €";
  std::string bytes = vx::Utf8ToCp1251(text);
  // Cp1251Length counts one byte for each character of the text.
  EXPECT_EQ(bytes.size(), vx::Cp1251Length(text));
  EXPECT_EQ(vx::Cp1251ToUtf8(bytes), text);
  EXPECT_EQ(static_cast<unsigned char>(vx::Utf8ToCp1251("А")[0]), 0xC0);
  EXPECT_EQ(static_cast<unsigned char>(vx::Utf8ToCp1251("я")[0]), 0xFF);
}

TEST(Codec, UnmappableAndMalformedBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string bytes;
  } cases[] = {
      {"\xE4\xB8\xAD", "?"},            // a CJK character has no code
      {"a\xF0\x9F\x98\x80" "b", "a?b"},  // nor has an emoji
      {"\xC3", "?"},                    // cut short
      {"\xC3(", "?("},                  // bad continuation
      {"\xC0\xAF", "?"},                // overlong
      {"\xED\xA0\x80", "?"},            // surrogate
      {"\xFF", "?"},
  };
  // Each bad character or sequence yields one question mark, the four-byte emoji included. After a
  // bad continuation only the lead byte is replaced, so the ( survives.
  for (const auto& c : cases) EXPECT_EQ(vx::Utf8ToCp1251(c.utf8), c.bytes) << c.utf8;
}

TEST(Codec, UnstorableCharactersAreListedOnceInOrder) {
  struct Case {
    std::string utf8;
    std::string unstorable;
  } cases[] = {
      {"Иванов «ёЁ» №5 €", ""},
      {"Café Zoë", "éë"},
      {"éé ✓ é", "é✓"},
      {"a\xC3(", "\xEF\xBF\xBD"},  // a malformed byte shows as the replacement character
  };
  // Each character with no byte appears once, in order of first use, so é, ✓, é gives é✓;
  // malformed input shows as U+FFFD.
  for (const auto& c : cases) EXPECT_EQ(vx::Cp1251Unstorable(c.utf8), c.unstorable) << c.utf8;
}

TEST(Codec, TextFilesDecodeByTheirByteOrderMark) {
  // Without the UTF-8 mark the text is read as code page bytes. With it the rest is read as UTF-8
  // and malformed bytes become question marks, and a cut-short mark is read as code page bytes.
  EXPECT_EQ(vx::DecodeTextFile(vx::Utf8ToCp1251("Путь")), "Путь");
  EXPECT_EQ(vx::DecodeTextFile("\xEF\xBB\xBF" "Café ✓"), "Café ✓");
  // Malformed UTF-8 after the mark does not pass into the program.
  EXPECT_EQ(vx::DecodeTextFile("\xEF\xBB\xBF" "a\xFF" "b"), "a?b");
  EXPECT_EQ(vx::DecodeTextFile("\xEF\xBB"), vx::Cp1251ToUtf8("\xEF\xBB"));
}


}  // namespace
