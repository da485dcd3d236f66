#include "basedraw/adjustment.h"

#include <Eigen/Eigenvalues>
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "basedraw/construction.h"
#include "model/helpers.h"
#include "model/line.h"
#include "platform/numbers.h"

namespace {

// A reading to the half centimetre, and a tape that stretches a little.
constexpr double kReading = 0.5;
constexpr double kStretch = 0.001;

// A step that lowers the weighted misfit by less than this (in tape errors
// squared) moves no corner by anything a drawing or the choice between
// outlines could tell; ill-conditioned rooms (many short sides round a large
// one) would otherwise creep on for every iteration allowed.
constexpr double kNegligibleGain = 1e-6;

// A move (cm) no drawing shows: a tenth of the hundredth lengths are typed to.
constexpr double kSettledMove = 1e-3;

// How many times the bar a weighed turn's misfit stands before its run may
// be given up.
constexpr double kHopeless = 4;

// A share of a tape's error no tape reads.
constexpr double kSettled = 0.01;

// How near (cm) every corner of a run must come to an adjusted outline's
// before the run can only end in that outline's valley: a tenth of a
// tape's reading, far inside the nearest other turn a tape could leave.
constexpr double kInValley = 0.1 * kReading;

// The lines that lead by their standardized residuals, each adjusted
// without, when the red label looks for a length typed wrong.
constexpr std::size_t kLeadingLines = 3;

struct Span {
  int A = -1;
  int B = -1;
  double Length = 0;
  double Weight = 0;
  int Line = -1;
};

// The measured lines between placed corners of the outline.
std::vector<Span> Spans(const CPointArray& outline, const CLineArray& lines) {
  const int n = outline.Count();
  // Corners named by their places (A, B, ...), as every outline the builder
  // weighs is, are found from a line's label itself: no table of the names
  // is made for every adjustment and every measure of a candidate.
  bool byPlace = true;
  for (int k = 0; k < n && byPlace; ++k) byPlace = CornerIndex(outline.GetPoint(k)->Name) == k + 1;
  std::unordered_map<std::string_view, int> index;
  if (!byPlace)
    for (int k = 0; k < n; ++k) index.emplace(outline.GetPoint(k)->Name, k);
  const auto corner = [&](const std::string& name) {
    if (byPlace) {
      const int k = CornerIndex(name) - 1;
      return k >= 0 && k < n && outline.GetPoint(k)->Name == name ? k : -1;
    }
    const auto at = index.find(name);
    return at == index.end() ? -1 : at->second;
  };
  std::vector<Span> spans;
  spans.reserve(static_cast<std::size_t>(lines.Count()));
  for (int k = 0; k < lines.Count(); ++k) {
    const CLine& line = *lines.GetLine(k);
    if (line.IsNotMeasured() || !(line.Length > 0) || !std::isfinite(line.Length)) continue;
    const int a = corner(line.Point1);
    const int b = corner(line.Point2);
    if (a < 0 || b < 0 || a == b) continue;
    if (outline.GetPoint(a)->IsNotCalculated() || outline.GetPoint(b)->IsNotCalculated()) continue;
    spans.push_back({a, b, line.Length, 1 / TapeError(line.Length), k});
  }
  return spans;
}

double Drawn(const std::vector<double>& xs, const std::vector<double>& ys, const Span& s) {
  const auto a = static_cast<std::size_t>(s.A);
  const auto b = static_cast<std::size_t>(s.B);
  const double dx = xs[b] - xs[a];
  const double dy = ys[b] - ys[a];
  // Rooms are centimetres to kilometres: no square here overflows.
  return std::sqrt(dx * dx + dy * dy);
}

// A corner past a diagonal that must run by it: how far past it lies, in
// hundredths of a centimetre; 0 on the right side.
constexpr double kClearanceWeight = 100;

double Past(const std::vector<double>& xs, const std::vector<double>& ys, const Clearance& c) {
  const auto a = static_cast<std::size_t>(c.From);
  const auto b = static_cast<std::size_t>(c.To);
  const auto v = static_cast<std::size_t>(c.Corner);
  const double dx = xs[b] - xs[a];
  const double dy = ys[b] - ys[a];
  const double len = std::hypot(dx, dy);
  if (!(len > 0)) return 0;
  const double across = (dx * (ys[v] - ys[a]) - dy * (xs[v] - xs[a])) / len;
  return std::max(0.0, c.By - c.Side * across);
}

double Cost(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<Span>& spans,
            const std::vector<Clearance>& clear) {
  double sum = 0;
  for (const Span& s : spans) {
    const double r = (Drawn(xs, ys, s) - s.Length) * s.Weight;
    sum += r * r;
  }
  for (const Clearance& c : clear) {
    const double r = Past(xs, ys, c) * kClearanceWeight;
    sum += r * r;
  }
  return sum;
}

// A row of the weighted Jacobian of the lengths, in the unknowns the
// adjustment uses: A fixed, B along AB, x and y of every further corner.
struct JacobianRow {
  int Cols[4];
  double Vals[4];
  int Count = 0;
};

// The normal equations' layout for one pattern of lengths: the lower
// triangle's pattern, where each unknown's diagonal entry and each span's
// products stand in it, and the fill-reducing order with its elimination
// tree. It depends only on which corners the lengths tie, so the outlines
// weighed for one set of lengths share it; each thread keeps the last few.
struct Layout {
  std::vector<int> Key;
  Eigen::SparseMatrix<double> Normal;
  std::vector<int> Diagonal;
  std::vector<int> Slots;
  // The upper triangle of the normal matrix in the elimination order, whose
  // pattern the factorisation's is found from, and which of the normal
  // matrix's values each of its values is.
  Eigen::SparseMatrix<double> Ordered;
  std::vector<int> Source;
  Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> P;
  Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> Pinv;
  // The factor L D L' of the ordered matrix: L's strict lower triangle by
  // columns, and D.
  std::vector<int> ColumnStart;
  std::vector<int> Rows;
  std::vector<double> Values;
  std::vector<double> D;
  // Per row k of L, the normal matrix's values summed into it (from row
  // ScatterRow of the ordered matrix's column k) and the columns its
  // elimination takes, with where each of its entries goes in L: the
  // up-looking elimination's pattern, found once for the layout: a general
  // sparse factorisation walks the elimination tree again on every step,
  // and each outline takes dozens of steps. The arithmetic is a general
  // one's, in its order: outlines come out the same to the last bit.
  std::vector<int> ScatterStart;
  std::vector<int> ScatterRow;
  std::vector<int> ScatterValue;
  std::vector<int> EliminateStart;
  std::vector<int> EliminateColumn;
  std::vector<int> EliminateSlot;
  // Whether an elimination and the next go in one pass (see Analyse).
  std::vector<char> EliminatePaired;
  std::vector<double> Work;

