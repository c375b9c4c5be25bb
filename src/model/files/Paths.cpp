// Where Trelvik keeps its files: the Linux mapping of the program's folders, with injectable roots.
#include "model/files/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>
#include <unistd.h>

#ifndef TRELVIK_INSTALL_DATA_DIR
// Used only when the build gives no prefix; SystemRoots prefers TRELVIK_DATA_DIR or the share
// folder beside the program.
#define TRELVIK_INSTALL_DATA_DIR "/usr/local/share/trelvik"
#endif

namespace {

// The active roots of the process; empty until first asked for or set.
std::unique_ptr<Paths>& ActiveSlot()
{
    // Function-local static: made on first use and kept for the whole process.
    static std::unique_ptr<Paths> active;
    return active;
}

// `base` + `name` + "/" when that folder exists or can be made now; empty otherwise.
QString MakeFolder(const QString& base, const QString& name)
{
    // A blank base gives empty, so callers move on to their next fallback instead of making a
    // folder relative to the current directory.
    if (base.trimmed().isEmpty())
        return QString();
    const QString folder = WithTrailingSlash(base) + name;
    QFileInfo info(folder);
    // mkpath fails when something other than a folder already has that name.
    if (!info.isDir() && !QDir().mkpath(folder))
        return QString();
    // Checked again after mkpath, so only a folder that exists is returned.
    return QFileInfo(folder).isDir() ? WithTrailingSlash(folder) : QString();
}

} // namespace

QString WithTrailingSlash(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    QString result = folder;
    // "/a//" becomes "/a" and then "/a/"; "///" is chopped to "/", which already ends in a slash
    // and is returned as is.
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result == QLatin1String("/") ? result : result + QLatin1Char('/');
}

Paths::Paths(PathRoots roots) : m_Roots(std::move(roots)) {}

PathRoots Paths::SystemRoots(const QString& programFile)
{
    PathRoots roots;
    roots.programFile = programFile;
    // applicationFilePath needs an application object; without one, programFile stays empty and
    // ProgramFolder falls back to the current directory.
    if (roots.programFile.isEmpty() && QCoreApplication::instance())
        roots.programFile = QCoreApplication::applicationFilePath();
    roots.documentsBase = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    roots.homeFolder = QDir::homePath();
    roots.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The user id in the name gives each user a folder of their own in the shared temporary
    // directory; SettingsFolder still checks who owns it before using it.
    roots.userTempBase = QDir::tempPath() + QStringLiteral("/trelvik-") + QString::number(getuid());
    roots.desktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);

    const QString fromEnvironment = qEnvironmentVariable("TRELVIK_DATA_DIR");
    const QString besideProgram = roots.programFile.isEmpty()
        ? QString()
        : QFileInfo(roots.programFile).absolutePath() + QStringLiteral("/../share/trelvik");
    // Precedence: environment variable, then "../share/trelvik" beside the program if it is a
    // folder, then the built-in prefix.
    if (!fromEnvironment.isEmpty())
        roots.installData = fromEnvironment;
    else if (!besideProgram.isEmpty() && QFileInfo(besideProgram).isDir())
        roots.installData = QDir::cleanPath(besideProgram);
    else
        roots.installData = QStringLiteral(TRELVIK_INSTALL_DATA_DIR);
    return roots;
}

QString Paths::ProgramFolder() const
{
    if (m_Roots.programFile.isEmpty())
        return WithTrailingSlash(QDir::currentPath());
    return WithTrailingSlash(QFileInfo(m_Roots.programFile).absolutePath());
}

QString Paths::ProgramTempFolder() const
{
    const QString root = ProgramFolder();
    const QString tmp = MakeFolder(root, QStringLiteral("tmp"));
    // When "tmp/" cannot be made, files go straight into the program folder.
    return tmp.isEmpty() ? root : tmp;
}

QString Paths::DocumentsRoot() const
{
    // Each call runs MakeFolder again, so a removed "VELTRA" folder is made anew.
    QString folder = MakeFolder(m_Roots.documentsBase, QStringLiteral("VELTRA"));
    if (folder.isEmpty())
        folder = MakeFolder(m_Roots.homeFolder, QStringLiteral("VELTRA"));
    return folder.isEmpty() ? ProgramFolder() : folder;
}

QString Paths::SettingsFolder() const
{
    QString folder = MakeFolder(m_Roots.dataHome, QStringLiteral("VELTRA"));
    // Only tried when the data home gives nothing and a temporary base is set.
    if (folder.isEmpty() && !m_Roots.userTempBase.trimmed().isEmpty()) {
        const QString temp = WithTrailingSlash(m_Roots.userTempBase);
        if (QFileInfo(temp).isDir() || QDir().mkpath(temp)) {
            // Other users share the temporary folder: use ours only when we own it (not a
            // folder someone else made under our name), and keep it private.
            const QFileInfo info(temp.chopped(1)); // without the "/", so a link is seen as one
            if (info.isDir() && !info.isSymLink() && info.ownerId() == getuid()
                && QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                folder = temp;
        }
    }
    return folder.isEmpty() ? ProgramTempFolder() : folder;
}

QString Paths::InstallDataFolder() const
{
    return WithTrailingSlash(m_Roots.installData);
}

QString Paths::DesktopFolder() const
{
    return WithTrailingSlash(m_Roots.desktopFolder);
}

QString Paths::UpdateHandOverFolder() const
{
    // Built on SettingsFolder, so it follows that folder's fallbacks; "tmp_veltra/" itself is not
    // made here.
    return SettingsFolder() + QStringLiteral("tmp_veltra/");
}

QString Paths::Under(const char* name) const
{
    // The named subfolder is not made here; only the documents root is.
    return DocumentsRoot() + QLatin1String(name) + QLatin1Char('/');
}

QString Paths::FirstStartMarkerFolder() const
{
    return Under("VELTRA Data");
}
QString Paths::ReportsFolder() const
{
    return Under("Reports");
}
QString Paths::LayoutsFolder() const
{
    return Under("Layouts");
}
QString Paths::DriversFolder() const
{
    return Under("Drivers");
}
QString Paths::TracksFolder() const
{
    return Under("Tracks");
}
QString Paths::HelpFolder() const
{
    return Under("Help");
}
QString Paths::LanguageFolder() const
{
    return Under("Language");
}
QString Paths::SetupFolder() const
{
    return Under("Setup");
}
QString Paths::ExampleFolder() const
{
    return Under("Example");
}
QString Paths::DataBaseFolder() const
{
    return Under("DataBase");
}
QString Paths::DatabaseFile() const
{
    return DataBaseFolder() + QStringLiteral("Trelvik.ABS");
}

const Paths& Paths::Active()
{
    auto& slot = ActiveSlot();
    // The first call with nothing set takes the machine's roots.
    if (!slot)
        slot = std::make_unique<Paths>(SystemRoots());
    return *slot;
}

void Paths::SetActive(const Paths& paths)
{
    // A copy is stored, so the caller's object need not outlive it.
    ActiveSlot() = std::make_unique<Paths>(paths);
}

// Calling Active() here makes the system roots first if nothing was set, so there is always
// something to restore.
ScopedActivePaths::ScopedActivePaths(const Paths& paths) : m_Previous(Paths::Active().Roots())
{
    Paths::SetActive(paths);
}

ScopedActivePaths::~ScopedActivePaths()
{
    // Restores a new object built from the saved roots.
    Paths::SetActive(Paths(m_Previous));
}
