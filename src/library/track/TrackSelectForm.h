// The track selection: the track library grid with each track's picture, the chosen track loaded into the map.
#pragma once

#include "library/track/TrackList.h"
#include "platform/grid/GridPosition.h"

#include <QDialog>

class Grid;
class QLabel;
class Session;
class TTrackMapForm;
class TrackWindowsHost;

class TTrackSelectForm : public QDialog
{
    Q_OBJECT
public:
    TTrackSelectForm(Session& session, TrackWindowsHost& host, QWidget* owner);
    ~TTrackSelectForm() override;

    // The map the chosen track is loaded into (made after this window).
    void SetTrackMap(TTrackMapForm* map) { m_Map = map; }

    Grid& TrackGrid() const { return *m_Grid; }
    QLabel* Picture() const { return m_Picture; }
    // The track of the focused row, or none.
    const TTrackFile* FocusedTrackFile() const { return m_FocusedTrackFile; }
    // The track chosen with "Select" (or a double click) in the last showing; empty when none.
    const QString& Chosen() const { return m_Chosen; }

    // Fills the track list from the Tracks folder and the grid from it, keeping the focused row.
    void ScanTrackFolder();
    // Focuses the first row of that track name; false when there is none.
    bool FocusTrack(const QString& name);
    // "Select": the focused track becomes the choice and the window closes with OK.
    void SelectFocused();
    // The Delete key: asks, then deletes the focused row's track (its file and picture) and scans again.
    void DeleteFocused();
    // "&Reset grid": the stored layout deleted, the default columns back at once, the folder scanned again.
    void ResetTrackGrid();

    // Loads track `name` of the Tracks folder into the session's reference track and the map: the file of
    // exactly that name, else one differing only in letter case. A missing track empties the selection
    // silently; a file that cannot be read changes nothing and says why. Once a lap file is open the track is
    // fitted to the reference lap. Returns the outcome.
    int LoadTrack(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupTrackGrid(bool deleteColumns);
    void FillTrackGrid();
    void FocusedRowChanged();
    QString LayoutFile() const;

    Session& m_Session;
    TrackWindowsHost& m_Host;
    TTrackMapForm* m_Map = nullptr;
    Grid* m_Grid = nullptr;
    QLabel* m_Picture = nullptr;
    TTrackList m_TrackList;
    TUpdListe m_Positions;
    const TTrackFile* m_FocusedTrackFile = nullptr;
    QString m_Chosen;
    bool m_TrackGridFirstShow = true;
};
