// Orders typed into a main window from a seed, and the walk over every
// printed sheet of them: each sheet, plain and firm, at the screen's and a
// printer's resolution, page by page on recording canvases. Checks over
// the pages are the caller's.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/mainform.h"
#include "basedraw/rooms.h"
#include "platform/numbers.h"
#include "platform/recordingcanvas.h"
#include "firm/firmsheets.h"
#include "print/scaledcanvas.h"
#include "print/sheets.h"
#include "printfonts.h"
#ifdef VELARIX_TEST_QT_FONTS
#include <QPainter>
#include <QPdfWriter>

#include "qt/qpaintercanvas.h"
#endif

namespace sheetorders {

enum class Kind { Rectangle, LRoom, Bay, Circle, Ellipse, DrawnPieces };

// What the generator made, for the checks to compute their own answers.
struct Order {
  std::string Name;  // kind and seed, to reproduce a failure
  Kind Type = Kind::Rectangle;
  int Corners = 0;   // of the room typed, or of the circle or ellipse
  double R1 = 0, R2 = 0;
  std::string ZeroCorner;  // the installers' zero corner when not A
  bool QuarterTurn = false;  // the layout shown a quarter turn on
  bool Flat = false;  // an ellipse long and narrow: its names crowd along its long sides
};

// How many orders a run makes: a handful in CI, more when
// VELARIX_PROPERTY_COUNT asks.
inline int OrderCount(int ci) {
  const char* env = std::getenv("VELARIX_PROPERTY_COUNT");
  const int asked = env ? std::atoi(env) : 0;
  return asked > 0 ? asked : ci;
}

namespace detail {

inline std::string Number(double v) { return vx::FormatFloat(vx::RoundTo(v, -1)); }

inline void Type(vx::Edit& edit, const std::string& text) {
  edit.SetText(text);
  edit.Exit();
}

// The room's corners typed as a measurer notes them: the sides and the fan
// of diagonals from A, to a millimetre.
inline void TypeRoom(TfmMain& fm, const std::vector<XY>& room) {
  Type(fm.dxBECountPoints, std::to_string(room.size()));
  fm.dxBBBuild.Click();
  for (const CLine* line : MeasureRoom(room, false, 0.1)) {
    fm.ENameLine.SetText(line->Name);
    fm.ELenLine.SetText(vx::FormatFloat(line->Length));
    fm.cxBEditValueLine.Click();
  }
}

// A bay: a rectangle whose far wall bulges out as an arc of `corners` - 4
// inner corners.
inline std::vector<XY> BayRoom(int corners, double chord, double rise, double depth) {
  const int inner = corners - 4;
  std::vector<XY> room{{0, 0}, {0, depth}};
  const double r = (chord * chord / 4 + rise * rise) / (2 * rise), cy = depth + rise - r;
  const double half = std::asin(chord / 2 / r);
  for (int t = 1; t <= inner; ++t) {
    const double a = -half + 2 * half * t / (inner + 1);
    room.push_back({chord / 2 + r * std::sin(a), cy + r * std::cos(a)});
  }
  room.push_back({chord, depth});
  room.push_back({chord, 0});
  return room;
}

// The sizes of a small cut-out (its width and height) and of a corner cut
// (its two legs): 30 to 80 cm and 10 to 25 cm, to a millimetre. Drawn from
// a copy of the order's generator, so the order's other draws stay as they were.
struct SmallFormSizes {
  double Width = 60, Height = 40, Cut1 = 18.7, Cut2 = 18.7;
};
inline SmallFormSizes DrawSmallFormSizes(const std::mt19937& rng) {
  std::mt19937 own = rng;
  own.discard(1000);
  const auto mm = [&](double lo, double hi) {
    return std::round(std::uniform_real_distribution<double>(lo, hi)(own) * 10) / 10;
  };
  SmallFormSizes s;
  s.Width = mm(30, 80);
  s.Height = mm(30, 80);
  s.Cut1 = mm(10, 25);
  s.Cut2 = mm(10, 25);
  return s;
}

// Small cut-outs and cuts on the forms tab: a rectangle, a corner cut and a
// circle, placed from A. `seen`: the cut-out a crew was seen to meet, 60 x 40.
inline void AddForms(TfmMain& fm, std::mt19937& rng, double width, double height, bool seen = false) {
  fm.dxRibbon1.SetActiveTabIndex(kFormsPage);
  std::uniform_int_distribution<int> pick(0, 2);
  const SmallFormSizes size = seen ? SmallFormSizes{} : DrawSmallFormSizes(rng);
  const int which = seen ? (pick(rng), 0) : pick(rng);
  if (which == 0) {
    fm.dxBCutRectPM.Click();
    fm.dxENamePoint.SetText("A");
    for (auto [edit, value] : {std::pair{&fm.dxEL1, width / 2}, {&fm.dxEL2, height / 3}, {&fm.dxEL3, height / 3},
                               {&fm.dxEA, size.Width}, {&fm.dxEB, size.Height}})
      edit->SetText(Number(value));
  } else if (which == 1) {
    fm.dxBCutPoint.Click();
    fm.dxENamePoint.SetText("B");
    fm.dxEL1.SetText(Number(size.Cut1));
    fm.dxEL2.SetText(Number(size.Cut2));
  } else {
    fm.dxBBCircle.Click();
    fm.cxSECountPoint.SetText("24");
    fm.dxENamePoint.SetText("A");
    fm.dxEL1.SetText(Number(width / 3));
    fm.dxEL2.SetText(Number(height / 3));
    fm.dxEL3.SetText("30");
  }
  fm.cxBAddFig.Click();
}

// The second ellipse of each round of the kinds is flat:
// 100 to 200 points, 150 to 450 cm long, 30 to 60 cm across, its names and
// lengths crowding along the long sides.
inline void FlatEllipse(int seed, std::mt19937& rng, Order& order) {
  if (order.Type != Kind::Ellipse || seed % 8 != 6) return;
  order.Flat = true;
  order.Name = "flat " + order.Name;
  order.Corners = std::uniform_int_distribution<int>(100, 200)(rng);
  order.R1 = std::round(std::uniform_real_distribution<double>(150, 450)(rng));
  order.R2 = std::round(std::uniform_real_distribution<double>(30, 60)(rng));
}

// Half the orders, three in a row of every six, have their layout shown a
// quarter turn on, as a producer's settings may ask: the panels then run
// across the page. Flat ellipses take turns of their own, the first turned,
// so that two rounds of the kinds hold one each way.
inline void TurnLayout(TfmMain& fm, int seed, Order& order) {
  order.QuarterTurn = order.Flat ? seed / 8 % 2 == 0 : seed / 3 % 2 == 1;
  fm.TypeLineVector = order.QuarterTurn ? 1 : 0;
  if (order.QuarterTurn) order.Name += " turned";
}

}  // namespace detail

// Order `seed` typed into the window: its kind from the seed, its sizes
// drawn from it. False when the window could not make it.
inline bool MakeSheetOrder(TfmMain& fm, int seed, const std::string& dataDir, Order& order) {
  std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 17u);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const Kind kinds[] = {Kind::Bay, Kind::Ellipse, Kind::Rectangle, Kind::Circle, Kind::LRoom, Kind::Bay,
                        Kind::Ellipse, Kind::DrawnPieces};
  order.Type = kinds[seed % 8];
  const char* names[] = {"rectangle", "L room", "bay", "circle", "ellipse", "drawn pieces"};
  order.Name = std::string(names[static_cast<int>(order.Type)]) + " #" + std::to_string(seed);
  double width = 0, height = 0;
  switch (order.Type) {
    case Kind::Rectangle: {
      width = std::round(uniform(250, 800));
      height = std::round(uniform(200, 600));
      // The first rectangle is the one a crew was seen to meet: 600 x 400
      // with a cut-out of 60 x 40.
      if (seed == 2) std::tie(width, height) = std::pair{600.0, 400.0};
      detail::TypeRoom(fm, {{0, 0}, {0, height}, {width, height}, {width, 0}});
      order.Corners = 4;
      break;
    }
    case Kind::LRoom: {
      width = std::round(uniform(400, 800));
      height = std::round(uniform(300, 600));
      const double a = std::round(width * uniform(0.3, 0.7)), h2 = std::round(height * uniform(0.3, 0.7));
      detail::TypeRoom(fm, {{0, 0}, {0, height}, {a, height}, {a, h2}, {width, h2}, {width, 0}});
      order.Corners = 6;
      break;
    }
    case Kind::Bay: {
      order.Corners = seed == 0 ? 16 : whole(12, 24);
      width = std::round(uniform(300, 600));
      height = std::round(uniform(300, 500));
      detail::TypeRoom(fm, detail::BayRoom(order.Corners, width, std::round(uniform(40, width / 3)), height));
      break;
    }
    case Kind::Circle:
    case Kind::Ellipse: {
      order.Corners = whole(24, 200);
      order.R1 = std::round(uniform(150, 400));
      order.R2 = order.Type == Kind::Circle ? order.R1 : std::round(uniform(100, order.R1 - 30));
      // The first ellipse is the one a crew was seen to meet: 40 points, 300 by 200.
      if (seed == 1) std::tie(order.Corners, order.R1, order.R2) = std::tuple{40, 300.0, 200.0};
      detail::FlatEllipse(seed, rng, order);
      detail::Type(fm.dxBCountPointByEllipse, std::to_string(order.Corners));
      detail::Type(fm.dxBR1ByEllipse, detail::Number(order.R1));
      detail::Type(fm.dxBR2ByEllipse, detail::Number(order.R2));
      fm.dxBBuildByCircle.Click();
      width = height = 2 * order.R2;
      break;
    }
    case Kind::DrawnPieces:
      if (!fm.OpenCeilingFile(dataDir + "/storage/two_user_pieces.vx")) return false;
      break;
  }
  if (!fm.BaseBuilt) return false;
  if (order.Type == Kind::Rectangle || order.Type == Kind::LRoom || order.Type == Kind::Bay)
    detail::AddForms(fm, rng, width, height, seed == 2);
  if (order.Type != Kind::DrawnPieces) {
    CMaterial film;
    film.ID = "ST-" + std::to_string(whole(2, 4) * 100);
    film.Name = "Сатин";
    film.Width = whole(2, 4) * 100 + 20;
    // The first bay is the one a crew was seen to meet: 16 corners over
    // several panels.
    if (seed == 0) film.Width = 220;
    film.KoefX = film.KoefY = 0.07;
    fm.CurMaterial = film;
  }
  // The installers measure from a corner amid the bay's arc.
  if (order.Type == Kind::Bay && fm.BasePoints->Count() > 5) {
    order.ZeroCorner = fm.BasePoints->GetPoint(order.Corners / 2)->Name;
    fm.cxCBNullPointMontage.SetText(order.ZeroCorner);
  }
  detail::TurnLayout(fm, seed, order);
  fm.cxCBPrintXYPointLamp.SetChecked(true);
  // The listings' origin in each corner of the box, the film cut from
  // either side, and some drawings mirrored: the frames a crew measures in.
  fm.PositionXY = seed * 3 % 4;
  fm.TypeRaskroy = seed / 2 % 2;
  if (seed % 3 == 1) {
    fm.dxBBInvert.SetDown(!fm.dxBBInvert.Down());
    fm.dxBBInvertClick();
  }
  return true;
}

