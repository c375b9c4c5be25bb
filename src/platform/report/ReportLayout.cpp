// Pagination: the template's bands placed on pages over the data sets, with their texts and pictures filled in.
#include "platform/report/ReportLayout.h"

#include "platform/report/ReportPicturePlaceholder.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The fields of a report text ("[Page#]", "[LapDataSet."LapTime"]"), in order.
QStringList FieldsOf(const QString& text)
{
    static const QRegularExpression field(QStringLiteral(R"re(\[[^\]]*\])re"));
    QStringList fields;
    for (auto m = field.globalMatch(text); m.hasNext();)
        fields << m.next().captured();
    fields.sort();
    return fields;
}

} // namespace

// The look-up is by the template's text itself, which is why it cannot go through `Tr`.
QString ReportTextInLanguage(const QString& text)
{
    const QByteArray english = text.toUtf8();
    const QString shown = QCoreApplication::translate("Messages", english.constData());
    // The template's own text where nothing is translated: each row's copy of it then shares the one string.
    return shown.isEmpty() || shown == text || FieldsOf(shown) != FieldsOf(text) ? text : shown;
}

namespace {

const ReportDataSet* FindDataSet(const std::vector<const ReportDataSet*>& dataSets, const QString& name)
{
    for (const ReportDataSet* d : dataSets) {
        if (d && d->Name() == name)
            return d;
    }
    return nullptr;
}

// A text object waiting for the page count: where it went and what fills it.
struct PendingText
{
    int page = 0;
    size_t item = 0;
    const ReportObject* object = nullptr;
    QString bandDataSet;
    int record = 0;
};

class Paginator
{
public:
    Paginator(const ReportTemplate& report, const std::vector<const ReportDataSet*>& dataSets)
        : m_Report(report), m_DataSets(dataSets)
    {
        m_Document.title = ReportTextInLanguage(report.title);
        m_Document.page = report.page;
        m_Top = report.page.topMargin;
        m_Bottom = report.page.height - report.page.bottomMargin;
        for (const ReportBand& b : report.bands) {
            if (b.kind == ReportBandKind::PageFooter)
                m_FooterHeight += b.height;
            if (b.kind == ReportBandKind::PageHeader)
                m_FreshStart += b.height;
        }
        m_FreshStart += m_Top;
    }

    ReportDocument Run()
    {
        StartPage();
        for (const ReportBand& b : m_Report.bands) {
            if (b.kind != ReportBandKind::MasterData)
                continue;
            if (b.dataSet.isEmpty()) {
                PlaceFlowing(b, 0);
                continue;
            }
            const ReportDataSet* d = FindDataSet(m_DataSets, b.dataSet);
            const int count = d ? d->RecordCount() : 0;
            for (int r = 0; r < count && !m_Full; ++r)
                PlaceFlowing(b, r);
        }
        FinishPage();
        FillTexts();
        return std::move(m_Document);
    }

private:
    double FlowBottom() const { return m_Bottom - m_FooterHeight; }

    // A new page: on the first one the title bands at the top, then on every page the page headers.
    void StartPage()
    {
        m_Document.pages.emplace_back();
        m_Y = m_Top;
        if (m_Document.pages.size() == 1) {
            for (const ReportBand& b : m_Report.bands) {
                if (b.kind == ReportBandKind::Title)
                    PlaceFixed(b);
            }
        }
        for (const ReportBand& b : m_Report.bands) {
            if (b.kind == ReportBandKind::PageHeader)
                PlaceFixed(b);
        }
    }

    // A band at the top part of the page, cut where the page footers begin.
    void PlaceFixed(const ReportBand& b)
    {
        Place(b, 0, m_Y, std::min(b.height, std::max(0.0, FlowBottom() - m_Y)));
        m_Y += b.height;
    }

    void FinishPage()
    {
        double y = FlowBottom();
        for (const ReportBand& b : m_Report.bands) {
            if (b.kind == ReportBandKind::PageFooter) {
                Place(b, 0, y, std::min(b.height, std::max(0.0, m_Bottom - y)));
                y += b.height;
            }
        }
    }

    // A master data band below the last one, on a new page when it does not fit.
    void PlaceFlowing(const ReportBand& band, int record)
    {
        if (m_Full)
            return;
        // A band that does not fit goes to a new page, unless this page is as empty as a new one would be.
        if (m_Y + band.height > FlowBottom() + 1e-9 && m_Y > m_FreshStart + 1e-9) {
            if (int(m_Document.pages.size()) >= kMaxReportPages) {
                m_Full = true;
                return;
            }
            FinishPage();
            StartPage();
        }
        const double shown = std::min(band.height, std::max(0.0, FlowBottom() - m_Y));
        Place(band, record, m_Y, shown);
        m_Y += band.height;
    }

