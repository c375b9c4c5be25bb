// The program's folder roots laid under one temporary folder.
#include "support/TempPathRoots.h"

#include <QDir>

// Only the program's folder "bin" and the documents, home and data folders are made; the per-user
// temp base, installation and desktop paths stay names until a test creates them.
TempPathRoots::TempPathRoots()
{
    roots.programFile = dir.filePath("bin/trelvik");
    roots.documentsBase = dir.filePath("Documents");
    roots.homeFolder = dir.filePath("home");
    roots.dataHome = dir.filePath("data");
    roots.userTempBase = dir.filePath("usertmp");
    roots.installData = dir.filePath("share/trelvik");
    roots.desktopFolder = dir.filePath("Desktop");
    for (const QString& folder : {dir.filePath("bin"), roots.documentsBase, roots.homeFolder, roots.dataHome})
        QDir().mkpath(folder);
}
