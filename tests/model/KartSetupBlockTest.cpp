// Tests of the kart setup block: the field layout, full-width round trips, untouched bytes, erased areas, dates and times.
#include "model/setup/KartSetupBlock.h"
#include "model/lapfile/LapFile.h"
#include "support/KartSetupPrinter.h"
#include "support/LapImageBuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// The fixed time that Read falls back on for dates and times it does not accept; the tests expect
// exactly this date and time in those cases.
const QDateTime kNow(QDate(2024, 6, 15), QTime(10, 20, 30, 400));

// A medium image with one lap. With a fill byte, the kSize bytes at the builder's free offset are
// all set to that value, which makes the area look never written; no fill is done when the free
// offset is 0.
TLapFile Image(uint32_t size = LapImageBuilder::kMediumImage, std::optional<uint8_t> fill = std::nullopt)
{
    LapImageBuilder b(size);
    b.AddLap(LapImageBuilder::MakeLap(30, 100.0, 1000, 1));
    QByteArray bytes = b.Build();
    if (fill && b.FreeOffset() != 0)
        bytes.replace(b.FreeOffset(), KartSetupBlock::kSize, QByteArray(KartSetupBlock::kSize, char(*fill)));
    TLapFile f;
    EXPECT_TRUE(f.LoadImage(bytes));
    return f;
}

// Offsets count from the start of the free area, which is where the block lies, so they match the
// layout's field offsets; each write must succeed.
void Poke(TLapFile& f, uint32_t offset, const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        ASSERT_TRUE(f.PutByte(offset + uint32_t(i), uint8_t(bytes[i])));
}

QByteArray Peek(const TLapFile& f, uint32_t offset, uint32_t count)
{
    QByteArray bytes;
    for (uint32_t i = 0; i < count; ++i)
        bytes.append(char(f.GetByte(offset + i)));
    return bytes;
}

// A text of `length` characters that differs from field to field and is not one repeated character.
QString Pattern(int fieldIndex, int length)
{
    // Example: fieldIndex 1 and length 3 give "HIJ", since 'A' + 7 = 'H'; the step of 7 per field
    // keeps neighbouring fields different.
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(QChar(char16_t('A' + (fieldIndex * 7 + i) % 26)));
    return text;
}

// Every value filled: each combo box and memo at (or beyond) its full width.
KartSetupData FullSheet(int extra = 0)
{
    // With extra > 0 every text is longer than its field, which tests the cut; toe-in -17 and
    // camber 8 lie inside their ranges, and 23:59:58.999 sets every byte of the time.
    KartSetupData d;
    int index = 0;
    for (const SetupField& field : SetupFields()) {
        if (field.kind == SetupFieldKind::Combo)
            d.SetCombo(field.id, Pattern(index, field.width + extra));
        ++index;
    }
    d.notes = Pattern(1, 4999 + extra);
    d.engineComment = Pattern(2, 299 + extra);
    d.toeIn = -17;
    d.date = QDate(2023, 12, 31);
    d.time = QTime(23, 59, 58, 999);
    d.camberTop = 8;
    d.camberBottom = 3;
    return d;
}

