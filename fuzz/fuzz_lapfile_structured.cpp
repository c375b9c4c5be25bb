// libFuzzer target: lap file images written by the test encoder from the fuzzer's choices, decoded and checked.
// Covers: src/model/lapfile/LapFile.cpp src/model/lapfile/LapRecording.cpp src/model/lapfile/SplitData.cpp
// Covers: src/model/lapfile/GearRunData.cpp src/model/lapfile/LapImageLayout.cpp src/model/lapfile/SampleArray.cpp
// Covers: src/model/lapfile/LapImageCheck.cpp
// Fuzz options: -max_len=4096 -len_control=0
//
// Random bytes rarely make a valid-looking image: the settings sit 32 KB from the end, the
// records and log windows must agree, and 96 KB of mostly erased memory take most of the
// mutations. Here the bytes choose the image instead (size, model, firmware, split points,
// settings, laps, samples, sector times, runs) and LapImageBuilder writes it, so every
// input reaches the decoder's laps. Half the inputs are then damaged on purpose (records
// overridden, bytes poked, counts and firmware made implausible); the intact ones must decode
// to what was written.
#include "LapFileChecks.h"
#include "support/LapImageBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kLogStart = 67584; // the log area follows the 2,048 records of 33 bytes
constexpr uint16_t kModels[] = {4815, 4937, 5261, 5388};

uint32_t PickImageSize(FuzzedDataProvider& in)
{
    // Mostly the smallest size, the quickest to write and decode; the larger ones have a free
    // area and more room for laps, but each costs the writer and the decoder a megabyte or two.
    switch (in.ConsumeIntegralInRange<int>(0, 31)) {
    case 26:
    case 27: return LapImageBuilder::kMediumImage;
    case 28: return LapImageBuilder::kLargeImage;
    case 29: return LapImageBuilder::kHugeImage;
    case 30: return in.ConsumeIntegralInRange<uint32_t>(kLogStart, 2 * LapImageBuilder::kSmallImage); // no timer's size
    case 31: return in.ConsumeIntegralInRange<uint32_t>(0, kLogStart); // too short for a log
    default: return LapImageBuilder::kSmallImage;
    }
}

void ChooseSettings(FuzzedDataProvider& in, LapImageSettings& s)
{
    s.tempType = in.ConsumeBool() ? 1 : 0;
    s.speedType = in.ConsumeBool() ? 1 : 0;
    s.wheelMagnets = in.ConsumeIntegralInRange<uint8_t>(0, 7);
    s.wheelSize = in.ConsumeBool() ? in.ConsumeIntegral<uint16_t>() : uint16_t(1000);
    s.tempInputs = in.ConsumeIntegral<uint8_t>();
    s.aux = in.ConsumeIntegral<uint8_t>();
    s.recv2 = in.ConsumeIntegral<uint8_t>();
    s.auxSerialNo = in.ConsumeIntegral<uint8_t>();
    s.recv2SerialNo = in.ConsumeIntegral<uint8_t>();
    s.manuYear = in.ConsumeIntegral<uint8_t>();
    s.manuDate = in.ConsumeIntegral<uint16_t>();
    s.lastMaxSpeed = in.ConsumeIntegral<uint16_t>();
    s.lastMaxTemp1 = in.ConsumeIntegral<uint16_t>();
    s.tempPoint1 = in.ConsumeIntegral<uint16_t>();
    s.tireCounters[in.ConsumeIntegralInRange<size_t>(0, 8)] = in.ConsumeIntegral<uint32_t>();
}

