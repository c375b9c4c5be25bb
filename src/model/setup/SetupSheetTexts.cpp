// The setup sheet's caption, slot names, run list and hour text.
#include "model/setup/SetupSheetTexts.h"

#include "model/text/Tr.h"

#include <QFileInfo>

QString IntToHour(uint16_t Tal)
{
    // Hours are not wrapped at 24, so 1500 minutes gives "25:00"; only the minutes are zero-padded
    // to two digits.
    return QStringLiteral("%1:%2").arg(Tal / 60).arg(Tal % 60, 2, 10, QLatin1Char('0'));
}

QString SlotDisplayName(int slot)
{
    switch (slot) {
    case 1: return Tr("Reference Driver");
    case 2: return Tr("Compare Driver 1");
    case 3: return Tr("Compare Driver 2");
    default: return QString();
    }
}

SetupCaption SetupCaptionFor(const SetupCaptionInput& input)
{
    SetupCaption out;
    out.selectedDriver = input.selectedDriver;
    // With no slot chosen, slot 1 is taken when it is open, and the choice is passed back in
    // selectedDriver.
    if (out.selectedDriver == 0 && input.slot1Open)
        out.selectedDriver = 1;
    // Anything outside 1 to 3 leaves the name button and screen tip fields at their defaults and
    // uses the sheet's own driver name.
    if (out.selectedDriver < 1 || out.selectedDriver > 3) {
        out.caption = Tr("Setup - %1").arg(input.ownDriverName);
        return out;
    }
    const size_t slot = size_t(out.selectedDriver - 1);
    const QString& name = input.slotDriverNames[slot];
    const QString slotName = SlotDisplayName(out.selectedDriver);
    out.nameButtonSlot = out.selectedDriver;
    // A slot without a driver name falls back to its slot name, so an empty slot 2 gives "Setup -
    // Compare Driver 1".
    out.caption = Tr("Setup - %1").arg(name.isEmpty() ? slotName : name);
    out.nameButtonText = name.isEmpty() ? slotName : name;
    out.screenTipFileName = QFileInfo(input.slotFileNames[slot]).fileName();
    return out;
}

QString GeneralSetupCaption()
{
    return Tr("Setup - General");
}

QStringList SetupRunList(int runCount)
{
    QStringList runs{Tr("All runs")};
    // A run count of zero or less leaves only "All runs".
    for (int k = 1; k <= runCount; ++k)
        runs.append(Tr("Run %1").arg(k));
    return runs;
}
