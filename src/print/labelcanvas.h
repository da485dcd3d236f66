// A canvas in front of another that keeps a drawing's texts apart and off
// its walls and seams: every call is held until Flush (or the end of the
// object); then each corner name stands where it was put, or on another side
// of its corner, and each other label stays at its place when free, or moves
// to the nearest free place around it. A wall is an edge of an outlined
// polygon, polyline or unfilled box (a dotted pen draws helper lines, not
// walls); a seam is what SeamLine marks. A name whose corner has a mark
// (PointMark) stands nearer that mark than any other, or has a leader to it;
// a side's length (SideText) likewise by its side. Two turned labels (read
// along a dimension line) keep a gap too, lest they read as one. A label equal to one it would cover is
// printed once. The texts come last, so that no outline drawn after a label
// hides it where it moved.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

namespace print {

class LabelCanvas : public vx::Canvas {
 public:
  explicit LabelCanvas(vx::Canvas& inner);
  ~LabelCanvas() override;
  LabelCanvas(const LabelCanvas&) = delete;
  LabelCanvas& operator=(const LabelCanvas&) = delete;

  // A corner name, `offset` pixels right of and below its corner: placed
  // before every other label, moved only off an earlier corner name or a
  // line, to another side of its corner first.
  void AnchoredText(int x, int y, std::string_view text, int offset = 0);
  // The names of a round outline's corners (an empty name is none), placed
  // together `gap` pixels out from each corner on the line from `centre`,
  // before every other label. listed: a listing beside the drawing names
  // every corner, so every name is printed: one whose place is taken goes to
  // a second row further out with a leader to its corner, and when that is
  // taken too all are printed smaller, down to capitals of about 1.8 mm,
  // and at that size inside the outline when no row out is free.
  // Otherwise every k-th name is printed, the smallest k that leaves them
  // clear (out of the outline, or just in where the drawing's bounds leave
  // no room out), and those marked in `keep` whatever k is.
  void RoundOutlineNames(const std::vector<vx::PixelPoint>& corners, const std::vector<std::string>& names,
                         const std::vector<bool>& keep, vx::PixelPoint centre, int gap, bool listed);
  // A label put as AnchoredText puts a corner name (as TextOut puts one
  // without `anchored`), with a narrower form: `lines` stacked, centred on
  // where the one line stood, which it takes where the one line finds no
  // place clear of the lines and texts.
  void StackableText(int x, int y, std::string_view text, std::vector<std::string> lines, bool anchored = true);
  // A text placed clear by a label canvas in front of this one: it stays
  // where it is, and the other labels keep off it.
  void PlacedText(int x, int y, std::string_view text);
  // A seam from `a` to `b`: labels keep off it, its gaps included.
  void SeamLine(vx::PixelPoint a, vx::PixelPoint b);
  // A round mark in `box` (a dimension line's end), drawn with the pen and
  // brush in use: labels keep off it as off a line.
  void Mark(vx::PixelRect box);
  // A dimension line from `a` to `b`: labels keep off it as off a seam, but
  // for a text written along it, which gives its value.
  void DimensionLine(vx::PixelPoint a, vx::PixelPoint b);
  // A panel's box drawn outlined: labels keep off its edges as off a wall,
  // but a leader may cross them, as it crosses the film the box stands
  // for; hugging a round room, they would leave its names no way out, and
  // a narrow strip's lengths none either.
  void PanelBox(vx::PixelRect rect);
  // A point's mark at `p`: a name whose corner is marked stands nearer its
  // own mark than any other (or has a leader to it), lest a crew read it as
  // another corner's.
  void PointMark(vx::PixelPoint p);
  // A side's length, written at (x, y) as TextOut writes it. Where that
  // place is taken, or as near another wall, seam or side measured, it
  // keeps by the side from `a` to `b`, within two line heights of it and
  // nearer it than any other: on the side `prefer` gives first (the sign of
  // the turn from a to b towards it; 0 for the side it was written on),
  // then on the other. Where neither holds it clear it goes to a free place
  // with a leader from the side's middle (out from a side shorter than its
  // corners' marks, which hide its middle, within 30 degrees of straight,
  // and clear of the lines it would run along), or, where none is
  // free, does so printed smaller, down to digits of about 1.5 mm; where
  // none is free even then, led across a seam (steeply, ending off it) on
  // the label canvas that prints it last; else to the nearest free place,
  // with a leader unless it reads as the side's there.
  void SideText(int x, int y, std::string_view text, vx::PixelPoint a, vx::PixelPoint b, int prefer);
  // Labels stay within `bounds` (the drawing's rectangle on the sheet): one
  // standing out moves in, and none moves out to a free place. A text read
  // across the page keeps a quarter millimetre off its sides: a device's
  // font, a pixel wider than the layout's, would carry a text ending at a
  // side past it (the page's frame, which a drawing's bounds reach to left
  // and right).
  void KeepWithin(const vx::PixelRect& bounds) { bounds_ = bounds; }
  // Places the texts and draws everything held on the inner canvas.
  void Flush();
  // From here on a trial of a drawing's size, here and on every label
  // canvas in front: Flush draws nothing, and of the labels places only the
  // names of round outlines, asking only whether all find a place in rows
  // out of the outline at the least size; it leaves the inner canvas's pen,
  // brush and font as they are now.
  void TrialOnly();
  // How many names of round outlines, placed by Flush, stand inside their
  // own outline, where no place out was free (in a trial, with those that
  // found no place at all): a crew reads names crowded there as marks on
  // the ceiling. A label canvas in front adds its own on its Flush.
  int NamesWithin() const { return namesWithin_; }

