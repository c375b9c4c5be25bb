// The names of band and object kinds as template files write them.
#include "platform/report/ReportTemplate.h"

// Gives the name each band kind is written with in a template file. The reader matches these names
// exactly and case-sensitively, so changing one makes files already written unreadable.
QString ReportBandKindName(ReportBandKind kind)
{
    switch (kind) {
    case ReportBandKind::Title: return QStringLiteral("Title");
    case ReportBandKind::PageHeader: return QStringLiteral("PageHeader");
    case ReportBandKind::MasterData: return QStringLiteral("MasterData");
    case ReportBandKind::PageFooter: return QStringLiteral("PageFooter");
    }
    // Reached only for a value that is none of the listed kinds, which gives an empty name.
    return QString();
}

// Tries the written name of each kind in turn. When nothing matches it returns false and leaves
// `*kind` as it was, so `kind` must not be null.
bool ReportBandKindFromName(const QString& name, ReportBandKind* kind)
{
    for (ReportBandKind k :
         {ReportBandKind::Title, ReportBandKind::PageHeader, ReportBandKind::MasterData, ReportBandKind::PageFooter}) {
        if (ReportBandKindName(k) == name) {
            *kind = k;
            return true;
        }
    }
    return false;
}

// Gives the element name each object is written under. ReadBand compares element names against the
// same three literals.
QString ReportObjectKindName(ReportObjectKind kind)
{
    switch (kind) {
    case ReportObjectKind::Text: return QStringLiteral("Text");
    case ReportObjectKind::Picture: return QStringLiteral("Picture");
    case ReportObjectKind::Line: return QStringLiteral("Line");
    }
    return QString();
}
