// The scratch files of a download and how they become a lap file set under the name the user chose.
#pragma once

#include <QString>

#include <array>
#include <utility>
#include <vector>

// The scratch files in the settings folder: the memory image and the four sensor memories.
inline const QString ReceivedLapName = QStringLiteral("received.lap");
inline const QString ReceivedGfcName = QStringLiteral("received.gfc");
inline const QString ReceivedPValveName = QStringLiteral("received.pwv");
inline const QString ReceivedInfraredName = QStringLiteral("received.ifr");
inline const QString ReceivedLambdaName = QStringLiteral("received.lmd");
inline const std::array<QString, 5> DownloadScratchNames = {ReceivedLapName, ReceivedGfcName, ReceivedPValveName,
                                                            ReceivedInfraredName, ReceivedLambdaName};

// The extension of a scratch file's set member ("received.gfc" -> ".gfc").
QString ScratchFileExtension(const QString& scratchName);

// The base name to save a download under: the chosen file name without its extension.
// Only the file name's last suffix goes ("x.03.lap" keeps "x.03"); a point in a folder
// name is never taken for one, and a name without a suffix is kept whole.
QString DownloadSaveBaseName(const QString& chosenFileName);

// Source and destination of each copy that turns the scratch files received by one
// download into a lap file set at `baseName` (base + ".lap", ".gfc", ...).
std::vector<std::pair<QString, QString>> ReceivedFileCopies(const std::vector<QString>& receivedScratchPaths,
                                                            const QString& baseName);
