// What the four companion files share: the file read whole, its name, and one decoded recording per lap.
#pragma once

#include "model/companion/CompanionFileData.h"
#include "model/files/ByteView.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

// Where a file's lap numbering starts. The g-force file holds laps 0..n-1 in entries 0..n-1; the power-valve,
// lambda and infrared files hold laps 1..n in entries 1..n, entry 0 staying an empty recording. The main window
// passes the lap file's last lap + 1 as n either way, so entry L holds lap L.
enum class CompanionLapBase : uint8_t {
    Zero = 0,
    One = 1,
};

template <class Recording, CompanionLapBase Base>
class TCompanionFile
{
public:
    static constexpr uint32_t kFirstLap = uint32_t(Base);

    // Frees the lap recordings; no laps, size 0, no name.
    void Clean()
    {
        m_LapData.clear();
        m_FileBuffer.clear();
        m_Size = 0;
        m_NumLaps = 0;
        m_FileName.clear();
    }

    int GetSize() const { return int(m_Size); }
    const QString& FileName() const { return m_FileName; }
    uint16_t NumLaps() const { return m_NumLaps; }
    // The recording of entry `lapNo`, or nullptr outside the decoded entries.
    const Recording* Lap(int lapNo) const
    {
        return lapNo >= 0 && size_t(lapNo) < m_LapData.size() ? &m_LapData[size_t(lapNo)] : nullptr;
    }
    Recording* Lap(int lapNo)
    {
        return lapNo >= 0 && size_t(lapNo) < m_LapData.size() ? &m_LapData[size_t(lapNo)] : nullptr;
    }
    ByteView Bytes() const { return ByteView(m_FileBuffer.data(), m_Size); }
    // Some lap's header or samples lie past the end of the file: a download cut short, or no file of this kind.
    bool Incomplete() const
    {
        return std::any_of(m_LapData.begin(), m_LapData.end(), [](const Recording& r) { return r.m_PastFileEnd; });
    }

protected:
    // The object cleaned, then the file read (at most kCompanionFileMaxBytes; the rest is ignored). A missing,
    // unreadable or empty file leaves the object clean and gives false with the reason in `error` (when given).
    bool ReadWhole(const QString& fileName, QString* error)
    {
        Clean();
        if (!ReadCompanionFile(fileName, m_FileBuffer, error))
            return false;
        m_Size = uint32_t(m_FileBuffer.size());
        m_FileName = fileName;
        return true;
    }
    // The same for bytes already in memory (a received download, a test, a fuzzer).
    bool TakeWhole(const QByteArray& bytes, QString* error)
    {
        Clean();
        if (!TakeCompanionBytes(bytes, m_FileBuffer, error))
            return false;
        m_Size = uint32_t(m_FileBuffer.size());
        return true;
    }
    // Decodes `numLaps` laps from the first lap of the numbering on, each by `readLap`(recording, bytes, lap,
    // budget); all laps share one sample budget, so a damaged file cannot claim memory out of proportion.
    template <class ReadLap>
    void DecodeLaps(uint16_t numLaps, uint32_t budget, ReadLap&& readLap)
    {
        m_NumLaps = numLaps;
        m_LapData.resize(size_t(kFirstLap) + numLaps);
        const ByteView bytes = Bytes();
        for (uint32_t lap = kFirstLap; lap < kFirstLap + numLaps; ++lap) {
            readLap(m_LapData[lap], bytes, uint16_t(lap), budget);
            budget -= std::min<uint32_t>(budget, m_LapData[lap].m_NumSamples);
        }
    }

    std::vector<uint8_t> m_FileBuffer; // the file's bytes as read
    uint32_t m_Size = 0; // bytes read
    QString m_FileName;
    uint16_t m_NumLaps = 0; // laps decoded
    std::vector<Recording> m_LapData;
};
