// The g-force companion file (".gfc") of a lap file set: read whole, decoded lap by lap.
#pragma once

#include "model/companion/CompanionFile.h"
#include "model/companion/GfcLapRecording.h"
#include "model/numeric/Fft.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Laps are numbered from 0: LoadFile(..., numLaps) decodes laps 0..numLaps-1 into
// entries 0..numLaps-1. The main window passes the lap file's last lap + 1, so entry L
// holds lap L.
class TGfcFile : public TCompanionFile<TGfcLapRecording, CompanionLapBase::Zero>
{
public:
    // Clean, read the file (at most 2,228,225 bytes; the rest is ignored) and decode
    // laps 0..numLaps-1. A missing, unreadable or empty file decodes nothing, leaves the
    // object clean and returns false with the reason in `error` (when given).
    bool LoadFile(const QString& fileName, Fft& fft, uint16_t numLaps, QString* error = nullptr);
    // The same for bytes already in memory (a received download, a test, a fuzzer).
    bool LoadBytes(const QByteArray& bytes, Fft& fft, uint16_t numLaps, QString* error = nullptr);

private:
    void Decode(Fft& fft, uint16_t numLaps);
    // The low-pass of every decoded lap, laps side by side on up to eight threads.
    void FilterLaps();
};
