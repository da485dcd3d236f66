// The Windows-1251 code page, converted at the file boundary only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

// Every byte has a character; 0x98 (unassigned) maps to U+0098.
std::string Cp1251ToUtf8(std::string_view bytes);

// Characters without a Windows-1251 code, and bytes that are not valid UTF-8,
// become '?'.
std::string Utf8ToCp1251(std::string_view utf8);

// Length in Windows-1251 bytes, the unit of every stored length limit.
std::size_t Cp1251Length(std::string_view utf8);

// The characters of a text that Windows-1251 cannot store, each once, in the
// order they first appear; empty when the whole text can be stored.
std::string Cp1251Unstorable(std::string_view utf8);

// The byte-order mark that starts a UTF-8 file of ours.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A text file's bytes as UTF-8: after a byte-order mark they are UTF-8
// already (a malformed sequence becomes '?'), without one Windows-1251.
std::string DecodeTextFile(std::string_view bytes);
bool HasUtf8Bom(std::string_view bytes);

}  // namespace vx
