// Text primitives that every file reader and writer goes through.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/codec.h"
#include "platform/inifile.h"
#include "platform/numbers.h"
#include "platform/textio.h"

namespace {

// v grows by 0.001 on each iteration, so each call formats a different value.
void BM_FormatFloat(benchmark::State& state) {
  double v = 123.456789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vx::FormatFloat(v));
    v += 0.001;
  }
}
BENCHMARK(BM_FormatFloat);

void BM_ParseFloat(benchmark::State& state) {
  double out = 0;
  for (auto _ : state) {
    // The input uses a comma as its decimal separator; out is overwritten by every call.
    benchmark::DoNotOptimize(vx::TryParseFloat("1234,5678", out));
  }
}
BENCHMARK(BM_ParseFloat);

// A language-file-sized ini: 2000 keys read back one by one.
void BM_IniLookups(benchmark::State& state) {
  vx::IniFile ini;
  // 2,000 keys spread over 20 sections, 100 each, are written out to bytes and parsed again, so
  // the lookups run against a parsed file.
  for (int i = 0; i < 2000; ++i) ini.WriteString("Section" + std::to_string(i % 20), "Key" + std::to_string(i), "Текст");
  vx::IniFile parsed = vx::IniFile::FromBytes(ini.ToBytes());
  for (auto _ : state) {
    for (int i = 0; i < 2000; ++i)
      benchmark::DoNotOptimize(parsed.ReadString("Section" + std::to_string(i % 20), "Key" + std::to_string(i), ""));
  }
}
BENCHMARK(BM_IniLookups);

void BM_ReadLines(benchmark::State& state) {
  std::string bytes;
  // 10,000 lines in CP1251 with CRLF endings; a new reader starts at the beginning on each
  // iteration.
  for (int i = 0; i < 10000; ++i) bytes += vx::Utf8ToCp1251("Стена AB 123.45\r\n");
  for (auto _ : state) {
    vx::LineReader reader(bytes);
    std::string line;
    while (reader.ReadLine(line)) benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_ReadLines);

}  // namespace
