// The shipped report templates filled from a session: texts with an empty part read as whole sentences, and only the
// split points a lap file uses are printed.
#include "app/reports/LapDataSet.h"
#include "app/reports/SetupDataSet.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplateFile.h"
#include "support/ReportTestSession.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every text the first page of the template prints, in order.
QStringList FirstPageTexts(const QString& templateName, const Session& session)
{
    ReportTemplate report;
    QString error;
    // The template is read from the source tree's data folder; on failure the loader's error text
    // is printed.
    EXPECT_TRUE(LoadReportTemplate(QStringLiteral(TRELVIK_SOURCE_DIR "/data/Reports/") + templateName, &report, &error))
        << error.toStdString();
    const LapDataSet laps(session);
    // The second argument is passed as null.
    const SetupDataSet setups(session, nullptr);
    // Both data sets feed the layout, so texts from lap data and from setup data can appear on one
    // page.
    const ReportDocument document = PrepareReport(report, {&laps, &setups});
    QStringList texts;
    // No pages gives an empty list, which the caller's ASSERT_FALSE then reports.
    if (document.pages.empty())
        return texts;
    // Only text items of the first page count; trimming means a trailing " -" is caught even when
    // spaces follow it.
    for (const ReportItem& item : document.pages.front().items)
        if (item.kind == ReportObjectKind::Text)
            texts << item.text.trimmed();
    return texts;
}

TEST(ReportTemplateTexts, EmptyPartsLeaveNoSeparatorAndUnusedSplitPointsAreNotListed)
{
    struct Case
    {
        const char* name;
        // How many split points the lap file uses, from 0 to 8.
        uint8_t splitCount;
        const char* driver;
        const char* splitText; // what the split point distances read
    };
    // Cases cover a partial count with an empty driver name, no split points at all, and all
    // eight.
    const Case cases[] = {{"three of eight split points, no driver", 3, "", "285  571  856"},
                          {"no split points, a driver", 0, "Anna", ""},
                          {"all eight", 8, "Anna", "285  571  856  1000  1100  1200  1300  1400"}};
    // Every case runs against both shipped templates.
    for (const char* templateName : {"Session Report.fr3", "Setup Report.fr3"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(templateName) + ": " + c.name);
            ReportTestSession t;
            // One lap of 4512 with splitCount + 1 sector times of 900 each; eight distances are
            // always given, and only the first splitCount are expected to print, e.g. 3 gives "285
            // 571  856".
            t.Open(1, MakeTestLapFile(c.splitCount, {{4512, std::vector<uint16_t>(c.splitCount + 1u, 900)}},
                                      {285, 571, 856, 1000, 1100, 1200, 1300, 1400}));
            KartSetupData setup;
            // An empty driver name is the empty part whose separator must not be printed.
            setup.SetCombo(SetupFieldId::DriverNameCombo, c.driver);
            t.session.SetSlotSetup(1, setup);
            const QStringList texts = FirstPageTexts(templateName, t.session);
            ASSERT_FALSE(texts.isEmpty());
            for (const QString& text : texts) {
                EXPECT_FALSE(text.endsWith(QLatin1String(" -")))
                    << "a separator before an empty part: " << text.toStdString();
                // Any text matching this pattern counts as an unused split point printed.
                EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b0  0\\b|65535"))))
                    << "an unused split point: " << text.toStdString();
            }
            // The label stands on its own, the distances beside it.
            if (*c.splitText) {
                // The distances form a text of their own, so the whole string must equal one item.
                EXPECT_TRUE(texts.contains(c.splitText)) << texts.join('|').toStdString();
            }
            // The label, the title and the footer's driver name are checked only in the session
            // template.
            if (QString(templateName) == "Session Report.fr3") {
                EXPECT_TRUE(texts.contains(QStringLiteral("Split points (m):"))) << texts.join('|').toStdString();
                EXPECT_TRUE(texts.contains("Trelvik session report"));
                if (*c.driver) {
                    EXPECT_TRUE(texts.contains(c.driver)) << "the footer names the driver";
                }
            }
        }
    }
}

} // namespace
