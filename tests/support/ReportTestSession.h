// A session whose slots hold lap files made by the image encoder, for the report and export tests.
#pragma once

#include "model/lapfile/LapFile.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "support/LapImageBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// One lap: its time and sector times (hundredths, 0xFFFF for an untimed one), its samples, whether it closes its run
// and whether it is hidden.
struct TestLap
{
    TestLap(uint16_t lapTime = 4500, std::vector<uint16_t> sectorTimes = {}, bool closes = false, bool isHidden = false)
        : time(lapTime), sectors(std::move(sectorTimes)), closesRun(closes), hidden(isHidden)
    {}

    uint16_t time; // hundredths
    std::vector<uint16_t> sectors; // hundredths
    bool closesRun;
    bool hidden;
    int samples = 20;
};

// Encodes the laps with `splitCount` split points and decodes them as an open does (hidden laps hidden, statistics
// computed).
inline std::unique_ptr<TLapFile> MakeTestLapFile(uint8_t splitCount, const std::vector<TestLap>& laps,
                                                 std::array<uint16_t, 8> splitMeter = {})
{
    LapImageBuilder b;
    b.SetSplitCount(splitCount);
    b.Settings().splitMeter = splitMeter;
    for (size_t i = 0; i < laps.size(); ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(laps[i].samples, 150.0, 1000, 1, int(i));
        lap.lapTime = laps[i].time;
        lap.sectorTimes = laps[i].sectors;
        lap.newRun = laps[i].closesRun;
        b.AddLap(lap);
    }
    auto file = std::make_unique<TLapFile>();
    EXPECT_TRUE(file->LoadImage(b.Build()));
    EXPECT_EQ(file->m_LastLap, laps.size());
    for (size_t i = 0; i < laps.size(); ++i) {
        if (laps[i].hidden)
            file->SetEnabled(uint16_t(i + 1), false);
    }
    file->CalcMinMax();
    return file;
}

struct ReportTestSession
{
    SessionNotifier notifier;
    Session session{notifier};

    // Puts the lap file into slot `slot` as an open would, and selects the slot.
    TLapFile& Open(int slot, std::unique_ptr<TLapFile> file, const QString& fileName = QStringLiteral("/laps/run.lap"))
    {
        DriverSlot* s = session.Slot(slot);
        s->LapFile = std::move(file);
        s->Open = true;
        s->FileName = fileName;
        session.RecomputeOpenDriverCount();
        session.SetSelectedDriver(slot);
        return *s->LapFile;
    }
};