// The stored layout, written out independently of the field table.
TEST(KartSetupBlock, FieldTableMatchesTheStoredLayout)
{
    struct Row
    {
        const char* name;
        uint16_t offset, width;
    };
    // Gaps such as 125 to 199 and 400 to 524 belong to no field; the BytesNoFieldOwns test relies
    // on such bytes staying untouched.
    const Row layout[] = {
        {"FLTempCombo", 0, 25},
        {"FRTempCombo", 25, 25},
        {"RLTempCombo", 50, 25},
        {"RRTempCombo", 75, 25},
        {"WindDirCombo", 100, 25},
        {"FTireLeftCombo", 200, 50},
        {"FTireRightCombo", 250, 50},
        {"RTireLeftCombo", 300, 50},
        {"RTireRightCombo", 350, 50},
        {"RWidthCombo", 525, 25},
        {"EngineNoCombo", 550, 50},
        {"CarbTypeCombo", 600, 50},
        {"GearingFrontCombo", 650, 50},
        {"CarbHighCombo", 700, 50},
        {"CarbLowCombo", 750, 50},
        {"ExhaustLengthCombo", 800, 50},
        {"DateEdit", 871, 4},
        {"TimeEdit", 895, 5},
        {"CamberTop", 3901, 1},
        {"CamberBottom", 3902, 1},
        {"RingsCombo", 3905, 15},
        {"FHubsSizeCombo", 3920, 15},
        {"FHubsTypeCombo", 3935, 15},
        {"FRimsTypeCombo", 3950, 15},
        {"FHeightPosCombo", 3965, 15},
        {"FTorsionPosCombo", 3980, 15},
        {"ToeInEdit", 3995, 10},
        {"RHubsSizeCombo", 4005, 15},
        {"RHubsTypeCombo", 4020, 15},
        {"AxleTypeCombo", 4035, 15},
        {"AxleLengthCombo", 4050, 15},
        {"BearingCombo", 4065, 15},
        {"RRimsTypeCombo", 4080, 15},
        {"RHeightPosCombo", 4095, 15},
        {"RTorsionPosCombo", 4110, 15},
        {"SeatLeftCombo", 4125, 15},
        {"SeatRightCombo", 4140, 15},
        {"IgnitionCombo", 4155, 15},
        {"PetrolCombo", 4170, 15},
        {"OilTypeCombo", 4185, 15},
        {"MixtureCombo", 4200, 15},
        {"CarbVendorCombo", 4215, 15},
        {"CarbJetCombo", 4230, 15},
        {"ExhaustConeCombo", 4245, 15},
        {"GearingRearCombo", 4260, 15},
        {"DriverNameCombo", 4275, 25},
        {"SeatUnderChassisCombo", 4300, 15},
        {"TotalWeightCombo", 4315, 10},
        {"DriverHeightCombo", 4325, 15},
        {"DriverWeightCombo", 4340, 15},
        {"ExtraWeightCombo", 4355, 15},
        {"RaceNameCombo", 4370, 20},
        {"RaceClassCombo", 4390, 15},
        {"TrackNameCombo", 4405, 20},
        {"WeatherCombo", 4425, 20},
        {"TrackCountryCombo", 4445, 15},
        {"TrackCityCombo", 4460, 15},
        {"ChassisCombo", 4475, 25},
        {"SeatPosRCombo", 4500, 15},
        {"SeatPosLCombo", 4515, 15},
        {"SeatRearCombo", 4530, 15},
        {"SeatTypeCombo", 4545, 15},
        {"TopExcCombo", 4560, 10},
        {"BottomExcCombo", 4570, 10},
        {"OpeningPressureCombo", 4580, 10},
        {"ClosingPressureCombo", 4590, 10},
        {"ExhaustTypeCombo", 4600, 25},
        {"RaceSessionCombo", 4625, 20},
        {"EngineMemo", 4700, 299},
        {"AdvMemo", 5000, 4999},
    };
    // Fields sorted by offset are compared row by row, so order, names, offsets and widths must
    // all match the table.
    const auto byOffset = SetupFieldsByOffset();
    ASSERT_EQ(byOffset.size(), std::size(layout));
    for (size_t i = 0; i < std::size(layout); ++i) {
        EXPECT_EQ(byOffset[i]->name, std::string(layout[i].name));
        EXPECT_EQ(byOffset[i]->offset, layout[i].offset) << layout[i].name;
        EXPECT_EQ(byOffset[i]->width, layout[i].width) << layout[i].name;
    }
    // The characters of two fields never share a byte, and no field leaves the block.
    for (size_t i = 0; i + 1 < byOffset.size(); ++i)
        EXPECT_LE(byOffset[i]->offset + byOffset[i]->width, byOffset[i + 1]->offset) << byOffset[i]->name;
    // The last field is AdvMemo at 5000; its extent, not only its width, must stay inside the
    // block.
    EXPECT_LE(byOffset.back()->offset + SetupFieldExtent(*byOffset.back()), KartSetupBlock::kSize);
    // The 63 combo boxes, each once, by the component names the templates use.
    std::set<std::string> combos;
    // The set counts distinct names, so two combos sharing a name would leave fewer than 63; each
    // id must also lie below kSetupComboCount and map back to its own field.
    for (const SetupField& field : SetupFields()) {
        if (field.kind == SetupFieldKind::Combo) {
            combos.insert(field.name);
            EXPECT_EQ(SetupFieldOf(field.id).name, field.name);
            EXPECT_LT(int(field.id), kSetupComboCount);
        }
    }
    EXPECT_EQ(combos.size(), 63u);
}

