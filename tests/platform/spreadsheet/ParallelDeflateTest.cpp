// Pieces compressed on several threads join into one deflate stream that inflates to the whole text.
#include "platform/spreadsheet/ParallelDeflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string Inflate(const std::string& compressed, bool* ok)
{
    z_stream z{};
    inflateInit2(&z, -MAX_WBITS);
    std::string out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = uInt(compressed.size());
    int result = Z_OK;
    char buffer[1 << 16];
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    *ok = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return out;
}

// Sheet-like text: repeated markup with changing numbers, so pieces refer back across their joins.
std::string SheetText(size_t bytes, unsigned seed)
{
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < bytes)
        text += "<c r=\"B" + std::to_string(random() % 100000) + "\" s=\"2\"><v>" + std::to_string(random() % 1000)
            + "." + std::to_string(random() % 100) + "</v></c>";
    text.resize(bytes);
    return text;
}

TEST(ParallelDeflate, PiecesJoinIntoOneStreamOfTheWholeText)
{
    // Piece sizes: none, one, tiny ones shorter than the window, ones around the window's size, large ones.
    const std::vector<std::vector<size_t>> cases = {
        {},
        {0},
        {1},
        {100, 3, 7, 1, 50000},
        {32767, 32768, 32769, 10},
        {65536},
        {1 << 20, 5},
        {300000, 300000, 300000, 300000, 300000, 300000, 300000, 300000, 300000, 300000, 1}};
    unsigned seed = 1;
    for (const auto& sizes : cases) {
        SCOPED_TRACE(::testing::PrintToString(sizes));
        ParallelDeflate deflate(6);
        std::string whole;
        for (size_t size : sizes) {
            const std::string piece = SheetText(size, seed++);
            whole += piece;
            deflate.Add(piece);
        }
        ASSERT_TRUE(deflate.Finish());
        bool ok = false;
        EXPECT_EQ(Inflate(deflate.Compressed(), &ok), whole);
        EXPECT_TRUE(ok) << "the stream ends where the text does";
        EXPECT_EQ(deflate.Size(), whole.size());
        EXPECT_EQ(deflate.Crc(), uint32_t(crc32(0, reinterpret_cast<const Bytef*>(whole.data()), uInt(whole.size()))));
        if (whole.size() > 100000) {
            EXPECT_LT(deflate.Compressed().size(), whole.size() / 2) << "the pieces are compressed";
        }
    }
}

} // namespace
