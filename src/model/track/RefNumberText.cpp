// Locale-free number text of ".ref" track files: the fixed 23-character real form and tolerant parsing.
#include "model/track/RefNumberText.h"

#include "model/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

QByteArrayView Trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

QByteArray FormatRefReal(double value)
{
    // A track file never holds not-a-number or infinity.
    return FloatToRefText(std::isfinite(value) ? value : 0.0).toLatin1();
}

std::optional<double> ParseRefReal(QByteArrayView text)
{
    text = Trimmed(text);
    if (text.isEmpty())
        return std::nullopt;
    // A track file holds hundreds of thousands of these: the usual short text is copied to the
    // stack, only an unusually long one to the heap.
    const size_t size = size_t(text.size());
    char local[64];
    std::string longText;
    char* s = local;
    if (size > sizeof local) {
        longText.resize(size);
        s = longText.data();
    }
    for (size_t i = 0; i < size; ++i)
        s[i] = text[qsizetype(i)] == ',' ? '.' : text[qsizetype(i)];
    size_t start = 0;
    if (s[0] == '+')
        start = 1;
    // from_chars would accept "nan" and "inf"; only digits, sign, point and exponent are real text here.
    for (size_t i = start; i < size; ++i) {
        const char c = s[i];
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
        if (!allowed)
            return std::nullopt;
    }
    double value = 0.0;
    const char* first = s + start;
    const char* last = s + size;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> ParseRefInteger(QByteArrayView text)
{
    text = Trimmed(text);
    if (text.isEmpty())
        return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+')
        ++first;
    long long value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last)
        return std::nullopt;
    return value;
}
