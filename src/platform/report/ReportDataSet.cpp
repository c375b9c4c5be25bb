// The printed text of a data set's value.
#include "platform/report/ReportDataSet.h"

#include <cmath>

QString ReportValueText(const ReportValue& value, int decimals)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* whole = std::get_if<qint64>(&value))
        return decimals > 0 ? QString::number(double(*whole), 'f', decimals) : QString::number(*whole);
    if (const auto* real = std::get_if<double>(&value)) {
        if (!std::isfinite(*real))
            return QString();
        return decimals >= 0 ? QString::number(*real, 'f', decimals) : QString::number(*real, 'g', 6);
    }
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? QStringLiteral("True") : QStringLiteral("False");
    return QString();
}
