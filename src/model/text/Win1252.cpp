// Windows-1252 text codec: the 0x80..0x9F block by table, the rest equal to Latin-1.
#include "model/text/Win1252.h"

namespace {

// Characters of bytes 0x80..0x9F; the unassigned bytes keep their own number.
constexpr char16_t kHighBlock[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of one UTF-16 unit, or -1 when Windows-1252 has none.
int ByteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHighBlock[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString FromWin1252(const char* data, qsizetype size)
{
    QString text;
    if (!data || size <= 0)
        return text;
    text.resize(size);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHighBlock[b - 0x80] : char16_t(b));
    }
    return text;
}

QString FromWin1252(const QByteArray& bytes)
{
    return FromWin1252(bytes.constData(), bytes.size());
}

QByteArray ToWin1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes.append('?');
            ++i;
            continue;
        }
        const int b = ByteOf(c.unicode());
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

bool FitsWin1252(const QString& text)
{
    for (const QChar c : text) {
        if (ByteOf(c.unicode()) < 0)
            return false;
    }
    return true;
}
