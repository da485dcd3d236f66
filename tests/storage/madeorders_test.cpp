// Damaged copies of orders made in the program, and stored corners that
// disagree with the stored lengths. A copy either is refused naming a line,
// or opens with no field taken from another line and no value the writer
// cannot write: what opened saves back to a file that reads the same.
// VELARIX_MUTANTS sets how many copies are made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "basedraw/mainfixture.h"
#include "model/helpers.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/textio.h"
#include "storage/ceilingfile.h"
#include "storage/writablevalues.h"

namespace fs = std::filesystem;

namespace {

int CopyCount() {
  if (const char* n = std::getenv("VELARIX_MUTANTS")) return std::max(1, std::atoi(n));
#if defined(__SANITIZE_ADDRESS__)
  return 40;
#else
  return 150;
#endif
}

// One entry per value the reader took, keyed by what it is, in file order.
struct Entry {
  std::string key;
  std::string value;
  bool operator==(const Entry&) const = default;
};
using Dump = std::vector<Entry>;

std::string Num(double v) { return vx::FormatFloat(v); }

void DumpParty(Dump& d, const char* who, const PartyBlock& p) {
  const std::string k = who;
  for (const std::string* t : {&p.FullName, &p.PrintName, &p.Address, &p.Tel}) d.push_back({k + " text", *t});
  d.push_back({k + " logo box", p.HasLogo ? std::to_string(*p.HasLogo) : "-"});
  d.push_back({k + " logo saved", p.SaveLogo ? std::to_string(*p.SaveLogo) : "-"});
  d.push_back({k + " logo", p.Logo ? *p.Logo : "-"});
}

void DumpLines(Dump& d, const char* key, const CLineArray& lines) {
  for (const CLine* l : lines) d.push_back({key, l->Name + "=" + Num(l->Length)});
}

Dump DumpOf(const CeilingFile& f) {
  Dump d;
  const CeilingHeader& h = f.Header;
  DumpParty(d, "producer", h.Manufacturer);
  DumpParty(d, "dealer", h.Dealer);
  const OrderBlock& o = h.Order;
  for (const std::string* t : {&o.Number, &o.Date, &o.Client, &o.Address, &o.Tel}) d.push_back({"order text", *t});
  d.push_back({"order material", o.MaterialCaption});
  d.push_back({"order material", o.MaterialId});
  for (const std::optional<std::string>* t : {&o.Harpoon, &o.Article, &o.CommentClient})
    d.push_back({"order text", t->value_or("-")});
  d.push_back({"order text", o.Comment});
  d.push_back({"firm", h.Firm ? h.Firm->Number : "-"});
  const EllipseBlock& e = h.Ellipse;
  d.push_back({"curve length", e.CurveLength ? Num(*e.CurveLength) : "-"});
  d.push_back({"ellipse", std::to_string(e.CornerCount) + " " + e.Radius1 + " " + e.Radius2 + " " +
                              std::to_string(e.Invert)});
  const CuttingBlock& c = h.Cutting;
  d.push_back({"cutting", c.Segment + " " + c.OffsetP1.value_or("-") + " " + c.OffsetP2.value_or("-") + " " +
                              c.OffsetUp + " " + c.OffsetDown});
  d.push_back({"stretch", c.Stretch ? Num(c.Stretch->first) + " " + Num(c.Stretch->second) : c.OldStretchText});
  d.push_back({"layout", std::to_string(c.KoefType) + " " + std::to_string(c.LayoutType)});
  d.push_back({"corner count", std::to_string(h.CornerCount)});
  DumpLines(d, "line", f.Lines);
  for (const CFigure* fig : f.Figures) {
    d.push_back({"form", fig->Name + " " + fig->Name2 + " " + std::to_string(static_cast<int>(fig->Kind)) + " " +
                             std::to_string(static_cast<int>(fig->SubKind)) + " " + std::to_string(fig->Count) + " " +
                             std::to_string(fig->OffsetVariant) + " " + std::to_string(fig->Index) +
                             (fig->CornerLost ? " corner lost" : "")});
    for (double v : {fig->L1, fig->L2, fig->L3, fig->A, fig->B, fig->C}) d.push_back({"form size", Num(v)});
    if (fig->Lines) DumpLines(d, "form line", *fig->Lines);
    if (fig->Points)
      for (const CPoint* p : *fig->Points) d.push_back({"form point", Num(p->X) + " " + Num(p->Y)});
  }
  for (const CLampArray* g : f.Lamps) {
    d.push_back({"lamp group", std::to_string(g->GroupId) + " " + std::to_string(g->FirstNumber)});
    for (const CLamp* l : *g) d.push_back({"lamp", std::to_string(l->Number) + " " + Num(l->X) + " " + Num(l->Y)});
  }
  for (const auto& [list, flags] : {std::pair{&f.MultiMaterials, &h.MultiBlock}, std::pair{&f.UserMaterials, &h.UserBlock}}) {
    // Files from before the blocks have none: no materials, the mode off
    // and the first kind of film, as an empty block says.
    d.push_back({"material block", *flags ? std::to_string((*flags)->MultiOn) + " " + std::to_string((*flags)->BindingIndex)
                                          : "0 0"});
    for (const CMaterial* m : *list)
      d.push_back({"material", m->ID + " " + m->Name + " " + Num(m->Width) + " " + Num(m->WorkWidth) + " " +
                                   Num(m->KoefX) + " " + Num(m->KoefY)});
  }
  // Files from before the modes have no line: the mode is off, as MF0 says.
  d.push_back({"mode", h.MultiMode.value_or("MF0")});
  for (const auto& [x, y] : h.Coordinates) d.push_back({"coordinate", Num(x) + " " + Num(y)});
  return d;
}

// The entries two dumps disagree on, by position; a dump of another length
// disagrees from the first entry past the shorter one.
std::vector<std::string> Differences(const Dump& a, const Dump& b,
                                     const std::function<bool(const Entry&, const Entry&)>& skip) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const Entry none{"(none)", ""};
    const Entry& x = i < a.size() ? a[i] : none;
    const Entry& y = i < b.size() ? b[i] : none;
    if (x == y || (skip && skip(x, y))) continue;
    out.push_back(x.key + " \"" + x.value + "\" / " + y.key + " \"" + y.value + "\"");
  }
  return out;
}

