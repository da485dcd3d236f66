// Drawings of other programs opened through the window, the drawing copied
// to the clipboard and exported, the client template edited in its dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "jpegdecode.h"
#include "platform/textio.h"
#include "platform/recordingcanvas.h"
#include "platform/scriptedservices.h"
#include "qt/mainwindow.h"
#include "qt/qpaintercanvas.h"
#include "qt/qtservices.h"
#include "qt/widgets.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

// Collects one column's text from every top-level row, top to bottom; an empty table gives an
// empty list, so a table that failed to fill shows up as a plain list mismatch.
QStringList Column(const QTreeWidget& table, int column) {
  QStringList texts;
  for (int i = 0; i < table.topLevelItemCount(); ++i) texts << table.topLevelItem(i)->text(column);
  return texts;
}

// For each drawing format, the file is copied into the fixture's folder, the open dialog is
// answered with its path and the question about the unsaved document is answered with No, then the
// sides, the built base and the client are checked.
TEST_F(WindowTest, DrawingsOfOtherProgramsOpenThroughTheOpenDialog) {
  QAction* open = FindByText<QAction>(*window, "Открыть");
  ASSERT_NE(open, nullptr);
  auto* table = window->findChild<QTreeWidget*>("cxLVLines");
  ASSERT_NE(table, nullptr);
  const struct {
    const char* file;
    QStringList sides;
    const char* client;
  } cases[] = {
      {"room.new", {"AB", "BC", "CD", "AD", "AC"}, "Петров П. П."},
      {"room.sd2", {"AB", "BC", "CD", "AD", "AC"}, "Иванов И. И."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path path = root / c.file;
    fs::copy_file(std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + c.file, path);
    services.Messages.clear();
    services.DialogAnswers = {path.string()};
    services.MessageAnswers = {vx::kIdNo};  // an unsaved document is dropped
    open->trigger();
    QApplication::processEvents();
    // The film the file names is told, for the user to choose it.
    ASSERT_FALSE(services.Messages.empty());
    // rfind with position 0 can only match at the very start, so this is a prefix test on the last
    // message.
    EXPECT_EQ(services.Messages.back().Text.rfind("Выбранная фактура: ", 0), 0u) << services.Messages.back().Text;
    EXPECT_EQ(Column(*table, 1), c.sides);
    EXPECT_TRUE(form->BaseBuilt);
    EXPECT_EQ(EditLabelled(*window, "ФИО")->text(), c.client);
  }
}

// The desktop's own picture painting and clipboard, the dialogs scripted.
class QtPictureServices : public vx::ScriptedServices {
 public:
  // Each override first lets the scripted base record the call, which is what fills
  // services.Clipboard for the checks, then does the real Qt work; the picture the base returns is
  // dropped, and the paint function runs twice.
  vxqt::QtServices Qt;
  vx::Picture PaintExactPicture(int width, int height, int ppi,
                                const std::function<void(vx::Canvas&)>& paint) override {
    ScriptedServices::PaintExactPicture(width, height, ppi, paint);
    return Qt.PaintExactPicture(width, height, ppi, paint);
  }
  void CopyPicture(const vx::Picture& picture) override {
    ScriptedServices::CopyPicture(picture);
    Qt.CopyPicture(picture);
  }
};

// A 600 by 300 rectangle is typed in with its diagonal AC, about 670.82 (the square root of 600² +
// 300²), then copied, exported and saved as pictures.
TEST(PictureWindow, TheDrawingIsCopiedAndExportedAsPictures) {
  const fs::path root = FreshTestFolder("vx_qt_clip_");
  QtPictureServices services;
  std::unique_ptr<TfmMain> form = CreateApplicationForms(services, StartFolders(root), {});
  {
    vxqt::MainWindow window(*form, services);
    window.show();
    QApplication::processEvents();
    form->dxBECountPoints.SetText("4");
    // Exit takes the typed corner count before Build is clicked.
    form->dxBECountPoints.Exit();
    form->dxBBBuild.Click();
    for (auto [name, length] : {std::pair{"AB", "600"}, {"BC", "300"}, {"CD", "600"}, {"AD", "300"}, {"AC", "670.82"}}) {
      form->ENameLine.SetText(name);
      form->ELenLine.SetText(length);
      form->cxBEditValueLine.Click();
    }
    ASSERT_TRUE(form->BaseBuilt);
    // Emptied first, so the image read below can only come from the copy button.
    QApplication::clipboard()->clear();
    window.Ribbon()->Tabs()->setCurrentIndex(kPrintingPage);
    QApplication::processEvents();
    QToolButton* copy = FindByText<QToolButton>(window, "Копировать чертеж");
    ASSERT_NE(copy, nullptr);
    copy->click();
    QApplication::processEvents();
    const QImage image = QApplication::clipboard()->image();
    ASSERT_EQ(services.Clipboard.size(), 1u);
    // The Qt clipboard image must have the size of the picture the scripted side recorded.
    EXPECT_EQ(image.size(), QSize(services.Clipboard[0].Width, services.Clipboard[0].Height));
    // The longer side is 20 cm at 96 dpi, 0.5 cm around.
    EXPECT_EQ(std::max(image.width(), image.height()), 791);
    EXPECT_EQ(std::min(image.width(), image.height()), 413);
    // Drawn on white: the corners are white, the contour's lines are not.
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::white));
    // Every third pixel in both directions is sampled, and any grey below 128 counts as drawn;
    // more than 100 such samples means the contour was painted.
    int marked = 0;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) marked += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(marked, 100);
    // Screenshots are written only when VELARIX_SCREENSHOT gives a file prefix.
    if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) image.save(QString::fromLocal8Bit(shot) + ".clip.png");

    // The export's pictures, drawn by the desktop: the ceiling on white,
    // 600 pixels square, readable by libjpeg as baseline JPEG.
    services.Messages.clear();
    // Only the export's name is chosen here; its pictures are expected beside it as Export1.jpg
    // and Export2.jpg in the same folder.
    services.DialogAnswers = {(root / "Export.txt").string()};
    form->dxBLBExport.Click();
    ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
    for (const char* name : {"Export1.jpg", "Export2.jpg"}) {
      std::string bytes;
      ASSERT_TRUE(vx::ReadFileBytes(root / name, bytes)) << name;
      const DecodedJpeg picture = DecodeJpeg(bytes);
      EXPECT_EQ(picture.Width, 600);
      EXPECT_EQ(picture.Height, 600);
      EXPECT_TRUE(picture.Baseline);
      EXPECT_GT(picture.Marked(), 1000) << name;
      // The upper bound of a quarter of all pixels keeps the picture mostly white, so a black or
      // inverted image fails.
      EXPECT_LT(picture.Marked(), 600 * 600 / 4) << name;
      if (const char* shot = std::getenv("VELARIX_SCREENSHOT"))
        QImage::fromData(QByteArray::fromStdString(bytes)).save(QString::fromLocal8Bit(shot) + "." + name + ".png");
    }

    // "Сохранить рисунок": the clipboard's picture as a JPEG, the whole room
    // to its far edges, not a corner of a sheet.
    services.DialogAnswers = {(root / "Рисунок.jpg").string()};
    form->dxBarLargeButton4.Click();
    ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
    std::string bytes;
    ASSERT_TRUE(vx::ReadFileBytes(root / "Рисунок.jpg", bytes));
    const DecodedJpeg saved = DecodeJpeg(bytes);
    // The saved JPEG must match the clipboard image pixel for pixel in size.
    EXPECT_EQ(saved.Width, image.width());
    EXPECT_EQ(saved.Height, image.height());
    // Counts pixels in the half-open box from (x0, y0) to (x1, y1) whose three channels are all
    // below 128. Rgb is packed three bytes per pixel, row by row, so x = 2 and y = 1 in a 791-wide
    // picture starts at 3 × 793 = 2379.
    const auto dark = [&](int x0, int y0, int x1, int y1) {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const std::size_t i = 3 * (static_cast<std::size_t>(y) * saved.Width + x);
          n += saved.Rgb[i] < 128 && saved.Rgb[i + 1] < 128 && saved.Rgb[i + 2] < 128;
        }
      return n;
    };
    // The contour's four sides, each near its edge of the picture.
    const int w = saved.Width, h = saved.Height;
    // Strips 80 pixels deep along each edge, with the corners left out, so each strip can only be
    // hit by its own side.
    EXPECT_GT(dark(0, 80, 80, h - 80), 0) << "left";
    EXPECT_GT(dark(w - 80, 80, w, h - 80), 0) << "right";
    EXPECT_GT(dark(80, 0, w - 80, 80), 0) << "top";
    EXPECT_GT(dark(80, h - 80, w - 80, h), 0) << "bottom";
    // The top 8 rows must have no dark pixel at all.
    EXPECT_EQ(dark(0, 0, w, 8), 0) << "the margin stays white";
    if (const char* shot = std::getenv("VELARIX_SCREENSHOT"))
      QImage::fromData(QByteArray::fromStdString(bytes)).save(QString::fromLocal8Bit(shot) + ".saved.png");
  }
  // The window holds a reference to the form, so it is destroyed first by the closing brace, and
  // the form only after that.
  form.reset();
  fs::remove_all(root);
}

