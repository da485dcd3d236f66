// Damaged copies of real orders, made by a seeded generator: every mutant is
// opened the way the user opens a file and is either refused with a message
// (the open document untouched), or opens with every number in its field's
// range, saves, lays its film out, draws its sheets with every figure in
// range, and opens again. Never a crash, a hang or a silent value the program
// could not have written. VELARIX_MUTANTS sets how many are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "model/helpers.h"
#include "platform/codec.h"
#include "platform/scriptedservices.h"
#include "platform/recordingcanvas.h"
#include "platform/textio.h"
#include "startfolders.h"
#include "storage/ceilingfile.h"
#include "storage/writablevalues.h"

namespace fs = std::filesystem;

namespace {

// Eight orders: every section, every form kind, the firm block, several
// materials, drawn pieces and the older layouts.
const char* const kFixtures[] = {"full.vx",       "plain.vx",     "old_layouts.vx", "oldest_layouts.vx",
                                 "user_seams.vx", "every_form.vx", "firm.vx",        "several_materials.vx"};

int MutantCount() {
  if (const char* n = std::getenv("VELARIX_MUTANTS")) return std::max(1, std::atoi(n));
#if defined(__SANITIZE_ADDRESS__)
  return 60;  // the sanitizers make every open ten times slower
#else
  return 300;
#endif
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
  static const char* const kReplacements[] = {"abc", "$1F",      "0x10", "1e308", "-1e308", "NAN",
                                              "INF", "-5",       "-0.5", "1e9223372036854775807",
                                              "",    "A",        "10000000", "0", "3201", "99999999",
                                              "-1",  "6",        "99",   "1,5",   "2abc",   "1e3"};
  std::string out = bytes;
  switch (pick(8)) {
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
    case 5: {  // a NUL byte put into a line
      if (out.empty()) break;
      const std::size_t at = pick(out.size());
      if (out[at] != '\n') out[at] = '\0';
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

// The numbers the reader took, in order: equal lists, a change in free text only.
std::vector<double> Numbers(const CeilingFile& f) {
  std::vector<double> numbers{static_cast<double>(f.Header.CornerCount)};
  ForEachNumber(f, [&numbers](const char*, double value, const FieldRange&) { numbers.push_back(value); });
  return numbers;
}

// "nan", "inf" or a number in exponent form on a sheet, beside what the
// order's free texts hold (an order number may well read "1e308"): a figure
// the sheet computed and could not have meant. Empty when there is none.
std::string UnprintableNumber(const vx::RecordingCanvas& sheet, const std::vector<std::string>& freeTexts) {
  for (const vx::CanvasOp& op : sheet.Ops) {
    if (op.Kind != vx::CanvasOpKind::Text) continue;
    std::string shown = op.Text;
    for (const std::string& free : freeTexts)
      for (std::size_t at; !free.empty() && (at = shown.find(free)) != std::string::npos;) shown.erase(at, free.size());
    std::string text;
    for (char c : shown) text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"nan", "inf"}) {
      for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool letterBefore = at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]));
        const bool letterAfter = at + 3 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 3]));
        if (!letterBefore && !letterAfter) return op.Text;
      }
    }
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
      if (text[i] == 'e' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
          (text[i + 1] == '+' || std::isdigit(static_cast<unsigned char>(text[i + 1]))))
        return op.Text;
  }
  return {};
}

// What the user typed as text into the order: the sheets print it as it stands.
std::vector<std::string> FreeTexts(const TfmMain& fm) {
  return {fm.dxBENumZakaz.Text(), fm.dxDateZakaz.Text(), fm.dxBEClient.Text(),
          fm.dxBEAdress.Text(),   fm.dxBETelClient.Text(), fm.dxBEArt.Text(),
          fm.dxBCGarpun.Text(),   fm.dxBECommentClient.Text(), fm.dxBEComment.Text()};
}

