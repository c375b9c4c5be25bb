// The program's command line: which lap files it names and into which driver slot each goes.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct TCommandLineFile
{
    int Slot = 0; // driver slot 1 to 3
    QString FileName; // full path of the lap file
};

// True for an argument that is an option rather than a file: "/NoStartCheck" (accepted and ignored here; any letter
// case) and anything starting with "-".
bool IsCommandLineOption(const QString& argument);

// The lap files of the command line (arguments after the program name), filling driver slots 1, 2, 3 upward in
// their order. Options take no slot, nor do arguments that are not lap files (".lap" in any letter case). More than
// three file arguments open nothing. A bare file name (no folder) is taken from documentsRoot.
std::vector<TCommandLineFile> CommandLineLapFiles(const QStringList& arguments, const QString& documentsRoot);
