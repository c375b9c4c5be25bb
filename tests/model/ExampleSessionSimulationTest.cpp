// Tests of the example session's circuit and kart simulation: physical plausibility and determinism.
#include "ExampleCircuit.h"
#include "KartSimulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Simulates every example driver once per suite and shares the circuit and sessions among all its
// tests.
class ExampleSimulationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Circuit = new ExampleCircuit;
        for (const DriverProfile& d : ExampleDrivers())
            s_Sessions.push_back(SimulateSession(*s_Circuit, d));
    }
    static void TearDownTestSuite()
    {
        delete s_Circuit;
        s_Circuit = nullptr;
        s_Sessions.clear();
    }
    // A flying lap is neither an out lap nor a lap with an off; only these laps are held to the
    // at-the-limit checks.
    static bool Flying(const SimulatedLap& lap) { return !lap.outLap && !lap.hasOff; }

    static ExampleCircuit* s_Circuit;
    static std::vector<SimulatedSession> s_Sessions;
};
// The suite setup creates this and the teardown deletes it and resets it to null.
ExampleCircuit* ExampleSimulationTest::s_Circuit = nullptr;
std::vector<SimulatedSession> ExampleSimulationTest::s_Sessions;

// Takes a copy so the caller's order is kept; for an even count it returns the upper middle value,
// so {3,1,4,2} sorts to 1,2,3,4 and gives 3; the vector must not be empty.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

TEST_F(ExampleSimulationTest, CircuitIsAClosedOutdoorTrackWithTwelveTurns)
{
    const ExampleCircuit& c = *s_Circuit;
    EXPECT_GE(c.Length(), 1000.0);
    EXPECT_LE(c.Length(), 1300.0);
    EXPECT_EQ(c.TurnCount(), 12);
    EXPECT_LT(c.ClosingGap(), 0.1);
    // One full clockwise turn over the lap.
    double turning = 0;
    // Curvature times the arc step, length over point count, sums the heading change; 1200 m over
    // 1200 points gives 1 m steps.
    for (double k : c.Curvature())
        turning += k * c.Length() / c.PointCount();
    // A total turn of 2π is exactly one revolution, so the outline neither spirals nor doubles
    // back.
    EXPECT_NEAR(turning, 2 * std::numbers::pi, 1e-9);
    // The tightest turn is a hairpin, the straights are straight.
    const auto [lo, hi] = std::minmax_element(c.Curvature().begin(), c.Curvature().end());
    // A curvature above 1/12 means a radius under 12 m.
    EXPECT_GT(*hi, 1.0 / 12.0);
    EXPECT_LT(*lo, -1.0 / 30.0); // left-handers too
    // The three split points must rise strictly and lie inside the lap.
    ASSERT_EQ(c.SplitMeters().size(), 3u);
    EXPECT_GT(c.SplitMeters()[0], 0);
    EXPECT_LT(c.SplitMeters()[0], c.SplitMeters()[1]);
    EXPECT_LT(c.SplitMeters()[1], c.SplitMeters()[2]);
    EXPECT_LT(c.SplitMeters()[2], c.Length());
}

TEST_F(ExampleSimulationTest, CorneringBrakingAndAccelerationStayWithinGripAndPower)
{
    for (const SimulatedSession& s : s_Sessions) {
        for (const SimulatedLap& lap : s.laps) {
            SCOPED_TRACE(s.driver.baseName + " lap " + std::to_string(lap.number));
            EXPECT_LE(lap.maxLateralG, 2.6);
            EXPECT_LE(lap.maxBrakingG, s.driver.brakingG * 1.05);
            if (Flying(lap)) {
                EXPECT_GT(lap.maxLateralG, 2.1);
            } // a driver at the limit uses the grip
            for (size_t i = 1; i < lap.samples.size(); ++i) {
                // Speeds are in km/h and samples are 0.1 s apart, so the step becomes m/s, then
                // m/s², then g; a 3.6 km/h drop between samples is 1 m/s in 0.1 s, about 1.02 g of
                // braking.
                const double a = (lap.samples[i].speed - lap.samples[i - 1].speed) / 3.6 / 0.1 / 9.81;
                EXPECT_GT(a, -s.driver.brakingG * 1.1) << "sample " << i;
                EXPECT_LT(a, 1.1) << "sample " << i;
                EXPECT_LE(lap.samples[i].speed, 140.0);
                EXPECT_GE(lap.samples[i].distance, lap.samples[i - 1].distance);
            }
            // The speed sensor and the distance agree: distance is the integral of speed.
            double integrated = 0;
            for (size_t i = 1; i < lap.samples.size(); ++i)
                integrated += (lap.samples[i].speed + lap.samples[i - 1].speed) / 2 / 3.6 * 0.1;
            EXPECT_NEAR(integrated, lap.samples.back().distance, 2.0);
            // The lap's last distance must be within 4 m of the circuit length.
            EXPECT_NEAR(lap.samples.back().distance, s_Circuit->Length(), 4.0);
        }
    }
}

