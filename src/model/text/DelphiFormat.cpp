// The program's format routine: integer, text and real specifiers with width, precision and argument index.
#include "model/text/DelphiFormat.h"

#include "model/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Blank-pads to width characters, on the right when leftAlign is set; a text already as wide or
// wider is returned whole and never cut.
QString Pad(const QString& text, int width, bool leftAlign)
{
    if (width <= text.size())
        return text;
    return leftAlign ? text.leftJustified(width, QLatin1Char(' ')) : text.rightJustified(width, QLatin1Char(' '));
}

// Digits of `magnitude` with at least `minDigits` digits.
QString IntegerDigits(uint64_t magnitude, int base, int minDigits)
{
    // A minDigits of -1 (no precision given) or one below the digit count adds no zeros; 255 in
    // base 16 with minDigits 4 gives "00FF".
    QString digits = QString::number(magnitude, base).toUpper();
    if (minDigits > digits.size())
        digits = QString(minDigits - digits.size(), QLatin1Char('0')) + digits;
    return digits;
}

// `text`, written with "." as its decimal separator, with the separator of `separators` instead.
QString WithDecimal(QString text, const NumberSeparators& separators)
{
    // The texts passed here hold at most one ".", their decimal point, so only that character is
    // swapped.
    if (separators.Decimal != QLatin1String("."))
        text.replace(QLatin1Char('.'), separators.Decimal);
    return text;
}

QString FixedText(double value, int decimals, bool thousands, const NumberSeparators& separators)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    // Decimals are capped at 18, so "%.30f" writes 18 decimals.
    if (decimals > 18)
        decimals = 18;
    // The exact decimal value rounded half to even, as printf's "%.*f" gives it; a double holds at most 309 digits
    // before the point.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // If to_chars reports an error, the number's text is left empty.
    QString text = error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QString();
    // "-0.00": a value that rounds to zero is shown without a sign.
    if (text.startsWith(QLatin1Char('-')) && std::none_of(text.cbegin(), text.cend(), [](QChar d) {
            return d >= QLatin1Char('1') && d <= QLatin1Char('9');
        }))
        text.remove(0, 1);
    text = WithDecimal(text, separators);
    if (!thousands)
        return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype digitsStart = negative ? 1 : 0;
    // The point is searched from the right after the separator swap, so grouping starts at the end
    // of the integer part; with no decimals the whole text is the integer part.
    qsizetype point = decimals > 0 ? text.lastIndexOf(separators.Decimal) : text.size();
    if (point < 0)
        point = text.size();
    // Group is inserted every three digits leftward and stops before the sign: "-1234567.89" gets
    // separators at positions 5 and then 2, giving "-1,234,567.89".
    for (qsizetype at = point - 3; at > digitsStart; at -= 3)
        text.insert(at, separators.Group);
    return text;
}

QString ScientificText(double value, int precision)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    // Precision counts significant digits here, so it is kept within 1 to 18, and to_chars gets
    // one less as its digits after the point.
    if (precision < 1)
        precision = 1;
    if (precision > 18)
        precision = 18;
    // The digits whatever the process locale (printf would take its decimal comma from a German locale).
    char buffer[64];
    const auto digits =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
    std::string text(buffer, digits.ptr);
    const size_t ePos = text.find('e');
    const int exponent = std::stoi(text.substr(ePos + 1));
    char exponentText[16];
    // The exponent is rewritten with an explicit sign and at least three digits: 1000 at precision
    // 3 comes from to_chars as "1.00e+03" and leaves as "1.00E+003".
    std::snprintf(exponentText, sizeof exponentText, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return QString::fromLatin1(text.substr(0, ePos) + exponentText);
}

} // namespace

QString DelphiFormat(const QString& format, std::initializer_list<FormatArg> args, bool* ok)
{
    return DelphiFormat(format, args, NumberSeparators(), ok);
}

