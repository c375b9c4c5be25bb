// Pictures of the program's windows for reports: the interface the main window implements, and which window each
// picture field of the graph data set names.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

enum class ReportPictureKind {
    Graph, // the graph window of channel `number`
    TrackMap, // the track map's chart
    TrackScale, // the track map's colour scale
    Chart, // statistics chart window `number` (1 timing, 2 min/max, 3 distribution)
};

struct ReportPictureRequest
{
    ReportPictureKind kind = ReportPictureKind::Graph;
    int number = 0; // graph channel or chart window number; 0 for the track map and its scale
    QSize size; // pixels: the picture is drawn at exactly this size
    QString tag; // the picture object's tag text, for the status bar while it is drawn
};

// The main window answers with the window's chart drawn at the requested size through the chart's one paint path
// (graphs: black frame, x auto-ranged with margin 0 and y with margin 2; track map: white frame, margin 2; colour
// scale: black frame, margin 0; statistics charts in the "Silver" print colours), or with a null image when that
// window is not open, so the template's own picture is printed.
class ReportPictureProvider
{
public:
    virtual ~ReportPictureProvider() = default;
    virtual QImage ReportPicture(const ReportPictureRequest& request) = 0;
};
