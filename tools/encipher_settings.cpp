// Build step: turns the plain default settings (UTF-8) into the enciphered
// Windows-1251 file the program ships.
#include <cstdio>
#include <string>

#include "app/settingscipher.h"
#include "platform/codec.h"
#include "platform/textio.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <plain settings, UTF-8> <enciphered output>\n", argv[0]);
    return 2;
  }
  std::string plain;
  std::string error;
  if (!vx::ReadFileBytes(argv[1], plain, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!vx::WriteFileAtomic(argv[2], EncipherSettings(vx::Utf8ToCp1251(plain)), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