QString DelphiFormat(const QString& format, std::initializer_list<FormatArg> args, const NumberSeparators& separators,
                     bool* ok)
{
    // Copied into a vector so that an index specifier can jump to any argument.
    const std::vector<FormatArg> list(args);
    if (ok)
        *ok = true;
    // Failure is only recorded and does not stop the loop; the rest of the format is still
    // written.
    auto fail = [ok]() {
        if (ok)
            *ok = false;
    };

    QString result;
    size_t nextArg = 0;
    const qsizetype size = format.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = format.at(i);
        // Ordinary characters are copied one by one; only "%" starts a specifier.
        if (c != QLatin1Char('%')) {
            result += c;
            ++i;
            continue;
        }
        const qsizetype specStart = i;
        ++i;
        // A doubled "%" writes one percent sign and uses no argument.
        if (i < size && format.at(i) == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        // Parse: [index ":"] ["-"] [width] ["." precision] type
        auto readNumber = [&](int* number, bool* star) -> bool {
            *star = false;
            if (i < size && format.at(i) == QLatin1Char('*')) {
                *star = true;
                ++i;
                return true;
            }
            bool any = false;
            int value = 0;
            while (i < size && format.at(i).unicode() >= '0' && format.at(i).unicode() <= '9') {
                // Digits stop adding once the value reaches 100000 but are still consumed, so a
                // huge width cannot overflow the int.
                if (value < 100000)
                    value = value * 10 + (format.at(i).unicode() - '0');
                any = true;
                ++i;
            }
            *number = value;
            return any;
        };
        // A star value must come from an integer argument, and it is clamped to ±100000; a real or
        // a text there makes the specifier invalid.
        auto takeInt = [&](int* out) -> bool {
            if (nextArg >= list.size() || !std::holds_alternative<int64_t>(list[nextArg].Value()))
                return false;
            const int64_t v = std::get<int64_t>(list[nextArg++].Value());
            *out = int(qBound<int64_t>(int64_t(-100000), v, int64_t(100000)));
            return true;
        };

        bool valid = true;
        int first = 0;
        bool firstStar = false;
        bool hasFirst = readNumber(&first, &firstStar);
        // A number followed by ":" is an argument index, not a width: "%1:s" uses the second
        // argument, and later specifiers without an index continue after it.
        if (hasFirst && !firstStar && i < size && format.at(i) == QLatin1Char(':')) {
            nextArg = size_t(first);
            ++i;
            hasFirst = false;
        } else if (firstStar && i < size && format.at(i) == QLatin1Char(':')) {
            // A star before ":" takes the index from the next integer argument; a negative index
            // makes the specifier invalid.
            int index = 0;
            valid = takeInt(&index) && index >= 0;
            nextArg = size_t(qMax(index, 0));
            ++i;
            hasFirst = false;
        }
        bool leftAlign = false;
        // "-" is only read when no number came first, as in "%-8s"; in "%8-s" the "-" is read as
        // the type letter, so the specifier is copied as written.
        if (!hasFirst && i < size && format.at(i) == QLatin1Char('-')) {
            leftAlign = true;
            ++i;
        }
        int width = -1;
        if (hasFirst) {
            if (firstStar)
                valid = takeInt(&width) && valid;
            else
                width = first;
        } else {
            int w = 0;
            bool star = false;
            if (readNumber(&w, &star)) {
                if (star)
                    valid = takeInt(&w) && valid;
                width = w;
            }
        }
        // A negative star width left-aligns with its magnitude, so -6 pads to 6 on the right,
        // while -1 counts as no width.
        if (width < 0) {
            leftAlign = leftAlign || width < -1;
            width = width < -1 ? -width : 0;
        }
        int precision = -1;
        if (i < size && format.at(i) == QLatin1Char('.')) {
            ++i;
            int p = 0;
            bool star = false;
            readNumber(&p, &star);
            if (star)
                valid = takeInt(&p) && valid;
            // A "." with no digits gives precision 0, and a negative star precision also becomes
            // 0.
            precision = qMax(p, 0);
        }
        // A specifier cut off by the end of the format is copied as it stands and marks failure.
        if (i >= size) {
            result += format.mid(specStart);
            fail();
            break;
        }
        // Type letters are read without regard to case, so "%D" acts as "%d".
        const char16_t type = QChar(format.at(i)).toLower().unicode();
        ++i;

        QString text;
        // The argument is consumed even when its type turns out not to fit, so the next specifier
        // takes the one after it.
        const FormatArg* arg = nextArg < list.size() ? &list[nextArg] : nullptr;
        if (arg)
            ++nextArg;
        if (!valid || !arg) {
            valid = false;
        } else if (type == 'd' || type == 'u' || type == 'x') {
            if (!std::holds_alternative<int64_t>(arg->Value())) {
                valid = false;
            } else {
                const int64_t v = std::get<int64_t>(arg->Value());
                if (type == 'x') {
                    // Values within the 32-bit signed or unsigned range are shown as 32 bits, so
                    // -1 gives "FFFFFFFF" rather than sixteen F's.
                    const uint64_t bits = (v >= INT32_MIN && v <= UINT32_MAX) ? uint64_t(uint32_t(v)) : uint64_t(v);
                    text = IntegerDigits(bits, 16, precision);
                } else if (type == 'u') {
                    // A negative value within 32 bits is likewise shown as its unsigned 32-bit
                    // pattern, so -1 gives "4294967295".
                    const uint64_t bits = (v >= INT32_MIN && v < 0) ? uint64_t(uint32_t(v)) : uint64_t(v);
                    text = IntegerDigits(bits, 10, precision);
                } else {
                    // The magnitude is taken in unsigned arithmetic, so the smallest int64 negates
                    // without overflow.
                    const uint64_t magnitude = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
                    text = (v < 0 ? QStringLiteral("-") : QString()) + IntegerDigits(magnitude, 10, precision);
                }
            }
        } else if (type == 's') {
            if (!std::holds_alternative<QString>(arg->Value()))
                valid = false;
            else
                text =
                    precision >= 0 ? std::get<QString>(arg->Value()).left(precision) : std::get<QString>(arg->Value());
        } else if (type == 'f' || type == 'n' || type == 'e' || type == 'g') {
            double v = 0;
            if (std::holds_alternative<double>(arg->Value()))
                v = std::get<double>(arg->Value());
            else if (std::holds_alternative<int64_t>(arg->Value()))
                v = double(std::get<int64_t>(arg->Value()));
            else
                valid = false;
            if (valid) {
                if (type == 'f' || type == 'n')
                    text = FixedText(v, precision < 0 ? 2 : precision, type == 'n', separators);
                else if (type == 'e')
                    text = WithDecimal(ScientificText(v, precision < 0 ? 15 : precision), separators);
                else
                    text = WithDecimal(FloatToStrGeneral(v, precision < 0 ? 15 : precision), separators);
            }
        } else {
            valid = false;
        }
        if (!valid) {
            // An unfit specifier is copied verbatim from its "%" to its type letter, and
            // formatting goes on with the next character.
            result += format.mid(specStart, i - specStart);
            fail();
            continue;
        }
        result += Pad(text, width, leftAlign);
    }
    return result;
}
