// One driver slot's lap file set: the lap file, its four companion files, the viewed lap and the slot's flags.
#pragma once

#include "model/channels/ViewingLap.h"
#include "model/companion/GfcFile.h"
#include "model/companion/InfraredFile.h"
#include "model/companion/LambdaFile.h"
#include "model/companion/PValveFile.h"
#include "model/lapfile/LapFile.h"

#include <QString>

#include <memory>

// What the slot's kart setup sheet says about its driver and gearing, as last filled from the lap file.
struct SlotSetupSummary
{
    QString DriverName; // the sheet's driver name box; empty: none typed
    QString GearingFront; // front sprocket, as typed
    QString GearingRear; // rear sprocket, as typed
};

struct DriverSlot
{
    std::unique_ptr<TLapFile> LapFile; // none while the slot is empty
    std::unique_ptr<TGfcFile> GfcFile = std::make_unique<TGfcFile>();
    std::unique_ptr<TPValveFile> PValveFile = std::make_unique<TPValveFile>();
    std::unique_ptr<TLambdaFile> LambdaFile = std::make_unique<TLambdaFile>();
    std::unique_ptr<TInfraredFile> InfraredFile = std::make_unique<TInfraredFile>();
    std::unique_ptr<TViewingLap> ViewingLap = std::make_unique<TViewingLap>();
    SlotSetupSummary Setup; // kept when the slot closes, as the sheet is
    QString FileName; // the slot's lap file; empty when none
    QString LapFilePath; // the lap file last opened into the slot; the open dialog starts there
    bool Modified = false; // the slot's setup was changed and not saved
    bool Open = false;
};
