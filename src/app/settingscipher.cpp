/*
 * Enciphers and deciphers the settings file with AES-192 in CBC chaining, and gives SHA-1 digests
 * as lowercase hex. The key is the SHA-1 digest of the pass phrase, and the initial vector is the
 * encryption of a zero block under that key, so one pass phrase always yields one vector. A last
 * partial block is XORed with the encryption of the last chaining value, so output length always
 * equals input length. Keys holds both schedules and the vector and wipes them when it goes out of
 * scope; Transform runs one pass in either direction.
 */
#include "app/settingscipher.h"

#include <nettle/aes.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <cstring>

#include "platform/textio.h"

namespace {

constexpr std::size_t kBlock = AES_BLOCK_SIZE;
// The stream is worked in pieces of this size; it is a multiple of the block
// size, so the chain runs on across pieces and only the file's end is partial.
constexpr std::size_t kPiece = 8192;

using Block = std::array<std::uint8_t, kBlock>;

// Key material is wiped whatever way the work ends.
struct Keys {
  // Both schedules come from one key; deciphering uses decrypt for whole blocks but still needs
  // encrypt for the tail mask.
  aes192_ctx encrypt{};
  aes192_ctx decrypt{};
  Block iv{};
  explicit Keys(std::string_view passPhrase) {
    auto key = SettingsKey(passPhrase);
    aes192_set_encrypt_key(&encrypt, key.data());
    aes192_set_decrypt_key(&decrypt, key.data());
    Block zero{};
    // The vector is derived rather than stored with the file.
    aes192_encrypt(&encrypt, kBlock, iv.data(), zero.data());
    // The key copy is wiped as soon as both schedules hold it.
    explicit_bzero(key.data(), key.size());
  }
  ~Keys() {
    explicit_bzero(&encrypt, sizeof encrypt);
    explicit_bzero(&decrypt, sizeof decrypt);
    explicit_bzero(iv.data(), iv.size());
  }
  // Copying is deleted so no second copy of the key material escapes the destructor's wipe.
  Keys(const Keys&) = delete;
  Keys& operator=(const Keys&) = delete;
};

const std::uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }
std::uint8_t* Bytes(std::string& s) { return reinterpret_cast<std::uint8_t*>(s.data()); }

// The tail of n < 16 bytes: XOR with the encryption of the chaining value, the
// same in both directions.
void Tail(const Keys& keys, const Block& chain, const std::uint8_t* in, std::uint8_t* out, std::size_t n) {
  Block mask;
  // Both directions pass the last ciphertext block as the chain here, so the mask is the same and
  // XOR undoes itself.
  aes192_encrypt(&keys.encrypt, kBlock, mask.data(), chain.data());
  for (std::size_t i = 0; i < n; ++i) out[i] = in[i] ^ mask[i];
  explicit_bzero(mask.data(), mask.size());
}

std::string Transform(std::string_view input, std::string_view passPhrase, bool encipher) {
  const Keys keys(passPhrase);
  // Empty input gives empty output without entering the loop.
  std::string output(input.size(), '\0');
  const std::uint8_t* in = Bytes(input);
  std::uint8_t* out = Bytes(output);
  // Starts as the derived vector and afterwards always holds the last ciphertext block.
  Block chain = keys.iv;
  std::size_t pos = 0;
  while (pos < input.size()) {
    const std::size_t pieceEnd = std::min(input.size(), pos + kPiece);
    for (; pos + kBlock <= pieceEnd; pos += kBlock) {
      Block block;
      if (encipher) {
        for (std::size_t i = 0; i < kBlock; ++i) block[i] = in[pos + i] ^ chain[i];
        aes192_encrypt(&keys.encrypt, kBlock, out + pos, block.data());
        std::memcpy(chain.data(), out + pos, kBlock);
      } else {
        aes192_decrypt(&keys.decrypt, kBlock, block.data(), in + pos);
        for (std::size_t i = 0; i < kBlock; ++i) out[pos + i] = block[i] ^ chain[i];
        // Taken from the input, which is the ciphertext here; input and output are separate
        // buffers, so reading it after writing `out` is fine.
        std::memcpy(chain.data(), in + pos, kBlock);
      }
      explicit_bzero(block.data(), block.size());
    }
    // Only the final piece can end mid-block: 8200 bytes give a first piece of 512 whole blocks
    // and a second piece of 8 bytes, all tail.
    if (pos < pieceEnd) {
      Tail(keys, chain, in + pos, out + pos, pieceEnd - pos);
      pos = pieceEnd;
    }
  }
  explicit_bzero(chain.data(), chain.size());
  return output;
}

}  // namespace

std::array<std::uint8_t, 24> SettingsKey(std::string_view passPhrase) {
  // Zero-initialised, so the four bytes past the 20-byte SHA-1 digest stay zero.
  std::array<std::uint8_t, 24> key{};
  sha1_ctx sha;
  sha1_init(&sha);
  sha1_update(&sha, passPhrase.size(), Bytes(passPhrase));
  sha1_digest(&sha, SHA1_DIGEST_SIZE, key.data());
  return key;
}

std::array<std::uint8_t, 16> SettingsInitialVector(std::string_view passPhrase) {
  const Keys keys(passPhrase);
  return keys.iv;
}

std::string EncipherSettings(std::string_view plain, std::string_view passPhrase) {
  return Transform(plain, passPhrase, true);
}

std::string DecipherSettings(std::string_view cipher, std::string_view passPhrase) {
  return Transform(cipher, passPhrase, false);
}

bool EncryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 std::string_view passPhrase, std::string* error) {
  std::string plain;
  if (!vx::ReadFileBytes(source, plain, error)) return false;
  const std::string cipher = EncipherSettings(plain, passPhrase);
  // The plain text is wiped whatever the write returns.
  explicit_bzero(plain.data(), plain.size());
  return vx::WriteFileAtomic(target, cipher, error);
}

std::string BytesToHex(std::string_view bytes) {
  // Each byte becomes two digits, high nibble first: 0x3c gives "3c".
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

std::string Sha1Hex(std::string_view bytes) {
  sha1_ctx sha;
  sha1_init(&sha);
  sha1_update(&sha, bytes.size(), Bytes(bytes));
  std::uint8_t digest[SHA1_DIGEST_SIZE];
  sha1_digest(&sha, SHA1_DIGEST_SIZE, digest);
  return BytesToHex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

std::string FileSha1Hex(const std::filesystem::path& path) {
  std::string bytes;
  // An unreadable file gives an empty string, which can never be a digest, since a digest is
  // always 40 characters.
  if (!vx::ReadFileBytes(path, bytes)) return {};
  return Sha1Hex(bytes);
}
