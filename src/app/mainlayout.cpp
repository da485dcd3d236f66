// The main window's design: which control sits where, and which handler each
// control calls.
#include "app/mainform.h"

void TfmMain::BuildForm() {
  LayOutRibbon();
  LayOutPages();
  ConnectHandlers();
}

void TfmMain::LayOutRibbon() {
  // Small items (edits, combos) stack in columns; large buttons stand alone.
  for (vx::Control* c : std::initializer_list<vx::Control*>{
           &dxBLBUserEdit, &dxBLBOtstupPoint, &dxBTypeOtstup, &dxBLBMultiFactura, &dxBTypeRaskroy1,
           &dxBTypeRaskroy2, &dxBTypeRaskroy3, &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6,
           &dxBWritePoint, &dxBViewDiagon, &dxBDrawLengthLinePrint, &dxBLBShablonClient, &dxBLBShablonProizv}) {
    static_cast<vx::Button*>(c)->Large = false;
  }

  dxBMBarZakaz.Add({&dxBENumZakaz, &dxDateZakaz});
  dxBMBarClient.Add({&dxBEClient, &dxBEAdress, &dxBETelClient, &dxBLBSelectClient});
  // A material's caption holds its article, name, width and stretch; the
  // combos under it line up with it.
  for (vx::ComboBox* c : {&dxMaterial, &dxBEArt, &dxBCGarpun}) c->Width = 260;
  // The material list is searched by typing; a click anywhere opens it.
  dxMaterial.OpenOnClick = true;
  dxBMBarFactura.Add({&dxMaterial, &dxBEArt, &dxBCGarpun, &dxBCArt, &dxBCProfil, &dxBLBSelectFactura});
  dxBMComments.Add({&dxBECommentClient, &dxBEComment});
  dxRibbon1Tab1.AddGroups({&dxBMBarZakaz, &dxBMBarClient, &dxBMBarFactura, &dxBMComments});

  // Number edits need little room.
  for (vx::Edit* e : {&dxBEWord, &dxBECountPoints, &dxBCountPointByEllipse, &dxBR1ByEllipse, &dxBR2ByEllipse}) {
    e->Width = 60;
  }
  // "Ручное построение" stands on no bar.
  dxBMBarPoints.Add({&dxBEWord, &dxBECountPoints, &dxBBBuild});
  dxBMBarBaseEllipse.Add(
      {&dxBCountPointByEllipse, &dxBR1ByEllipse, &dxBR2ByEllipse, &dxBBuildByCircle, &dxBBuildByPolCircle});
  dxBENamePointAfterInsert.Width = 60;
  dxBMBarOprionOper.Add({&dxBBShags, &dxBBInvert, &dxBBRotate, &dxBENamePointAfterInsert});
  dxBMBScale.Add({&dxBBZoomIn, &dxBBZoomOut, &dxBBZoomAll});
  dxRibbon1Tab2.AddGroups({&dxBMBarPoints, &dxBMBarBaseEllipse, &dxBMBarOprionOper, &dxBMBScale});

  dxBTriangleInOut.DropDown = {&dxBOut, &dxBIn, &dxBCut};
  dxBRectInOut.DropDown = {&dxBOutRect, &dxBInRect, &dxBCutRectPM};
  dxBArc.DropDown = {&dxBOutArc, &dxBInArc};
  dxBLBRoundPoint.DropDown = {&dxBRoundAngleOut, &dxBRoundAngleIn};
  dxBCutEllipse.DropDown = {&dxBBCircle, &dxBBEllipse};
  dxBCutPolygon.DropDown = {&dxBBPolygonUser, &dxBPolygonFile};
  dxBMBarOptionLine.Add({&dxBTriangleInOut, &dxBRectInOut, &dxBDelPoint, &dxBCutPoint, &dxBArc, &dxBLBRoundPoint,
                         &dxBLBNewPoint});
  // "Минус потолок" stands on no bar.
  dxBMBarVirez.Add({&dxBCutEllipse, &dxBCutPolygon, &dxBRazrez});
  dxBMOtherOptionForms.Add({&dxBLBUroven, &dxBLArcManual, &dxBLBMoveLine, &dxBLBLamp});
  dxRibbon1Tab3.AddGroups({&dxBMBarOptionLine, &dxBMBarVirez, &dxBMOtherOptionForms});

  dxBLBOtstupPoint.DropDown = {&dxBarSeparator4, &dxBEOtstupP1, &dxBEOtstupP2};
  dxBTypeOtstup.DropDown = {&dxBarSeparator3, &dxBEOtstupUp, &dxBEOtstupDown};
  dxBLBMultiFactura.DropDown = {&dxBBAutoMF, &dxBBUserMF};
  dxBMBarBeginParam.Add({&dxBCLineRaskr, &dxBLBOtstupPoint, &dxBTypeOtstup, &dxBEWidthPol, &dxBEKoefRasX,
                         &dxBEKoefRasY, &dxBLBMultiFactura});
  dxBMBarPolotVector.Add(
      {&dxBTypeRaskroy1, &dxBTypeRaskroy2, &dxBTypeRaskroy3, &dxBTypeRaskroy4, &dxBTypeRaskroy5, &dxBTypeRaskroy6});
  dxRibbon1Tab4.AddGroups({&dxBMBarBeginParam, &dxBMBarPolotVector});

  dxBMBarPrint.Add({&dxBPrinterClient, &dxBPrintImageMontage, &dxBPrinterIspoln, &dxBPrinterIspolnPolotna,
                    &dxBPrinterIspolnKord, &dxBBPrintZakazProizv, &dxBPrinterIspolnTableKoord});
  dxBarManager1Bar1.Add({&dxBPrint, &dxBCopyInClipboard, &dxBLBShablonClient, &dxBLBShablonProizv, &dxBWritePoint,
                         &dxBViewDiagon, &dxBDrawLengthLinePrint});
  dxRibbon1Tab5.AddGroups({&dxBMBarPrint, &dxBarManager1Bar1});
  // The workshop sheets are built but no command shows them.
  for (vx::Button* b : {&dxBPrinterIspoln, &dxBPrinterIspolnPolotna, &dxBPrinterIspolnKord, &dxBBPrintZakazProizv,
                        &dxBPrinterIspolnTableKoord}) {
    b->SetVisible(false);
  }
  dxBPrinterClient.SetDown(true);

  for (vx::RibbonTab* tab : {&dxRibbon1Tab1, &dxRibbon1Tab2, &dxRibbon1Tab3, &dxRibbon1Tab4, &dxRibbon1Tab5}) {
    dxRibbon1.AddTab(tab);
  }
  dxRibbon1.ApplicationMenu = {&dxBarLargeButton1, &dxBarLargeButton2, &dxBarLargeButton3, &dxBarLargeButton18,
                               &dxBExit};
  dxRibbon1.RecentHeader = "Последние потолки:";
  // The desktop's own keys for the commands that have them.
  dxBarLargeButton1.Key = vx::StandardKey::New;
  dxBarLargeButton2.Key = vx::StandardKey::Open;
  dxBarLargeButton3.Key = vx::StandardKey::Save;
  dxBarLargeButton18.Key = vx::StandardKey::SaveAs;
  dxBExit.Key = vx::StandardKey::Quit;
  dxBPrint.Key = vx::StandardKey::Print;
  dxBarLargeButton11.Key = vx::StandardKey::Help;

  dxBarSubItem11.DropDown = {&dxBBShowSetka, &dxBEShagSetki};
  dxBarSubItem12.DropDown = {&dxBBPrintXYVar1, &dxBBPrintXYVar2, &dxBBPrintXYVar3};
  dxBBPrintXYVar3.SetVisible(false);
  dxBBPrintXYVar1.SetDown(true);
  dxBarSubItemOptions.DropDown = {&cxBETextNamePoint, &cxBETextLineLen, &cxBETextLenDiagonal, &dxBNamePointRasskroy,
                                  &dxBarSubItem11,    &dxBarSubItem12,  &dxBBOptimizeRaskroy,  &dxBarButton8};
  cxBETextNamePoint.SetDown(true);
  dxBNamePointRasskroy.SetDown(true);
  dxBarSubItem1.DropDown = {&dxBarLargeButton11, &dxBarLargeButton12, &dxBarLargeButton13, &dxBarLargeButton14,
                            &dxBarSeparatorHelp, &dxBLBSite};
  dxBRuler.Large = false;
  dxBarStatic2.SetEnabled(false);
  dxRibbon1.TabAreaItems = {&dxBRuler, &dxBarStatic2, &LRuler, &dxBarSubItemOptions, &dxBarSubItem1};
}

