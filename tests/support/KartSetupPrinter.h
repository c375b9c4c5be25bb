// Readable test failure output for kart setup sheets: every value that is set, by field name.
#pragma once

#include "model/setup/KartSetupData.h"

#include <ostream>
#include <string>

inline void PrintTo(const KartSetupData& d, std::ostream* os)
{
    *os << "{";
    for (int i = 0; i < kSetupComboCount; ++i) {
        if (!d.combos[size_t(i)].isEmpty())
            *os << SetupFieldName(SetupFieldId(i)).toStdString() << "=\"" << d.combos[size_t(i)].toStdString() << "\" ";
    }
    *os << "toeIn=" << (d.toeInEmpty ? std::string("(empty)") : std::to_string(d.toeIn)) << " date=" << d.date.toString(Qt::ISODate).toStdString()
        << " time=" << d.time.toString(Qt::ISODateWithMs).toStdString() << " camber=" << d.camberTop << "/"
        << d.camberBottom << " notes=\"" << d.notes.toStdString() << "\" engine=\"" << d.engineComment.toStdString()
        << "\"}";
}
