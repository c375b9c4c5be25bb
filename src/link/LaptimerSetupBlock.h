// The device addresses of the lap timer's 512-byte setup area that the link reads and writes.
#pragma once

#include "model/files/ByteView.h"

#include <cstdint>

// The setup area is device addresses 0x7E00 to 0x7FFF. The last 32,768-byte block of a
// memory image holds it at the same offsets; the setup read (command 4) returns it alone,
// 512 bytes in address order. Words are big-endian.
inline constexpr uint16_t LaptimerSetupFirstAddress = 0x7E00;
inline constexpr uint32_t LaptimerSetupSize = 512;
inline constexpr uint32_t LaptimerSettingsBlockSize = 32768;

inline constexpr uint16_t LaptimerSplitMeterAddress = 0x7E4A; // 8 words, metres from the finish; 0xFFFF empty
inline constexpr uint16_t LaptimerSplitCountAddress = 0x7F04; // byte
inline constexpr uint16_t LaptimerAux1Address = 0x7F29; // byte: sensors on AUX port 1
inline constexpr uint16_t LaptimerAux2Address = 0x7F2A; // byte: sensors on AUX port 2
inline constexpr uint16_t LaptimerWheelSizeAddress = 0x7F86; // word, millimetres
inline constexpr uint16_t LaptimerModelAddress = 0x7FA8; // word: lap-timer model code
inline constexpr uint16_t LaptimerSerialAddress = 0x7FAA; // word: the timer's serial number
inline constexpr uint16_t LaptimerAux1SizeAddress = 0x7FD0; // word, units of 128 bytes
inline constexpr uint16_t LaptimerAux2SizeAddress = 0x7FD2; // word, units of 128 bytes
inline constexpr uint32_t LaptimerAuxSizeUnit = 128; // bytes per unit of the size words

// Lap-timer model codes of the timer's model word: Mirel, Sovan, Tiber, Ulvar.
inline constexpr uint16_t LaptimerModelMirel = 4815;
inline constexpr uint16_t LaptimerModelSovan = 4937;
inline constexpr uint16_t LaptimerModelTiber = 5261;
inline constexpr uint16_t LaptimerModelUlvar = 5388;
constexpr bool IsLaptimerModelCode(uint16_t code)
{
    return code == LaptimerModelMirel || code == LaptimerModelSovan || code == LaptimerModelTiber
        || code == LaptimerModelUlvar;
}

// Sensor bits of the AUX port bytes (0 and 0xFF mean no sensor).
inline constexpr uint8_t LaptimerSensorGForce = 0x04;
inline constexpr uint8_t LaptimerSensorLambda = 0x08;
inline constexpr uint8_t LaptimerSensorPowerValve = 0x10;
inline constexpr uint8_t LaptimerSensorInfrared = 0x40;

// Reads of a setup field from a 32,768-byte settings block (offset = device address).
inline uint8_t SettingsBlockByte(ByteView block, uint16_t address)
{
    return block.U8(address);
}
inline uint16_t SettingsBlockWord(ByteView block, uint16_t address)
{
    return block.U16BE(address);
}

// Reads of a setup field from the 512 bytes of a setup read (offset = address - 0x7E00).
inline uint8_t SetupBlockByte(ByteView block, uint16_t address)
{
    return address < LaptimerSetupFirstAddress ? 0 : block.U8(address - LaptimerSetupFirstAddress);
}
inline uint16_t SetupBlockWord(ByteView block, uint16_t address)
{
    return address < LaptimerSetupFirstAddress ? 0 : block.U16BE(address - LaptimerSetupFirstAddress);
}
