// libFuzzer target: arbitrary bytes loaded as a setup template. A refused file changes neither the sheet nor the
// file; a loaded one is bounded, saved over itself and loaded again alike.
// Covers: src/library/setup/SetupTemplate.cpp
// Fuzz options: -max_len=8192
#include "FuzzRequire.h"
#include "library/setup/SetupTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1.set").arg(QCoreApplication::applicationPid());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    KartSetupData sheet;
    sheet.date = QDate(2024, 5, 6);
    sheet.time = QTime(7, 8, 9);
    sheet.notes = QStringLiteral("shown before");
    const KartSetupData before = sheet;
    QString error;
    if (!SetupTemplate::Load(path, sheet, {SetupTemplate::DefaultCamberBottomKey()}, &error)) {
        // A file that is no template (binary data, or none of a template's sections) is refused whole.
        FuzzRequire(!error.isEmpty(), "a refused template says why");
        FuzzRequire(sheet == before, "a refused template leaves the sheet as it was");
        QFile file(path);
        FuzzRequire(file.open(QIODevice::ReadOnly) && file.readAll() == input, "a refused template is not written");
        return 0;
    }
    FuzzRequire(sheet.date == QDate(2024, 5, 6) && sheet.time == QTime(7, 8, 9), "loading keeps the date and time");
    FuzzRequire(sheet.toeIn >= KartSetupData::kToeInMin && sheet.toeIn <= KartSetupData::kToeInMax
                    && sheet.camberTop >= 0 && sheet.camberTop < KartSetupData::kCamberPictureCount
                    && sheet.camberBottom >= 0 && sheet.camberBottom < KartSetupData::kCamberPictureCount,
                "the sheet's numbers stay within its controls' ranges");
    // Short memos only: writing thousands of lines is slow, and the reader is what is fuzzed.
    if (sheet.notes.size() + sheet.engineComment.size() >= 2000)
        return 0;
    // Saved over the file it came from (the file is updated, its other keys kept), the sheet loads back alike.
    FuzzRequire(SetupTemplate::Save(path, sheet, {SetupTemplate::DefaultCamberBottomKey()}, &error),
                "a loaded template saves again");
    KartSetupData again = sheet;
    FuzzRequire(SetupTemplate::Load(path, again, {SetupTemplate::DefaultCamberBottomKey()}, &error) && again == sheet,
                "a saved sheet loads back as it was");
    // The sheet keeps a backup of what it shows (one file, updated each time) and "Cancel" loads it back.
    static const QString settings =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-settings-%1").arg(QCoreApplication::applicationPid());
    static const QString backup = QDir().mkpath(settings) ? SetupTemplate::BackupPath(settings) : QString();
    KartSetupData cancelled;
    FuzzRequire(SetupTemplate::Save(backup, sheet, {SetupTemplate::DefaultCamberBottomKey()}, &error)
                    && SetupTemplate::Load(backup, cancelled, {SetupTemplate::DefaultCamberBottomKey()}, &error)
                    && cancelled.combos == sheet.combos && cancelled.notes == sheet.notes
                    && cancelled.engineComment == sheet.engineComment && cancelled.toeIn == sheet.toeIn
                    && cancelled.camberTop == sheet.camberTop && cancelled.camberBottom == sheet.camberBottom,
                "the backup loads back as the sheet");

    // The same file grown past the size bound (whatever it holds): refused by the load, which changes nothing, and
    // replaced whole by a save the user asks for, so that it loads again; then gone: refused. A file of 4 MB costs a
    // hundred times what the input does, so one loaded input in 32 (picked by its bytes) takes this round.
    if (qHash(input) % 32 != 0)
        return 0;
    FuzzRequire(QFile::resize(path, SetupTemplate::kMaxFileSize + 1), "the file grows");
    KartSetupData refused;
    error.clear();
    FuzzRequire(!SetupTemplate::Load(path, refused, {SetupTemplate::DefaultCamberBottomKey()}, &error)
                    && !error.isEmpty() && refused == KartSetupData(),
                "an oversized file is refused and changes nothing");
    error.clear();
    FuzzRequire(SetupTemplate::Save(path, sheet, {SetupTemplate::DefaultCamberBottomKey()}, &error)
                    && QFileInfo(path).size() < SetupTemplate::kMaxFileSize,
                "a save over an oversized file replaces it whole");
    KartSetupData replaced;
    error.clear();
    FuzzRequire(SetupTemplate::Load(path, replaced, {SetupTemplate::DefaultCamberBottomKey()}, &error)
                    && replaced.combos == sheet.combos && replaced.notes == sheet.notes,
                "the template saved over an oversized file loads back as the sheet");
    FuzzRequire(QFile::remove(path), "the file goes");
    error.clear();
    FuzzRequire(!SetupTemplate::Load(path, refused, {SetupTemplate::DefaultCamberBottomKey()}, &error)
                    && !error.isEmpty() && refused == KartSetupData(),
                "a missing file is refused and changes nothing");
    return 0;
}