  // The elimination tree of the ordered pattern, L's columns' lengths, and
  // each row's scatter and elimination order.
  void Analyse() {
    const int size = static_cast<int>(Ordered.cols());
    const int* outer = Ordered.outerIndexPtr();
    const int* inner = Ordered.innerIndexPtr();
    const auto at = [](auto& v, int i) -> auto& { return v[static_cast<std::size_t>(i)]; };
    std::vector<int> parent(static_cast<std::size_t>(size), -1);
    std::vector<int> count(static_cast<std::size_t>(size), 0);
    std::vector<int> tags(static_cast<std::size_t>(size), -1);
    for (int k = 0; k < size; ++k) {
      at(tags, k) = k;
      for (int p = outer[k]; p < outer[k + 1]; ++p)
        for (int i = inner[p]; i < k && at(tags, i) != k; i = at(parent, i)) {
          if (at(parent, i) == -1) at(parent, i) = k;
          ++at(count, i);
          at(tags, i) = k;
        }
    }
    ColumnStart.assign(static_cast<std::size_t>(size) + 1, 0);
    for (int k = 0; k < size; ++k) at(ColumnStart, k + 1) = at(ColumnStart, k) + at(count, k);
    Rows.assign(static_cast<std::size_t>(ColumnStart.back()), 0);
    Values.assign(Rows.size(), 0.0);
    D.assign(static_cast<std::size_t>(size), 0.0);
    Work.assign(static_cast<std::size_t>(size), 0.0);
    std::fill(tags.begin(), tags.end(), -1);
    std::vector<int> filled(static_cast<std::size_t>(size), 0);
    // The path walked up the tree and, from its end backwards, the row's
    // columns in the order they are eliminated: one array, as they never meet.
    std::vector<int> pattern(static_cast<std::size_t>(size), 0);
    ScatterStart.assign(1, 0);
    EliminateStart.assign(1, 0);
    ScatterRow.clear();
    ScatterValue.clear();
    EliminateColumn.clear();
    EliminateSlot.clear();
    EliminatePaired.clear();
    for (int k = 0; k < size; ++k) {
      int top = size;
      at(tags, k) = k;
      for (int p = outer[k]; p < outer[k + 1]; ++p) {
        int i = inner[p];
        if (i > k) continue;
        ScatterRow.push_back(i);
        ScatterValue.push_back(at(Source, p));
        int len = 0;
        for (; at(tags, i) != k; i = at(parent, i)) {
          at(pattern, len++) = i;
          at(tags, i) = k;
        }
        while (len > 0) at(pattern, --top) = at(pattern, --len);
      }
      for (; top < size; ++top) {
        const int i = at(pattern, top);
        const int slot = at(ColumnStart, i) + at(filled, i)++;
        at(Rows, slot) = k;
        EliminateColumn.push_back(i);
        EliminateSlot.push_back(slot);
        EliminatePaired.push_back(0);
      }
      // Two columns in a row whose rows above k are the same past the
      // first's own parent (a corner's x and y, mostly) are eliminated in
      // one pass over them.
      for (int e = EliminateStart.back(); e + 1 < static_cast<int>(EliminateColumn.size()); ++e) {
        const int i = at(EliminateColumn, e);
        const int next = at(EliminateColumn, e + 1);
        const int first = at(ColumnStart, i);
        const int shared = at(EliminateSlot, e + 1) - at(ColumnStart, next);
        if (at(parent, i) != next || at(EliminateSlot, e) - first != shared + 1 || at(Rows, first) != next ||
            !std::equal(Rows.begin() + first + 1, Rows.begin() + first + 1 + shared,
                        Rows.begin() + at(ColumnStart, next)))
          continue;
        at(EliminatePaired, e) = 1;
        ++e;
      }
      ScatterStart.push_back(static_cast<int>(ScatterRow.size()));
      EliminateStart.push_back(static_cast<int>(EliminateColumn.size()));
    }
  }

  // Factorises the normal matrix as it stands; false on a zero pivot.
  bool Factorize() {
    const double* from = Normal.valuePtr();
    const int size = static_cast<int>(D.size());
    double* y = Work.data();
    std::fill(Work.begin(), Work.end(), 0.0);
    for (int k = 0; k < size; ++k) {
      for (int s = ScatterStart[static_cast<std::size_t>(k)]; s < ScatterStart[static_cast<std::size_t>(k) + 1]; ++s)
        y[ScatterRow[static_cast<std::size_t>(s)]] += from[ScatterValue[static_cast<std::size_t>(s)]];
      double d = y[k];
      y[k] = 0;
      const int* rows = Rows.data();
      double* values = Values.data();
      for (int e = EliminateStart[static_cast<std::size_t>(k)]; e < EliminateStart[static_cast<std::size_t>(k) + 1]; ++e) {
        const int i = EliminateColumn[static_cast<std::size_t>(e)];
        const int slot = EliminateSlot[static_cast<std::size_t>(e)];
        const double yi = y[i];
        y[i] = 0;
        const double l = yi / D[static_cast<std::size_t>(i)];
        const int first = ColumnStart[static_cast<std::size_t>(i)];
        if (!EliminatePaired[static_cast<std::size_t>(e)]) {
          for (int p = first; p < slot; ++p) y[rows[p]] -= values[p] * yi;
          d -= l * yi;
          values[slot] = l;
          continue;
        }
        // The next column is the first row below; each shared row takes
        // both columns' products in the order two passes would.
        const int next = EliminateColumn[static_cast<std::size_t>(e) + 1];
        const int nextSlot = EliminateSlot[static_cast<std::size_t>(e) + 1];
        y[next] -= values[first] * yi;
        const double yn = y[next];
        y[next] = 0;
        const double ln = yn / D[static_cast<std::size_t>(next)];
        const int nextFirst = ColumnStart[static_cast<std::size_t>(next)];
        const double* own = values + first + 1;
        const double* below = values + nextFirst;
        const int* shared = rows + nextFirst;
        for (int q = 0; q < nextSlot - nextFirst; ++q) y[shared[q]] = y[shared[q]] - own[q] * yi - below[q] * yn;
        d -= l * yi;
        values[slot] = l;
        d -= ln * yn;
        values[nextSlot] = ln;
        ++e;
      }
      D[static_cast<std::size_t>(k)] = d;
      if (d == 0) return false;
    }
    return true;
  }
  bool PositiveDefinite() const {
    return std::all_of(D.begin(), D.end(), [](double d) { return d > 0; });
  }
  // The normal matrix J'J of the spans' rows, each row's columns in the
  // order the slots were laid out in, summed row by row as a matrix built
  // from its entries in that order is.
  void Fill(const std::vector<JacobianRow>& rows) {
    double* values = Normal.valuePtr();
    std::fill(values, values + Normal.nonZeros(), 0.0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const JacobianRow& row = rows[i];
      for (int p = 0; p < row.Count; ++p)
        for (int q = 0; q < row.Count; ++q)
          if (row.Cols[p] >= row.Cols[q])
            values[Slots[i * 16 + static_cast<std::size_t>(p * 4 + q)]] += row.Vals[p] * row.Vals[q];
    }
  }
  // Solves L D L' x = rhs in the elimination order into `solved`, working
  // in `x`: a run solves on every try of every step, into vectors it keeps.
  void Solve(const Eigen::VectorXd& rhs, Eigen::VectorXd& x, Eigen::VectorXd& solved) const {
    x = P * rhs;
    const int size = static_cast<int>(D.size());
    for (int i = 0; i < size; ++i) {
      const double t = x[i];
      if (t == 0) continue;
      for (int p = ColumnStart[static_cast<std::size_t>(i)]; p < ColumnStart[static_cast<std::size_t>(i) + 1]; ++p)
        x[Rows[static_cast<std::size_t>(p)]] -= t * Values[static_cast<std::size_t>(p)];
    }
    for (int i = 0; i < size; ++i) x[i] = (1 / D[static_cast<std::size_t>(i)]) * x[i];
    for (int i = size - 1; i >= 0; --i) {
      double t = x[i];
      for (int p = ColumnStart[static_cast<std::size_t>(i)]; p < ColumnStart[static_cast<std::size_t>(i) + 1]; ++p)
        t -= Values[static_cast<std::size_t>(p)] * x[Rows[static_cast<std::size_t>(p)]];
      x[i] = t;
    }
    solved = Pinv * x;
  }
};

// Levenberg-Marquardt over the corners' coordinates. Unknowns: B's distance
// from A along AB, then x and y of every further corner; A and the direction
// of AB stay, which takes away the shift and turn nothing measured fixes.
// A length ties only its two corners, so the normal equations are sparse:
// their pattern is laid out and ordered once, and each step only refills
// the values and factorises again.
class Adjustment {
 public:
  Adjustment(std::vector<double>& xs, std::vector<double>& ys, const std::vector<Span>& spans,
             const std::vector<Clearance>& clear, bool bend = false,
             double bar = std::numeric_limits<double>::infinity(), const std::vector<double>* valleyXs = nullptr,
             const std::vector<double>* valleyYs = nullptr, const std::atomic<bool>* stop = nullptr)
      : bend_(bend),
        bar_(bar),
        stop_(stop),
        valleyXs_(valleyXs),
        valleyYs_(valleyYs),
        xs_(xs),
        ys_(ys),
        spans_(spans),
        clear_(clear),
        n_(static_cast<int>(xs.size())),
        layout_(LayoutFor()),
        normal_(layout_.Normal),
        diagonal_(layout_.Diagonal),
        slots_(layout_.Slots) {
    const double dx = xs_[1] - xs_[0];
    const double dy = ys_[1] - ys_[0];
    const double len = std::hypot(dx, dy);
    ux_ = len > 0 ? dx / len : 0;
    uy_ = len > 0 ? dy / len : 1;
    unknowns_ = 1 + 2 * (n_ - 2);
    undamped_.resize(static_cast<std::size_t>(unknowns_));
  }

