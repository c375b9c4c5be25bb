// The save-lap dialog's logic as plain functions: track names and pictures, the target slot, Cancel, and the sheet on OK.
#pragma once

#include "library/driver/DriverFile.h"
#include "model/setup/KartSetupData.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace SaveLapDialog {

// The names, without extension, of the "*.vtr" files of `tracksFolder` (extension in any
// letter case), in the folder's listing order.
QStringList TrackNames(const QString& tracksFolder);

// The picture shown for a track name: `tracksFolder` + name + ".jpg" when that file exists;
// empty for an empty name, a name that could lead out of the folder, or no such file.
QString TrackPictureFile(const QString& tracksFolder, const QString& trackName);

// The slot "Store in Lapfile" saves into: the selected slot when it is one of 1 to
// `openDriverCount`, else slot 1.
int TargetSlot(int selectedDriver, int openDriverCount);

// "Cancel": deletes every file "received.*" (the scratch files of a download; letters of any
// case) in `settingsFolder`; other files and folders are kept. True when none is left.
bool DeleteReceivedFiles(const QString& settingsFolder);

// The sheet of the slot a received lap file was opened into, on OK: the present date and time,
// and the chosen driver's name, height, weight and extra weight.
void ApplyDriverToSetup(KartSetupData& sheet, const DriverRecord& driver, const QDateTime& now);

} // namespace SaveLapDialog
