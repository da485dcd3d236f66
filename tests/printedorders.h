// Orders as a firm prints them, made in a main window: names longer than a
// line, an ellipse room, a room with an arc wall, a room of drawn film
// pieces. Messages the window shows while they are made are the caller's.
#pragma once

#include <string>
#include <vector>

#include "app/mainform.h"

inline const std::vector<std::string> kPrintedOrders = {"long names", "ellipse", "arc", "drawn pieces"};

// False when the order could not be made as asked.
inline bool MakePrintedOrder(TfmMain& fm, const std::string& order, const std::string& dataDir) {
  const auto type = [](auto& edit, const std::string& text) {
    edit.SetText(text);
    edit.Exit();
  };
  if (order == "long names") {
    if (!fm.OpenCeilingFile(dataDir + "/storage/full.vx")) return false;
    fm.dxBEClient.SetText(
        "Константинопольская-Преображенская Александра Владимировна (представитель ООО \"СтройИнвестПроект\")");
    fm.cxTEAdressDialer.SetText(
        "Московская область, Одинцовский район, г. Одинцово, Можайское шоссе, д. 122, офис 415, вход со двора");
    fm.TECompany.SetText("ООО \"Potolki Plus Premium Service\" (г. Одинцово)");
  } else if (order == "ellipse") {
    type(fm.dxBCountPointByEllipse, "40");
    type(fm.dxBR1ByEllipse, "300");
    type(fm.dxBR2ByEllipse, "200");
    fm.dxBBuildByCircle.Click();
  } else if (order == "arc") {
    // A rectangle 400 by 300 with an arc of 12 points 50 out on its wall AB.
    type(fm.dxBECountPoints, "4");
    fm.dxBBBuild.Click();
    for (const auto& [name, length] : std::vector<std::pair<std::string, std::string>>{
             {"AB", "400"}, {"BC", "300"}, {"CD", "400"}, {"AD", "300"}, {"AC", "500"}}) {
      fm.ENameLine.SetText(name);
      fm.ELenLine.SetText(length);
      fm.cxBEditValueLine.Click();
    }
    fm.dxRibbon1.SetActiveTabIndex(kFormsPage);
    fm.dxBOutArc.Click();
    fm.dxENamePoint.SetText("A");
    fm.cxSECountPoint.SetText("12");
    fm.dxEL1.SetText("100");
    fm.dxEL2.SetText("200");
    fm.dxEA.SetText("50");
    fm.cxBAddFig.Click();
  } else if (order == "drawn pieces") {
    if (!fm.OpenCeilingFile(dataDir + "/storage/two_user_pieces.vx")) return false;
  } else {
    return false;
  }
  if (order == "ellipse" || order == "arc") {
    CMaterial film;
    film.ID = "ST-250";
    film.Name = "Сатин";
    film.Width = 250;
    film.KoefX = film.KoefY = 0.07;
    fm.CurMaterial = film;
  }
  return fm.BaseBuilt;
}
