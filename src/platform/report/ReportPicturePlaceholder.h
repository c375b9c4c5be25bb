// The stand-in a report prints for a picture whose window is not open, when its template asks for one: a light
// box that names the picture and says how to get it, in the interface language.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// What the stand-in of a picture says: its name and, under it, how to print the real picture.
struct ReportPlaceholderTexts
{
    QString title;
    QString hint;
};

// The texts for a picture whose template names it `tag` ("Speed graph"); `tag` shows in the interface language
// when it is one of the program's messages, as written otherwise (a user's own name).
ReportPlaceholderTexts ReportPlaceholderTextsFor(const QString& tag);

// The stand-in drawn at exactly `size` pixels. The texts are left out where they would not fit across (a narrow
// colour scale shows the light box alone). Null for an empty size.
QImage DrawReportPlaceholder(const QSize& size, const ReportPlaceholderTexts& texts);
