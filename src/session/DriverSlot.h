// One driver slot's lap file set: the lap file, its four companion files, the viewed lap, the setup sheet and the flags.
#pragma once

#include "model/channels/ViewingLap.h"
#include "model/companion/GfcFile.h"
#include "model/companion/InfraredFile.h"
#include "model/companion/LambdaFile.h"
#include "model/companion/PValveFile.h"
#include "model/lapfile/LapFile.h"
#include "model/setup/KartSetupData.h"

#include <QString>

#include <memory>

struct DriverSlot
{
    std::unique_ptr<TLapFile> LapFile; // none while the slot is empty
    std::unique_ptr<TGfcFile> GfcFile = std::make_unique<TGfcFile>();
    std::unique_ptr<TPValveFile> PValveFile = std::make_unique<TPValveFile>();
    std::unique_ptr<TLambdaFile> LambdaFile = std::make_unique<TLambdaFile>();
    std::unique_ptr<TInfraredFile> InfraredFile = std::make_unique<TInfraredFile>();
    std::unique_ptr<TViewingLap> ViewingLap = std::make_unique<TViewingLap>();
    KartSetupData Setup; // the slot's kart setup sheet; kept when the slot closes
    QString FileName; // the slot's lap file; empty when none
    QString LapFilePath; // the lap file last opened into the slot; the open dialog starts there
    bool Modified = false; // the slot's setup was changed and not saved
    bool Open = false;
};