// The figures of the window after the cutting and printing tabs: finite, not
// negative, and no more area than the outline's bounding box holds. Empty
// when they are; else what is wrong.
std::string FigureFault(const TfmMain& fm) {
  for (const auto& [name, value] : {std::pair{"area", fm.Area}, std::pair{"perimeter", fm.Perimeter},
                                    std::pair{"film area", fm.FilmArea}, std::pair{"film length", fm.FilmLength}})
    if (!std::isfinite(value) || value < 0) return name;
  if (fm.BaseBuilt && fm.BasePoints && fm.BasePoints->Count() > 0) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const CPoint* p : *fm.BasePoints) {
      minX = std::min(minX, p->X);
      maxX = std::max(maxX, p->X);
      minY = std::min(minY, p->Y);
      maxY = std::max(maxY, p->Y);
    }
    if (fm.BaseArea > (maxX - minX) * (maxY - minY) * 1.0001 + 1) return "area beyond the outline";
  }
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
    // The film the fixtures name, so that their mutants can be laid out.
    auto m = std::make_unique<CMaterial>();
    m->ID = "M1";
    m->Name = "Белый мат";
    m->Width = 320;
    m->KoefX = m->KoefY = 0.07;
    fm->Materials->Add(std::move(m));
    fm->FillMaterialCombo({});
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

  static std::string Bytes(const char* fixture) {
    std::string bytes;
    EXPECT_TRUE(vx::ReadFileBytes(std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + fixture, bytes)) << fixture;
    return bytes;
  }

  fs::path root;
  vx::PlatformPaths paths;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
};

// Line n (1-based, as the message counts) of a fixture replaced by `text`,
// given in UTF-8 and stored as the writer stores it.
std::string WithLine(const std::string& bytes, int n, const std::string& text) {
  std::vector<std::string> lines = SplitLines(bytes);
  lines.at(static_cast<std::size_t>(n - 1)) = vx::Utf8ToCp1251(text) + "\n";
  return Join(lines);
}

std::string WithNul(const char* before, const char* after) { return std::string(before) + '\0' + after; }

// Each kind of line, with values its writer never writes there: the file is
// refused with the damaged-file message naming that line, and the open
// document stays as it was.
TEST_F(MutationTest, ValuesTheWriterCannotWriteAreRefusedNamingTheLine) {
  const struct Row {
    const char* kind;
    const char* fixture;
    int line;
    std::vector<std::string> values;
  } rows[] = {
      {"layout type", "full.vx", 50, {"-1", "6", "99", "1,5", "abc", "", "2abc", "1e3", " 2", "$2", WithNul("2", "")}},
      {"stretch type", "full.vx", 47, {"-1", "2", "abc", "", "0.5", "1e0", WithNul("0", "")}},
      {"stretch", "full.vx", 48, {"NAN", "INF", "-0.01", "1", "abc", ""}},
      {"material stretch", "full.vx", 112, {"NAN", "INF", "-0.01", "1"}},
      {"firm material stretch", "firm.vx", 34, {"NAN", "INF", "abc", "", "1", "-0.01"}},
      {"firm roll width", "firm.vx", 33, {"NAN", "0", "-310", "1e308", "abc"}},
      {"side length", "full.vx", 54, {"INF", "-INF", "0", "-300", "1e308", "100000.5"}},
      {"side name", "full.vx", 61, {"AA", "CC", "A", "", "ac", "A0C", "AC!", WithNul("A", "C")}},
      {"form side name", "every_form.vx", 109, {"AA", "B", WithNul("A", "B")}},
      {"cut corner's offset", "full.vx", 72, {"-20", "1e308", "INF", "abc"}},
      {"arc's chord", "every_form.vx", 182, {"-100", "-300", "1e308"}},
      {"cut-out's L2", "every_form.vx", 66, {"-100", "-0.01", "INF"}},
      {"diagonal of a cut-out from a file", "every_form.vx", 140, {"-707.11", "1e308"}},
      {"form kind", "full.vx", 79, {"17", "-1", "127", "abc"}},
      {"form direction", "full.vx", 78, {"4", "-1", "abc"}},
      {"cut-out's offset variant", "every_form.vx", 64, {"2", "-1", "abc"}},
      {"seam offset up", "full.vx", 44, {"1e308", "-1e308", "NAN", "INF", "abc", "", "1e7", WithNul("5", "")}},
      {"offset from P1", "full.vx", 42, {"1e308", "NAN", "abc", "", WithNul("1", "0")}},
      {"older seam offset", "old_layouts.vx", 36, {"1e308", "abc", WithNul("1", "5")}},
      {"older seam direction", "old_layouts.vx", 35, {WithNul("Do", "wn")}},
      {"order number", "full.vx", 22, {WithNul("1", "5")}},
      {"client", "full.vx", 24, {WithNul("Иванов", "")}},
      {"material name", "full.vx", 109, {WithNul("Сат", "ин")}},
      {"drawn seam's shift word", "full.vx", 144, {"No", "yes ", "", "да"}},
      {"oldest layout's stretch", "oldest_layouts.vx", 33, {"abc", "", "-5", "100", "NAN"}},
      // Bytes that no longer end where their count says: the later fields
      // would be taken from the wrong lines.
      {"dealer's logo, a name typed over it", "full.vx", 21, {"Петров Петр Петрович", "x", "BM", ""}},
      {"producer's logo, a name typed over it", "full.vx", 9, {"ООО Ромашка", "BMF"}},
      {"ellipse's first radius", "full.vx", 37,
       {"NAN", "-2147483649", "99999999999999999999", "", "-1", "100000.5", "INF", "abc", WithNul("1", "")}},
      {"ellipse's second radius", "full.vx", 38, {"NAN", "-0.5", "1e308", ""}},
      {"ellipse's corner count", "full.vx", 36, {"2", "32001", "-3", "abc", ""}},
      {"lamp count of a group", "full.vx", 97, {"-1", "1001"}},
      {"lamp group's form", "full.vx", 98, {"-1", "2", "100"}},
      {"lamp group's first number", "full.vx", 99, {"-1", "-4"}},
      {"lamp number", "full.vx", 100, {"-4", "0", "1001", "abc", ""}},
      {"drawn seam's layout kind", "full.vx", 138, {"100000000", "-1", "6", ""}},
      {"material binding", "full.vx", 115, {"2", "-2", "100", ""}},
      {"user material binding", "full.vx", 119, {"2", "-2"}},
      {"form's line count", "full.vx", 67, {"-1", "-100"}},
      {"side length's no-value mark", "full.vx", 54, {"NAN", "1e7", "10000000.0", "1E7", "10000000,0", " 10000000"}},
      {"older layout type", "old_layouts.vx", 40, {"-1", "1,5", "7", "6", "", "abc", "01"}},
      {"firm comment count", "firm.vx", 50, {"-1", "-5"}},
  };
  // The document open when each damaged file is tried.
  const fs::path open = root / "open.vx";
  ASSERT_TRUE(vx::WriteFileAtomic(open, Bytes("plain.vx")));
  ASSERT_TRUE(fm->OpenCeilingFile(open.string()));
  fm->dxBEClient.SetText("Правка");
  const fs::path path = root / "damaged.vx";
  for (const Row& row : rows) {
    const std::string bytes = Bytes(row.fixture);
    for (const std::string& value : row.values) {
      SCOPED_TRACE(std::string(row.kind) + " \"" + value + "\"");
      ASSERT_TRUE(vx::WriteFileAtomic(path, WithLine(bytes, row.line, value)));
      services.Messages.clear();
      EXPECT_FALSE(fm->OpenCeilingFile(path.string()));
      ASSERT_EQ(services.Messages.size(), 1u);
      EXPECT_EQ(services.Messages[0].Text,
                "Файл поврежден! Открыть не возможно!\nСтрока " + std::to_string(row.line));
      EXPECT_EQ(fm->FilePath, open.string());
      EXPECT_EQ(fm->dxBEClient.Text(), "Правка");
    }
  }
}

