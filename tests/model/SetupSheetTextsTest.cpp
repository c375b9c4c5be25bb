// Tests of the setup sheet's plain texts: hours, camber cycle, caption and name button, runs, lap-timer pages.
#include "model/setup/SetupSheetTexts.h"
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupData.h"
#include "model/setup/LaptimerPageTexts.h"
#include "support/KartSetupPrinter.h"
#include "support/LapImageBuilder.h"
#include "support/ScopedMessages.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Minutes become hours and two-digit minutes with no cap on the hours: 125 gives 2 and 5, shown
// "2:05", and the 16-bit maximum 65535 gives 1092 hours and 15 minutes.
TEST(SetupSheetTexts, IntToHour)
{
    const std::pair<uint16_t, const char*> cases[] = {{0, "0:00"},   {59, "0:59"},   {60, "1:00"},
                                                      {125, "2:05"}, {610, "10:10"}, {65535, "1092:15"}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(IntToHour(minutes), QLatin1String(text)) << minutes;
}

TEST(SetupSheetTexts, CamberCycleAndRanges)
{
    // Indexes 0 to 7 step up by one and 8 wraps to 0. Anything outside 0..8, whether above or
    // negative, restarts at 0 rather than being clamped to the nearer end.
    const std::pair<int, int> next[] = {{0, 1}, {7, 8}, {8, 0}, {9, 0}, {200, 0}, {-1, 0}};
    for (const auto& [index, expected] : next)
        EXPECT_EQ(NextCamberIndex(index), expected) << index;
    // ValidCamberIndex keeps 0..8 as given and maps the rest to 0. Toe-in is clamped to -20..20
    // instead, so -21 becomes -20 and not 0.
    EXPECT_EQ(ValidCamberIndex(8), 8);
    EXPECT_EQ(ValidCamberIndex(9), 0);
    EXPECT_EQ(ValidCamberIndex(-2), 0);
    EXPECT_EQ(ClampToeIn(-21), -20);
    EXPECT_EQ(ClampToeIn(21), 20);
    EXPECT_EQ(ClampToeIn(-5), -5);
}

// Clear empties the combos, the texts and the numbers but keeps date and time. The object to
// compare with is therefore a default one with just those two fields and the toe-in flag set.
TEST(SetupSheetTexts, ClearKeepsDateAndTime)
{
    KartSetupData d;
    d.SetCombo(SetupFieldId::ChassisCombo, QStringLiteral("Tony"));
    d.notes = QStringLiteral("n");
    d.engineComment = QStringLiteral("e");
    d.toeIn = 3;
    d.camberTop = 4;
    d.camberBottom = 5;
    d.date = QDate(2020, 1, 2);
    d.time = QTime(3, 4, 5);
    d.Clear();
    KartSetupData expected;
    expected.date = QDate(2020, 1, 2);
    expected.time = QTime(3, 4, 5);
    expected.toeInEmpty = true; // the toe-in box shows no text
    EXPECT_EQ(d, expected);
    // An id that is no combo box has no text and takes none.
    d.SetCombo(SetupFieldId::AdvMemo, QStringLiteral("x"));
    // Reading a field that is no combo box yields an empty string, and the object still equals the
    // expected one, so the refused set left nothing behind.
    EXPECT_EQ(d.Combo(SetupFieldId::AdvMemo), QString());
    EXPECT_EQ(d, expected);
}

// Each row gives the selected driver slot, whether slot 1 is open, the three slot names and the
// own driver name, followed by the caption fields expected back. In these rows slot N shows
// slotDriverNames[N-1] and the name of slotFileNames[N-1] without its folder, so slot 1's tip is
// "run1.lap" from "/home/k/VELTRA/run1.lap".
TEST(SetupSheetTexts, CaptionAndNameButton)
{
    struct Case
    {
        int selected;
        bool slot1Open;
        std::array<QString, 3> names;
        QString own;
        int selectedAfter;
        QString caption;
        int button;
        QString buttonText;
        QString tip;
    };
    const std::array<QString, 3> files{QStringLiteral("/home/k/VELTRA/run1.lap"), QStringLiteral("run2.lap"),
                                       QString()};
    // A selection of 0 moves to slot 1 when that slot is open. With it closed, the own name stands
    // and the button stays at 0 with no text, and an empty own name leaves "Setup - " with its
    // trailing space. An empty slot name falls back to "Compare Driver 1" or "Reference Driver",
    // and slot 3, which has no file, gets an empty tip.
    const Case cases[] = {
        {0,
         true,
         {{QStringLiteral("Anna"), {}, {}}},
         QStringLiteral("x"),
         1,
         QStringLiteral("Setup - Anna"),
         1,
         QStringLiteral("Anna"),
         QStringLiteral("run1.lap")},
        {0,
         false,
         {{QStringLiteral("Anna"), {}, {}}},
         QStringLiteral("Own"),
         0,
         QStringLiteral("Setup - Own"),
         0,
         QString(),
         QString()},
        {0, false, {}, QString(), 0, QStringLiteral("Setup - "), 0, QString(), QString()},
        {2,
         true,
         {{QStringLiteral("Anna"), QString(), {}}},
         QStringLiteral("Own"),
         2,
         QStringLiteral("Setup - Compare Driver 1"),
         2,
         QStringLiteral("Compare Driver 1"),
         QStringLiteral("run2.lap")},
        {3,
         true,
         {{{}, {}, QStringLiteral("Bo")}},
         QString(),
         3,
         QStringLiteral("Setup - Bo"),
         3,
         QStringLiteral("Bo"),
         QString()},
        {1,
         true,
         {},
         QStringLiteral("Own"),
         1,
         QStringLiteral("Setup - Reference Driver"),
         1,
         QStringLiteral("Reference Driver"),
         QStringLiteral("run1.lap")},
    };
    for (const Case& c : cases) {
        // The expected caption labels each row's failures, since the rows have no names of their
        // own.
        SCOPED_TRACE(c.caption.toStdString());
        SetupCaptionInput in;
        in.selectedDriver = c.selected;
        in.slot1Open = c.slot1Open;
        in.slotDriverNames = c.names;
        in.slotFileNames = files;
        in.ownDriverName = c.own;
        const SetupCaption out = SetupCaptionFor(in);
        EXPECT_EQ(out.selectedDriver, c.selectedAfter);
        EXPECT_EQ(out.caption, c.caption);
        EXPECT_EQ(out.nameButtonSlot, c.button);
        EXPECT_EQ(out.nameButtonText, c.buttonText);
        EXPECT_EQ(out.screenTipFileName, c.tip);
    }
    // The general caption takes no input. The run list leads with "All runs" and adds one "Run k"
    // line per run, so 0 runs give that line alone.
    EXPECT_EQ(GeneralSetupCaption(), QStringLiteral("Setup - General"));
    EXPECT_EQ(SetupRunList(0), QStringList{QStringLiteral("All runs")});
    EXPECT_EQ(SetupRunList(2),
              (QStringList{QStringLiteral("All runs"), QStringLiteral("Run 1"), QStringLiteral("Run 2")}));
}

// Builds a medium test image, lets the caller change its settings before the single lap is added,
// and loads the result as a lap file. A failed load is recorded by EXPECT_TRUE, yet the file is
// still returned so the checks that follow still run.
TLapFile Loaded(const std::function<void(LapImageSettings&)>& edit)
{
    LapImageBuilder b(LapImageBuilder::kMediumImage);
    edit(b.Settings());
    b.AddLap(LapImageBuilder::MakeLap(30, 100.0, 1000, 1));
    TLapFile f;
    EXPECT_TRUE(f.LoadImage(b.Build()));
    return f;
}

// The values cover each kind of text. powerOnTime of 125 minutes reads "2:05" as in IntToHour, and
// lastMaxTemp1 and lastMaxSpeed of 1234 are tenths shown as 123.4. versionNo 205 splits into
// "V2.05" and 7 into "V0.07". tempInputs 0x05 has bits 0 and 2 set, read as inputs "1 + 3".
// Several settings hold values the page must show as "illegal".
TEST(SetupSheetTexts, LaptimerLabels)
{
    const TLapFile f = Loaded([](LapImageSettings& s) {
        s.wheelSize = 599;
        s.loDelay = 120;
        s.rpmIndicator1 = 14500;
        s.deltaRpm = 2001;
        s.magnetCount = 3;
        s.magnetDelay = 3;
        s.serialNo = 4711;
        s.versionNo = 205;
        s.dispVersionNo = 7;
        s.stroke = 5;
        s.receiver = 2;
        s.tempInputs = 0x05;
        s.lastMaxRpm = 13250;
        s.msbTotalTire = 12345;
        s.powerOnTime = 125;
        s.tempType = 1;
        s.lastMaxTemp1 = 1234;
        s.lastMaxTemp2 = 999;
        s.tempPoint1 = 24;
        s.tempPoint2 = 601;
        s.tempPoint3 = 700;
        s.aux = 4;
        s.recv2 = 3;
        s.speedType = 1;
        s.lastMaxSpeed = 1234;
    });
    // The C locale fixes the separators, giving "14,500 RPM" whatever the machine's locale.
    const LaptimerPageTexts page = LaptimerPageTextsFor(f, QLocale::c());
    // SetupLapsLabel reads "1" because Loaded adds one lap, and SetupSplitCountLabel reads "0"
    // since these settings set no split count.
    const std::pair<const char*, const char*> expected[] = {
        {"SetupLapsLabel", "1"},
        {"SetupWheelSizeLabel", "illegal"},
        {"SetupLowDelayLabel", "120 sec."},
        {"SetupRPMShiftLabel", "14,500 RPM"},
        {"SetupDeltaRPMLabel", "illegal"},
        {"SetupMagnetCountLabel", "3"},
        {"SetupMagnetDelayLabel", "illegal"},
        {"SetupSplitCountLabel", "0"},
        {"SetupSerialNoLabel", "4711"},
        {"SetupMainSWLabel", "V2.05"},
        {"SetupDispSWLabel", "V0.07"},
        {"SetupStrokeLabel", "illegal"},
        {"SetupReceiverLabel", "Loop"},
        {"SetupTempInputsLabel", "1 + 3"},
        {"SetupLastRPMLabel", "13,250 RPM"},
        {"SetupTotalDistLabel", "12,345 km"},
        {"SetupTotalTimeLabel", "2:05"},
        {"SetupLastTemp1Label",
         "123.4 \xC2\xB0"
         "C"},
        {"SetupLastTemp2Label", ""}, // input 2 is not enabled
        {"SetupLastSpeedLabel", "123.4 km/h"},
        {"SetupTempPoint1Label", "none"},
        {"SetupTempPoint2Label", "illegal"},
        {"SetupTempPoint3Label",
         "700 \xC2\xB0"
         "C"},
        {"SetupAUXLabel", "G-Force sensor"},
        {"SetupRECV2Label", ""},
    };
    // Texts are looked up by the form's label names, and the label name is attached to a failure
    // message.
    for (const auto& [label, text] : expected)
        EXPECT_EQ(page.Text(QLatin1String(label)), QString::fromUtf8(text)) << label;
}

// The timer page's value words are the interface language's: a Danish mechanic reads "Fra", "ugyldig", "4-takt",
// while the numbers and units the timer gives stay as they are.
TEST(SetupSheetTexts, LaptimerValueWordsAreInTheInterfaceLanguage)
{
    // The translations last only while this object lives. The number locale stays C, so only words
    // change and "%1 sec." keeps its placeholder for the number.
    const ScopedMessages danish({{"Off", "Fra"},
                                 {"illegal", "ugyldig"},
                                 {"4 - stroke", "4-takt"},
                                 {"IR", "IR-modtager"},
                                 {"none", "ingen"},
                                 {"Magnets", "Magneter"},
                                 {"%1 sec.", "%1 sek."}});
    // Each case changes one setting of a fresh image and names the label whose text it checks.
    struct Case
    {
        std::function<void(LapImageSettings&)> set;
        const char* label;
        const char* text;
    };
    // "1 + 3" is the same in both languages because it is built from numbers. Zero inputs and a
    // temperature point of 24 both read "ingen", and a wheel size or low delay of 0 both read
    // "Fra".
    const Case cases[] = {
        {[](LapImageSettings& s) { s.wheelSize = 0; }, "SetupWheelSizeLabel", "Fra"},
        {[](LapImageSettings& s) { s.loDelay = 0; }, "SetupLowDelayLabel", "Fra"},
        {[](LapImageSettings& s) { s.loDelay = 45; }, "SetupLowDelayLabel", "45 sek."},
        {[](LapImageSettings& s) { s.deltaRpm = 2001; }, "SetupDeltaRPMLabel", "ugyldig"},
        {[](LapImageSettings& s) { s.stroke = 2; }, "SetupStrokeLabel", "4-takt"},
        {[](LapImageSettings& s) { s.receiver = 0; }, "SetupReceiverLabel", "IR-modtager"},
        {[](LapImageSettings& s) { s.tempInputs = 0; }, "SetupTempInputsLabel", "ingen"},
        {[](LapImageSettings& s) { s.tempInputs = 5; }, "SetupTempInputsLabel", "1 + 3"},
        {[](LapImageSettings& s) { s.tempPoint1 = 24; }, "SetupTempPoint1Label", "ingen"},
    };
    for (const Case& c : cases) {
        // A new file is made per case, so one case's setting never carries into the next.
        const TLapFile f = Loaded(c.set);
        EXPECT_EQ(LaptimerPageTextsFor(f, QLocale::c()).Text(QLatin1String(c.label)), QString::fromUtf8(c.text))
            << c.label;
    }
}

// Engine and tire counters are listed one line per nonzero counter, numbered from 1. The counter
// at engineNo or tireNo is wrapped in <E>...</E>.
TEST(SetupSheetTexts, CounterAndSplitLists)
{
    TLapFile f = Loaded([](LapImageSettings& s) {
        s.engineTimes[0] = 125;
        s.engineTimes[11] = 60;
        s.engineNo = 11;
        s.tireCounters[2] = 1234567;
        s.tireNo = 2;
        s.splitMeter = {100, 200, 300, 400, 500, 600, 700, 800};
    });
    const LaptimerPageTexts page = LaptimerPageTextsFor(f, QLocale::c());
    // Index 0 at 125 minutes gives "no.  1" and "2:05". Index 11 at 60 gives "no. 12" and "1:00"
    // and is marked because it is engineNo. A blank line and the blue note follow.
    EXPECT_EQ(page.engineList,
              (QStringList{
                  QStringLiteral("<B>Engine timer no.  1:</B>   2:05"),
                  QStringLiteral("<E><B>Engine timer no. 12:</B>   1:00</E>"),
                  QString(),
                  QStringLiteral("<FONT color=\"clBlue\">Engine times are in hour:minutes<br>Counters "
                                 "not shown are zero.</FONT>"),
              }));
    // A tire counter of 1234567 prints as 1234.6 km, a thousandth of the counter rounded to one
    // decimal, and without the thousands separator the total-distance label uses.
    EXPECT_EQ(page.tireList.first(), QStringLiteral("<E><B>Tire wear no. 3:</B>    1234.6 km</E>"));
    // splitMeter holds eight distances, yet a split count of 0 lists none of them.
    EXPECT_EQ(page.splitList, QStringList{QStringLiteral("<FONT color=\"clBlue\">No split points programmed!</FONT>")});

    // More split points than the 8 stored distances list the 8 only.
    f.m_SplitCount = 9;
    const QStringList splits = LaptimerPageTextsFor(f, QLocale::c()).splitList;
    // Ten lines: the eight points, a blank line and one more line not checked here.
    ASSERT_EQ(splits.size(), 10);
    EXPECT_EQ(splits[0], QStringLiteral("<B>Split point no. 1:</B>       100 m"));
    EXPECT_EQ(splits[7], QStringLiteral("<B>Split point no. 8:</B>       800 m"));
    EXPECT_EQ(splits[8], QString());
    // A count of 9 is also out of range for the label, which reads "illegal".
    EXPECT_EQ(LaptimerPageTextsFor(f, QLocale::c()).Text(QStringLiteral("SetupSplitCountLabel")),
              QStringLiteral("illegal"));
    // With magnet splitting on, both the list and the count label speak of magnets instead of a
    // count.
    f.m_MagnetSplit = true;
    const LaptimerPageTexts magnets = LaptimerPageTextsFor(f, QLocale::c());
    EXPECT_EQ(magnets.splitList,
              QStringList{QStringLiteral("<FONT color=\"clBlue\">Using stripes as split points!</FONT>")});
    EXPECT_EQ(magnets.Text(QStringLiteral("SetupSplitCountLabel")), QStringLiteral("Magnets"));
}

} // namespace
