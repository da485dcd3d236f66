#include "platform/scriptedservices.h"

#include <cstdio>

namespace vx {

namespace {
std::string Hex(int flags) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(flags));
  return buf;
}
}  // namespace

int ScriptedServices::MessageBox(const std::string& text, const std::string& caption, int flags) {
  int answer;
  if (!MessageAnswers.empty()) {
    answer = MessageAnswers.front();
    MessageAnswers.pop_front();
  } else {
    switch (flags & kMbButtonsMask) {
      case kMbYesNoCancel: answer = kIdCancel; break;
      case kMbYesNo: answer = kIdNo; break;
      case kMbOkCancel: answer = kIdCancel; break;
      default: answer = kIdOk; break;
    }
  }
  Messages.push_back({text, caption, flags});
  Log.push_back("MessageBox|" + caption + "|" + text + "|" + Hex(flags) + " -> " + std::to_string(answer));
  return answer;
}

std::optional<std::string> ScriptedServices::Dialog(const std::string& kind, const std::string& detail) {
  std::optional<std::string> answer;
  if (!DialogAnswers.empty()) {
    answer = DialogAnswers.front();
    DialogAnswers.pop_front();
  }
  Log.push_back(kind + "|" + detail + " -> " + (answer ? *answer : std::string("cancelled")));
  return answer;
}

std::optional<std::string> ScriptedServices::OpenFileDialog(const FileDialogRequest& request) {
  FileDialogs.push_back(request);
  return Dialog("OpenFileDialog", request.Filter);
}

std::optional<std::string> ScriptedServices::SaveFileDialog(const FileDialogRequest& request) {
  FileDialogs.push_back(request);
  return Dialog("SaveFileDialog", request.Filter);
}

std::optional<std::string> ScriptedServices::OpenPictureDialog(const FileDialogRequest& request) {
  FileDialogs.push_back(request);
  return Dialog("OpenPictureDialog", request.Filter);
}

std::optional<std::string> ScriptedServices::SelectFolder(const std::string& caption, const std::string& start) {
  return Dialog("SelectFolder", caption + "|" + start);
}

bool ScriptedServices::ShellOpen(const std::string& target) {
  Log.push_back("ShellOpen|" + target + (ShellSucceeds ? " -> ok" : " -> failed"));
  return ShellSucceeds;
}

int ScriptedServices::ShowModal(Form& form) {
  int answer = kIdCancel;
  if (!ModalAnswers.empty()) {
    answer = ModalAnswers.front();
    ModalAnswers.pop_front();
  }
  Log.push_back("ShowModal|" + form.Name() + "|" + form.Caption() + " -> " + std::to_string(answer));
  return answer;
}

void ScriptedServices::ShowForm(Form& form) { Log.push_back("ShowForm|" + form.Name() + "|" + form.Caption()); }

void ScriptedServices::HideForm(Form& form) { Log.push_back("HideForm|" + form.Name()); }

void ScriptedServices::RepaintForm(Form& form) { Log.push_back("RepaintForm|" + form.Name()); }

}  // namespace vx
