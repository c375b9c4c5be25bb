// The driver comparison's lap list items, scheme colours and placement.
#include "views/CompareDriversLayout.h"

#include "model/lapfile/LapFile.h"
#include "model/text/LapTime.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"

QString CompareLapItemHtml(int lap, const QString& time, bool best)
{
    // The anchor's href is the bare lap number, so lap 5 gives <A href="5"></A>; it is appended
    // after the text in both forms.
    const QString anchor = QStringLiteral("<A href=\"%1\"></A>").arg(lap);
    // The lap heading is the lap lists' own ("LAP 5"), in the interface language.
    const QString heading = Tr("LAP %1").arg(lap);
    // A best lap puts heading and time together inside the green bold run; any other lap bolds
    // only the heading and its colon.
    if (best)
        return QStringLiteral("<FONT color=\"clGreen\"><B>%1:  %2</B></FONT>").arg(heading, time) + anchor;
    return QStringLiteral("<B>%1:</B>  %2").arg(heading, time) + anchor;
}

QStringList CompareLapItems(const TLapFile& lapFile)
{
    QStringList items;
    // Laps run from 1 up to and including m_LastLap, so a file whose m_LastLap is 0 yields an
    // empty list.
    for (int lap = 1; lap <= lapFile.m_LastLap; ++lap) {
        const TSplitData* entry = lapFile.Split(lap, 0);
        // A lap without a whole-lap split still gets its item, with an empty time and never the
        // best marking.
        const QString time = entry ? LaptimeToStr(entry->m_Laptime) : QString();
        items.append(CompareLapItemHtml(lap, time, entry && entry->m_Best));
    }
    return items;
}

std::optional<CompareDriversColours> CompareDriversColoursFor(const QString& scheme)
{
    // The compare chart's colour is the same in every scheme; only the background and the
    // reference colour differ.
    const QColor compare = FromWindowsColour(0x0000FF);
    if (scheme == SchemeBlue)
        return CompareDriversColours{FromWindowsColour(0xEBC3A4), FromWindowsColour(0x008000), compare};
    if (scheme == SchemeBlack)
        return CompareDriversColours{FromWindowsColour(0x696969), FromWindowsColour(0x00FF00), compare};
    if (scheme == SchemeSilver)
        return CompareDriversColours{FromWindowsColour(0xB5AEAA), FromWindowsColour(0x008000), compare};
    return std::nullopt;
}

QPoint CompareDriversPlacement(QPoint topLeft, int width, const QRect& desktop)
{
    QPoint at = topLeft;
    // The two horizontal cases exclude each other: with a desktop from x 0, 1920 wide, and a
    // window 800 wide, a left edge at 2000 moves to 1120, while one at 1500 lies inside and stays.
    if (at.x() < desktop.left())
        at.setX(desktop.left());
    else if (at.x() > desktop.left() + desktop.width())
        at.setX(desktop.left() + desktop.width() - width);
    if (at.y() < desktop.top())
        at.setY(desktop.top());
    return at;
}
