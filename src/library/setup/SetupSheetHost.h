// What the setup sheets, the driver manager and the save-lap dialog need from the main window, and what they share.
#pragma once

#include <QString>

class Clock;
class DriverDirectory;
class FileDialog;
class MessageDialog;
class Session;

// The main window's services for the sheets (all pure virtual: a missing connection fails to compile).
class SetupSheetHost
{
public:
    virtual ~SetupSheetHost() = default;
    // The slot's name button in the driver bar shows `text`; the third band of the slot's screen tip the lap file
    // name `screenTipFileName`.
    virtual void SetDriverNameButton(int slot, const QString& text, const QString& screenTipFileName) = 0;
    // Makes `slot` the selected one, its name button pressed (the caption's rule for an unselected slot 1).
    virtual void SelectDriver(int slot) = 0;
    // The main window's colour scheme name ("Blue", "Black", "Silver").
    virtual QString ColourSchemeName() const = 0;
    // The words of the key "Bottom" of the templates' section "Camber": the interface language's first, then
    // those of the other languages the program ships.
    virtual QStringList CamberBottomKeys() const = 0;
    // A template was loaded into a sheet: the setup comparison follows.
    virtual void SetupTemplateLoaded() = 0;
};

// The folders the windows read and write, each ending with "/".
struct SetupFolders
{
    QString documents; // where a save dialog starts when a slot has no last file
    QString settings; // "backup.set", the download's "received.*"
    QString setup; // the templates
    QString tracks; // "*.vtr" and their ".jpg" pictures
    QString drivers; // "*.vdr"
};

// Everything the setup sheets, the driver manager and the save-lap dialog are made with.
struct SetupSheetContext
{
    Session& session;
    DriverDirectory& drivers;
    MessageDialog& dialog;
    FileDialog& fileDialog;
    const Clock& clock;
    SetupSheetHost& host;
    SetupFolders folders;
};