enum class Damage { OtherLine, Number, Empty, Appended, Truncated, Deleted, Doubled };

// One damaged copy: a line replaced by another line's text, by a number out
// of every field's range or by nothing, a text added to a line, the file cut
// short, a line deleted or doubled.
std::string Damaged(const std::string& bytes, std::mt19937& rng, Damage& kind) {
  auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  static const char* const kNumbers[] = {"NAN", "INF", "-4", "-1", "100000000", "-2147483649", "99999999999999999999",
                                         "1e308", "10000000", "1E7", "6", "2", "0,5", "32001", "1001", "-0.01"};
  std::vector<std::string> lines = SplitLines(bytes);
  kind = static_cast<Damage>(pick(7));
  const std::size_t at = pick(lines.size());
  switch (kind) {
    case Damage::OtherLine:
      lines[at] = lines[pick(lines.size())];
      if (lines[at].empty() || lines[at].back() != '\n') lines[at] += '\n';
      break;
    case Damage::Number:
      lines[at] = std::string(kNumbers[pick(std::size(kNumbers))]) + "\n";
      break;
    case Damage::Empty:
      lines[at] = "\n";
      break;
    case Damage::Appended:
      lines[at].insert(lines[at].empty() ? 0 : lines[at].size() - 1, "x");
      break;
    case Damage::Truncated:
      return bytes.substr(0, pick(bytes.size()));
    case Damage::Deleted:
      lines.erase(lines.begin() + static_cast<long>(at));
      break;
    case Damage::Doubled:
      lines.insert(lines.begin() + static_cast<long>(at), lines[at]);
      break;
  }
  return Join(lines);
}

