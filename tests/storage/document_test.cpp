// The ceiling file through the main window: open, save, new, and what the
// user sees on the way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "startfolders.h"
#include "platform/codec.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "storage/documentfiles.h"
#include "app/messagetables.h"

namespace fs = std::filesystem;

namespace {

// The rest of the message for a file that cannot be opened, before the reason.
constexpr const char* kCheckIt = "!\nПроверьте, что файл существует и доступен для чтения.\n";

std::string Fixture(const std::string& name) { return std::string(VELARIX_TEST_DATA_DIR) + "/storage/" + name; }

std::string Bytes(const fs::path& path) {
  std::string bytes;
  EXPECT_TRUE(vx::ReadFileBytes(path, bytes)) << path;
  return bytes;
}

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_doc_");
    fs::remove_all(root);
    paths = StartFolders(root);
    fs::create_directories(paths.ProgramDir);
    fm = Start();
  }
  void TearDown() override {
    fm.reset();
    fs::remove_all(root);
  }

  std::unique_ptr<TfmMain> Start(std::vector<std::string> args = {}) {
    auto main = CreateApplicationForms(services, paths, std::move(args));
    // The catalogue the fixtures were made with.
    for (const char* caption : {"M1|Белый мат|320|0.07|0.07", "M2|Сатин|450|0.06|0.05"}) {
      const std::string text = caption;
      auto m = std::make_unique<CMaterial>();
      std::size_t a = text.find('|'), b = text.find('|', a + 1), c = text.find('|', b + 1), d = text.find('|', c + 1);
      m->ID = text.substr(0, a);
      m->Name = text.substr(a + 1, b - a - 1);
      m->Width = std::stod(text.substr(b + 1, c - b - 1));
      m->KoefX = std::stod(text.substr(c + 1, d - c - 1));
      m->KoefY = std::stod(text.substr(d + 1));
      main->Materials->Add(std::move(m));
    }
    main->FillMaterialCombo({});
    return main;
  }

  // Saves through "Сохранить как..." with the dialog answered.
  std::string SaveAsCopy(const std::string& name = "saved.vx") {
    const fs::path out = root / name;
    services.DialogAnswers.push_back(out.string());
    fm->dxBarLargeButton18.Click();
    return Bytes(out);
  }

  // Opens a copy of a fixture through "Открыть", so that no save can reach
  // the fixture itself; gives the copy's path.
  std::string Open(const std::string& fixture) {
    const fs::path copy = root / fixture;
    std::error_code ec;
    fs::copy_file(Fixture(fixture), copy, fs::copy_options::overwrite_existing, ec);
    services.DialogAnswers.push_back(copy.string());
    DropChanges([&] { fm->dxBarLargeButton2.Click(); });
    return copy.string();
  }

  // Runs `open` answering No to the save question a changed document gets,
  // and leaves the question out of the messages.
  void DropChanges(const std::function<void()>& open) {
    const bool asked = fm->Modified;
    if (asked) services.MessageAnswers.push_front(vx::kIdNo);
    const std::size_t at = services.Messages.size();
    open();
    if (asked && services.Messages.size() > at) services.Messages.erase(services.Messages.begin() + static_cast<long>(at));
  }

  fs::path root;
  vx::PlatformPaths paths;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
};

// Each fixture opens without a message and saves as the file next to it:
// itself for the current layout, the current layout for the older ones; a
// firm file keeps its block, and its order header is the firm panel's.
struct RoundTrip {
  const char* file;
  const char* saved;
};

class FileRoundTrip : public DocumentTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(FileRoundTrip, OpensAndSavesByteForByte) {
  // Older files carry the producer's logo whatever the setting; it is kept
  // when the setting allows it now.
  fm->SaveLogoProiz = true;
  const std::string path = Open(GetParam().file);
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_FALSE(fm->Modified);
  EXPECT_EQ(fm->dxRibbon1.DocumentName(), path);
  EXPECT_EQ(SaveAsCopy(), Bytes(Fixture(GetParam().saved)));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FileRoundTrip,
                         ::testing::Values(RoundTrip{"full.vx", "full.vx"}, RoundTrip{"plain.vx", "plain.vx"},
                                           RoundTrip{"user_seams.vx", "user_seams.vx"},
                                           RoundTrip{"curved_forms.vx", "curved_forms.vx"},
                                           RoundTrip{"firm.vx", "firm.saved.vx"},
                                           RoundTrip{"full_crlf.vx", "full.vx"},
                                           RoundTrip{"old_layouts.vx", "old_layouts.saved.vx"},
                                           RoundTrip{"oldest_layouts.vx", "oldest_layouts.saved.vx"}),
                         [](const auto& param) {
                           std::string name = param.param.file;
                           return name.substr(0, name.find('.'));
                         });

// The remainder piece is stored as a piece; reopened, it is known again and
// a new piece goes before it rather than under it.
TEST_F(DocumentTest, AFileSavedWithARemainderTakesNewPieces) {
  Open("user_seams.vx");
  ASSERT_TRUE(fm->dxBBUserMF.Down() && fm->UserPanels && fm->CurMaterial);
  fm->BuildUserSeamLayout(true);
  ASSERT_TRUE(fm->RemainderPieceAdded);
  const int pieces = fm->UserPanels->Count();
  SaveAsCopy("remainder.vx");
  services.DialogAnswers.push_back((root / "remainder.vx").string());
  DropChanges([&] { fm->dxBarLargeButton2.Click(); });
  ASSERT_TRUE(fm->UserPanels);
  ASSERT_EQ(fm->UserPanels->Count(), pieces);
  fm->cxCBPolFactura.SetItems({"M1, Белый мат(320)"});
  fm->cxCBPolFactura.SetItemIndex(0);
  // A corner of the room that the stored piece leaves free.
  CFloatPoint lo, hi;
  fm->CutContour->GetBounds(lo, hi);
  for (auto [x, y] : {std::pair{hi.X, hi.Y}, {hi.X - 100, hi.Y}, {hi.X, hi.Y - 100}}) fm->UserSeamPoints->AddXY(x, y, true);
  fm->cxBPolEdit.Click();
  ASSERT_EQ(fm->UserPanels->Count(), pieces + 1);
  EXPECT_TRUE(fm->RemainderPieceAdded);
  EXPECT_FALSE(fm->UserPanels->GetPiece(pieces - 1)->Contours.Empty());
}

