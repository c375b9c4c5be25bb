// Byte layouts of the track label record and the label font entry.
#include "library/track/TrackLabelRec.h"

#include "model/text/Win1252.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Field offsets of the label record.
constexpr int kOffX = 0;
constexpr int kOffY = 8;
constexpr int kOffRadius = 16;
constexpr int kOffAngle = 24;
constexpr int kOffPosX = 32;
constexpr int kOffPosY = 40;
constexpr int kOffShadowDx = 48;
constexpr int kOffShadowDy = 52;
constexpr int kOffLayer = 56;
constexpr int kOffIconIndex = 60;
constexpr int kOffColorBkg = 64;
constexpr int kOffColorBorder = 68;
constexpr int kOffColorShadow = 72;
constexpr int kOffMode = 76;
constexpr int kOffCaption = 77; // length byte, then up to 199 characters
constexpr int kOffVisible = 277;
constexpr int kOffTransparent = 278;
constexpr int kOffAlignment = 279;
constexpr int kOffAttach = 280;

// Field offsets of the font entry.
constexpr int kOffFaceName = 28;
// The face name takes 32 UTF-16 units (64 bytes) from offset 28, ending at 91. The colour fills
// bytes 92..95 of the 96.
constexpr int kOffFontColor = 92;

// `bytes` as exactly `size` bytes: cut, or zero-filled.
QByteArray Fitted(const QByteArray& bytes, int size)
{
    // Cutting and zero-filling here means every later fixed-offset read stays inside the buffer,
    // whatever size the file entry had.
    QByteArray out = bytes.left(size);
    if (out.size() < size)
        out.append(QByteArray(size - out.size(), '\0'));
    return out;
}

double FiniteDouble(const QByteArray& b, int offset)
{
    // The 8 little-endian bytes are copied bit for bit into a double. An infinity or NaN is then
    // replaced by 0, so no later position arithmetic sees it.
    uint64_t bits = qFromLittleEndian<uint64_t>(b.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) ? value : 0.0;
}

int32_t I32(const QByteArray& b, int offset)
{
    return qFromLittleEndian<int32_t>(b.constData() + offset);
}

void PutDouble(QByteArray& b, int offset, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<uint64_t>(bits, b.data() + offset);
}

void PutI32(QByteArray& b, int offset, int32_t value)
{
    qToLittleEndian<int32_t>(value, b.data() + offset);
}

} // namespace

QByteArray TTrackLabelRec::ToBytes() const
{
    // The buffer starts zero-filled, so caption bytes past the written length, and any byte no
    // field covers, are written as zeros.
    QByteArray b(kSize, '\0');
    PutDouble(b, kOffX, X);
    PutDouble(b, kOffY, Y);
    PutDouble(b, kOffRadius, Radius);
    PutDouble(b, kOffAngle, Angle);
    PutDouble(b, kOffPosX, PosX);
    PutDouble(b, kOffPosY, PosY);
    PutI32(b, kOffShadowDx, ShadowDx);
    PutI32(b, kOffShadowDy, ShadowDy);
    PutI32(b, kOffLayer, Layer);
    PutI32(b, kOffIconIndex, IconIndex);
    // The colours go through the signed writer. The cast keeps the bit pattern, and FromBytes
    // casts it back unchanged.
    PutI32(b, kOffColorBkg, int32_t(ColorBkg));
    PutI32(b, kOffColorBorder, int32_t(ColorBorder));
    PutI32(b, kOffColorShadow, int32_t(ColorShadow));
    b[kOffMode] = char(Mode);
    // The text is cut to 199 characters before encoding and the bytes after it, so the length byte
    // never exceeds 199 whatever ToWin1252 returns. The 1 + 199 bytes then end at 276, just before
    // Visible.
    const QByteArray caption = ToWin1252(Caption.left(kMaxCaption)).left(kMaxCaption);
    b[kOffCaption] = char(caption.size());
    std::memcpy(b.data() + kOffCaption + 1, caption.constData(), size_t(caption.size()));
    b[kOffVisible] = Visible ? 1 : 0;
    b[kOffTransparent] = Transparent ? 1 : 0;
    b[kOffAlignment] = char(Alignment);
    b[kOffAttach] = char(AttachToData);
    return b;
}

