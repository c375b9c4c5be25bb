// Reading a file whole up to a bound, with memory in proportion to what the file holds.
#include "model/files/BoundedRead.h"

#include <QIODevice>

#include <algorithm>

QByteArray ReadAtMost(QIODevice& device, qint64 maxBytes)
{
    constexpr qint64 kStep = 64 * 1024; // bytes asked for at a time beyond the size the device gave
    const qint64 limit = std::max<qint64>(maxBytes, 0) + 1;
    QByteArray bytes;
    // A file says how much it holds: that much and one byte more (to see that it grew) is read in one step, and a
    // read that gives less than it asked for has met the file's end.
    const bool sized = !device.isSequential();
    qint64 step = sized ? std::clamp<qint64>(device.size() - device.pos() + 1, 1, limit) : kStep;
    while (bytes.size() < limit) {
        const qint64 want = std::min(step, limit - qint64(bytes.size()));
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(want));
        const qint64 got = device.read(bytes.data() + at, want);
        bytes.resize(at + qsizetype(std::max<qint64>(got, 0)));
        if (got <= 0 || (sized && got < want))
            break;
        step = kStep;
    }
    return bytes;
}
