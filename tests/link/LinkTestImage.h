// A patterned lap timer memory image with a plausible setup area, for link tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Every byte differs from its neighbours, so a lost, doubled or shifted byte shows up.
// The last 32 KB block carries a setup area: model Sovan, serial 1234, a g-force sensor on
// AUX port 1 and a power valve on port 2 with their memory sizes, 12 laps, 3 split points.
inline std::vector<uint8_t> MakeLinkTestImage(size_t size, uint16_t aux1Units = 4, uint16_t aux2Units = 3)
{
    std::vector<uint8_t> image(size);
    for (size_t i = 0; i < size; ++i)
        image[i] = static_cast<uint8_t>(i * 7 + i / 251 + 3);
    if (size < 32768)
        return image;
    const size_t block = size - 32768;
    auto word = [&](size_t address, uint16_t value) {
        image[block + address] = static_cast<uint8_t>(value >> 8);
        image[block + address + 1] = static_cast<uint8_t>(value & 0xFF);
    };
    const uint16_t splits[8] = {150, 420, 777, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    for (int j = 0; j < 8; ++j)
        word(0x7E4A + 2 * j, splits[j]);
    image[block + 0x7F04] = 3; // split count
    image[block + 0x7F29] = 0x04; // g-force on AUX port 1
    image[block + 0x7F2A] = 0x10; // power valve on AUX port 2
    word(0x7F86, 1000); // wheel circumference, mm
    word(0x7F9A, 12); // last lap
    word(0x7FA8, 4937); // model
    word(0x7FAA, 1234); // serial number
    word(0x7FD0, aux1Units);
    word(0x7FD2, aux2Units);
    return image;
}
