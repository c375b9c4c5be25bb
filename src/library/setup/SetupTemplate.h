// Setup templates (".set"): a kart setup sheet in an INI file, and the sheet's "backup.set" in the settings folder.
#pragma once

#include "model/setup/KartSetupData.h"

#include <QString>
#include <QStringList>

// Section "Setup" holds each combo box's text under its component name; sections "Memo"
// and "EngineComment" the notes and the engine comment line by line ("MemoCount", "Memo0",
// "Memo1", ...); "Date" ("Year", "Month", "Day") and "Time" ("Hour", "Min", "Sec") the date
// and time; "Caster" "Top" and "Camber" "Bottom" the camber indices; "Toe-in" "Position"
// the toe-in. The key "Bottom" of "Camber" follows the interface language: callers pass the
// words of that key, the interface language's first and then those of the other languages the
// program ships. The first is written (the others are removed from the file, so no stale value
// stays behind under another language's word); reading takes the first of the interface
// language's word, "Bottom" and the other words that the file holds, so a template written in
// one language loads in every other.
namespace SetupTemplate {

constexpr qint64 kMaxFileSize = 4 * 1024 * 1024; // larger files are no template
// Lines read per memo at most: the notes hold 4,999 characters in a lap file, at most 2,500
// lines with their line breaks, so more lines could never be stored with a lap file.
constexpr int kMaxMemoLines = 2500;
// A memo's lines as its text box counts them (and a template stores them): none for an empty text, and a line
// break at the end of the text closes its last line rather than starting an empty one.
QStringList MemoLines(const QString& text);
QString DefaultCamberBottomKey(); // "Bottom"
// The words to read the camber bottom index under, in the order they are tried: the first of
// `camberBottomKeys`, "Bottom", then the rest; a word that cannot be an INI key (empty, with
// "=", a line break, or starting with "[" or ";") is left out, and each word comes once.
QStringList CamberBottomKeysToRead(const QStringList& camberBottomKeys);
QString Extension(); // ".set"
QString BackupFileName(); // "backup.set"
QString DefaultSaveName(); // "defaultsetup.set"

// Writes `data` into the template `fileName`. An existing template that loads is updated: keys
// not written again keep their values. Any other file there (one that Load refuses for what it
// holds: binary data, text without a template's [Setup], damaged UTF-16, a file too large) is
// replaced whole by the new template. The file is replaced atomically; false with `error` when
// it could not be written, or when the path is a folder or a file that cannot be read (the old
// file is then unchanged).
bool Save(const QString& fileName, const KartSetupData& data, const QStringList& camberBottomKeys,
          QString* error = nullptr);

// Loads the template `fileName` into `data`: every combo box (missing keys give empty
// texts), both memos, the camber indices (outside 0..8 gives 0) and the toe-in (no integer
// gives 0; kept within -20..20). The date and the time are not read: `data` keeps its own.
// A missing, unreadable or oversized file is refused: false with `error`, `data` unchanged.
bool Load(const QString& fileName, KartSetupData& data, const QStringList& camberBottomKeys, QString* error = nullptr);

// The template the sheet saves each time it is shown and "Cancel" reloads: settings folder + "backup.set".
QString BackupPath(const QString& settingsFolder);

// Where the template dialogs start: `folder` + the file name of `lastFileName` (its folder
// dropped, so it never leads out of `folder`) with the extension ".set"; `folder` alone
// when there is no last name.
QString DialogStartName(const QString& folder, const QString& lastFileName);

// The name a chosen file is saved or loaded under: its extension changed to ".set".
QString WithTemplateExtension(const QString& fileName);

} // namespace SetupTemplate