TEST_F(ExampleSimulationTest, EngineSpeedFollowsWheelSpeedThroughTheGearbox)
{
    for (const SimulatedSession& s : s_Sessions) {
        for (const SimulatedLap& lap : s.laps) {
            SCOPED_TRACE(s.driver.baseName + " lap " + std::to_string(lap.number));
            int changes = 0;
            // Indexed by gear 1 to 6, so entry 0 stays unused.
            std::array<bool, 7> used{};
            for (size_t i = 0; i < lap.samples.size(); ++i) {
                const KartSample& k = lap.samples[i];
                ASSERT_GE(k.gear, 1);
                ASSERT_LE(k.gear, 6);
                used[size_t(k.gear)] = true;
                EXPECT_LE(k.rpm, s.driver.upshiftRpm + 400);
                // Wheel speed in m/s over the wheel circumference gives wheel revolutions per
                // second; times 60 and the gear's ratio gives the engine speed.
                const double geared = k.speed / 3.6 / kWheelCircumference * 60 * kGearRatios[size_t(k.gear - 1)];
                if (k.speed > 45) { // clutch fully in
                    EXPECT_NEAR(k.rpm, geared, 200) << "sample " << i;
                }
                if (i > 0 && k.gear != lap.samples[i - 1].gear)
                    ++changes;
            }
            // A lap needs at least eight gear changes.
            EXPECT_GE(changes, 8);
            EXPECT_TRUE(used[6]); // the main straight in top gear
            if (Flying(lap)) {
                EXPECT_TRUE(used[1] || used[2]);
            } // the hairpin in a low gear
        }
    }
}

// First gear to get going only; downshifts that keep the engine in its band; the slowest
// turns in second gear at nine to ten thousand.
TEST_F(ExampleSimulationTest, GearsAreUsedAsADriverUsesThem)
{
    for (const SimulatedSession& s : s_Sessions) {
        EXPECT_LE(s.driver.downshiftRpm, 12500);
        for (const SimulatedLap& lap : s.laps) {
            SCOPED_TRACE(s.driver.baseName + " lap " + std::to_string(lap.number));
            // lastDownshift stays 0 until the first downshift; a downshift can only be seen from
            // sample 1 on, so 0 never marks a real one.
            size_t slowest = 0, lastDownshift = 0;
            for (size_t i = 0; i < lap.samples.size(); ++i) {
                const KartSample& k = lap.samples[i];
                if (k.gear == 1) {
                    EXPECT_TRUE(lap.outLap || lap.hasOff) << "sample " << i;
                }
                if (i > 0 && k.gear < lap.samples[i - 1].gear) {
                    // Downshifts go one gear at a time.
                    EXPECT_EQ(k.gear, lap.samples[i - 1].gear - 1) << "sample " << i;
                    if (k.gear == 1) {
                        EXPECT_LT(k.speed, 30.0) << "sample " << i; // down to first at walking pace only
                    }
                    EXPECT_LE(k.rpm, s.driver.downshiftRpm + 100) << "sample " << i;
                    if (lastDownshift > 0) {
                        // Consecutive downshifts must be at least two samples apart.
                        EXPECT_GE(i - lastDownshift, 2u) << "sample " << i;
                    }
                    lastDownshift = i;
                }
                // The strict comparison keeps the earliest of equally slow samples.
                if (k.speed < lap.samples[slowest].speed)
                    slowest = i;
            }
            if (Flying(lap)) {
                const KartSample& k = lap.samples[slowest];
                EXPECT_EQ(k.gear, 2);
                EXPECT_GT(k.rpm, 8500.0);
                EXPECT_LT(k.rpm, 10500.0);
            }
        }
    }
}