void TfmMain::LayOutPages() {
  LayOutOrderPage();
  LayOutDrawingPage();
  LayOutFormsPage();
  LayOutCuttingPage();
  LayOutPreviewPage();

  for (vx::Panel* p : {&pnBaseDrawing, &pnForms, &pnCutting, &pnPrint}) p->Stretch = 1;
  PCInfoZakaz.Stretch = 1;
  for (vx::TabSheet* t : {&cxTabSheet1, &cxTabSheet2, &cxTabSheet3, &cxTabSheet4, &cxTabSheet5}) {
    cxPageControl1.AddPage(t);
  }
  cxPageControl1.Stretch = 1;
  Add({&dxRibbon1, &cxPageControl1, &dxRibbonStatusBar1});
}

void TfmMain::LayOutOrderPage() {
  // Page 0: the producer and the dealer side by side.
  cxGBProizv.Add({&cxLPName, &cxTENameIspoln, &cxLabel2, &cxTENamePrintIspoln, &cxLabel3, &cxTEAdressIspoln,
                  &cxLabel4, &cxTETelIspoln, &cxLabel5, &cxBELogoIspoln, &CBLogoIspoln, &cxILogoIspoln, &cxBSaveIspoln});
  CBLogoIspoln.SetHint("Наличее логотипа у производителя");
  CBLogoDialer.SetHint("Наличее логотипа у дилера");
  cxGBDialer.Add({&cxLabel6, &cxTENameDialer, &cxLabel7, &cxTENamePrintDialer, &cxLabel9, &cxTEAdressDialer,
                  &cxLabel10, &cxTETelDialer, &cxLLogoDialer, &cxBELogoDialer, &cxBELogoDialerButton, &CBLogoDialer,
                  &cxILogoDialer,
                  &cxBSaveDialer, &cxBSelectDialer});
  for (vx::Edit* e : {&cxTENameIspoln, &cxTENamePrintIspoln, &cxTEAdressIspoln, &cxTETelIspoln, &cxBELogoIspoln}) {
    e->SetReadOnly(true);
  }
  cxGBPreview.Add({&Chart4});
  // The preview box is part of the design but never shown.
  cxGBPreview.SetVisible(false);
  pnOrderButtons.Add({&cxButton1, &cxButton3, &dxBBAllList});
  pnRoomButtons.Add({&cxBAddPotolok, &cxBEditPotolok, &cxBDelPotolok});
  cxGBPotolok.Add({&cxGrid2DBTableView1, &cxLNamePotolok, &cxCBNamePotolok, &pnRoomButtons});
  cxGBListZakaz.Add({&cxCBStatus, &cxGrid1DBTableView1, &pnOrderButtons, &cxGBPotolok});
  cxGrid1DBTableView1.EmptyText = "Заказов нет";
  cxCBStatus.Editable = false;
  cxCBStatus.SetItemIndex(3);
  // The order list takes what the two blocks leave, rather than a width
  // that pushes its grids past the window's edge.
  cxGBListZakaz.Stretch = 1;
  cxGBProizv.Width = 420;
  cxGBDialer.Width = 420;
  pnInfoColumns.Add({&cxGBProizv, &cxGBDialer, &cxGBPreview, &cxGBListZakaz});
  tsInfoZakaz.Add({&pnInfoColumns});
  PCInfoZakaz.AddPage(&tsInfoZakaz);
  LayOutFirmPanel();
  PCInfoZakaz.AddPage(&tsInfoZakazFirm);
  cxTabSheet1.Add({&PCInfoZakaz});
}

