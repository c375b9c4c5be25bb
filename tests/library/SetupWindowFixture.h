// What the setup sheet and driver window tests share: a session, the driver list, scripted dialogs, a host that
// records, and the folders under one temporary folder.
#pragma once

#include "library/driver/DriverDirectory.h"
#include "library/setup/SetupSheetHost.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "support/FakeClock.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <map>

// The main window as the sheets see it, recording what they ask of it.
class RecordingSetupHost : public SetupSheetHost
{
public:
    std::map<int, QString> nameButtons; // slot -> text
    std::map<int, QString> screenTips; // slot -> lap file name
    std::vector<int> selections;
    int templatesLoaded = 0;
    QString scheme = QStringLiteral("Blue");
    QStringList camberBottomKeys = {QStringLiteral("Bottom")};

    void SetDriverNameButton(int slot, const QString& text, const QString& screenTipFileName) override
    {
        nameButtons[slot] = text;
        screenTips[slot] = screenTipFileName;
    }
    void SelectDriver(int slot) override { selections.push_back(slot); }
    QString ColourSchemeName() const override { return scheme; }
    QStringList CamberBottomKeys() const override { return camberBottomKeys; }
    void SetupTemplateLoaded() override { ++templatesLoaded; }
};

struct SetupWindowFixture
{
    QTemporaryDir dir;
    SessionNotifier notifier;
    Session session{notifier};
    DriverDirectory drivers{Folder("Drivers")};
    ScriptedMessageDialog dialog;
    ScriptedFileDialog files;
    FakeClock clock{QDateTime(QDate(2024, 5, 17), QTime(14, 30, 0))};
    RecordingSetupHost host;
    SetupSheetContext context{
        session,
        drivers,
        dialog,
        files,
        clock,
        host,
        {Folder("Documents"), Folder("Settings"), Folder("Setup"), Folder("Tracks"), Folder("Drivers")}};
    QWidget owner;

    // `name` under the temporary folder, made, ending with "/".
    QString Folder(const QString& name) const
    {
        QDir().mkpath(dir.filePath(name));
        return dir.filePath(name) + QLatin1Char('/');
    }
};