// The mode line shows its own page of the multi-material box, and the piece
// tree lists the pieces of the order opened, not of the one before.
TEST_F(DocumentTest, TheModeLineShowsItsPageAndTheTreeItsPieces) {
  Open("two_user_pieces.vx");
  EXPECT_TRUE(fm->dxBBUserMF.Down());
  EXPECT_EQ(fm->cxPCMultifact.ActivePageIndex(), 1);
  ASSERT_EQ(fm->TVMFUser.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(fm->TVMFUser.Item(i)->Text(), "Слой " + std::to_string(i + 1));
    EXPECT_EQ(fm->TVMFUser.Item(i)->Count(), 1);
    EXPECT_FALSE(fm->UserPanels->GetPiece(i)->Contours.Empty());
  }
  // Opening chose no region: the cutting controls show the file's own.
  EXPECT_EQ(fm->CurrentPiece, -1);
  EXPECT_EQ(fm->dxBCLineRaskr.Text(), "AB");

  Open("full.vx");
  EXPECT_TRUE(fm->dxBBAutoMF.Down());
  EXPECT_EQ(fm->cxPCMultifact.ActivePageIndex(), 0);
  EXPECT_EQ(fm->TVMFUser.Count(), 1);
  fm->dxBarLargeButton1.Click();
  EXPECT_EQ(fm->TVMFUser.Count(), 0);
}

TEST_F(DocumentTest, AnOpenedFileFillsTheWindow) {
  const std::string path = Open("full.vx");
  EXPECT_EQ(fm->dxBEClient.Text(), "Иванов И. И.");
  EXPECT_EQ(fm->dxBCGarpun.ItemIndex(), 1);
  EXPECT_EQ(fm->dxBEArt.Text(), "АРТ-77 %s \\n");
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->CurMaterial->ID, "M1");
  EXPECT_EQ(fm->dxMaterial.Text(), "M1, Белый мат (320, X=0.07, Y=0.07)");
  EXPECT_TRUE(fm->dxBBInvert.Down());
  EXPECT_TRUE(fm->Chart1.BottomAxis.Inverted);
  EXPECT_TRUE(fm->dxBTypeRaskroy3.Down());
  EXPECT_EQ(fm->dxBEOtstupP1.Text(), "10");
  EXPECT_EQ(fm->dxBEOtstupUp.Text(), "5");
  EXPECT_TRUE(fm->BaseBuilt);
  ASSERT_EQ(fm->BasePoints->Count(), 4);
  // A corner dragged by hand keeps its place.
  EXPECT_EQ(fm->BasePoints->GetPoint(2)->X, 400.5);
  EXPECT_EQ(fm->Figures->Count(), 2);
  EXPECT_EQ(fm->cxListView1.Rows().size(), 2u);
  ASSERT_EQ(fm->Lamps->Count(), 1);
  EXPECT_EQ(fm->Lamps->GetGroup(0)->Count(), 2);
  EXPECT_TRUE(fm->dxBLBMultiFactura.Down() && fm->dxBBAutoMF.Down() && !fm->dxBBUserMF.Down());
  EXPECT_TRUE(fm->cxGBMultiFactura.Visible());
  EXPECT_EQ(fm->cxRGTypePolotna.ItemIndex(), 1);
  EXPECT_EQ(fm->MultiMaterials->Count(), 1);
  ASSERT_TRUE(fm->UserPanels);
  EXPECT_EQ(fm->UserPanels->Count(), 1);
  EXPECT_TRUE(fm->CBLogoDialer.Checked());
  EXPECT_EQ(fm->cxILogoIspoln.GetPicture().Width, 2);
  EXPECT_TRUE(fm->CutContour && !fm->CutContour->Empty());
  EXPECT_TRUE(fm->HasFilePath);
  EXPECT_EQ(fm->FilePath, path);
  EXPECT_EQ(fm->dxRibbon1.RecentItems().front(), path);
}

// The corner count and the last corner's name come back as they were saved.
TEST_F(DocumentTest, TheCornerCountAndLastCornerSurviveSaveAndReopen) {
  for (int corners : {3, 6, 27}) {
    SCOPED_TRACE(corners);
    fm->ResetDocument();
    fm->dxBECountPoints.SetText(std::to_string(corners));
    fm->dxBECountPoints.Exit();
    const std::string word = fm->dxBEWord.Text();
    fm->dxBBBuild.Click();
    SaveAsCopy("corners.vx");
    fm->ResetDocument();
    services.DialogAnswers.push_back((root / "corners.vx").string());
    DropChanges([&] { fm->dxBarLargeButton2.Click(); });
    EXPECT_EQ(fm->CornerCount, corners);
    EXPECT_EQ(fm->dxBECountPoints.Text(), std::to_string(corners));
    EXPECT_EQ(fm->dxBEWord.Text(), word);
    EXPECT_FALSE(fm->Modified);
    // Leaving the count edit applies nothing of its own.
    fm->dxBECountPoints.Exit();
    EXPECT_FALSE(fm->Modified);
  }
}

