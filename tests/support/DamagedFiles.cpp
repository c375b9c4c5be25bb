// Seeded damaged variants of a valid file, for the readers' mutation tests.
#include "support/DamagedFiles.h"

#include <random>

namespace {

QByteArray Utf16(const QByteArray& text, bool bigEndian, bool mark)
{
    QByteArray out;
    if (mark)
        out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const char c : text)
        out.append(bigEndian ? '\0' : c).append(bigEndian ? c : '\0');
    return out;
}

} // namespace

std::vector<DamagedFile> DamagedVariants(const QByteArray& valid, uint32_t seed, qint64 hugeSize)
{
    std::mt19937 random(seed);
    // below(n) draws a value in [0, n) from the seeded generator and gives 0 when n is 0 or less,
    // so an empty valid file still yields usable positions.
    const auto below = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(random() % uint64_t(n)); };
    std::vector<DamagedFile> files;
    files.push_back({QStringLiteral("empty"), QByteArray()});
    // Every variant draws from the one generator in a fixed order, so the same seed always gives
    // the same list; reordering or adding steps changes every later variant.
    for (int k = 0; k < 12; ++k) {
        const qsizetype at = below(valid.size());
        files.push_back({QStringLiteral("cut at %1").arg(at), valid.left(at)});
    }
    for (int k = 0; k < 8; ++k) {
        // Lengths run from 1 to 4096 bytes, so none of these is empty.
        QByteArray noise(1 + below(4096), '\0');
        for (char& b : noise)
            b = char(random());
        files.push_back({QStringLiteral("random %1 bytes").arg(noise.size()), noise});
    }
    // Flips and overwrites need a byte to change, so an empty input skips them.
    if (!valid.isEmpty()) {
        for (int k = 0; k < 24; ++k) {
            QByteArray flipped = valid;
            const int flips = 1 + int(random() % 8);
            for (int f = 0; f < flips; ++f) {
                const qsizetype at = below(flipped.size());
                // Even k flips a single bit and odd k overwrites a whole byte; positions may
                // repeat, so two flips of the same bit undo each other.
                if (k % 2 == 0)
                    flipped[at] = char(flipped[at] ^ char(1 << (random() % 8)));
                else
                    flipped[at] = char(random());
            }
            files.push_back({QStringLiteral("%1 %2").arg(k % 2 == 0 ? "bit flips" : "bytes overwritten").arg(flips),
                             flipped});
        }
    }
    const qsizetype lineEnd = valid.indexOf('\n');
    // The header is the first line with its line end, or the first 16 bytes when there is no
    // newline.
    const QByteArray header = lineEnd < 0 ? valid.left(16) : valid.left(lineEnd + 1);
    for (int k = 0; k < 4; ++k) {
        QByteArray junk(1 + below(2048), '\0');
        for (char& b : junk)
            b = char(random());
        files.push_back({QStringLiteral("header and junk"), header + junk});
    }
    files.push_back({QStringLiteral("UTF-16 LE with BOM"), Utf16(valid, false, true)});
    files.push_back({QStringLiteral("UTF-16 BE with BOM"), Utf16(valid, true, true)});
    files.push_back({QStringLiteral("UTF-16 LE without BOM"), Utf16(valid, false, false)});
    // Dropping one byte leaves an odd length, whose last unit lacks its second byte.
    files.push_back({QStringLiteral("UTF-16 cut in a character"), Utf16(valid, false, true).chopped(1)});
    // An empty file is replaced by one byte so that the doubling below makes progress.
    QByteArray huge = valid.isEmpty() ? QByteArray(1, 'x') : valid;
    huge.reserve(hugeSize + valid.size() + 1);
    // The copy doubles while that stays within hugeSize, then the last step adds just enough for
    // hugeSize + 1 bytes: 10 bytes with hugeSize 25 go 10, 20, then 6 more to 26. A valid file
    // already larger than hugeSize is kept as it is.
    while (huge.size() <= hugeSize)
        huge += huge.size() * 2 <= hugeSize ? QByteArray(huge) : huge.left(hugeSize + 1 - huge.size());
    files.push_back({QStringLiteral("huge"), huge});
    const QByteArray longLine(100000, 'W');
    files.push_back({QStringLiteral("long line first"), longLine + "\r\n" + valid});
    // trimmed() drops the header's line end, so the long line continues the first line before the
    // rest follows.
    files.push_back({QStringLiteral("long line inside"), header.trimmed() + longLine + "\r\n" + valid.mid(header.size())});
    files.push_back({QStringLiteral("long line unended"), valid + longLine});
    QByteArray nul = valid;
    // One to eight NUL bytes go in at any position, the very end included.
    nul.insert(below(nul.size() + 1), QByteArray(1 + below(8), '\0'));
    files.push_back({QStringLiteral("NUL bytes inside"), nul});
    files.push_back({QStringLiteral("NUL byte at the end"), valid + QByteArray(1, '\0')});
    return files;
}