  // Whether the run stopped with its misfit still above the bar.
  bool GivenUp() const { return givenUp_; }

  // The layout of these lengths, for equations of them other than a run's.
  Layout& Laid() const { return layout_; }

  void Run() {
    double cost = Cost(xs_, ys_, spans_, clear_);
    double lambda = 1e-4;
    Eigen::VectorXd gradient(unknowns_);
    // Each try's step, and what it is worked out from and with.
    Eigen::VectorXd step(unknowns_), downhill(unknowns_), ordered(unknowns_), bent(unknowns_);
    std::vector<double> xs = xs_;
    std::vector<double> ys = ys_;
    // A room adjusts in a handful of steps; the budget bounds the rare
    // outline that creeps on.
    // Settling with the lengths' bend converges in a few steps where it
    // converges at all; the budget is the plain one's, a few times over.
    const int kIterations = bend_ ? 240 : 60;
    int factorisations = bend_ ? 800 : 200;
    // The last step's gain, and how many steps in a row gained less than
    // the one before.
    double previous = std::numeric_limits<double>::infinity();
    int slowing = 0;
    for (int iteration = 0; iteration < kIterations && cost > 0; ++iteration) {
      if (stop_ && stop_->load(std::memory_order_relaxed)) {
        givenUp_ = true;
        return;
      }
      Normal(gradient);
      bool improved = false;
      // Damping grows until a step lowers the misfit, or the step is lost in
      // the rounding of the coordinates.
      for (int tries = 0; tries < 12 && !improved && factorisations-- > 0; ++tries) {
        for (int k = 0; k < unknowns_; ++k) {
          double& entry = normal_.valuePtr()[diagonal_[static_cast<std::size_t>(k)]];
          const double undamped = undamped_[static_cast<std::size_t>(k)];
          // The bend may take a diagonal entry below zero: damping grows it.
          entry = bend_ ? undamped + lambda * (std::fabs(undamped) + 1e-6) : undamped * (1 + lambda) + lambda * 1e-6;
        }
        // With the bend, a step is taken only where the model is a bowl:
        // one over a saddle could settle on it.
        if (!layout_.Factorize() || (bend_ && !layout_.PositiveDefinite())) {
          lambda *= 10;
          continue;
        }
        downhill = -gradient;
        layout_.Solve(downhill, ordered, step);
        // What the step would gain were the lengths linear in the corners;
        // more damping only shortens the step, so a negligible gain here
        // is the end.
        double damping = 0;
        for (int k = 0; k < unknowns_; ++k)
          damping += lambda * ((bend_ ? std::fabs(undamped_[static_cast<std::size_t>(k)]) : undamped_[static_cast<std::size_t>(k)]) + 1e-6) * step[k] * step[k];
        bent.noalias() = normal_.selfadjointView<Eigen::Lower>() * step;
        const double curvature = step.dot(bent) - damping;
        const double promised = -2 * gradient.dot(step) - curvature;
        if (!(promised > kNegligibleGain + 1e-12 * cost) && Settled(step)) return;
        xs = xs_;
        ys = ys_;
        Apply(step, xs, ys);
        const double next = Cost(xs, ys, spans_, clear_);
        if (next < cost) {
          const double moved = step.cwiseAbs().maxCoeff();
          const double gain = cost - next;
          xs_.swap(xs);
          ys_.swap(ys);
          cost = next;
          lambda = std::max(lambda / 10, 1e-12);
          improved = true;
          if (moved < 1e-9 || (gain < kNegligibleGain + 1e-12 * cost && Settled(step))) return;
          // Gains that still grow are a run gathering pace along its valley.
          slowing = gain < previous ? slowing + 1 : 0;
          previous = gain;
          const int left = std::min(kIterations - iteration - 1, factorisations);
          if ((slowing >= 2 && moved < kReading && Hopeless(cost, std::max(gain, promised), left)) || InValley()) {
            givenUp_ = true;
            return;
          }
        } else {
          lambda *= 10;
        }
      }
      if (!improved) return;
    }
  }

 private:
  // Whether the misfit cannot come below the bar, once the run slows down,
  // moves no corner by a tape's reading and is still many times above it:
  // the steps down a valley gain less as it flattens towards its floor, so
  // at the pace of the last one (gained or promised by the lengths' linear
  // model, the more) the steps the run has left would not bring it there.
  // Nearer the bar, a valley that runs on nearly flat may still get there.
  bool Hopeless(double cost, double pace, int left) const {
    return std::isfinite(bar_) && cost > kHopeless * bar_ && cost - std::max(left, 1) * pace > bar_;
  }

  // Whether every corner has come within kInValley of the valley's
  // outline: the run would only find that outline again.
  bool InValley() const {
    if (!valleyXs_) return false;
    for (int k = 0; k < n_; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (!(std::hypot(xs_[i] - (*valleyXs_)[i], ys_[i] - (*valleyYs_)[i]) < kInValley)) return false;
    }
    return true;
  }

  // Whether a step moves no corner by what a drawing could tell: along a
  // direction the lengths hardly hold, a step that gains next to nothing
  // may still move corners by centimetres.
  static bool Settled(const Eigen::VectorXd& step) { return !(step.cwiseAbs().maxCoeff() > kSettledMove); }

  // Column of corner k's x (y is the next one); -1 for A's and B's fixed ones.
  int Column(int k) const { return k < 2 ? -1 : 1 + 2 * (k - 2); }

  // A span's row of the Jacobian, (ex, ey) the unit vector from its A to
  // its B: up to two columns per corner; gives how many.
  int Row(const Span& s, double ex, double ey, int cols[4], double vals[4]) const {
    int count = 0;
    const auto add = [&](int corner, double gx, double gy) {
      if (corner == 0) return;
      if (corner == 1) {
        cols[count] = 0;
        vals[count++] = (gx * ux_ + gy * uy_) * s.Weight;
        return;
      }
      cols[count] = Column(corner);
      vals[count++] = gx * s.Weight;
      cols[count] = Column(corner) + 1;
      vals[count++] = gy * s.Weight;
    };
    add(s.A, -ex, -ey);
    add(s.B, ex, ey);
    return count;
  }

