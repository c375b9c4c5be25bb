// Reading the update description and checking the file names it gives.
#include "platform/UpdateDescription.h"

#include "platform/IniFile.h"
#include "platform/VersionFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

bool HasControlCharacter(const QString& name)
{
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Format)
            return true;
    return false;
}

// "C:..." names a drive on the machines the update files are also made for.
bool HasDriveLetter(const QString& name)
{
    return name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter();
}

} // namespace

bool IsAcceptableUpdateName(const QString& name, const UpdateTargets& targets)
{
    if (name.isEmpty() || name.size() > MaxUpdateNameLength || name.startsWith(QLatin1Char('/'))
        || name.endsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || HasDriveLetter(name)
        || HasControlCharacter(name))
        return false;
    for (const QString& part : name.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.trimmed().isEmpty())
            return false;
    // The program's own file, by name in any letter case, wherever the update would put it.
    const QString fileName = name.section(QLatin1Char('/'), -1);
    if (!targets.programFileName.isEmpty() && fileName.compare(targets.programFileName, Qt::CaseInsensitive) == 0)
        return false;
    // Nothing that lands in the program folder (when the documents root lies in or around it).
    const QString target = QDir::cleanPath(targets.documentsRoot + name);
    const QString program = QDir::cleanPath(targets.programFolder);
    if (!program.isEmpty() && (target == program || target.startsWith(program + QLatin1Char('/'))))
        return false;
    return true;
}

std::optional<UpdateDescription> ReadUpdateDescription(const QString& path, const UpdateTargets& targets,
                                                       QString* refusal)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    UpdateDescription description;
    {
        IniFile ini(path);
        RefuseNoUpdateFile(ini);
        if (refusal)
            *refusal = ini.RefusalText();
        description.newVersion = ini.ReadString(QStringLiteral("update"), QStringLiteral("newversion"), QString());
        const QString files = QStringLiteral("files");
        const QHash<QString, QString> values = ini.SectionValues(files);
        QSet<QString> seen;
        for (const QString& key : ini.ReadSection(files)) {
            const QString name = values.value(key.toCaseFolded());
            if (seen.contains(name))
                continue;
            seen.insert(name);
            if (description.files.size() < MaxUpdateFiles && IsAcceptableUpdateName(name, targets))
                description.files << name;
            else if (description.refused.size() < MaxUpdateFiles)
                description.refused << name;
        }
    }
    QFile::remove(path);
    return description;
}