    // The band's objects on the current page with its top at `y`, drawn within `shownHeight`.
    void Place(const ReportBand& band, int record, double y, double shownHeight)
    {
        const ReportPageSetup& p = m_Report.page;
        const QRectF clip(p.leftMargin, y, p.width - p.leftMargin - p.rightMargin, shownHeight);
        ReportPage& page = m_Document.pages.back();
        for (const ReportObject& o : band.objects) {
            if (m_Items >= kMaxReportItems) {
                m_Full = true;
                return;
            }
            ++m_Items;
            ReportItem item;
            item.kind = o.kind;
            item.rect = o.rect.translated(p.leftMargin, y);
            item.clip = clip;
            item.fontFamily = o.fontFamily;
            item.fontSize = o.fontSize;
            item.bold = o.bold;
            item.italic = o.italic;
            item.align = o.align;
            item.wordWrap = o.wordWrap;
            item.color = o.color;
            item.frame = o.frame;
            item.lineWidth = o.lineWidth;
            if (o.kind == ReportObjectKind::Picture)
                item.image = PictureOf(o, band, record, &item.text);
            page.items.push_back(std::move(item));
            if (o.kind == ReportObjectKind::Text)
                m_Pending.push_back(
                    PendingText{int(m_Document.pages.size()) - 1, page.items.size() - 1, &o, band.dataSet, record});
        }
    }

    // The data set's picture, else the template's own, else the stand-in the template asks for (its texts go to
    // `shownText`, so that what the page says can be read without looking at pixels).
    QImage PictureOf(const ReportObject& o, const ReportBand& band, int record, QString* shownText)
    {
        const ReportDataSet* d = o.field.isEmpty() ? nullptr : FindDataSet(m_DataSets, o.dataSet);
        const QSize size = ReportPicturePixels(o.rect.size());
        if (d && !size.isEmpty()) {
            ReportPictureQuery query;
            query.record = o.dataSet == band.dataSet ? record : 0;
            query.field = o.field;
            query.size = size;
            query.tag = ReportTextInLanguage(o.tag);
            const QImage picture = d->Picture(query);
            if (!picture.isNull())
                return picture;
        }
        if (!o.image.isNull() || !o.placeholder)
            return o.image;
        const ReportPlaceholderTexts texts = ReportPlaceholderTextsFor(o.tag);
        ReportStandIn standIn = m_StandIns.For(size, texts);
        *shownText = std::move(standIn.text);
        return standIn.image;
    }

    void FillTexts()
    {
        const int total = int(m_Document.pages.size());
        for (const PendingText& t : m_Pending) {
            ReportItem& item = m_Document.pages[size_t(t.page)].items[t.item];
            item.text = FillReportText(ReportTextInLanguage(t.object->text), m_DataSets, t.bandDataSet, t.record, t.page + 1, total,
                                       t.object->decimals);
        }
    }

    const ReportTemplate& m_Report;
    const std::vector<const ReportDataSet*>& m_DataSets;
    ReportDocument m_Document;
    std::vector<PendingText> m_Pending;
    ReportStandIns m_StandIns;
    double m_Top = 0, m_Bottom = 0, m_FooterHeight = 0; // mm
    double m_Y = 0; // mm: where the next flowing band goes
    double m_FreshStart = 0; // mm: where the master data begin on a page without title bands
    int m_Items = 0; // objects placed on all pages
    bool m_Full = false; // the page or object limit was reached
};

} // namespace

ReportDocument PrepareReport(const ReportTemplate& report, const std::vector<const ReportDataSet*>& dataSets)
{
    return Paginator(report, dataSets).Run();
}

QString FillReportText(const QString& text, const std::vector<const ReportDataSet*>& dataSets,
                       const QString& bandDataSet, int record, int page, int totalPages, int decimals)
{
    if (!text.contains(QLatin1Char('[')))
        return text; // nothing to fill in: shared, not copied for every row
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const qsizetype close = c == QLatin1Char('[') ? text.indexOf(QLatin1Char(']'), i + 1) : -1;
        if (close < 0) {
            out += c;
            ++i;
            continue;
        }
        const QString expression = text.mid(i + 1, close - i - 1);
        bool done = false;
        if (expression == QLatin1String("Page#")) {
            out += QString::number(page);
            done = true;
        } else if (expression == QLatin1String("TotalPages#")) {
            out += QString::number(totalPages);
            done = true;
        } else {
            const qsizetype dot = expression.indexOf(QLatin1Char('.'));
            if (dot > 0) {
                const QString setName = expression.left(dot).trimmed();
                QString field = expression.mid(dot + 1).trimmed();
                if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
                    field = field.mid(1, field.size() - 2);
                const ReportDataSet* d = FindDataSet(dataSets, setName);
                if (d && d->FieldNames().contains(field)) {
                    out += ReportValueText(d->Value(setName == bandDataSet ? record : 0, field), decimals);
                    done = true;
                }
            }
        }
        if (done) {
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QSize ReportPicturePixels(const QSizeF& sizeMm)
{
    const auto px = [](double mm) {
        const double v = std::nearbyint(mm / 25.4 * 96.0);
        return std::isfinite(v) && v > 0 ? int(std::min(v, 20000.0)) : 0;
    };
    return QSize(px(sizeMm.width()), px(sizeMm.height()));
}
