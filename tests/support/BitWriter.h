// Packs fields into a byte buffer bit by bit as the lap timer's record tables lay them out (test support).
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Writes into a buffer it does not own. Writes that fall outside the buffer are dropped,
// so the same encoder can write a truncated image of any size.
class BitWriter
{
public:
    explicit BitWriter(QByteArray& data) : m_Data(data) {}

    void PutU8(size_t offset, uint8_t value);
    void PutU16LE(size_t offset, uint16_t value);
    void PutU16BE(size_t offset, uint16_t value);
    void PutBytes(size_t offset, const char* bytes, size_t count);
    // Sets bits highBit..lowBit (7 = the byte's top bit) of one byte to `value`, keeping the others.
    void PutBitsOfByte(size_t offset, unsigned highBit, unsigned lowBit, uint32_t value);
    // A field of `width` bits packed high bit first: stream bit 0 is bit 7 of byte `base`.
    void PutHighFirst(size_t base, unsigned firstBit, unsigned width, uint32_t value);
    // A field of `width` bits packed low bit first: stream bit 0 is bit 0 of byte `base`.
    void PutLowFirst(size_t base, unsigned firstBit, unsigned width, uint32_t value);

private:
    void SetBit(size_t offset, unsigned bitInByte, bool on);
    QByteArray& m_Data;
};
