// Layout file names: side files, safe names and the numbering of screenshot names.
#include "library/layout/LayoutNames.h"

#include "model/files/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace LayoutNames {

QString Extension()
{
    return QStringLiteral(".lay");
}

QString DefaultName()
{
    return QStringLiteral("default");
}

bool IsSafe(const QString& name)
{
    return IsSafeUserFileName(name);
}

QString InFolder(const QString& folder, const QString& name, const QString& suffix)
{
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path + name + suffix;
}

QString LayoutFile(const QString& folder, const QString& name)
{
    return InFolder(folder, name, Extension());
}

QString BarFile(const QString& folder, const QString& name)
{
    return InFolder(folder, name, QStringLiteral("SBar.lay"));
}

QString Picture(const QString& folder, const QString& name)
{
    return InFolder(folder, name, QStringLiteral(".bmp"));
}

QString Thumbnail(const QString& folder, const QString& name)
{
    return InFolder(folder, name, QStringLiteral("_tn.bmp"));
}

QString NameOfFile(const QString& fileName)
{
    return QFileInfo(ChangeExt(fileName, QString())).fileName();
}

} // namespace LayoutNames

bool LayoutPictureExists(const QString& fileNameWithoutExtension)
{
    return QFileInfo::exists(fileNameWithoutExtension + QStringLiteral(".jpg"))
        || QFileInfo::exists(fileNameWithoutExtension + QStringLiteral(".bmp"));
}

QString MakeLayoutFileName(const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    const QString marker = QStringLiteral("%D");
    if (!name.contains(marker, Qt::CaseInsensitive))
        return LayoutNames::InFolder(folder, name, QString());
    // The numbers run until one is free; a folder cannot hold this many pictures, so the bound is never the answer
    // unless something else is wrong, and then the last name tried is as good as any.
    constexpr int kLastNumber = 99999;
    QString numbered;
    for (int n = 1; n <= kLastNumber; ++n) {
        QString numberedName = name;
        numberedName.replace(marker, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), Qt::CaseInsensitive);
        numbered = LayoutNames::InFolder(folder, numberedName, QString());
        if (!LayoutPictureExists(numbered))
            break;
    }
    return numbered;
}
