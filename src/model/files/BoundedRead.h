// Reading a file whole up to a bound, with memory in proportion to what the file holds.
#pragma once

#include <QByteArray>

class QIODevice;

// What `device` holds from its position on, at most `maxBytes` + 1 bytes: one more than the bound, so that the caller
// tells a file larger than its bound, also one that grew since its size was taken. QIODevice::read(n) reserves n
// bytes (twice that, with Qt 6.4) before it reads anything, so every small settings file read with its bound of 16 MB
// took 32 MB of address space, and under the sanitizers the time to map and poison it; this reads in steps of what
// the file holds. A read that fails ends the bytes where it failed: the caller asks the device for its error.
QByteArray ReadAtMost(QIODevice& device, qint64 maxBytes);
