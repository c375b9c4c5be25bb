// The printed text of a data set's value.
#include "platform/report/ReportDataSet.h"

#include "model/text/ShownNumber.h"

#include <cmath>

QString ReportValueText(const ReportValue& value, int decimals)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* whole = std::get_if<qint64>(&value))
        return decimals > 0 ? ShownFormat(QStringLiteral("%.*f"), {decimals, double(*whole)}) : QString::number(*whole);
    if (const auto* real = std::get_if<double>(&value)) {
        // NaN and the infinities print as an empty text rather than as a number.
        if (!std::isfinite(*real))
            return QString();
        // Zero or more decimals go through the %.*f pattern with the digit count first. At -1 the
        // value keeps at most six significant digits, and the '.' that QString::number writes is
        // swapped for the decimal separator of ShownSeparators.
        return decimals >= 0 ? ShownFormat(QStringLiteral("%.*f"), {decimals, *real})
                             : QString::number(*real, 'g', 6).replace(QLatin1Char('.'), ShownSeparators().Decimal);
    }
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? QStringLiteral("True") : QStringLiteral("False");
    return QString();
}