// Each text field alone at its full width (and longer): it reads back cut to its width, and
// every other field keeps the value it had, including the field that follows it.
TEST(KartSetupBlock, EveryFieldRoundTripsAtFullWidthAndKeepsItsNeighbours)
{
    // Each field gets its own short value, so a text that runs into a neighbour shows up as a
    // mismatch in the whole-sheet comparison.
    KartSetupData base;
    for (int i = 0; i < kSetupComboCount; ++i)
        base.combos[size_t(i)] = QStringLiteral("v%1").arg(i);
    base.notes = QStringLiteral("notes");
    base.engineComment = QStringLiteral("comment");
    base.toeIn = 4;
    base.date = QDate(2022, 2, 28);
    base.time = QTime(9, 8, 7, 6);
    base.camberTop = 1;
    base.camberBottom = 2;
    // The index is raised before the kind check, so each field gets its own Pattern even when
    // fields are skipped.
    int index = 0;
    for (const SetupField& field : SetupFields()) {
        ++index;
        if (field.kind != SetupFieldKind::Combo && field.kind != SetupFieldKind::Memo)
            continue;
        SCOPED_TRACE(field.name);
        // Extra 0 writes exactly the width; extra 5 checks that a longer text is cut and does not
        // spill into the next field.
        for (const int extra : {0, 5}) {
            TLapFile f = Image();
            KartSetupData sheet = base;
            const QString text = Pattern(index, field.width + extra);
            if (field.kind == SetupFieldKind::Combo)
                sheet.SetCombo(field.id, text);
            else
                (field.id == SetupFieldId::AdvMemo ? sheet.notes : sheet.engineComment) = text;
            ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
            const auto back = KartSetupBlock::Read(f, kNow);
            ASSERT_TRUE(back.has_value());
            // Only the field under test is cut to its width; every other value must come back as
            // in base.
            KartSetupData expected = sheet;
            if (field.kind == SetupFieldKind::Combo)
                expected.SetCombo(field.id, text.left(field.width));
            else
                (field.id == SetupFieldId::AdvMemo ? expected.notes : expected.engineComment) = text.left(field.width);
            EXPECT_EQ(*back, expected);
        }
    }
}

TEST(KartSetupBlock, FullSheetRoundTripsThroughTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.lap");
    // Large image, saved to disk and opened again: every field at full width at once must survive
    // the file round trip.
    TLapFile f = Image(LapImageBuilder::kLargeImage);
    const KartSetupData sheet = FullSheet();
    ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
    ASSERT_TRUE(f.SaveFile(path));
    TLapFile reopened;
    ASSERT_TRUE(reopened.LoadFile(path));
    const auto back = KartSetupBlock::Read(reopened, kNow);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sheet);
}

// The cases the sheet is known to get wrong when fields are written out of order or read too far.
TEST(KartSetupBlock, FullTextsKeepTheFieldAfterThem)
{
    struct Case
    {
        SetupFieldId full;
        int length;
        SetupFieldId next;
    };
    // Each case fills a field to its width or beyond and puts a known text in the field stored
    // right after it. FLTempCombo and RRTempCombo get 30 characters against a width of 25, so they
    // read back as 25.
    const Case cases[] = {
        {SetupFieldId::GearingRearCombo, 15, SetupFieldId::DriverNameCombo},
        {SetupFieldId::ExhaustTypeCombo, 25, SetupFieldId::RaceSessionCombo},
        {SetupFieldId::CarbHighCombo, 50, SetupFieldId::CarbLowCombo},
        {SetupFieldId::FLTempCombo, 30, SetupFieldId::FRTempCombo},
        {SetupFieldId::RRTempCombo, 30, SetupFieldId::WindDirCombo},
        {SetupFieldId::SeatUnderChassisCombo, 15, SetupFieldId::TotalWeightCombo},
        {SetupFieldId::TotalWeightCombo, 10, SetupFieldId::DriverHeightCombo},
        {SetupFieldId::FTorsionPosCombo, 15, SetupFieldId::RHubsSizeCombo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SetupFieldName(c.full).toStdString());
        TLapFile f = Image();
        KartSetupData sheet;
        sheet.SetCombo(c.full, QString(c.length, QLatin1Char('7')));
        sheet.SetCombo(c.next, QStringLiteral("Neighbour"));
        ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
        const auto back = KartSetupBlock::Read(f, kNow);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Combo(c.full), QString(std::min<int>(c.length, SetupFieldOf(c.full).width), QLatin1Char('7')));
        EXPECT_EQ(back->Combo(c.next), QStringLiteral("Neighbour"));
    }
    // The toe-in sits after the front torsion bar: a full torsion text keeps it.
    TLapFile f = Image();
    KartSetupData sheet;
    sheet.SetCombo(SetupFieldId::FTorsionPosCombo, QString(15, QLatin1Char('T')));
    sheet.toeIn = -3;
    ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
    EXPECT_EQ(KartSetupBlock::Read(f, kNow)->toeIn, -3);
}

