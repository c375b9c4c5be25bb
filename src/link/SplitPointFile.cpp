// The split point file: a set of up to 8 split distances in 32 bytes of little-endian words.
#include "link/SplitPointFile.h"

#include "model/files/AtomicFile.h"
#include "model/files/ByteView.h"
#include "model/text/Tr.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

void PutWord(QByteArray& bytes, qsizetype at, uint16_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

// What a split point file repeats must agree, or the file is damaged: its count word has a high byte of 0 and is
// stored seven times more, and every slot past the count is empty (0xFFFF as this program writes it, or 0 as a
// save without a lap file leaves the slots). A bit flipped there would otherwise reach the timer as a point at
// 49,151 m or 65,531 m. Why the file is damaged, or empty when it agrees with itself. A flipped point inside the
// count cannot be told from a real one: points are kept as stored, in any order.
QString RedundancyDamage(const ByteView& view, uint8_t count)
{
    const uint16_t countWord = view.U16LE(0);
    if (countWord >> 8)
        return Tr("the high byte of its count is %1, not 0").arg(countWord >> 8);
    for (int k = 0; k < 7; ++k) {
        const uint16_t copy = view.U16LE(18 + 2 * size_t(k));
        if (copy != countWord)
            return Tr("copy %1 of its count holds %2, not %3")
                .arg(QString::number(k + 1), QString::number(copy), QString::number(countWord));
    }
    for (int j = count; j < MaxSplitPoints; ++j) {
        const uint16_t slot = view.U16LE(2 + 2 * size_t(j));
        if (slot != EmptySplitSlot && slot != 0)
            return Tr("slot %1 lies past its %2 points but holds %3 (an empty slot holds 65535 or 0)")
                .arg(QString::number(j + 1), QString::number(count), QString::number(slot));
    }
    return QString();
}

} // namespace

QByteArray SplitPointFileBytes(const SplitPointSet& set)
{
    QByteArray bytes(SplitPointFileSize, '\0');
    // The points sorted; the slots past them stay as they are (empty: 0xFFFF, or 0 in a set read from a file that a
    // save without a lap file wrote), so 0 slots never move in front of the points.
    std::array<uint16_t, MaxSplitPoints> distances = set.distances;
    std::sort(distances.begin(), distances.begin() + std::min<int>(set.count, MaxSplitPoints));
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
            *error = Tr("\"%1\" is not a split point file: it holds %2 bytes, a split point file 32.")
                         .arg(fileName, QString::number(bytes.size()));
        return false;
    }
    const ByteView view(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    const uint8_t count = view.U8(0);
    if (count > MaxSplitPoints) {
        if (error)
            *error = Tr("\"%1\" is not a split point file: it holds %2 split points, a split point file at most 8.")
                         .arg(fileName, QString::number(count));
        return false;
    }
    const QString damage = RedundancyDamage(view, count);
    if (!damage.isEmpty()) {
        if (error)
            *error = Tr("\"%1\" is a damaged split point file: %2.").arg(fileName, damage);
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
            *error = Tr("\"%1\" cannot be read: %2").arg(name, file.errorString());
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
