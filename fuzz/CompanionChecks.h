// What the companion file fuzz targets share: the input as a file on disk, and sample arrays compared bit for bit.
#pragma once

#include "FuzzRequire.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstring>
#include <vector>

// Writes the bytes where the reader's file path can read them: the file's name, or empty when it
// cannot be written.
inline QString CompanionInputFile(const char* extension, const QByteArray& bytes)
{
    static const QString folder =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-companion-%1").arg(QCoreApplication::applicationPid());
    static const bool made = QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/input.") + QLatin1String(extension);
    QFile file(path);
    if (!made || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Equal element for element, not-a-number values included.
template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// A copy of a lap holds what the lap holds; copying a lap onto itself changes nothing; a
// cleared lap holds no samples. `same` compares two laps.
template <typename Lap, typename Same>
void CheckCopyAndClear(const Lap& lap, Same same)
{
    Lap copy;
    copy.SetFrom(lap);
    FuzzRequire(same(copy, lap), "a copied lap holds what the lap holds");
    copy.SetFrom(copy);
    FuzzRequire(same(copy, lap), "copying a lap onto itself changes nothing");
    copy.Clear();
    FuzzRequire(copy.m_NumSamples == 0, "a cleared lap holds no samples");
}