TEST_F(DocumentTest, AnUnbuiltDrawingOpensWithItsToolsOff) {
  Open("plain.vx");
  EXPECT_FALSE(fm->BaseBuilt);
  EXPECT_EQ(fm->CornerCount, 5);
  EXPECT_FALSE(fm->dxBBShags.Enabled() || fm->dxBBInvert.Enabled() || fm->dxBBRotate.Enabled());
  EXPECT_FALSE(fm->CurMaterial);
  EXPECT_EQ(fm->dxMaterial.Text(), "");
  // The dealer block said "No": no dealer logo.
  EXPECT_FALSE(fm->CBLogoDialer.Checked());
  EXPECT_FALSE(fm->cxILogoDialer.Visible());
}

TEST_F(DocumentTest, OlderLayoutsTakeNewDocumentValuesForWhatTheyLack) {
  Open("full.vx");
  fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  ASSERT_TRUE(fm->CuttingDone);
  Open("oldest_layouts.vx");
  // What it saves is what it saves when opened first.
  EXPECT_EQ(SaveAsCopy(), Bytes(Fixture("oldest_layouts.saved.vx")));
  // Nor does anything computed from the order before outlive it.
  EXPECT_FALSE(fm->CuttingDone);
  EXPECT_FALSE(fm->Panels);
  EXPECT_FALSE(fm->TextureAreas);
  EXPECT_EQ(fm->FilmArea, 0);
  EXPECT_EQ(fm->FilmLength, 0);
  EXPECT_EQ(fm->CutStretchX, 0);
  // Nothing of the order opened before stays behind.
  EXPECT_EQ(fm->dxBECommentClient.Text(), "");
  EXPECT_EQ(fm->dxBEArt.Text(), "A-1");
  EXPECT_EQ(fm->dxBEComment.Text(), "Старый комментарий");
  EXPECT_EQ(fm->dxBEKoefRasX.Text(), "0.05");
  EXPECT_EQ(fm->dxBEOtstupUp.Text(), "7");
  EXPECT_EQ(fm->dxBEOtstupDown.Text(), "0");
  EXPECT_EQ(fm->MultiMaterials->Count(), 0);
  EXPECT_FALSE(fm->UserPanels);
  EXPECT_FALSE(fm->dxBLBMultiFactura.Down());
  EXPECT_EQ(fm->BasePoints->GetPoint(2)->X, 300.5);
}

TEST_F(DocumentTest, DamagedFilesLeaveTheOpenDocumentAlone) {
  Open("full.vx");
  fm->dxBEClient.SetText("Правка");
  const std::string before = SaveAsCopy("before.vx");
  for (const char* damaged : {"damaged_cut_short.vx", "damaged_count_too_large.vx", "damaged_bad_number.vx",
                              "damaged_missing_marker.vx", "damaged_logo_size.vx", "no_such_file.vx"}) {
    SCOPED_TRACE(damaged);
    const std::string path = fm->FilePath;
    fm->dxBEClient.SetText("Правка 2");
    services.Messages.clear();
    const std::string opened = Open(damaged);
    ASSERT_EQ(services.Messages.size(), 1u);
    // A file that is not there is not damaged: it gets its own message.
    if (damaged == std::string("no_such_file.vx")) {
      EXPECT_EQ(services.Messages[0].Text, "Не удалось открыть файл " + opened + kCheckIt + "No such file or directory");
    } else {
      // The message names the line where the file went wrong.
      EXPECT_THAT(services.Messages[0].Text, testing::MatchesRegex("Файл поврежден! Открыть не возможно!\nСтрока [0-9]+"));
    }
    EXPECT_EQ(services.Messages[0].Caption, "Ошибка");
    EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconStop);
    EXPECT_EQ(fm->FilePath, path);
    EXPECT_TRUE(fm->Modified);
    EXPECT_EQ(fm->dxRibbon1.DocumentName(), "* " + path);
    EXPECT_EQ(fm->dxBEClient.Text(), "Правка 2");
    EXPECT_EQ(fm->Figures->Count(), 2);
    fm->dxBEClient.SetText("Правка");
    EXPECT_EQ(SaveAsCopy("after.vx"), before);
  }
}

// Opening and saving put the path at the top of the recent files, once; a
// click on one opens it while it exists and otherwise takes it off.
TEST_F(DocumentTest, RecentFilesFollowOpenAndSave) {
  using Items = std::vector<std::string>;
  const std::string plain = Open("plain.vx");
  const std::string saved = (root / "saved.vx").string();
  SaveAsCopy();
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), (Items{saved, plain}));
  Open("plain.vx");
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), (Items{plain, saved}));
  // A damaged file leaves the list as it was.
  Open("damaged_cut_short.vx");
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), (Items{plain, saved}));

  services.Messages.clear();
  DropChanges([&] { fm->dxRibbon1.ClickRecentItem(1); });
  EXPECT_EQ(fm->FilePath, saved);
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), (Items{saved, plain}));
  EXPECT_TRUE(services.Messages.empty());

  // A file gone since is named and taken off the list; the order stays.
  fs::remove(plain);
  fm->dxRibbon1.ClickRecentItem(1);
  EXPECT_EQ(fm->dxRibbon1.RecentItems(), (Items{saved}));
  EXPECT_EQ(fm->FilePath, saved);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find(plain), std::string::npos) << services.Messages[0].Text;
}

