// Tests of the track label record and font entry: byte layout by hand, caption clamp, short entries, damaged values.
#include "library/track/TrackLabelRec.h"
#include "library/track/TrackLabelFonts.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

void PutDouble(QByteArray& b, int offset, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    qToLittleEndian<uint64_t>(bits, b.data() + offset);
}

double GetDouble(const QByteArray& b, int offset)
{
    const uint64_t bits = qFromLittleEndian<uint64_t>(b.constData() + offset);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

// A record laid out byte by byte from the field table, independent of the codec.
QByteArray HandRecord()
{
    QByteArray b(281, '\xAA'); // bytes the table leaves undefined hold rubbish
    const double reals[] = {12.5, -3.25, 12.9160, 0.75, 100.5, -40.0};
    for (int i = 0; i < 6; ++i)
        PutDouble(b, 8 * i, reals[i]);
    const int32_t ints[] = {3, -2, 2, 17};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<int32_t>(ints[i], b.data() + 48 + 4 * i);
    qToLittleEndian<uint32_t>(0x00FFFFFF, b.data() + 64);
    qToLittleEndian<uint32_t>(0x000000FF, b.data() + 68);
    qToLittleEndian<uint32_t>(0x00808080, b.data() + 72);
    b[76] = 3; // tlUnderline
    b[77] = 8;
    std::memcpy(b.data() + 78, "Hairpin\xE9", 8); // "é" in the ANSI code page
    b[277] = 1;
    b[278] = 0;
    b[279] = 2;
    b[280] = 3;
    return b;
}

TEST(TrackLabelRec, ReadsEveryFieldAtItsOffset)
{
    const TTrackLabelRec r = TTrackLabelRec::FromBytes(HandRecord());
    EXPECT_EQ(r.X, 12.5);
    EXPECT_EQ(r.Y, -3.25);
    EXPECT_EQ(r.Radius, 12.9160);
    EXPECT_EQ(r.Angle, 0.75);
    EXPECT_EQ(r.PosX, 100.5);
    EXPECT_EQ(r.PosY, -40.0);
    EXPECT_EQ(r.ShadowDx, 3);
    EXPECT_EQ(r.ShadowDy, -2);
    EXPECT_EQ(r.Layer, 2);
    EXPECT_EQ(r.IconIndex, 17);
    EXPECT_EQ(r.ColorBkg, 0x00FFFFFFu);
    EXPECT_EQ(r.ColorBorder, 0x000000FFu);
    EXPECT_EQ(r.ColorShadow, 0x00808080u);
    EXPECT_EQ(r.Mode, TTextLabelMode::tlUnderline);
    EXPECT_EQ(r.Caption, QString::fromUtf8("Hairpiné"));
    EXPECT_TRUE(r.Visible);
    EXPECT_FALSE(r.Transparent);
    EXPECT_EQ(r.Alignment, TTextLabelAlignment::Centre);
    EXPECT_EQ(r.AttachToData, TTextLabelAttach::tlamBoth);
}

TEST(TrackLabelRec, WritesTheSameLayoutWithTheCaptionsUnusedBytesZero)
{
    const QByteArray hand = HandRecord();
    const QByteArray written = TTrackLabelRec::FromBytes(hand).ToBytes();
    ASSERT_EQ(written.size(), 281);
    EXPECT_EQ(written.left(86), hand.left(86)); // reals, integers, colours, mode, caption
    EXPECT_EQ(written.mid(86, 191), QByteArray(191, '\0'));
    EXPECT_EQ(written.mid(277), hand.mid(277));
}

TEST(TrackLabelRec, CaptionIsClampedTo199Characters)
{
    // Written: a 230-character caption keeps its first 199.
    TTrackLabelRec r;
    r.Caption = QString(190, 'a') + QString(9, 'b') + QString(31, 'c');
    const QByteArray bytes = r.ToBytes();
    EXPECT_EQ(uint8_t(bytes[77]), 199);
    EXPECT_EQ(bytes.mid(78, 199), QByteArray(190, 'a') + QByteArray(9, 'b'));
    EXPECT_EQ(bytes[277], 0); // the caption did not run into the flags
    EXPECT_EQ(TTrackLabelRec::FromBytes(bytes).Caption, QString(190, 'a') + QString(9, 'b'));

    // Read: a length byte above 199 reads 199 characters, never the flags behind them.
    QByteArray hand = HandRecord();
    hand[77] = char(250);
    std::memset(hand.data() + 78, 'x', 199);
    EXPECT_EQ(TTrackLabelRec::FromBytes(hand).Caption, QString(199, 'x'));

    // Exactly 199 characters are kept whole.
    r.Caption = QString(199, 'z');
    EXPECT_EQ(TTrackLabelRec::FromBytes(r.ToBytes()).Caption, r.Caption);
}

TEST(TrackLabelRec, ShortEntriesReadAsZeroFilled)
{
    const QByteArray hand = HandRecord();
    struct Case
    {
        int length;
        double posY;
        int32_t iconIndex;
        TTextLabelMode mode;
        QString caption;
        bool visible;
    };
    const Case cases[] = {
        {0, 0.0, 0, TTextLabelMode::tlOff, QString(), false},
        {7, 0.0, 0, TTextLabelMode::tlOff, QString(), false}, // part of X only
        {48, -40.0, 0, TTextLabelMode::tlOff, QString(), false},
        {64, -40.0, 17, TTextLabelMode::tlOff, QString(), false},
        {81, -40.0, 17, TTextLabelMode::tlUnderline, QStringLiteral("Hai"), false}, // caption cut by the entry
        {277, -40.0, 17, TTextLabelMode::tlUnderline, QString::fromUtf8("Hairpiné"), false},
        {280, -40.0, 17, TTextLabelMode::tlUnderline, QString::fromUtf8("Hairpiné"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const TTrackLabelRec r = TTrackLabelRec::FromBytes(hand.left(c.length));
        EXPECT_EQ(r.PosY, c.posY);
        EXPECT_EQ(r.IconIndex, c.iconIndex);
        EXPECT_EQ(r.Mode, c.mode);
        EXPECT_EQ(r.Caption, c.caption);
        EXPECT_EQ(r.Visible, c.visible);
        EXPECT_EQ(r.AttachToData, TTextLabelAttach::tlamNone);
    }
    // A longer entry: only the first 281 bytes count.
    EXPECT_EQ(TTrackLabelRec::FromBytes(hand + QByteArray(50, '\x07')), TTrackLabelRec::FromBytes(hand));
}

TEST(TrackLabelRec, DamagedValuesReadAsSafeOnes)
{
    QByteArray hand = HandRecord();
    PutDouble(hand, 0, std::numeric_limits<double>::quiet_NaN());
    PutDouble(hand, 32, std::numeric_limits<double>::infinity());
    hand[76] = 9;
    hand[279] = 7;
    hand[280] = char(200);
    const TTrackLabelRec r = TTrackLabelRec::FromBytes(hand);
    EXPECT_EQ(r.X, 0.0);
    EXPECT_EQ(r.PosX, 0.0);
    EXPECT_EQ(r.Y, -3.25);
    EXPECT_EQ(r.Mode, TTextLabelMode::tlOff);
    EXPECT_EQ(r.Alignment, TTextLabelAlignment::Left);
    EXPECT_EQ(r.AttachToData, TTextLabelAttach::tlamNone);
    EXPECT_TRUE(std::isfinite(GetDouble(r.ToBytes(), 0)));
}

// A font entry laid out by hand: the logical font, then its colour.
QByteArray HandFont()
{
    QByteArray b(96, '\0');
    qToLittleEndian<int32_t>(-13, b.data());
    qToLittleEndian<int32_t>(0, b.data() + 4);
    qToLittleEndian<int32_t>(900, b.data() + 8);
    qToLittleEndian<int32_t>(900, b.data() + 12);
    qToLittleEndian<int32_t>(700, b.data() + 16);
    b[20] = 1;
    b[21] = 0;
    b[22] = 1;
    b[23] = 1;
    b[27] = 0x22;
    const char16_t face[] = u"Tahoma";
    for (int i = 0; i < 6; ++i)
        qToLittleEndian<uint16_t>(face[i], b.data() + 28 + 2 * i);
    qToLittleEndian<uint32_t>(0x000080FF, b.data() + 92);
    return b;
}

TEST(TrackLabelFont, ReadsAndWritesTheLogicalFontAndColour)
{
    const TTrackLabelFont f = TTrackLabelFont::FromBytes(HandFont());
    EXPECT_EQ(f.Height, -13);
    EXPECT_EQ(f.Escapement, 900);
    EXPECT_EQ(f.Orientation, 900);
    EXPECT_EQ(f.Weight, 700);
    EXPECT_EQ(f.Italic, 1);
    EXPECT_EQ(f.StrikeOut, 1);
    EXPECT_EQ(f.CharSet, 1);
    EXPECT_EQ(f.PitchAndFamily, 0x22);
    EXPECT_EQ(f.FaceName, "Tahoma");
    EXPECT_EQ(f.Color, 0x000080FFu);
    EXPECT_EQ(f.ToBytes(), HandFont());
}

TEST(TrackLabelFont, ShortEntriesAndLongFaceNames)
{
    // 40 bytes: the logical font's numbers and the face's first six characters; no colour.
    const TTrackLabelFont cut = TTrackLabelFont::FromBytes(HandFont().left(40));
    EXPECT_EQ(cut.Weight, 700);
    EXPECT_EQ(cut.FaceName, "Tahoma");
    EXPECT_EQ(cut.Color, 0u);
    EXPECT_EQ(TTrackLabelFont::FromBytes(HandFont().left(34)).FaceName, "Tah");

    // A face name of 32 characters without terminator reads whole; writing keeps 31 and the zero.
    QByteArray full = HandFont();
    for (int i = 0; i < 32; ++i)
        qToLittleEndian<uint16_t>(uint16_t('A' + i % 26), full.data() + 28 + 2 * i);
    EXPECT_EQ(TTrackLabelFont::FromBytes(full).FaceName.size(), 32);
    TTrackLabelFont f;
    f.FaceName = QString(40, 'F');
    const QByteArray written = f.ToBytes();
    EXPECT_EQ(TTrackLabelFont::FromBytes(written).FaceName, QString(31, 'F'));
    EXPECT_EQ(written.mid(28 + 62, 2), QByteArray(2, '\0'));
}

TEST(TrackLabelFonts, ConvertBetweenEntryAndQtFont)
{
    const auto font = FontFromLabelFont(TTrackLabelFont::FromBytes(HandFont()));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), "Tahoma");
    EXPECT_EQ(font->pixelSize(), 13);
    EXPECT_EQ(font->weight(), QFont::Bold);
    EXPECT_TRUE(font->italic());
    EXPECT_TRUE(font->strikeOut());
    EXPECT_FALSE(font->underline());

    const TTrackLabelFont back = LabelFontFromFont(*font, 0x000080FF);
    EXPECT_EQ(back.Height, -13);
    EXPECT_EQ(back.Weight, 700);
    EXPECT_EQ(back.Italic, 1);
    EXPECT_EQ(back.FaceName, "Tahoma");
    EXPECT_EQ(back.Color, 0x000080FFu);

    // No face name: no font can be made, so the label keeps its own.
    EXPECT_FALSE(FontFromLabelFont(TTrackLabelFont{}));
    // A damaged height cannot ask for an absurd size.
    TTrackLabelFont huge = TTrackLabelFont::FromBytes(HandFont());
    huge.Height = std::numeric_limits<int32_t>::min();
    EXPECT_LE(FontFromLabelFont(huge)->pixelSize(), 2000);
}

TEST(TrackLabelFonts, FaceNamesAreThePlainFamilyName)
{
    // Qt names a family that more than one foundry provides "Family [Foundry]"; files keep the family alone.
    const std::pair<QString, QString> cases[] = {
        {"Nimbus Sans [urw]", "Nimbus Sans"},
        {"DejaVu Sans", "DejaVu Sans"},
        {" Tahoma ", "Tahoma"},
        {"Odd [name", "Odd [name"},
        {"[urw]", "[urw]"},
        {"A [b] [c]", "A [b]"},
    };
    for (const auto& [family, plain] : cases) {
        SCOPED_TRACE(family.toStdString());
        EXPECT_EQ(PlainFontFamily(family), plain);
    }
    QFont font(QStringLiteral("Nimbus Sans [urw]"));
    font.setPixelSize(12);
    ASSERT_EQ(font.family(), "Nimbus Sans [urw]");
    EXPECT_EQ(LabelFontFromFont(font, 0).FaceName, "Nimbus Sans");
}

} // namespace
