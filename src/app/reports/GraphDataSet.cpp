// The pictures data set of reports: which window each field names, asked of the main window's picture provider.
#include "app/reports/GraphDataSet.h"

#include <iterator>

namespace {

// Maps a report field name to the kind and number handed to the picture provider.
struct PictureSource
{
    const char* field;
    ReportPictureKind kind;
    int number;
};

// The order of this table is the order of Fields(). Track map and scale use number 0, and no field
// names graph 17 or 20. A name must appear only once, because SourceOf takes the first match.
constexpr PictureSource kSources[] = {
    {"RPMGraph", ReportPictureKind::Graph, 1},        {"SpeedGraph", ReportPictureKind::Graph, 2},
    {"Temp1Graph", ReportPictureKind::Graph, 3},      {"Temp2Graph", ReportPictureKind::Graph, 4},
    {"Temp3Graph", ReportPictureKind::Graph, 5},      {"AmbientGraph", ReportPictureKind::Graph, 6},
    {"BatteryGraph", ReportPictureKind::Graph, 7},    {"PValveGraph", ReportPictureKind::Graph, 8},
    {"SlipGraph", ReportPictureKind::Graph, 9},       {"BrakeGraph", ReportPictureKind::Graph, 10},
    {"LongitudeGraph", ReportPictureKind::Graph, 11}, {"GPSGraph", ReportPictureKind::Graph, 12},
    {"InfraredGraph", ReportPictureKind::Graph, 13},  {"LatitudeGraph", ReportPictureKind::Graph, 14},
    {"DeltaTimeGraph", ReportPictureKind::Graph, 15}, {"MultiGraph", ReportPictureKind::Graph, 16},
    {"TorqueGraph", ReportPictureKind::Graph, 18},    {"SpeedRPMGraph", ReportPictureKind::Graph, 19},
    {"LambdaGraph", ReportPictureKind::Graph, 21},    {"PValveRPMGraph", ReportPictureKind::Graph, 22},
    {"TrackMap", ReportPictureKind::TrackMap, 0},     {"TrackScale", ReportPictureKind::TrackScale, 0},
    {"TimingChart", ReportPictureKind::Chart, 1},     {"MinMaxChart", ReportPictureKind::Chart, 2},
    {"DistiChart", ReportPictureKind::Chart, 3},
};

} // namespace

const QStringList& GraphDataSet::Fields()
{
    // The list is built once, on the first call, from the table. Later calls return the same
    // object.
    static const QStringList fields = [] {
        QStringList f;
        for (const PictureSource& s : kSources)
            f << QLatin1String(s.field);
        return f;
    }();
    return fields;
}

// A linear, case-sensitive search for an exact match. On a miss, `kind` and `number` are left
// untouched and false is returned.
bool GraphDataSet::SourceOf(const QString& field, ReportPictureKind* kind, int* number)
{
    for (const PictureSource& s : kSources) {
        if (field == QLatin1String(s.field)) {
            *kind = s.kind;
            *number = s.number;
            return true;
        }
    }
    return false;
}

QImage GraphDataSet::Picture(const ReportPictureQuery& query) const
{
    ReportPictureRequest request;
    // SourceOf fills the request directly. An empty size or an unknown field gives a null image
    // without asking the provider.
    if (!m_Provider || query.size.isEmpty() || !SourceOf(query.field, &request.kind, &request.number))
        return QImage();
    request.size = query.size;
    // The query's tag is passed through unchanged for the provider to use.
    request.tag = query.tag;
    return m_Provider->ReportPicture(request);
}
