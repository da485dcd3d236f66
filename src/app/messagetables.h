// The three indexed text tables of the main window (message captions,
// message texts, names of the additional forms) and their look-ups.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/records.h"

// Section names as the language files spell them.
inline constexpr std::string_view kMessageCaptionsSection = "MeessageCaptions";
inline constexpr std::string_view kMessageTextsSection = "MeessageText";
inline constexpr std::string_view kDopLineNamesSection = "NameDopLine";

// Positions of the captions the program's message boxes use.
inline constexpr int kCaptionWarning = 0;
inline constexpr int kCaptionMessage = 1;
inline constexpr int kCaptionError = 4;
inline constexpr int kCaptionAttention = 5;
inline constexpr int kCaptionSaving = 6;
inline constexpr int kCaptionWait = 8;

// Messages past the first table of the language file: a language file may
// give them, else (a file made for an older version) the built-in text stands.
inline constexpr int kFirstProgramMessage = 109;
inline constexpr int kMessageWriteFailed = 117;
inline constexpr int kMessageHelpMissing = 118;
inline constexpr int kMessageHelpNotOpened = 119;
inline constexpr int kMessagePictureNotBuilt = 120;
// A built outline with a corner the lengths leave free, and an ellipse of
// more corners than a ceiling file holds.
inline constexpr int kMessageAmbiguousCorner = 121;
inline constexpr int kMessageTooManyCorners = 122;
// "Введенные размеры и дополнительные формы будут удалены! Продолжить?"
inline constexpr int kMessageDropDrawing = 110;
// The line a sheet prints in place of its figures.
inline constexpr int kMessageSheetNotBuilt = 123;
// A sheet whose header alone is longer than a page: shown and printed instead.
inline constexpr int kMessageSheetTooLong = 124;
inline constexpr int kMessageExportNotBuilt = 130;
inline constexpr int kMessageExportReplace = 131;
// A typed order date that is no day of the calendar.
inline constexpr int kMessageNoSuchDate = 160;
// Settings files at start and at close: the box, and a line per file.
inline constexpr int kMessageStartedWithDefaults = 161;
inline constexpr int kMessageSettingsFileDamaged = 162;
inline constexpr int kMessageSettingsFileMissing = 163;
inline constexpr int kMessageProgramEnds = 164;
inline constexpr int kMessageSettingsNotSaved = 165;
// A ceiling file whose stored corners miss a measured length: the side,
// its length and its length on the drawing.
inline constexpr int kMessageCornersAgainstLengths = 185;
// A built outline that is no room: the line to check.
inline constexpr int kMessageNotARoom = 186;
// A file that cannot be opened at all, which is not a damaged one.
inline constexpr int kMessageCannotOpen = 109;

// The built-in Russian table of a section, one entry per position with the
// position as its key; a section of another name gives an empty table.
CMessageTextArray BuiltinMessageTable(std::string_view section);

// The text at a position; empty past the end (or for no table).
std::string GetMessageText(const CMessageTextArray* table, int index);
// A message text by position; the program's own ones fall back to their
// built-in text.
std::string MessageText(const CMessageTextArray* table, int index);

// The text of the first entry with the key; empty when none has it.
std::string GetText(const CMessageTextArray& table, int key);
// GetText with each "%s" replaced by the next argument, literally: the text
// is a template, never a printf format, so "%" in a language file is just a
// character. Placeholders past the arguments become empty.
std::string FormatText(const CMessageTextArray& table, int key, std::string_view argument);
std::string FormatTemplate(std::string_view text, std::initializer_list<std::string_view> arguments);
// A file that could not be opened or saved: message `text` naming the path
// (the built-in one when a language file predates it), the system's reason
// on the line below.
std::string FileFailureText(const CMessageTextArray* table, int text, std::string_view path, std::string_view reason);
