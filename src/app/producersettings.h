// The producer settings file in its plain form: the keys it holds and the
// logos stored inside it as hex chunks. GUI-free and file-free, so tests and
// the fuzzer call it directly.
#pragma once

#include <string>
#include <string_view>

#include "app/mainstate.h"
#include "platform/inifile.h"

// A plain settings file is usable only when [Dialer] holds a key: anything
// else is a file that did not decipher, or not the producer's file.
bool IsProducerSettingsFile(const vx::IniFile& ini);

// The keys of the file into `out` (logos and their digests aside); a key
// missing or unreadable gives its default.
void ReadProducerSettings(const vx::IniFile& ini, ProducerSettings& out);

// The keys the settings dialog owns, in the order it writes them.
void WriteDialogSettings(vx::IniFile& ini, const ProducerSettings& s);

// A picture's bitmap file bytes as [section] Count and Pic0.. chunks of 1023
// bytes, the section erased first.
void WritePictureToIni(vx::IniFile& ini, std::string_view section, std::string_view bytes);
// The chunks joined again; false when the section holds none or a chunk is
// not hex (a damaged logo).
bool ReadPictureFromIni(const vx::IniFile& ini, std::string_view section, std::string& bytes);

// Cache file and digest key of the two logo sections.
inline constexpr std::string_view kProducerLogoSection = "IspolnitelLogo";
inline constexpr std::string_view kDealerLogoSection = "DialerLogo";
