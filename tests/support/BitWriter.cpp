// Bit and word packing into a byte buffer for the test image builders.
#include "BitWriter.h"

// Writes past the buffer's end are dropped and never grow it, so every writer below works
// unchanged against a truncated buffer.
void BitWriter::PutU8(size_t offset, uint8_t value)
{
    if (offset < size_t(m_Data.size()))
        m_Data[qsizetype(offset)] = char(value);
}

// Low byte first: 0x1234 at offset 10 puts 0x34 at 10 and 0x12 at 11.
void BitWriter::PutU16LE(size_t offset, uint16_t value)
{
    PutU8(offset, uint8_t(value & 0xFF));
    PutU8(offset + 1, uint8_t(value >> 8));
}

// High byte first: 0x1234 at offset 10 puts 0x12 at 10 and 0x34 at 11.
void BitWriter::PutU16BE(size_t offset, uint16_t value)
{
    PutU8(offset, uint8_t(value >> 8));
    PutU8(offset + 1, uint8_t(value & 0xFF));
}

void BitWriter::PutBytes(size_t offset, const char* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        PutU8(offset + i, uint8_t(bytes[i]));
}

void BitWriter::SetBit(size_t offset, unsigned bitInByte, bool on)
{
    if (offset >= size_t(m_Data.size()))
        return;
    uint8_t b = uint8_t(m_Data[qsizetype(offset)]);
    // bitInByte counts from the least significant bit, so 7 is the byte's top bit.
    const uint8_t mask = uint8_t(1u << bitInByte);
    b = on ? uint8_t(b | mask) : uint8_t(b & ~mask);
    m_Data[qsizetype(offset)] = char(b);
}

void BitWriter::PutBitsOfByte(size_t offset, unsigned highBit, unsigned lowBit, uint32_t value)
{
    for (unsigned bit = lowBit; bit <= highBit; ++bit)
        SetBit(offset, bit, (value >> (bit - lowBit)) & 1u);
}

void BitWriter::PutHighFirst(size_t base, unsigned firstBit, unsigned width, uint32_t value)
{
    for (unsigned k = 0; k < width; ++k) {
        const unsigned bit = firstBit + k;
        // Field bit width-1 goes out first. Example: firstBit 6, width 4, value 0b1011 sets bit 1
        // and clears bit 0 of byte base, then sets bits 7 and 6 of byte base+1.
        const bool on = (value >> (width - 1 - k)) & 1u;
        SetBit(base + bit / 8, 7 - bit % 8, on);
    }
}

void BitWriter::PutLowFirst(size_t base, unsigned firstBit, unsigned width, uint32_t value)
{
    for (unsigned k = 0; k < width; ++k) {
        const unsigned bit = firstBit + k;
        // Field bit k goes to stream bit firstBit+k. For example, stream bit 10 is bit 2 of byte
        // base+1.
        SetBit(base + bit / 8, bit % 8, (value >> k) & 1u);
    }
}
