// A prepared report: its pages with every object placed in page millimetres and every text filled in.
#pragma once

#include "platform/report/ReportTemplate.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

struct ReportItem
{
    ReportObjectKind kind = ReportObjectKind::Text;
    QRectF rect; // mm on the page; for a line from the top left to the bottom right corner
    QRectF clip; // mm on the page: the band's printed area, nothing is drawn outside it
    QString text; // filled in; for a picture's stand-in the texts it shows
    QString fontFamily;
    double fontSize = 10.0; // points
    bool bold = false;
    bool italic = false;
    ReportTextAlign align = ReportTextAlign::Left;
    bool wordWrap = true;
    QColor color = Qt::black;
    bool frame = false;
    double lineWidth = 0.3; // mm
    QImage image; // pictures: the data set's or the template's own (null: nothing to draw)
};

struct ReportPage
{
    std::vector<ReportItem> items;
};

struct ReportDocument
{
    QString title;
    ReportPageSetup page;
    std::vector<ReportPage> pages;
};
