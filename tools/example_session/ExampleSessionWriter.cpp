// Encodes simulated sessions as complete lap file sets through the shared lap and companion encoders.
#include "ExampleSessionWriter.h"

#include "support/CompanionBuilders.h"
#include "support/LapImageBuilder.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace {

// Rounds half up to the stored integer unit, clamped to the field's range.
uint32_t Units(double value, double perUnit, uint32_t maxValue)
{
    // Adding 0.5 before flooring rounds half up; 9876.5 rpm at 1.0 per unit stores 9877.
    const double units = std::floor(value / perUnit + 0.5);
    // The negated test sends NaN as well as zero and negative values to 0.
    if (!(units > 0))
        return 0;
    // Values at or past the field's maximum saturate; speed at 0.1 per unit stores 0x0FFF from
    // 409.5 up.
    return units >= maxValue ? maxValue : uint32_t(units);
}

uint32_t Pulses(double metres)
{
    // Counts whole magnet passes so far, truncated, from the distance and the wheel's
    // circumference.
    return uint32_t(std::floor(metres * kWheelMagnets / kWheelCircumference));
}

LapSample ToLapSample(const KartSample& s, int index)
{
    LapSample out;
    // Time advances by 10 for each sample index.
    out.time = uint16_t(index * 10);
    out.pulses = Pulses(s.distance);
    out.rpm = uint16_t(Units(s.rpm, 1.0, 0x7FFF));
    out.speed = uint16_t(Units(s.speed, 0.1, 0x0FFF));
    out.brake = s.brake;
    out.temps[0] = uint16_t(Units(s.water, 0.1, 0x1FFF));
    out.temps[1] = uint16_t(Units(s.exhaust, 0.1, 0x1FFF));
    out.temps[2] = 0; // the third input is not connected
    for (size_t w = 0; w < 4; ++w)
        out.temps[3 + w] = uint16_t(Units(s.tyres[w], 0.1, 0x3FF));
    out.env = uint16_t(Units(s.ambient, 0.1, 0x3FFF));
    out.battery = uint8_t(Units(s.battery, 0.1, 0xFF));
    out.tempInput = 0;
    return out;
}

} // namespace

// `s` refers into the builder, so the maxima and power-on time written after the laps are added
// are still set when `Build` runs.
QByteArray EncodeLapImage(const ExampleCircuit& circuit, const SimulatedSession& session, uint32_t imageSize)
{
    const DriverProfile& driver = session.driver;
    LapImageBuilder builder(imageSize);
    builder.SetLogFormat(LapImageBuilder::LogFormat::Newer);
    builder.SetModel(driver.laptimerModel);
    LapImageSettings& s = builder.Settings();
    s.serialNo = driver.serialNo;
    s.manuYear = 21;
    s.manuDate = 314;
    s.splitCount = uint8_t(circuit.SplitMeters().size());
    for (size_t i = 0; i < circuit.SplitMeters().size(); ++i)
        s.splitMeter[i] = uint16_t(circuit.SplitMeters()[i]);
    s.wheelSize = uint16_t(Units(kWheelCircumference, 0.001, 0xFFFF));
    s.wheelMagnets = kWheelMagnets;
    s.tempInputs = 0x03; // water and exhaust
    s.tempPoint1 = 60;
    s.tempPoint2 = 680;
    s.rpmIndicator1 = 13000;
    s.rpmIndicator2 = uint16_t(driver.upshiftRpm);
    s.stroke = 2;
    s.aux = 0x1E; // battery, g-force, lambda and power valve on AUX port 1
    s.auxSerialNo = 23;
    s.recv2 = 0x40; // the infrared box on AUX port 2
    s.recv2SerialNo = driver.infraredBoxSerialNo;
    s.totalLaps = uint16_t(412 + session.laps.size());
    double seconds = 0;
    uint16_t maxWater = 0, maxRpm = 0, maxSpeed = 0;

    for (const SimulatedLap& lap : session.laps) {
        LapSpec spec;
        for (size_t i = 0; i < lap.samples.size(); ++i) {
            spec.samples.push_back(ToLapSample(lap.samples[i], int(i)));
            // Maxima are taken from the stored integer units, so they match the values the encoded
            // samples hold.
            maxWater = std::max(maxWater, spec.samples.back().temps[0]);
            maxRpm = std::max(maxRpm, spec.samples.back().rpm);
            maxSpeed = std::max(maxSpeed, spec.samples.back().speed);
        }
        spec.sectorTimes = lap.sectorTimes;
        spec.lapTime = lap.lapTime;
        spec.newRun = lap.closesRun;
        spec.tyre = uint8_t(lap.run); // a fresh set of tyres for each run
        spec.engine = 1;
        builder.AddLap(spec);
        // Lap times are divided by 100 to sum seconds.
        seconds += lap.lapTime / 100.0;
    }
    s.lastMaxTemp1 = maxWater;
    s.lastMaxRpm = maxRpm;
    s.lastMaxSpeed = maxSpeed;
    // Adds 10 to the minutes spent lapping; 20 laps of 60 s give 20 + 10 = 30.
    s.powerOnTime = uint16_t(Units(seconds / 60.0 + 10.0, 1.0, 0xFFFF));
    return builder.Build();
}