using Render = int (*)(const print::SheetDocument&, vx::Canvas&, const print::PageGeometry&, int);

// One sheet of an order as printed: its name, its document, its pages.
struct PrintedSheet {
  std::string Name;
  const print::SheetDocument* Doc = nullptr;
  int Ppi = 96;
  std::vector<vx::RecordingCanvas> Pages;
};

// The documents the sheets print from: the client's, the installers', and
// each workshop sheet's at film size (plain and firm) from the layout the
// program lays out for that sheet (the cutting and per-panel sheets cut the
// panels out to their own origin, the single layout and the coordinate
// table keep them where they lie), the manufacturer's drawing at room size.
// A second material covers half the workshop's panels.
struct SheetDocuments {
  std::unique_ptr<print::SheetDocument> Client, Installers, Workshop, FirmWorkshop, Cutting, PerPanel, FirmPerPanel,
      Drawing, FirmDrawing;
};

inline SheetDocuments MakeSheetDocuments(TfmMain& fm) {
  SheetDocuments d;
  d.Client = fm.MakeSheetDocument(false);
  d.Installers = fm.MakeSheetDocument(true);
  // A workshop sheet's document, from the layout the sheet shown last laid out.
  const auto workshop = [&](bool firm) {
    std::unique_ptr<print::SheetDocument> doc = fm.MakeSheetDocument(false, false);
    print::ToFilmSize(*doc);
    doc->Firm.Coordinates = doc->Firm.Diagonals = true;
    if (doc->Panels->Count() > 1) {
      doc->Options.MultiTexture = true;
      CMaterial second;
      second.ID = "M2";
      second.Name = "Глянец";
      second.Width = 320;
      doc->MultiMaterials.push_back(second);
      for (int p = 0; p < doc->Panels->Count(); p += 2) {
        doc->TextureAreas.push_back({});
        doc->TextureAreas.back().Panel = p;
        doc->TextureAreas.back().MaterialIndex = 0;
      }
    }
    doc->Firm.Edition = firm;
    return doc;
  };
  fm.ShowWorkshopSheet(1);
  d.Cutting = workshop(false);
  fm.ShowWorkshopSheet(2);
  d.PerPanel = workshop(false);
  d.FirmPerPanel = workshop(true);
  fm.ShowWorkshopSheet(3);
  d.Workshop = workshop(false);
  d.FirmWorkshop = workshop(true);
  fm.ShowWorkshopSheet(5);
  d.Drawing = fm.MakeSheetDocument(false, false);
  d.FirmDrawing = fm.MakeSheetDocument(false, false);
  d.FirmDrawing->Firm.Edition = true;
  return d;
}

