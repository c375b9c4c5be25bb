// Turning the command line into lap files for the driver slots.
#include "app/CommandLine.h"

#include <QDir>
#include <QFileInfo>

// Only the whole word "/NoStartCheck" counts as a slash option; any other argument starting with
// '/' is treated as a file.
bool IsCommandLineOption(const QString& argument)
{
    return argument.startsWith(QLatin1Char('-'))
        || argument.compare(QLatin1String("/NoStartCheck"), Qt::CaseInsensitive) == 0;
}

std::vector<TCommandLineFile> CommandLineLapFiles(const QStringList& arguments, const QString& documentsRoot)
{
    QStringList files;
    for (const QString& argument : arguments)
        if (!argument.isEmpty() && !IsCommandLineOption(argument))
            files << argument;
    std::vector<TCommandLineFile> result;
    // Every non-option argument is counted here, lap files or not, so four arguments of which only
    // one ends in ".lap" still open nothing.
    if (files.size() > 3)
        return result;
    // Slots are numbered only for accepted lap files. With "notes.txt" then "b.lap", b.lap gets
    // slot 1.
    int slot = 1;
    for (const QString& file : files) {
        if (!file.endsWith(QLatin1String(".lap"), Qt::CaseInsensitive))
            continue;
        QString path = file;
        // A name without '/' is joined to documentsRoot. A name with '/' is made absolute against
        // the current directory.
        if (!file.contains(QLatin1Char('/')))
            path = QDir(documentsRoot).filePath(file);
        else
            path = QFileInfo(file).absoluteFilePath();
        result.push_back({slot++, QDir::cleanPath(path)});
    }
    return result;
}
