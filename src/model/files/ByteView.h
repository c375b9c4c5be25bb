// Bounded reads of bytes and little- or big-endian words from a buffer of outside data.
#pragma once

#include <cstddef>
#include <cstdint>

// A read-only view of outside bytes. Every read is bounds-checked: a byte that lies
// outside the view reads as 0, so a damaged or truncated file can never make a
// reader step past its buffer.
class ByteView
{
public:
    ByteView() = default;
    ByteView(const uint8_t* data, size_t size) : m_Data(data), m_Size(data ? size : 0) {}

    size_t Size() const { return m_Size; }
    const uint8_t* Data() const { return m_Data; }
    bool Contains(size_t offset, size_t count = 1) const { return offset <= m_Size && count <= m_Size - offset; }

    uint8_t U8(size_t offset) const { return At(offset, 0); }
    uint16_t U16LE(size_t offset) const { return static_cast<uint16_t>(At(offset, 0) | (At(offset, 1) << 8)); }
    uint16_t U16BE(size_t offset) const { return static_cast<uint16_t>((At(offset, 0) << 8) | At(offset, 1)); }
    uint32_t U24LE(size_t offset) const
    {
        return uint32_t(At(offset, 0)) | (uint32_t(At(offset, 1)) << 8) | (uint32_t(At(offset, 2)) << 16);
    }
    uint32_t U32LE(size_t offset) const { return U24LE(offset) | (uint32_t(At(offset, 3)) << 24); }
    uint32_t U32BE(size_t offset) const
    {
        return (uint32_t(At(offset, 0)) << 24) | (uint32_t(At(offset, 1)) << 16) | (uint32_t(At(offset, 2)) << 8)
            | uint32_t(At(offset, 3));
    }

private:
    // Byte `k` after `offset`, or 0 when it lies outside the view (no wrap-around).
    uint8_t At(size_t offset, size_t k) const
    {
        return offset < m_Size && k < m_Size - offset ? m_Data[offset + k] : 0;
    }

    const uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
};
