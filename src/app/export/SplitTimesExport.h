// The split-time export ("_SplitTimes.xlsx"): one row per lap with its lap number, run, lap time and split times.
#pragma once

#include "app/export/SpreadsheetExport.h"

#include <QString>
#include <QStringList>

class TLapFile;

// The headers of columns 0 to 11: "Lap No", "Run No", "Lap time", "Split no. 1" to "Split no. 8", "Split last".
QStringList SplitTimesHeaders();

// Writes laps `fromLap` to `toLap` (at most the file's last lap), lap L on row L + 1: a shown lap gets its number,
// run and lap time (seconds); with splits every lap gets its split times (columns 3 on) and the time of its last
// sector (column 11). Missing times stay empty; at most 8 splits are read. Times carry the number format "0.00".
SpreadsheetExportResult ExportSplitTimes(const TLapFile& lapFile, int fromLap, int toLap, const QString& fileName);
