// Whole-file reads and writes for tests that set up or inspect files on disk.
#pragma once

#include <QByteArray>
#include <QString>

// The file's bytes; empty when it is missing or cannot be read.
QByteArray ReadFileBytes(const QString& path);
// Creates or replaces the file with `bytes`; false when it cannot be written whole.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
// `text` as UTF-16 little-endian with its byte order mark, cut off in the middle of its last character: a file
// that is no INI text, which every reader must refuse whole.
QByteArray Utf16CutInACharacter(const QByteArray& text);
// Where the data of entry `name` starts in a ZIP file, found through the central directory; -1 when absent.
// Flipping a byte there makes the entry fail its check when it is read.
qsizetype ZipEntryDataOffset(const QByteArray& zip, const QByteArray& name);