  // The layout of this pattern of lengths, laid out where the thread has
  // none for it yet.
  Layout& LayoutFor() const {
    thread_local std::vector<std::unique_ptr<Layout>> kept;
    // Asked on every adjustment: the key is built where the last one was.
    thread_local std::vector<int> key;
    key.assign(1, n_);
    for (const Span& s : spans_) key.insert(key.end(), {s.A, s.B});
    for (const Clearance& c : clear_) key.insert(key.end(), {c.Corner, c.From, c.To});
    auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& l) { return l->Key == key; });
    if (found == kept.end()) {
      constexpr std::size_t kKept = 4;
      if (kept.size() == kKept) kept.pop_back();
      kept.insert(kept.begin(), std::make_unique<Layout>());
      kept.front()->Key = key;
      Lay(*kept.front());
    } else {
      std::rotate(kept.begin(), found, found + 1);
    }
    return *kept.front();
  }

  // The lower triangle's pattern, every unknown on the diagonal, where
  // each span's products go in it, and its order of elimination.
  void Lay(Layout& layout) const {
    const int unknowns = 1 + 2 * (n_ - 2);
    Eigen::SparseMatrix<double>& normal = layout.Normal;
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(spans_.size() * 10 + static_cast<std::size_t>(unknowns));
    for (int k = 0; k < unknowns; ++k) entries.emplace_back(k, k, 0.0);
    for (const Span& s : spans_) {
      int cols[4];
      double vals[4];
      const int count = Row(s, 0, 0, cols, vals);
      for (int p = 0; p < count; ++p)
        for (int q = 0; q < count; ++q)
          if (cols[p] >= cols[q]) entries.emplace_back(cols[p], cols[q], 0.0);
    }
    // A clearance row stays in the pattern while its corner is on its side:
    // the solver's analysis holds for every step.
    for (const Clearance& c : clear_) {
      int cols[6];
      double vals[6];
      double r = 0;
      const int count = ClearanceRow(c, cols, vals, r);
      for (int p = 0; p < count; ++p)
        for (int q = 0; q < count; ++q)
          if (cols[p] >= cols[q]) entries.emplace_back(cols[p], cols[q], 0.0);
    }
    normal.resize(unknowns, unknowns);
    normal.setFromTriplets(entries.begin(), entries.end());
    normal.makeCompressed();
    const auto at = [&](int row, int col) { return SlotIn(normal, row, col); };
    layout.Diagonal.resize(static_cast<std::size_t>(unknowns));
    for (int k = 0; k < unknowns; ++k) layout.Diagonal[static_cast<std::size_t>(k)] = at(k, k);
    layout.Slots.assign(spans_.size() * 16, -1);
    for (std::size_t i = 0; i < spans_.size(); ++i) {
      int cols[4];
      double vals[4];
      const int count = Row(spans_[i], 0, 0, cols, vals);
      for (int p = 0; p < count; ++p)
        for (int q = 0; q < count; ++q)
          if (cols[p] >= cols[q]) layout.Slots[i * 16 + static_cast<std::size_t>(p * 4 + q)] = at(cols[p], cols[q]);
    }
    // The order the solver would choose, and the matrix it would factorise
    // in that order, with each value numbered by where it comes from.
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower> ordering;
    ordering.analyzePattern(normal);
    layout.P = ordering.permutationP();
    layout.Pinv = ordering.permutationPinv();
    Eigen::SparseMatrix<double> numbered = normal;
    for (Eigen::Index k = 0; k < numbered.nonZeros(); ++k) numbered.valuePtr()[k] = static_cast<double>(k);
    layout.Ordered.resize(unknowns, unknowns);
    layout.Ordered.selfadjointView<Eigen::Upper>() = numbered.selfadjointView<Eigen::Lower>().twistedBy(layout.P);
    layout.Source.resize(static_cast<std::size_t>(layout.Ordered.nonZeros()));
    for (std::size_t k = 0; k < layout.Source.size(); ++k)
      layout.Source[k] = static_cast<int>(layout.Ordered.valuePtr()[k]);
    layout.Analyse();
  }

  // J^T J (lower triangle) into the pattern, J^T r into `gradient`.
  void Normal(Eigen::VectorXd& gradient) {
    double* values = normal_.valuePtr();
    std::fill(values, values + normal_.nonZeros(), 0.0);
    gradient.setZero();
    for (std::size_t i = 0; i < spans_.size(); ++i) {
      const Span& s = spans_[i];
      const double d = Drawn(xs_, ys_, s);
      if (!(d > 0)) continue;
      const auto a = static_cast<std::size_t>(s.A);
      const auto b = static_cast<std::size_t>(s.B);
      const double ex = (xs_[b] - xs_[a]) / d;
      const double ey = (ys_[b] - ys_[a]) / d;
      const double r = (d - s.Length) * s.Weight;
      int cols[4];
      double vals[4];
      const int count = Row(s, ex, ey, cols, vals);
      for (int p = 0; p < count; ++p) {
        gradient[cols[p]] += vals[p] * r;
        for (int q = 0; q < count; ++q)
          if (cols[p] >= cols[q]) values[slots_[i * 16 + static_cast<std::size_t>(p * 4 + q)]] += vals[p] * vals[q];
      }
      if (bend_) AddBend(s, d, ex, ey, r, values);
    }
    for (const Clearance& c : clear_) AddClearance(c, values, gradient);
    for (int k = 0; k < unknowns_; ++k)
      undamped_[static_cast<std::size_t>(k)] = values[diagonal_[static_cast<std::size_t>(k)]];
  }

  // A length's second derivative, (I - e e') / d on each end and its
  // negative between them, times its weighted miss: where thin triangles
  // hold the corners only to second order, the valley bends and steps of
  // the first-order terms alone crawl along it.
  void AddBend(const Span& s, double d, double ex, double ey, double r, double* values) const {
    const double scale = r * s.Weight / d;
    const Eigen::Matrix2d h = scale * (Eigen::Matrix2d::Identity() - Eigen::Vector2d(ex, ey) * Eigen::Vector2d(ex, ey).transpose());
    // Each end's columns and how its coordinates move with them.
    struct End {
      int cols[2];
      Eigen::Vector2d dirs[2];
      int count = 0;
    };
    const auto end = [&](int corner) {
      End e;
      if (corner == 1) {
        e.cols[0] = 0;
        e.dirs[0] = Eigen::Vector2d(ux_, uy_);
        e.count = 1;
      } else if (corner > 1) {
        e.cols[0] = Column(corner);
        e.cols[1] = Column(corner) + 1;
        e.dirs[0] = Eigen::Vector2d(1, 0);
        e.dirs[1] = Eigen::Vector2d(0, 1);
        e.count = 2;
      }
      return e;
    };
    const End ends[2] = {end(s.A), end(s.B)};
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2; ++b) {
        const double sign = a == b ? 1 : -1;
        for (int p = 0; p < ends[a].count; ++p)
          for (int q = 0; q < ends[b].count; ++q) {
            const int row = ends[a].cols[p];
            const int col = ends[b].cols[q];
            // The upper triangle's entries are the mirror of these.
            if (row < col) continue;
            values[Slot(row, col)] += sign * ends[a].dirs[p].dot(h * ends[b].dirs[q]);
          }
      }
  }

  // Where (row, col) of the lower triangle stands among the values.
  static int SlotIn(const Eigen::SparseMatrix<double>& normal, int row, int col) {
    const int* rows = normal.innerIndexPtr();
    const int* first = rows + normal.outerIndexPtr()[col];
    const int* last = rows + normal.outerIndexPtr()[col + 1];
    return static_cast<int>(std::lower_bound(first, last, row) - rows);
  }
  int Slot(int row, int col) const { return SlotIn(normal_, row, col); }

  void AddClearance(const Clearance& c, double* values, Eigen::VectorXd& gradient) const {
    int cols[6];
    double vals[6];
    double r = 0;
    const int count = ClearanceRow(c, cols, vals, r);
    for (int p = 0; p < count; ++p) {
      gradient[cols[p]] += vals[p] * r;
      for (int q = 0; q < count; ++q)
        if (cols[p] >= cols[q]) values[Slot(cols[p], cols[q])] += vals[p] * vals[q];
    }
  }

  // The row of a corner past its diagonal: its distance across the line,
  // as the corner and the diagonal's two ends move; gives how many columns.
  int ClearanceRow(const Clearance& c, int cols[6], double vals[6], double& r) const {
    r = Past(xs_, ys_, c) * kClearanceWeight;
    const auto a = static_cast<std::size_t>(c.From);
    const auto b = static_cast<std::size_t>(c.To);
    const auto v = static_cast<std::size_t>(c.Corner);
    const double dx = xs_[b] - xs_[a], dy = ys_[b] - ys_[a];
    const double wx = xs_[v] - xs_[a], wy = ys_[v] - ys_[a];
    // Ends that meet give no direction; Past() leaves such a corner be.
    const double len = std::hypot(dx, dy) > 0 ? std::hypot(dx, dy) : 1;
    const double across = (dx * wy - dy * wx) / len;
    // d(across): by the corner, by the far end, by the near end.
    const double g[3][2] = {{-dy / len, dx / len},
                            {wy / len - across * dx / (len * len), -wx / len - across * dy / (len * len)},
                            {(dy - wy) / len + across * dx / (len * len), (wx - dx) / len + across * dy / (len * len)}};
    const int corners[3] = {c.Corner, c.To, c.From};
    int count = 0;
    // A corner on its side adds nothing, but keeps its place in the pattern
    // the solver was set up for.
    const double scale = r > 0 ? -c.Side * kClearanceWeight : 0;
    for (int k = 0; k < 3; ++k) {
      const int corner = corners[k];
      if (corner == 0) continue;
      if (corner == 1) {
        cols[count] = 0;
        vals[count++] = (g[k][0] * ux_ + g[k][1] * uy_) * scale;
        continue;
      }
      cols[count] = Column(corner);
      vals[count++] = g[k][0] * scale;
      cols[count] = Column(corner) + 1;
      vals[count++] = g[k][1] * scale;
    }
    return count;
  }

  void Apply(const Eigen::VectorXd& step, std::vector<double>& xs, std::vector<double>& ys) const {
    xs[1] += step[0] * ux_;
    ys[1] += step[0] * uy_;
    for (int k = 2; k < n_; ++k) {
      xs[static_cast<std::size_t>(k)] += step[Column(k)];
      ys[static_cast<std::size_t>(k)] += step[Column(k) + 1];
    }
  }

  // Steps with the lengths' second derivatives: a settling's.
  bool bend_ = false;
  // A misfit the run is of no use above; infinite for every run to its end.
  double bar_ = std::numeric_limits<double>::infinity();
  // Set when the run's result is no longer wanted; null for never.
  const std::atomic<bool>* stop_ = nullptr;
  bool givenUp_ = false;
  // An adjusted outline whose valley the run is of no use in; null for none.
  const std::vector<double>* valleyXs_ = nullptr;
  const std::vector<double>* valleyYs_ = nullptr;
  std::vector<double>& xs_;
  std::vector<double>& ys_;
  const std::vector<Span>& spans_;
  const std::vector<Clearance>& clear_;
  int n_;
  int unknowns_ = 0;
  double ux_ = 0;
  double uy_ = 1;
  Layout& layout_;
  Eigen::SparseMatrix<double>& normal_;
  // Where each unknown's diagonal entry, and each span's products (by the
  // pair of its columns), stand among the matrix's values.
  const std::vector<int>& diagonal_;
  const std::vector<int>& slots_;
  std::vector<double> undamped_;
};

}  // namespace

