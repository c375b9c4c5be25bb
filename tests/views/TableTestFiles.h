// Lap files for the lap-time table tests, made through the image encoder and decoded as the program does.
#pragma once

#include "model/lapfile/LapFile.h"
#include "support/LapImageBuilder.h"
#include "views/tables/LapTable.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// One lap: its time, its sector times (hundredths, 0xFFFF for an untimed sector), whether it closes
// its run and whether it is hidden.
struct TableLap
{
    TableLap(uint16_t lapTime, std::vector<uint16_t> sectorTimes = {}, bool closesRun = false, bool isHidden = false)
        : time(lapTime), sectors(std::move(sectorTimes)), newRun(closesRun), hidden(isHidden)
    {}

    uint16_t time; // hundredths
    std::vector<uint16_t> sectors; // hundredths
    bool newRun;
    bool hidden;
};

// Encodes the laps with `splitCount` split points, decodes the image, hides the hidden laps and
// computes the statistics, as the main window leaves a lap file before a table is built.
inline std::unique_ptr<TLapFile> MakeTableLapFile(uint8_t splitCount, const std::vector<TableLap>& laps)
{
    LapImageBuilder b;
    b.SetSplitCount(splitCount);
    for (const TableLap& l : laps) {
        LapSpec lap = LapImageBuilder::MakeLap(20, 150.0, 1000, 1);
        lap.lapTime = l.time;
        lap.sectorTimes = l.sectors;
        lap.newRun = l.newRun;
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

// Column `column` of every row of the table, row 0 included.
inline QStringList ColumnTexts(const LapTable& table, int column)
{
    QStringList texts;
    for (int r = 0; r < table.RowCount(); ++r)
        texts << table.Cell(r, column).text;
    return texts;
}

// Row `row` of the table.
inline QStringList RowTexts(const LapTable& table, int row)
{
    QStringList texts;
    for (int c = 0; c < table.ColumnCount(); ++c)
        texts << table.Cell(row, c).text;
    return texts;
}
