// The main window's side of the firm's single-layout sheet: the forms at
// film size and the sheet's options.
#include "app/mainform.h"

std::vector<std::string> TfmMain::FirmFilmFormTexts(double stretch) const {
  // The forms' sizes at film size, on copies: the document keeps its own.
  CFigureArray film;
  for (const CFigure* f : *Figures) {
    auto copy = std::make_unique<CFigure>(f->Name, f->Kind, f->SubKind, f->L1);
    copy->Name2 = f->Name2;
    copy->Count = f->Count;
    copy->OffsetVariant = f->OffsetVariant;
    copy->Index = f->Index;
    copy->L2 = f->L2;
    copy->L3 = f->L3;
    copy->A = f->A;
    copy->B = f->B;
    copy->C = f->C;
    film.Add(std::move(copy));
  }
  film.ApplyStretch(stretch, TypeCalcUsadca, false);
  std::vector<std::string> texts;
  for (const CFigure* f : film) texts.push_back(f->GetDescription(*DopLineNames));
  return texts;
}

void TfmMain::CBFirmDiagonaliClick() { PSettingPrint.SetVisible(CBFirmDiagonali.Checked()); }

void TfmMain::CBFirmDiagonaliPropertiesChange() {
  ProizvPage = 0;
  if (dxBPrinterIspolnKord.Down()) DrawWorkshopSheet(3, 0);
}

void TfmMain::CBFirmKoordPropertiesChange() { CBFirmDiagonaliPropertiesChange(); }
