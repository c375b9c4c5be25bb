// Tests of the shipped example session: the checked-in sets match the generator byte for byte
// and decode as the session that was simulated.
#include "ExampleSessionWriter.h"

#include "model/channels/ViewingLap.h"
#include "model/companion/GfcFile.h"
#include "model/companion/InfraredFile.h"
#include "model/companion/LambdaFile.h"
#include "model/companion/PValveFile.h"
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapRecording.h"
#include "model/numeric/Fft.h"
#include "model/numeric/SmoothingSpline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples");
const QStringList kExtensions = {"lap", "gfc", "pwv", "lmd", "ifr"};
// The g-force scale at which the track builder's integration matches physics: 9.81 m/s² per g
// over its factor of 100, doubled because it steers by the step before the last one, so each
// sample's sideways push turns the heading only every other step.
constexpr double kPhysicalGfcScale = 2 * 0.0981;

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const SimulatedSession* SessionFor(const std::vector<SimulatedSession>& sessions, const QString& baseName)
{
    for (const SimulatedSession& s : sessions)
        if (baseName.startsWith(QString::fromStdString(s.driver.baseName)))
            return &s;
    return nullptr;
}

class ExampleSessionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Circuit = new ExampleCircuit;
        s_Sessions = new std::vector<SimulatedSession>;
        for (const DriverProfile& d : ExampleDrivers())
            s_Sessions->push_back(SimulateSession(*s_Circuit, d));
    }
    static void TearDownTestSuite()
    {
        delete s_Circuit;
        delete s_Sessions;
    }
    static ExampleCircuit* s_Circuit;
    static std::vector<SimulatedSession>* s_Sessions;
};
ExampleCircuit* ExampleSessionTest::s_Circuit = nullptr;
std::vector<SimulatedSession>* ExampleSessionTest::s_Sessions = nullptr;

} // namespace

// When the generator changes on purpose, rebuild the sets with the "update_examples" target
// and commit them together with the change.
TEST_F(ExampleSessionTest, CheckedInSetsAreWhatTheGeneratorWritesByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(WriteExampleSets(dir.path(), &error)) << error.toStdString();
    const QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    const QStringList shipped = QDir(kExamples).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written, shipped);
    EXPECT_EQ(written.size(), 4 * kExtensions.size()); // two drivers, two image sizes
    for (const QString& name : written) {
        const QByteArray fresh = ReadAll(dir.filePath(name));
        const QByteArray stored = ReadAll(QDir(kExamples).filePath(name));
        ASSERT_FALSE(fresh.isEmpty()) << name.toStdString();
        EXPECT_TRUE(fresh == stored) << name.toStdString() << " differs from the generator's output";
    }
}

