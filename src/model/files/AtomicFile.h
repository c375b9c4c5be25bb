// Whole-file saves that never truncate or half-write the file they replace.
#pragma once

#include <QByteArray>
#include <QString>

// Writes `data` to a temporary file beside `path`, flushes it and renames it over
// `path`. On any failure the file at `path` is left as it was, the temporary file is
// removed, false is returned and `error` (when given) says what went wrong.
bool SaveFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

// The same for a raw byte range.
bool SaveFileAtomic(const QString& path, const char* data, qsizetype size, QString* error = nullptr);
