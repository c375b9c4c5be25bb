// The "Lap Timing" and "Logged Data" export commands: the selected slot's laps to a spreadsheet the user names.
#pragma once

#include "app/export/SpreadsheetExport.h"

#include <QString>

#include <functional>

class FileDialog;
class MessageDialog;
class Session;
class StatusText;

class SpreadsheetExportCommands
{
public:
    SpreadsheetExportCommands(Session& session, FileDialog& files, MessageDialog& dialog, StatusText& status)
        : m_Session(session), m_Files(files), m_Dialog(dialog), m_Status(status)
    {}

    // Called once per lap of the logged-data export (lap, last lap); the main window keeps itself drawn there.
    std::function<void(int lap, int lastLap)> progress;

    // ExportTimingToolBtnClick and ExportLoggedDataToolBtnClick: nothing without a selected open slot whose lap file
    // has laps; else the save dialog proposes the lap file's name with "_SplitTimes.xlsx" or "_LogData.xlsx", asks
    // before replacing a file, and the export runs with its status messages. True when a file was written.
    bool ExportTiming();
    bool ExportLoggedData();

    // The name proposed for a lap file: its name without the extension, plus `suffix`.
    static QString ProposedFileName(const QString& lapFileName, const QString& suffix);

private:
    QString AskFileName(const QString& suffix);
    bool Finish(const SpreadsheetExportResult& result);
    int ExportableSlot() const;

    Session& m_Session;
    FileDialog& m_Files;
    MessageDialog& m_Dialog;
    StatusText& m_Status;
};