// A lap as the timer logs it: a plausible lap with some samples changed to the fuzzer's values.
LapSpec ChooseLap(FuzzedDataProvider& in, const LapImageSettings& s, uint8_t splits, bool damaged)
{
    const int count = in.ConsumeIntegralInRange<int>(0, in.ConsumeBool() ? 40 : 300); // 300 span several log pages
    const double length = in.ConsumeIntegralInRange<int>(20, 3000);
    LapSpec lap = LapImageBuilder::MakeLap(count, length, s.wheelSize, s.wheelMagnets, in.ConsumeIntegral<uint8_t>());
    const int edits = count > 0 ? in.ConsumeIntegralInRange<int>(0, 6) : 0;
    for (int e = 0; e < edits; ++e) {
        LapSample& sample = lap.samples[in.ConsumeIntegralInRange<size_t>(0, lap.samples.size() - 1)];
        switch (in.ConsumeIntegralInRange<int>(0, 6)) {
        case 0: sample.rpm = in.ConsumeIntegralInRange<uint16_t>(0, 0x7FFF); break;
        case 1: sample.speed = in.ConsumeIntegralInRange<uint16_t>(0, 0x0FFF); break;
        case 2: sample.brake = in.ConsumeBool(); break;
        case 3:
            sample.temps[in.ConsumeIntegralInRange<size_t>(0, 6)] = in.ConsumeIntegralInRange<uint16_t>(0, 0x3FF);
            break;
        case 4: sample.env = in.ConsumeIntegralInRange<uint16_t>(0, 0x3FFF); break;
        case 5: sample.battery = in.ConsumeIntegral<uint8_t>(); break;
        default: sample.tempInput = in.ConsumeIntegralInRange<uint8_t>(0, 7); break;
        }
    }
    if (splits > 0) {
        // Every sector is timed: proportional shares of the lap, or the fuzzer's own times.
        const bool own = in.ConsumeBool();
        for (uint8_t k = 0; k <= splits; ++k)
            lap.sectorTimes.push_back(own ? in.ConsumeIntegralInRange<uint16_t>(0, 0xFFFE)
                                          : uint16_t(std::max(count, 1) * 10 / (splits + 1)));
    }
    if (damaged && in.ConsumeBool())
        lap.lapTime = in.ConsumeIntegral<uint16_t>();
    lap.newRun = in.ConsumeBool();
    lap.empty = in.ConsumeProbability<float>() < 0.05f;
    lap.tyre = in.ConsumeIntegralInRange<uint8_t>(1, 8);
    lap.engine = in.ConsumeIntegralInRange<uint8_t>(1, 32);
    if (in.ConsumeBool())
        lap.headerLapNumber = in.ConsumeIntegralInRange<uint16_t>(0, 1023);
    return lap;
}

// Damage: records overridden, bytes poked anywhere that matters, counts and firmware made implausible.
void Damage(FuzzedDataProvider& in, LapImageBuilder& builder, uint32_t imageSize)
{
    const uint32_t eeprom = builder.EEPROMOffset();
    // A last lap past the laps written makes the decoder walk up to 2,046 laps: rarely, it is slow.
    if (in.ConsumeProbability<float>() < 0.125f)
        builder.Settings().lastLap = in.ConsumeIntegral<uint16_t>();
    if (in.ConsumeBool())
        builder.Settings().versionNo = in.ConsumeIntegral<uint16_t>();
    if (in.ConsumeBool())
        builder.Settings().splitCount = in.ConsumeIntegral<uint8_t>();
    if (in.ConsumeBool())
        builder.Settings().magnetCount = in.ConsumeIntegral<uint8_t>();
    if (in.ConsumeBool())
        builder.SetMovedLogStart(in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<uint32_t>(0, imageSize + 100));
    const int overrides = in.ConsumeIntegralInRange<int>(0, 4);
    for (int k = 0; k < overrides; ++k) {
        SplitRecordFields f;
        f.time = in.ConsumeIntegral<uint16_t>();
        f.page = in.ConsumeIntegralInRange<uint16_t>(0, 0x0FFF);
        f.offset = in.ConsumeIntegralInRange<uint16_t>(0, 0x03FF);
        f.wheel = in.ConsumeIntegral<uint16_t>();
        f.newRun = in.ConsumeBool();
        f.minRpm = in.ConsumeIntegral<uint16_t>();
        f.maxSpeed = in.ConsumeIntegralInRange<uint16_t>(0, 0x0FFF);
        builder.OverrideRecord(in.ConsumeIntegralInRange<uint32_t>(0, 2100), f);
    }
    const int pokes = in.ConsumeIntegralInRange<int>(0, 8);
    for (int k = 0; k < pokes; ++k) {
        uint32_t at = 0;
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: at = in.ConsumeIntegralInRange<uint32_t>(0, 16); break; // the "MOVED" mark and its start
        case 1: at = in.ConsumeIntegralInRange<uint32_t>(0, kLogStart); break; // records
        case 2: at = eeprom + 0x7E00 + in.ConsumeIntegralInRange<uint32_t>(0, 0x1FF); break; // settings block
        default: at = in.ConsumeIntegralInRange<uint32_t>(kLogStart, std::max(imageSize, kLogStart)); break; // log
        }
        builder.PokeByte(at, in.ConsumeIntegral<uint8_t>());
    }
}

