// One lap file: the lap timer's whole memory image, its decoded settings, laps, splits, runs and statistics.
#pragma once

#include "model/files/ByteView.h"
#include "model/lapfile/LapRecording.h"
#include "model/lapfile/SplitData.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class TLapFile
{
public:
    // Image sizes the timers write and where their EEPROM and free areas begin.
    static constexpr uint32_t kMaxImageSize = 2228225; // the largest image plus one byte
    static constexpr uint32_t kEEPROMSize = 32768;
    static constexpr uint32_t kSetupBlockOffset = 0x7E00; // inside the EEPROM area
    static constexpr int kStatCount = 10; // index 0 the whole lap, 1..9 the sectors
    static constexpr int kRunTableSize = 257; // runs 1..256

    TLapFile();

    // Reads and decodes a lap file. Returns false and fills `error` when the file cannot
    // be read or is larger than any image; the object is then left clean (no laps). A
    // damaged image loads with no laps; `LoadError()` says why.
    bool LoadFile(const QString& fileName, QString* error = nullptr);
    // Decodes an image already in memory (the download, tests, benchmarks).
    bool LoadImage(const QByteArray& image, QString* error = nullptr);
    // Writes the whole image atomically. Refused when the object holds no image.
    bool SaveFile(const QString& fileName, QString* error = nullptr) const;
    void Clean();

    // Split time of (lap, split) in hundredths; 0xFFFF for a lap or split that does not exist.
    uint16_t GetTimeWord(uint16_t lap, uint8_t spl) const;
    // That time as "m:ss:hh"; empty for a missing time or a lap or split that does not exist.
    QString GetTime(uint16_t lap, uint8_t spl) const;
    bool GetEnabled(uint16_t lap) const;
    void SetEnabled(uint16_t lap, bool enable);
    int GetSize() const { return int(m_Size); }

    // Free-area access. Offsets are relative to the free area; accesses outside it are
    // refused: reads give 0 or an empty text, writes change nothing, and `ok` / the
    // result says so. An image without a free area refuses every access.
    uint32_t FreeAreaSize() const;
    uint8_t GetByte(uint32_t offs, bool* ok = nullptr) const;
    bool PutByte(uint32_t offs, uint8_t data);
    // Reads a text field of `size` characters stored at `offs` (size + 1 bytes), one
    // Windows-1252 byte per character.
    QString GetString(uint32_t offs, uint16_t size, bool* ok = nullptr) const;
    // Stores at most `size` characters of `s` at `offs` in Windows-1252, followed by a 0 byte.
    // False, and nothing written, when those characters do not all fit that code page.
    bool PutString(const QString& s, uint32_t offs, uint16_t size);
    // The zero-terminated text at `offs`, stopping at the end of the free area.
    QByteArray GetPChar(uint32_t offs, bool* ok = nullptr) const;

    // Best, worst and rolling figures and flags over the enabled laps.
    void CalcMinMax();
    // What decoding a lap of this image needs from its settings block.
    LapDecodeContext DecodeContext() const;

    // Safe access to the decoded lists: nullptr for a lap or split that does not exist.
    const TLapRecording* Lap(int lap) const;
    TLapRecording* Lap(int lap);
    const TSplitData* Split(int lap, int spl) const;
    TSplitData* Split(int lap, int spl);
    const QByteArray& Image() const { return m_FileBuffer; }
    const QString& LoadError() const { return m_LoadError; }

    // The image and where its areas begin.
    QByteArray m_FileBuffer;
    uint32_t m_EEPROMOffs = 0, m_FreeOffs = 0, m_Size = 0;
    uint16_t m_NumSplitsInFile = 0;
    std::vector<TLapRecording> m_LapList; // m_LastLap + 1 entries; entry 0 stays empty; samples share one block
    std::vector<TSplitData> m_SplitList; // entry of (lap L, split s) at L * (m_SplitCount + 2) + s

    // Settings block, decoded.
    uint8_t m_AUX = 0, m_AUXSerialNo = 0;
    bool m_BatteryEnabled = false;
    uint16_t m_BattGain = 0, m_BattOffset = 0, m_BattTime = 0;
    uint16_t m_BestLap = 0;
    uint16_t m_BestTheoTime = 0; // hundredths; not computed
    uint8_t m_BrakeThreshold = 0, m_ConnMode = 0;
    uint16_t m_DeltaRPM = 0;
    uint8_t m_DispMode = 0;
    uint16_t m_DispVersionNo = 0;
    uint8_t m_EngineNo = 0;
    uint16_t m_EnvOffset = 0;
    uint8_t m_Error = 0;
    bool m_GForceEnabled = false, m_GPSEnabled = false, m_HasSplits = false;
    uint16_t m_HiDelay = 0;
    bool m_InfraredEnabled = false, m_LambdaEnabled = false;
    uint16_t m_LaptimerModel = 0; // 4815 Mirel, 4937 Sovan, 5261 Tiber, 5388 Ulvar
    uint16_t m_LastBatt = 0;
    uint16_t m_LastLap = 0; // laps are numbered 1..m_LastLap
    uint16_t m_LastMaxRPM = 0;
    double m_LastMaxSpeed = 0; // km/h, or mph when m_SpeedType is 0
    double m_LastMaxTemp1 = 0, m_LastMaxTemp2 = 0, m_LastMaxTemp3 = 0; // degrees of m_TempString
    uint8_t m_LedIntens = 0, m_LeftView = 0;
    uint16_t m_LoDelay = 0;
    bool m_LogEnabled = false;
    uint16_t m_LSBTotalTire = 0;
    uint8_t m_MagnetCount = 0, m_MagnetDelay = 0;
    bool m_MagnetSplit = false;
    uint16_t m_ManuDate = 0; // month * 100 + day
    uint8_t m_ManuYear = 0; // years after 2000
    QDate m_ManuTime;
    uint16_t m_MSBTotalTire = 0; // km
    uint16_t m_NewLaptimer = 0, m_OldBattTime = 0;
    uint16_t m_PowerOnTime = 0; // minutes
    bool m_PValveEnabled = false;
    uint8_t m_Receiver = 0, m_Recv2 = 0;
    uint16_t m_Recv2SerialNo = 0;
    uint8_t m_RightView = 0;
    uint16_t m_RollingLaptime = 0; // hundredths
    uint16_t m_RollingLapNo = 0;
    uint8_t m_RollingSplit = 0;
    uint16_t m_RPMIndicator1 = 0, m_RPMIndicator2 = 0;
    uint16_t m_SerialNo = 0;
    uint8_t m_Stroke = 0, m_ShowSplits = 0;
    bool m_SpeedEnabled = false;
    uint8_t m_SpeedType = 0; // 0 mph, else km/h
    uint8_t m_SplitCount = 0;
    bool m_Temp1Enabled = false, m_Temp2Enabled = false, m_Temp3Enabled = false;
    uint8_t m_TempInputs = 0;
    double m_TempPoint1 = 0, m_TempPoint2 = 0, m_TempPoint3 = 0; // degrees of m_TempString
    uint8_t m_TempType = 0; // 0 Fahrenheit, else Celsius
    uint8_t m_TireNo = 0;
    uint16_t m_TotalLaps = 0, m_TotalPwr = 0;
    bool m_TPMSEnabled = false;
    uint16_t m_VersionNo = 0; // firmware; 120 and below log the older format
    uint8_t m_WheelMagnets = 0;
    uint16_t m_WheelSize = 0; // wheel circumference, mm

    QString m_TempString; // "°C" or "°F"
    QString m_SpeedString; // "km/h" or "mph"

    // Statistics, index 0 the whole lap, 1..9 the sectors.
    std::array<uint16_t, kStatCount> m_BestSplitTime{}, m_WorstSplitTime{};
    std::array<uint16_t, kStatCount> m_BestMinRPM{}, m_WorstMinRPM{}, m_BestMaxRPM{}, m_WorstMaxRPM{};
    std::array<double, kStatCount> m_BestMinKMH{}, m_WorstMinKMH{}, m_BestMaxKMH{}, m_WorstMaxKMH{};

    std::array<uint16_t, 25> m_EngineTimes{};
    std::array<uint16_t, 8> m_SplitMeter{}; // split point distances, metres
    std::array<uint32_t, 9> m_TireCounters{};

    // Runs: 1..m_Runs, each from lap m_StartRun[r] to lap m_EndRun[r].
    uint8_t m_Runs = 0;
    std::array<uint16_t, kRunTableSize> m_StartRun{}, m_EndRun{};

private:
    void DecodeSettings(const ByteView& image);
    void DecodeLaps(const ByteView& image);
    void CalcLapLengths();
    void EstimateGears();
    bool FreeRangeOk(uint32_t offs, uint32_t count) const;

    QString m_LoadError;
};
