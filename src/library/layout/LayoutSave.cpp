// The files a layout save writes: its pictures from the scratch screenshots and its layout file.
#include "library/layout/LayoutSave.h"
#include "model/text/Tr.h"

#include "library/layout/LayoutNames.h"

#include <QDir>
#include <QFile>

namespace LayoutSave {

QString ScratchName(bool screen)
{
    return screen ? QStringLiteral("Screenshot_scn") : QStringLiteral("Screenshot");
}

bool StorePictures(const QString& folder, const QString& name, bool screen, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!LayoutNames::IsSafe(name))
        return fail(Tr("\"%1\" is no layout name").arg(name));
    const QString scratch = ScratchName(screen);
    const QString picture = LayoutNames::Picture(folder, scratch);
    const QString thumbnail = LayoutNames::Thumbnail(folder, scratch);
    // Both scratch files are checked before anything is touched, so a missing scratch thumbnail
    // cannot fail the save after the layout's old picture is already gone.
    if (!QFile::exists(picture) || !QFile::exists(thumbnail))
        return fail(Tr("No screenshot was taken for the layout \"%1\"").arg(name));
    const std::pair<QString, QString> moves[] = {{picture, LayoutNames::Picture(folder, name)},
                                                 {thumbnail, LayoutNames::Thumbnail(folder, name)}};
    // The picture goes first, then the thumbnail. A failure returns at once, and a move already
    // made in this loop stays as it is.
    for (const auto& [from, to] : moves) {
        QFile target(to);
        // QFile::rename does not overwrite an existing file, so an older picture of the layout has
        // to be removed first.
        if (target.exists() && !target.remove())
            return fail(Tr("%1 could not be replaced: %2").arg(to, target.errorString()));
        QFile source(from);
        // The scratch file is moved rather than copied, so after a successful save the scratch
        // pair is gone and the next save needs a new screenshot.
        if (!source.rename(to))
            return fail(Tr("%1 could not be written: %2").arg(to, source.errorString()));
    }
    return true;
}

bool WriteLayout(const QString& folder, const QString& name, const LayoutInfo* info, const ScreenLayout& setup,
                 QString* error)
{
    if (!LayoutNames::IsSafe(name)) {
        if (error)
            *error = Tr("\"%1\" is no layout name").arg(name);
        return false;
    }
    // The folder and its missing parents are made so that a first save into a new Layouts folder
    // can create its file. The result of mkpath is not checked here.
    QDir().mkpath(folder);
    // `error` is handed on to OpenToSave, and a failure there is returned as it is.
    std::optional<IniFile> ini = LayoutFile::OpenToSave(LayoutNames::LayoutFile(folder, name), error);
    if (!ini)
        return false;
    if (info) {
        LayoutFile::WriteInfo(*ini, *info);
    } else {
        // A layout is loaded only with its name and version: a file written without them gets the layout's name and
        // the default layout's version.
        const QString section = QStringLiteral("Layout");
        // Values the file already holds are kept, so rewriting a layout without `info` keeps its
        // stored name and version.
        if (!ini->ValueExists(section, QStringLiteral("Name")))
            ini->WriteString(section, QStringLiteral("Name"), name);
        if (!ini->ValueExists(section, QStringLiteral("Version")))
            ini->WriteString(section, QStringLiteral("Version"), QStringLiteral("1.0"));
    }
    // The setup comes after the "Layout" section, and both go to disk together through UpdateFile.
    LayoutFile::WriteSetup(*ini, setup);
    return ini->UpdateFile(error);
}

} // namespace LayoutSave
