// The desktop's own dialogs, but the message boxes and file dialogs answered
// by the test, and every message logged: what the user was told.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "qt/qtservices.h"

class MessageLogServices : public vxqt::QtServices {
 public:
  std::vector<std::string> Messages;
  // Taken in order; once they run out a question is answered No, a notice OK.
  std::deque<int> Answers;
  std::deque<std::string> FileAnswers;

  int MessageBox(const std::string& text, const std::string&, int flags) override {
    Messages.push_back(text);
    if (!Answers.empty()) {
      const int answer = Answers.front();
      Answers.pop_front();
      return answer;
    }
    const int buttons = flags & 0x0F;
    return buttons == vx::kMbYesNo || buttons == vx::kMbYesNoCancel ? vx::kIdNo : vx::kIdOk;
  }
  std::optional<std::string> OpenFileDialog(const vx::FileDialogRequest&) override { return NextFile(); }
  std::optional<std::string> SaveFileDialog(const vx::FileDialogRequest&) override { return NextFile(); }

 private:
  std::optional<std::string> NextFile() {
    if (FileAnswers.empty()) return std::nullopt;
    std::string path = FileAnswers.front();
    FileAnswers.pop_front();
    return path;
  }
};