  void Line(vx::PixelPoint from, vx::PixelPoint to) override;
  void Polyline(const std::vector<vx::PixelPoint>& points) override;
  void Polygon(const std::vector<vx::PixelPoint>& points) override;
  void PolygonWithHoles(const std::vector<vx::PixelPoint>& outer,
                        const std::vector<std::vector<vx::PixelPoint>>& holes) override;
  void Rectangle(vx::PixelRect rect) override;
  void Ellipse(vx::PixelRect rect) override;
  void FillRect(vx::PixelRect rect) override;
  void TextOut(int x, int y, std::string_view text) override;
  vx::PixelSize TextExtent(std::string_view text) override;
  vx::TextMetrics GetTextMetrics() override;
  void StretchDraw(vx::PixelRect rect, const vx::Picture& picture) override;
  int PixelsPerInch() const override { return ppi_; }

  struct Segment {
    vx::PixelPoint A, B;
    bool Dimension = false;
    bool Crossable = false;  // a leader may cross it
    bool Wall = false;       // an outline's side or a seam, which a length may be read as measuring
    bool Leader = false;     // a hair line from a corner to its name
    bool Seam = false;       // a seam, which a length's leader may cross where nothing nearer is free
  };
  // A place a dimension's value may take: a move of the text from where it
  // was written, and the piece of line that then carries its dimension on
  // past the mark its span ends at, to reach the value (none: the value
  // stands by its span).
  struct ValuePlace {
    int Dx = 0, Dy = 0;
    std::optional<Segment> Extension;
    bool Slides = true;  // it may slide along its line, while it still covers part of this place
  };
  // A dimension's value written along its line, to stand at the first of
  // `places` that is free, placed as turned texts are: before the other
  // labels, which give way to it. Where none is free it moves off as any
  // turned text does.
  void DimensionValue(int x, int y, std::string_view text, std::vector<ValuePlace> places);

