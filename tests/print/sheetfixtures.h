// Hand-made documents for the sheet tests and the helpers that render and
// read them back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/recordingcanvas.h"
#include "print/sheets.h"

namespace {

// A room of n corners on a circle of 6 m, clockwise, with its sides
// measured, one diagonal, a cut-out and a lamp group of five lamps.
[[maybe_unused]] std::unique_ptr<print::SheetDocument> Room(int n) {
  auto doc = std::make_unique<print::SheetDocument>();
  for (int i = 0; i < n; ++i) {
    const double a = -2 * 3.141592653589793 * i / n;
    doc->BasePoints->AddPoint(CPointArray::PointNameByIndex(i), 600 * std::cos(a), 600 * std::sin(a));
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    doc->Lines->AddLine(CPointArray::PointNameByIndex(std::min(i, j)) + CPointArray::PointNameByIndex(std::max(i, j)),
                        vx::RoundTo(doc->BasePoints->DistanceBetween(i, j), -1));
  }
  doc->Lines->AddLine("AC", vx::RoundTo(doc->BasePoints->DistanceBetween(0, 2), -1));
  doc->CornerCount = n;
  doc->CutContour = std::make_unique<CPointArray>(*doc->BasePoints);
  auto hole = std::make_unique<CPointArray>();
  hole->AddPoint("W5", -50, -50);
  hole->AddPoint("X5", -50, 50);
  hole->AddPoint("Y5", 50, 50);
  hole->AddPoint("Z5", 50, -50);
  doc->CutContour->Holes->Add(std::move(hole));
  doc->PrintLamps = std::make_unique<CLampArrayArray>();
  auto group = std::make_unique<CLampArray>();
  for (int k = 1; k <= 5; ++k) group->Add(std::make_unique<CLamp>(k, 100.0 * k - 300, 200));
  doc->PrintLamps->Add(std::move(group));
  doc->Area = doc->CutContour->GetArea();
  doc->Order.Number = "N-417";
  doc->Order.Date = "12.12.2026";
  doc->Order.Client = "Сидоров П. П.";
  doc->Order.Address = "ул. Садовая, 7";
  doc->Order.Phone = "8 900 555-44-33";
  doc->Dealer.PrintName = "Потолки Плюс";
  doc->Seam.Segment = "AB";
  doc->Forms.push_back({"-Вырез прямоугольник: A (100; 100)", FigureKind::Rectangle, 0, {}});
  return doc;
}

// Every page of a sheet, each on its own recording canvas.
template <class Render>
std::vector<vx::RecordingCanvas> AllPages(Render render, const print::SheetDocument& doc, int ppi) {
  vx::RecordingCanvas counter(ppi);
  const print::PageGeometry page = print::A4Page(ppi);
  const int count = render(doc, counter, page, -1);
  std::vector<vx::RecordingCanvas> pages;
  for (int p = 0; p < count; ++p) {
    pages.emplace_back(ppi);
    EXPECT_EQ(render(doc, pages.back(), page, p), count);
  }
  return pages;
}

// How often each corner name stands in the name column of the listing.
[[maybe_unused]] std::map<std::string, int> ListedNames(const std::vector<vx::RecordingCanvas>& pages, int nameX) {
  std::map<std::string, int> seen;
  for (const vx::RecordingCanvas& page : pages)
    for (const vx::CanvasOp& op : page.Ops)
      if (op.Kind == vx::CanvasOpKind::Text && op.Points[0].X == nameX) ++seen[op.Text];
  return seen;
}

[[maybe_unused]] std::vector<std::string> AllTexts(const std::vector<vx::RecordingCanvas>& pages) {
  std::vector<std::string> texts;
  for (const auto& p : pages)
    for (const std::string& t : p.Texts()) texts.push_back(t);
  return texts;
}

[[maybe_unused]] bool Has(const std::vector<std::string>& texts, const std::string& wanted) {
  for (const std::string& t : texts)
    if (t.find(wanted) != std::string::npos) return true;
  return false;
}

}  // namespace