double TapeError(double length) { return kReading + kStretch * std::fabs(length); }

double WeightedMisfit(const CPointArray& outline, const CLineArray& lines) {
  double sum = 0;
  for (const Span& s : Spans(outline, lines)) {
    const CPoint& a = *outline.GetPoint(s.A);
    const CPoint& b = *outline.GetPoint(s.B);
    const double r = (std::hypot(b.X - a.X, b.Y - a.Y) - s.Length) * s.Weight;
    sum += r * r;
  }
  return sum;
}

bool MeetsWithinTape(const CPointArray& outline, const CLineArray& lines) {
  for (const Span& s : Spans(outline, lines)) {
    const CPoint& a = *outline.GetPoint(s.A);
    const CPoint& b = *outline.GetPoint(s.B);
    if (std::fabs(std::hypot(b.X - a.X, b.Y - a.Y) - s.Length) * s.Weight > 2) return false;
  }
  return true;
}

namespace {

// The rows of every span, (ux, uy) the direction of AB; empty where two
// corners of a span meet and give it no direction.
std::vector<JacobianRow> JacobianRows(const CPointArray& outline, const std::vector<Span>& spans, double ux,
                                      double uy) {
  std::vector<JacobianRow> rows(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Span& s = spans[i];
    const CPoint& p = *outline.GetPoint(s.A);
    const CPoint& q = *outline.GetPoint(s.B);
    const double d = std::hypot(q.X - p.X, q.Y - p.Y);
    if (!(d > 0)) return {};
    const double ex = (q.X - p.X) / d;
    const double ey = (q.Y - p.Y) / d;
    JacobianRow& row = rows[i];
    const auto add = [&](int corner, double gx, double gy) {
      if (corner == 0) return;
      if (corner == 1) {
        row.Cols[row.Count] = 0;
        row.Vals[row.Count++] = (gx * ux + gy * uy) * s.Weight;
        return;
      }
      row.Cols[row.Count] = 1 + 2 * (corner - 2);
      row.Vals[row.Count++] = gx * s.Weight;
      row.Cols[row.Count] = 2 + 2 * (corner - 2);
      row.Vals[row.Count++] = gy * s.Weight;
    };
    add(s.A, -ex, -ey);
    add(s.B, ex, ey);
  }
  return rows;
}

// The lower triangle of the normal matrix J'J of the rows, over 2n - 3
// unknowns: all the factorisations read.
Eigen::SparseMatrix<double> NormalMatrix(const std::vector<JacobianRow>& rows, int unknowns) {
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(rows.size() * 10);
  for (const JacobianRow& row : rows)
    for (int u = 0; u < row.Count; ++u)
      for (int v = 0; v < row.Count; ++v)
        if (row.Cols[u] >= row.Cols[v]) entries.emplace_back(row.Cols[u], row.Cols[v], row.Vals[u] * row.Vals[v]);
  Eigen::SparseMatrix<double> normal(unknowns, unknowns);
  normal.setFromTriplets(entries.begin(), entries.end());
  return normal;
}

// The direction of AB, where the adjustment holds the drawing; false when
// A and B meet.
bool HeldDirection(const CPointArray& outline, double& ux, double& uy) {
  const CPoint& a = *outline.GetPoint(0);
  const CPoint& b = *outline.GetPoint(1);
  const double len = std::hypot(b.X - a.X, b.Y - a.Y);
  if (!(len > 0)) return false;
  ux = (b.X - a.X) / len;
  uy = (b.Y - a.Y) / len;
  return true;
}

// Whether the pivots of the normal equations' L D L' show every unknown
// held: a corner fixed by fewer lines than it has coordinates leaves one at
// zero beside the others.
bool RigidPivots(const Eigen::VectorXd& pivots) {
  return pivots.size() > 0 && pivots.cwiseAbs().minCoeff() > 1e-12 * pivots.cwiseAbs().maxCoeff();
}

// The normal equations of the rows factorised; false where a corner fixed
// by fewer lines than it has coordinates leaves a zero pivot.
bool FactorisedRigid(Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>>& solver, const std::vector<JacobianRow>& rows,
                     int unknowns) {
  solver.compute(NormalMatrix(rows, unknowns));
  return solver.info() == Eigen::Success && RigidPivots(solver.vectorD());
}

// Per span, the share of its reading the other lengths check: one minus the
// diagonal of J N^-1 J' of the weighted adjustment (its redundancy number);
// empty when the network is not rigid enough to tell.
std::vector<double> Redundancies(const CPointArray& outline, const std::vector<Span>& spans) {
  const int n = outline.Count();
  const int unknowns = 1 + 2 * (n - 2);
  double ux = 0, uy = 0;
  if (n < 3 || spans.empty() || !HeldDirection(outline, ux, uy)) return {};
  const std::vector<JacobianRow> rows = JacobianRows(outline, spans, ux, uy);
  if (rows.empty()) return {};
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver;
  if (!FactorisedRigid(solver, rows, unknowns)) return {};
  std::vector<double> redundancy(spans.size(), 0);
  Eigen::VectorXd column = Eigen::VectorXd::Zero(unknowns);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const JacobianRow& row = rows[i];
    column.setZero();
    for (int u = 0; u < row.Count; ++u) column[row.Cols[u]] += row.Vals[u];
    const Eigen::VectorXd solved = solver.solve(column);
    redundancy[i] = std::clamp(1 - column.dot(solved), 0.0, 1.0);
  }
  return redundancy;
}