class MadeOrders : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    AddFilm(*fm);
  }

  static void AddFilm(TfmMain& window) {
    auto m = std::make_unique<CMaterial>();
    m->ID = "M1";
    m->Name = "Белый мат";
    m->Width = 320;
    m->KoefX = m->KoefY = 0.07;
    window.Materials->Add(std::move(m));
    window.FillMaterialCombo({});
  }

  // The order header, both parties with their logos, the film and the
  // layout choices, as typed and clicked.
  void TypeHeader(const std::string& number) {
    const auto type = [](vx::Edit& edit, const std::string& text) {
      edit.SetText(text);
      edit.Exit();
    };
    type(fm->dxBENumZakaz, number);
    type(fm->dxBEClient, "Петров П. П.");
    type(fm->dxBEAdress, "ул. Садовая, 7 - 15");
    type(fm->dxBETelClient, "8 900 111-22-33");
    type(fm->dxBECommentClient, "Белый, 2 светильника");
    type(fm->dxBEComment, "Гарпун по контуру");
    type(fm->cxTENameIspoln, "ООО \"Потолки\"");
    type(fm->cxTETelIspoln, "+7 495 000-00-00");
    type(fm->cxTENameDialer, "ИП Сидоров");
    vx::Picture logo;
    logo.Width = 3;
    logo.Height = 2;
    logo.Pixels = {0xFF0A0A0A, 0xFF0D0D0D, 0xFF0A0D0A, 0xFFFFFFFF, 0xFF000000, 0xFF0A0A0D};
    fm->SaveLogoProiz = fm->SaveLogoDialer = true;
    fm->CBLogoIspoln.SetChecked(true);
    fm->cxILogoIspoln.SetPicture(logo);
    fm->CBLogoDialer.SetChecked(true);
    logo.Pixels[0] = 0xFF0A0A0B;
    fm->cxILogoDialer.SetPicture(logo);
    fm->dxMaterial.SetItemIndex(1);
  }

  void Lamps(const char* count) {
    fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
    fm->dxBLBLamp.Click();
    fm->cxSECountPoint.SetText(count);
    fm->cxBAddFig.Click();
  }

  // Three orders: a rectangle with a cut corner, a circle cut-out, a circle
  // whose corner a deletion took and two lamp groups; an L room with a
  // rectangular cut-out, mirrored; an ellipse room with lamps. Each as the
  // program saves it.
  std::vector<std::string> MakeOrders() {
    std::vector<std::string> saved;
    for (int order = 0; order < 3; ++order) {
      fm = CreateApplicationForms(services, StartFolders(Root() / ("order" + std::to_string(order))), {});
      AddFilm(*fm);
      TypeHeader("17/" + std::to_string(order));
      if (order == 0) {
        Rectangle();
        fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
        fm->dxBCutPoint.Click();
        fm->dxENamePoint.SetText("B");
        fm->dxEL1.SetText("40");
        fm->dxEL2.SetText("30");
        fm->cxBAddFig.Click();
        CircleCutOut("A", 16, 100, 120, 30);
        // A circle from a protrusion's corner, the protrusion then deleted:
        // the circle keeps the lost corner's mark.
        Protrusion("A", 100, 200, 100);
        CircleCutOut("C", 24, 100, 20, 30);
        fm->cxListView1.SetItemIndex(2);
        fm->cxBDelFig.Click();
        EXPECT_TRUE(fm->Figures->Count() == 3 && fm->Figures->GetFigure(2)->CornerLost);
        Lamps("4");
        Lamps("2");
        fm->dxBTypeRaskroy3.Click();
      } else if (order == 1) {
        Room(6, {{"AB", "500"}, {"BC", "300"}, {"CD", "250"}, {"DE", "300"}, {"EF", "250"}, {"AF", "600"},
                 {"AC", "583.1"}, {"AD", "390.51"}, {"AE", "650"}});
        fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
        fm->dxBCutRectPM.Click();
        fm->dxENamePoint.SetText("A");
        for (auto [edit, value] : {std::pair{&fm->dxEL1, "350"}, {&fm->dxEL2, "150"}, {&fm->dxEL3, "150"},
                                   {&fm->dxEA, "60"}, {&fm->dxEB, "40"}})
          edit->SetText(value);
        fm->cxBAddFig.Click();
        Lamps("3");
        fm->dxRibbon1.SetActiveTabIndex(kOrderPage);
        fm->dxBBInvert.Click();
      } else {
        for (auto [edit, value] : {std::pair{&fm->dxBCountPointByEllipse, "24"}, {&fm->dxBR1ByEllipse, "300"},
                                   {&fm->dxBR2ByEllipse, "200"}}) {
          edit->SetText(value);
          edit->Exit();
        }
        fm->dxBBuildByCircle.Click();
        Lamps("5");
      }
      EXPECT_TRUE(fm->BaseBuilt) << "order " << order;
      saved.push_back(SaveAs(*fm, "made" + std::to_string(order) + ".vx"));
      services.Messages.clear();
    }
    return saved;
  }

  std::string SaveAs(TfmMain& window, const std::string& name) {
    const fs::path out = Root() / name;
    services.DialogAnswers.push_back(out.string());
    window.dxBarLargeButton18.Click();
    std::string bytes;
    EXPECT_TRUE(vx::ReadFileBytes(out, bytes));
    return bytes;
  }

  // The values read, and the first the writer cannot write (empty if none).
  static Dump Read(const std::string& bytes, bool& ok, std::string* unwritable = nullptr) {
    vx::LineReader reader(bytes);
    CeilingFile file;
    ok = ReadCeilingFile(reader, file);
    if (ok && unwritable) *unwritable = OutOfRange(file);
    return ok ? DumpOf(file) : Dump{};
  }
};

