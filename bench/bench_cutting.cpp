// The film layout of a large room: 40 corners, 10 cut-outs, each layout kind.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>

#include "cutting/layout.h"
#include "cutting/userlayout.h"
#include "model/userpiece.h"
#include "model/helpers.h"

namespace {

// The outline alternates radii 900 and 800 around the origin, giving a star of 40 corners with
// coordinates rounded to 0.1. For example, i = 1 gives angle 9°, r = 800, and the corner (790.2,
// 125.1).
CPointArray LargeRoom() {
  CPointArray room;
  for (int i = 0; i < 40; ++i) {
    const double angle = i * 2 * M_PI / 40;
    const double r = i % 2 == 0 ? 900 : 800;
    room.AddPoint(CornerLabel(i + 1), std::round(r * std::cos(angle) * 10) / 10, std::round(r * std::sin(angle) * 10) / 10);
  }
  // The ten 60 x 45 cut-outs sit in two rows of five, at y = -200 and y = 150. In each row x runs
  // from -500 to 380 in steps of 220, well inside the inner radius of 800.
  for (int h = 0; h < 10; ++h) {
    const double x = -500 + (h % 5) * 220;
    const double y = h < 5 ? -200 : 150;
    auto hole = std::make_unique<CPointArray>();
    hole->AddPoint("h", x, y);
    hole->AddPoint("h", x + 60, y);
    hole->AddPoint("h", x + 60, y + 45);
    hole->AddPoint("h", x, y + 45);
    room.Holes->Add(std::move(hole));
  }
  return room;
}

void BM_LayoutLargeRoom(benchmark::State& state) {
  const CPointArray room = LargeRoom();
  cutting::LayoutParams params;
  params.Width = 320;
  params.KoefX = 0.07;
  params.KoefY = 0.07;
  params.OptimizeStretchY = 0.07;
  params.Segment = "AB";
  // The argument, 1 to 6 from DenseRange, is cast straight to the layout kind, so each kind gets
  // its own run.
  params.Kind = static_cast<cutting::LayoutKind>(state.range(0));
  for (auto _ : state) {
    cutting::CutLayout layout = cutting::BuildLayout(room, nullptr, params);
    benchmark::DoNotOptimize(layout.FilmArea);
  }
}
BENCHMARK(BM_LayoutLargeRoom)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The user-seams recompute: every piece cut anew, the remainder made again
// and every region's strips laid, for 12 hand-drawn pieces over that room.
void BM_UserPiecesRecompute(benchmark::State& state) {
  const CPointArray room = LargeRoom();
  CUserPolotnoArray pieces(room);
  for (int k = 0; k < 12; ++k) {
    // Quadrilaterals on a 4 x 3 grid, each reaching into its neighbours.
    const double x = -700 + (k % 4) * 350;
    // k / 4 gives rows 0 to 2, at y = -600, -200 and 200. Each quadrilateral is about 460 wide on
    // a 350 pitch and about 450 tall on a 400 pitch, so it overlaps the pieces to its right and
    // above.
    const double y = -600 + (k / 4) * 400;
    CPointArray outline;
    outline.AddXY(x - 40, y - 30, false);
    outline.AddXY(x + 420, y - 10, false);
    outline.AddXY(x + 400, y + 450, false);
    outline.AddXY(x + 20, y + 420, false);
    auto piece = std::make_unique<CUserPolotno>(outline);
    // Seam widths run 200, 210 … 310, and the layout kind alternates 0 and 1 by k's parity.
    piece->Seams.DefaultSeam->Width = 200 + 10 * k;
    piece->Seams.DefaultSeam->LayoutKind = k % 2;
    pieces.AddPiece(std::move(piece));
  }
  CFloatPoint lo, hi;
  room.GetBounds(lo, hi);
  CPointArray box;
  // The box is the room's bounds grown by 10 on every side, used as the remainder piece.
  for (auto [bx, by] : {std::pair{lo.X - 10, lo.Y - 10}, {lo.X - 10, hi.Y + 10}, {hi.X + 10, hi.Y + 10}, {hi.X + 10, lo.Y - 10}})
    box.AddXY(bx, by, false);
  cutting::UserStripParams params;
  params.ContourVertexCount = room.Count();
  for (auto _ : state) {
    // Each iteration rebuilds the 12 pieces, appends the remainder piece last, lays the strips,
    // then removes that last piece. This brings the count back to 12 for the next iteration.
    pieces.Rebuild();
    auto rest = std::make_unique<CUserPolotno>(box);
    rest->Seams.DefaultSeam->Width = 320;
    pieces.AddPiece(std::move(rest));
    cutting::UserStripLayout layout = cutting::LayUserPieces(pieces, params);
    benchmark::DoNotOptimize(layout.Panels->Count());
    pieces.RemoveAt(pieces.Count() - 1);
  }
  state.counters["pieces"] = pieces.Count();
  // The loop has already removed the remainder piece, so this count is taken from a layout of the
  // 12 hand-drawn pieces alone.
  state.counters["panels"] = static_cast<double>(cutting::LayUserPieces(pieces, params).Panels->Count());
}
BENCHMARK(BM_UserPiecesRecompute)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
