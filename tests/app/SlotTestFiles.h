// Lap file images for the driver-slot and lap-list tests: laps with chosen times and runs.
#pragma once

#include "support/LapImageBuilder.h"

#include <QByteArray>
#include <vector>

// Laps with the given times (hundredths); a lap listed in `runEnds` closes its run.
inline QByteArray SlotTestImage(const std::vector<uint16_t>& times, const std::vector<int>& runEnds = {},
                                uint8_t aux = 0, uint8_t recv2 = 0)
{
    LapImageBuilder b;
    b.Settings().aux = aux;
    b.Settings().recv2 = recv2;
    for (size_t i = 0; i < times.size(); ++i) {
        LapSpec lap = LapImageBuilder::MakeLap(20, 150.0, 1000, 1, int(i));
        lap.lapTime = times[i];
        for (int end : runEnds)
            if (end == int(i) + 1)
                lap.newRun = true;
        b.AddLap(lap);
    }
    return b.Build();
}
