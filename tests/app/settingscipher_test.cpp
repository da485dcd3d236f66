#include "app/settingscipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The plain bytes every case uses: a pattern that never repeats a block.
std::string Plain(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 37 + 11) & 255);
  return s;
}

TEST(SettingsCipher, KeyAndInitialVectorMatchTheStandardAlgorithms) {
  // Computed with sha1sum and `openssl enc -aes-192-ecb -nopad`.
  const auto key = SettingsKey(kSettingsPassPhrase);
  EXPECT_EQ(BytesToHex(std::string(key.begin(), key.end())), "0dafafd0cda2fa4738bd4fa0b8e5dfbf6e5922e400000000");
  const auto iv = SettingsInitialVector(kSettingsPassPhrase);
  EXPECT_EQ(BytesToHex(std::string(iv.begin(), iv.end())), "658f8709de9506afb6da5b509194ca10");
  EXPECT_EQ(kSettingsPassPhrase.size(), 25u);
}

// Expected bytes computed once with `openssl enc -aes-192-cbc -nopad` (full
// blocks, as the SHA-1 of the whole output) and with the tail rule applied by
// hand to openssl's ECB encryption of the last cipher block.
struct CipherCase {
  std::size_t size;
  const char* fullBlocksSha1;  // empty when there is no full block
  const char* tailHex;
};

TEST(SettingsCipher, LengthKeptRoundTripAndBytesEqualOpenSsl) {
  const CipherCase cases[] = {
      {0, "", ""},
      {1, "", "64"},
      {15, "", "641315e3cc9ede9022b1f62788c9cc"},
      {16, "44e5cee667d62b2ea8309bec744c7c97601b9dca", ""},
      {17, "44e5cee667d62b2ea8309bec744c7c97601b9dca", "6c"},
      {40, "0e3bda7d9a0311fd5d5e25db6afcfbf211cde05e", "5e88dff7e649d5a1"},
      {8191, "6ef22cfe6410e6dec589727ae356f8e377989c55", "78eb210b20f9f549829409f1c989f2"},
      {8192, "49eaa4bab7c19a60387fe86f3a99a4d25febc9a1", ""},
      {8193, "49eaa4bab7c19a60387fe86f3a99a4d25febc9a1", "9c"},
      {8208, "4f5413f1bedd7fa1c5f89f2196906da0c41d9949", ""},
  };
  for (const CipherCase& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string plain = Plain(c.size);
    const std::string cipher = EncipherSettings(plain);
    ASSERT_EQ(cipher.size(), c.size);
    const std::size_t full = c.size / 16 * 16;
    if (full > 0) {
      EXPECT_EQ(Sha1Hex(cipher.substr(0, full)), c.fullBlocksSha1);
      EXPECT_EQ(BytesToHex(cipher.substr(0, 16)), "689542c7ec325d2300ec62a2df5d1683");
    }
    EXPECT_EQ(BytesToHex(cipher.substr(full)), c.tailHex);
    EXPECT_EQ(DecipherSettings(cipher), plain);
  }
}

TEST(SettingsCipher, AnotherPassPhraseDoesNotReadTheFile) {
  const std::string plain = "[Dialer]\nFullName=X\n";
  EXPECT_NE(DecipherSettings(EncipherSettings(plain), "Another-pass-phrase-of-25"), plain);
}

TEST(SettingsCipher, DigestsAndHex) {
  EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(BytesToHex(std::string("\x00\x0f\xa0\xff", 4)), "000fa0ff");
  EXPECT_EQ(FileSha1Hex("/nonexistent/file"), "");
}

}  // namespace
