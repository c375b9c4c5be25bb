// The check for a newer version on the update server: fetches the version file and tells the user what it says.
#pragma once

#include <QString>

class HttpFetcher;
class MessageDialog;
class StatusText;

inline const QString VersionFilePath = QStringLiteral("/userfiles/update2/Trelvik.INF");

class VersionCheck
{
public:
    // `settingsFolder` ends with a separator; `programVersion` is the program's own file version.
    VersionCheck(HttpFetcher& fetcher, StatusText& status, MessageDialog& dialog, QString settingsFolder,
                 QString programVersion);

    // Starts the fetch in the background; its result is reported on this thread when it arrives.
    void Start();
    bool Running() const { return m_Running; }

    // The result of the fetch (the version file in the settings folder, or none when the fetch failed).
    void CopyDone(bool fetched);

private:
    HttpFetcher& m_Fetcher;
    StatusText& m_Status;
    MessageDialog& m_Dialog;
    QString m_SettingsFolder;
    QString m_ProgramVersion;
    bool m_Running = false;
};
