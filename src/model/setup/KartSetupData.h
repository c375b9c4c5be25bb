// The values of one kart setup sheet as plain data: the 63 combo texts, toe-in, date, time, camber and the two memos.
#pragma once

#include "model/setup/SetupFields.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <array>

struct KartSetupData
{
    static constexpr int kToeInMin = -20; // mm
    static constexpr int kToeInMax = 20; // mm
    static constexpr int kCamberPictureCount = 9; // camber indices 0..8

    std::array<QString, kSetupComboCount> combos; // by SetupFieldId of a combo box; may be longer than its field
    int toeIn = 0; // mm, kToeInMin..kToeInMax
    bool toeInEmpty = false; // the toe-in box shows no text (a cleared sheet); toeIn is then 0
    QDate date; // the race date
    QTime time; // the race time, to the millisecond
    int camberTop = 0; // camber picture index, 0..8
    int camberBottom = 0; // camber picture index, 0..8
    QString notes; // the sheet's notes (AdvMemo), lines separated by "\n"
    QString engineComment; // the engine comment (EngineMemo), lines separated by "\n"

    // The text of a combo box; an id that is no combo box gives an empty text.
    const QString& Combo(SetupFieldId id) const;
    void SetCombo(SetupFieldId id, const QString& text);

    // Empties the sheet: every combo box, both memos and the toe-in box (its value 0), both
    // camber indices 0. The date and the time stay.
    void Clear();

    bool operator==(const KartSetupData&) const = default;
};

// A toe-in value within the spin edit's range.
int ClampToeIn(int value);
// A camber index as the sheet shows it: outside 0..8 gives picture 0.
int ValidCamberIndex(int index);
// The camber index after a click on its picture: one on, and back to 0 after the last picture
// (an index outside 0..8 also starts again at 0).
int NextCamberIndex(int index);
