// Listing the layouts that have both pictures (and the files that are no layouts), the picker's pages, and deleting
// a layout's files.
#include "library/layout/LayoutList.h"
#include "model/text/Tr.h"

#include "library/layout/LayoutFile.h"
#include "library/layout/LayoutNames.h"
#include "model/files/FileNames.h"
#include "model/files/StdRutines.h"

#include <QFile>
#include <QFileInfo>

QStringList ListLayoutFiles(const QString& folder)
{
    // Stops once LayoutListMax names are gathered, in the order GetFolderContent returns them.
    QStringList listed;
    for (const QString& name : TStdRutines::GetFolderContent(folder)) {
        if (listed.size() >= LayoutListMax)
            break;
        if (!HasExt(name, LayoutNames::Extension()))
            continue;
        const QString base = LayoutNames::NameOfFile(name);
        const bool pictures = QFileInfo::exists(LayoutNames::Thumbnail(folder, base))
            && QFileInfo::exists(LayoutNames::Picture(folder, base));
        // A name ending in "SBar" plus the extension is taken as a bar-state file.
        const bool barState = name.endsWith(QStringLiteral("SBar") + LayoutNames::Extension(), Qt::CaseInsensitive);
        // Listed: any file with both pictures, and a file without them that is no bar-state file
        // and that OpenToLoad refuses; a loadable layout without pictures stays out.
        if (pictures || (!barState && !LayoutFile::Problem(LayoutNames::InFolder(folder, name, QString())).isEmpty()))
            listed.append(name);
    }
    return listed;
}

LayoutPanelPosition LayoutPositionOf(int n)
{
    // n counts from 1; the page counts from 0 and the place on it from 1, so n = LayoutsPerPage +
    // 1 gives page 1, place 1.
    if (n < 1)
        return {};
    const int page = (n - 1) / LayoutsPerPage;
    return {page, n - page * LayoutsPerPage};
}

int LayoutLastPage(int count)
{
    // No layouts still give page 0.
    return count < 1 ? 0 : (count - 1) / LayoutsPerPage;
}

int LayoutsOnPage(int page, int count)
{
    const int first = page * LayoutsPerPage;
    if (page < 0 || first >= count)
        return 0;
    // The last page holds the rest: with count = LayoutsPerPage + 2, page 1 holds 2.
    return std::min(LayoutsPerPage, count - first);
}

bool DeleteLayoutFiles(const QString& folder, const QString& name, QString* error)
{
    if (!LayoutNames::IsSafe(name)) {
        if (error)
            *error = Tr("\"%1\" is no layout name").arg(name);
        return false;
    }
    QStringList paths = {LayoutNames::LayoutFile(folder, name), LayoutNames::Thumbnail(folder, name),
                         LayoutNames::Picture(folder, name)};
    // The bar state of "x" shares its file name with a layout named "xSBar": a file that is a listed layout of its
    // own stays.
    const QString barLayout = name + QStringLiteral("SBar");
    if (!(QFileInfo::exists(LayoutNames::Thumbnail(folder, barLayout))
          && QFileInfo::exists(LayoutNames::Picture(folder, barLayout))))
        paths.append(LayoutNames::BarFile(folder, name));
    // Every path is tried even after a failure; a file that is not there counts as deleted, and
    // error keeps the last failure.
    bool ok = true;
    for (const QString& path : paths) {
        QFile file(path);
        if (file.exists() && !file.remove()) {
            ok = false;
            if (error)
                *error = Tr("%1 could not be deleted: %2").arg(path, file.errorString());
        }
    }
    return ok;
}
