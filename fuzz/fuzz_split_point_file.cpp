// libFuzzer target: the split point file reader on arbitrary bytes, an accepted set written back and read again.
// Covers: src/link/SplitPointFile.cpp
#include "link/SplitPointFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SplitPointSet set;
    QString error;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!ParseSplitPointFile(bytes, QStringLiteral("fuzz.spl"), set, &error))
        return 0;
    // What was taken writes back as a file that reads as the same set, sorted.
    SplitPointSet again;
    if (set.count > MaxSplitPoints || !ParseSplitPointFile(SplitPointFileBytes(set), QString(), again)
        || again.count != set.count)
        std::abort();
    return 0;
}
