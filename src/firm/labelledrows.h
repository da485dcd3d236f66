// Rows of a caption and its field for the firm's panels and dialogs, whose
// edits carry their caption but show none by themselves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"

class LabelledRows {
 public:
  // A row holding a label with the field's caption, then the field.
  vx::Control* Row(vx::Control& field, int labelWidth = 120) {
    auto row = std::make_unique<vx::Panel>(field.Name() + "Row", std::string(), vx::LayoutKind::Horizontal);
    auto label = std::make_unique<vx::Label>("L" + field.Name(), field.Caption());
    label->Width = labelWidth;
    field.Stretch = 1;
    row->Add({label.get(), &field});
    vx::Control* result = row.get();
    owned_.push_back(std::move(label));
    owned_.push_back(std::move(row));
    return result;
  }

 private:
  std::vector<std::unique_ptr<vx::Control>> owned_;
};