// Written byte by byte where the layout says, independent of the reader.
TEST(KartSetupBlock, WritesTheStoredBytes)
{
    TLapFile f = Image();
    KartSetupData sheet;
    sheet.SetCombo(SetupFieldId::DriverNameCombo, QStringLiteral("Mads"));
    sheet.SetCombo(SetupFieldId::TotalWeightCombo, QStringLiteral("155"));
    sheet.SetCombo(SetupFieldId::WindDirCombo, QString::fromUtf8("N\xC3\xB8"));
    sheet.date = QDate(2024, 2, 29);
    sheet.time = QTime(13, 45, 7, 250);
    sheet.camberTop = 5;
    sheet.camberBottom = 7;
    sheet.toeIn = -7;
    sheet.engineComment = QStringLiteral("a\nb");
    sheet.notes = QString();
    ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
    // Texts are followed by a 0 byte; the total weight's 10 bytes are padded with zeros, and "Nø"
    // takes one byte per character, 0xF8 for ø.
    EXPECT_EQ(Peek(f, 4275, 5), QByteArray("Mads\0", 5));
    EXPECT_EQ(Peek(f, 4315, 10), QByteArray("155\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(Peek(f, 100, 3), QByteArray("N\xF8\0", 3));
    // Date bytes are day, month and a big-endian year: 0x1D 0x02 0x07E8 is 29 February 2024. Time
    // is hour, minute, second and big-endian milliseconds: 13, 45, 7 and 0x00FA = 250.
    EXPECT_EQ(Peek(f, 871, 4), QByteArray("\x1D\x02\x07\xE8", 4));
    EXPECT_EQ(Peek(f, 895, 5), QByteArray("\x0D\x2D\x07\x00\xFA", 5));
    EXPECT_EQ(Peek(f, 3901, 2), QByteArray("\x05\x07", 2));
    // Toe-in is stored as decimal text, not as a number byte.
    EXPECT_EQ(Peek(f, 3995, 3), QByteArray("-7\0", 3));
    EXPECT_EQ(Peek(f, 4700, 5), QByteArray("a\r\nb\0", 5));
    EXPECT_EQ(Peek(f, 5000, 1), QByteArray("\0", 1));
    // Fields with nothing in them still get their terminating 0 byte.
    EXPECT_EQ(f.GetByte(4325), 0);
}

// A save changes no byte that no field owns: inside the block, in the rest of the free area
// and in the timer's own part of the image.
TEST(KartSetupBlock, BytesNoFieldOwnsAreUnchangedByASave)
{
    // The pattern runs from 1 to 251, so it never holds 0 or 0xFF, and a byte the writer erases or
    // terminates shows up as a change.
    TLapFile f = Image(LapImageBuilder::kMediumImage);
    for (uint32_t i = 0; i < f.FreeAreaSize(); ++i)
        ASSERT_TRUE(f.PutByte(i, uint8_t(1 + (i * 37) % 251)));
    const QByteArray before = f.Image();
    // Texts 3 characters longer than their fields check that cutting keeps writes inside the owned
    // bytes.
    ASSERT_TRUE(KartSetupBlock::Write(FullSheet(3), f));
    std::vector<bool> owned(KartSetupBlock::kSize, false);
    for (const SetupField& field : SetupFields()) {
        for (uint32_t i = 0; i < SetupFieldExtent(field); ++i)
            owned[field.offset + i] = true;
    }
    const QByteArray after = f.Image();
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        // Negative values are bytes before the free area, in the timer's part; values of kSize and
        // above lie in the rest of the free area.
        const int64_t inBlock = int64_t(i) - int64_t(f.m_FreeOffs);
        const bool isOwned = inBlock >= 0 && inBlock < int64_t(KartSetupBlock::kSize) && owned[size_t(inBlock)];
        if (!isOwned) {
            ASSERT_EQ(after[i], before[i]) << "image byte " << i << " (block offset " << inBlock << ")";
        }
    }
    // The owned bytes hold the sheet, cut to its fields.
    EXPECT_EQ(KartSetupBlock::Read(f, kNow), FullSheet(0));
}

// An area whose bytes all hold one value, whichever, was never written: every box empty,
// the camber pictures that value (0 above 8), today's date and the current time, even where
// the value would make a real date (1 gives 1 January 257) or time.
TEST(KartSetupBlock, NeverWrittenAreaReadsEmpty)
{
    struct Case
    {
        uint8_t fill;
        int camber;
    };
    // Fills 1 and 5 are valid camber values and read as such; 9 is above 8 and reads 0. The digit
    // '7' would otherwise read as toe-in text and the space as text, yet all are expected to read
    // as empty.
    const Case cases[] = {{0xFF, 0}, {0x00, 0}, {0x20, 0}, {0x01, 1}, {0x05, 5}, {0x09, 0}, {'7', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fill));
        const TLapFile f = Image(LapImageBuilder::kMediumImage, c.fill);
        const auto sheet = KartSetupBlock::Read(f, kNow);
        ASSERT_TRUE(sheet.has_value());
        for (const QString& text : sheet->combos)
            EXPECT_EQ(text, QString());
        EXPECT_EQ(sheet->notes, QString());
        EXPECT_EQ(sheet->engineComment, QString());
        EXPECT_EQ(sheet->toeIn, 0);
        EXPECT_EQ(sheet->camberTop, c.camber);
        EXPECT_EQ(sheet->camberBottom, c.camber);
        EXPECT_EQ(sheet->date, kNow.date());
        EXPECT_EQ(sheet->time, kNow.time());
    }
}