// Every page of a sheet, each on its own recording canvas: laid out at the
// layout's resolution and drawn scaled onto the page, as the preview and the
// printer draw it, and measured with the printer's fonts.
inline std::vector<vx::RecordingCanvas> SheetPages(Render render, const print::SheetDocument& doc, int ppi) {
  const std::shared_ptr<vx::Canvas> measure = printfonts::TextMeasure(print::kLayoutPpi);
  const print::PageGeometry a4 = print::A4Page(ppi);
  // Above the screen's resolution the page is a printer's, drawn thin-penned.
  const print::PageGeometry page = print::LayoutPage(a4.Width, a4.Height, 0, 0, ppi, ppi > 96);
  const auto draw = [&](vx::RecordingCanvas& device, int index) {
    device.MeasureTextOn(printfonts::TextMeasure(ppi));
    print::ScaledCanvas canvas(device, *measure);
    return render(doc, canvas, page, index);
  };
  vx::RecordingCanvas counter(ppi);
  const int count = draw(counter, -1);
  std::vector<vx::RecordingCanvas> pages;
  for (int p = 0; p < count; ++p) {
    pages.emplace_back(ppi);
    draw(pages.back(), p);
  }
  return pages;
}

struct Sheet {
  const char* Name;
  Render Draw;
  const print::SheetDocument* Doc;
};

