// Driver files (".vdr"): a driver's name, height, weights, timer serial and picture, in the named-value container.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// One driver as stored in its file.
struct DriverRecord
{
    QString Name;
    QString Height; // free text
    QString Weight; // free text
    QString ExtraWeight; // free text
    QString Serial; // the serial number of the driver's lap timer, free text (compared in decimal)
    QByteArray Picture; // the picture file's bytes as they were added, whatever their format; empty: none

    bool operator==(const DriverRecord&) const = default;
};

namespace DriverFile {

QString Extension(); // ".vdr"

// Reads a driver file: a named-value ZIP archive, or else an older single-file container.
// With `loadPicture` the picture's bytes are kept too (byte for byte, decodable or not);
// without it `Picture` stays empty. An entry missing from a ZIP archive gives its empty value.
// None with `error` naming the file and the reason when the file is neither container, when
// one of its six entries is there but cannot be read ("The entry "Weight" of "Ann.vdr" is
// damaged: ..."; the picture is checked also when it is not kept), or when an older container
// lacks one of the five text entries: a damaged file is never taken with a value silently lost.
std::optional<DriverRecord> Read(const QString& fileName, bool loadPicture, QString* error = nullptr);

// Only "Name" and "Serial", for listing: none when the file cannot be opened. An entry of a
// ZIP archive that cannot be read counts as empty, as a missing one does, so a driver whose
// name is damaged is not listed.
std::optional<DriverRecord> ReadNameAndSerial(const QString& fileName);

// Writes the entries "Name", "Height", "Weight", "ExtraWeight", "Serial" and "Picture"
// (empty when there is none), in this order. The file is replaced whole or not at all.
// A driver without a name is refused. False with `error` when nothing was written.
bool Write(const QString& fileName, const DriverRecord& driver, QString* error = nullptr);

// The file of a driver named `name` in `driversFolder`: the folder + name + ".vdr". Empty
// when the name cannot be a file name there (empty, "/", "\", ".." or control characters).
QString PathForName(const QString& driversFolder, const QString& name);

// Where the driver open dialog starts: `driversFolder` + the file name of `lastFileName`
// (its folder dropped) with the extension ".vdr"; the folder alone without a last name.
QString DialogStartName(const QString& driversFolder, const QString& lastFileName);

} // namespace DriverFile
