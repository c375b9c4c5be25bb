// The infrared companion file (".ifr") of a lap file set: read whole, decoded lap by lap.
#include "model/companion/InfraredFile.h"

#include "model/companion/CompanionFileData.h"

// A read that fails returns before Decode, so no lap is decoded from a file that could not be
// read.
bool TInfraredFile::LoadFile(const QString& fileName, uint16_t numLaps, uint16_t extBoxSerialNo, QString* error)
{
    if (!ReadWhole(fileName, error))
        return false;
    Decode(numLaps, extBoxSerialNo);
    return true;
}

bool TInfraredFile::LoadBytes(const QByteArray& bytes, uint16_t numLaps, uint16_t extBoxSerialNo, QString* error)
{
    if (!TakeWhole(bytes, error))
        return false;
    Decode(numLaps, extBoxSerialNo);
    return true;
}

void TInfraredFile::Decode(uint16_t numLaps, uint16_t extBoxSerialNo)
{
    // The budget comes from the file size and the infrared block layout; DecodeLaps gives each lap
    // what earlier laps left of it, and the lambda passes the box serial number on so each lap can
    // choose its temperature scale.
    DecodeLaps(numLaps, CompanionSampleBudget(m_Size, kInfraredGroupsPerBlock, kInfraredBlockBytes),
               [&](auto& recording, const ByteView& bytes, uint16_t lap, uint32_t budget) {
                   recording.ReadLap(bytes, lap, extBoxSerialNo, budget);
               });
}
