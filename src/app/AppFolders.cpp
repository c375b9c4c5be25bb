// The program's folder globals.
#include "app/AppFolders.h"

#include "model/files/Paths.h"

// These namespace-scope strings stay empty until SetFolderGlobals runs, so code reading them
// earlier sees "".
QString DocumentsRoot;
QString ReportsFolder;
QString LayoutsFolder;
QString DriversFolder;
QString TracksFolder;
QString HelpFolder;
QString LanguageFolder;
QString SetupFolder;
QString ExampleFolder;
QString DataBaseFolder;
QString DatabaseFile;
QString SettingsFolder;

// Each call overwrites all twelve globals from `paths` in one pass, so a second Paths object
// replaces every value and none of the earlier ones survive.
void SetFolderGlobals(const Paths& paths)
{
    DocumentsRoot = paths.DocumentsRoot();
    ReportsFolder = paths.ReportsFolder();
    LayoutsFolder = paths.LayoutsFolder();
    DriversFolder = paths.DriversFolder();
    TracksFolder = paths.TracksFolder();
    HelpFolder = paths.HelpFolder();
    LanguageFolder = paths.LanguageFolder();
    SetupFolder = paths.SetupFolder();
    ExampleFolder = paths.ExampleFolder();
    DataBaseFolder = paths.DataBaseFolder();
    DatabaseFile = paths.DatabaseFile();
    SettingsFolder = paths.SettingsFolder();
}
