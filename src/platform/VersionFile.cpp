// Reading and removing the fetched version file.
#include "platform/VersionFile.h"

#include "model/text/Tr.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>

void RefuseNoUpdateFile(IniFile& ini)
{
    // The first refusal wins, so its reason is the one reported; the section check runs only on a
    // file not yet refused.
    if (ini.RefuseBinaryData() || ini.Refused())
        return;
    if (!ini.SectionExists(QStringLiteral("update")))
        ini.Refuse(Tr("it has no [update] section"));
}

std::optional<QString> ReadVersionFile(const QString& path, QString* refusal)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QString version;
    {
        // Scoped so the IniFile is destroyed before the file is removed below.
        IniFile ini(path);
        RefuseNoUpdateFile(ini);
        version = ini.ReadString(QStringLiteral("update"), QStringLiteral("newversion"), QString());
        if (refusal)
            *refusal = ini.RefusalText();
    }
    QFile::remove(path);
    return version;
}