// The entries of the inverse of L D L' that stand where L (or its
// transpose) has an entry, and its diagonal: enough for every corner's own
// 2 x 2 block, at a cost of the factor's columns squared rather than of the
// whole inverse. Filled from the last column back, each entry from those
// below it (the elimination's fill closes each column's rows into a clique).
class SelectedInverse {
 public:
  SelectedInverse(const Eigen::SparseMatrix<double>& l, const Eigen::VectorXd& d) : l_(l) {
    const int m = static_cast<int>(l.cols());
    diagonal_.resize(m);
    lower_.assign(static_cast<std::size_t>(l.nonZeros()), 0.0);
    const int* starts = l.outerIndexPtr();
    const int* rows = l.innerIndexPtr();
    const double* values = l.valuePtr();
    for (int j = m - 1; j >= 0; --j) {
      for (int p = starts[j]; p < starts[j + 1]; ++p) {
        double sum = 0;
        for (int q = starts[j]; q < starts[j + 1]; ++q) sum += At(rows[p], rows[q]) * values[q];
        lower_[static_cast<std::size_t>(p)] = -sum;
      }
      double sum = 1 / d[j];
      for (int p = starts[j]; p < starts[j + 1]; ++p) sum -= values[p] * lower_[static_cast<std::size_t>(p)];
      diagonal_[j] = sum;
    }
  }

  // Entry (i, k) of the inverse; 0 where the factor has none, which no
  // corner's block asks for.
  double At(int i, int k) const {
    if (i == k) return diagonal_[i];
    const int row = std::max(i, k);
    const int col = std::min(i, k);
    const int* rows = l_.innerIndexPtr();
    const int* first = rows + l_.outerIndexPtr()[col];
    const int* last = rows + l_.outerIndexPtr()[col + 1];
    const int* at = std::lower_bound(first, last, row);
    return at != last && *at == row ? lower_[static_cast<std::size_t>(at - rows)] : 0;
  }

 private:
  const Eigen::SparseMatrix<double>& l_;
  Eigen::VectorXd diagonal_;
  std::vector<double> lower_;
};

// The lengths about a complete outline, linearised with its first corner
// fixed and its second on its held direction; none where a corner is
// unplaced or no line joins two corners.
struct Linearised {
  std::vector<Span> Spans;
  std::vector<JacobianRow> Rows;
  int Unknowns = 0;
  // The second corner's held direction.
  double Ux = 0, Uy = 0;
};

std::optional<Linearised> Linearise(const CPointArray& outline, const CLineArray& lines) {
  const int n = outline.Count();
  double ux = 0, uy = 0;
  if (n < 3 || !HeldDirection(outline, ux, uy)) return std::nullopt;
  for (const CPoint* v : outline)
    if (v->IsNotCalculated()) return std::nullopt;
  Linearised network{Spans(outline, lines), {}, 1 + 2 * (n - 2), ux, uy};
  network.Rows = JacobianRows(outline, network.Spans, ux, uy);
  if (network.Rows.empty()) return std::nullopt;
  return network;
}

}  // namespace

// The misfit one Gauss-Newton step from the outline reaches: the part of
// the weighted misses no motion of the corners takes up to first order.
// A turned corner's diagonals miss by far before the room follows it; this
// is what an adjustment can make of it. Infinite where the lengths do not
// hold the outline.
double ReachableMisfit(const CPointArray& outline, const CLineArray& lines) {
  const double none = std::numeric_limits<double>::infinity();
  const std::optional<Linearised> network = Linearise(outline, lines);
  if (!network) return none;
  const std::vector<Span>& spans = network->Spans;
  const std::vector<JacobianRow>& rows = network->Rows;
  const int unknowns = network->Unknowns;
  // Fewer lengths between distinct corners than coordinates to fix leave a
  // motion free whatever rounding makes of the last pivot.
  std::vector<std::pair<int, int>> pairs;
  for (const Span& s : spans) pairs.emplace_back(std::min(s.A, s.B), std::max(s.A, s.B));
  std::sort(pairs.begin(), pairs.end());
  if (std::unique(pairs.begin(), pairs.end()) - pairs.begin() < unknowns) return none;
  Eigen::VectorXd gradient = Eigen::VectorXd::Zero(unknowns);
  double misfit = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Span& s = spans[i];
    const CPoint& a = *outline.GetPoint(s.A);
    const CPoint& b = *outline.GetPoint(s.B);
    const double r = (std::hypot(b.X - a.X, b.Y - a.Y) - s.Length) * s.Weight;
    misfit += r * r;
    for (int u = 0; u < rows[i].Count; ++u) gradient[rows[i].Cols[u]] += rows[i].Vals[u] * r;
  }
  // The turns of one outline weighed in a row share the pattern of their
  // lengths, and with it the layout the adjustments keep on each thread:
  // the order of elimination is not worked out again for each.
  std::vector<double> xs(static_cast<std::size_t>(outline.Count())), ys(xs.size());
  for (int k = 0; k < outline.Count(); ++k) {
    xs[static_cast<std::size_t>(k)] = outline.GetPoint(k)->X;
    ys[static_cast<std::size_t>(k)] = outline.GetPoint(k)->Y;
  }
  const std::vector<Clearance> unheld;
  Layout& layout = Adjustment(xs, ys, spans, unheld).Laid();
  layout.Fill(rows);
  if (!layout.Factorize() || !RigidPivots(Eigen::Map<const Eigen::VectorXd>(layout.D.data(), unknowns))) return none;
  Eigen::VectorXd ordered(unknowns), solved(unknowns);
  layout.Solve(gradient, ordered, solved);
  return std::max(0.0, misfit - gradient.dot(solved));
}

CLineArray LinesWithout(const CLineArray& lines, int k) {
  CLineArray others;
  for (int j = 0; j < lines.Count(); ++j)
    if (j != k) others.AddLine(lines.GetLine(j)->Name, lines.GetLine(j)->Length);
  return others;
}

int WorstLineForTape(const CPointArray& outline, const CLineArray& lines, const RoomTest& room) {
  const std::vector<Span> spans = Spans(outline, lines);
  std::vector<double> misses(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Span& s = spans[i];
    const CPoint& a = *outline.GetPoint(s.A);
    const CPoint& b = *outline.GetPoint(s.B);
    misses[i] = std::fabs(std::hypot(b.X - a.X, b.Y - a.Y) - s.Length) * s.Weight;
  }
  const auto plain = std::max_element(misses.begin(), misses.end());
  if (plain == misses.end()) return -1;
  // Met within the tape, or nothing else checks the lines: the plain miss.
  constexpr double kChecked = 1e-3;
  std::vector<double> redundancy = *plain > 2 ? Redundancies(outline, spans) : std::vector<double>();
  // A drawing bent till two circles just touch leaves the checks untold;
  // what is left without each line, a room or not, still tells it: the
  // lines are asked by their plain misses.
  if (redundancy.empty() && room && *plain > 2) redundancy.assign(spans.size(), 1.0);
  if (std::none_of(redundancy.begin(), redundancy.end(), [](double r) { return r > kChecked; }))
    return spans[static_cast<std::size_t>(plain - misses.begin())].Line;
  // An adjustment spreads a length typed wrong over the lines that check it;
  // divided by the root of its redundancy, each miss is back in proportion
  // to what the line alone is off by (its standardized residual).
  std::vector<std::pair<double, int>> leading;
  for (std::size_t i = 0; i < spans.size(); ++i)
    if (redundancy[i] > kChecked) leading.emplace_back(-misses[i] / std::sqrt(redundancy[i]), spans[i].Line);
  std::sort(leading.begin(), leading.end());
  // Its square is what leaving the line out takes off the misfit, to first
  // order; a blunder of decimetres bends the room past first order, where
  // two lines it is checked through come close. Of the leading ones, the
  // line the others contradict most is the one without which they fit best,
  // as a room before all.
  int worst = leading.empty() ? -1 : leading.front().second;
  // Met within the tape without the line first, as a room before all; a
  // room the others give that still misses their lengths clears no line
  // before one without which they fit better.
  std::tuple<bool, bool, double> best{false, false, -std::numeric_limits<double>::infinity()};
  // A room the others give within the tape: the line is found.
  bool found = false;
  // One line asked per corner of the room at most: the work stays bounded
  // by the room whatever the lengths.
  const std::size_t asked = std::min(leading.size(), static_cast<std::size_t>(outline.Count()));
  for (std::size_t k = 0; k < asked && asked > 1; ++k) {
    if (k >= kLeadingLines && (!room || found)) break;
    const CLineArray others = LinesWithout(lines, leading[k].second);
    CPointArray refit(outline);
    if (!AdjustOutline(refit, others)) break;
    const bool asRoom = room && room(refit, others);
    const bool met = MeetsWithinTape(refit, others);
    const std::tuple<bool, bool, double> fit{met, met && asRoom, -WeightedMisfit(refit, others)};
    if (fit > best) {
      best = fit;
      worst = leading[k].second;
      found = asRoom && met;
    }
  }
  return worst;
}