// Opening over a changed order asks first, from the dialog and from the
// recent list alike.
TEST_F(DocumentTest, OpeningOverAChangedDocumentAsksFirst) {
  struct Case {
    const char* name;
    std::vector<int> answers;
    std::optional<std::string> saveAs;  // the save dialog's answer after Yes
    bool opened;
  };
  const fs::path kept = root / "kept.vx";
  const Case cases[] = {
      {"cancel", {vx::kIdCancel}, {}, false},
      {"no", {vx::kIdNo}, {}, true},
      {"yes, save dialog cancelled", {vx::kIdYes}, std::nullopt, false},
      {"yes, saved", {vx::kIdYes}, kept.string(), true},
  };
  fs::copy_file(Fixture("plain.vx"), root / "plain.vx");
  const std::string plain = (root / "plain.vx").string();
  for (bool fromRecent : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fromRecent ? ", recent list" : ", dialog"));
      fm->ResetDocument();
      fm->AddRecentFile(plain);
      fm->dxBEClient.SetText("Несохранённый");
      services.Messages.clear();
      services.FileDialogs.clear();
      services.MessageAnswers.assign(c.answers.begin(), c.answers.end());
      services.DialogAnswers.clear();
      if (c.answers.front() == vx::kIdYes) services.DialogAnswers.push_back(c.saveAs);
      if (fromRecent) {
        fm->dxRibbon1.ClickRecentItem(0);
      } else {
        services.DialogAnswers.push_back(plain);
        fm->dxBarLargeButton2.Click();
      }
      ASSERT_GE(services.Messages.size(), 1u);
      EXPECT_EQ(services.Messages[0].Text, "Сохранить текущие изменения в файле Новый.vx?");
      EXPECT_EQ(fm->FilePath == plain, c.opened);
      EXPECT_EQ(fm->dxBEClient.Text(), c.opened ? "Сидоров" : "Несохранённый");
      if (c.saveAs) {
        EXPECT_NE(vx::Cp1251ToUtf8(Bytes(kept)).find("Несохранённый"), std::string::npos);
        fs::remove(kept);
      }
    }
  }
}

// Showing the cutting tab changes nothing; the X stretch is a change that
// lays the film out again.
TEST_F(DocumentTest, TheCuttingTabMarksOnlyRealChanges) {
  Open("full.vx");
  // The offsets name the reference side's corners as soon as the file is open.
  EXPECT_EQ(fm->dxBEOtstupP1.Caption(), "Отступ от точки A");
  EXPECT_EQ(fm->dxBEOtstupP2.Caption(), "Отступ от точки B");
  fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
  ASSERT_EQ(fm->cxPageControl1.ActivePageIndex(), kCuttingPage);
  EXPECT_FALSE(fm->Modified);
  EXPECT_TRUE(services.Messages.empty());
  const double stretch = fm->CutStretchX;
  fm->dxBEKoefRasX.SetText("0.02");
  EXPECT_TRUE(fm->Modified);
  EXPECT_NE(fm->CutStretchX, stretch);
}

TEST_F(DocumentTest, TheEndingChoosesTheReaderCaseAndAll) {
  // Upper-case endings are the program's own files.
  fs::copy_file(Fixture("plain.vx"), root / "copy.NEW");
  fm->OpenCeilingFile((root / "copy.NEW").string());
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(fm->CornerCount, 5);

  // An "sbp" file opens empty under its own name, and Save never writes
  // over it.
  ASSERT_TRUE(vx::WriteFileAtomic(root / "drawing.sbp", "foreign bytes"));
  fm->OpenCeilingFile((root / "drawing.sbp").string());
  EXPECT_EQ(fm->CornerCount, 0);
  EXPECT_EQ(fm->dxRibbon1.DocumentName(), (root / "drawing.sbp").string());
  EXPECT_FALSE(fm->Modified);
  fm->dxBarLargeButton3.Click();
  ASSERT_EQ(services.FileDialogs.size(), 1u);
  EXPECT_EQ(Bytes(root / "drawing.sbp"), "foreign bytes");
}

TEST_F(DocumentTest, MaterialsAreFoundByCaptionThenById) {
  struct Case {
    const char* caption;
    const char* id;
    const char* material;  // expected current material, "" for none
    std::vector<int> messages;
    double width = 450;
  };
  const Case cases[] = {
      {"M2, Сатин (450, X=0,06, Y=0,05)", "", "M2", {}},
      {"M2, Сатин (450, X=0,06, Y=0.05)", "", "M2", {}},
      {"M9, Сатин старый (450, X=0.06, Y=0.05)", "M2", "M2", {91}},
      // Neither by caption nor by id: one box, the one that asks to choose.
      {"M9, Нет такого (450, X=0.06, Y=0.05)", "M9", "", {92}},
      {"", "M2", "", {}},
      // The order's own roll width, set on the cutting tab, comes back.
      {"M2, Сатин (250, X=0.06, Y=0.05)", "M2", "M2", {}, 250},
      {"M2, Сатин (320.5, X=0,06, Y=0,05)", "", "M2", {}, 320.5},
      // A width that no roll has is not the order's: the catalogue's, said so.
      {"M2, Сатин (0, X=0.06, Y=0.05)", "M2", "M2", {91}},
      {"M2, Сатин (широкий, X=0.06, Y=0.05)", "M2", "M2", {91}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    std::string text = vx::Cp1251ToUtf8(Bytes(Fixture("plain.vx")));
    const std::string header = "Сидоров\n\n\n\n\nVer2";
    const std::size_t at = text.find(header);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, header.size(), std::string("Сидоров\n\n\n") + c.caption + "\n" + c.id + "\nVer2");
    ASSERT_TRUE(vx::WriteFileAtomic(root / "material.vx", vx::Utf8ToCp1251(text)));
    services.Messages.clear();
    fm->OpenCeilingFile((root / "material.vx").string());
    ASSERT_EQ(services.Messages.size(), c.messages.size());
    if (c.messages == std::vector<int>{91}) {
      EXPECT_EQ(services.Messages[0].Text.rfind("Фактура,", 0), 0u);
    }
    if (c.messages == std::vector<int>{92}) {
      EXPECT_NE(services.Messages[0].Text.find("аналогичная"), std::string::npos);
    }
    EXPECT_EQ(fm->CurMaterial ? fm->CurMaterial->ID : "", c.material);
    if (fm->CurMaterial) {
      EXPECT_EQ(fm->CurMaterial->Width, c.width);
      EXPECT_EQ(fm->dxBEWidthPol.Text(), vx::FormatFloat(c.width));
    }
    EXPECT_EQ(fm->FileMaterialText, c.caption);
    EXPECT_EQ(fm->dxMaterial.Text().empty(), std::string(c.material).empty());
  }
}

