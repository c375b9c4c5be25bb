// Version texts as numbers and the new-version rule.
#include "model/text/VersionNumber.h"

#include <QStringList>

std::uint32_t VersionValue(const QString& text)
{
    QString dotted = text;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    const QStringList fields = dotted.split(QLatin1Char('.'));
    static constexpr std::uint32_t Weights[4] = {16777216u, 65536u, 256u, 1u};
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (i >= fields.size())
            break; // a field the text does not have counts 0
        bool ok = false;
        const int field = fields[i].toInt(&ok, 10);
        // Unsigned arithmetic: a large or negative field wraps as the 32-bit sum does, without overflow.
        if (ok)
            value += static_cast<std::uint32_t>(field) * Weights[i];
    }
    return value;
}

VersionFields ReadVersionFields(const QString& text)
{
    QString dotted = text;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    const QStringList parts = dotted.split(QLatin1Char('.'));
    VersionFields fields{};
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        // Only digits make a field: a sign makes none.
        const QString part = parts[i].trimmed();
        bool ok = false;
        const uint field = part.toUInt(&ok, 10);
        if (ok && part[0].isDigit())
            fields[size_t(i)] = field;
    }
    return fields;
}

bool IsNewerVersion(const QString& serverVersion, const QString& programVersion)
{
    // Field by field from the left: a field of 256 or more is simply larger, never carried into the next field up
    // (as a weighted sum would, making "2.0.300.0" pass for "2.1.44.0").
    const VersionFields program = ReadVersionFields(programVersion);
    if (program == VersionFields{})
        return false;
    return ReadVersionFields(serverVersion) > program;
}
