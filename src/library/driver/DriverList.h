// The driver list: every readable driver file of the Drivers folder (at most 50), and the look-ups made in it.
#pragma once

#include "library/driver/DriverFile.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One listed driver.
struct TDriverListEntry
{
    QString Name; // the driver's name, at most 100 characters
    QString FileName; // the driver file's name, without folder
    QString Serial; // the lap-timer serial number as stored, at most 100 characters

    bool operator==(const TDriverListEntry&) const = default;
};

using DriverList = std::vector<TDriverListEntry>;

constexpr int kMaxDriverCount = 50;
constexpr int kMaxDriverListText = 100; // characters kept of a name and a serial

// Builds the list from the "*.vdr" files of `driversFolder` (extension in any letter case),
// in the folder's listing order (names sorted without regard to case). A file is listed when
// it can be read and its name is not empty; files beyond the fiftieth listed one are skipped.
// Two files with the same driver name give two entries.
DriverList SearchDrivers(const QString& driversFolder);

// Reads the driver of a list entry. None when the file can no longer be read, or holds an entry
// that cannot be read (`error` then names the entry and the reason, as DriverFile::Read does): a
// failure never gives another driver's values, nor this driver's with a value lost.
std::optional<DriverRecord> GetDriver(const QString& driversFolder, const TDriverListEntry& entry, bool loadPicture,
                                      QString* error = nullptr);

// The setup sheet's driver name box: of the entries whose name equals `name` ignoring letter
// case, the last one that can be read. None when no entry matches or none can be read (the
// sheet then empties the driver's height, weight and extra weight).
std::optional<DriverRecord> FindDriverForSheet(const DriverList& list, const QString& driversFolder,
                                               const QString& name);

// The save-lap dialog's driver box: of the entries whose name equals `name` exactly (letter
// case counts), the first one that can be read, with its picture. None otherwise.
std::optional<DriverRecord> FindDriverForSaveLap(const DriverList& list, const QString& driversFolder,
                                                 const QString& name);

// A download's driver for the setup sheet: of the entries whose name equals `name` exactly
// (letter case counts), the last one that can be read, without its picture. None otherwise.
std::optional<DriverRecord> FindDriverForDownload(const DriverList& list, const QString& driversFolder,
                                                  const QString& name);

// The driver the save-lap dialog proposes after a download: the last entry whose stored serial
// equals the timer's serial number in decimal. None when no entry has it.
std::optional<TDriverListEntry> ProposeDriverBySerial(const DriverList& list, uint16_t timerSerialNo);