// A typed run of one character fills its field and is followed by the next field's text:
// it reads back whole, also after the file is saved and opened again.
TEST(KartSetupBlock, RepeatedCharacterTextsReadBackWhole)
{
    QTemporaryDir dir;
    TLapFile f = Image();
    KartSetupData sheet;
    // Ten dashes fill TopExcCombo's whole width and BottomExcCombo follows at once, so a run of
    // the same character must stop at the field's end.
    sheet.SetCombo(SetupFieldId::TopExcCombo, QStringLiteral("----------"));
    sheet.SetCombo(SetupFieldId::BottomExcCombo, QStringLiteral("-"));
    sheet.SetCombo(SetupFieldId::SeatLeftCombo, QString(15, QLatin1Char('A')));
    sheet.SetCombo(SetupFieldId::SeatRightCombo, QStringLiteral("AAAA"));
    sheet.engineComment = QString(299, QLatin1Char('='));
    ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
    ASSERT_TRUE(f.SaveFile(dir.filePath("r.lap")));
    TLapFile reopened;
    ASSERT_TRUE(reopened.LoadFile(dir.filePath("r.lap")));
    const auto back = KartSetupBlock::Read(reopened, kNow);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Combo(SetupFieldId::TopExcCombo), QStringLiteral("----------"));
    EXPECT_EQ(back->Combo(SetupFieldId::BottomExcCombo), QStringLiteral("-"));
    EXPECT_EQ(back->Combo(SetupFieldId::SeatLeftCombo), QString(15, QLatin1Char('A')));
    EXPECT_EQ(back->engineComment, QString(299, QLatin1Char('=')));
}

TEST(KartSetupBlock, StoredDatesAndTimes)
{
    struct Case
    {
        QByteArray date; // day, month, year high, year low
        QByteArray time; // hour, minute, second, ms high, ms low
        QDate expectedDate;
        QTime expectedTime;
    };
    const QDate today = kNow.date();
    const QTime now = kNow.time();
    // Cases: 31 April, day 0, month 0, year 0, day 32, month 13 and 29 February 2023 fall back to
    // today; 31 December 2100 (0x0834) is kept but 2101 (0x0835) is not, and year 1 is kept. Hour
    // 24, minute 60, second 60, 1000 ms and all 0xFF fall back to now; an all-zero time also reads
    // as now, but one millisecond past midnight is kept.
    const Case cases[] = {
        {QByteArray("\x1F\x04\x07\xE7", 4), QByteArray("\x00\x00\x00\x00\x01", 5), today, QTime(0, 0, 0, 1)},
        {QByteArray("\x1E\x04\x07\xE7", 4), QByteArray("\x17\x3B\x3B\x03\xE7", 5), QDate(2023, 4, 30),
         QTime(23, 59, 59, 999)},
        {QByteArray("\x00\x04\x07\xE7", 4), QByteArray("\x00\x00\x00\x00\x00", 5), today, now},
        {QByteArray("\x01\x00\x07\xE7", 4), QByteArray("\x18\x00\x00\x00\x00", 5), today, now},
        {QByteArray("\x01\x01\x00\x00", 4), QByteArray("\x01\x3C\x00\x00\x00", 5), today, now},
        {QByteArray("\x1F\x0C\x08\x34", 4), QByteArray("\x01\x01\x3C\x00\x00", 5), QDate(2100, 12, 31), now},
        {QByteArray("\x01\x01\x08\x35", 4), QByteArray("\x01\x01\x01\x03\xE8", 5), today, now},
        {QByteArray("\x1D\x02\x07\xE7", 4), QByteArray("\x0C\x00\x00\x00\x00", 5), today, QTime(12, 0)},
        {QByteArray("\x1D\x02\x07\xE8", 4), QByteArray("\x00\x00\x01\x00\x00", 5), QDate(2024, 2, 29), QTime(0, 0, 1)},
        {QByteArray("\x20\x01\x07\xE8", 4), QByteArray("\xFF\xFF\xFF\xFF\xFF", 5), today, now},
        {QByteArray("\x01\x0D\x07\xE8", 4), QByteArray("\x00\x00\x00\x00\x00", 5), today, now},
        {QByteArray("\x01\x01\x00\x01", 4), QByteArray("\x00\x00\x00\x00\x00", 5), QDate(1, 1, 1), now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toHex().toStdString() + " " + c.time.toHex().toStdString());
        TLapFile f = Image();
        Poke(f, 871, c.date);
        Poke(f, 895, c.time);
        const auto sheet = KartSetupBlock::Read(f, kNow);
        ASSERT_TRUE(sheet.has_value());
        EXPECT_EQ(sheet->date, c.expectedDate);
        EXPECT_EQ(sheet->time, c.expectedTime);
        // What is read is written back as it reads.
        ASSERT_TRUE(KartSetupBlock::Write(*sheet, f));
        // A date that fell back to today is written out as that day, so reading later with another
        // time still gives it.
        EXPECT_EQ(KartSetupBlock::Read(f, kNow.addDays(3))->date, c.expectedDate);
    }
}

