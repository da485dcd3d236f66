// A main window without a screen, and a room typed into it the way the
// ribbon and the "Размеры" group take it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/mainform.h"
#include "startfolders.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/scriptedservices.h"

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = FreshTestFolder("vx_fixture_");
    std::filesystem::remove_all(root_);
    fm = CreateApplicationForms(services, StartFolders(root_), {}, Editions());
    for (vx::Chart* chart : {&fm->Chart1, &fm->Chart2, &fm->Chart3}) chart->Resize(809, 609);
  }
  void TearDown() override {
    fm.reset();
    std::filesystem::remove_all(root_);
  }

  // The dormant editions a test switches on.
  virtual EditionSwitches Editions() const { return {}; }

  // The count typed into the ribbon edit, left, and applied.
  void Corners(int n) {
    fm->dxBECountPoints.SetText(std::to_string(n));
    fm->dxBECountPoints.Exit();
    fm->dxBBBuild.Click();
  }

  // A name and a length typed into the two edits and applied.
  void Enter(const std::string& name, const std::string& length) {
    fm->ENameLine.SetText(name);
    fm->ELenLine.SetText(length);
    fm->cxBEditValueLine.Click();
  }

  void Room(int n, const std::vector<std::pair<std::string, std::string>>& lines) {
    Corners(n);
    for (const auto& [name, length] : lines) Enter(name, length);
  }

  // A rectangle of 400 (AB) by 300 with the diagonal AC.
  void Rectangle() { Room(4, {{"AB", "400"}, {"BC", "300"}, {"CD", "400"}, {"AD", "300"}, {"AC", "500"}}); }

  // "Применить" again, keeping every length when asked: the build that
  // offers step-by-step, mirror and rotate, which a typed length takes away.
  void BuildKeepingLengths() {
    const bool ask = std::exchange(fm->DialogSaveLines, true);
    services.MessageAnswers = {vx::kIdYes};
    fm->dxBBBuild.Click();
    fm->DialogSaveLines = ask;
  }

  // A circle cut-out of `count` corners added on the forms tab, its centre
  // l1 along the side after `corner` and r + l2 away from it.
  void CircleCutOut(const std::string& corner, int count, double l1, double l2, double r) {
    fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
    fm->dxBBCircle.Click();
    fm->cxSECountPoint.SetText(std::to_string(count));
    fm->dxENamePoint.SetText(corner);
    fm->dxEL1.SetText(vx::FormatFloat(l1));
    fm->dxEL2.SetText(vx::FormatFloat(l2));
    fm->dxEL3.SetText(vx::FormatFloat(r));
    fm->cxBAddFig.Click();
  }

  // A protrusion (an outward rectangle) added on the forms tab from
  // `corner`: l1 along the side after it, a wide and b deep.
  void Protrusion(const std::string& corner, double l1, double a, double b) {
    fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
    fm->dxBOutRect.Click();
    fm->dxENamePoint.SetText(corner);
    fm->dxEL1.SetText(vx::FormatFloat(l1));
    fm->dxEA.SetText(vx::FormatFloat(a));
    fm->dxEB.SetText(vx::FormatFloat(b));
    fm->cxBAddFig.Click();
  }

  std::vector<std::string> LineNames() const {
    std::vector<std::string> names;
    for (const CLine* line : *fm->Lines) names.push_back(line->Name);
    return names;
  }

  const std::filesystem::path& Root() const { return root_; }

  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;

 private:
  std::filesystem::path root_;
};