TEST_F(ExampleSessionTest, LapFilesDecodeToTheSimulatedLapsRunsAndBestLap)
{
    for (const QString base : {"DriverA", "DriverA_Large", "DriverB", "DriverB_Large"}) {
        SCOPED_TRACE(base.toStdString());
        const SimulatedSession* sim = SessionFor(*s_Sessions, base);
        ASSERT_NE(sim, nullptr);
        TLapFile file;
        QString error;
        ASSERT_TRUE(file.LoadFile(QDir(kExamples).filePath(base + ".lap"), &error)) << error.toStdString();
        EXPECT_EQ(file.GetSize(), base.endsWith("_Large") ? 2228224 : 327680);
        EXPECT_EQ(file.m_SerialNo, sim->driver.serialNo);
        EXPECT_EQ(file.m_LaptimerModel, sim->driver.laptimerModel);
        EXPECT_EQ(file.m_SplitCount, 3);
        EXPECT_TRUE(file.m_GForceEnabled);
        EXPECT_TRUE(file.m_PValveEnabled);
        EXPECT_TRUE(file.m_LambdaEnabled);
        EXPECT_TRUE(file.m_InfraredEnabled);
        ASSERT_EQ(file.m_LastLap, sim->laps.size());

        // Runs as driven.
        ASSERT_EQ(file.m_Runs, sim->driver.lapsPerRun.size());
        int first = 1;
        for (size_t r = 0; r < sim->driver.lapsPerRun.size(); ++r) {
            EXPECT_EQ(file.m_StartRun[r + 1], first);
            first += sim->driver.lapsPerRun[r];
            EXPECT_EQ(file.m_EndRun[r + 1], first - 1);
        }

        // Lap and sector times as simulated, and within the range of the simulation.
        uint16_t fastest = 0xFFFF, slowest = 0;
        for (const SimulatedLap& lap : sim->laps) {
            fastest = std::min(fastest, lap.lapTime);
            slowest = std::max(slowest, lap.lapTime);
        }
        for (const SimulatedLap& lap : sim->laps) {
            const int l = lap.number;
            EXPECT_EQ(file.GetTimeWord(uint16_t(l), 0), lap.lapTime) << "lap " << l;
            EXPECT_GE(file.GetTimeWord(uint16_t(l), 0), fastest);
            EXPECT_LE(file.GetTimeWord(uint16_t(l), 0), slowest);
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ(file.GetTimeWord(uint16_t(l), uint8_t(s)), lap.sectorTimes[size_t(s - 1)]);
            const TLapRecording* rec = file.Lap(l);
            ASSERT_NE(rec, nullptr);
            EXPECT_EQ(rec->m_SpeedCount, lap.samples.size()) << "lap " << l;
            EXPECT_NEAR(rec->m_LengthOfLap, s_Circuit->Length(), 5.0) << "lap " << l;
            // Spot checks of the decoded samples against the simulation.
            for (size_t i : {size_t(0), lap.samples.size() / 3, lap.samples.size() - 1}) {
                EXPECT_NEAR(rec->m_Speed[i] / 10.0, lap.samples[i].speed, 0.06) << "lap " << l << " sample " << i;
                EXPECT_NEAR(rec->m_RPM[i], lap.samples[i].rpm, 0.6);
            }
        }
        file.CalcMinMax();
        EXPECT_EQ(file.m_BestLap, sim->bestLap);
        EXPECT_EQ(file.GetTimeWord(file.m_BestLap, 0), fastest);
    }
}

// The decoder reads a gear only while the speed rises, and a shift up shows two samples late
// (it divides by the previous sample's engine speed); on the rising samples it must see the
// gearbox as driven nearly everywhere else.
TEST_F(ExampleSessionTest, EstimatedGearIsTheGearboxsWhileTheKartSpeedsUp)
{
    for (const QString base : {"DriverA", "DriverB_Large"}) {
        SCOPED_TRACE(base.toStdString());
        const SimulatedSession* sim = SessionFor(*s_Sessions, base);
        ASSERT_NE(sim, nullptr);
        TLapFile file;
        ASSERT_TRUE(file.LoadFile(QDir(kExamples).filePath(base + ".lap")));
        int rising = 0, agreeing = 0;
        for (const SimulatedLap& lap : sim->laps) {
            const TLapRecording* rec = file.Lap(lap.number);
            ASSERT_NE(rec, nullptr);
            ASSERT_EQ(rec->m_SpeedCount, lap.samples.size());
            for (size_t i = 1; i < lap.samples.size(); ++i) {
                if (rec->m_Speed[i] <= rec->m_Speed[i - 1])
                    continue;
                ++rising;
                agreeing += rec->m_Gear[i] == lap.samples[i].gear ? 1 : 0;
            }
        }
        ASSERT_GT(rising, 1000);
        EXPECT_GE(double(agreeing) / rising, 0.85) << agreeing << " of " << rising << " rising samples";
    }
}

