// A report data set held in memory for tests: named fields per record, pictures by field, and the picture queries
// it was asked.
#pragma once

#include "platform/report/ReportDataSet.h"

#include <QImage>

#include <map>
#include <vector>

class FakeReportDataSet : public ReportDataSet
{
public:
    FakeReportDataSet(QString name, QStringList fields) : m_Name(std::move(name)), m_Fields(std::move(fields)) {}

    std::vector<std::map<QString, ReportValue>> records;
    std::map<QString, QImage> pictures; // by field; a missing field gives none
    mutable std::vector<ReportPictureQuery> queries;

    QString Name() const override { return m_Name; }
    int RecordCount() const override { return int(records.size()); }
    QStringList FieldNames() const override { return m_Fields; }
    ReportValue Value(int record, const QString& field) const override
    {
        if (record < 0 || record >= int(records.size()))
            return {};
        const auto found = records[size_t(record)].find(field);
        return found == records[size_t(record)].end() ? ReportValue() : found->second;
    }
    QImage Picture(const ReportPictureQuery& query) const override
    {
        queries.push_back(query);
        const auto found = pictures.find(query.field);
        return found == pictures.end() ? QImage() : found->second.scaled(query.size);
    }

private:
    QString m_Name;
    QStringList m_Fields;
};

// A template object of each kind, placed in millimetres.
inline ReportObject ReportText(const QString& text, QRectF rect = QRectF(0, 0, 60, 5))
{
    ReportObject o;
    o.kind = ReportObjectKind::Text;
    o.text = text;
    o.rect = rect;
    return o;
}

inline ReportObject ReportPicture(const QString& dataSet, const QString& field, const QImage& own,
                                  QRectF rect = QRectF(0, 0, 50, 30))
{
    ReportObject o;
    o.kind = ReportObjectKind::Picture;
    o.dataSet = dataSet;
    o.field = field;
    o.image = own;
    o.rect = rect;
    return o;
}

inline ReportBand ReportBandOf(ReportBandKind kind, double height, std::vector<ReportObject> objects,
                               const QString& dataSet = QString())
{
    ReportBand b;
    b.kind = kind;
    b.height = height;
    b.dataSet = dataSet;
    b.objects = std::move(objects);
    return b;
}

// A picture filled with one colour.
inline QImage SolidPicture(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
