// The main window's side of the track windows: their services, the track commands, the map's messages and settings.
#pragma once

#include "app/MainForm.h"
#include "library/track/TrackWindowsHost.h"
#include "views/ViewReceiver.h"

#include <QString>

struct TrelvikSettings;
struct CommandState;

class TMainForm::TrackWindows : public TrackWindowsHost
{
public:
    explicit TrackWindows(TMainForm& form);
    ~TrackWindows() override;

    // Makes the three track windows in the start-up order and connects them.
    TTrackWindowMakers Makers();

    // The ribbon of the track manager or the track map when `window` is one of them (F1 looks up its commands).
    const CommandBar* RibbonOf(const QWidget* window) const;
    // The map as a receiver of the children's messages, while the "Track Map" command is down.
    ViewReceiver* MapReceiver();
    // A dropped ".gfc" file: loaded into the track manager, which is then shown modally.
    void LoadGfcFile(const QString& fileName);
    // The track selection command: the dialog, then the chosen track loaded.
    void SelectTrack();
    // Commands of the track windows named in the slot sequences ("UseDriver1Btn" ..); false for other names.
    bool ApplyCommand(const QString& name, bool enabled);
    // The track map's channel buttons shown or hidden as the open lap files logged them.
    void ApplyMapChannelCommands(const CommandState& state);
    // The channel set-up was read or applied: the map's data colours follow.
    void ChannelsChanged();
    void ApplySettings(const TrelvikSettings& settings);
    void GatherSettings(TrelvikSettings& settings) const;

    // TrackWindowsHost
    StatusText& Status() override;
    MessageDialog& Dialog() override;
    FileDialog& Files() override;
    QString ColorScheme() const override;
    QString TracksFolder() const override;
    QString SettingsFolder() const override;
    void NotImplemented() override;
    void SendCursorToViews(int point) override;
    void MagnifyCursor(int x100, int y100) override;
    void MagnifyScale(Chart& chart) override;
    void MagnifierOpaque(bool opaque) override;
    bool LapsPanelSliding() const override;
    void ShowTrackSelection() override;
    void ShowTrackManager() override;
    void TrackMapShown(bool shown) override;
    std::pair<uint32_t, uint32_t> TrackDataColours() const override;

private:
    class MapMessages;

    TMainForm& m_Form;
    std::unique_ptr<MapMessages> m_MapMessages;
};