// The roll width typed on the cutting tab is the order's: saved, and opened
// again in a fresh window, it is laid out the same, without a message.
TEST_F(DocumentTest, ATypedFilmWidthComesBackExactly) {
  for (int koefType : {0, 1}) {
    SCOPED_TRACE(koefType);
    fm = Start();
    fm->KoefType = koefType;
    fm->FillMaterialCombo({});
    Open("plain.vx");
    fm->dxMaterial.SetItemIndex(1);
    ASSERT_TRUE(fm->CurMaterial);
    fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
    fm->dxBEWidthPol.SetText("250");
    fm->dxBEWidthPol.Exit();
    ASSERT_EQ(fm->CurMaterial->Width, 250);
    const double film = fm->FilmArea;
    SaveAsCopy("width.vx");
    services.Messages.clear();

    fm = Start();
    fm->KoefType = koefType;
    fm->FillMaterialCombo({});
    ASSERT_TRUE(fm->OpenCeilingFile((root / "width.vx").string()));
    EXPECT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
    ASSERT_TRUE(fm->CurMaterial);
    EXPECT_EQ(fm->CurMaterial->Width, 250);
    EXPECT_EQ(fm->dxBEWidthPol.Text(), "250");
    EXPECT_EQ(fm->dxMaterial.Text(), fm->CurMaterial->GetCaption(true, true, koefType == 1));
    fm->dxRibbon1.SetActiveTabIndex(kCuttingPage);
    EXPECT_EQ(fm->FilmArea, film);
  }
}

// An untouched new document asks nothing: answering "No" by habit would
// lose real work another time.
TEST_F(DocumentTest, AnUntouchedNewDocumentIsNotModified) {
  EXPECT_FALSE(fm->Modified);
  EXPECT_EQ(fm->dxRibbon1.DocumentName(), "Новый.vx");
  EXPECT_EQ(fm->dxDateZakaz.Text(), TodayDateText());
  fm->dxBarLargeButton1.Click();
  EXPECT_TRUE(services.Messages.empty());
  // Once changed, the question names the default document.
  fm->dxBEClient.SetText("Иванов");
  EXPECT_EQ(fm->dxRibbon1.DocumentName(), "* Новый.vx");
  services.MessageAnswers = {vx::kIdCancel};
  fm->dxBarLargeButton1.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Сохранить текущие изменения в файле Новый.vx?");
}

TEST_F(DocumentTest, NewAsksAndKeepsTheDocumentUnlessItIsSavedOrDropped) {
  struct Case {
    const char* name;
    std::vector<int> answers;
    std::vector<std::optional<std::string>> dialogs;
    bool reset;
  };
  const Case cases[] = {
      {"cancel", {vx::kIdCancel}, {}, false},
      {"no", {vx::kIdNo}, {}, true},
      // A cancelled save dialog keeps the document rather than losing it.
      {"yes, dialog cancelled", {vx::kIdYes}, {std::nullopt}, false},
      {"yes, saved", {vx::kIdYes}, {(root / "kept.vx").string()}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fm->ResetDocument();
    fm->dxBEClient.SetText("Клиент");
    services.MessageAnswers.assign(c.answers.begin(), c.answers.end());
    services.DialogAnswers.assign(c.dialogs.begin(), c.dialogs.end());
    fm->dxBarLargeButton1.Click();
    EXPECT_EQ(fm->dxBEClient.Text().empty(), c.reset);
  }
  EXPECT_NE(Bytes(root / "kept.vx").find("\xca\xeb\xe8\xe5\xed\xf2\n"), std::string::npos);  // "Клиент"
}

TEST_F(DocumentTest, SaveWritesAnOpenedFileInPlace) {
  fs::copy_file(Fixture("plain.vx"), root / "order.vx");
  fm->OpenCeilingFile((root / "order.vx").string());
  fm->dxBEClient.SetText("Сидоров-Петров");
  EXPECT_EQ(fm->dxRibbon1.DocumentName(), "* " + (root / "order.vx").string());
  fm->dxBEAdress.SetText("Тверская, 1");
  EXPECT_EQ(fm->dxRibbon1.DocumentName(), "* " + (root / "order.vx").string());
  fm->dxBarLargeButton3.Click();
  EXPECT_TRUE(services.FileDialogs.empty());
  EXPECT_FALSE(fm->Modified);
  EXPECT_EQ(fm->dxRibbon1.DocumentName(), (root / "order.vx").string());
  EXPECT_NE(vx::Cp1251ToUtf8(Bytes(root / "order.vx")).find("Сидоров-Петров\nТверская, 1\n"), std::string::npos);
}

// A client's name the ceiling file cannot hold whole: the save names the
// field and the characters; No writes nothing and keeps the document
// modified, Yes stores them as "?" and nothing else changes.
TEST_F(DocumentTest, TextTheFileCannotHoldIsReportedBeforeTheSave) {
  const std::string path = Open("plain.vx");
  const std::string before = Bytes(path);
  fm->dxBEClient.SetText("Café Zoë");
  ASSERT_TRUE(fm->Modified);

  services.MessageAnswers.push_back(vx::kIdNo);
  fm->dxBarLargeButton3.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "В поле \"Клиент: ФИО\" есть символы, которые нельзя сохранить в файле: éë\n"
                                       "Они будут заменены на \"?\". Продолжить сохранение?");
  EXPECT_EQ(services.Messages[0].Flags, vx::kMbYesNo | vx::kMbIconExclamation);
  EXPECT_EQ(Bytes(path), before);
  EXPECT_TRUE(fm->Modified);
  // "Сохранить как" asks before its dialog, and stops there too.
  const std::size_t dialogs = services.FileDialogs.size();
  services.MessageAnswers.push_back(vx::kIdNo);
  fm->dxBarLargeButton18.Click();
  EXPECT_EQ(services.FileDialogs.size(), dialogs);

  services.MessageAnswers.push_back(vx::kIdYes);
  fm->dxBarLargeButton3.Click();
  EXPECT_EQ(services.Messages.size(), 3u);
  EXPECT_FALSE(fm->Modified);
  // The file is the one opened with the client's line changed, and no more.
  std::string expected = vx::Cp1251ToUtf8(before);
  const std::size_t at = expected.find("\nСидоров\n");
  ASSERT_NE(at, std::string::npos);
  expected.replace(at, std::string("\nСидоров\n").size(), "\nCaf? Zo?\n");
  EXPECT_EQ(vx::Cp1251ToUtf8(Bytes(path)), expected);

  // Reopened, it reads as it was warned, and saves as it stands.
  fm->dxBarLargeButton1.Click();
  ASSERT_TRUE(fm->OpenCeilingFile(path));
  EXPECT_EQ(fm->dxBEClient.Text(), "Caf? Zo?");
  EXPECT_FALSE(fm->Modified);
  EXPECT_EQ(SaveAsCopy("again.vx"), Bytes(path));
  EXPECT_EQ(services.Messages.size(), 3u);
}

