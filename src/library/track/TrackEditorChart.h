// The track editor's chart: the shown track drawn from its integrated points, fitted at equal scale, with the
// labels that follow the rotation, and the picture a save keeps of it.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class ChartModel;
class TrackEditor;

// A chart set up to show a track: no scales, no margins, the window and chart in the scheme's
// background ("Black": black, else white), layer 2 joined to layer 1.
void SetupTrackChart(ChartModel& chart, const QString& scheme);

// Redraws the editor's shown track: attached labels turned with the rotation, the curve made anew with
// the options, every point of the integrated curve swapped and mirrored as asked, the range fitted at equal
// scale when the track has both width and height, the labels and the background placed. Nothing is drawn
// (the chart is emptied) while no track is shown.
void DrawEditorTrack(ChartModel& chart, TrackEditor& editor);

// The picture of a track for its file: a chart of `size` set up for `scheme`, the editor's track drawn in it.
QImage RenderTrackSnapshot(TrackEditor& editor, QSize size, const QString& scheme);
