// Seeded damaged variants of a valid file, for the readers' mutation tests: one table every reader is fed.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct DamagedFile
{
    QString what; // the kind of damage, for the test's trace ("cut at 17", "bit flips 3")
    QByteArray bytes;
};

// The damaged forms of `valid`, the same for the same seed: empty; cut at a dozen places; random bytes; bit flips
// and overwritten bytes; the first line followed by junk; the text as UTF-16 (little- and big-endian with a byte
// order mark, little-endian without one, and cut in a character); a file larger than `hugeSize` (the valid file
// repeated); lines of 100,000 characters; NUL bytes inside and at the end. A reader must refuse each one whole or
// read it within its bounds, and never crash.
std::vector<DamagedFile> DamagedVariants(const QByteArray& valid, uint32_t seed, qint64 hugeSize);
