// Texts from files in the desktop's own boxes: a caption a file carries is
// shown as the characters it holds, never as markup with a live link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "platform/codec.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "qt/widgets.h"

namespace fs = std::filesystem;

namespace {

// The dialogs scripted, the message boxes the desktop's own.
class RealBoxServices : public vx::ScriptedServices {
 public:
  vxqt::QtServices Qt;
  int MessageBox(const std::string& text, const std::string& caption, int flags) override {
    ScriptedServices::MessageBox(text, caption, flags);
    return Qt.MessageBox(text, caption, flags);
  }
};

struct ShownBox {
  QString text;
  Qt::TextFormat format;
};

TEST(PlainTextBoxes, AMaterialCaptionWithALinkIsShownAsItsText) {
  const fs::path root = FreshTestFolder("vx_qt_plaintext_");
  const std::string link = "<a href=\"file:///etc/hostname\">x</a>";
  std::string bytes;
  ASSERT_TRUE(vx::ReadFileBytes(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx", bytes));
  const std::string caption = vx::Utf8ToCp1251("M1, Белый мат (320, X=0.07, Y=0.07)\nM1\n");
  ASSERT_NE(bytes.find(caption), std::string::npos);
  bytes.replace(bytes.find(caption), caption.size(), link + "\nNoSuchId\n");
  fs::create_directories(root);
  const fs::path path = root / "link.vx";
  ASSERT_TRUE(vx::WriteFileAtomic(path, bytes));

  RealBoxServices services;
  std::unique_ptr<TfmMain> form = CreateApplicationForms(services, StartFolders(root), {});
  vxqt::MainWindow window(*form, services);
  window.show();
  QApplication::processEvents();

  // Each box is read and closed as it comes up.
  std::vector<ShownBox> shown;
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    if (label) shown.push_back({label->text(), label->textFormat()});
    box->reject();
  });
  closer.start();
  EXPECT_TRUE(form->OpenCeilingFile(path.string()));
  closer.stop();

  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(shown[0].text.contains(QString::fromStdString(link))) << shown[0].text.toStdString();
  for (const ShownBox& box : shown) EXPECT_EQ(box.format, Qt::PlainText) << box.text.toStdString();
  ASSERT_FALSE(services.Messages.empty());
  EXPECT_NE(services.Messages[0].Text.find(link), std::string::npos);
  window.close();
  fs::remove_all(root);
}

}  // namespace
