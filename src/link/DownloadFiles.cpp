// The scratch files of a download and how they become a lap file set under the name the user chose.
#include "link/DownloadFiles.h"

QString ScratchFileExtension(const QString& scratchName)
{
    const qsizetype slash = scratchName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = scratchName.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? scratchName.mid(dot) : QString();
}

QString DownloadSaveBaseName(const QString& chosenFileName)
{
    const qsizetype slash = chosenFileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = chosenFileName.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? chosenFileName.left(dot) : chosenFileName;
}

std::vector<std::pair<QString, QString>> ReceivedFileCopies(const std::vector<QString>& receivedScratchPaths,
                                                            const QString& baseName)
{
    std::vector<std::pair<QString, QString>> copies;
    for (const QString& source : receivedScratchPaths)
        copies.emplace_back(source, baseName + ScratchFileExtension(source));
    return copies;
}
