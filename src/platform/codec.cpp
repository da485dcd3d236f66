/*
 * Converts text between Windows-1251 bytes and UTF-8. kHigh gives the code point of each byte from
 * 0x80 up, and ReverseTable inverts it for the way back. A single UTF-8 decoder, NextCodePoint,
 * drives every direction that reads UTF-8: conversion to Windows-1251, the stored-length count,
 * the search for unstorable characters, and the reading of files with a byte-order mark. A
 * malformed step costs no more than one output '?' and always moves forward, so every loop ends.
 */
#include "platform/codec.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace vx {

namespace {

// Code points of the bytes 0x80 to 0xFF.
constexpr std::array<std::uint16_t, 128> kHigh = {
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

// Writes cp as one to four UTF-8 bytes, chosen by range; example: U+00E9 gives 0xC3 0xA9 (0xE9 >>
// 6 = 3 under the 0xC0 lead, 0xE9 & 0x3F = 0x29 under the 0x80 mark).
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

const std::unordered_map<std::uint32_t, char>& ReverseTable() {
  // Built once, on the first call, by inverting kHigh: each code point maps back to the byte 0x80
  // plus its index.
  static const std::unordered_map<std::uint32_t, char> table = [] {
    std::unordered_map<std::uint32_t, char> t;
    for (std::size_t i = 0; i < kHigh.size(); ++i) t[kHigh[i]] = static_cast<char>(0x80 + i);
    return t;
  }();
  return table;
}

// Decodes one UTF-8 sequence at s[i]; returns false for a malformed one
// (overlong, surrogate, out of range, cut short) and advances past one byte.
bool NextCodePoint(std::string_view s, std::size_t& i, std::uint32_t& cp) {
  auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  }
  int extra = 0;
  std::uint32_t min = 0;
  // The lead byte fixes how many continuation bytes follow, its payload bits, and the smallest
  // code point that length may carry; bytes 0x80 to 0xBF and 0xF8 up lead nothing.
  if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F, min = 0x80;
  else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F, min = 0x800;
  else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07, min = 0x10000;
  else {
    ++i;
    return false;
  }
  // Cut short: the last continuation byte would lie past the end of the text.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // A sequence of well-formed bytes is passed over whole even when the test below refuses it: the
  // overlong C1 81 yields 0x41, below 0x80, and still moves i by two.
  i += static_cast<std::size_t>(extra) + 1;
  return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  // Each high byte becomes two or three UTF-8 bytes, so twice the size is only a starting
  // capacity, not a bound.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80) out += c;
    else AppendUtf8(out, kHigh[b - 0x80]);
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto& reverse = ReverseTable();
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::uint32_t cp = 0;
    // One '?' is written for each failed decoding step, whether it skipped one byte or one refused
    // sequence.
    if (!NextCodePoint(utf8, i, cp)) {
      out += '?';
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      auto it = reverse.find(cp);
      out += it == reverse.end() ? '?' : it->second;
    }
  }
  return out;
}

std::size_t Cp1251Length(std::string_view utf8) {
  std::size_t n = 0;
  std::size_t i = 0;
  std::uint32_t cp = 0;
  while (i < utf8.size()) {
    // One count per decoding step, the same steps Utf8ToCp1251 takes, each of which writes one
    // byte; so the result equals the size of that function's output.
    NextCodePoint(utf8, i, cp);
    ++n;
  }
  return n;
}

std::string Cp1251Unstorable(std::string_view utf8) {
  std::string found;
  const auto& reverse = ReverseTable();
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    std::uint32_t cp = 0;
    const bool valid = NextCodePoint(utf8, i, cp);
    // ASCII and the characters that have a byte in the table can be stored.
    if (valid && (cp < 0x80 || reverse.count(cp))) continue;
    // A malformed byte is shown as the replacement character.
    const std::string character = valid ? std::string(utf8.substr(start, i - start)) : std::string("\xEF\xBF\xBD");
    // Added only if not already present, which keeps the order of first appearance.
    if (found.find(character) == std::string::npos) found += character;
  }
  return found;
}

// substr stops at the end, so input shorter than the mark compares unequal.
bool HasUtf8Bom(std::string_view bytes) { return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom; }

std::string DecodeTextFile(std::string_view bytes) {
  if (!HasUtf8Bom(bytes)) return Cp1251ToUtf8(bytes);
  bytes.remove_prefix(kUtf8Bom.size());
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t start = i;
    std::uint32_t cp = 0;
    // Valid sequences are copied verbatim, not re-encoded.
    if (NextCodePoint(bytes, i, cp)) out.append(bytes.substr(start, i - start));
    else out += '?';
  }
  return out;
}

}  // namespace vx