WeakCorner LeastFixedCorner(const CPointArray& outline, const CLineArray& lines) {
  const int n = outline.Count();
  WeakCorner weakest;
  const std::optional<Linearised> network = Linearise(outline, lines);
  if (!network) return weakest;
  const std::vector<JacobianRow>& rows = network->Rows;
  const int unknowns = network->Unknowns;
  const double ux = network->Ux, uy = network->Uy;
  const Eigen::SparseMatrix<double> normal = NormalMatrix(rows, unknowns);
  // A corner no length fixes across its lines leaves a zero pivot: shifted
  // off it, its error stays finite and far beyond any tape's.
  double scale = 1e-12;
  for (int k = 0; k < unknowns; ++k) scale = std::max(scale, normal.coeff(k, k));
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver;
  solver.setShift(1e-12 * scale);
  solver.compute(normal);
  if (solver.info() != Eigen::Success) return weakest;
  const SelectedInverse inverse(solver.matrixL().nestedExpression(), solver.vectorD());
  const auto& perm = solver.permutationP().indices();
  // The cofactor of two unknowns, and its 2 x 2 block of corner k over x and y
  // (A held, B only along AB).
  const auto cofactor = [&](int i, int k) { return inverse.At(perm[i], perm[k]); };
  const auto block = [&](int k) {
    Eigen::Matrix2d q = Eigen::Matrix2d::Zero();
    if (k == 1) {
      q << ux * ux, ux * uy, ux * uy, uy * uy;
      q *= cofactor(0, 0);
    } else if (k > 1) {
      const int x = 1 + 2 * (k - 2);
      q << cofactor(x, x), cofactor(x, x + 1), cofactor(x, x + 1), cofactor(x + 1, x + 1);
    }
    return q;
  };
  // The shift and the turn no length fixes (about the centroid, so the three
  // are orthogonal) are taken out of the cofactors, as the minimum-norm
  // inverse does: a corner far from where the drawing is held is not blamed
  // for the turn of the whole. With P the projection off them, each
  // corner's block of P Q P' needs Q's own block and Q times each motion.
  double cx = 0, cy = 0;
  for (const CPoint* v : outline) {
    cx += v->X / n;
    cy += v->Y / n;
  }
  const auto motion = [&](int g, int k) {
    const CPoint& v = *outline.GetPoint(k);
    return g == 0 ? Eigen::Vector2d(1, 0) : g == 1 ? Eigen::Vector2d(0, 1) : Eigen::Vector2d(-(v.Y - cy), v.X - cx);
  };
  // Q times a motion of every corner (x and y by turns).
  const auto held = [&](const Eigen::VectorXd& full) {
    Eigen::VectorXd reduced(unknowns);
    reduced[0] = full.segment<2>(2).dot(Eigen::Vector2d(ux, uy));
    for (int k = 2; k < n; ++k) reduced.segment<2>(1 + 2 * (k - 2)) = full.segment<2>(2 * k);
    const Eigen::VectorXd solved = solver.solve(reduced);
    Eigen::VectorXd moved = Eigen::VectorXd::Zero(2 * n);
    moved.segment<2>(2) = solved[0] * Eigen::Vector2d(ux, uy);
    for (int k = 2; k < n; ++k) moved.segment<2>(2 * k) = solved.segment<2>(1 + 2 * (k - 2));
    return moved;
  };
  std::array<Eigen::VectorXd, 3> moved;  // Q g, over every x and y
  std::array<double, 3> norms{};
  for (int g = 0; g < 3; ++g) {
    Eigen::VectorXd full(2 * n);
    for (int k = 0; k < n; ++k) full.segment<2>(2 * k) = motion(g, k);
    moved[static_cast<std::size_t>(g)] = held(full);
    norms[static_cast<std::size_t>(g)] = full.squaredNorm();
  }
  Eigen::Matrix3d across;  // g' Q g
  for (int g = 0; g < 3; ++g)
    for (int h = 0; h < 3; ++h) {
      double sum = 0;
      for (int k = 0; k < n; ++k) sum += motion(g, k).dot(moved[static_cast<std::size_t>(h)].segment<2>(2 * k));
      across(g, h) = sum;
    }
  for (int k = 0; k < n; ++k) {
    Eigen::Matrix2d c = block(k);
    for (int g = 0; g < 3; ++g) {
      const double norm = norms[static_cast<std::size_t>(g)];
      if (!(norm > 0)) continue;
      const Eigen::Vector2d a = motion(g, k) / norm;
      const Eigen::Vector2d h = moved[static_cast<std::size_t>(g)].segment<2>(2 * k);
      c -= a * h.transpose() + h * a.transpose();
      for (int f = 0; f < 3; ++f) {
        const double other = norms[static_cast<std::size_t>(f)];
        if (other > 0) c += a * (motion(f, k) / other).transpose() * across(g, f);
      }
    }
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> corner(c);
    const double error = std::sqrt(std::max(corner.eigenvalues()[1], 0.0));
    if (error > weakest.Error) weakest = {k, error, corner.eigenvectors()(0, 1), corner.eigenvectors()(1, 1), {}};
  }
  if (weakest.Corner < 0) return weakest;
  // The motion the lengths resist least that moves the weak corner along its
  // weak direction: P Q P' times that direction at the corner, scaled to
  // move it by one.
  const auto project = [&](Eigen::VectorXd& full) {
    for (int g = 0; g < 3; ++g) {
      const double norm = norms[static_cast<std::size_t>(g)];
      if (!(norm > 0)) continue;
      double along = 0;
      for (int k = 0; k < n; ++k) along += motion(g, k).dot(full.segment<2>(2 * k));
      for (int k = 0; k < n; ++k) full.segment<2>(2 * k) -= along / norm * motion(g, k);
    }
  };
  const Eigen::Vector2d direction(weakest.Dx, weakest.Dy);
  Eigen::VectorXd follow = Eigen::VectorXd::Zero(2 * n);
  follow.segment<2>(2 * weakest.Corner) = direction;
  project(follow);
  follow = held(follow);
  project(follow);
  const double own = follow.segment<2>(2 * weakest.Corner).dot(direction);
  if (own > 0) weakest.Motion.assign(follow.data(), follow.data() + follow.size());
  for (double& m : weakest.Motion) m /= own;
  return weakest;
}

struct SightErrors::Factored {
  Linearised Network;
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> Solver;
};

SightErrors::SightErrors(const CPointArray& outline, const CLineArray& lines) : outline_(outline) {
  std::optional<Linearised> network = Linearise(outline, lines);
  if (!network) return;
  auto f = std::make_shared<Factored>();
  f->Network = std::move(*network);
  const int unknowns = f->Network.Unknowns;
  const Eigen::SparseMatrix<double> normal = NormalMatrix(f->Network.Rows, unknowns);
  double scale = 1e-12;
  for (int k = 0; k < unknowns; ++k) scale = std::max(scale, normal.coeff(k, k));
  f->Solver.setShift(1e-12 * scale);
  f->Solver.compute(normal);
  if (f->Solver.info() == Eigen::Success) factored_ = std::move(f);
}