// What the writer does write there still opens: the values of older
// layouts, a length not measured, a distance not typed.
TEST_F(MutationTest, ValuesTheWriterWritesStillOpen) {
  const struct {
    const char* kind;
    const char* fixture;
    int line;
    std::vector<std::string> values;
  } rows[] = {
      {"layout type", "full.vx", 50, {"0", "1", "3", "4", "5"}},
      {"stretch type", "full.vx", 47, {"1"}},
      {"side length not measured", "full.vx", 54, {"10000000"}},
      {"ellipse radius", "full.vx", 37, {"0", "250", "12.5", "12,5", "100000"}},
      {"ellipse's corner count", "full.vx", 36, {"3", "40", "3200", "32000"}},
      {"lamp number", "full.vx", 100, {"1000", "5"}},
      {"lamp group's form", "full.vx", 98, {"0"}},
      {"drawn seam's layout kind", "full.vx", 138, {"5", "3"}},
      {"material binding", "full.vx", 115, {"0", "-1"}},
      {"older layout type", "old_layouts.vx", 40, {"0", "2", "5"}},
      {"side name, higher corner first", "full.vx", 61, {"CA"}},
      {"distance not typed", "every_form.vx", 139, {"10000000", "0"}},
      {"form's first copy of its second corner: the lost-corner mark or any text", "full.vx", 66, {"(!)", "X"}},
      {"seam offset", "full.vx", 44, {"0", "12.5", "0,5", "1E-5"}},
      {"drawn seam's shift word", "full.vx", 144, {"yes"}},
      {"oldest layout's stretch, a fraction or in percent", "oldest_layouts.vx", 33, {"0.07", "7"}},
  };
  const fs::path path = root / "good.vx";
  for (const auto& row : rows) {
    for (const std::string& value : row.values) {
      SCOPED_TRACE(std::string(row.kind) + " \"" + value + "\"");
      ASSERT_TRUE(vx::WriteFileAtomic(path, WithLine(Bytes(row.fixture), row.line, value)));
      services.Messages.clear();
      ASSERT_TRUE(fm->OpenCeilingFile(path.string()));
      // What opened saves as a file that opens again.
      const fs::path again = root / "again.vx";
      ASSERT_TRUE(vx::WriteFileAtomic(again, Saved()));
      EXPECT_TRUE(fm->OpenCeilingFile(again.string()));
    }
  }
  // Older layouts keep their own readings.
  for (const char* old : {"old_layouts.vx", "oldest_layouts.vx"}) {
    ASSERT_TRUE(vx::WriteFileAtomic(path, Bytes(old)));
    EXPECT_TRUE(fm->OpenCeilingFile(path.string())) << old;
  }
}

