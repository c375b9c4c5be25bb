// The stand-in a report prints for a picture whose window is not open, when its template asks for one: a light
// box that names the picture and says how to get it, in the interface language.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <map>
#include <utility>

// What the stand-in of a picture says: its name and, under it, how to print the real picture.
struct ReportPlaceholderTexts
{
    QString title;
    QString hint;
};

// The texts for a picture whose template names it `tag` ("Speed graph"); `tag` shows in the interface language
// when it is one of the program's messages, as written otherwise (a user's own name).
ReportPlaceholderTexts ReportPlaceholderTextsFor(const QString& tag);

// The stand-in drawn at exactly `size` pixels, its texts wrapped at their blanks to fit its width. Where both do
// not fit the name shows alone, and where it does not fit either the light box shows alone (a narrow colour scale).
// Null for an empty size.
QImage DrawReportPlaceholder(const QSize& size, const ReportPlaceholderTexts& texts);

// A picture's stand-in as a page holds it: the image, and the texts it shows, one a line.
struct ReportStandIn
{
    QImage image;
    QString text;
};

// The stand-ins of one report. Alike ones (same size, same texts) share one image and one text, each is drawn at no
// more than `kMaxStandInSide` pixels a side (the page scales it to its object), and once `kMaxStandInPixels` are
// drawn the next ones print as an empty frame: a template of thousands of huge pictures, or of one picture with a
// long name repeated on every lap's row, cannot make the program run out of memory.
class ReportStandIns
{
public:
    static constexpr int kMaxStandInSide = 800;
    static constexpr qint64 kMaxStandInPixels = 16 * 1000 * 1000;

    // The stand-in for a picture of `size` pixels; null image and empty text when the budget is spent or the size
    // is empty.
    ReportStandIn For(const QSize& size, const ReportPlaceholderTexts& texts);

private:
    std::map<std::pair<std::pair<int, int>, std::pair<QString, QString>>, ReportStandIn> m_Drawn;
    qint64 m_Pixels = 0;
};
