/*
 * Checks texts that are about to be written in Windows-1251 and asks the user one yes/no question
 * for each field that would lose characters. FieldName builds the name shown in that question from
 * a group caption and a label.
 */
#include "app/unstorabletext.h"

#include "app/messagetables.h"
#include "platform/codec.h"

namespace {

constexpr int kMessageUnstorable = 113;

std::string TrimLabel(std::string text) {
  while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::string FieldName(const std::string& group, const std::string& label) {
  const std::string name = TrimLabel(label);
  return group.empty() ? name : group + ": " + name;
}

bool ConfirmStorableTexts(vx::Services& services, const CMessageTextArray* texts, const CMessageTextArray* captions,
                          const std::vector<StoredText>& fields) {
  for (const StoredText& field : fields) {
    const std::string lost = vx::Cp1251Unstorable(field.Text);
    // An empty result means the whole text is storable.
    if (lost.empty()) continue;
    const std::string message = FormatTemplate(MessageText(texts, kMessageUnstorable), {field.Field, lost});
    // Any answer but Yes stops at once, and the later fields are not asked about. An empty list
    // returns true.
    if (services.MessageBox(message, GetMessageText(captions, kCaptionWarning), vx::kMbYesNo | vx::kMbIconExclamation) !=
        vx::kIdYes) {
      return false;
    }
  }
  return true;
}