// A wheel sensor's reading jitters, and a kart's speed bottoms out round at a turn's slowest
// point instead of holding one value through the turn.
TEST_F(ExampleSessionTest, LoggedSpeedJittersAndBottomsOutRoundInTheTurns)
{
    for (const QString base : {"DriverA", "DriverB"}) {
        SCOPED_TRACE(base.toStdString());
        const SimulatedSession* sim = SessionFor(*s_Sessions, base);
        ASSERT_NE(sim, nullptr);
        TLapFile file;
        ASSERT_TRUE(file.LoadFile(QDir(kExamples).filePath(base + ".lap")));
        int samples = 0, repeats = 0;
        for (const SimulatedLap& lap : sim->laps) {
            SCOPED_TRACE("lap " + std::to_string(lap.number));
            const TLapRecording* rec = file.Lap(lap.number);
            ASSERT_NE(rec, nullptr);
            const int n = rec->m_SpeedCount;
            int run = 0, longest = 0; // samples in a row equal to the one before
            for (int i = 1; i < n; ++i) {
                ++samples;
                run = rec->m_Speed[i] == rec->m_Speed[i - 1] ? run + 1 : 0;
                repeats += run > 0 ? 1 : 0;
                if (rec->m_Speed[i] > 300) // above 30 km/h
                    longest = std::max(longest, run);
            }
            EXPECT_LT(longest, 3) << "four samples or more of one speed";
            if (lap.outLap || lap.hasOff)
                continue;
            // Every turn the kart slows for: the slowest sample near its apex, its neighbours
            // close to it, half a second away clearly faster.
            int bottoms = 0;
            for (double apex : s_Circuit->Apexes()) {
                int first = -1, last = -1, slowest = -1;
                for (int i = 0; i < n; ++i) {
                    if (std::abs(rec->m_Position[i] / 1000.0 - apex) > 30.0)
                        continue;
                    first = first < 0 ? i : first;
                    last = i;
                    if (slowest < 0 || rec->m_Speed[i] < rec->m_Speed[slowest])
                        slowest = i;
                }
                if (slowest - first < 5 || last - slowest < 5)
                    continue; // a kink taken without slowing down
                ++bottoms;
                const double v = rec->m_Speed[slowest] / 10.0;
                const double step = (rec->m_Speed[slowest - 1] + rec->m_Speed[slowest + 1]) / 10.0 - 2 * v;
                EXPECT_LT(step, 2.5) << "a sharp point at " << apex << " m";
                EXPECT_GT(rec->m_Speed[slowest - 5] / 10.0 - v, 1.5) << "flat into the turn at " << apex << " m";
                EXPECT_GT(rec->m_Speed[slowest + 5] / 10.0 - v, 1.5) << "flat out of the turn at " << apex << " m";
            }
            EXPECT_GE(bottoms, 8);
        }
        EXPECT_LT(repeats, samples / 20);
    }
}

TEST_F(ExampleSessionTest, EveryCompanionChannelIsPresentForEveryLap)
{
    Fft fft;
    SmoothingSpline spline;
    for (const QString base : {"DriverA", "DriverB_Large"}) {
        SCOPED_TRACE(base.toStdString());
        const SimulatedSession* sim = SessionFor(*s_Sessions, base);
        ASSERT_NE(sim, nullptr);
        const QDir dir(kExamples);
        TLapFile file;
        ASSERT_TRUE(file.LoadFile(dir.filePath(base + ".lap")));
        const uint16_t numLaps = uint16_t(file.m_LastLap + 1);
        TGfcFile gfc;
        TPValveFile pwv;
        TLambdaFile lmd;
        TInfraredFile ifr;
        ASSERT_TRUE(gfc.LoadFile(dir.filePath(base + ".gfc"), fft, numLaps));
        ASSERT_TRUE(pwv.LoadFile(dir.filePath(base + ".pwv"), numLaps, spline));
        ASSERT_TRUE(lmd.LoadFile(dir.filePath(base + ".lmd"), numLaps));
        ASSERT_TRUE(ifr.LoadFile(dir.filePath(base + ".ifr"), numLaps, file.m_Recv2SerialNo));
        for (const SimulatedLap& lap : sim->laps) {
            const int l = lap.number;
            SCOPED_TRACE("lap " + std::to_string(l));
            const TGfcLapRecording* g = gfc.Lap(l);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->m_NumSamples, lap.gforce.size());
            EXPECT_TRUE(g->m_validDataInLap);
            double maxLat = 0;
            for (int i = 1; i <= g->m_NumSamples; ++i)
                maxLat = std::max(maxLat, std::abs(g->m_SampleFiltX[size_t(i)]));
            EXPECT_GT(maxLat, 1.5); // the filtered lateral channel shows the turns
            EXPECT_LT(maxLat, 3.0);

            const TPValveLapRecording* p = pwv.Lap(l);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->m_NumSamples, lap.samples.size());
            EXPECT_GT(p->m_MaxPer, p->m_MinPer); // calibrated: the valve opens and closes

            const TLambdaLapRecording* m = lmd.Lap(l);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->m_NumSamples, lap.samples.size());
            EXPECT_GT(m->m_Min, 0.75);
            EXPECT_LT(m->m_Max, 1.4);

            const TInfraredLapRecording* t = ifr.Lap(l);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->m_NumSamples, lap.samples.size());
            for (size_t i = 0; i < t->m_NumSamples; i += 50) {
                EXPECT_NEAR(t->m_SampleReal2[i], lap.samples[i].tyres[1], 0.06) << "sample " << i;
                EXPECT_NEAR(t->m_SampleReal4[i], lap.samples[i].tyres[3], 0.06) << "sample " << i;
            }
        }
    }
}