// Reading stops at the memo's last character itself: an area without a terminator is read to
// its limit and the image stays as it was.
TEST(KartSetupBlock, ReadingNeverChangesTheImage)
{
    TLapFile f = Image();
    // The memo, notes and toe-in areas are each filled one byte past their limit with no
    // terminator: 300, 5000 and 11 bytes against 299, 4999 and 10.
    Poke(f, 4700, QByteArray(300, 'c'));
    Poke(f, 5000, QByteArray(5000, 'n'));
    Poke(f, 3995, QByteArray("12345678901", 11));
    const QByteArray before = f.Image();
    const auto sheet = KartSetupBlock::Read(f, kNow);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->engineComment, QString(299, QLatin1Char('c')));
    EXPECT_EQ(sheet->notes, QString(4999, QLatin1Char('n')));
    EXPECT_EQ(sheet->toeIn, 20); // "1234567890" is far beyond the spin edit's range
    EXPECT_EQ(f.Image(), before);
}

TEST(KartSetupBlock, MemosAreStoredWithCrLfAndCutToTheirArea)
{
    TLapFile f = Image();
    KartSetupData sheet;
    sheet.notes = QStringLiteral("first\nsecond\n\nfourth");
    // 298 characters and a line break: the break would need bytes 298 and 299, so it is left out.
    sheet.engineComment = QString(298, QLatin1Char('x')) + QStringLiteral("\nlost");
    ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
    EXPECT_EQ(Peek(f, 5000, 23), QByteArray("first\r\nsecond\r\n\r\nfourth", 23));
    EXPECT_EQ(f.GetByte(5023), 0);
    EXPECT_EQ(f.GetByte(4700 + 298), 0);
    const auto back = KartSetupBlock::Read(f, kNow);
    EXPECT_EQ(back->notes, sheet.notes);
    EXPECT_EQ(back->engineComment, QString(298, QLatin1Char('x')));
}

TEST(KartSetupBlock, ToeInAndCamberStayInTheirRanges)
{
    struct Case
    {
        QByteArray stored;
        int toeIn;
    };
    // Toe-in text is clamped to -20..20 ("21" gives 20, "-99" gives -20); text that is not a whole
    // number ("abc", empty, "1.5") reads 0, and a leading '+' is accepted. Camber bytes 9 and 0xFF
    // are outside 0..8 and read 0.
    const Case cases[] = {{QByteArray("7\0", 2), 7},     {QByteArray("-20\0", 4), -20}, {QByteArray("21\0", 3), 20},
                          {QByteArray("-99\0", 4), -20}, {QByteArray("abc\0", 4), 0},   {QByteArray("\0", 1), 0},
                          {QByteArray("1.5\0", 4), 0},   {QByteArray("+3\0", 3), 3}};
    for (const Case& c : cases) {
        TLapFile f = Image();
        Poke(f, 3995, c.stored);
        Poke(f, 3901, QByteArray("\x09\xFF", 2));
        const auto sheet = KartSetupBlock::Read(f, kNow);
        EXPECT_EQ(sheet->toeIn, c.toeIn) << c.stored.constData();
        EXPECT_EQ(sheet->camberTop, 0);
        EXPECT_EQ(sheet->camberBottom, 0);
    }
    TLapFile f = Image();
    KartSetupData sheet;
    // On writing, toe-in 45 is clamped to "20" and camber 12 is outside 0..8, so 0 is stored.
    sheet.toeIn = 45;
    sheet.camberTop = 12;
    ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
    EXPECT_EQ(Peek(f, 3995, 3), QByteArray("20\0", 3));
    EXPECT_EQ(f.GetByte(3901), 0);
}

