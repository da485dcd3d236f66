// Driving a modal dialog from a test: the dialog runs its own event loop, so
// the checks are posted to run inside it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Runs `act` on the modal dialog that `open` shows; a dialog still open
// afterwards is rejected, so a failed check never leaves the test waiting.
inline void WhileModal(const std::function<void()>& open, const std::function<void(QDialog&)>& act) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    act(*dialog);
    if (dialog->isVisible()) QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
  });
  open();
  QApplication::processEvents();
  EXPECT_TRUE(seen);
}
