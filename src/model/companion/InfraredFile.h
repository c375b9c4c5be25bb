// The infrared companion file (".ifr") of a lap file set: read whole, decoded lap by lap.
#pragma once

#include "model/companion/CompanionFile.h"
#include "model/companion/InfraredLapRecording.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Laps are numbered from 1: LoadFile(..., numLaps, ...) decodes laps 1..numLaps into
// entries 1..numLaps; entry 0 stays an empty recording. The main window passes the lap
// file's last lap + 1, so entry L holds lap L.
// `extBoxSerialNo` is the serial number of the infrared box that wrote the file (the
// lap file's AUX port 2 serial number); boxes from 106 on report mode-3 temperatures
// at half scale.
class TInfraredFile : public TCompanionFile<TInfraredLapRecording, CompanionLapBase::One>
{
public:
    // Clean, read the file (at most 2,228,225 bytes; the rest is ignored) and decode
    // laps 1..numLaps. A missing, unreadable or empty file decodes nothing, leaves the
    // object clean and returns false with the reason in `error` (when given).
    bool LoadFile(const QString& fileName, uint16_t numLaps, uint16_t extBoxSerialNo, QString* error = nullptr);
    // The same for bytes already in memory (a received download, a test, a fuzzer).
    bool LoadBytes(const QByteArray& bytes, uint16_t numLaps, uint16_t extBoxSerialNo, QString* error = nullptr);

private:
    void Decode(uint16_t numLaps, uint16_t extBoxSerialNo);
};
