// A session with a main-window stand-in for the driver slots and lap lists that records what they ask of it.
#pragma once

#include "app/DriverSlots.h"
#include "app/LapList.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"

#include <QObject>
#include <QString>

#include <map>
#include <vector>

class RecordingSlotsHost : public DriverSlotsHost, public LapListHost
{
public:
    SessionNotifier notifier;
    Session session{notifier};

    // Driver slots.
    int panelWidth = 0;
    std::map<int, QString> labels;
    int waitCursorDepth = 0;
    // Session announcements: slots whose checked laps were to be drawn, slots emptied, track refits.
    std::vector<int> drawn;
    std::vector<int> cleared;
    int refits = 0;
    // Lap lists.
    bool navigationShown = false;
    std::map<int, QString> driverLap; // slot -> lap caption as ShowDriverLap would show it
    int popups = 0;

    // The views start on the time axis, so that a file without a wheel sensor asks nothing.
    RecordingSlotsHost()
    {
        session.SetTimeAxis(true);
        QObject::connect(&notifier, &SessionNotifier::LapsChecked, &notifier, [this](int s) { drawn.push_back(s); });
        QObject::connect(&notifier, &SessionNotifier::SlotClosed, &notifier, [this](int s) { cleared.push_back(s); });
        QObject::connect(&notifier, &SessionNotifier::ReferenceTrackChanged, &notifier, [this] { ++refits; });
    }

    // DriverSlotsHost.
    void SetWaitCursor(bool wait) override { waitCursorDepth += wait ? 1 : -1; }
    void SetFileLabel(int slot, const QString& text, const QString&, uint32_t) override { labels[slot] = text; }
    void PressDriverButton(int) override {}
    void SetLapsPanelWidth(int width, bool) override { panelWidth = width; }
    void LockDriverBar(bool) override {}
    void DocumentChanged(const QString&, const QString&, bool) override {}
    void ApplyCommandState(const CommandState&) override {}
    void ApplyReportCommands(bool) override {}
    void ApplyChannelCommands(const ChannelCommandResult&) override {}
    void ApplyDriverInfo(int, const DriverInfoCaptions&) override {}
    void ClearDriverCaptions(int) override {}
    void SetLapSpinEdit(int) override {}
    void UpdateCompareLapList(int, const TLapFile&) override {}
    void LoadSetupFromLapFile(int, TLapFile&) override {}
    void SaveSetupToLapFile(int, TLapFile&) override {}
    void HideSetupSheet(int) override {}
    void LoadGfcIntoTrackManager(const QString&) override {}

    // LapListHost.
    bool SlotEmpty(int slot) const override
    {
        const auto it = labels.find(slot);
        return it == labels.end() ? !session.SlotOpen(slot) : it->second == NoFileText();
    }
    void ShowDriverLap(int slot, uint16_t lap) override { driverLap[slot] = lap ? QString::number(lap) : "???"; }
    void ShowLapNavigation() override { navigationShown = true; }
    void HideLapNavigation() override { navigationShown = false; }
    bool LapNavigationShown() const override { return navigationShown; }
    void ScrollTablesToLap(int, uint16_t) override {}
    void DistributionChartLap(int, uint16_t) override {}
    void EndCtrlPan() override {}
    void OpenLapsPopup(int) override { ++popups; }
    void ListChanged(int) override {}
};
