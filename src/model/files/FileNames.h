// File-name helpers: extension change of the file name only, companion lookup without regard to case, safe user names.
#pragma once

#include <QString>

// `name` with the extension of its file name replaced by `ext` (given with its point, or
// empty to drop the extension). Only the part after the last "/" counts: a point in a
// folder name is never cut ("/data/v1.2/run" + ".gfc" gives "/data/v1.2/run.gfc").
// A name whose file part starts with its only point (".hidden") has no extension.
QString ChangeExt(const QString& name, const QString& ext);

// The extension of the file name with its point ("RUN.LAP" gives ".LAP"), or empty.
QString FileExt(const QString& name);

// True when the file name's extension is `ext` (with its point), letters of any case.
bool HasExt(const QString& name, const QString& ext);

// The existing file in the folder of `path` whose name equals the file name of `path`
// without regard to letter case; an exact match wins, otherwise the first match in sorted
// order. Empty when there is none.
QString FindFileNoCase(const QString& path);

// The companion of `fileName` with extension `ext` ("RUN.LAP" and ".gfc" finds "RUN.GFC",
// "run.gfc" or "Run.Gfc"), found without regard to letter case; empty when there is none.
QString FindCompanionFile(const QString& fileName, const QString& ext);

// A name typed by the user for a file or layout: refused when empty (blanks only) or when it
// holds "/", "\", ".." or control characters.
bool IsSafeUserFileName(const QString& name);
