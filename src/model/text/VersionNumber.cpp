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

bool IsNewerVersion(const QString& serverVersion, const QString& programVersion)
{
    const std::uint32_t program = VersionValue(programVersion);
    return program != 0 && VersionValue(serverVersion) > program;
}