 private:
  struct Label {
    std::size_t Op = 0;
    std::string Text;
    vx::PixelRect Box;
    bool Anchored = false;
    bool Turned = false;
    bool Dropped = false;
    bool Fixed = false;  // placed with its round outline's names: not moved
    int Reach = -1;      // the most steps it may move off its own mark, or -1
    int Offset = 0;
    int Dx = 0, Dy = 0;
    vx::PixelPoint At{};  // where it was written from, before any move
    std::vector<ValuePlace> Places;  // a dimension's value's places, in turn
    int Chosen = -1;                 // the one it took
    int Angle = 0;
    std::optional<vx::PixelPoint> Corner;  // the corner a name was put by
    // A round outline's name kept by its corner: the gap off it, which
    // a leader to a place further off keeps from the lines there.
    std::optional<int> Gap;
    std::optional<Segment> Side;           // the side a length measures
    int Prefer = 0;
    std::optional<Segment> Leader;         // to the side's middle, or to a corner
    // A side's length's boxes at each smaller size down to the least,
    // written where it was, and the size it is drawn at (0: its own),
    // where no place is free for it at its own.
    std::vector<std::pair<int, vx::PixelRect>> Smaller;
    int Points = 0;
    std::vector<std::string> Stack;        // a narrower form, lines stacked
    vx::PixelSize StackSize{};
    bool Stacked = false;                  // drawn in that form
  };
  // A corner's square or a side's dot: labels keep off it, but a name off
  // its own corner's square.
  struct MarkBox {
    vx::PixelRect Box;
    bool Round = false;
  };
  struct RoundNames {
    std::vector<vx::PixelPoint> At;
    std::vector<std::string> Names;
    std::vector<bool> Keep;
    vx::PixelPoint Centre;
    int Gap = 0;
    int Points = 10;  // the names' font size
    bool Listed = false;
    std::function<void(vx::Canvas&)> Style;  // the pen and font they were given
  };
  // A name's place off its corner: its box and the leader to it, if any.
  struct NamePlace {
    vx::PixelRect Box;
    std::optional<Segment> Leader;
  };
  // `ahead`: the corners whose names go first. `leftovers`: where no ring
  // holds them all, the one that holds most is tried, the rest placed in
  // the room it leaves.
  void PlaceRoundNames(const RoundNames& group, const std::vector<vx::PixelPoint>& ahead, bool leftovers);
  // Every label placed; in a trial only the round outlines' names.
  void PlaceAll(bool trial);
  // Once every label is placed, a round outline's name left by its corner
  // over a line, a mark or another text is led out, the names fencing it
  // in moving where need be; where none of that finds places, it stays.
  void LeadOutCovering();
  void CountNamesWithin(bool looseToo);
  bool Trial() const { return trial_ || (outer_ && outer_->Trial()); }
  // The round outlines' names: each label's index, its outline's, and
  // whether it found no place of its own.
  struct RoundLabel {
    std::size_t Label = 0, Outline = 0;
    bool Loose = false;
  };
  std::vector<RoundLabel> roundLabels_;
  std::vector<std::vector<vx::PixelPoint>> roundOutlines_;
  int namesWithin_ = 0;
  bool trial_ = false;
  std::function<void(vx::Canvas&)> restore_;  // the inner canvas's state before a trial
  // The places tried for a name, in turn: `rows` out, then as many in.
  std::pair<double, double> Outward(const RoundNames& group, std::size_t corner) const;
  std::vector<NamePlace> NamePlaces(vx::PixelPoint at, std::pair<double, double> out, vx::PixelSize size, int gap,
                                    int rows, bool inward) const;
  // Rows out and places along the outline on each row, nearest first, a
  // leader to each but the first; then as many in.
  // `ahead`: the sign of the step along the outline towards the next corner.
  std::vector<NamePlace> FannedPlaces(vx::PixelPoint at, std::pair<double, double> out, vx::PixelSize size,
                                      int gap, int ahead) const;
  // A round outline's name left on a line by its corner, moved to the
  // nearest free place within the drawing's bounds with a leader to it;
  // false when none is free. `acrossLeaders`: the leader may cross those of
  // other names, where they fence its corner in.
  // `theirLeaders`: it keeps off the ends of the placed names' leaders too.
  bool LeadOut(Label& label, const std::vector<const Label*>& placed, bool acrossLeaders = false,
               bool theirLeaders = false);
  // A name LeadOut finds no place for, led out anew with the names of the
  // corners nearest its own, which fence it in, in turn along the outline;
  // false, all left as they were, when one of them finds no place.
  bool LeadOutAmong(Label& label, const std::vector<const Label*>& placed);
  // Whether the box, spaced as texts keep apart, overlaps a text placed.
  bool OverText(const vx::PixelRect& box, const std::vector<const Label*>& placed) const;
  // Whether the box stands further off the label's corner than its height.
  static bool FarFromCorner(const Label& label, const vx::PixelRect& box);
  // A corner's name with no free place within its height of its corner,
  // moved to the nearest free place further off with a leader to it that
  // crosses no line, text or mark; false when none is free.
  bool PlaceLed(Label& label, const std::vector<const Label*>& placed) const;
  // Whether the label names a point on a round outline's side, not at a
  // corner of it.
  bool OnRoundOutline(const Label& label) const;
  // `partial`: where no ring holds all, the places on the one that held
  // the most in turn, each name past those it left out placed where one is
  // free, none for the others.
  std::optional<std::vector<NamePlace>> RingPlaces(const RoundNames& group, const std::vector<std::size_t>& named,
                                                   const std::vector<vx::PixelSize>& sizes,
                                                   const std::vector<NamePlace>& taken,
                                                   std::vector<std::optional<NamePlace>>* partial = nullptr) const;
  static int Ahead(const RoundNames& group, std::size_t corner, std::pair<double, double> out);
  // The first of the places within the bounds, off every line, text and
  // leader placed so far, its leader crossing none of them.
  // `own`: the corner the name stands for. `clearOfMarks`: the leader
  // crosses no mark but the one it starts in either. `acrossLeaders`: it
  // may cross the leaders of other names.
  std::optional<NamePlace> FreeNamePlace(const std::vector<NamePlace>& places, const std::vector<NamePlace>& taken,
                                         int near, vx::PixelPoint own, bool clearOfMarks = false,
                                         bool acrossLeaders = false) const;
  // Whether a mark stands at `p`, and whether no mark but the one at `own`
  // is nearer the box than it (none when `own` is no mark).
  bool Marked(vx::PixelPoint p) const;
  bool ByOwnMark(const vx::PixelRect& box, vx::PixelPoint own) const;
  void AddPlacedName(const NamePlace& place, const std::string& text, const RoundNames& group, int points,
                     vx::PixelPoint at);
  // Where a name placed with its outline's names may stand: within these
  // bounds and those of every label canvas behind, which would move in one
  // standing past theirs and leave its leader pointing to nothing.
  std::optional<vx::PixelRect> NameBounds() const;
  // A leader drawn on `canvas`, made known to it if it places labels too:
  // its labels keep off it as off a line, and none crosses it as a seam.
  static void LeaderBehind(vx::Canvas& canvas, const Segment& leader);
  void Sync();
  void Hold(std::function<void(vx::Canvas&)> op);
  void AddText(int x, int y, std::string_view text, bool anchored, int offset);
  // `sides`: the edges of an outline, not of a box round one.
  void AddWalls(const std::vector<vx::PixelPoint>& points, bool closed, bool sides = true);
  // `own`, moved by `shift` to `box`: the label itself, which may lie
  // along a dimension line.
  // `touching`: a line may run along the box's edge, short of its inside.
  bool OnLine(const vx::PixelRect& box, const Label* own = nullptr, vx::PixelPoint shift = {},
              bool touching = false) const;
  // `alone`: a side's length tries first where it reads as its side's alone.
  void Place(Label& label, const std::vector<const Label*>& placed, bool alone = true) const;
  // A side's length by its side where it reads as that side's alone, or
  // led from its middle (across a wall under its dot only where no other
  // leader is free); false when no such place is free. `acrossSeams`:
  // only led, across a seam, where no other way out is free.
  bool PlaceAlone(Label& label, const std::vector<const Label*>& placed, bool acrossSeams = false) const;
  // A side's length the corner names about its side hem in, placed alone
  // where one of them, moved from where it was put (`unplaced`), stands
  // clear by its corner still; false when none does.
  bool Unhem(Label& length, const std::vector<const Label*>& placed, const std::vector<Label>& unplaced,
             bool acrossSeams = false);
  // A side's length at the largest smaller size that finds a place alone;
  // false when none does.
  bool PlaceSmaller(Label& label, const std::vector<const Label*>& placed) const;
  // Whether the label stands within the bounds, off every line, mark and
  // text placed, and a corner's name by its own mark, within its height of
  // its corner.
  bool Clear(const Label& label, const std::vector<const Label*>& placed) const;
  void PlaceNear(Label& label, const std::vector<const Label*>& placed) const;
  // A turned label slid along its line from `start` in steps of `step`, as
  // long as it still covers part of where it was put: across, or further,
  // it strays from the span it measures. A dimension's value tries each of
  // its places so, in turn. False when none is free of `hit` and the lines.
  bool SlideTurned(Label& label, const vx::PixelRect& start, int step,
                   const std::function<bool(const vx::PixelRect&)>& hit,
                   const std::vector<const Label*>& placed) const;
  // The label in its stacked form, where its one line finds no free place.
  void PlaceStacked(Label& label, const std::vector<const Label*>& placed) const;
  // The places by its side a side's length tries, in turn.
  std::vector<vx::PixelRect> SidePlaces(const Label& label) const;
  // A side's length moved by its side; false when no place there is free.
  // `alone`: only where it stands nearer its side than any other.
  bool PlaceBySide(Label& label, const std::vector<const Label*>& placed, bool alone) const;
  // A side's length moved off its side, with a leader; false when none is
  // free. `alone`: without a leader only where it stands nearer its side
  // than any other.
  // `straight`: only straight out from the side's middle. `acrossSeams`:
  // the leader may cross a seam steeply, as a hair line across film.
  // `underDot`: only where a line runs under the side's dot (a wall nearer
  // the side than the dot is wide), which the leader may cross there.
  bool PlaceWithLeader(Label& label, const std::vector<const Label*>& placed, bool alone,
                       bool straight = false, bool acrossSeams = false, bool underDot = false) const;
  // Rows of places for a side's length, `nearest` to `furthest` pixels off
  // its side in `step`s, the preferred way first: each from the side's
  // middle, and where `along`, on towards its ends.
  std::vector<vx::PixelRect> RowPlaces(const Label& label, int nearest, int furthest, int step, bool along) const;
  // Whether the side is shorter than its corners' marks, its middle under
  // one of their squares.
  bool MiddleHidden(const Segment& side) const;
  // A side's length placed before the names, which give way to it, where a
  // place reads as its side's alone, at its size or smaller; left for its
  // turn among the other labels where none does.
  void PlaceLengthAhead(Label& length, std::vector<const Label*>& placed);
  // Whether a length whose box is `box` stands nearer its side than any
  // other wall or side measured, but those along the side's line: else it
  // reads as theirs.
  bool BySide(const vx::PixelRect& box, const Segment& side) const;
  // Whether the label, moved by `shift` to `box`, is clear of the bounds,
  // marks, lines and the texts placed.
  bool Free(const Label& label, const vx::PixelRect& box, vx::PixelPoint shift,
            const std::vector<const Label*>& placed) const;
  // `turned`: a text read along a dimension line, whose device font runs
  // longer along it, not across.
  bool Outside(const vx::PixelRect& box, bool turned = false) const;
  // The bounds a label keeps within: a quarter millimetre in from their
  // sides for a text read across the page.
  std::optional<vx::PixelRect> Within(bool turned) const;
  static bool Repeats(const Label& label, const Label& placed);
  // Whether the box covers a mark or comes too near it to be told apart on
  // a device, but the square of the corner `own`.
  bool OnMark(const vx::PixelRect& box, const std::optional<vx::PixelPoint>& own) const;
  void AddMark(const vx::PixelRect& box, bool round);
  // Whether the line carrying a dimension on to its value runs clear of the
  // marks and of the texts placed.
  bool ExtensionClear(const Segment& s, const std::vector<const Label*>& placed) const;