TEST_F(MadeOrders, DamagedCopiesAreRefusedOrOpenWithEveryFieldFromItsOwnLine) {
  const std::vector<std::string> orders = MakeOrders();
  // The orders as seeds of the reader's fuzz corpus, when asked for.
  if (const char* seeds = std::getenv("VELARIX_MADE_ORDERS_DIR")) {
    for (std::size_t i = 0; i < orders.size(); ++i) {
      ASSERT_TRUE(vx::WriteFileAtomic(fs::path(seeds) / ("made_order" + std::to_string(i) + ".vx"), orders[i]));
    }
  }
  std::vector<Dump> originals;
  for (const std::string& bytes : orders) {
    bool ok = false;
    originals.push_back(Read(bytes, ok));
    ASSERT_TRUE(ok) << "an order made in the program does not read";
  }
  fm = CreateApplicationForms(services, StartFolders(Root() / "opener"), {});
  AddFilm(*fm);

  std::mt19937 rng(58);
  const int count = CopyCount();
  int refused = 0, opened = 0, outOfRange = 0, shifted = 0, notSavedBack = 0;
  const fs::path path = Root() / "copy.vx";
  for (int n = 0; n < count; ++n) {
    const std::size_t which = static_cast<std::size_t>(n) % orders.size();
    Damage kind{};
    const std::string bytes = Damaged(orders[which], rng, kind);
    SCOPED_TRACE("copy " + std::to_string(n) + " of order " + std::to_string(which) + ", damage " +
                 std::to_string(static_cast<int>(kind)));
    ASSERT_TRUE(vx::WriteFileAtomic(path, bytes));
    services.Messages.clear();
    if (!fm->OpenCeilingFile(path.string())) {
      ++refused;
      ASSERT_EQ(services.Messages.size(), 1u);
      EXPECT_NE(services.Messages[0].Text.find("Строка "), std::string::npos) << services.Messages[0].Text;
      continue;
    }
    ++opened;
    bool ok = false;
    std::string unwritable;
    const Dump read = Read(bytes, ok, &unwritable);
    ASSERT_TRUE(ok) << "opened by the window, refused by the reader";
    EXPECT_EQ(unwritable, "") << "opened with a value the writer cannot write";
    if (!unwritable.empty()) ++outOfRange;
    // One line changed in place changes one value at most: more means
    // fields were taken from the lines of others.
    if (kind == Damage::OtherLine || kind == Damage::Number || kind == Damage::Empty || kind == Damage::Appended) {
      const std::vector<std::string> moved = Differences(originals[which], read, nullptr);
      EXPECT_LE(moved.size(), 1u) << "fields shifted: " << moved.front() << (moved.size() > 1 ? "; " + moved[1] : "");
      if (moved.size() > 1) ++shifted;
    }
    // Saved and read again, it is what was read. The film is chosen again
    // from the catalogue by its caption; a drawing that no longer builds
    // keeps no corners, and corners the file lacks are the built ones: those
    // are the window's, not the file's.
    const Dump again = Read(SaveAs(*fm, "again.vx"), ok);
    ASSERT_TRUE(ok) << "a saved copy does not read";
    const bool built = fm->BaseBuilt;
    const std::vector<std::string> changed = Differences(read, again, [built](const Entry& x, const Entry& y) {
      if (x.key == "order material" && y.key == "order material") return true;
      const bool corner = x.key == "coordinate" || y.key == "coordinate";
      return corner && (!built || x.key == "(none)");
    });
    EXPECT_TRUE(changed.empty()) << "saved back as another order: " << changed.front();
    if (!changed.empty()) ++notSavedBack;
  }
  std::printf(
      "made-order copies %d: refused %d, opened %d; out of range %d, fields shifted %d, saved back otherwise %d\n",
      count, refused, opened, outOfRange, shifted, notSavedBack);
}

// Whatever the ellipse edits hold when the order is saved, the file holds a
// radius and a count it can be opened with: a typed number in the radius
// range as typed, any other text as no radius, a count within the edit's.
TEST_F(MadeOrders, EllipseEditsSaveWhatTheFileCanHold) {
  const struct {
    const char* typed;
    const char* saved;
  } radii[] = {{"300", "300"},  {"12.5", "12.5"}, {"100000", "100000"}, {"", "0"},
               {"100000.5", "0"}, {"99999999999999999999", "0"}, {"0", "0"}};
  const struct {
    const char* typed;
    int saved;
  } counts[] = {{"24", 24}, {"5000", 5000}, {"40000", 32000}, {"2", 3}};
  for (const auto& r : radii) {
    for (const auto& c : counts) {
      SCOPED_TRACE(std::string(r.typed) + " / " + c.typed);
      fm->dxBR1ByEllipse.SetText(r.typed);
      fm->dxBR2ByEllipse.SetText(r.typed);
      fm->dxBCountPointByEllipse.SetText(c.typed);
      const std::string bytes = SaveAs(*fm, "ellipse.vx");
      vx::LineReader reader(bytes);
      CeilingFile file;
      ASSERT_TRUE(ReadCeilingFile(reader, file));
      EXPECT_EQ(file.Header.Ellipse.Radius1, r.saved);
      EXPECT_EQ(file.Header.Ellipse.Radius2, r.saved);
      EXPECT_EQ(file.Header.Ellipse.CornerCount, c.saved);
      services.Messages.clear();
      EXPECT_TRUE(fm->OpenCeilingFile((Root() / "ellipse.vx").string()));
      EXPECT_EQ(fm->dxBR1ByEllipse.Text(), r.saved);
    }
  }
}

