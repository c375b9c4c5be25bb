// One split entry of a lap (the whole lap or one sector) decoded from its 33-byte split record.
#pragma once

#include "model/files/ByteView.h"

#include <cstdint>

class TLapRecording;

class TSplitData
{
public:
    uint16_t m_Laptime = 0; // hundredths of a second; 0xFFFF for an empty record
    float m_AvgRPM = 0, m_AvgKMH = 0, m_AvgTemp1 = 0, m_AvgTemp2 = 0, m_AvgTemp3 = 0; // the lap's averages
    float m_AvgInfra1 = 0, m_AvgInfra2 = 0, m_AvgInfra3 = 0, m_AvgInfra4 = 0;
    uint16_t m_MinRPM = 0, m_MaxRPM = 0;
    double m_MinTemp1 = 0, m_MaxTemp1 = 0, m_MinTemp2 = 0, m_MaxTemp2 = 0, m_MinTemp3 = 0, m_MaxTemp3 = 0; // degrees
    double m_MinInfra1 = 0, m_MaxInfra1 = 0, m_MinInfra2 = 0, m_MaxInfra2 = 0; // raw 7-bit values
    double m_MinInfra3 = 0, m_MaxInfra3 = 0, m_MinInfra4 = 0, m_MaxInfra4 = 0;
    double m_MinKmh = 0, m_MaxKmh = 0; // km/h
    uint16_t m_Wheel = 0; // wheel pulses
    uint16_t m_Page = 0, m_Offset = 0; // log end as stored
    double m_EnvTemp = 0; // degrees
    int32_t m_LogStart = 0, m_LogEnd = 0, m_LogCount = 0; // log window (split 0 only); count stays 0
    uint8_t m_MinBatt = 0, m_MaxBatt = 0;
    uint8_t m_Tire = 0, m_Engine = 0; // 1..8 and 1..32
    uint8_t m_RunNo = 0;
    bool m_NewRun = false; // the lap record's new-run bit (split 0 only)
    bool m_Enabled = false; // on split 0: the lap takes part in the statistics and is shown
    bool m_Best = false, m_Rolling = false, m_Worst = false;

    // Decodes the record of (lapNo, splitNo). `runCounter` is the loader's run counter:
    // set to 1 at lap 1, read into m_RunNo and advanced by a lap's new-run bit.
    void LoadSplitData(uint16_t laptimerModel, const ByteView& buffer, uint16_t lapNo, uint8_t splitNo,
                       uint8_t splitCount, const TLapRecording& lapRecording, uint8_t& runCounter);
};
