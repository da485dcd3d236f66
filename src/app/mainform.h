// TfmMain: the main window's logic, which also holds the whole document.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mainctrls.h"
#include "app/mainstate.h"
#include "app/smallforms.h"
#include "firm/firmpanel.h"
#include "platform/paths.h"
#include "platform/services.h"

struct CeilingFile;
struct FirmOrderBlock;

// The decision of the close question, apart from the window so that every
// answer can be tried: true when the window may close. `save` runs the save
// command and tells whether the document was written.
bool QueryCloseDocument(vx::Services& services, const LanguageTexts& texts, bool modified,
                        const std::string& filePath, const std::function<bool()>& save);

// The program's entry steps: the main window (with its whole start-up), then
// the notes memo that lives beside it.
std::unique_ptr<class TfmMain> CreateApplicationForms(vx::Services& services, vx::PlatformPaths paths,
                                                      std::vector<std::string> args);

class TfmMain : public vx::Form,
                public MainControls,
                public DocumentState,
                public ViewState,
                public EditState,
                public UserPreferences,
                public ProducerSettings,
                public ProgramPaths,
                public LanguageTexts,
                public BuildSwitches,
                public FirmOrderControls {
 public:
  // Runs the whole start-up; `args` are the command-line arguments after the
  // program's name.
  TfmMain(vx::Services& services, vx::PlatformPaths paths, std::vector<std::string> args = {});
  ~TfmMain() override;

  // A start-up step, by name, in the order the constructor runs them.
  struct StartupStep {
    const char* Name;
    void (TfmMain::*Run)();
  };
  static const std::vector<StartupStep>& StartupSteps();

  vx::Services& Services() { return services_; }
  const vx::PlatformPaths& Platform() const { return platform_; }
  const std::vector<std::string>& Arguments() const { return args_; }

  // The other windows made at start and kept for the run.
  std::unique_ptr<TfmOptionProiz> fmOptionProiz;
  std::unique_ptr<TfmProgressBar> fmProgressBar;

  // The window's look, re-applied on show, activation and resize.
  void ApplyWindowLook();
  void FormShow();
  void FormActivate();
  void FormResize();
  void dxRibbonStatusBar1Resize();

  // The ribbon's tab change: the page follows the tab.
  void dxRibbon1TabChanging(int newIndex, bool& allow);

  // Closing.
  void dxBExitClick();
  void FormCloseQuery(bool& canClose);
  void FormClose();

  // --- the document and its file
  // Every change of the document goes through it: the name gets "* " once.
  void MarkModified();
  // The new empty document (start-up, "Новый").
  void ResetDocument();
  // Opens a ceiling file, or imports a file of another program by its
  // ending. A file that cannot be read leaves the document as it was, after
  // the damaged-file message; false then.
  bool OpenCeilingFile(const std::string& path);
  // The whole document to `path`, replacing a file there only when complete;
  // false, with the message shown, when it could not be written.
  bool WriteCeilingFile(const std::string& path);
  // "Новый", "Открыть", "Сохранить", "Сохранить как...".
  void dxBarLargeButton1Click();
  void dxBarLargeButton2Click();
  void dxBarLargeButton3Click();
  void dxBarLargeButton18Click();
  // The save command; false when nothing was written.
  bool SaveDocument();
  bool SaveDocumentAs();

  // --- the order header
  void dxBENumZakazChange();
  void dxDateZakazChange();
  void dxBEClientChange();
  void dxBCGarpunChange();
  void dxBECommentClientChange();
  void dxBEArtChange();
  void CBLogoIspolnClick();
  void CBLogoDialerClick();

  // Shows message `text` with caption `caption` of the tables; "%s" in the
  // text is filled with `argument`.
  int ShowMessage(int text, int caption, int flags, const std::string& argument = {});

  // Help menu.
  void dxBarLargeButton11Click();
  void dxBarLargeButton12Click();
  void dxBarLargeButton13Click();
  void dxBarLargeButton14Click();
  void dxBLBSiteClick();

  // --- film materials and the cutting layout (src/cutting)
  void LoadMaterialCatalogue();
  void ConnectCuttingHandlers();
  // False when no layout was made (see the messages it shows).
  bool BuildCuttingLayout();
  void FitChart3();
  void DrawCuttingChart(vx::Canvas& canvas);
  void FillMaterialCombo(const std::string& filter);
  void dxMaterialChange();
  // Type-to-filter; `key` is the virtual-key code.
  void dxMaterialKeyUp(int key);
  void dxBTypeRaskroyClick(int number);
  void dxBCLineRaskrChange();
  void dxBEKoefRasXChange();
  void dxBEKoefRasXExit();
  void dxBEKoefRasYChange();
  void dxBEKoefRasYExit();
  void dxBEOtstupP1Change();
  void dxBEOtstupP2Change();
  void dxBEOtstupUpChange();
  void dxBEOtstupDownChange();
  void PointOffsetChanged(vx::Edit& edit);
  void SeamShiftChanged(vx::Edit& edit, vx::Edit& other);
  void UpdateOffsetButtons();
  void RecalcMultiTextureWidths();

  // Extra panes of the order page.
  vx::Panel* OrderPage() { return &pnInfoColumns; }

 private:
  // The start-up steps.
  void BuildForm();
  void SetBuildSwitches();
  void CreatePicturesAndMessageTables();
  void SetProgramFolders();
  void HidePageTabs();
  void ReadRegistryFolders();
  void SetLanguageFile();
  void ShowOrderInfoPage();
  void CreateWaitBox();
  void FinishControls();

  void LayOutRibbon();
  void LayOutPages();
  void ConnectHandlers();
  void ConnectDocumentHandlers();

  // Start-up steps of the document.
  void OpenCommandLineFile();
  // Opening, after the file was read whole.
  void TakeCeilingFile(CeilingFile& file, const std::string& path);
  void TakeFirmOrderBlock(const FirmOrderBlock& block);
  void FinishOpening(const std::string& name);
  // Stand-ins until the base-drawing and contour routines of the main window
  // exist; they do what those do after an open.
  void BuildOpenedBaseDrawing();
  void RebuildOpenedContour();
  void NoteRecentFile(const std::string& path);
  // The chart of a page (1 to 3), or null.
  vx::Chart* PageChart(int page);

  vx::Services& services_;
  vx::PlatformPaths platform_;
  std::vector<std::string> args_;
};
