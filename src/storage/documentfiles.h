// Small rules of the document's files, apart from the window.
#pragma once

#include <string>

#include "platform/canvas.h"

// Today in the short date form of the order date ("31.12.2024").
std::string TodayDateText();

// "№" and the order number, a blank, the client's name; either part may be
// missing. What a file name cannot hold is left out, so the name stays in
// the folder it is put in and is not hidden; empty when nothing is left.
std::string ProposedFileName(const std::string& number, const std::string& client);

// Whether a file of exactly this name can be made in `folder`; a trial file
// is made there and removed again, and an existing file is left alone.
bool IsValidFileName(const std::string& folder, const std::string& name);

// The bytes to store for the logo shown: those of the file it came from while
// it still is that picture, else the picture as a new bitmap.
std::string LogoBytes(const std::string& fromFile, const vx::Picture& shown);

// The filter of the main open dialog: ceiling files and the two imports.
inline constexpr const char* kOpenFilter = "Velarix|*.vx|Measurements NEW|*.new|Drawings SD2|*.sd2";