// Infrared sensors on the tread: each tyre swings with the turns, the outside (left) tyres of
// this clockwise circuit run hotter, fronts and rears differ and do not move in step (braking
// works the fronts, driving out of a turn the rears).
TEST_F(ExampleSimulationTest, TyreTemperaturesDifferByCornerAndSwingThroughTheLap)
{
    for (const SimulatedSession& s : s_Sessions) {
        for (const SimulatedLap& lap : s.laps) {
            SCOPED_TRACE(s.driver.baseName + " lap " + std::to_string(lap.number));
            int lapInRun = 0;
            for (const SimulatedLap& other : s.laps)
                lapInRun += other.run == lap.run && other.number <= lap.number ? 1 : 0;
            if (lapInRun < 4)
                continue; // tyres still warming up
            std::array<double, 4> mean{}, lo{}, hi{};
            lo.fill(1e9);
            hi.fill(-1e9);
            double frontRearLo[2] = {1e9, 1e9}, frontRearHi[2] = {-1e9, -1e9}; // right, left
            for (const KartSample& k : lap.samples) {
                for (size_t w = 0; w < 4; ++w) {
                    // Adds each sample's share so the mean needs no second pass.
                    mean[w] += k.tyres[w] / double(lap.samples.size());
                    lo[w] = std::min(lo[w], k.tyres[w]);
                    hi[w] = std::max(hi[w], k.tyres[w]);
                }
                for (size_t side = 0; side < 2; ++side) {
                    // Front minus rear on one side: index side is the front tyre and side + 2 the
                    // rear.
                    const double d = k.tyres[side] - k.tyres[side + 2];
                    frontRearLo[side] = std::min(frontRearLo[side], d);
                    frontRearHi[side] = std::max(frontRearHi[side], d);
                }
            }
            for (size_t w = 0; w < 4; ++w) {
                // Each tyre must swing by more than 8 degrees over the lap.
                EXPECT_GT(hi[w] - lo[w], 8.0) << "tyre " << w;
                EXPECT_LT(hi[w], 100.0) << "tyre " << w; // the infrared box reports up to 102.3
            }
            EXPECT_GT(mean[1] - mean[0], 3.0); // fronts: left over right
            EXPECT_GT(mean[3] - mean[2], 3.0); // rears
            for (size_t side = 0; side < 2; ++side) {
                // Front and rear must differ on average, and their difference must itself move by
                // more than 4 degrees within the lap.
                EXPECT_GT(std::abs(mean[side] - mean[side + 2]), 2.0) << "side " << side;
                EXPECT_GT(frontRearHi[side] - frontRearLo[side], 4.0) << "side " << side;
            }
        }
    }
}

TEST_F(ExampleSimulationTest, TemperaturesRiseOverEachRunAndOutsideTyresRunHotter)
{
    for (const SimulatedSession& s : s_Sessions) {
        SCOPED_TRACE(s.driver.baseName);
        // Runs are numbered from 1 up to the number of entries in lapsPerRun.
        for (int run = 1; run <= int(s.driver.lapsPerRun.size()); ++run) {
            std::vector<const SimulatedLap*> laps;
            for (const SimulatedLap& lap : s.laps)
                if (lap.run == run)
                    laps.push_back(&lap);
            ASSERT_FALSE(laps.empty());
            // The first sample of the run's first lap and the last sample of its last lap frame
            // the whole run.
            const KartSample& first = laps.front()->samples.front();
            const KartSample& last = laps.back()->samples.back();
            EXPECT_GT(last.water, first.water + 5.0) << "run " << run;
            EXPECT_LT(last.water, 75.0);
            for (size_t w = 0; w < 4; ++w) {
                EXPECT_GT(last.tyres[w], first.tyres[w] + 10.0) << "run " << run << " tyre " << w;
            }
            // Clockwise circuit: the left tyres work on the outside.
            EXPECT_GT(last.tyres[1], last.tyres[0]);
            EXPECT_GT(last.tyres[3], last.tyres[2]);
        }
        for (const SimulatedLap& lap : s.laps) {
            double hottest = 0;
            for (const KartSample& k : lap.samples) {
                EXPECT_GT(k.exhaust, 100.0);
                EXPECT_LT(k.exhaust, 819.0); // the stored field's range
                EXPECT_GT(k.lambda, 0.75);
                EXPECT_LT(k.lambda, 1.4);
                EXPECT_GT(k.battery, 12.0);
                EXPECT_LT(k.battery, 13.5);
                EXPECT_GE(k.valveRaw, 500.0);
                EXPECT_LE(k.valveRaw, 910.0);
                hottest = std::max(hottest, k.exhaust);
            }
            if (!lap.outLap) {
                // Out laps are exempt because the engine is not yet worked hard.
                EXPECT_GT(hottest, 550.0) << "lap " << lap.number;
            }
        }
    }
}