// A measured length the stored corners contradict by far more than a tape
// errs is said at open, naming a side at the corner moved and its length on
// the drawing; a corner moved within a tape's error says nothing. The file
// opens either way, its corners where they were stored.
TEST_F(MadeOrders, StoredCornersThatContradictTheLengthsAreSaidNamingTheSide) {
  Rectangle();
  ASSERT_TRUE(fm->BaseBuilt);
  const std::string made = SaveAs(*fm, "room.vx");
  // The test's own copy of what was typed.
  const std::vector<std::pair<std::string, double>> measured = {
      {"AB", 400}, {"BC", 300}, {"CD", 400}, {"AD", 300}, {"AC", 500}};
  std::vector<std::string> lines = SplitLines(made);
  const std::size_t firstX = lines.size() - 8;
  std::vector<std::pair<double, double>> corners;
  for (std::size_t i = firstX; i < lines.size(); i += 2)
    corners.emplace_back(std::stod(lines[i]), std::stod(lines[i + 1]));
  ASSERT_EQ(corners.size(), 4u);

  std::mt19937 rng(127);
  std::uniform_real_distribution<double> angle(0, 2 * std::acos(-1.0));
  const fs::path path = Root() / "moved.vx";
  for (int n = 0; n < 24; ++n) {
    const int k = n % 4;
    const bool far = n % 3 != 0;
    const double by = far ? std::uniform_real_distribution<double>(40, 300)(rng) : 0.05;
    const double a = angle(rng);
    auto moved = corners;
    moved[static_cast<std::size_t>(k)].first += by * std::cos(a);
    moved[static_cast<std::size_t>(k)].second += by * std::sin(a);
    std::vector<std::string> copy = lines;
    copy[firstX + 2 * static_cast<std::size_t>(k)] = vx::FormatFloat(moved[static_cast<std::size_t>(k)].first) + "\n";
    copy[firstX + 2 * static_cast<std::size_t>(k) + 1] = vx::FormatFloat(moved[static_cast<std::size_t>(k)].second) + "\n";
    ASSERT_TRUE(vx::WriteFileAtomic(path, Join(copy)));
    SCOPED_TRACE("corner " + std::to_string(k) + " moved by " + vx::FormatFloat(by));
    services.Messages.clear();
    ASSERT_TRUE(fm->OpenCeilingFile(path.string()));
    EXPECT_EQ(fm->FilePath, path.string());
    EXPECT_NEAR(fm->BasePoints->GetPoint(k)->X, moved[static_cast<std::size_t>(k)].first, 1e-6);
    EXPECT_NEAR(fm->BasePoints->GetPoint(k)->Y, moved[static_cast<std::size_t>(k)].second, 1e-6);
    if (!far) {
      EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
      continue;
    }
    ASSERT_EQ(services.Messages.size(), 1u);
    const std::string& text = services.Messages[0].Text;
    const std::string corner = CPointArray::PointNameByIndex(k);
    bool named = false;
    for (const auto& [name, length] : measured) {
      const std::size_t at = text.find(name + " = " + vx::FormatFloat(length) + " ");
      if (at == std::string::npos) continue;
      named = true;
      EXPECT_NE(name.find(corner), std::string::npos) << "a side away from the corner moved: " << text;
      const auto& p = moved[static_cast<std::size_t>(CornerIndex(name.substr(0, 1)) - 1)];
      const auto& q = moved[static_cast<std::size_t>(CornerIndex(name.substr(1, 1)) - 1)];
      const double drawn = std::hypot(q.first - p.first, q.second - p.second);
      EXPECT_GT(std::fabs(drawn - length), 10) << text;
      EXPECT_NE(text.find(vx::FormatFloat(vx::RoundTo(drawn, -1)) + " "), std::string::npos) << text;
    }
    EXPECT_TRUE(named) << text;
  }
}

}  // namespace