TEST_F(DocumentTest, SaveProposesANameFromTheOrder) {
  struct Case {
    std::string number;
    std::string client;
    std::string save;
    std::string saveAs;
  };
  const Case cases[] = {
      {"12", "Иванов", "№12 Иванов.vx", "№12 Иванов"},
      {"", "Иванов", "Иванов.vx", "Иванов"},
      {"12", "", "№12.vx", "№12"},
      // Not ".vx", which is a hidden file.
      {"", "", "Новый.vx", "Новый"},
      // What no file name can hold is left out of both, a separator becomes a
      // dash: a path of folders becomes a plain name in the order folder, and
      // no name is hidden.
      {"12", "Иванов/Петров", "№12 Иванов-Петров.vx", "№12 Иванов-Петров"},
      {"17/101", "Петров", "№17-101 Петров.vx", "№17-101 Петров"},
      {"17\\101/", "", "№17-101.vx", "№17-101"},
      {"", "../../../x", "x.vx", "x"},
      {"", std::string("Ива\0нов\t", 14), "Иванов.vx", "Иванов"},
      {"", " . ", "Новый.vx", "Новый"},
      // A name that no file can have is not proposed by either.
      {"12", std::string(200, 'x') + "Я" + std::string(100, 'y'), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.client);
    fm->ResetDocument();
    fm->dxBENumZakaz.SetText(c.number);
    fm->dxBEClient.SetText(c.client);
    services.FileDialogs.clear();
    const bool modified = fm->Modified;
    fm->dxBarLargeButton3.Click();
    fm->dxBarLargeButton18.Click();
    ASSERT_EQ(services.FileDialogs.size(), 2u);
    EXPECT_EQ(services.FileDialogs[0].FileName, c.save);
    EXPECT_EQ(services.FileDialogs[0].Filter, "Velarix|*.vx");
    EXPECT_EQ(services.FileDialogs[0].DefaultExt, "vx");
    EXPECT_EQ(services.FileDialogs[1].FileName, c.saveAs);
    EXPECT_EQ(fm->Modified, modified);  // both dialogs were cancelled
  }
  // The trial file is gone again.
  EXPECT_FALSE(fs::exists(paths.TempDir / "№12 Иванов.vx"));
}

// The dialogs start where the user keeps the orders: the folder of the open
// order, else of the one opened last.
TEST_F(DocumentTest, FileDialogsStartInTheFolderOfTheLastOrder) {
  fm->Modified = false;
  fm->dxBarLargeButton2.Click();
  ASSERT_EQ(services.FileDialogs.size(), 1u);
  EXPECT_EQ(services.FileDialogs[0].InitialDir, "");
  fm->dxRibbon1.SetRecentItems({"/srv/orders/Кухня.vx", "/tmp/old.vx"});
  fm->Modified = false;
  fm->dxBarLargeButton2.Click();
  fm->dxBarLargeButton18.Click();
  ASSERT_EQ(services.FileDialogs.size(), 3u);
  EXPECT_EQ(services.FileDialogs[1].InitialDir, "/srv/orders");
  EXPECT_EQ(services.FileDialogs[2].InitialDir, "/srv/orders");
}

TEST_F(DocumentTest, AFailedSaveSaysSoAndKeepsTheDocumentAsItWas) {
  const std::string path = Open("plain.vx");
  fm->dxBEClient.SetText("Новое имя");
  services.DialogAnswers.push_back((root / "no" / "such" / "folder" / "x.vx").string());
  fm->dxBarLargeButton18.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Caption, "Ошибка");
  EXPECT_EQ(services.Messages[0].Flags, vx::kMbOk | vx::kMbIconStop);
  EXPECT_TRUE(fm->Modified);
  EXPECT_EQ(fm->FilePath, path);
  EXPECT_EQ(fm->dxRibbon1.DocumentName(), "* " + path);

  // Answered Yes, a save that fails keeps the document: here its folder has
  // gone meanwhile.
  fs::create_directories(root / "gone");
  fs::copy_file(path, root / "gone" / "order.vx");
  fm->OpenCeilingFile((root / "gone" / "order.vx").string());
  fm->dxBEClient.SetText("Новое имя");
  fs::remove_all(root / "gone");
  services.MessageAnswers = {vx::kIdYes};
  fm->dxBarLargeButton1.Click();
  EXPECT_EQ(fm->dxBEClient.Text(), "Новое имя");
  EXPECT_EQ(services.Messages.size(), 3u);  // the failed save, the question, the next failure
}