// The throttle moves continuously: lambda passes through every value between the rich full
// load and the lean overrun instead of resting on a part-throttle level, leans out at full
// load as the engine revs on, and the power valve spends a good part of each lap between
// closed and open.
TEST_F(ExampleSessionTest, LambdaAndPowerValveFollowAContinuousThrottle)
{
    SmoothingSpline spline;
    for (const QString base : {"DriverA", "DriverB"}) {
        SCOPED_TRACE(base.toStdString());
        const QDir dir(kExamples);
        TLapFile file;
        ASSERT_TRUE(file.LoadFile(dir.filePath(base + ".lap")));
        const uint16_t numLaps = uint16_t(file.m_LastLap + 1);
        TLambdaFile lmd;
        TPValveFile pwv;
        ASSERT_TRUE(lmd.LoadFile(dir.filePath(base + ".lmd"), numLaps));
        ASSERT_TRUE(pwv.LoadFile(dir.filePath(base + ".pwv"), numLaps, spline));
        std::map<int, int> between; // samples between full load and overrun, by hundredths of lambda
        int betweenCount = 0;
        double n = 0, sr = 0, sl = 0, srr = 0, sll = 0, srl = 0; // full-load sums for the correlation
        for (int l = 1; l <= file.m_LastLap; ++l) {
            SCOPED_TRACE("lap " + std::to_string(l));
            const TLapRecording* rec = file.Lap(l);
            const TLambdaLapRecording* m = lmd.Lap(l);
            const TPValveLapRecording* p = pwv.Lap(l);
            ASSERT_NE(rec, nullptr);
            ASSERT_NE(m, nullptr);
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(m->m_NumSamples, rec->m_SpeedCount);
            for (size_t i = 0; i < m->m_NumSamples; ++i) {
                const double lambda = m->m_SampleReal[i];
                if (lambda >= 0.95 && lambda <= 1.15) {
                    ++between[int(std::lround(lambda * 100))];
                    ++betweenCount;
                }
                if (lambda < 0.93) {
                    const double rpm = rec->m_RPM[i];
                    n += 1;
                    sr += rpm;
                    sl += lambda;
                    srr += rpm * rpm;
                    sll += lambda * lambda;
                    srl += rpm * lambda;
                }
            }
            int partlyOpen = 0;
            const double lo = p->m_Min, span = p->m_Max - p->m_Min;
            for (size_t i = 0; i < p->m_NumSamples; ++i)
                partlyOpen += p->m_SampleWord[i] > lo + 0.1 * span && p->m_SampleWord[i] < lo + 0.9 * span ? 1 : 0;
            EXPECT_GT(partlyOpen, 0.18 * p->m_NumSamples);
        }
        ASSERT_GT(betweenCount, 200);
        for (const auto& [hundredths, count] : between) {
            EXPECT_LT(count, 0.12 * betweenCount) << "lambda rests at " << hundredths / 100.0;
        }
        ASSERT_GT(n, 1000);
        const double correlation = (n * srl - sr * sl) / std::sqrt((n * srr - sr * sr) * (n * sll - sl * sl));
        EXPECT_GT(correlation, 0.2);
    }
}

