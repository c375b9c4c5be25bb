// libFuzzer target: arbitrary bytes loaded as a split point file, an accepted set saved, loaded again and parsed alike.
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
    FuzzRequire(loaded == error.isEmpty(), "a refused file says why, an accepted one nothing");
    if (!loaded) {
        FuzzRequire(set == SplitPointSet(), "a refused file changes nothing");
        return 0;
    }
    // What was taken saves as a file that loads as the same set with its slots sorted.
    SplitPointSet reloaded;
    FuzzRequire(set.count <= MaxSplitPoints && SaveSplitPointFile(again, set) && LoadSplitPointFile(again, reloaded),
                "an accepted set saves and loads");
    std::array<uint16_t, MaxSplitPoints> sorted = set.distances;
    std::sort(sorted.begin(), sorted.end());
    FuzzRequire(reloaded.count == set.count && reloaded.distances == sorted, "a saved set loads as it was, sorted");
    return 0;
}