// Files written before kept the total weight over the start of "Seat left" (4515, width 10).
TEST(KartSetupBlock, TotalWeightOfOlderFilesIsReadWhereItWas)
{
    struct Case
    {
        const char* what;
        QByteArray at4300; // 25 bytes: seat under chassis and the ten bytes after it
        QByteArray at4515;
        QString totalWeight, seatLeft;
    };
    const QByteArray erased(10, char(0xFF));
    // The 25 bytes at 4300 cover SeatUnderChassisCombo and the total weight's own 10 bytes. Where
    // those 10 bytes are erased (0xFF), zero-filled or a single 0 followed by 0xFF, the total
    // weight is taken from the text at 4515. Where they hold a text, or a 0 followed by spaces,
    // that value is used, even an empty one.
    const Case cases[] = {
        {"short seat text", QByteArray("low\0", 4) + QByteArray(11, char(0xFF)) + erased, QByteArray("165 kg\0", 7),
         QStringLiteral("165 kg"), QStringLiteral("165 kg")},
        {"full seat text", QByteArray(15, 'S') + QByteArray(1, '\0') + QByteArray(9, char(0xFF)),
         QByteArray("170\0", 4), QStringLiteral("170"), QStringLiteral("170")},
        {"written here", QByteArray("low\0", 4) + QByteArray(11, char(0xFF)) + QByteArray("80\0\0\0\0\0\0\0\0", 10),
         QByteArray("left\0", 5), QStringLiteral("80"), QStringLiteral("left")},
        {"empty here", QByteArray("low\0", 4) + QByteArray(11, char(0xFF)) + QByteArray(1, '\0') + QByteArray(9, ' '),
         QByteArray("left\0", 5), QString(), QStringLiteral("left")},
        {"zero-filled area", QByteArray("low\0", 4) + QByteArray(21, '\0'), QByteArray("165 kg\0", 7),
         QStringLiteral("165 kg"), QStringLiteral("165 kg")},
        {"zero-filled area, full seat text", QByteArray(15, 'S') + QByteArray(10, '\0'), QByteArray("170\0", 4),
         QStringLiteral("170"), QStringLiteral("170")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLapFile f = Image();
        Poke(f, 4300, c.at4300);
        Poke(f, 4515, c.at4515);
        const auto sheet = KartSetupBlock::Read(f, kNow);
        EXPECT_EQ(sheet->Combo(SetupFieldId::TotalWeightCombo), c.totalWeight);
        EXPECT_EQ(sheet->Combo(SetupFieldId::SeatPosLCombo), c.seatLeft);
    }
    // Saved again, both values have places of their own.
    for (const uint8_t fill : {uint8_t(0xFF), uint8_t(0x00)}) {
        SCOPED_TRACE(int(fill));
        TLapFile old = Image(LapImageBuilder::kMediumImage, fill);
        Poke(old, 4300, QByteArray("low\0", 4));
        Poke(old, 4515, QByteArray("165 kg\0", 7));
        const auto opened = KartSetupBlock::Read(old, kNow);
        ASSERT_TRUE(opened.has_value());
        ASSERT_TRUE(KartSetupBlock::Write(*opened, old));
        const auto reopened = KartSetupBlock::Read(old, kNow);
        EXPECT_EQ(reopened->Combo(SetupFieldId::TotalWeightCombo), QStringLiteral("165 kg"));
        EXPECT_EQ(reopened->Combo(SetupFieldId::SeatPosLCombo), QStringLiteral("165 kg"));
        // An emptied total weight stays empty and does not take the seat-left text.
        KartSetupData emptied = *reopened;
        emptied.SetCombo(SetupFieldId::TotalWeightCombo, QString());
        emptied.SetCombo(SetupFieldId::SeatPosLCombo, QStringLiteral("2 cm"));
        ASSERT_TRUE(KartSetupBlock::Write(emptied, old));
        EXPECT_EQ(KartSetupBlock::Read(old, kNow)->Combo(SetupFieldId::TotalWeightCombo), QString());
    }
    // In a fresh image, a seat-left text alone must not appear as the total weight, and a total
    // weight that fills all 10 bytes must leave seat-left as it was.
    TLapFile f = Image();
    KartSetupData sheet;
    sheet.SetCombo(SetupFieldId::SeatPosLCombo, QStringLiteral("2 cm"));
    ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
    EXPECT_EQ(KartSetupBlock::Read(f, kNow)->Combo(SetupFieldId::TotalWeightCombo), QString());
    sheet.SetCombo(SetupFieldId::TotalWeightCombo, QStringLiteral("9999999999"));
    ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
    const auto back = KartSetupBlock::Read(f, kNow);
    EXPECT_EQ(back->Combo(SetupFieldId::TotalWeightCombo), QStringLiteral("9999999999"));
    EXPECT_EQ(back->Combo(SetupFieldId::SeatPosLCombo), QStringLiteral("2 cm"));
}

TEST(KartSetupBlock, ImagesWithoutAFreeAreaShowAndStoreNoBlock)
{
    for (const uint32_t size : {LapImageBuilder::kSmallImage, uint32_t(200000)}) {
        SCOPED_TRACE(size);
        // The builder always makes a small image, which is then padded with 0xFF to the test size;
        // neither size has room for the block, and the load result is not checked.
        LapImageBuilder b(LapImageBuilder::kSmallImage);
        b.AddLap(LapImageBuilder::MakeLap(30, 100.0, 1000, 1));
        QByteArray bytes = b.Build();
        bytes.resize(size, char(0xFF));
        TLapFile f;
        f.LoadImage(bytes);
        const QByteArray before = f.Image();
        EXPECT_FALSE(KartSetupBlock::Fits(f));
        EXPECT_FALSE(KartSetupBlock::Read(f, kNow).has_value());
        EXPECT_FALSE(KartSetupBlock::Write(FullSheet(), f));
        EXPECT_EQ(f.Image(), before);
    }
    // An empty TLapFile also has no block to read.
    EXPECT_FALSE(KartSetupBlock::Read(TLapFile(), kNow).has_value());
    for (const uint32_t size :
         {LapImageBuilder::kMediumImage, LapImageBuilder::kLargeImage, LapImageBuilder::kHugeImage})
        EXPECT_TRUE(KartSetupBlock::Fits(Image(size))) << size;
}

} // namespace

