// A program window for the fuzz targets that open files the way the user
// does: a fresh folder with the shipped producer settings, and the check that
// an open either takes the file whole or says why and leaves the document.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "platform/paths.h"
#include "platform/scriptedservices.h"

namespace fuzzwindow {

namespace fs = std::filesystem;

// The scripted services, with every painted picture recorded but handed
// back as one white pixel: filling a page of pixels per sheet would take
// most of a fuzzer's time.
struct FuzzServices : vx::ScriptedServices {
  vx::Picture PaintPicture(int, int, int ppi, const std::function<void(vx::Canvas&)>& paint) override {
    LastPicture = vx::RecordingCanvas(ppi);
    paint(LastPicture);
    vx::Picture picture;
    picture.Width = picture.Height = 1;
    picture.Pixels = {0xFFFFFFFFu};
    return picture;
  }
};

struct Session {
  fs::path root;
  vx::PlatformPaths paths;
  EditionSwitches editions;
  FuzzServices services;
  std::unique_ptr<TfmMain> fm;

  explicit Session(const std::string& folder, EditionSwitches switches = {}) : editions(switches) {
    root = fs::temp_directory_path() / (folder + std::to_string(::getpid()));
    fs::remove_all(root);
    paths = vx::PlatformPaths::UnderRoot(root);
    fs::create_directories(paths.ProgramDir);
    // The shipped default producer settings, without which the program ends.
    fs::copy_file(fs::path(VELARIX_SOURCE_DATA_DIR) / "Settings.ini", paths.ProgramDir / "Settings.ini");
    Restart();
  }
  ~Session() {
    fm.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // A new window over the same folders, with the whole start-up.
  void Restart() {
    fm.reset();
    services.Messages.clear();
    services.Log.clear();
    fm = CreateApplicationForms(services, paths, {}, editions);
    if (!fm) std::abort();
  }
};

// Writes the bytes over the file at `path`.
inline void WriteBytes(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  // Written plainly: a flush to the disk per input would slow the fuzzer tenfold.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

// Writes the bytes to `path` and opens them through the window's open path;
// aborts when a file is taken half or refused without a word.
inline void OpenInWindow(Session& s, const std::string& path, const std::uint8_t* data, std::size_t size) {
  WriteBytes(path, data, size);
  s.services.Messages.clear();
  s.services.Log.clear();
  TfmMain& fm = *s.fm;
  const std::string before = fm.FilePath;
  const int lines = fm.Lines->Count();
  const int figures = fm.Figures->Count();
  const int corners = fm.CornerCount;
  if (fm.OpenCeilingFile(path)) {
    if (fm.FilePath != path || fm.Modified) std::abort();
  } else if (s.services.Messages.empty() || fm.FilePath != before || fm.Lines->Count() != lines ||
             fm.Figures->Count() != figures || fm.CornerCount != corners) {
    std::abort();
  }
}

// The cutting and printing tabs over what the window holds, then back to the
// order: the layout and the sheets are built from whatever was read.
inline void ShowLayoutAndSheets(Session& s) {
  TfmMain& fm = *s.fm;
  fm.dxRibbon1.SetActiveTabIndex(kCuttingPage);
  fm.dxRibbon1.SetActiveTabIndex(kPrintingPage);
  fm.dxBPrinterClientClick();
  fm.dxBPrintImageMontageClick();
  fm.dxRibbon1.SetActiveTabIndex(kOrderPage);
  s.services.Messages.clear();
  s.services.Log.clear();
}

}  // namespace fuzzwindow
