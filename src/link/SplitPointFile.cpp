// The split point file: a set of up to 8 split distances in 32 bytes of little-endian words.
#include "link/SplitPointFile.h"

#include "model/files/AtomicFile.h"
#include "model/files/ByteView.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

void PutWord(QByteArray& bytes, qsizetype at, uint16_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

} // namespace

QByteArray SplitPointFileBytes(const SplitPointSet& set)
{
    QByteArray bytes(SplitPointFileSize, '\0');
    std::array<uint16_t, MaxSplitPoints> distances = set.distances;
    std::sort(distances.begin(), distances.end());
    PutWord(bytes, 0, set.count);
    for (int j = 0; j < MaxSplitPoints; ++j)
        PutWord(bytes, 2 + 2 * j, distances[j]);
    for (int k = 0; k < 7; ++k)
        PutWord(bytes, 18 + 2 * k, set.count);
    return bytes;
}

bool ParseSplitPointFile(const QByteArray& bytes, const QString& fileName, SplitPointSet& set, QString* error)
{
    if (bytes.size() != SplitPointFileSize) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a split point file: it holds %2 bytes, a split point file 32.")
                         .arg(fileName, QString::number(bytes.size()));
        return false;
    }
    const ByteView view(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    const uint8_t count = view.U8(0);
    if (count > MaxSplitPoints) {
        if (error)
            *error = QStringLiteral(
                         "\"%1\" is not a split point file: it holds %2 split points, a split point file at most 8.")
                         .arg(fileName, QString::number(count));
        return false;
    }
    set.count = count;
    for (int j = 0; j < MaxSplitPoints; ++j)
        set.distances[j] = view.U16LE(2 + 2 * size_t(j));
    return true;
}

bool LoadSplitPointFile(const QString& path, SplitPointSet& set, QString* error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("\"%1\" cannot be read: %2").arg(name, file.errorString());
        return false;
    }
    // One byte more than a split point file tells a longer file without reading it whole.
    const QByteArray bytes = file.read(SplitPointFileSize + 1);
    return ParseSplitPointFile(bytes, name, set, error);
}

bool SaveSplitPointFile(const QString& path, const SplitPointSet& set, QString* error)
{
    return SaveFileAtomic(path, SplitPointFileBytes(set), error);
}
