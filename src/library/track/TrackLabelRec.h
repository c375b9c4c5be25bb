// One track label or icon as track files store it: the 281-byte label record and the 96-byte font entry.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// How a chart label is drawn; `tlOff` marks a free label slot.
enum class TTextLabelMode : uint8_t { tlOff = 0, tlsimple = 1, tlBox = 2, tlUnderline = 3, tlShadow = 4 };
// Horizontal alignment of a label's text at its position.
enum class TTextLabelAlignment : uint8_t { Left = 0, Right = 1, Centre = 2 };
// Whether a label's position follows the chart's data (chart units) or stays put (pixels).
enum class TTextLabelAttach : uint8_t { tlamNone = 0, tlamXOnly = 1, tlamYOnly = 2, tlamBoth = 3 };

// The label record: 281 bytes, packed, little-endian. Reading is bounded: a short entry is
// taken as if zero-filled to full length (its caption ends where the entry ends), a caption
// length above 199 counts as 199, a mode,
// alignment or attachment value out of range counts as off, left and fixed, and a real that
// is not finite counts as 0. Writing cuts the caption to 199 characters and zero-fills
// the caption's unused bytes.
struct TTrackLabelRec
{
    static constexpr int kSize = 281; // bytes
    static constexpr int kMaxCaption = 199; // characters (one byte each in the file)

    double X = 0; // x of the position when last placed or moved, chart units
    double Y = 0; // y of that position
    double Radius = 0; // sqrt(X * X + Y * Y)
    double Angle = 0; // atan2(Y, X) minus the track rotation, radians
    double PosX = 0; // the chart label's x: chart units when attached, pixels when fixed
    double PosY = 0; // the chart label's y
    int32_t ShadowDx = 0; // pixels
    int32_t ShadowDy = 0; // pixels
    int32_t Layer = 0; // chart layer
    int32_t IconIndex = -1; // picture of the large icon list for icon labels; -1 for text labels
    uint32_t ColorBkg = 0; // 0x00BBGGRR
    uint32_t ColorBorder = 0; // 0x00BBGGRR
    uint32_t ColorShadow = 0; // 0x00BBGGRR
    TTextLabelMode Mode = TTextLabelMode::tlOff;
    QString Caption; // Windows-1252 in the file
    bool Visible = false;
    bool Transparent = false;
    TTextLabelAlignment Alignment = TTextLabelAlignment::Left;
    TTextLabelAttach AttachToData = TTextLabelAttach::tlamNone;

    QByteArray ToBytes() const;
    static TTrackLabelRec FromBytes(const QByteArray& bytes);
    bool operator==(const TTrackLabelRec&) const = default;
};

// The font entry: a Windows logical font (92 bytes) and the font colour (4 bytes).
// Reading zero-fills a short entry; the face name ends at its first zero character.
// Writing keeps at most 31 characters of the face name, so a terminating zero always fits.
struct TTrackLabelFont
{
    static constexpr int kSize = 96; // bytes
    static constexpr int kLogFontSize = 92; // bytes
    static constexpr int kFaceNameChars = 32; // UTF-16 units, the terminating zero included

    int32_t Height = 0; // < 0: character height in pixels; > 0: cell height; 0: default
    int32_t Width = 0; // average character width, 0 for the default
    int32_t Escapement = 0; // tenths of a degree
    int32_t Orientation = 0; // tenths of a degree
    int32_t Weight = 0; // 0 default, 400 normal, 700 bold
    uint8_t Italic = 0;
    uint8_t Underline = 0;
    uint8_t StrikeOut = 0;
    uint8_t CharSet = 0;
    uint8_t OutPrecision = 0;
    uint8_t ClipPrecision = 0;
    uint8_t Quality = 0;
    uint8_t PitchAndFamily = 0;
    QString FaceName;
    uint32_t Color = 0; // 0x00BBGGRR

    QByteArray ToBytes() const;
    static TTrackLabelFont FromBytes(const QByteArray& bytes);
    bool operator==(const TTrackLabelFont&) const = default;
};