TEST_F(DocumentTest, TheFirstCommandLineArgumentIsOpenedAtStart) {
  fs::copy_file(Fixture("full.vx"), root / "full.vx");
  const std::string path = (root / "full.vx").string();
  auto started = Start({path, "ignored"});
  EXPECT_EQ(started->FilePath, path);
  EXPECT_FALSE(started->Modified);
  EXPECT_EQ(started->dxRibbon1.DocumentName(), path);
  EXPECT_TRUE(started->BaseBuilt);
}

TEST_F(DocumentTest, LogoSwitchesShowAndHideTheLogo) {
  // The dealer block starts read-only; "Исправить" opens it.
  fm->cxBSaveDialer.Click();
  fm->CBLogoDialer.SetChecked(true);
  fm->CBLogoDialer.SetChecked(false);
  EXPECT_FALSE(fm->cxBELogoDialer.Enabled());
  EXPECT_EQ(fm->cxBELogoDialer.Text(), "Логотип не задан");
  EXPECT_FALSE(fm->cxILogoDialer.Visible());
  fm->CBLogoDialer.SetChecked(true);
  EXPECT_TRUE(fm->cxBELogoDialer.Enabled());
  EXPECT_EQ(fm->cxBELogoDialer.Text(), "");
  EXPECT_TRUE(fm->cxILogoDialer.Visible());
  // A disabled box switches nothing.
  fm->CBLogoIspoln.SetEnabled(false);
  fm->CBLogoIspoln.SetChecked(false);
  EXPECT_TRUE(fm->cxILogoIspoln.Visible());
}

TEST_F(DocumentTest, EveryHeaderFieldMarksTheDocumentChanged) {
  for (vx::Edit* edit : {&fm->dxBENumZakaz, &fm->dxDateZakaz, &fm->dxBEClient, &fm->dxBEAdress, &fm->dxBETelClient,
                         &fm->dxBECommentClient, &fm->dxBEComment}) {
    SCOPED_TRACE(edit->Name());
    Open("plain.vx");
    edit->SetText(edit->Text() + "1");
    EXPECT_TRUE(fm->Modified);
  }
  for (auto change : {+[](TfmMain& m) { m.dxBCGarpun.SetItemIndex(2); },
                      +[](TfmMain& m) { m.dxBEArt.SetText("Новый артикул"); }}) {
    Open("plain.vx");
    change(*fm);
    EXPECT_TRUE(fm->Modified);
  }
}

// Damaged copies of a real order are refused through the window too, and the
// open document stays exactly as it was.
TEST_F(DocumentTest, DamagedCopiesOfARealOrderNeverOpen) {
  const std::string full = Bytes(Fixture("full.vx"));
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < full.size(); ++i)
    if (full[i] == '\n') starts.push_back(i + 1);
  const int lines = static_cast<int>(starts.size()) - 1;
  const struct {
    const char* what;
    std::string bytes;
    int line;  // named in the message, 0 when not checked
  } variants[] = {
      {"line 104 deleted", full.substr(0, starts[103]) + full.substr(starts[104]), 0},
      {"cut at byte 720", full.substr(0, 720), 0},
      {"a coordinate that is a text", full.substr(0, starts[161]) + "x\n" + full.substr(starts[162]), 162},
      {"a coordinate out of any room", full.substr(0, starts[161]) + "-1e308\n" + full.substr(starts[162]), 162},
      // A block begun after the end is cut short: the line missing is named.
      {"lines left over", full + "Ver3MF\n", lines + 2},
  };
  Open("plain.vx");
  fm->dxBEClient.SetText("Правка");
  const std::string before = SaveAsCopy("before.vx");
  fm->dxBEClient.SetText("Правка 2");
  for (const auto& v : variants) {
    SCOPED_TRACE(v.what);
    ASSERT_TRUE(vx::WriteFileAtomic(root / "damaged.vx", v.bytes));
    services.Messages.clear();
    EXPECT_FALSE(fm->OpenCeilingFile((root / "damaged.vx").string()));
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_THAT(services.Messages[0].Text, testing::StartsWith("Файл поврежден! Открыть не возможно!\nСтрока "));
    if (v.line) {
      EXPECT_THAT(services.Messages[0].Text, testing::EndsWith("\nСтрока " + std::to_string(v.line)));
    }
    EXPECT_EQ(fm->dxBEClient.Text(), "Правка 2");
    EXPECT_EQ(fm->FilePath, (root / "before.vx").string());
  }
  fm->dxBEClient.SetText("Правка");
  EXPECT_EQ(SaveAsCopy("after.vx"), before);
}

// A folder, a FIFO or a device given as a document is refused at once with
// a message naming it; nothing waits and the document stays.
TEST_F(DocumentTest, WhatIsNoRegularFileIsRefusedAtOnce) {
  Open("plain.vx");
  const std::string path = fm->FilePath;
  ASSERT_EQ(::mkfifo((root / "pipe.vx").c_str(), 0600), 0);
  fs::create_directories(root / "folder.vx");
  const std::pair<std::string, const char*> cases[] = {{(root / "pipe.vx").string(), "not a regular file"},
                                                       {(root / "folder.vx").string(), "Is a directory"},
                                                       {"/dev/null", "not a regular file"}};
  for (const auto& [target, reason] : cases) {
    SCOPED_TRACE(target);
    services.Messages.clear();
    EXPECT_FALSE(fm->OpenCeilingFile(target));
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_EQ(services.Messages[0].Text, "Не удалось открыть файл " + target + kCheckIt + reason);
    EXPECT_EQ(services.Messages[0].Caption, "Ошибка");
    EXPECT_EQ(fm->FilePath, path);
    EXPECT_FALSE(fm->Modified);
  }
}

