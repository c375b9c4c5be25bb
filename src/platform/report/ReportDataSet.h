// The data a report prints: named data sets of records whose named fields hold texts, numbers, flags or pictures.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <variant>

// One field's value: nothing, a text, a whole number, a real number or a flag.
using ReportValue = std::variant<std::monostate, QString, qint64, double, bool>;

// The text a value prints as: whole numbers plainly, real numbers with `decimals` digits after the point (-1: at
// most six significant digits), flags as "True" or "False"; nothing prints as an empty text. Always "." as point.
QString ReportValueText(const ReportValue& value, int decimals = -1);

// What a picture object asks its data set for.
struct ReportPictureQuery
{
    int record = 0;
    QString field;
    QSize size; // pixels: the object's size at 96 dpi, rounded to whole pixels (halves to the even neighbour)
    QString tag; // the object's tag text
};

// A data set the engine reads by record number and field name. The engine never keeps a value longer than one
// print, so a data set may answer from live objects.
class ReportDataSet
{
public:
    virtual ~ReportDataSet() = default;
    virtual QString Name() const = 0;
    virtual int RecordCount() const = 0;
    virtual QStringList FieldNames() const = 0;
    // The value of `field` in record `record` (0-based); nothing for a record or field it does not have.
    virtual ReportValue Value(int record, const QString& field) const = 0;
    // The picture of `query.field` at exactly `query.size`; a null image when it has none (the template's own picture
    // is printed then).
    virtual QImage Picture(const ReportPictureQuery& query) const = 0;
};
