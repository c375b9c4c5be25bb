// The 8-byte command frame that carries every command to the lap timer, and the download preamble.
#pragma once

#include <array>
#include <cstdint>

using LaptimerCommandFrame = std::array<uint8_t, 8>;

// Frame start bytes.
inline constexpr uint8_t LaptimerFrameStart1 = 0x78;
inline constexpr uint8_t LaptimerFrameStart2 = 0x87;

// Written once, immediately before the memory dump command of a download.
inline constexpr LaptimerCommandFrame DownloadPreamble = {0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00};

// One command: number, address and data word (both sent high byte first).
struct LaptimerCommand
{
    uint8_t Cmd = 0;
    uint16_t Addr = 0;
    uint16_t Data = 0;
    bool operator==(const LaptimerCommand&) const = default;
};

// The fixed values of the dump and clear commands: 0x7F86 is the wheel-size address
// of the setup area, 0x02BC is 700.
inline constexpr uint16_t LaptimerDumpAddress = 0x7F86;
inline constexpr uint16_t LaptimerDumpData = 0x02BC;
inline constexpr uint16_t LaptimerLoggerClearAddress = 0x2405;

// Every command the program sends; no other combination is ever sent.
// Stands ahead of the command proper; nothing is awaited.
inline constexpr LaptimerCommand LaptimerNullCommand{0, 0, 0};
// The timer streams its whole memory image, which ends with its settings.
inline constexpr LaptimerCommand LaptimerMemoryDumpCommand{1, LaptimerDumpAddress, LaptimerDumpData};
// The timer sends its 512-byte setup area.
inline constexpr LaptimerCommand LaptimerSetupReadCommand{4, 0, 0};
// Ends a split point update (the timer then deletes its stored laps).
inline constexpr LaptimerCommand LaptimerSplitUpdateEndCommand{6, 0, 0};
// The timer streams the memory of the sensor on AUX port 1 / AUX port 2.
inline constexpr LaptimerCommand LaptimerAuxPort1DumpCommand{15, LaptimerDumpAddress, LaptimerDumpData};
inline constexpr LaptimerCommand LaptimerAuxPort2DumpCommand{16, LaptimerDumpAddress, LaptimerDumpData};
// Clears the Quorva logger on the timer; no answer.
inline constexpr LaptimerCommand LaptimerLoggerClearCommand{15, LaptimerLoggerClearAddress, 0};
// The timer stores one byte of its setup area at `address` (the byte in the data word's low byte).
constexpr LaptimerCommand LaptimerSetupByteWriteCommand(uint16_t address, uint8_t value)
{
    return LaptimerCommand{2, address, value};
}

// The frame of a command: 0x78 0x87, the command, its complement (0xFF minus it),
// address high and low, data high and low.
constexpr LaptimerCommandFrame MakeLaptimerCommandFrame(uint8_t cmd, uint16_t addr, uint16_t data)
{
    return LaptimerCommandFrame{LaptimerFrameStart1,
                                LaptimerFrameStart2,
                                cmd,
                                static_cast<uint8_t>(0xFF - cmd),
                                static_cast<uint8_t>(addr >> 8),
                                static_cast<uint8_t>(addr & 0xFF),
                                static_cast<uint8_t>(data >> 8),
                                static_cast<uint8_t>(data & 0xFF)};
}
constexpr LaptimerCommandFrame MakeLaptimerCommandFrame(const LaptimerCommand& command)
{
    return MakeLaptimerCommandFrame(command.Cmd, command.Addr, command.Data);
}