// The document saves under the longest name Linux allows and through a
// symbolic link, which stays a link to the file that was changed.
TEST_F(DocumentTest, LongNamesAndSymbolicLinksSave) {
  Open("plain.vx");
  const std::string name = std::string(250, 'z') + "ё.vx";
  ASSERT_EQ(name.size(), 255u);
  services.DialogAnswers.push_back((root / name).string());
  fm->dxBarLargeButton18.Click();
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_FALSE(fm->Modified);
  EXPECT_EQ(Bytes(root / name), Bytes(Fixture("plain.vx")));

  fs::create_directories(root / "orders");
  fs::copy_file(Fixture("plain.vx"), root / "orders" / "real.vx");
  fs::create_symlink("orders/real.vx", root / "link.vx");
  ASSERT_TRUE(fm->OpenCeilingFile((root / "link.vx").string()));
  fm->dxBEClient.SetText("Через ссылку");
  fm->dxBarLargeButton3.Click();
  EXPECT_FALSE(fm->Modified);
  EXPECT_TRUE(fs::is_symlink(root / "link.vx"));
  EXPECT_NE(vx::Cp1251ToUtf8(Bytes(root / "orders" / "real.vx")).find("Через ссылку\n"), std::string::npos);
}

// A failed save says so in the program's words, naming the file, with the
// system's reason below.
TEST_F(DocumentTest, AFailedSaveNamesTheFileAndTheReason) {
  Open("plain.vx");
  fs::create_directories(root / "order.vx");
  services.DialogAnswers.push_back((root / "order.vx").string());
  fm->dxBarLargeButton18.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, "Не удалось записать файл!\n" + (root / "order.vx").string() + "\nIs a directory");
  EXPECT_EQ(services.Messages[0].Caption, "Ошибка");
  EXPECT_TRUE(fs::is_directory(root / "order.vx"));
}

// Arcs, curved sections, circles, ellipses (from one corner and from two),
// a polygon cut-out and a drawing from another file, on a 10 m square.
TEST_F(DocumentTest, CurvedAndPolygonFormsOpenApplied) {
  Open("curved_forms.vx");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 7);
  EXPECT_TRUE(fm->FormFailures.empty());
  ASSERT_TRUE(fm->Contour->Holes);
  EXPECT_EQ(fm->Contour->Holes->Count(), 5);
  // The arc's 8 points, two of them on the side already there.
  EXPECT_EQ(fm->Contour->Count(), 4 + 8);
  EXPECT_GT(fm->FormCurveLength, 1000 + 300);
  EXPECT_GT(fm->CutOutCurveLength, 0);
  // 100 m², the arc's segment added, five holes taken away.
  EXPECT_NEAR(fm->Area, fm->Contour->GetArea() - fm->Contour->Holes->GetArea(), 1e-6);
  EXPECT_LT(fm->Area, 1000000 + 10000 - 5000 - 10000);
}

class PolygonFileTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    Open("big_room.vx");
    ASSERT_TRUE(fm->BaseBuilt);
    services.Messages.clear();
  }
  // "Из файла..." with the dialog answered by a copy of the fixture.
  void PickFile(const std::string& fixture) {
    const fs::path copy = root / ("other_" + fixture);
    fs::copy_file(Fixture(fixture), copy, fs::copy_options::overwrite_existing);
    services.DialogAnswers.push_back(copy.string());
    fm->dxBPolygonFile.Click();
  }
};

TEST_F(PolygonFileTest, TheOtherCeilingIsPlacedAndAdded) {
  PickFile("square_room.vx");
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  EXPECT_TRUE(fm->dxBCutPolygon.Down() && fm->dxBPolygonFile.Down());
  EXPECT_EQ(fm->cxPCTypeOption.ActivePageIndex(), kOptionFilePage);
  EXPECT_EQ(fm->cxCBNameP2.Items(), (std::vector<std::string>{"A", "B", "C", "D"}));
  fm->cxCBNameP1.SetText("A");
  fm->cxCBNameP2.SetText("A");
  fm->cxTEL1Raznost.SetText("141.42");
  fm->cxTEL2Raznost.SetText("905.54");
  fm->cxTEL3Raznost.SetText("806.23");
  // Every change places the preview again.
  ASSERT_TRUE(fm->FormPolygon);
  EXPECT_NEAR(fm->FormPolygon->GetPoint(1)->X, 100, 0.05);
  EXPECT_NEAR(fm->FormPolygon->GetPoint(1)->Y, 200, 0.05);
  fm->cxBAddFig.Click();
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 1);
  EXPECT_NEAR(fm->Area, 1000000 - 10000, 1);
  EXPECT_TRUE(fm->Modified);
  // Selected again, the form is part of the outline: no preview of it.
  EXPECT_TRUE(fm->SelectedFileFormInEditors());
  EXPECT_TRUE(fm->dxBPolygonFile.Down());
}

TEST_F(PolygonFileTest, AFileWithoutADrawingIsRefused) {
  PickFile("plain.vx");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(services.Messages[0].Text, GetText(*fm->MessageTexts, 80));
  EXPECT_FALSE(fm->dxBPolygonFile.Down());

  services.Messages.clear();
  PickFile("damaged_bad_number.vx");
  ASSERT_EQ(services.Messages.size(), 2u);
  EXPECT_THAT(services.Messages[0].Text, testing::StartsWith(GetText(*fm->MessageTexts, 6) + "\nСтрока "));
  EXPECT_EQ(services.Messages[1].Text, GetText(*fm->MessageTexts, 80));
}

TEST_F(PolygonFileTest, ReadingLeavesTheCurrentLampsAlone) {
  Open("user_seams.vx");
  const int groups = fm->Lamps->Count();
  ASSERT_EQ(groups, 1);
  PickFile("user_seams.vx");
  EXPECT_EQ(fm->Lamps->Count(), groups);
  EXPECT_EQ(fm->Figures->Count(), 2);
}

}  // namespace
