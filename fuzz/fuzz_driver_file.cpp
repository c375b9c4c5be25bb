// libFuzzer target: arbitrary bytes read as a driver file (either container form), with its picture, then listed.
// Covers: src/library/driver/DriverFile.cpp src/library/driver/DriverList.cpp
#include "library/driver/DriverFile.h"
#include "library/driver/DriverList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString folder =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-drivers-%1").arg(QCoreApplication::applicationPid());
    static const bool made = QDir().mkpath(folder);
    if (!made)
        return 0;
    const QString path = folder + QStringLiteral("/driver.vdr");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    (void)DriverFile::Read(path, true);
    const DriverList list = SearchDrivers(folder);
    for (const TDriverListEntry& entry : list)
        (void)GetDriver(folder, entry, false);
    return 0;
}
