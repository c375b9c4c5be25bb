// Whole-file reads and writes for tests that set up or inspect files on disk.
#pragma once

#include <QByteArray>
#include <QString>

// The file's bytes; empty when it is missing or cannot be read.
QByteArray ReadFileBytes(const QString& path);
// Creates or replaces the file with `bytes`; false when it cannot be written whole.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
