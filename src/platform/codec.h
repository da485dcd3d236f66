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

}  // namespace vx
