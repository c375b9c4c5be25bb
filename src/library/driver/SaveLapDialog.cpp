// The save-lap dialog's plain logic: track list and picture, target slot, scratch-file deletion, the sheet on OK.
#include "library/driver/SaveLapDialog.h"

#include "model/files/FileNames.h"
#include "model/files/StdRutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Appends one slash unless the folder already ends in one; an empty folder stays empty instead of
// becoming the root "/".
QString WithSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

namespace SaveLapDialog {

QStringList TrackNames(const QString& tracksFolder)
{
    QStringList names;
    // No tracks folder gives no names, instead of listing some other folder.
    if (tracksFolder.isEmpty())
        return names;
    for (const QString& fileName : TStdRutines::GetFolderContent(WithSlash(tracksFolder))) {
        if (HasExt(fileName, QStringLiteral(".vtr")))
            names.append(ChangeExt(fileName, QString()));
    }
    return names;
}

QString TrackPictureFile(const QString& tracksFolder, const QString& trackName)
{
    if (tracksFolder.isEmpty() || !IsSafeUserFileName(trackName))
        return QString();
    const QString path = WithSlash(tracksFolder) + trackName + QStringLiteral(".jpg");
    // isFile also rejects a folder that happens to be named "<track>.jpg".
    return QFileInfo(path).isFile() ? path : QString();
}

int TargetSlot(int selectedDriver, int openDriverCount)
{
    // Slots 1 to 3 only: selected 2 of 3 open gives 2; selected 4 of 4 open, or 0, gives 1.
    return selectedDriver >= 1 && selectedDriver <= openDriverCount && selectedDriver <= 3 ? selectedDriver : 1;
}

bool DeleteReceivedFiles(const QString& settingsFolder)
{
    // QDir of an empty path would be the current folder, so nothing is deleted then.
    if (settingsFolder.isEmpty())
        return true;
    const QDir folder(settingsFolder);
    bool allGone = true;
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!entry.fileName().startsWith(QStringLiteral("received."), Qt::CaseInsensitive))
            continue;
        // A file that cannot be removed does not stop the others from being tried; it only makes
        // the result false.
        if (!QFile::remove(entry.filePath()))
            allGone = false;
    }
    return allGone;
}

void ApplyDriverToSetup(KartSetupData& sheet, const DriverRecord& driver, const QDateTime& now)
{
    sheet.date = now.date();
    sheet.time = now.time();
    sheet.SetCombo(SetupFieldId::DriverNameCombo, driver.Name);
    sheet.SetCombo(SetupFieldId::DriverHeightCombo, driver.Height);
    sheet.SetCombo(SetupFieldId::DriverWeightCombo, driver.Weight);
    sheet.SetCombo(SetupFieldId::ExtraWeightCombo, driver.ExtraWeight);
}

} // namespace SaveLapDialog
