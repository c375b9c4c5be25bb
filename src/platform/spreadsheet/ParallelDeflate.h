// Raw deflate of a long text in pieces compressed at the same time and joined into one stream.
#pragma once

#include <cstdint>
#include <deque>
#include <future>
#include <string>

// Each piece is compressed on a thread of its own, primed with the 32 KB of text before it and ended with a sync
// flush (the last one with the stream's end), so the pieces join into one deflate stream that any reader inflates as
// a single compressor's output, a little larger than one.
class ParallelDeflate
{
public:
    explicit ParallelDeflate(int level);
    ~ParallelDeflate();
    ParallelDeflate(const ParallelDeflate&) = delete;
    ParallelDeflate& operator=(const ParallelDeflate&) = delete;

    // The text in order, in pieces of a few megabytes.
    void Add(std::string piece);
    // Waits for every piece; false when the compressor failed.
    bool Finish();

    const std::string& Compressed() const { return m_Compressed; }
    uint32_t Crc() const { return m_Crc; } // CRC-32 of the whole text
    uint64_t Size() const { return m_Size; } // bytes of text

    struct Piece
    {
        bool ok = false;
        std::string data;
        uint32_t crc = 0;
        uint64_t size = 0;
    };

private:
    void Submit(bool last);
    void Collect(size_t keep);

    int m_Level;
    size_t m_MaxRunning;
    std::string m_Pending; // the latest piece, held until it is known whether it is the last
    std::string m_Dictionary; // the end of the text before the pending piece
    std::deque<std::future<Piece>> m_Running;
    std::string m_Compressed;
    uint32_t m_Crc = 0;
    uint64_t m_Size = 0;
    bool m_Ok = true;
};