TEST_F(MutationTest, EveryMutantIsRefusedOrOpensWithNumbersInRange) {
  std::vector<std::string> originals;
  std::vector<std::string> savedOriginals;
  std::vector<std::vector<double>> originalNumbers;
  for (const char* name : kFixtures) {
    std::string bytes;
    ASSERT_TRUE(vx::ReadFileBytes(std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + name, bytes));
    originals.push_back(bytes);
    vx::LineReader reader(bytes);
    CeilingFile read;
    ASSERT_TRUE(ReadCeilingFile(reader, read)) << name;
    originalNumbers.push_back(Numbers(read));
    const fs::path copy = root / name;
    ASSERT_TRUE(vx::WriteFileAtomic(copy, bytes));
    ASSERT_TRUE(fm->OpenCeilingFile(copy.string())) << name;
    services.Messages.clear();
    savedOriginals.push_back(Saved());
  }

  std::mt19937 rng(35);
  const int count = MutantCount();
  int refused = 0, identical = 0, textOnly = 0, changed = 0, outOfRange = 0, laidOut = 0, badFigures = 0;
  double slowest = 0;
  const fs::path path = root / "mutant.vx";
  for (int n = 0; n < count; ++n) {
    const std::size_t which = static_cast<std::size_t>(n) % originals.size();
    const std::string bytes = Mutate(originals[which], rng);
    SCOPED_TRACE("mutant " + std::to_string(n) + " of " + kFixtures[which]);
    const auto start = std::chrono::steady_clock::now();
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
    EXPECT_EQ(field, "") << "opened with a value the writer cannot write";
    if (!field.empty()) ++outOfRange;
    // What opened saves, and what is saved opens again.
    services.Messages.clear();
    const std::string saved = Saved();
    if (saved == savedOriginals[which]) ++identical;
    else if (Numbers(read) == originalNumbers[which]) ++textOnly;
    else ++changed;
    // The film laid out and the sheets drawn from what opened; a file that
    // names no film gets the catalogue's, as the user would choose it.
    if (!fm->CurMaterial) fm->dxMaterial.SetItemIndex(1);
    fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
    if (fm->CuttingDone) ++laidOut;
    fm->dxRibbon1.SetActiveTabIndex(kPrintingPage);
    fm->dxBPrinterClientClick();
    const std::string clientSheet = UnprintableNumber(services.LastPicture, FreeTexts(*fm));
    fm->dxBPrintImageMontageClick();
    const std::string installersSheet = UnprintableNumber(services.LastPicture, FreeTexts(*fm));
    fm->dxRibbon1.SetActiveTabIndex(kOrderPage);
    const std::string figures = FigureFault(*fm);
    EXPECT_EQ(figures, "") << "a figure out of range after laying out";
    EXPECT_EQ(clientSheet + installersSheet, "") << "a sheet prints a number it cannot mean";
    if (!figures.empty() || !clientSheet.empty() || !installersSheet.empty()) ++badFigures;
    const fs::path again = root / "again.vx";
    ASSERT_TRUE(vx::WriteFileAtomic(again, saved));
    EXPECT_TRUE(fm->OpenCeilingFile(again.string())) << "a saved mutant does not open again";
    slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  // The tally, for the note on damaged files (the time is told, not tested).
  std::printf(
      "mutants %d: refused %d, identical %d, changed in free text %d, changed in range %d, out of range %d; "
      "laid out %d, figures or sheets out of range %d; slowest opened mutant %.2f s\n",
      count, refused, identical, textOnly, changed, outOfRange, laidOut, badFigures, slowest);
  EXPECT_EQ(refused + identical + textOnly + changed, count);
}

}  // namespace
