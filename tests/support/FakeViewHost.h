// A session over three in-memory driver slots whose viewing laps are filled with synthetic channels, recording
// loads, and a view host that records what the windows ask of the main window.
#pragma once

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "support/StatusRecorder.h"
#include "views/ViewHost.h"
#include "views/ViewReceiver.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <set>

// Loading a lap records it and fills its display channels from a function instead of a lap file.
class FakeSession : public Session
{
public:
    using Session::Session;

    QStringList log; // "load s:l" for every lap loaded
    bool logLoads = true;
    bool logFills = false; // also "fill s:l" for every lap's channels filled
    // Fills the display channels of a loaded lap; the default gives value lap * 100 + sample.
    std::function<void(int slot, int lap, TViewingLap& view)> fill;
    int samples = 10;
    // The slots hold real lap files: loads are recorded and then done as the session does them.
    bool realLoads = false;

    void SetViewLap(int s, int lap) override
    {
        if (logLoads)
            log << QStringLiteral("load %1:%2").arg(s).arg(lap);
        if (realLoads)
            return Session::SetViewLap(s, lap);
        if (TViewingLap* v = DriverViewingLap(s))
            v->m_LapNumber = uint16_t(lap);
    }
    // Channels without the track: here the same as a full load, so every load is recorded alike.
    void LoadLapChannels(int s, int lap) override
    {
        if (realLoads) {
            if (logLoads)
                log << QStringLiteral("load %1:%2").arg(s).arg(lap);
            return Session::LoadLapChannels(s, lap);
        }
        SetViewLap(s, lap);
        UpdateViewData(s, lap);
    }
    void UpdateViewData(int s, int lap) override
    {
        if (realLoads)
            return Session::UpdateViewData(s, lap);
        TViewingLap* v = DriverViewingLap(s);
        if (!v)
            return;
        if (logFills)
            log << QStringLiteral("fill %1:%2").arg(s).arg(lap);
        if (fill) {
            fill(s, lap, *v);
            return;
        }
        for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
            v->m_GraphData[size_t(ch)].SetSize(uint32_t(samples));
            for (int i = 0; i < samples; ++i)
                v->m_GraphData[size_t(ch)].SetValue(uint32_t(i), float(lap * 100 + i));
        }
    }
};

class FakeViewHost : public ViewHost
{
public:
    SessionNotifier notifier;
    FakeSession session{notifier};
    QStringList& log = session.log;
    std::function<void(int slot, int lap, TViewingLap& view)>& fill = session.fill;
    int& samples = session.samples;

    std::map<QString, bool> popupDown; // graph popup commands held down
    std::map<QString, bool> popupEnabled; // graph popup commands last enabled or disabled
    int dataTableUpdates = 0;
    std::vector<GraphWindowSettings> shownSettings; // what the ribbon was told at each activation
    QStringList magnified; // "x100,y100" for every magnifier message
    std::vector<Chart*> magnifiedCharts; // every chart the mouse entered
    std::function<bool(QString&)> editLabel; // the label dialog; none: cancelled
    bool useLines = true;
    QString readoutX, readoutY; // the status bar's read-outs as last set
    bool readoutsShown = false;
    int popupsOpened = 0;
    int activeGraph = 0; // as last reported to the main window
    StatusRecorder status;
    std::vector<ViewReceiver*> receivers;

    // Opens slot `s` with `laps` laps and nothing checked.
    void Open(int s, int laps)
    {
        DriverSlot* slot = session.Slot(s);
        slot->LapFile = std::make_unique<TLapFile>();
        slot->LapFile->m_LastLap = uint16_t(laps);
        slot->ViewingLap->m_RefTrack.m_AdjustedDistanceResolution = 0.5f;
        slot->Open = true;
        session.RecomputeOpenDriverCount();
        session.Laps().SizeForLaps(s, laps);
    }
    // The slot's checked laps are exactly these.
    void Check(int s, std::initializer_list<int> laps) { Check(s, std::set<int>(laps)); }
    void Check(int s, const std::set<int>& laps)
    {
        session.Laps().UncheckAll(s);
        for (int lap : laps)
            session.Laps().SetLapChecked(s, lap, true);
        session.Laps().SetCheckedLapCount(s, session.Laps().Recount(s));
    }
    void Highlight(int s, int lap)
    {
        session.Laps().SetHighlightedLap(s, lap);
        session.Laps().SetHighLightDriver(s);
    }
    TLapFile& LapFile(int s) { return *session.Slot(s)->LapFile; }
    TViewingLap& View(int s) { return *session.Slot(s)->ViewingLap; }

    // ViewHost.
    bool MultiGraphShown() const override { return false; }
    void DrawMultiGraph(int) override {}
    bool MoveHighlighted() const override { return false; }
    bool ShowPercent() const override { return false; }
    int MarkSel() const override { return 0; }
    bool UseLines() const override { return useLines; }
    bool TyreButtonDown(int) const override { return true; }
    QString TyreCaption(int tyre) const override
    {
        static const char* const names[] = {"FR", "FL", "RR", "RL"};
        return tyre >= 0 && tyre < 4 ? QString::fromLatin1(names[tyre]) : QString();
    }
    QString ColorScheme() const override { return QStringLiteral("Blue"); }
    std::vector<ViewReceiver*> ChildReceivers() override { return receivers; }
    void SetAxisReadouts(const QString& x, const QString& y) override
    {
        readoutX = x;
        readoutY = y;
    }
    void ShowAxisReadouts() override { readoutsShown = true; }
    void OpenGraphPopup(QPoint) override { ++popupsOpened; }
    StatusText* Status() override { return &status; }
    bool PopupDown(const QString& name) const override
    {
        const auto it = popupDown.find(name);
        return it != popupDown.end() && it->second;
    }
    void SetPopupDown(const QString& name, bool down) override { popupDown[name] = down; }
    void SetPopupEnabled(const QString& name, bool enabled) override { popupEnabled[name] = enabled; }
    void UpdateDataTable() override { ++dataTableUpdates; }
    bool EditLabelCaption(QString& caption) override { return editLabel && editLabel(caption); }
    void MagnifyCursor(int x100, int y100) override { magnified << QStringLiteral("%1,%2").arg(x100).arg(y100); }
    void MagnifyScale(Chart& chart) override { magnifiedCharts.push_back(&chart); }
    MessageDialog* Dialog() override { return nullptr; }
    void EnableGraphCommands(bool) override {}
    void EnableSmoothingCommands(bool) override {}
    void ShowGraphSettings(const GraphWindowSettings& settings) override { shownSettings.push_back(settings); }
    void ReleaseButton(const QString&) override {}
    void ActiveWindowChanged(int graphChannel, int) override { activeGraph = graphChannel; }
    void NotImplemented() override {}
};