// An intact image decodes to what was written: its laps, lap and sector times and, in the
// newer log format (one sample per logged sample), every sample's engine speed, speed and brake.
void CheckIntact(const TLapFile& file, size_t fitted, const std::vector<LapSpec>& laps, uint8_t splits, bool newer)
{
    FuzzRequire(file.m_LastLap == fitted, "every lap that was written is read");
    FuzzRequire(file.m_SplitCount == splits, "the split count is read as written");
    for (size_t l = 0; l < fitted; ++l) {
        const LapSpec& lap = laps[l];
        const int lapNo = int(l + 1);
        const TLapRecording& rec = *file.Lap(lapNo);
        if (lap.empty || lap.samples.empty()) {
            FuzzRequire(file.GetTimeWord(uint16_t(lapNo), 0) == 0xFFFF, "an empty lap has no time");
            continue;
        }
        uint32_t lapTime = 0;
        for (uint16_t t : lap.sectorTimes)
            lapTime += t;
        if (lap.sectorTimes.empty())
            lapTime = 10 * uint32_t(lap.samples.size());
        FuzzRequire(file.GetTimeWord(uint16_t(lapNo), 0) == std::min<uint32_t>(lapTime, 0xFFFE),
                    "a lap's time is read as written");
        for (size_t s = 1; s <= lap.sectorTimes.size(); ++s)
            FuzzRequire(file.GetTimeWord(uint16_t(lapNo), uint8_t(s)) == lap.sectorTimes[s - 1],
                        "a sector's time is read as written");
        if (!newer)
            continue;
        FuzzRequire(rec.m_SpeedCount == lap.samples.size(), "every logged sample is decoded");
        for (size_t i = 0; i < lap.samples.size(); ++i) {
            const LapSample& want = lap.samples[i];
            FuzzRequire(rec.m_RPM[i] == (want.rpm & 0x7FFF), "a sample's engine speed is decoded as logged");
            FuzzRequire(rec.m_Speed[i] == (want.speed & 0x0FFF), "a sample's speed is decoded as logged");
            FuzzRequire((rec.m_Brake[i] != 0) == want.brake, "a sample's brake bit is decoded as logged");
        }
    }
}

