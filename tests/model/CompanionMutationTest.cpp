// Seeded mutation tests: damaged companion files decode within bounds and never crash.
#include "model/companion/GfcFile.h"
#include "model/companion/InfraredFile.h"
#include "model/companion/LambdaFile.h"
#include "model/companion/PValveFile.h"
#include "support/CompanionBuilders.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

// Truncations (at random and at the formats' boundaries), random bytes, random
// header words and an oversized tail, one at a time or stacked.
QByteArray Mutate(const QByteArray& base, std::mt19937& random, const std::vector<qsizetype>& boundaries)
{
    // The copy leaves the builder's intact file untouched, so every round mutates the same clean
    // input and damage never accumulates across rounds.
    QByteArray bytes = base;
    // One to three mutations are stacked, so a truncation can be followed by byte damage or
    // another cut.
    const int kinds = 1 + int(random() % 3);
    for (int k = 0; k < kinds; ++k) {
        switch (random() % 5) {
        // The modulus is size + 1, so any length from empty to the full file can result; for a
        // 100-byte file the new length is 0 to 100.
        case 0: bytes.truncate(qsizetype(random() % uint32_t(bytes.size() + 1))); break;
        case 1: {
            // Picks one of the caller's format boundaries and shifts it by -1, 0 or +1; boundary
            // 16384 gives 16383, 16384 or 16385.
            const qsizetype at = boundaries[random() % boundaries.size()] + qsizetype(random() % 3) - 1;
            // The clamp keeps the cut inside the file: boundary 0 shifted to -1 becomes 0, and a
            // boundary past a file already cut shorter leaves it whole.
            bytes.truncate(std::clamp<qsizetype>(at, 0, bytes.size()));
            break;
        }
        case 2:
            // Writes between 1 and 40 random bytes, since the count runs down to 0 inclusive; the
            // empty check stops the modulo by a zero size after an earlier truncation to nothing.
            for (int i = int(random() % 40); i >= 0 && !bytes.isEmpty(); --i)
                bytes[qsizetype(random() % uint32_t(bytes.size()))] = char(random());
            break;
        case 3: // damage the first headers, where counts and addresses live
            // Each of the first 24 positions is hit with a one-in-three chance, shifted 12 bytes
            // in when the file is long enough and left unshifted near the end of a short file.
            for (int i = 0; i < 24 && i < bytes.size(); ++i)
                if (random() % 3 == 0)
                    bytes[i + 12 < bytes.size() ? i + 12 : i] = char(random());
            break;
        default:
            // One draw in eight pads the file to 2228225 plus 0 to 99 bytes, above the bound the
            // GfcFile test puts on GetSize.
            if (random() % 8 == 0)
                bytes.append(QByteArray(2228225 - bytes.size() + qsizetype(random() % 100), char(random())));
            break;
        }
    }
    return bytes;
}

// Decoded per-sample vectors must be either empty or exactly ten entries longer than the sample
// count; 300 samples give 310 entries.
template <typename T>
void ExpectSized(const std::vector<T>& v, uint16_t numSamples)
{
    EXPECT_TRUE(v.empty() || v.size() == size_t(numSamples) + 10) << v.size() << " for " << numSamples;
}

void ExpectFinite(const std::vector<double>& v)
{
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); }));
}

// Checks that each value is finite and lies in the closed range [low, high].
void ExpectWithin(const std::vector<double>& v, double low, double high)
{
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [&](double d) { return std::isfinite(d) && d >= low && d <= high; }));
}

// The fixed seed makes every failing round reproducible, and the trace names the seed and round to
// replay.
void RunMutations(unsigned seed, int rounds, const QByteArray& base, const std::vector<qsizetype>& boundaries,
                  const std::function<void(const QByteArray&, uint16_t)>& decode, uint16_t maxLaps)
{
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
        const QByteArray bytes = Mutate(base, random, boundaries);
        // The lap count comes from the same generator after the mutation, so it ranges over 0 to
        // maxLaps inclusive and the order of draws fixes every round.
        decode(bytes, uint16_t(random() % (maxLaps + 1u)));
    }
}

TEST(CompanionMutation, GfcFile)
{
    GfcFileBuilder builder;
    // Laps 0 to 2 get 300, 800 and 1300 samples of a sine and a cosine, so the lengths differ from
    // lap to lap.
    for (uint16_t lap = 0; lap < 3; ++lap) {
        std::vector<double> x, y;
        for (int i = 0; i < 300 + lap * 500; ++i) {
            x.push_back(std::sin(i * 0.03));
            y.push_back(std::cos(i * 0.02));
        }
        builder.AddLapG(lap, 4000, x, y);
    }
    Fft fft;
    TGfcFile file;
    RunMutations(
        1001, 150, builder.Build(), {0, 1, 32, 96, 16384, 16388, 17000},
        [&](const QByteArray& bytes, uint16_t numLaps) {
            const bool loaded = file.LoadBytes(bytes, fft, numLaps);
            // Loading must succeed for any non-empty input, however damaged, and fail only on an
            // empty one.
            ASSERT_EQ(loaded, !bytes.isEmpty());
            if (!loaded)
                return;
            EXPECT_LE(file.GetSize(), 2228225);
            for (int lap = 0; lap < file.NumLaps(); ++lap) {
                const TGfcLapRecording* r = file.Lap(lap);
                ASSERT_NE(r, nullptr);
                ExpectSized(r->m_SampleX, r->m_NumSamples);
                ExpectSized(r->m_SampleFiltY, r->m_NumSamples);
                ExpectFinite(r->m_SampleFiltX);
                ExpectFinite(r->m_SampleY);
            }
        },
        4);
}

