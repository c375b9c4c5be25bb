// The separators of the desktop's locale for the numbers the user reads.
#include "model/text/ShownNumber.h"

#include <QLocale>

NumberSeparators ShownSeparators()
{
    const QLocale locale;
    NumberSeparators separators;
    separators.Decimal = locale.decimalPoint();
    separators.Group = locale.groupSeparator();
    return separators;
}

QString ShownFormat(const QString& format, std::initializer_list<FormatArg> args, bool* ok)
{
    return DelphiFormat(format, args, ShownSeparators(), ok);
}
