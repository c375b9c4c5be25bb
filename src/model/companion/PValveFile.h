// The power-valve companion file (".pwv") of a lap file set: read whole, calibrated and decoded lap by lap.
#pragma once

#include "model/companion/CompanionFile.h"
#include "model/companion/PValveLapRecording.h"
#include "model/numeric/SmoothingSpline.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Laps are numbered from 1: LoadFile(..., numLaps, ...) decodes laps 1..numLaps into
// entries 1..numLaps; entry 0 stays an empty recording. The main window passes the lap
// file's last lap + 1, so entry L holds lap L.
// `pValveCurveFit` is reset and given the power-valve calibration before decoding.
class TPValveFile : public TCompanionFile<TPValveLapRecording, CompanionLapBase::One>
{
public:
    // Clean, read the file (at most 2,228,225 bytes; the rest is ignored) and decode
    // laps 1..numLaps. A missing, unreadable or empty file decodes nothing, leaves the
    // object clean and returns false with the reason in `error` (when given).
    bool LoadFile(const QString& fileName, uint16_t numLaps, SmoothingSpline& pValveCurveFit, QString* error = nullptr);
    // The same for bytes already in memory (a received download, a test, a fuzzer).
    bool LoadBytes(const QByteArray& bytes, uint16_t numLaps, SmoothingSpline& pValveCurveFit,
                   QString* error = nullptr);

private:
    void Decode(uint16_t numLaps, SmoothingSpline& pValveCurveFit);
};
