// The order written for other software: two text files of one value or one
// list per line, and two pictures of the ceiling, named after one base name.
#pragma once

#include <string>
#include <string_view>

#include "print/sheetdocument.h"

// The chosen name without a ".txt" ending (of any letter case); any other
// name stays as it is.
std::string ExportBaseName(std::string_view chosen);

// The four files after the base name, in the order they are written.
inline constexpr const char* kExportSuffixes[] = {"1.txt", "1.jpg", "2.txt", "2.jpg"};

// The text files' bytes, in Windows-1251 with every line ended by LF: the
// order, sides, diagonals, paid area and lengths; and the order with its film
// panels.
std::string ExportOrderText(const print::SheetDocument& doc);
std::string ExportPanelText(const print::SheetDocument& doc);

// The two pictures are this many pixels square, the ceiling drawn in the
// square inset by the margin.
inline constexpr int kExportPictureSize = 600;
inline constexpr int kExportPictureMargin = 35;
