// The logged-data export ("_LogData.xlsx"): every display sample of every lap of a slot as one row, the lap made
// the slot's viewed lap through the session on the way.
#pragma once

#include "app/export/SpreadsheetExport.h"

#include <QString>
#include <QStringList>

#include <functional>

class Session;

// The headers of columns 0 to 26.
QStringList LogDataHeaders();

class LogDataExport
{
public:
    LogDataExport(Session& session, int slot) : m_Session(session), m_Slot(slot) {}

    // Called after each lap is read (lap, last lap); the main window shows progress there.
    std::function<void(int lap, int lastLap)> progress;

    // Writes laps `fromLap` to `toLap` (at most the file's last lap). Each lap becomes the slot's viewed lap on the
    // axis in force (`Session::LoadLap`); one row per sample of display channel 0: lap, run, sample number, time and
    // position, RPM, speed, temperatures, slip, acceleration, g-forces, power valve, four zero pressures, tyre and
    // engine numbers and the temperature inputs. Columns of a sensor the file does not have stay empty; channels of
    // other sample rates are read at the row's time and never past their end. On the distance axis "Lap time" is the
    // time at the row's distance and "Position" that distance. The sheet is written in constant memory.
    SpreadsheetExportResult Write(int fromLap, int toLap, const QString& fileName);

private:
    Session& m_Session;
    int m_Slot;
};
