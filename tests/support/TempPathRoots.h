// The program's folder roots laid under one temporary folder, for tests of anything that uses `Paths`.
#pragma once

#include "model/files/Paths.h"

#include <QTemporaryDir>

// Roots under `dir`: the program in "bin/", the documents base "Documents", home "home", data
// home "data", the per-user temp base "usertmp", the installation "share/trelvik" and the desktop
// "Desktop". The program, documents, home and data-home folders exist; the rest are left for the
// test to make (or to leave missing).
struct TempPathRoots
{
    QTemporaryDir dir;
    PathRoots roots;

    TempPathRoots();
};
