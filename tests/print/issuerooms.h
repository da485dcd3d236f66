// The rooms the printed sheets are checked on, typed into a main window: an
// L room (6 walls, two corners cut: 8 corners) with a rectangle and a
// 16-point circle cut-out and 4 lamps, laid out in 3 panels of a 250 roll;
// at twice its size it takes 5.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "basedraw/mainfixture.h"
#include "platform/numbers.h"

class IssueRoom : public MainWindowFixture {
 protected:
  void TypeRoom(double k) {
    const auto len = [k](double v) { return vx::FormatFloat(vx::RoundTo(v * k, -2)); };
    Room(6, {{"AB", len(500)}, {"BC", len(300)}, {"CD", len(250)}, {"DE", len(300)}, {"EF", len(250)},
             {"AF", len(600)}, {"AC", len(583.095)}, {"AD", len(390.512)}, {"AE", len(650)}});
    ASSERT_TRUE(fm->BaseBuilt);
    fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
    // The second cut: the base corner F, named G after the first.
    for (const char* corner : {"B", "G"}) {
      fm->dxBCutPoint.Click();
      fm->dxENamePoint.SetText(corner);
      fm->dxEL1.SetText(len(50));
      fm->dxEL2.SetText(len(50));
      fm->cxBAddFig.Click();
    }
    fm->dxBCutRectPM.Click();
    fm->dxENamePoint.SetText("A");
    for (auto [edit, value] : {std::pair{&fm->dxEL1, len(350)}, {&fm->dxEL2, len(150)}, {&fm->dxEL3, len(150)},
                               {&fm->dxEA, len(60)}, {&fm->dxEB, len(40)}})
      edit->SetText(value);
    fm->cxBAddFig.Click();
    CircleCutOut("A", 16, 100 * k, 120 * k, 30 * k);
    fm->dxBLBLamp.Click();
    fm->cxSECountPoint.SetText("4");
    fm->cxBAddFig.Click();
    ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
    ChooseFilm();
    ASSERT_TRUE(fm->BuildCuttingLayout());
  }

  // A satin of a 250 roll stretching by 0.07.
  void ChooseFilm() {
    CMaterial film;
    film.ID = "ST-250";
    film.Name = "Сатин";
    film.Width = 250;
    film.KoefX = film.KoefY = 0.07;
    fm->CurMaterial = film;
  }
};