TEST(CompanionMutation, PValveFile)
{
    PValveFileBuilder builder;
    for (uint16_t lap = 1; lap <= 4; ++lap) {
        std::vector<uint16_t> raw;
        for (int i = 0; i < 200 * lap; ++i)
            raw.push_back(uint16_t(514 + (i * 7) % 400));
        builder.AddLap({lap, 3000, raw, std::nullopt});
    }
    SmoothingSpline fit;
    TPValveFile file;
    RunMutations(
        2002, 150, builder.Build(), {0, 1, 12, 60, 26400, 26404, 26444},
        [&](const QByteArray& bytes, uint16_t numLaps) {
            const bool loaded = file.LoadBytes(bytes, numLaps, fit);
            ASSERT_EQ(loaded, !bytes.isEmpty());
            if (!loaded)
                return;
            // Laps 0 through NumLaps() inclusive are checked, and each must exist.
            for (int lap = 0; lap <= file.NumLaps(); ++lap) {
                const TPValveLapRecording* r = file.Lap(lap);
                ASSERT_NE(r, nullptr);
                ExpectSized(r->m_SampleWord, r->m_NumSamples);
                ExpectSized(r->m_SampleRealPer, r->m_NumSamples);
                EXPECT_LE(r->m_DecodedSamples, r->m_NumSamples);
                ExpectFinite(r->m_SampleReal);
                ExpectFinite(r->m_SampleRealPer);
                EXPECT_TRUE(
                    std::all_of(r->m_SampleWord.begin(), r->m_SampleWord.end(), [](uint16_t w) { return w <= 1023; }));
            }
        },
        12);
}

TEST(CompanionMutation, LambdaFile)
{
    LambdaFileBuilder builder;
    for (uint16_t lap = 1; lap <= 4; ++lap)
        builder.AddLap({lap, 3000, std::vector<uint8_t>(150 * lap, uint8_t(90 + lap)), std::nullopt});
    TLambdaFile file;
    RunMutations(
        3003, 150, builder.Build(), {0, 1, 12, 60, 26400, 26406, 26444},
        [&](const QByteArray& bytes, uint16_t numLaps) {
            const bool loaded = file.LoadBytes(bytes, numLaps);
            ASSERT_EQ(loaded, !bytes.isEmpty());
            if (!loaded)
                return;
            for (int lap = 0; lap <= file.NumLaps(); ++lap) {
                const TLambdaLapRecording* r = file.Lap(lap);
                ASSERT_NE(r, nullptr);
                ExpectSized(r->m_SampleReal, r->m_NumSamples);
                EXPECT_LE(r->m_DecodedSamples, r->m_NumSamples + 1);
                ExpectWithin(r->m_SampleReal, 0.0, 2.55);
            }
        },
        12);
}

TEST(CompanionMutation, InfraredFile)
{
    InfraredFileBuilder builder;
    for (uint16_t lap = 1; lap <= 4; ++lap) {
        std::vector<uint16_t> a, b;
        for (int i = 0; i < 100 * lap; ++i) {
            a.push_back(uint16_t(300 + i % 200));
            b.push_back(uint16_t(600 - i % 50));
        }
        InfraredLapSpec spec;
        spec.lapNo = lap;
        spec.lapTime = 9000;
        spec.mode1 = 1;
        spec.mode2 = 2;
        spec.mode3 = 3;
        spec.mode4 = 0;
        spec.ch1 = spec.ch3 = a;
        spec.ch2 = spec.ch4 = b;
        builder.AddLap(spec);
    }
    TInfraredFile file;
    // Serial numbers come from their own generator, so drawing them leaves the mutation stream
    // unchanged; they range from 0 to 299.
    std::mt19937 serials(4);
    RunMutations(
        4004, 150, builder.Build(), {0, 1, 12, 60, 26400, 26406, 26466},
        [&](const QByteArray& bytes, uint16_t numLaps) {
            const bool loaded = file.LoadBytes(bytes, numLaps, uint16_t(serials() % 300));
            ASSERT_EQ(loaded, !bytes.isEmpty());
            if (!loaded)
                return;
            for (int lap = 0; lap <= file.NumLaps(); ++lap) {
                const TInfraredLapRecording* r = file.Lap(lap);
                ASSERT_NE(r, nullptr);
                EXPECT_LE(r->m_DecodedSamples, r->m_NumSamples + 1);
                for (int c = 1; c <= 4; ++c) {
                    ExpectSized(r->SampleReal(c), r->m_NumSamples);
                    ExpectWithin(r->SampleReal(c), 0.0, 204.6);
                }
                // A failed finiteness or range check on the average stops this round at once.
                ASSERT_TRUE(std::isfinite(r->m_Avg1) && r->m_Avg1 <= 1023.0);
            }
        },
        12);
}

} // namespace
