// Texts from files in the desktop's own boxes: a caption a file carries is
// shown as the characters it holds, never as markup with a live link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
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

// What a tool tip shows: Qt renders a tip that looks like markup as rich text.
QString ShownTip(const QString& tip) {
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument document;
  document.setHtml(tip);
  return document.toPlainText();
}

class PlainToolTips : public WindowTest {};

// Hints and captions come from the language file, list cells and recent
// files from the user's files: their tips show the characters they hold.
TEST_F(PlainToolTips, TipsShowFileTextAsItStands) {
  for (const std::string text : {"<a href=\"file:///etc/hostname\">x</a>", "<b>x</b>"}) {
    const QString literal = QString::fromStdString(text);
    form->dxBPrint.SetHint(text);  // a command with a shortcut
    form->dxBBBuild.SetHint(text);
    form->dxBarLargeButton2.SetHint(text);  // an item of the application menu
    form->cxLVLines.SetRows({{"1", text, "300", ""}});
    form->dxRibbon1.SetRecentItems({"/tmp/" + text + ".vx"});
    QApplication::processEvents();

    auto* print = window->findChild<QToolButton*>("dxBPrint");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(ShownTip(print->toolTip()).startsWith(literal + " (")) << print->toolTip().toStdString();
    auto* other = window->findChild<QWidget*>("dxBBBuild");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ShownTip(other->toolTip()), literal) << other->toolTip().toStdString();
    auto* lines = window->findChild<QTreeWidget*>("cxLVLines");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    EXPECT_EQ(ShownTip(lines->topLevelItem(0)->toolTip(1)), literal);
    auto* menu = window->findChild<QToolButton*>("appButton")->menu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(ShownTip(actions.back()->toolTip()), "/tmp/" + literal + ".vx");
    bool menuItem = false;
    for (QAction* a : actions) {
      if (a->text() != QString::fromStdString(form->dxBarLargeButton2.Caption())) continue;
      menuItem = true;
      EXPECT_EQ(ShownTip(a->toolTip()), literal);
    }
    EXPECT_TRUE(menuItem);
  }
}

}  // namespace