TEST_F(ExampleSimulationTest, BrakeAndPowerValveFollowTheDriving)
{
    for (const SimulatedSession& s : s_Sessions) {
        for (const SimulatedLap& lap : s.laps) {
            SCOPED_TRACE(s.driver.baseName + " lap " + std::to_string(lap.number));
            int braking = 0, open = 0;
            // The first and last samples are skipped so both neighbours exist.
            for (size_t i = 1; i + 1 < lap.samples.size(); ++i) {
                const KartSample& k = lap.samples[i];
                // Braking slows the kart: towards the sample or from it (the pedal comes off in between).
                const double dv = std::min(lap.samples[i + 1].speed - k.speed, k.speed - lap.samples[i - 1].speed);
                if (k.brake) {
                    ++braking;
                    EXPECT_LT(dv, 0.0) << "sample " << i;
                }
                // Raw valve readings above 850 are treated as open, which must only happen above
                // 10000 rpm.
                if (k.valveRaw > 850) {
                    ++open;
                    EXPECT_GT(k.rpm, 10000.0) << "sample " << i;
                }
            }
            EXPECT_GE(braking, 20); // a dozen braking zones
            EXPECT_GE(open, 50);
        }
    }
}

TEST_F(ExampleSimulationTest, LapTimesVaryALittleWithOneSlowLapWithAnOff)
{
    for (const SimulatedSession& s : s_Sessions) {
        SCOPED_TRACE(s.driver.baseName);
        std::vector<double> flying;
        for (const SimulatedLap& lap : s.laps) {
            // The sector times are summed in 32 bits so that adding the 16-bit sectors cannot
            // wrap.
            uint32_t sum = 0;
            for (uint16_t t : lap.sectorTimes)
                sum += t;
            EXPECT_EQ(sum, lap.lapTime) << "lap " << lap.number;
            EXPECT_EQ(lap.sectorTimes.size(), 4u);
            // Rounds the lap time divided by ten upward; a lap time of 4523 needs 453 samples.
            EXPECT_EQ(lap.samples.size(), size_t((lap.lapTime + 9) / 10));
            EXPECT_NEAR(double(lap.gforce.size()), lap.lapTime / 100.0 / kGForceInterval, 1.0);
            if (Flying(lap))
                flying.push_back(lap.lapTime);
        }
        ASSERT_GE(flying.size(), 8u);
        const double median = Median(flying);
        const auto [lo, hi] = std::minmax_element(flying.begin(), flying.end());
        EXPECT_GT(*hi - *lo, 10.0); // not a copy of one lap
        EXPECT_LT(*hi - *lo, median * 0.03); // but within a few tenths of a second
        EXPECT_GT(median, 3500.0);
        EXPECT_LT(median, 5500.0);
        int offs = 0;
        for (const SimulatedLap& lap : s.laps) {
            if (lap.hasOff) {
                ++offs;
                // A lap with an off must be more than 500 slower than the median flying lap.
                EXPECT_GT(lap.lapTime, median + 500.0);
            }
            if (lap.outLap) {
                EXPECT_GT(lap.lapTime, median + 100.0);
            }
        }
        // Each session has exactly one off.
        EXPECT_EQ(offs, 1);
        EXPECT_EQ(s.bestLap, s.driver.pushLap);
    }
    // Two drivers, two timers, one a little quicker.
    ASSERT_EQ(s_Sessions.size(), 2u);
    EXPECT_NE(s_Sessions[0].driver.serialNo, s_Sessions[1].driver.serialNo);
    // bestLap is 1-based, hence the minus one when indexing laps.
    EXPECT_LT(s_Sessions[0].laps[size_t(s_Sessions[0].bestLap - 1)].lapTime,
              s_Sessions[1].laps[size_t(s_Sessions[1].bestLap - 1)].lapTime);
}

TEST_F(ExampleSimulationTest, RunsAreSeparatedAndTheSimulationIsDeterministic)
{
    for (const SimulatedSession& s : s_Sessions) {
        int closing = 0;
        for (const SimulatedLap& lap : s.laps)
            closing += lap.closesRun ? 1 : 0;
        // Each run ends with exactly one lap that closes it, and the last lap always closes a run.
        EXPECT_EQ(closing, int(s.driver.lapsPerRun.size()));
        EXPECT_TRUE(s.laps.back().closesRun);
        // A second simulation from the same circuit and driver must repeat the first one exactly.
        const SimulatedSession again = SimulateSession(*s_Circuit, s.driver);
        ASSERT_EQ(again.laps.size(), s.laps.size());
        for (size_t l = 0; l < s.laps.size(); ++l) {
            ASSERT_EQ(again.laps[l].samples.size(), s.laps[l].samples.size());
            EXPECT_EQ(again.laps[l].lapTime, s.laps[l].lapTime);
            for (size_t i = 0; i < s.laps[l].samples.size(); ++i)
                ASSERT_EQ(again.laps[l].samples[i].rpm, s.laps[l].samples[i].rpm);
            for (size_t i = 0; i < s.laps[l].gforce.size(); ++i)
                ASSERT_EQ(again.laps[l].gforce[i].lateral, s.laps[l].gforce[i].lateral);
        }
    }
}