void TfmMain::LayOutDrawingPage() {
  // Page 1: the base drawing and the sizes beside it.
  // The tables take the whole height of their pages.
  for (vx::ListView* list : {&cxLVLines, &cxLVCoords, &cxLVAngles}) list->Stretch = 1;
  TVSLine.Stretch = 1;
  cxTabSheet6.Add({&cxLVLines});
  for (vx::Button* b : {&cxBFullExpand, &cxBFullCollapse, &cxBApplyAngle, &cxB45G, &cxB90G, &cxB180G}) b->Large = false;
  pnTreeButtons.Add({&cxBFullExpand, &cxBFullCollapse});
  cxTabSheet7.Add({&pnTreeButtons, &TVSLine});
  cxTabSheet8.Add({&cxLVCoords});
  EAngle.Width = 50;
  cxBApplyAngle.SetHint("Задать угол");
  pnAngle.Add({&EAngle, &cxBApplyAngle, &cxB45G, &cxB90G, &cxB180G});
  cxTabSheet9.Add({&cxLVAngles, &pnAngle});
  for (vx::TabSheet* t : {&cxTabSheet6, &cxTabSheet7, &cxTabSheet8, &cxTabSheet9}) PCLines.AddPage(t);
  PCLines.Stretch = 1;
  cxBEditValueLine.Large = false;
  LCalcError.Bold = true;
  LCalcError.SetVisible(false);
  LUnKnowPoints.SetVisible(false);
  for (vx::Button* b : {&cxBBackEdit, &cxBBackBackEdit}) {
    b->Large = false;
    b->SetEnabled(false);
  }
  // The window takes the keys; the tool tips name them.
  cxBBackEdit.SetHint("Отменить");
  cxBBackEdit.Key = vx::StandardKey::Undo;
  cxBBackBackEdit.SetHint("Повторить");
  cxBBackBackEdit.Key = vx::StandardKey::Redo;
  pnBackEdit.Add({&cxBBackEdit, &cxBBackBackEdit});
  cxGroupBox1.Add({&Label3, &ENameLine, &Label4, &ELenLine, &cxBEditValueLine, &LCalcError, &pnBackEdit, &PCLines,
                   &LUnKnowPoints, &CBAutoBuild});
  cxGroupBox1.Width = 340;  // the four page tabs of the sizes fit side by side
  Chart1.Stretch = 1;
  // Room round the plot for the names beside the outer corners and the
  // lengths that straddle the outer sides.
  for (vx::Chart* chart : {&Chart1, &Chart2, &Chart3}) chart->Margin = 24;
  pnBaseDrawing.Add({&Chart1, &cxGroupBox1});
  cxTabSheet2.Add({&pnBaseDrawing});
}