QByteArray EncodeGForceFile(const ExampleCircuit& circuit, const SimulatedSession& session)
{
    GfcFileBuilder builder;
    GfcLapSpec none; // the file's lap 0 is the timer's own, before the first crossing
    none.lapNo = 0xFFFF;
    none.lapTime = 0xFFFF;
    builder.AddLap(none);
    for (const SimulatedLap& lap : session.laps) {
        GfcLapSpec spec;
        spec.lapNo = uint16_t(lap.number);
        spec.lapTime = lap.lapTime;
        // Lap length is stored in whole metres, rounded.
        spec.lapLength = uint16_t(Units(circuit.Length(), 1.0, 0xFFFF));
        spec.startSpeed = uint16_t(Units(lap.samples.front().speed, 0.1, 0x0FFF));
        spec.endSpeed = uint16_t(Units(lap.samples.back().speed, 0.1, 0x0FFF));
        for (const GForceSample& g : lap.gforce) {
            // Rounding to the nearest 1/340 g first puts each reading on a grid of 340 steps per
            // g; 0.5 g becomes 170/340 before conversion to counts.
            spec.xCounts.push_back(GfcCountFromG(std::floor(g.lateral * 340.0 + 0.5) / 340.0));
            spec.yCounts.push_back(GfcCountFromG(std::floor(g.longitudinal * 340.0 + 0.5) / 340.0));
        }
        builder.AddLap(spec);
    }
    return builder.Build();
}

QByteArray EncodePowerValveFile(const SimulatedSession& session)
{
    PValveFileBuilder builder;
    for (const SimulatedLap& lap : session.laps) {
        PValveLapSpec spec;
        spec.lapNo = uint16_t(lap.number);
        spec.lapTime = lap.lapTime;
        for (const KartSample& s : lap.samples)
            spec.raw.push_back(uint16_t(Units(s.valveRaw, 1.0, 0x3FF)));
        builder.AddLap(spec);
    }
    return builder.Build();
}

QByteArray EncodeLambdaFile(const SimulatedSession& session)
{
    LambdaFileBuilder builder;
    for (const SimulatedLap& lap : session.laps) {
        LambdaLapSpec spec;
        spec.lapNo = uint16_t(lap.number);
        spec.lapTime = lap.lapTime;
        for (const KartSample& s : lap.samples)
            spec.bytes.push_back(uint8_t(Units(s.lambda, 0.01, 0xFF)));
        // The sensor logs on between laps: the reading after the lap's last one is there too
        // (readers take one value past the count).
        spec.numSamples = uint16_t(spec.bytes.size());
        // An empty lap has no reading to repeat, so it keeps a count of 0 and no bytes.
        if (!spec.bytes.empty())
            spec.bytes.push_back(spec.bytes.back());
        builder.AddLap(spec);
    }
    return builder.Build();
}

QByteArray EncodeInfraredFile(const SimulatedSession& session)
{
    InfraredFileBuilder builder;
    for (const SimulatedLap& lap : session.laps) {
        InfraredLapSpec spec;
        spec.lapNo = uint16_t(lap.number);
        spec.lapTime = lap.lapTime;
        spec.mode1 = spec.mode2 = spec.mode3 = spec.mode4 = 3; // degrees
        // Boxes with serial numbers below 106, and laps with no samples, use 0.1 per unit; others
        // use 0.2, so a reading of 80 stores 800 or 400.
        const double scale = lap.samples.empty() || session.driver.infraredBoxSerialNo < 106 ? 0.1 : 0.2;
        for (const KartSample& s : lap.samples) {
            spec.ch1.push_back(uint16_t(Units(s.tyres[0], scale, 0x3FF)));
            spec.ch2.push_back(uint16_t(Units(s.tyres[1], scale, 0x3FF)));
            spec.ch3.push_back(uint16_t(Units(s.tyres[2], scale, 0x3FF)));
            spec.ch4.push_back(uint16_t(Units(s.tyres[3], scale, 0x3FF)));
        }
        builder.AddLap(spec);
    }
    return builder.Build();
}

std::vector<ExampleLapSet> BuildExampleSets()
{
    // One circuit is built once and shared by every driver's session and every file.
    const ExampleCircuit circuit;
    std::vector<ExampleLapSet> sets;
    for (const DriverProfile& driver : ExampleDrivers()) {
        const SimulatedSession session = SimulateSession(circuit, driver);
        ExampleLapSet set;
        set.gfc = EncodeGForceFile(circuit, session);
        set.pwv = EncodePowerValveFile(session);
        set.lmd = EncodeLambdaFile(session);
        set.ifr = EncodeInfraredFile(session);
        // Each driver gives two sets with the same companions that differ only in image size and
        // name suffix; `set` is copied into the vector at each pass.
        for (const auto& [size, suffix] :
             {std::pair{LapImageBuilder::kMediumImage, ""}, std::pair{LapImageBuilder::kHugeImage, "_Large"}}) {
            set.baseName = QString::fromStdString(driver.baseName) + suffix;
            set.lap = EncodeLapImage(circuit, session, size);
            sets.push_back(set);
        }
    }
    return sets;
}

bool WriteExampleSets(const QString& dir, QString* error)
{
    // Sets are written in order, and the loop stops at the first one that fails, so later sets are
    // not attempted.
    for (const ExampleLapSet& set : BuildExampleSets()) {
        LapSetWriter writer(set.lap);
        writer.AddCompanion("gfc", set.gfc);
        writer.AddCompanion("pwv", set.pwv);
        writer.AddCompanion("lmd", set.lmd);
        writer.AddCompanion("ifr", set.ifr);
        if (!writer.writeLapSet(dir, set.baseName)) {
            // `error` may be null, in which case only the false result reports the failure.
            if (error)
                *error = QStringLiteral("Cannot write %1 in %2").arg(set.baseName, QDir::toNativeSeparators(dir));
            return false;
        }
    }
    return true;
}
