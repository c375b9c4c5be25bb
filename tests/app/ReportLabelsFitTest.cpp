// The labels of the shipped report templates fit their objects in every shipped language: a heading that is wider
// than its column is cut on the page ("Min. omdr." losing its first letters), and a label that wraps past its
// object's height loses its last line.
#include "LanguageSources.h"

#include "app/Localizer.h"
#include "platform/report/ReportRenderer.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString LanguageFolder = QStringLiteral(TRELVIK_SOURCE_DIR "/data/Language");

// The font a report page draws a text object with, at `k` pixels a millimetre: the page renderer's own.
QFont ReportFont(const ReportObject& o, double k)
{
    return ReportTextFont(o.fontFamily, o.fontSize, o.bold, o.italic, k);
}

// What does not fit of one label at `k` pixels a millimetre; empty when it fits.
QString Overflow(const ReportObject& o, const QString& shown, double k)
{
    const QFontMetricsF metrics(ReportFont(o, k));
    const double width = o.rect.width() * k, height = o.rect.height() * k;
    if (!o.wordWrap) {
        const double needed = metrics.horizontalAdvance(shown);
        return needed <= width ? QString() : QStringLiteral("%1 px wide in %2 px").arg(needed, 0, 'f', 1).arg(width, 0, 'f', 1);
    }
    // Laid out as the page wraps it (a line break of the text breaks the line there): every line must end at a
    // blank or a line break, not inside a word ("km/" over "h").
    const QString text = QString(shown).replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, ReportFont(o, k));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double used = 0;
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        used += line.height();
        lines << text.mid(line.textStart(), line.textLength());
        if (line.naturalTextWidth() > width + 0.5)
            return QStringLiteral("\"%1\" is %2 px wide in %3 px")
                .arg(lines.last())
                .arg(line.naturalTextWidth(), 0, 'f', 1)
                .arg(width, 0, 'f', 1);
    }
    layout.endLayout();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (!lines[i].endsWith(QLatin1Char(' ')) && !lines[i].endsWith(QChar::LineSeparator))
            return QStringLiteral("broken inside a word: \"%1\"").arg(lines.join(QLatin1Char('|')));
    return used <= height + 0.5 ? QString()
                                : QStringLiteral("%1 px high in %2 px").arg(used, 0, 'f', 1).arg(height, 0, 'f', 1);
}

class ReportLabelsFitTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ReportLabelsFitTest, EveryLabelOfTheShippedReportsFitsItsObject)
{
    Localizer language;
    language.Start(LanguageFolder);
    const QString extension = QLatin1String(GetParam());
    const bool english = extension == QLatin1String("EN");
    ASSERT_TRUE(english || language.SwitchToExt(extension));
    const std::set<QString> messages = ReportTemplateMessages();
    ASSERT_FALSE(messages.empty());
    QStringList cut;
    int labels = 0;
    QDirIterator it(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Reports"), {"*.fr3"}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        ReportTemplate report;
        QString error;
        ASSERT_TRUE(LoadReportTemplate(path, &report, &error)) << error.toStdString();
        for (const ReportBand& band : report.bands)
            for (const ReportObject& o : band.objects) {
                // A label: a text of the template's own, with no field whose value would change its width.
                if (o.kind != ReportObjectKind::Text || !messages.count(o.text) || o.text.contains(QLatin1Char('[')))
                    continue;
                ++labels;
                const QString translated = english ? QString() : language.Message(o.text);
                const QString shown = translated.isEmpty() ? o.text : translated;
                // On the screen at 96 dpi and on paper at 300 dpi (fonts do not scale quite evenly).
                for (const double dpi : {96.0, 300.0})
                    if (const QString over = Overflow(o, shown, dpi / 25.4); !over.isEmpty())
                        cut << QStringLiteral("%1: \"%2\" at %3 dpi: %4")
                                   .arg(QFileInfo(path).fileName(), shown)
                                   .arg(dpi)
                                   .arg(over);
            }
    }
    EXPECT_GT(labels, 20);
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReportLabelsFitTest, ::testing::Values("EN", "DE", "DAN", "ITA"));

} // namespace
