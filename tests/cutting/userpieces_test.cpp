// Hand-drawn film pieces: clipping, naming, turning, and their strips.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cutting/clip.h"
#include "cutting/panels.h"
#include "cutting/userlayout.h"
#include "model/userpiece.h"
#include "shapes.h"

namespace {

using cutting_test::AddHole;
using cutting_test::Polygon;
using cutting_test::Rect;

std::unique_ptr<CUserPolotno> Piece(const CPointArray& outline, double width = 100) {
  auto piece = std::make_unique<CUserPolotno>(outline);
  piece->Seams.DefaultSeam->Width = width;
  piece->Seams.DefaultSeam->KoefX = 0;
  piece->Seams.DefaultSeam->KoefY = 0;
  return piece;
}

int HoleRuns(const CFloatPointArray& region) {
  int runs = 0;
  for (const CFloatPoint* p : region) runs += p->HoleStart ? 1 : 0;
  return runs;
}

TEST(UserPieces, BearingsAndRepeatedDirectionsDoNotAddUp) {
  const struct {
    CFloatPoint to;
    double bearing;
  } cases[] = {{{10, 0}, 90}, {{0, -10}, 180}, {{-10, 0}, 270}, {{0, 10}, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CUserPolotnoArray::Bearing({0, 0}, c.to), c.bearing) << c.to.X;

  CUserPolotnoArray pieces(Rect(0, 0, 400, 300));
  pieces.AddPieceRecord(Rect(0, 0, 100, 50), 0);
  // The room's first side now runs down: a quarter turn clockwise.
  pieces.SetDirection({0, 0}, {0, -400});
  pieces.SetDirection({0, 0}, {0, -400});
  CPointArray once(pieces.GetPiece(0)->OutlineCopy);
  once.Rotate(90, false);
  const CPointArray& outline = pieces.GetPiece(0)->Outline;
  for (int i = 0; i < once.Count(); ++i) {
    EXPECT_DOUBLE_EQ(outline.GetPoint(i)->X, once.GetPoint(i)->X);
    EXPECT_DOUBLE_EQ(outline.GetPoint(i)->Y, once.GetPoint(i)->Y);
  }
  // A piece drawn in the turned room is kept turned back, and comes out
  // where it was drawn.
  auto drawn = pieces.NewPiece(outline, {0, 0}, {0, -400});
  EXPECT_NEAR(drawn->OutlineCopy.GetPoint(2)->X, 100, 1e-9);
  EXPECT_NEAR(drawn->OutlineCopy.GetPoint(2)->Y, 50, 1e-9);
}

TEST(UserPieces, ClippingAgainstEarlierPiecesAndCutOuts) {
  CPointArray room = Rect(0, 0, 400, 300);
  AddHole(room, {{150, 100}, {250, 100}, {250, 200}, {150, 200}});
  CUserPolotnoArray pieces(room);

  // Across the cut-out: one region with the cut-out as its hole run.
  ASSERT_TRUE(pieces.AddPiece(Piece(Rect(100, 50, 300, 250))));
  const CUserPolotno& first = *pieces.GetPiece(0);
  ASSERT_EQ(first.Contours.Count(), 1);
  ASSERT_EQ(first.Seams.Count(), 1);
  EXPECT_EQ(HoleRuns(*first.Contours.GetContour(0)), 1);
  EXPECT_NEAR(first.Contours.GetContour(0)->GetAreaWithHoles(true), 200 * 200 - 100 * 100, 1e-6);

  // Inside the first piece: nothing left.
  EXPECT_FALSE(pieces.AddPiece(Piece(Rect(110, 60, 140, 90))));
  EXPECT_EQ(pieces.Count(), 1);

  // Around the first piece: the earlier piece is a hole, its film is not
  // counted twice.
  ASSERT_TRUE(pieces.AddPiece(Piece(Rect(20, 20, 380, 280))));
  const CUserPolotno& second = *pieces.GetPiece(1);
  ASSERT_EQ(second.Contours.Count(), 1);
  EXPECT_EQ(HoleRuns(*second.Contours.GetContour(0)), 1);
  EXPECT_NEAR(second.Contours.GetContour(0)->GetAreaWithHoles(true), 360 * 260 - 200 * 200, 1e-6);
  // Its region's corner at a room-free place took the next free name; the
  // first piece's corners keep theirs where the second meets them.
  const CFloatPointArray& outer = *second.Contours.GetContour(0);
  for (const CFloatPoint* p : outer) EXPECT_FALSE(p->Name.empty());
  const CFloatPoint* shared = pieces.FindVertex(100, 50, 1);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(pieces.FindVertex(100, 50, -1), shared);
  EXPECT_EQ(second.Seams.GetSeam(0)->Name, outer.GetPoint(0)->Name + outer.GetPoint(1)->Name);
}

TEST(UserPieces, FilmCutsGoToTheRegionsTheyCross) {
  CPointArray room = Rect(0, 0, 400, 300);
  AddHole(room, {{100, 50}, {100, 250}});  // a film cut
  AddHole(room, {{300, 100}});            // a stray point: no cut at all
  CUserPolotnoArray pieces(room);
  // The piece holds the cut's lower end; its upper end is cut off at the
  // piece's top.
  ASSERT_TRUE(pieces.AddPiece(Piece(Rect(0, 0, 400, 150))));
  const CFloatPointArray& region = *pieces.GetPiece(0)->Contours.GetContour(0);
  ASSERT_EQ(HoleRuns(region), 1);
  int run = 0;
  while (!region.GetPoint(run)->HoleStart) ++run;
  ASSERT_EQ(region.Count() - run, 2);
  EXPECT_EQ(region.GetPoint(run)->X, 100);
  EXPECT_EQ(region.GetPoint(run)->Y, 50);
  EXPECT_EQ(region.GetPoint(run + 1)->Y, 150);
}

TEST(UserPieces, RegionVertexOnACornerTakesItsName) {
  CUserPolotnoArray pieces(Rect(0, 0, 400, 300));  // A B C D
  ASSERT_TRUE(pieces.AddPiece(Piece(Rect(-50, -50, 200, 150))));
  const CFloatPointArray& region = *pieces.GetPiece(0)->Contours.GetContour(0);
  ASSERT_EQ(region.Count(), 4);
  std::vector<std::string> names;
  for (const CFloatPoint* p : region) names.push_back(p->Name);
  // (0, 0) is corner A; the three new places take E, F, G in order.
  EXPECT_NE(std::find(names.begin(), names.end(), "A"), names.end());
  for (const char* n : {"E", "F", "G"}) EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(UserPieces, MovingAPieceUpGivesItTheOverlap) {
  CUserPolotnoArray pieces(Rect(0, 0, 400, 300));
  ASSERT_TRUE(pieces.AddPiece(Piece(Rect(0, 0, 200, 300))));
  ASSERT_TRUE(pieces.AddPiece(Piece(Rect(100, 0, 400, 300))));
  EXPECT_NEAR(pieces.GetPiece(1)->Contours.GetContour(0)->GetAreaWithHoles(true), 200 * 300, 1e-6);
  EXPECT_FALSE(pieces.MoveUp(0));
  EXPECT_FALSE(pieces.MoveDown(1));
  ASSERT_TRUE(pieces.MoveUp(1));
  EXPECT_NEAR(pieces.GetPiece(0)->Contours.GetContour(0)->GetAreaWithHoles(true), 300 * 300, 1e-6);
  EXPECT_NEAR(pieces.GetPiece(1)->Contours.GetContour(0)->GetAreaWithHoles(true), 100 * 300, 1e-6);
}

TEST(UserPieces, DifferenceDropsThinVerticesButNeverReachesIntoTheClip) {
  // A bump 0.3 cm high on the top side: its tip makes a triangle of 3 cm2
  // and goes.
  const CFloatPointArrayArray bumped =
      Polygon({{0, 0}, {400, 0}, {400, 300}, {210, 300}, {200, 300.3}, {190, 300}, {0, 300}}).ToContours();
  CFloatPointArrayArray rest = SubtractContours(bumped, Rect(500, 500, 600, 600).ToContours());
  ASSERT_EQ(rest.Count(), 1);
  EXPECT_EQ(rest.GetContour(0)->FindByCoords(200, 300.3), nullptr);
  EXPECT_NEAR(rest.GetContour(0)->GetAreaWithHoles(true), 400 * 300, 1e-6);

  // A notch 0.2 cm deep cut by the clip: dropping its corners would lay
  // this film over the clip's, so the notch stays.
  const CFloatPointArrayArray clip = Polygon({{190, 299.8}, {210, 299.8}, {210, 400}, {190, 400}}).ToContours();
  rest = SubtractContours(Rect(0, 0, 400, 300).ToContours(), clip);
  ASSERT_EQ(rest.Count(), 1);
  EXPECT_TRUE(cutting::ClipPolygons(cutting::RunPaths(*rest.GetContour(0)), cutting::RunPaths(*clip.GetContour(0)),
                                    ClipperLib::ctIntersection)
                  .empty());
  EXPECT_TRUE(SubtractContours(Rect(0, 0, 400, 300).ToContours(), Rect(-1, -1, 401, 301).ToContours()).Empty());
}

// --- strips

CUserPolotnoArray OnePiece(const CPointArray& room, const CPointArray& outline, double width) {
  CUserPolotnoArray pieces(room);
  EXPECT_TRUE(pieces.AddPiece(Piece(outline, width)));
  return pieces;
}

TEST(UserPieceStrips, SideOnTheTopEdgeByLayoutKind) {
  // The region's first two vertices run along its top edge from left to right.
  const CPointArray room = Polygon({{0, 300}, {400, 300}, {400, 0}, {0, 0}});
  for (int kind : {0, 1}) {
    CUserPolotnoArray pieces = OnePiece(room, Polygon({{-10, 310}, {410, 310}, {410, -10}, {-10, -10}}), 130);
    CVectorShov& seam = *pieces.GetPiece(0)->Seams.GetSeam(0);
    seam.Name = "AB";
    seam.LayoutKind = kind;
    cutting::UserStripParams params;
    params.ContourVertexCount = 4;
    const cutting::UserStripLayout out = cutting::LayUserPieces(pieces, params);
    // Parallel: seams along AB (horizontal), 300 / 130 gives 3 panels.
    // Across: seams upright in the room, 400 / 130 gives 4 panels.
    // The lines through the side itself and through the far corners count.
    EXPECT_EQ(out.Panels->Count(), kind == 0 ? 3 : 4) << kind;
    ASSERT_EQ(out.SeamLines->Count(), kind == 0 ? 3 : 4) << kind;
    for (const CFloatPointArray* row : *out.SeamLines) {
      ASSERT_GE(row->Count(), 2);
      const double along = kind == 0 ? row->GetPoint(1)->Y - row->GetPoint(0)->Y : row->GetPoint(1)->X - row->GetPoint(0)->X;
      EXPECT_NEAR(along, 0, 1e-6) << kind;
    }
    for (const CFloatPointArray* panel : *out.Panels) {
      CFloatPoint lo, hi;
      panel->GetBounds(lo, hi);
      EXPECT_LE(hi.Y - lo.Y, 130 + 1e-6);
      EXPECT_NEAR(lo.X, 0, 1e-9);
      EXPECT_NEAR(lo.Y, 0, 1e-9);
    }
  }
}

TEST(UserPieceStrips, LowRegionIsOnePanelAndNewPointsFollowTheHighestName) {
  // Six corners A..F; the piece adds G and H.
  const CPointArray room = Polygon({{0, 0}, {600, 0}, {600, 100}, {300, 100}, {300, 400}, {0, 400}});
  cutting::UserStripParams params;
  params.ContourVertexCount = 6;
  CUserPolotnoArray pieces = OnePiece(room, Rect(-10, -10, 200, 410), 130);
  int highest = 0;
  for (const CFloatPoint* p : *pieces.GetPiece(0)->Contours.GetContour(0)) highest = std::max(highest, CornerIndex(p->Name));
  ASSERT_EQ(highest, 8);
  const cutting::UserStripLayout out = cutting::LayUserPieces(pieces, params);
  std::vector<std::string> names;
  for (const CPoint* p : *out.CutPoints)
    if (!p->Name.empty()) names.push_back(p->Name);
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "I");

  // 60 cm high on a 130 cm roll, between two seam lines: no seam points,
  // one panel.
  CUserPolotnoArray low = OnePiece(room, Rect(350, 20, 550, 80), 130);
  low.GetPiece(0)->Seams.GetSeam(0)->Shift = 10;  // no seam along its side
  const cutting::UserStripLayout one = cutting::LayUserPieces(low, params);
  EXPECT_EQ(one.SeamLines->Count(), 0);
  ASSERT_EQ(one.Panels->Count(), 1);
  EXPECT_NEAR(one.Panels->GetContour(0)->GetAreaWithHoles(true), 200 * 60, 1e-6);
}

TEST(UserPieceStrips, MissingSideVertexLaysTheRegionAlongItsFirstSide) {
  const CPointArray room = Rect(0, 0, 400, 300);
  CUserPolotnoArray pieces(room);
  ASSERT_TRUE(pieces.AddPiece(Piece(Rect(0, 0, 200, 300), 130)));
  ASSERT_TRUE(pieces.AddPiece(Piece(Rect(200, 0, 400, 300), 130)));
  const cutting::UserStripLayout named = cutting::LayUserPieces(pieces, {});
  // A side the region lacks: the region is laid as an opened order lays it,
  // along its first side, and no region goes bare.
  const CFloatPointArray& region = *pieces.GetPiece(0)->Contours.GetContour(0);
  const std::string first = region.GetPoint(0)->Name + region.GetPoint(1)->Name;
  pieces.GetPiece(0)->Seams.GetSeam(0)->Name = "AZ9";
  const cutting::UserStripLayout out = cutting::LayUserPieces(pieces, {});
  EXPECT_EQ(pieces.GetPiece(0)->Seams.GetSeam(0)->Name, first);
  ASSERT_EQ(out.Panels->Count(), named.Panels->Count());
  // Each 200 x 300 half on an unstretched 130 cm roll takes 600 cm of film
  // whichever way its first side runs: three strips of 200 or two of 300.
  for (const cutting::UserStripLayout* layout : {&named, &out}) {
    EXPECT_NEAR(layout->FilmLength, 2 * 600, 1e-6);
    EXPECT_NEAR(layout->FilmArea, 2 * 600 * 130, 1e-3);
  }
  // A seam with no roll width lays nothing rather than looping.
  for (int i = 0; i < 2; ++i) pieces.GetPiece(i)->Seams.GetSeam(0)->Width = 0;
  EXPECT_TRUE(cutting::LayUserPieces(pieces, {}).Panels->Empty());
}

// --- random rooms

double Area(const ClipperLib::Paths& paths) {
  double a = 0;
  for (const ClipperLib::Path& p : paths) a += ClipperLib::Area(p);
  return std::fabs(a) / (kClipperScale * kClipperScale);
}

ClipperLib::Paths RegionPaths(const CFloatPointArray& region) { return cutting::RunPaths(region); }

TEST(UserPieceProperty, RegionsTileTheRoomWithoutOverlapAndPanelsFitTheirRoll) {
  std::mt19937 rng(24);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int round = 0; round < 40; ++round) {
    // A room of 4..8 corners around a centre, one or two rectangular holes.
    const int corners = 4 + round % 5;
    CPointArray room;
    for (int i = 0; i < corners; ++i) {
      const double a = -2 * M_PI * i / corners;
      const double r = 300 + 200 * unit(rng);
      room.AddPoint(CornerLabel(i + 1), std::round(r * std::cos(a)), std::round(r * std::sin(a)));
    }
    for (int h = 0; h < 1 + round % 2; ++h) {
      const double x = -150 + 200 * h, y = -60 + 40 * unit(rng);
      AddHole(room, {{x, y}, {x + 60, y}, {x + 60, y + 50}, {x, y + 50}});
    }
    CUserPolotnoArray pieces(room);
    const int count = 1 + round % 6;
    for (int k = 0; k < count; ++k) {
      CPointArray outline;
      const double cx = -300 + 600 * unit(rng), cy = -300 + 600 * unit(rng);
      const int n = 3 + k % 4;
      for (int i = 0; i < n; ++i) {
        const double a = -2 * M_PI * i / n;
        const double r = 100 + 250 * unit(rng);
        outline.AddXY(std::round(cx + r * std::cos(a)), std::round(cy + r * std::sin(a)), false);
      }
      auto piece = Piece(outline, 80 + 40 * k);
      piece->Seams.DefaultSeam->KoefY = 0.07;
      pieces.AddPiece(std::move(piece));
    }
    // The remainder covers what is left.
    CFloatPoint lo, hi;
    room.GetBounds(lo, hi);
    auto rest = Piece(Rect(lo.X - 10, lo.Y - 10, hi.X + 10, hi.Y + 10), 320);
    rest->Seams.DefaultSeam->KoefY = 0.05;
    pieces.AddPiece(std::move(rest));
    pieces.Rebuild();

    const double roomArea = Area(cutting::ClipPolygons(room.ToGpcPolygon(), {}, ClipperLib::ctUnion));
    ClipperLib::Paths all;
    std::vector<ClipperLib::Paths> regions;
    for (const CUserPolotno* piece : pieces)
      for (const CFloatPointArray* region : piece->Contours) regions.push_back(RegionPaths(*region));
    for (std::size_t i = 0; i < regions.size(); ++i)
      for (std::size_t j = i + 1; j < regions.size(); ++j)
        EXPECT_LT(Area(cutting::ClipPolygons(regions[i], regions[j], ClipperLib::ctIntersection)), 1.0)
            << "round " << round << " regions " << i << " " << j;
    double covered = 0;
    for (const ClipperLib::Paths& r : regions) covered += Area(r);
    // Only slivers of under 50 cm2 per vertex or region go missing.
    EXPECT_LE(covered, roomArea + 1.0) << round;
    EXPECT_GE(covered, roomArea - 50.0 * (4 + 4 * static_cast<double>(regions.size()))) << round;

    // One piece at a time (a roll of 0 lays nothing): every panel at film
    // size fits its own roll.
    cutting::UserStripParams params;
    params.ContourVertexCount = corners;
    for (int k = 0; k < pieces.Count(); ++k) {
      std::vector<double> widths;
      for (const CUserPolotno* piece : pieces) widths.push_back(piece->Seams.Count() ? piece->Seams.GetSeam(0)->Width : 0);
      for (int other = 0; other < pieces.Count(); ++other)
        for (CVectorShov* seam : pieces.GetPiece(other)->Seams)
          if (other != k) seam->Width = 0;
      const cutting::UserStripLayout out = cutting::LayUserPieces(pieces, params);
      const double roll = widths[static_cast<std::size_t>(k)];
      for (const CFloatPointArray* panel : *out.Panels) {
        CFloatPoint plo, phi;
        panel->GetBounds(plo, phi);
        EXPECT_LE(phi.Y - plo.Y, roll + 0.01) << round << " piece " << k;
      }
      EXPECT_EQ(out.Panels->Empty(), pieces.GetPiece(k)->Contours.Empty()) << round << " piece " << k;
      for (int other = 0; other < pieces.Count(); ++other)
        for (CVectorShov* seam : pieces.GetPiece(other)->Seams) seam->Width = widths[static_cast<std::size_t>(other)];
    }
  }
}

}  // namespace
