// Reading and removing the fetched version file.
#include "platform/VersionFile.h"

#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>

std::optional<QString> ReadVersionFile(const QString& path, QString* refusal)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QString version;
    {
        const IniFile ini(path);
        version = ini.ReadString(QStringLiteral("update"), QStringLiteral("newversion"), QString());
        if (refusal)
            *refusal = ini.RefusalText();
    }
    QFile::remove(path);
    return version;
}