TEST(KartSetupBlock, TextsRoundTripInTheWindowsCodePageOrAreRefused)
{
    TLapFile f = Image();
    KartSetupData sheet;
    sheet.SetCombo(SetupFieldId::RaceNameCombo, QString::fromUtf8("it\xE2\x80\x99s \xE2\x82\xAC" "5"));
    sheet.SetCombo(SetupFieldId::WindDirCombo, QString::fromUtf8("N \xE2\x80\x93 NW"));
    sheet.notes = QString::fromUtf8("\xE2\x80\x9CRR 68.0 \xC2\xB0" "C\xE2\x80\x9D\n\xC3\x98 28");
    ASSERT_TRUE(KartSetupBlock::Write(sheet, f));
    // ’ and € each take one byte in the code page, 0x92 and 0x80, and come back as the same
    // characters; a text of 7 characters is followed by its 0.
    EXPECT_EQ(Peek(f, 4370, 8), QByteArray("it\x92s \x80" "5\0", 8));
    const std::optional<KartSetupData> back = KartSetupBlock::Read(f, kNow);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Combo(SetupFieldId::RaceNameCombo), sheet.Combo(SetupFieldId::RaceNameCombo));
    EXPECT_EQ(back->Combo(SetupFieldId::WindDirCombo), sheet.Combo(SetupFieldId::WindDirCombo));
    EXPECT_EQ(back->notes, sheet.notes);

    // A text outside the code page names its field and nothing of the sheet is written.
    struct Case
    {
        SetupFieldId field;
        const char* text;
    };
    // Each text holds a character the code page lacks; RaceNameCombo is changed too, so an
    // unchanged image shows that no field at all is written once one field is refused.
    const Case refused[] = {{SetupFieldId::ChassisCombo, "x\xC4\x80yz"},
                            {SetupFieldId::AdvMemo, "ok\n\xE2\x84\x96 7"},
                            {SetupFieldId::EngineMemo, "\xF0\x9F\x8F\x81"}};
    for (const Case& c : refused) {
        KartSetupData bad = sheet;
        bad.SetCombo(SetupFieldId::RaceNameCombo, QStringLiteral("changed"));
        if (c.field == SetupFieldId::AdvMemo)
            bad.notes = QString::fromUtf8(c.text);
        else if (c.field == SetupFieldId::EngineMemo)
            bad.engineComment = QString::fromUtf8(c.text);
        else
            bad.SetCombo(c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(KartSetupBlock::UnstorableField(bad), c.field) << c.text;
        const QByteArray before = f.Image();
        EXPECT_FALSE(KartSetupBlock::Write(bad, f)) << c.text;
        EXPECT_EQ(f.Image(), before) << c.text;
    }
    // The sheet written above holds only characters the code page has, so no field is reported.
    EXPECT_EQ(KartSetupBlock::UnstorableField(sheet), std::nullopt);
}