// The desktop's dialogs; the sheets drawn are recorded too.
class RecordingQtServices : public vxqt::QtServices {
 public:
  // Replaced on every PaintPicture by a fresh canvas at the requested ppi, so it holds only the
  // latest sheet; the paint function is run once into it and once more for the real picture.
  vx::RecordingCanvas LastSheet{96};
  vx::Picture PaintPicture(int width, int height, int ppi, const std::function<void(vx::Canvas&)>& paint) override {
    LastSheet = vx::RecordingCanvas(ppi);
    paint(LastSheet);
    return QtServices::PaintPicture(width, height, ppi, paint);
  }
};

TEST(TemplateWindow, TheClientTemplateIsEditedInItsDialogAndPrinted) {
  const fs::path root = FreshTestFolder("vx_qt_template_");
  RecordingQtServices services;
  std::unique_ptr<TfmMain> form = CreateApplicationForms(services, StartFolders(root), {});
  {
    vxqt::MainWindow window(*form, services);
    // The services are given the window and the form before anything is shown, so the dialogs they
    // open belong to this window.
    services.SetMainWindow(&window, form.get());
    window.show();
    QApplication::processEvents();
    form->dxBECountPoints.SetText("4");
    form->dxBECountPoints.Exit();
    form->dxBBBuild.Click();
    for (auto [name, length] : {std::pair{"AB", "400"}, {"BC", "300"}, {"CD", "400"}, {"AD", "300"}, {"AC", "500"}}) {
      form->ENameLine.SetText(name);
      form->ELenLine.SetText(length);
      form->cxBEditValueLine.Click();
    }
    // The printing tab asks for a material first; the sheet is shown as it
    // would be there.
    form->dxBPrinterClientClick();
    // The sheet drawn before the template is edited must not yet carry the new line.
    ASSERT_EQ(services.LastSheet.FindText("Мастер Сидоров"), nullptr);

    bool seen = false;
    // Queued with a zero delay, this runs inside the event loop of the modal dialog that the click
    // below opens; so activeModalWidget is that dialog, and seen proves the callback ran.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      // Whatever the checks find, the dialog must not stay open.
      QTimer::singleShot(2000, dialog, [dialog] {
        if (dialog->isVisible()) dialog->reject();
      });
      EXPECT_EQ(dialog->windowTitle(), "Дополнительная информация для печатной формы");
      auto* memo = dialog->findChild<QPlainTextEdit*>();
      ASSERT_NE(memo, nullptr);
      memo->setPlainText("Мастер Сидоров\nТел. 8 900 000-00-00");
      if (const char* shot = std::getenv("VELARIX_SCREENSHOT"))
        dialog->grab().save(QString::fromLocal8Bit(shot) + ".template.png");
      QAbstractButton* ok = FindByText<QAbstractButton>(*dialog, "OK");
      ASSERT_NE(ok, nullptr);
      ok->click();
    });
    FindByText<QToolButton>(window, "Шаблон для клиента")->click();
    QApplication::processEvents();
    EXPECT_TRUE(seen);
    EXPECT_EQ(form->OptionClientLines, (std::vector<std::string>{"Мастер Сидоров", "Тел. 8 900 000-00-00"}));
    // The sheet shown is drawn again with the new lines at its foot.
    const vx::CanvasOp* master = services.LastSheet.FindText("Мастер Сидоров");
    const vx::CanvasOp* phone = services.LastSheet.FindText("Тел. 8 900 000-00-00");
    ASSERT_TRUE(master && phone);
    // Y grows downward here, so the master's line must sit above the phone line.
    EXPECT_LT(master->Points[0].Y, phone->Points[0].Y);
    if (const char* shot = std::getenv("VELARIX_SCREENSHOT"))
      vxqt::ToQImage(form->SBNewImage.GetPicture()).save(QString::fromLocal8Bit(shot) + ".sheet.png");

    // The line break that ends the text starts no line, and an emptied
    // memo stores no line at all.
    const struct {
      const char* typed;
      std::vector<std::string> lines;
      const char* count;
    } edits[] = {{"Master\n", {"Master"}, "CountLines=1"}, {"", {}, "CountLines=0"}};
    for (const auto& e : edits) {
      // e is captured by reference; this is safe because the timer fires during the click at the
      // end of the same iteration.
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTimer::singleShot(2000, dialog, [dialog] {
          if (dialog->isVisible()) dialog->reject();
        });
        auto* memo = dialog->findChild<QPlainTextEdit*>();
        ASSERT_NE(memo, nullptr);
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Delete);
        // The newline is stripped from the typed keys and sent instead as a real Return key, as a
        // user would type it.
        QTest::keyClicks(memo, QString::fromUtf8(e.typed).remove('\n'));
        if (QString::fromUtf8(e.typed).endsWith('\n')) QTest::keyClick(memo, Qt::Key_Return);
        FindByText<QAbstractButton>(*dialog, "OK")->click();
      });
      FindByText<QToolButton>(window, "Шаблон для клиента")->click();
      QApplication::processEvents();
      EXPECT_EQ(form->OptionClientLines, e.lines) << e.typed;
      std::string ini;
      // The count is read back from CurrSettings.ini in the form's temporary folder, so the change
      // must reach that file and not only the form.
      ASSERT_TRUE(vx::ReadFileBytes(fs::path(form->TempDir) / "CurrSettings.ini", ini));
      EXPECT_NE(ini.find(e.count), std::string::npos) << e.typed;
    }
  }
  // As above, the form is released only after the window scope has ended.
  form.reset();
  fs::remove_all(root);
}

}  // namespace