  // The items of a list by the cells of a grid they reach: a label tries
  // many places, and each asks only after the lines and marks near it.
  class Grid {
   public:
    // Indexes the items from the count indexed on (anew when the list was
    // cut back): `reach(i, cell)` gives each cell item i reaches.
    template <class Reach>
    void Sync(std::size_t count, Reach reach) const;
    void Clear() const;
    // Whether `test` holds for an item in a cell the box, or the segment
    // from `a` to `b`, reaches (an item may be asked more than once).
    template <class Test>
    bool Any(const vx::PixelRect& box, Test test) const;
    template <class Test>
    bool Any(vx::PixelPoint a, vx::PixelPoint b, Test test) const;

   private:
    template <class Test>
    bool InCell(long long cell, Test& test) const;
    // A cell's items, null where none was ever indexed.
    const std::vector<std::size_t>* Find(long long cell) const;
    std::vector<std::size_t>& Make(long long cell) const;
    // The cells round the drawing in a block, asked without hashing: a
    // label tries many places, each asking a few cells. The block grows
    // to take in new cells while it stays under a bound; the cells past it
    // (a line running far off) are kept by their keys.
    mutable int left_ = 0, top_ = 0, columns_ = 0, rows_ = 0;
    mutable bool full_ = false;  // the block reached the bound: it grows no more
    mutable std::vector<std::vector<std::size_t>> block_;
    mutable std::vector<std::size_t> used_;  // the block's cells holding items
    mutable std::unordered_map<long long, std::vector<std::size_t>> far_;
    mutable std::size_t indexed_ = 0;
  };
  void SyncGrids() const;
  Grid lineGrid_, endGrid_, markGrid_, measuredGrid_;
  // The points' marks (PointMark): a name asks only after those near it.
  Grid pointGrid_;
  // The texts placed so far by where they stand, spaced: made to match
  // `placed` as a label's placing starts, and asked by every place it tries.
  void IndexPlaced(const std::vector<const Label*>& placed) const;
  Grid placedGrid_;
  mutable std::vector<std::pair<const Label*, vx::PixelRect>> placedIndexed_;
  // The places a led name of a size tries, as moves from its corner,
  // nearest first: the same for every name of that size, in every run.
  mutable std::map<std::pair<int, int>, std::vector<vx::PixelPoint>> ledPlaces_;

