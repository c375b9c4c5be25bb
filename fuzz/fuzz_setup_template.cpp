// libFuzzer target: arbitrary bytes loaded as a setup template, then saved and loaded again.
// Covers: src/library/setup/SetupTemplate.cpp
#include "library/setup/SetupTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1.set").arg(QCoreApplication::applicationPid());
    static const QString again =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1-again.set").arg(QCoreApplication::applicationPid());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    KartSetupData sheet;
    if (!SetupTemplate::Load(path, sheet, SetupTemplate::DefaultCamberBottomKey()))
        return 0;
    // Short memos only: writing thousands of lines is slow, and the reader is what is fuzzed.
    if (sheet.notes.size() + sheet.engineComment.size() < 2000) {
        QFile::remove(again);
        if (SetupTemplate::Save(again, sheet, SetupTemplate::DefaultCamberBottomKey()))
            (void)SetupTemplate::Load(again, sheet, SetupTemplate::DefaultCamberBottomKey());
    }
    return 0;
}
