// The plain setup sheet record: combo access, clearing, toe-in and camber rules.
#include "model/setup/KartSetupData.h"

#include <algorithm>

const QString& KartSetupData::Combo(SetupFieldId id) const
{
    // Static, so the reference returned for an id that is no combo box stays valid after the call.
    static const QString empty;
    const int index = int(id);
    // Ids below kSetupComboCount index the combo array directly; every other id gets the one
    // shared empty text.
    return index < kSetupComboCount ? combos[size_t(index)] : empty;
}

void KartSetupData::SetCombo(SetupFieldId id, const QString& text)
{
    const int index = int(id);
    if (index < kSetupComboCount)
        combos[size_t(index)] = text;
}

void KartSetupData::Clear()
{
    for (QString& text : combos)
        text.clear();
    toeIn = 0;
    toeInEmpty = true;
    camberTop = 0;
    camberBottom = 0;
    notes.clear();
    engineComment.clear();
}

int ClampToeIn(int value)
{
    return std::clamp(value, KartSetupData::kToeInMin, KartSetupData::kToeInMax);
}

int ValidCamberIndex(int index)
{
    return index >= 0 && index < KartSetupData::kCamberPictureCount ? index : 0;
}

int NextCamberIndex(int index)
{
    // For example 7 gives 8, 8 gives 0, and -3 gives 0.
    return index >= 0 && index + 1 < KartSetupData::kCamberPictureCount ? index + 1 : 0;
}
