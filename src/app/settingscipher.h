// The producer settings file is stored enciphered: AES-192 in CBC mode, key
// and initial vector made from a pass phrase. The output is exactly as long as
// the input: a final partial block is XORed with the encrypted chaining value
// instead of being padded. The plain text stays in memory.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The pass phrase every reader and writer of the settings file uses.
inline constexpr std::string_view kSettingsPassPhrase = "Velarix-Producer-Settings";

// The 24-byte key: SHA-1 of the pass phrase followed by four zero bytes.
std::array<std::uint8_t, 24> SettingsKey(std::string_view passPhrase);
// The initial vector: sixteen zero bytes encrypted under the key.
std::array<std::uint8_t, 16> SettingsInitialVector(std::string_view passPhrase);

std::string EncipherSettings(std::string_view plain, std::string_view passPhrase = kSettingsPassPhrase);
std::string DecipherSettings(std::string_view cipher, std::string_view passPhrase = kSettingsPassPhrase);

// Enciphers a whole file into `target`, replacing it only when complete;
// false with a message in `error` on any failure.
bool EncryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 std::string_view passPhrase = kSettingsPassPhrase, std::string* error = nullptr);

// Each byte as two lowercase hex digits, in order.
std::string BytesToHex(std::string_view bytes);
// The SHA-1 digest of the bytes as 40 lowercase hex digits.
std::string Sha1Hex(std::string_view bytes);
// Of a whole file; empty when it cannot be read.
std::string FileSha1Hex(const std::filesystem::path& path);