namespace {

// The distance of corner c off the line through corners i and k,
// differentiated by the network's unknowns; none where it cannot be told.
std::optional<Eigen::VectorXd> OffLine(const CPointArray& outline, const Linearised& network, int c, int i, int k) {
  const int n = outline.Count();
  if (c < 0 || i < 0 || k < 0 || c >= n || i >= n || k >= n) return std::nullopt;
  const CPoint& a = *outline.GetPoint(i);
  const CPoint& b = *outline.GetPoint(k);
  const CPoint& v = *outline.GetPoint(c);
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double len = std::hypot(dx, dy);
  if (!(len > 0)) return std::nullopt;
  // The distance of v off the line a-b, differentiated by each corner's x
  // and y; a shift or turn of the whole leaves it, so holding A and B's
  // turn, as the adjustment does, leaves its error as it is.
  const double t = ((v.X - a.X) * dx + (v.Y - a.Y) * dy) / (len * len);
  const Eigen::Vector2d normal(-dy / len, dx / len);
  Eigen::VectorXd full = Eigen::VectorXd::Zero(2 * n);
  full.segment<2>(2 * c) += normal;
  full.segment<2>(2 * i) -= (1 - t) * normal;
  full.segment<2>(2 * k) -= t * normal;
  Eigen::VectorXd reduced(network.Unknowns);
  reduced[0] = full.segment<2>(2).dot(Eigen::Vector2d(network.Ux, network.Uy));
  for (int m = 2; m < n; ++m) reduced.segment<2>(1 + 2 * (m - 2)) = full.segment<2>(2 * m);
  return reduced;
}

}  // namespace

double SightErrors::Across(int c, int i, int k) const {
  if (!factored_) return 0;
  const std::optional<Eigen::VectorXd> off = OffLine(outline_, factored_->Network, c, i, k);
  if (!off) return 0;
  const double variance = off->dot(factored_->Solver.solve(*off));
  return variance > 0 && std::isfinite(variance) ? std::sqrt(variance) : 0;
}

double SightErrors::Reach(int c, int i, int k, int side) const {
  if (!factored_) return 0;
  const std::optional<Eigen::VectorXd> off = OffLine(outline_, factored_->Network, c, i, k);
  if (!off) return 0;
  // The motion the lengths resist least that moves the corner's distance
  // off the line by one: Q g / g'Q g; each length's weighted miss changes
  // by its row times that motion.
  const Eigen::VectorXd q = factored_->Solver.solve(*off);
  const double variance = off->dot(q);
  if (!(variance > 0) || !std::isfinite(variance)) return 0;
  const Linearised& network = factored_->Network;
  double reach = std::numeric_limits<double>::infinity();
  for (std::size_t s = 0; s < network.Spans.size(); ++s) {
    const Span& span = network.Spans[s];
    const JacobianRow& row = network.Rows[s];
    double change = 0;
    for (int u = 0; u < row.Count; ++u) change += row.Vals[u] * q[row.Cols[u]];
    change *= side / variance;
    const CPoint& p = *outline_.GetPoint(span.A);
    const CPoint& r = *outline_.GetPoint(span.B);
    const double miss = (std::hypot(r.X - p.X, r.Y - p.Y) - span.Length) * span.Weight;
    // Twice a tape's error either way is what a length met within the tape
    // may miss by.
    if (change > 0) reach = std::min(reach, (2 - miss) / change);
    else if (change < 0) reach = std::min(reach, (-2 - miss) / change);
  }
  return std::max(reach, 0.0);
}

namespace {

// The outline's corners as coordinates; false for fewer than three or one
// not placed.
bool Corners(const CPointArray& outline, std::vector<double>& xs, std::vector<double>& ys) {
  const int n = outline.Count();
  if (n < 3) return false;
  xs.assign(static_cast<std::size_t>(n), 0);
  ys.assign(static_cast<std::size_t>(n), 0);
  for (int k = 0; k < n; ++k) {
    const CPoint& v = *outline.GetPoint(k);
    if (v.IsNotCalculated()) return false;
    xs[static_cast<std::size_t>(k)] = v.X;
    ys[static_cast<std::size_t>(k)] = v.Y;
  }
  return true;
}

// An outline that meets every length already is what the adjustment
// would give back, and the floor of its valley; so is one that meets,
// within a small share of a tape, lengths that fix each corner once and no
// more (2n - 3 of them, none to spare): their adjustment meets them all,
// and moves no corner by more than the drawing's rounding.
bool Met(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<Span>& spans,
         const std::vector<Clearance>& clear) {
  const bool spare = static_cast<int>(spans.size()) > 2 * static_cast<int>(xs.size()) - 3;
  for (const Span& s : spans)
    if (!(std::fabs(Drawn(xs, ys, s) - s.Length) < 1e-9 ||
          (!spare && std::fabs(Drawn(xs, ys, s) - s.Length) * s.Weight < kSettled)))
      return false;
  for (const Clearance& c : clear)
    if (Past(xs, ys, c) > 0) return false;
  return true;
}

void PlaceCorners(CPointArray& outline, const std::vector<double>& xs, const std::vector<double>& ys) {
  for (int k = 0; k < outline.Count(); ++k) {
    CPoint& v = *outline.GetPoint(k);
    v.X = xs[static_cast<std::size_t>(k)];
    v.Y = ys[static_cast<std::size_t>(k)];
  }
}

}  // namespace

namespace {

// The outline adjusted, with the lengths' bend or without, given up above
// `bar`; false when it is not complete or was given up.
bool Adjust(CPointArray& outline, const CLineArray& lines, const std::vector<Clearance>& clear, bool bend,
            double bar = std::numeric_limits<double>::infinity(), const CPointArray* valley = nullptr,
            const std::atomic<bool>* stop = nullptr) {
  std::vector<double> xs, ys;
  if (!Corners(outline, xs, ys)) return false;
  const std::vector<Span> spans = Spans(outline, lines);
  if (Met(xs, ys, spans, clear)) return true;
  std::vector<double> valleyXs, valleyYs;
  const bool inValley = valley && valley->Count() == outline.Count() && Corners(*valley, valleyXs, valleyYs);
  Adjustment adjustment(xs, ys, spans, clear, bend, bar, inValley ? &valleyXs : nullptr,
                        inValley ? &valleyYs : nullptr, stop);
  adjustment.Run();
  PlaceCorners(outline, xs, ys);
  return !adjustment.GivenUp();
}

}  // namespace

bool AdjustOutline(CPointArray& outline, const CLineArray& lines, const std::vector<Clearance>& clear) {
  return Adjust(outline, lines, clear, false);
}

bool AdjustOutlineBelow(CPointArray& outline, const CLineArray& lines, double bar, const CPointArray* valley,
                        const std::vector<Clearance>& clear, const std::atomic<bool>* stop) {
  return Adjust(outline, lines, clear, false, bar, valley, stop);
}

bool SettleOutline(CPointArray& outline, const CLineArray& lines, const std::vector<Clearance>& clear) {
  return Adjust(outline, lines, clear, true);
}

void AdjustNetwork(std::vector<double>& xs, std::vector<double>& ys, const std::vector<measured::Span>& lengths) {
  if (xs.size() < 2 || ys.size() != xs.size()) return;
  std::vector<Span> spans;
  spans.reserve(lengths.size());
  for (const measured::Span& s : lengths)
    if (s.A >= 0 && s.B >= 0 && s.A != s.B && static_cast<std::size_t>(std::max(s.A, s.B)) < xs.size() &&
        s.Length > 0 && std::isfinite(s.Length))
      spans.push_back({s.A, s.B, s.Length, 1 / TapeError(s.Length), -1});
  Adjustment(xs, ys, spans, {}).Run();
}
