// The g-force companion file (".gfc") of a lap file set: read whole, decoded lap by lap.
#pragma once

#include "model/companion/GfcLapRecording.h"
#include "model/files/ByteView.h"
#include "model/numeric/Fft.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Laps are numbered from 0: LoadFile(..., numLaps) decodes laps 0..numLaps-1 into
// entries 0..numLaps-1. The main window passes the lap file's last lap + 1, so entry L
// holds lap L.
class TGfcFile
{
public:
    // Clean, read the file (at most 2,228,225 bytes; the rest is ignored) and decode
    // laps 0..numLaps-1. A missing, unreadable or empty file decodes nothing, leaves the
    // object clean and returns false with the reason in `error` (when given).
    bool LoadFile(const QString& fileName, Fft& fft, uint16_t numLaps, QString* error = nullptr);
    // The same for bytes already in memory (a received download, a test, a fuzzer).
    bool LoadBytes(const QByteArray& bytes, Fft& fft, uint16_t numLaps, QString* error = nullptr);
    // Frees the lap recordings; no laps, size 0, no name.
    void Clean();

    int GetSize() const { return int(m_Size); }
    const QString& FileName() const { return m_FileName; }
    uint16_t NumLaps() const { return m_NumLaps; }
    // Lap `lapNo` (0..NumLaps()-1), or nullptr outside that range.
    const TGfcLapRecording* Lap(int lapNo) const;
    ByteView Bytes() const { return ByteView(m_FileBuffer.data(), m_Size); }

private:
    void Decode(Fft& fft, uint16_t numLaps);

    std::vector<uint8_t> m_FileBuffer; // the file's bytes as read
    uint32_t m_Size = 0; // bytes read
    QString m_FileName;
    uint16_t m_NumLaps = 0; // laps decoded
    std::vector<TGfcLapRecording> m_LapData;
};
