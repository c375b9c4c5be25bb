// A view host over three in-memory driverSlots whose viewing laps are filled with synthetic channels, recording loads.
#pragma once

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "views/ViewHost.h"
#include "views/ViewReceiver.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <set>

// Stands in for the application: accessors answer only for slots 1 to 3 and only while a slot is
// open, and loads, popup states, dialogs and magnifier messages are recorded in public fields for
// tests to inspect.
class FakeViewHost : public ViewHost
{
public:
    struct Slot
    {
        bool open = false;
        TLapFile lapFile;
        TViewingLap view;
        std::set<int> checked;
        int highlighted = 0;
    };
    // Four entries so a slot number can index directly; the accessors use 1 to 3 and never entry
    // 0.
    std::array<Slot, 4> driverSlots;
    QStringList log; // "load s:l" for every lap loaded
    bool timeAxis = false;
    double graphOffset = 0;
    std::map<QString, bool> popupDown; // graph popup commands held down
    std::map<QString, bool> popupEnabled; // graph popup commands last enabled or disabled
    int dataTableUpdates = 0;
    std::vector<GraphWindowSettings> shownSettings; // what the ribbon was told at each activation
    QStringList magnified; // "x100,y100" for every magnifier message
    // EditLabelCaption reports a cancel when this is unset; otherwise the callback may rewrite the
    // caption in place and its result is the dialog's OK.
    std::function<bool(QString&)> editLabel; // the label dialog; none: cancelled
    bool useLines = true;
    std::vector<ViewReceiver*> receivers;
    // Fills one display channel of a loaded lap; the default gives value lap * 100 + sample.
    std::function<void(int slot, int lap, TViewingLap& view)> fill;
    int samples = 10;

    // Opens slot `s` with `laps` laps.
    void Open(int s, int laps)
    {
        // m_LastLap holds the lap count; 0.5 m per sample puts sample i at x = i × 0.5 on a
        // distance axis, which the drawing tests rely on.
        driverSlots[size_t(s)].open = true;
        driverSlots[size_t(s)].lapFile.m_LastLap = uint16_t(laps);
        driverSlots[size_t(s)].view.m_RefTrack.m_AdjustedDistanceResolution = 0.5f;
    }

    // Returns the highest open slot number, not how many are open: with slots 1 and 3 open the
    // result is 3.
    int OpenDriverCount() const override
    {
        int n = 0;
        for (int s = 1; s <= 3; ++s)
            if (driverSlots[size_t(s)].open)
                n = s;
        return n;
    }
    const TLapFile* DriverLapFile(int s) const override
    {
        return s >= 1 && s <= 3 && driverSlots[size_t(s)].open ? &driverSlots[size_t(s)].lapFile : nullptr;
    }
    TViewingLap* DriverViewingLap(int s) override
    {
        return s >= 1 && s <= 3 && driverSlots[size_t(s)].open ? &driverSlots[size_t(s)].view : nullptr;
    }
    bool LapChecked(int s, int lap) const override
    {
        return s >= 1 && s <= 3 && driverSlots[size_t(s)].checked.count(lap) > 0;
    }
    int CheckedLapCount(int s) const override
    {
        return s >= 1 && s <= 3 ? int(driverSlots[size_t(s)].checked.size()) : 0;
    }
    int HighlightedLap(int s) const override { return s >= 1 && s <= 3 ? driverSlots[size_t(s)].highlighted : 0; }
    // Each load is logged before the lap number changes, so tests can compare the log to see
    // exactly which laps a draw or drag loaded.
    void SetViewLap(int s, int lap) override
    {
        log << QStringLiteral("load %1:%2").arg(s).arg(lap);
        driverSlots[size_t(s)].view.m_LapNumber = uint16_t(lap);
    }
    // A `fill` callback replaces the default entirely; without one every display channel gets
    // `samples` values of lap × 100 + sample, so lap 2 sample 4 reads 204.
    void UpdateViewData(int s, int lap) override
    {
        TViewingLap& v = driverSlots[size_t(s)].view;
        if (fill) {
            fill(s, lap, v);
            return;
        }
        for (int ch = 0; ch < kDisplayChannelCount; ++ch) {
            v.m_GraphData[size_t(ch)].SetSize(uint32_t(samples));
            for (int i = 0; i < samples; ++i)
                v.m_GraphData[size_t(ch)].SetValue(uint32_t(i), float(lap * 100 + i));
        }
    }
    bool TimeAxis() const override { return timeAxis; }
    double GraphOffset() const override { return graphOffset; }
    void SetGraphOffset(double offset) override { graphOffset = offset; }
    // A command never set reads as not down.
    bool PopupDown(const QString& name) const override
    {
        const auto it = popupDown.find(name);
        return it != popupDown.end() && it->second;
    }
    void SetPopupDown(const QString& name, bool down) override { popupDown[name] = down; }
    void SetPopupEnabled(const QString& name, bool enabled) override { popupEnabled[name] = enabled; }
    void UpdateDataTable() override { ++dataTableUpdates; }
    void ShowGraphSettings(const GraphWindowSettings& settings) override { shownSettings.push_back(settings); }
    bool EditLabelCaption(QString& caption) override { return editLabel && editLabel(caption); }
    void MagnifyCursor(int x100, int y100) override { magnified << QStringLiteral("%1,%2").arg(x100).arg(y100); }
    bool UseLines() const override { return useLines; }
    std::vector<ViewReceiver*> ChildReceivers() override { return receivers; }
    QString DriverName(int s) const override { return QStringLiteral("Driver%1").arg(s); }
};
