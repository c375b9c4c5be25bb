// The program's folder globals, set once at start from the active Paths object; each folder ends with "/".
#pragma once

#include <QString>

class Paths;

extern QString DocumentsRoot;
extern QString ReportsFolder;
extern QString LayoutsFolder;
extern QString DriversFolder;
extern QString TracksFolder;
extern QString HelpFolder;
extern QString LanguageFolder;
extern QString SetupFolder;
extern QString ExampleFolder;
extern QString DataBaseFolder;
extern QString DatabaseFile; // DataBaseFolder + "Trelvik.ABS" (a file: no trailing "/")
extern QString SettingsFolder;

// Sets every folder global from `paths` (the documents root and the settings folder are made when missing).
void SetFolderGlobals(const Paths& paths);