TTrackLabelRec TTrackLabelRec::FromBytes(const QByteArray& bytes)
{
    // The record is read from a full-length copy. The caption length below still uses the size of
    // the original `bytes`.
    const QByteArray b = Fitted(bytes, kSize);
    TTrackLabelRec r;
    r.X = FiniteDouble(b, kOffX);
    r.Y = FiniteDouble(b, kOffY);
    r.Radius = FiniteDouble(b, kOffRadius);
    r.Angle = FiniteDouble(b, kOffAngle);
    r.PosX = FiniteDouble(b, kOffPosX);
    r.PosY = FiniteDouble(b, kOffPosY);
    r.ShadowDx = I32(b, kOffShadowDx);
    r.ShadowDy = I32(b, kOffShadowDy);
    r.Layer = I32(b, kOffLayer);
    r.IconIndex = I32(b, kOffIconIndex);
    r.ColorBkg = uint32_t(I32(b, kOffColorBkg));
    r.ColorBorder = uint32_t(I32(b, kOffColorBorder));
    r.ColorShadow = uint32_t(I32(b, kOffColorShadow));
    const uint8_t mode = uint8_t(b[kOffMode]);
    // Mode bytes 0..4 map straight to the enum; 5..255 read as off, so such a slot counts as free.
    r.Mode = mode <= uint8_t(TTextLabelMode::tlShadow) ? TTextLabelMode(mode) : TTextLabelMode::tlOff;
    // The caption holds no more characters than the field, nor than a short entry brought.
    const int present = int(std::clamp<qsizetype>(bytes.size() - (kOffCaption + 1), 0, kMaxCaption));
    // The caption takes the smallest of the length byte, 199 and the bytes the entry really
    // brought. A 100-byte entry leaves 100 - 78 = 22, so a length byte of 50 still gives 22
    // characters.
    const int length = std::min({int(uint8_t(b[kOffCaption])), kMaxCaption, present});
    r.Caption = FromWin1252(b.constData() + kOffCaption + 1, length);
    r.Visible = b[kOffVisible] != 0;
    r.Transparent = b[kOffTransparent] != 0;
    const uint8_t alignment = uint8_t(b[kOffAlignment]);
    r.Alignment =
        alignment <= uint8_t(TTextLabelAlignment::Centre) ? TTextLabelAlignment(alignment) : TTextLabelAlignment::Left;
    const uint8_t attach = uint8_t(b[kOffAttach]);
    r.AttachToData =
        attach <= uint8_t(TTextLabelAttach::tlamBoth) ? TTextLabelAttach(attach) : TTextLabelAttach::tlamNone;
    return r;
}

QByteArray TTrackLabelFont::ToBytes() const
{
    QByteArray b(kSize, '\0');
    PutI32(b, 0, Height);
    PutI32(b, 4, Width);
    PutI32(b, 8, Escapement);
    PutI32(b, 12, Orientation);
    PutI32(b, 16, Weight);
    b[20] = char(Italic);
    b[21] = char(Underline);
    b[22] = char(StrikeOut);
    b[23] = char(CharSet);
    b[24] = char(OutPrecision);
    b[25] = char(ClipPrecision);
    b[26] = char(Quality);
    b[27] = char(PitchAndFamily);
    // Keeping at most 31 units leaves the 32nd unit zero from the zero-filled buffer, so the name
    // is always terminated.
    const QString face = FaceName.left(kFaceNameChars - 1);
    for (qsizetype i = 0; i < face.size(); ++i)
        qToLittleEndian<uint16_t>(face.at(i).unicode(), b.data() + kOffFaceName + 2 * i);
    PutI32(b, kOffFontColor, int32_t(Color));
    return b;
}

TTrackLabelFont TTrackLabelFont::FromBytes(const QByteArray& bytes)
{
    const QByteArray b = Fitted(bytes, kSize);
    TTrackLabelFont f;
    f.Height = I32(b, 0);
    f.Width = I32(b, 4);
    f.Escapement = I32(b, 8);
    f.Orientation = I32(b, 12);
    f.Weight = I32(b, 16);
    f.Italic = uint8_t(b[20]);
    f.Underline = uint8_t(b[21]);
    f.StrikeOut = uint8_t(b[22]);
    f.CharSet = uint8_t(b[23]);
    f.OutPrecision = uint8_t(b[24]);
    f.ClipPrecision = uint8_t(b[25]);
    f.Quality = uint8_t(b[26]);
    f.PitchAndFamily = uint8_t(b[27]);
    // Reading stops at the first zero unit. A full 32 units with no zero gives a 32-unit name.
    for (int i = 0; i < kFaceNameChars; ++i) {
        const char16_t unit = qFromLittleEndian<uint16_t>(b.constData() + kOffFaceName + 2 * i);
        if (unit == 0)
            break;
        f.FaceName.append(QChar(unit));
    }
    f.Color = uint32_t(I32(b, kOffFontColor));
    return f;
}