  // The canvas as every run leaves it before placing any length: the
  // labels (this canvas's copied, as each run puts its own back anew), the
  // lines then drawn and the grids over them. Whether a length finds a
  // place there, alone by its side or led to it, or smaller (`Plain`), or
  // led across a seam (`Seam`), is asked only when first wanted (-1 till
  // then), of the canvas as it was then.
  struct FirstPlaced {
    std::vector<Label> Labels;
    std::vector<const Label*> Placed;
    std::vector<Segment> Lines;
    Grid LineGrid, PlacedGrid;
    std::vector<std::pair<const Label*, vx::PixelRect>> PlacedIndexed;
    std::vector<signed char> Plain, Seam;
  };
  FirstPlaced FirstPlacedNow(const std::vector<const Label*>& placed) const;
  // Whether length `i` finds a place among the first placed labels; asked
  // once, of the canvas put back as they left it for the while.
  bool PlacesFound(FirstPlaced& first, std::size_t i, bool acrossSeams);

  vx::Canvas& inner_;
  // The label canvas this one draws into, if any: its lines and fixed
  // labels (another drawing of the sheet) are in the way here too.
  const LabelCanvas* outer_ = nullptr;
  // The inner canvas's resolution, asked by every place a label tries: a
  // device keeps its own while it is drawn on.
  int ppi_ = 0;
  std::vector<std::function<void(vx::Canvas&)>> ops_;
  std::vector<bool> isText_;
  std::vector<Label> labels_;
  std::vector<Segment> lines_;
  // The sides whose lengths are written: a length nearer another reads as
  // its, whether that side is a wall or a panel's edge drawn as its box's.
  std::vector<Segment> measured_;
  std::vector<vx::PixelRect> ends_;
  std::vector<vx::PixelPoint> marks_;
  std::vector<MarkBox> markBoxes_;
  int widestMark_ = 0;
  std::vector<RoundNames> roundNames_;
  std::optional<vx::PixelRect> bounds_;
};

// How many of the names of round outlines the drawing `draw` labels would
// stand inside their outline (see NamesWithin), kept within `bounds` on a
// trial over `canvas` that draws nothing.
int TrialNamesWithin(vx::Canvas& canvas, const vx::PixelRect& bounds, const std::function<void(vx::Canvas&)>& draw);
// A corner's name `offset` pixels right of and below the corner: anchored on
// a label canvas, plain text elsewhere.
void CornerText(vx::Canvas& canvas, int x, int y, std::string_view text, int offset = 0);
// A label beside a corner-less shape, stacked as `lines` where its one line
// finds no free place on a label canvas; the one line elsewhere.
void StackableText(vx::Canvas& canvas, int x, int y, std::string_view text, std::vector<std::string> lines,
                   bool anchored = true);
// A side's length, kept by its side on a label canvas; plain text elsewhere.
void SideText(vx::Canvas& canvas, int x, int y, std::string_view text, vx::PixelPoint a, vx::PixelPoint b,
              int prefer = 0);
// The turn from each side of the polygon, as drawn, towards its inside: the
// `prefer` that keeps a cut-out's lengths within it first.
int InsideTurn(const std::vector<vx::PixelPoint>& polygon);
// A seam's extent made known to a label canvas; nothing elsewhere.
void SeamLine(vx::Canvas& canvas, vx::PixelPoint a, vx::PixelPoint b);
// A round mark drawn in `box`, made known to a label canvas as one.
void Mark(vx::Canvas& canvas, vx::PixelRect box);
// A point's mark made known to a label canvas; nothing elsewhere.
void PointMark(vx::Canvas& canvas, vx::PixelPoint p);
// A dimension line drawn from `a` to `b`, and made known to a label canvas.
void DimensionLine(vx::Canvas& canvas, vx::PixelPoint a, vx::PixelPoint b);
// A panel's box outlined with the pen in use, made known to a label canvas.
void PanelBox(vx::Canvas& canvas, vx::PixelRect rect);
// A dimension's value at the first of its places a label canvas finds free;
// elsewhere at the first.
void DimensionValue(vx::Canvas& canvas, int x, int y, std::string_view text,
                    std::vector<LabelCanvas::ValuePlace> places);
// How far a text keeps off a line's middle at `ppi`: half a thick pen and a
// gap.
int LineClearance(int ppi);

// Whether two text boxes share any area.
bool BoxesOverlap(const vx::PixelRect& a, const vx::PixelRect& b);
// Whether the segment passes through the inside of the box (touching its
// border is not crossing it).
bool SegmentCrossesBox(vx::PixelPoint a, vx::PixelPoint b, const vx::PixelRect& box);

}  // namespace print
