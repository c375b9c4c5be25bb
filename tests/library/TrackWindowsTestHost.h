// A main window stand-in for the track window tests: scripted dialogs, recorded status and requests, a temporary
// Tracks folder, and a session with slots filled from lap file sets on disk.
#pragma once

#include "library/track/TrackWindowsHost.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageDialog.h"
#include "support/StatusRecorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

class TrackWindowsTestHost : public TrackWindowsHost
{
public:
    TrackWindowsTestHost() { QDir().mkpath(dir.path() + "/Tracks"); }

    StatusText& Status() override { return status; }
    MessageDialog& Dialog() override { return dialog; }
    FileDialog& Files() override { return files; }
    QString ColorScheme() const override { return scheme; }
    QString TracksFolder() const override { return dir.path() + "/Tracks/"; }
    QString SettingsFolder() const override { return dir.path() + "/"; }
    void NotImplemented() override { ++notImplemented; }
    void SendCursorToViews(int point) override { sentPoints.push_back(point); }
    void MagnifyCursor(int x100, int y100) override { magnified.push_back({x100, y100}); }
    void MagnifyScale(Chart& chart) override { magnifiedCharts.push_back(&chart); }
    void MagnifierOpaque(bool opaque) override { magnifierOpaque.push_back(opaque); }
    bool LapsPanelSliding() const override { return sliding; }
    void ShowTrackSelection() override { ++selections; }
    void ShowTrackManager() override { ++managers; }
    void TrackMapShown(bool shown) override { mapShown.push_back(shown); }
    std::pair<uint32_t, uint32_t> TrackDataColours() const override { return {0x0000FF, 0x00FF00}; }

    // Opens a lap file set into a session slot as the driver slots do (lap file, g-force file, viewed lap).
    static void OpenSlot(Session& session, int slot, const QString& lapFile)
    {
        session.RenewSlotObjects(slot);
        DriverSlot* s = session.Slot(slot);
        ASSERT_TRUE(s->LapFile->LoadFile(lapFile));
        Fft fft;
        s->GfcFile->LoadFile(QString(lapFile).replace(".lap", ".gfc"), fft, uint16_t(s->LapFile->m_LastLap + 1));
        s->FileName = lapFile;
        s->Open = true;
        session.RecomputeOpenDriverCount();
        session.SetSelectedDriver(slot);
    }

    QTemporaryDir dir;
    StatusRecorder status;
    ScriptedMessageDialog dialog;
    ScriptedFileDialog files;
    QString scheme = QStringLiteral("Blue");
    int notImplemented = 0, selections = 0, managers = 0;
    std::vector<int> sentPoints;
    std::vector<std::pair<int, int>> magnified;
    std::vector<Chart*> magnifiedCharts; // every chart the mouse entered
    std::vector<bool> mapShown;
    std::vector<bool> magnifierOpaque; // each switch of the magnifier's see-through drawing
    bool sliding = false; // the laps panel is sliding
    SessionNotifier notifier;
    Session session{notifier};
};