void TfmMain::LayOutFormsPage() {
  // Page 2: the contour with the forms, the list of forms beside it.
  pnFigButtons.Add({&cxBAddFig, &cxBEditFig, &cxBDelFig});
  cxBAddFig.SetHint("Добавить");
  cxBEditFig.SetHint("Применить изменения");
  cxBDelFig.SetHint("Удалить");
  cxListView1.Stretch = 1;
  cxListView1.MinRows = 8;
  // The illustration leaves the forms list its rows on a 768-pixel screen;
  // the two offset variants side by side and the editor rows closer together
  // leave them on a 600-pixel one while no cut-out tool is chosen.
  ImageOption.Height = 90;
  cxRGTypeOtstup.Layout = vx::LayoutKind::Horizontal;
  for (vx::TabSheet* page : {&tsOptionForm, &tsOptionTwoCorners, &tsOptionPolygon, &tsOptionFile}) page->Spacing = 3;
  pnFormsSide.Add({&cxGBParam, &ImageOption, &cxListView1, &pnFigButtons});
  pnFormsSide.Width = 300;
  Chart2.Stretch = 1;
  pnForms.Add({&Chart2, &pnFormsSide});
  cxTabSheet3.Add({&pnForms});
}

void TfmMain::LayOutCuttingPage() {
  // Page 3: the cutting layout; the multi-material box only while it is used.
  cxLVMultiFact.Stretch = 1;
  for (vx::Label* l : {&cxLMFFact3, &cxLMFArticul3, &cxLMFDBFact, &cxLMFDBArticul, &cxLabel26}) l->Width = 70;
  for (vx::Control* c : std::initializer_list<vx::Control*>{&cxCBFacturaM, &cxCBArticulM, &cxDBCBFacturaMF,
                                                            &cxDBCBArticulMF, &cxTEWidthFact})
    c->Stretch = 1;
  pnMFFact3.Add({&cxLMFFact3, &cxCBFacturaM});
  pnMFArticul3.Add({&cxLMFArticul3, &cxCBArticulM});
  pnMFDBFact.Add({&cxLMFDBFact, &cxDBCBFacturaMF});
  pnMFDBArticul.Add({&cxLMFDBArticul, &cxDBCBArticulMF});
  cxTSMultyFactFile.Add({&pnMFFact3, &pnMFArticul3});
  cxTSMultyFactDB.Add({&pnMFDBFact, &pnMFDBArticul});
  cxTSMultyFactFirm.Add({FirmRows.Row(CBFacturaMF, 70), FirmRows.Row(CBColorFacturaMF, 70)});
  for (vx::TabSheet* t : {&cxTSMultyFactFile, &cxTSMultyFactDB, &cxTSMultyFactFirm}) {
    cxPCMultyFact.AddPage(t);
    t->SetTabVisible(false);
  }
  pnMFWidth.Add({&cxLabel26, &cxTEWidthFact});
  cxBAddMultFact.SetHint("Добавить фактуру");
  cxBEditWidthFact.SetHint("Применить изменения ширины полотна");
  cxBDelFactura.SetHint("Удалить выбранную фактуру");
  cxBClearMultFact.SetHint("Очистить список заданных фактур");
  pnMultFactButtons.Add({&cxBAddMultFact, &cxBEditWidthFact, &cxBDelFactura, &cxBClearMultFact});
  cxTSMultiFactAuto.Add({&cxPCMultyFact, &pnMFWidth, &pnMultFactButtons, &cxLVMultiFact, &cxRGTypePolotna});
  cxTSMultiFactUser.Add({&cxGBUserMFOper, &TVMFUser});
  cxPCMultifact.AddPage(&cxTSMultiFactAuto);
  cxPCMultifact.AddPage(&cxTSMultiFactUser);
  cxPCMultifact.Stretch = 1;
  cxGBMultiFactura.Add({&cxPCMultifact});
  cxGBMultiFactura.Width = 320;  // the four list buttons keep their captions whole
  cxGBMultiFactura.SetVisible(false);
  Chart3.Stretch = 1;
  pnCutting.Add({&Chart3, &cxGBMultiFactura});
  cxTabSheet4.Add({&pnCutting});
}

