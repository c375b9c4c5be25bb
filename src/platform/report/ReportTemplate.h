// A report template in memory: the page, its margins and the bands with their text, picture and line objects.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

enum class ReportBandKind {
    Title, // once, at the top of the first page
    PageHeader, // at the top of every page
    MasterData, // once per record of its data set (once when it names none)
    PageFooter, // at the bottom of every page
};

enum class ReportObjectKind { Text, Picture, Line };

enum class ReportTextAlign { Left, Center, Right };

// One object of a band. Positions are in millimetres from the band's top left corner.
struct ReportObject
{
    ReportObjectKind kind = ReportObjectKind::Text;
    QString name;
    QRectF rect; // mm; for a line: from the top left to the bottom right corner (a zero width or height: straight)

    // Text: literal text with [DataSet."Field"], [Page#] and [TotalPages#] filled in when printed.
    QString text;
    QString fontFamily = QStringLiteral("Sans Serif");
    double fontSize = 10.0; // points
    bool bold = false;
    bool italic = false;
    ReportTextAlign align = ReportTextAlign::Left;
    bool wordWrap = true;
    int decimals = -1; // digits after the point of numbers filled in; -1: as the value has them
    QColor color = Qt::black; // text and line colour
    bool frame = false; // a thin frame around a text or picture

    // Picture: the picture of DataSet."Field" when the data set has one, else the template's own.
    QString dataSet;
    QString field;
    QImage image; // the template's own picture (may be null)
    QString tag; // what the status bar says while the picture is made, and the name its stand-in shows
    // Without a picture of its own and from its data set, print a stand-in that names the picture and says to open
    // its window (instead of an empty frame).
    bool placeholder = false;

    double lineWidth = 0.3; // mm, lines and frames
};

struct ReportBand
{
    ReportBandKind kind = ReportBandKind::MasterData;
    double height = 10.0; // mm
    QString dataSet; // master data: the data set whose records it repeats for
    std::vector<ReportObject> objects;
};

struct ReportPageSetup
{
    double width = 210.0; // mm (A4 portrait)
    double height = 297.0; // mm
    double leftMargin = 10.0, topMargin = 10.0, rightMargin = 10.0, bottomMargin = 10.0; // mm
};

struct ReportTemplate
{
    QString title; // shown in the preview's and designer's captions
    ReportPageSetup page;
    std::vector<ReportBand> bands; // in print order within their kind

    double ContentWidth() const { return page.width - page.leftMargin - page.rightMargin; }
    double ContentHeight() const { return page.height - page.topMargin - page.bottomMargin; }
};

// The names a band kind is written with in a template file ("Title", "PageHeader", "MasterData", "PageFooter").
QString ReportBandKindName(ReportBandKind kind);
bool ReportBandKindFromName(const QString& name, ReportBandKind* kind);
QString ReportObjectKindName(ReportObjectKind kind);
