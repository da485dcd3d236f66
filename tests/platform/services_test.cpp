/*
 * Tests of the service layer through ScriptedServices, which records message boxes in Messages and
 * each call in Log, and answers from scripted lists. GuardedCall runs a callable, shows an
 * escaping exception as an error box and returns false. Form::Close asks OnCloseQuery and hides
 * the form only when it is allowed to close.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scriptedservices.h"
#include "platform/services.h"

namespace {

TEST(GuardedCall, AnEscapedExceptionIsShownAndTheProgramGoesOn) {
  vx::ScriptedServices services;
  // A std::exception shows its what() text, while any other thrown value shows an empty text.
  EXPECT_FALSE(vx::GuardedCall(services, [] { throw std::runtime_error("Axis minimum value must be <= maximum"); }));
  EXPECT_FALSE(vx::GuardedCall(services, [] { throw 42; }));
  EXPECT_TRUE(vx::GuardedCall(services, [] {}));
  ASSERT_EQ(services.Messages.size(), 2u);
  EXPECT_EQ(services.Messages[0].Text, "Axis minimum value must be <= maximum");
  EXPECT_EQ(services.Messages[0].Caption, "Velarix");
  EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconStop);
  EXPECT_EQ(services.Messages[1].Text, "");
}

TEST(ScriptedServices, AnswersFromTheScriptThenSafeDefaults) {
  vx::ScriptedServices services;
  // Once the script runs out, MessageBox answers Cancel when the box offers it and No otherwise,
  // and a file dialog gives no path.
  services.MessageAnswers = {vx::kIdYes};
  services.DialogAnswers = {std::string("/tmp/a.vx")};
  EXPECT_EQ(services.MessageBox("t", "c", vx::kMbYesNoCancel | vx::kMbIconQuestion), vx::kIdYes);
  EXPECT_EQ(services.MessageBox("t", "c", vx::kMbYesNoCancel | vx::kMbIconQuestion), vx::kIdCancel);
  EXPECT_EQ(services.MessageBox("t", "c", vx::kMbYesNo), vx::kIdNo);
  EXPECT_EQ(services.OpenFileDialog({}), std::optional<std::string>("/tmp/a.vx"));
  EXPECT_EQ(services.SaveFileDialog({}), std::nullopt);
  // Each log line holds the caption, the text, the flags in hex and the answer given.
  EXPECT_EQ(services.Log.front(), "MessageBox|c|t|0x23 -> 6");
}

TEST(Form, CloseQueryMayKeepTheFormOpen) {
  vx::ScriptedServices services;
  vx::Form form("fmMain", "Velarix", 600, 612);
  form.SetServices(&services);
  bool allow = false;
  int closed = 0;
  form.OnCloseQuery = [&](bool& canClose) { canClose = allow; };
  form.OnClose = [&] { ++closed; };
  EXPECT_FALSE(form.Close());
  EXPECT_TRUE(form.Visible());
  allow = true;
  EXPECT_TRUE(form.Close());
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(services.Log.back(), "HideForm|fmMain");
}

}  // namespace
