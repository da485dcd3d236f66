// Texts bound for a Windows-1251 file (the ceiling file, the producer
// settings) that hold characters the code page has not: the user is told
// which field and which characters, and may stop the save.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "platform/services.h"

struct StoredText {
  std::string Field;  // as the user sees it beside the edit
  std::string Text;
};

// A field's name from its group's caption and its label ("Дилер", "Адрес:").
std::string FieldName(const std::string& group, const std::string& label);

// One question per field that cannot be stored whole; false as soon as the
// user answers No, and then nothing should be written.
bool ConfirmStorableTexts(vx::Services& services, const CMessageTextArray* texts, const CMessageTextArray* captions,
                          const std::vector<StoredText>& fields);
