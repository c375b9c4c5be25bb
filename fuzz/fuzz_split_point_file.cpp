// libFuzzer target: bytes loaded as a split point file, taken exactly when it agrees with itself, saved and read again.
// Covers: src/link/SplitPointFile.cpp
#include "FuzzRequire.h"
#include "link/SplitPointFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

uint16_t Word(const QByteArray& bytes, int at)
{
    return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8));
}

// A split point file whose repetitions agree, worked out word by word apart from the reader: 32 bytes, a count word
// of at most 8, seven more copies of it, and every slot past the count empty (0xFFFF, or 0).
bool AgreesWithItself(const QByteArray& bytes)
{
    if (bytes.size() != SplitPointFileSize || Word(bytes, 0) > MaxSplitPoints)
        return false;
    for (int at = 18; at < SplitPointFileSize; at += 2) {
        if (Word(bytes, at) != Word(bytes, 0))
            return false;
    }
    for (int j = Word(bytes, 0); j < MaxSplitPoints; ++j) {
        if (Word(bytes, 2 + 2 * j) != EmptySplitSlot && Word(bytes, 2 + 2 * j) != 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1.spl").arg(QCoreApplication::applicationPid());
    static const QString again =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1-again.spl").arg(QCoreApplication::applicationPid());
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    // The file is read as the program reads it; the bytes alone parse to the same answer.
    SplitPointSet set;
    QString error;
    const bool loaded = LoadSplitPointFile(path, set, &error);
    SplitPointSet parsed;
    const bool accepted = ParseSplitPointFile(bytes, QStringLiteral("fuzz.spl"), parsed);
    FuzzRequire(loaded == accepted && (!loaded || set == parsed), "loading and parsing agree");
    FuzzRequire(accepted == AgreesWithItself(bytes),
                "taken exactly when 32 bytes hold a count of at most 8, its seven copies and empty slots past it");
    FuzzRequire(loaded == error.isEmpty(), "a refused file says why, an accepted one nothing");
    if (!loaded) {
        FuzzRequire(set == SplitPointSet(), "a refused file changes nothing");
        return 0;
    }
    for (int j = 0; j < MaxSplitPoints; ++j)
        FuzzRequire(set.distances[size_t(j)] == Word(bytes, 2 + 2 * j), "the slots are read as stored");
    // What was taken saves as a file that loads as the same set with its points sorted.
    SplitPointSet reloaded;
    FuzzRequire(set.count <= MaxSplitPoints && SaveSplitPointFile(again, set) && LoadSplitPointFile(again, reloaded),
                "an accepted set saves and loads");
    std::array<uint16_t, MaxSplitPoints> sorted = set.distances;
    std::sort(sorted.begin(), sorted.begin() + set.count);
    FuzzRequire(reloaded.count == set.count && reloaded.distances == sorted, "a saved set loads as it was, sorted");
    return 0;
}