// Every sheet the documents print.
inline std::vector<Sheet> Sheets(const SheetDocuments& d) {
  return {{"client", &print::DrawClientSheet, d.Client.get()},
                          {"installers", &print::DrawInstallersSheet, d.Installers.get()},
                          {"cutting", &print::DrawCuttingSheet, d.Cutting.get()},
                          {"per panel", &print::DrawPanelsSheet, d.PerPanel.get()},
                          {"firm per panel", &print::DrawPanelsSheet, d.FirmPerPanel.get()},
                          {"single layout", &print::DrawSingleLayoutSheet, d.Workshop.get()},
                          {"firm single layout", &print::DrawSingleLayoutSheet, d.FirmWorkshop.get()},
                          {"coordinate table", &print::DrawCoordinateTableSheet, d.Workshop.get()},
                          {"firm coordinate table", &print::DrawCoordinateTableSheet, d.FirmWorkshop.get()},
                          {"drawing", &print::DrawManufacturerDrawingSheet, d.Drawing.get()},
                          {"firm drawing", &print::DrawManufacturerDrawingSheet, d.FirmDrawing.get()}};
}

// Every sheet of the documents on the screen at 96 ppi and a printer at
// 300 ppi, handed to `check`.
inline void ForEachSheet(const SheetDocuments& d, const std::function<void(const PrintedSheet&)>& check) {
  for (const Sheet& s : Sheets(d))
    for (int ppi : {96, 300}) check({s.Name, s.Doc, ppi, SheetPages(s.Draw, *s.Doc, ppi)});
}

#ifdef VELARIX_TEST_QT_FONTS
// Every sheet printed into `dir`/`prefix`-<sheet>.pdf at 300 ppi, or at the
// resolution VELARIX_SHEETS_PPI gives (96 for a screen's), to be looked at.
inline void SavePdfs(const SheetDocuments& d, const std::string& dir, const std::string& prefix) {
  const std::shared_ptr<vx::Canvas> measure = printfonts::TextMeasure(print::kLayoutPpi);
  const char* asked = std::getenv("VELARIX_SHEETS_PPI");
  const int ppi = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 300;
  const print::PageGeometry a4 = print::A4Page(ppi);
  // As the page test draws them: thin-penned above the screen's resolution.
  const print::PageGeometry page = print::LayoutPage(a4.Width, a4.Height, 0, 0, ppi, ppi > 96);
  for (const Sheet& s : Sheets(d)) {
    std::string file = prefix + "-" + s.Name + ".pdf";
    std::replace(file.begin(), file.end(), ' ', '_');
    QPdfWriter pdf(QString::fromStdString(dir + "/" + file));
    pdf.setResolution(ppi);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    const auto draw = [&](int index) {
      vxqt::QPainterCanvas device(painter, ppi);
      print::ScaledCanvas canvas(device, *measure);
      return s.Draw(*s.Doc, canvas, page, index);
    };
    vx::RecordingCanvas counter(ppi);
    print::ScaledCanvas counting(counter, *measure);
    const int count = s.Draw(*s.Doc, counting, page, -1);
    for (int p = 0; p < count; ++p) {
      if (p > 0) pdf.newPage();
      draw(p);
    }
  }
}
#endif

}  // namespace sheetorders
