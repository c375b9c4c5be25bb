// Raw deflate in pieces on several threads, joined into one stream.
#include "platform/spreadsheet/ParallelDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <thread>

namespace {

// Matches deflate's 32 KB window, so a dictionary longer than this would be of no use.
constexpr size_t kWindow = 32768; // bytes a deflate stream may refer back

ParallelDeflate::Piece Compress(const std::string& text, const std::string& dictionary, int level, bool last)
{
    ParallelDeflate::Piece piece;
    piece.size = text.size();
    // The CRC of this piece alone; Collect combines the pieces' CRCs in order into the CRC of the
    // whole text.
    piece.crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
    z_stream z{};
    // Negative window bits give raw deflate with no zlib header or trailer. If initialisation
    // fails, the piece's ok flag stays false, so Finish reports failure.
    if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return piece;
    if (!dictionary.empty())
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.data()), uInt(dictionary.size()));
    // Room for the worst case and the flush's marker.
    piece.data.resize(deflateBound(&z, uLong(text.size())) + 64);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(piece.data.data());
    z.avail_out = uInt(piece.data.size());
    // A single call with all the input and worst-case output room. The sync flush ends on a byte
    // boundary so the next piece's data can be appended directly, and only the last piece ends the
    // stream.
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    piece.ok = (last ? result == Z_STREAM_END : result == Z_OK) && z.avail_in == 0;
    piece.data.resize(z.total_out);
    deflateEnd(&z);
    return piece;
}

} // namespace

ParallelDeflate::ParallelDeflate(int level)
    : m_Level(level), m_MaxRunning(std::max(2u, std::thread::hardware_concurrency()))
{}

ParallelDeflate::~ParallelDeflate()
{
    for (auto& running : m_Running)
        running.wait();
}

void ParallelDeflate::Add(std::string piece)
{
    if (piece.empty())
        return;
    // The previous piece is compressed only now, once it is known not to be the last.
    if (!m_Pending.empty())
        Submit(false);
    m_Pending = std::move(piece);
}

bool ParallelDeflate::Finish()
{
    Submit(true);
    Collect(0);
    return m_Ok;
}

void ParallelDeflate::Submit(bool last)
{
    // Copied before this piece is appended, since this piece's dictionary is the text before it.
    std::string dictionary = m_Dictionary;
    const std::string& text = m_Pending;
    // The next piece may refer back into this one's end (and, for a short piece, the text before it).
    m_Dictionary += text.substr(text.size() > kWindow ? text.size() - kWindow : 0);
    if (m_Dictionary.size() > kWindow)
        m_Dictionary.erase(0, m_Dictionary.size() - kWindow);
    m_Running.push_back(std::async(std::launch::async,
                                   [text = std::move(m_Pending), dictionary = std::move(dictionary), level = m_Level,
                                    last] { return Compress(text, dictionary, level, last); }));
    m_Pending.clear();
    // Waits on the oldest pieces whenever more than m_MaxRunning are in flight.
    Collect(m_MaxRunning);
}

void ParallelDeflate::Collect(size_t keep)
{
    // Pieces are taken from the front, so the output and the CRC are joined in text order.
    while (m_Running.size() > keep) {
        const Piece piece = m_Running.front().get();
        m_Running.pop_front();
        m_Ok = m_Ok && piece.ok;
        m_Compressed += piece.data;
        m_Crc = uint32_t(crc32_combine(m_Crc, piece.crc, z_off_t(piece.size)));
        m_Size += piece.size;
    }
}