void TfmMain::LayOutPreviewPage() {
  // Page 4: the sheet preview with its page buttons and options.
  tsPreviewClient.Add({&SBNewImage});
  tsPreviewProizv.Add({&SBProizNew});
  PCPrinterMode.AddPage(&tsPreviewClient);
  PCPrinterMode.AddPage(&tsPreviewProizv);
  tsPreviewClient.SetTabVisible(false);
  tsPreviewProizv.SetTabVisible(false);
  PCPrinterMode.Stretch = 1;
  pnPages.Add({&cxBPrev, &LNumPage, &cxBNext});
  cxBPrev.Large = false;
  cxBNext.Large = false;
  cxBPrev.SetEnabled(false);
  cxBNext.SetEnabled(false);
  pnPreview.Add({&PCPrinterMode, &pnPages});
  pnPreview.Stretch = 1;
  PSettingPrint.Add({&cxCBBaseDiagon, &cxCLBPointDiag, &cxBClearDiagon, &cxCLBRotatePolotna, &cxBClearPolotna});
  PSettingPrint.SetVisible(false);
  pnPrintOptions.Add({&CBOnePage, &cxRGTypeLenLine, &LNullPointMontage, &cxCBNullPointMontage, &cxCBPrintXYPointLamp,
                      &CBFirmDiagonali, &CBFirmKoord, &PSettingPrint});
  pnPrintOptions.Width = 340;
  SBNewImage.Scrollable = true;
  SBNewImage.Stretch = 1;
  SBProizNew.Stretch = 1;
  SBProizNew.Scrollable = true;
  LNumPage.Width = 220;
  pnPrint.Add({&pnPreview, &pnPrintOptions});
  cxTabSheet5.Add({&pnPrint});
}

void TfmMain::ConnectHandlers() {
  // The order date is a day: a calendar, and no 32nd of a 13th month.
  dxDateZakaz.DateInput = true;
  ConnectFirmPanel();
  OnShow = [this] { FormShow(); };
  OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
  OnClose = [this] { FormClose(); };
  dxRibbon1.OnTabChanging = [this](int index, bool& allow) { dxRibbon1TabChanging(index, allow); };
  dxBExit.OnClick = [this] { dxBExitClick(); };
  dxBarLargeButton11.OnClick = [this] { dxBarLargeButton11Click(); };
  dxBarLargeButton12.OnClick = [this] { dxBarLargeButton12Click(); };
  dxBarLargeButton13.OnClick = [this] { dxBarLargeButton13Click(); };
  dxBarLargeButton14.OnClick = [this] { dxBarLargeButton14Click(); };
  dxBLBSite.OnClick = [this] { dxBLBSiteClick(); };
  dxRibbon1.OnRecentItemClick = [this](int index) { dxBarApplicationMenu1ExtraPaneItemClick(index); };
  dxBarButton8.OnClick = [this] { dxBarButton8Click(); };
  cxBSaveDialer.OnClick = [this] { cxBSaveDialerClick(); };
  cxBELogoDialerButton.OnClick = [this] { cxBELogoDialerPropertiesButtonClick(); };
  ConnectDocumentHandlers();
  ConnectBaseDrawing();
  ConnectLinesViews();
  ConnectForms();
  ConnectCharts();
  ConnectPrinting();
  WithholdNotBuiltCommands();
}
