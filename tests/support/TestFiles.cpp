// Whole-file reads and writes for tests that set up or inspect files on disk.
#include "support/TestFiles.h"

#include <QFile>

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray Utf16CutInACharacter(const QByteArray& text)
{
    QByteArray cut("\xFF\xFE");
    for (const char c : text)
        cut.append(c).append('\0');
    cut.chop(1);
    return cut;
}