// A file in the temporary folder holding `bytes` (none when empty): its name, or empty when it
// cannot be written.
QString LapFileInput(const QByteArray& bytes)
{
    static const QString folder =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-lap-%1").arg(QCoreApplication::applicationPid());
    static const bool made = QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/input.lap");
    QFile file(path);
    if (!made || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool damaged = in.ConsumeBool();
    const uint32_t imageSize = PickImageSize(in);
    LapImageBuilder builder(imageSize);
    const bool newer = in.ConsumeBool();
    builder.SetLogFormat(newer ? LapImageBuilder::LogFormat::Newer : LapImageBuilder::LogFormat::Older);
    const uint16_t model = in.ConsumeBool() ? in.PickValueInArray(kModels) : in.ConsumeIntegral<uint16_t>();
    builder.SetModel(model);
    uint8_t splits = in.ConsumeIntegralInRange<uint8_t>(0, LapImageLayout::kMaxSplitCount);
    if (in.ConsumeProbability<float>() < 0.2f) {
        // Split at the magnets: the count comes from the number of magnets.
        builder.Settings().splitCount = uint8_t(0x80 | in.ConsumeIntegral<uint8_t>());
        builder.Settings().magnetCount = uint8_t(splits + 1);
    } else {
        builder.SetSplitCount(splits);
    }
    for (size_t j = 0; j < splits; ++j)
        builder.Settings().splitMeter[j] = uint16_t(100 * (j + 1));
    ChooseSettings(in, builder.Settings());
    if (newer && in.ConsumeProbability<float>() < 0.1f) {
        // The newer log may start elsewhere: at a lap header position some pages on.
        const uint32_t page = builder.PageSize();
        builder.SetMovedLogStart((kLogStart / page + in.ConsumeIntegralInRange<uint32_t>(1, 40)) * page + 48);
    }

    std::vector<LapSpec> laps;
    const int lapCount = in.ConsumeIntegralInRange<int>(0, 16);
    for (int l = 0; l < lapCount; ++l) {
        laps.push_back(ChooseLap(in, builder.Settings(), splits, damaged));
        builder.AddLap(laps.back());
    }
    if (damaged)
        Damage(in, builder, imageSize);

    size_t fitted = 0;
    const QByteArray image = builder.Build(&fitted);
    // What a timer writes passes the check the readers make before decoding.
    const bool timerSize = imageSize == LapImageBuilder::kSmallImage || imageSize == LapImageBuilder::kMediumImage
        || imageSize == LapImageBuilder::kLargeImage || imageSize == LapImageBuilder::kHugeImage;
    if (!damaged && timerSize && std::find(std::begin(kModels), std::end(kModels), model) != std::end(kModels))
        FuzzRequire(LapImageProblem(image).isEmpty(), "an intact image of a timer's size and model is accepted");
    TLapFile file;
    QString error;
    if (in.ConsumeProbability<float>() < 0.01f) {
        // As the program opens a lap file: from disk (each read sets aside room for the largest image).
        const QString path = LapFileInput(image);
        FuzzRequire(!file.LoadFile(path + QStringLiteral(".missing"), &error) && !error.isEmpty(),
                    "a missing file is refused with a reason");
        FuzzRequire(!path.isEmpty() && file.LoadFile(path, &error), "an image written to disk loads");
        FuzzRequire(file.Image() == image, "a lap file is read whole");
    } else {
        FuzzRequire(file.LoadImage(image, &error), "an image no larger than the largest memory loads");
    }
    FuzzRequire(error == file.LoadError(), "the load reports its damage");
    // An image shorter than the settings block holds no settings to read.
    if (!damaged && imageSize >= TLapFile::kEEPROMSize)
        CheckIntact(file, fitted, laps, splits, newer);
    ExerciseLapFile(file, image, in.ConsumeIntegral<uint32_t>() % (file.FreeAreaSize() + 64),
                    in.ConsumeIntegralInRange<uint16_t>(0, 300));
    if (in.ConsumeProbability<float>() < 0.01f) {
        // Saved with whatever the free area now holds, the file reloads to the same image.
        const QString path = LapFileInput(QByteArray());
        FuzzRequire(file.SaveFile(path, &error) == !image.isEmpty(), "an image is saved when there is one");
        TLapFile reloaded;
        if (!image.isEmpty())
            FuzzRequire(reloaded.LoadFile(path, &error) && reloaded.Image() == file.Image()
                            && reloaded.m_LastLap == file.m_LastLap,
                        "a saved lap file reloads to the same image");
    }
    return 0;
}
