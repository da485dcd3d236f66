// Damaged copies of real orders, made by a seeded generator: every mutant is
// opened the way the user opens a file and is either refused with a message
// (the open document untouched), or opens with every number in its field's
// range, saves, and opens again. Never a crash, a hang or a silent value the
// program could not have written. VELARIX_MUTANTS sets how many are made.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "model/helpers.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "startfolders.h"
#include "storage/ceilingfile.h"

namespace fs = std::filesystem;

namespace {

const char* const kFixtures[] = {"full.vx", "plain.vx", "old_layouts.vx", "oldest_layouts.vx", "user_seams.vx"};

int MutantCount() {
  if (const char* n = std::getenv("VELARIX_MUTANTS")) return std::max(1, std::atoi(n));
#if defined(__SANITIZE_ADDRESS__)
  return 60;  // the sanitizers make every open ten times slower
#else
  return 300;
#endif
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start + 1));
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l;
  return out;
}

bool IsNumberLine(const std::string& line) {
  double v = 0;
  return line.size() > 1 && vx::TryParseFloat(line.substr(0, line.size() - 1), v);
}

// The kinds the measurement of damaged files used.
std::string Mutate(const std::string& bytes, std::mt19937& rng) {
  auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  std::vector<std::string> lines = SplitLines(bytes);
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (IsNumberLine(lines[i])) numbers.push_back(i);
  static const char* const kReplacements[] = {"abc", "$1F", "0x10", "1e308", "-1e308", "NAN", "INF", "-5", "-0.5",
                                              "1e9223372036854775807", "", "A", "10000000", "0", "3201", "99999999"};
  std::string out = bytes;
  switch (pick(7)) {
    case 0:  // a byte flipped
      if (!out.empty()) out[pick(out.size())] ^= static_cast<char>(1u << pick(8));
      break;
    case 1:  // cut short
      out.resize(pick(out.size() + 1));
      break;
    case 2:  // a line deleted
      lines.erase(lines.begin() + static_cast<long>(pick(lines.size())));
      out = Join(lines);
      break;
    case 3: {  // a line doubled
      const std::size_t i = pick(lines.size());
      lines.insert(lines.begin() + static_cast<long>(i), lines[i]);
      out = Join(lines);
      break;
    }
    case 4: {  // two neighbours swapped
      const std::size_t i = pick(lines.size() - 1);
      std::swap(lines[i], lines[i + 1]);
      out = Join(lines);
      break;
    }
    default:  // a number replaced
      if (numbers.empty()) break;
      lines[numbers[pick(numbers.size())]] = std::string(kReplacements[pick(std::size(kReplacements))]) + "\n";
      out = Join(lines);
      break;
  }
  return out;
}

// Every number the reader took is one its field accepts when typed.
std::string OutOfRange(const CeilingFile& f) {
  const CeilingHeader& h = f.Header;
  if (h.CornerCount < 0 || h.CornerCount > kMaxCornerCount) return "corner count";
  if (h.Ellipse.CurveLength && !InFieldRange(*h.Ellipse.CurveLength, kCurveLengthField)) return "curve length";
  if (h.Cutting.Stretch && (!InFieldRange(h.Cutting.Stretch->first, kStretchField) ||
                            !InFieldRange(h.Cutting.Stretch->second, kStretchField)))
    return "stretch";
  for (const auto& [x, y] : h.Coordinates)
    if (!InFieldRange(x, kCoordinateField) || !InFieldRange(y, kCoordinateField)) return "corner coordinate";
  for (const CLine* l : f.Lines)
    if (!InFieldRange(l->Length, kLengthField)) return "side " + l->Name;
  for (const CFigure* fig : f.Figures) {
    for (double d : {fig->L1, fig->L2, fig->L3, fig->A, fig->B, fig->C})
      if (!InFieldRange(d, kSizeField)) return "form size";
    if (fig->Points)
      for (const CPoint* p : *fig->Points)
        if (!InFieldRange(p->X, kCoordinateField) || !InFieldRange(p->Y, kCoordinateField)) return "form point";
    if (fig->Lines)
      for (const CLine* l : *fig->Lines)
        if (!InFieldRange(l->Length, kLengthField)) return "form side";
  }
  for (const CLampArray* group : f.Lamps)
    for (const CLamp* lamp : *group)
      if (!InFieldRange(lamp->X, kCoordinateField) || !InFieldRange(lamp->Y, kCoordinateField)) return "lamp";
  for (const CMaterialArray* list : {&f.MultiMaterials, &f.UserMaterials})
    for (const CMaterial* m : *list)
      if (!InFieldRange(m->Width, kRollWidthField) || !InFieldRange(m->KoefX, kStretchField) ||
          !InFieldRange(m->KoefY, kStretchField))
        return "material";
  if (f.UserPanels)
    for (const CUserPolotno* piece : *f.UserPanels)
      for (const CPoint* p : piece->OutlineCopy)
        if (!InFieldRange(p->X, kCoordinateField) || !InFieldRange(p->Y, kCoordinateField)) return "piece vertex";
  return {};
}

class MutationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_mut_");
    fs::create_directories(root);
    paths = StartFolders(root);
    fs::create_directories(paths.ProgramDir);
    fm = CreateApplicationForms(services, paths, {});
    ASSERT_TRUE(fm);
  }
  void TearDown() override {
    fm.reset();
    fs::remove_all(root);
  }

  // Saves the open document as the program writes it.
  std::string Saved() {
    const fs::path out = root / "saved.vx";
    services.DialogAnswers.push_back(out.string());
    fm->dxBarLargeButton18.Click();
    std::string bytes;
    EXPECT_TRUE(vx::ReadFileBytes(out, bytes));
    return bytes;
  }

  fs::path root;
  vx::PlatformPaths paths;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
};

TEST_F(MutationTest, EveryMutantIsRefusedOrOpensWithNumbersInRange) {
  std::vector<std::string> originals;
  std::vector<std::string> savedOriginals;
  for (const char* name : kFixtures) {
    std::string bytes;
    ASSERT_TRUE(vx::ReadFileBytes(std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + name, bytes));
    originals.push_back(bytes);
    const fs::path copy = root / name;
    ASSERT_TRUE(vx::WriteFileAtomic(copy, bytes));
    ASSERT_TRUE(fm->OpenCeilingFile(copy.string())) << name;
    services.Messages.clear();
    savedOriginals.push_back(Saved());
  }

  std::mt19937 rng(35);
  const int count = MutantCount();
  int refused = 0, identical = 0, changed = 0;
  const fs::path path = root / "mutant.vx";
  for (int n = 0; n < count; ++n) {
    const std::size_t which = static_cast<std::size_t>(n) % originals.size();
    const std::string bytes = Mutate(originals[which], rng);
    SCOPED_TRACE("mutant " + std::to_string(n) + " of " + kFixtures[which]);
    ASSERT_TRUE(vx::WriteFileAtomic(path, bytes));
    services.Messages.clear();
    services.MessageAnswers.clear();
    const std::string before = fm->FilePath;
    const bool opened = fm->OpenCeilingFile(path.string());
    if (!opened) {
      ++refused;
      EXPECT_FALSE(services.Messages.empty()) << "refused without a word";
      EXPECT_EQ(fm->FilePath, before) << "a refused file replaced the document";
      continue;
    }
    // What the window took is what the reader read.
    vx::LineReader reader(bytes);
    CeilingFile read;
    ASSERT_TRUE(ReadCeilingFile(reader, read)) << "opened by the window, refused by the reader";
    const std::string field = OutOfRange(read);
    EXPECT_EQ(field, "") << "opened with a number out of its field's range";
    // What opened saves, and what is saved opens again.
    services.Messages.clear();
    const std::string saved = Saved();
    if (saved == savedOriginals[which]) ++identical;
    else ++changed;
    const fs::path again = root / "again.vx";
    ASSERT_TRUE(vx::WriteFileAtomic(again, saved));
    EXPECT_TRUE(fm->OpenCeilingFile(again.string())) << "a saved mutant does not open again";
  }
  // The tally, for the note on damaged files.
  std::printf("mutants %d: refused %d, identical %d, opened changed in range %d\n", count, refused, identical, changed);
  EXPECT_EQ(refused + identical + changed, count);
}

}  // namespace