// The g-force sensor is not filtered: engine, track and kerbs shake its raw readings by
// tenths of a g from one sample to the next (the closing track shows that they cancel out).
TEST_F(ExampleSessionTest, RawGForcesShakeAsAnUnfilteredSensorsDo)
{
    Fft fft;
    for (const QString base : {"DriverA", "DriverB"}) {
        SCOPED_TRACE(base.toStdString());
        const QDir dir(kExamples);
        TLapFile file;
        ASSERT_TRUE(file.LoadFile(dir.filePath(base + ".lap")));
        TGfcFile gfc;
        ASSERT_TRUE(gfc.LoadFile(dir.filePath(base + ".gfc"), fft, uint16_t(file.m_LastLap + 1)));
        for (int l = 1; l <= file.m_LastLap; ++l) {
            const TGfcLapRecording* g = gfc.Lap(l);
            ASSERT_NE(g, nullptr);
            ASSERT_GT(g->m_NumSamples, 1000);
            double lateral = 0, longitudinal = 0;
            for (size_t i = 2; i <= g->m_NumSamples; ++i) {
                lateral += std::pow(g->m_SampleX[i] - g->m_SampleX[i - 1], 2);
                longitudinal += std::pow(g->m_SampleY[i] - g->m_SampleY[i - 1], 2);
            }
            EXPECT_GT(std::sqrt(lateral / (g->m_NumSamples - 1)), 0.15) << "lap " << l;
            EXPECT_GT(std::sqrt(longitudinal / (g->m_NumSamples - 1)), 0.12) << "lap " << l;
        }
    }
}

TEST_F(ExampleSessionTest, TrackBuiltFromTheBestLapClosesOnItself)
{
    Fft fft;
    for (const QString base : {"DriverA", "DriverB"}) {
        SCOPED_TRACE(base.toStdString());
        const QDir dir(kExamples);
        TLapFile file;
        ASSERT_TRUE(file.LoadFile(dir.filePath(base + ".lap")));
        file.CalcMinMax();
        TGfcFile gfc;
        ASSERT_TRUE(gfc.LoadFile(dir.filePath(base + ".gfc"), fft, uint16_t(file.m_LastLap + 1)));
        const int best = file.m_BestLap;
        const TLapRecording* lap = file.Lap(best);
        ASSERT_NE(lap, nullptr);

        TViewingLap view;
        view.SetLap(uint16_t(best), 0.025, gfc.Lap(best), kPhysicalGfcScale, 0.1, *lap, 0.1, 0.5, lap->m_LengthOfLap);
        ASSERT_GT(view.GetTrack().GetNumCurveSamples(), 2000);

        // Integrated without closing the ends by force, the speed and the g-forces alone
        // bring the kart back to where it started, heading the same way.
        TReferenceTrack& track = view.GetTrack();
        track.RemapReferenceLap(TrackCurveOptions{kPhysicalGfcScale, false, false, true, false, 0.0});
        const TLapCurveGenerator& gen = track.m_LapCurveGenerator;
        const int n = gen.m_numSamples;
        ASSERT_GT(n, 1000);
        const double gap =
            std::hypot(gen.aPositionX[size_t(n)] - gen.aPositionX[0], gen.aPositionY[size_t(n)] - gen.aPositionY[0]);
        EXPECT_LT(gap, 5.0);
        // And the outline is the circuit's: same extent, same place (both start heading along +x).
        const auto [cxLo, cxHi] = std::minmax_element(s_Circuit->X().begin(), s_Circuit->X().end());
        const auto [cyLo, cyHi] = std::minmax_element(s_Circuit->Y().begin(), s_Circuit->Y().end());
        const auto [txLo, txHi] = std::minmax_element(gen.aPositionX.begin(), gen.aPositionX.begin() + n + 1);
        const auto [tyLo, tyHi] = std::minmax_element(gen.aPositionY.begin(), gen.aPositionY.begin() + n + 1);
        EXPECT_NEAR(*txLo, *cxLo, 8.0);
        EXPECT_NEAR(*txHi, *cxHi, 8.0);
        EXPECT_NEAR(*tyLo, *cyLo, 8.0);
        EXPECT_NEAR(*tyHi, *cyHi, 8.0);
    }
}
