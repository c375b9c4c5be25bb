// Writes seed inputs for the file-reader fuzzers: make_fuzz_seeds <corpus folder>.
// A reader that looks up its settings at fixed offsets deep in a file never gets going from
// random bytes; these small valid files give the fuzzers a start inside every branch.
#include "library/track/TrackFile.h"
#include "model/picture/JpegCodec.h"
#include "support/CompanionBuilders.h"
#include "support/LapImageBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <vector>

namespace {

bool WriteSeed(const QString& folder, const QString& name, const QByteArray& bytes, QString* error)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        *error = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    return true;
}

// A small image with a few laps: both log formats, with and without split points, two models.
std::vector<QByteArray> LapImages()
{
    struct Variant
    {
        LapImageBuilder::LogFormat format;
        uint16_t model;
        uint8_t splits;
        int laps;
    };
    const Variant variants[] = {
        {LapImageBuilder::LogFormat::Older, 4815, 0, 3},
        {LapImageBuilder::LogFormat::Newer, 5388, 0, 3},
        {LapImageBuilder::LogFormat::Newer, 5261, 2, 2},
        {LapImageBuilder::LogFormat::Older, 4937, 3, 2},
    };
    std::vector<QByteArray> images;
    for (const Variant& v : variants) {
        LapImageBuilder builder(LapImageBuilder::kSmallImage);
        builder.SetLogFormat(v.format);
        builder.SetModel(v.model);
        builder.SetSplitCount(v.splits);
        for (int i = 0; i < v.splits; ++i)
            builder.Settings().splitMeter[size_t(i)] = uint16_t(200 * (i + 1));
        for (int lap = 0; lap < v.laps; ++lap) {
            LapSpec spec = LapImageBuilder::MakeLap(60 + 20 * lap, 400.0, builder.Settings().wheelSize,
                                                    builder.Settings().wheelMagnets, lap);
            if (v.splits > 0) {
                const uint16_t total = uint16_t(spec.samples.size() * 10);
                spec.sectorTimes.assign(size_t(v.splits) + 1, uint16_t(total / (v.splits + 1)));
            }
            spec.newRun = lap == v.laps - 1;
            builder.AddLap(spec);
        }
        // A seed whose laps did not fit would start the fuzzer from an empty image again.
        if (builder.FittedLaps() != size_t(v.laps))
            return {};
        images.push_back(builder.Build());
    }
    return images;
}

// Companion inputs start with the fuzz targets' own prefix: the number of laps to decode
// (and for the infrared reader a byte picking the box serial number).
QByteArray Prefixed(QByteArray prefix, const QByteArray& file)
{
    return prefix + file;
}

std::vector<double> Wave(int n, double scale, double step)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(scale * std::sin(i * step));
    return v;
}

QByteArray GfcSeed(int laps, int samples)
{
    GfcFileBuilder builder;
    for (int lap = 0; lap < laps; ++lap)
        builder.AddLapG(uint16_t(lap), uint16_t(4000 + lap), Wave(samples + lap * 30, 1.2, 0.05),
                        Wave(samples + lap * 30, 0.8, 0.03));
    return Prefixed(QByteArray(1, char(laps)), builder.Build());
}

QByteArray PValveSeed(int laps, int samples)
{
    PValveFileBuilder builder;
    for (int lap = 1; lap <= laps; ++lap) {
        std::vector<uint16_t> raw;
        for (int i = 0; i < samples; ++i)
            raw.push_back(uint16_t(lap % 2 ? 514 + (i * 13) % 400 : 500 - (i * 7) % 400));
        builder.AddLap({uint16_t(lap), uint16_t(3000 + lap), raw, std::nullopt});
    }
    return Prefixed(QByteArray(1, char(laps)), builder.Build());
}

QByteArray LambdaSeed(int laps, int samples)
{
    LambdaFileBuilder builder;
    for (int lap = 1; lap <= laps; ++lap) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < samples; ++i)
            bytes.push_back(uint8_t(80 + (i * 3 + lap) % 50));
        builder.AddLap({uint16_t(lap), uint16_t(3000 + lap), bytes, std::nullopt});
    }
    return Prefixed(QByteArray(1, char(laps)), builder.Build());
}

QByteArray InfraredSeed(int laps, int samples, uint8_t serialByte)
{
    InfraredFileBuilder builder;
    for (int lap = 1; lap <= laps; ++lap) {
        InfraredLapSpec spec;
        spec.lapNo = uint16_t(lap);
        spec.lapTime = uint16_t(samples * 10 + 50);
        spec.mode1 = 1;
        spec.mode2 = 2;
        spec.mode3 = 3;
        spec.mode4 = uint8_t(lap % 4);
        for (int i = 0; i < samples; ++i) {
            spec.ch1.push_back(uint16_t(100 + (i * 5) % 300));
            spec.ch2.push_back(uint16_t(400 + (i * 3) % 200));
            spec.ch3.push_back(uint16_t(456));
            spec.ch4.push_back(uint16_t((i * 11) % 1024));
        }
        builder.AddLap(spec);
    }
    QByteArray prefix;
    prefix.append(char(laps));
    prefix.append(char(serialByte));
    return Prefixed(prefix, builder.Build());
}

// A small track file in the ZIP form: every value, two labels, a three-point track.
QByteArray TrackFileSeed(const QString& folder, QString* error)
{
    TTrackFileData d;
    d.TrackColor = 0x0000FF;
    d.Name = QStringLiteral("Seed Ring");
    d.Author = QStringLiteral("Seeds");
    d.FileName = QStringLiteral("RUN1.GFC");
    d.LapNo = 3;
    d.LapLength = 812.5;
    d.Background = QByteArray("BM");
    d.Rotation = 52;
    d.Calibration = 170;
    d.TrackWidth = 10;
    d.JoinEnds = d.AlignVectors = d.Tile = true;
    QByteArray ref = "4\r\n45000.5\r\nDriver\r\n3\r\n60.5\r\n1\r\n0.025\r\n812.5\r\n0\r\n1\r\n0\r\n2\r\n0\r\n"
                     "8\r\n3.5\r\n20\r\n5\r\n-- Lap curve generator --\r\n3\r\n";
    for (int i = 0; i < 3; ++i)
        ref += QByteArray("0.1\r\n0.2\r\n20\r\n20\r\n") + QByteArray::number(10 * i) + "\r\n"
            + QByteArray::number(5 * i) + "\r\n" + QByteArray::number(0.5 * i) + "\r\n" + QByteArray::number(400 * i)
            + "\r\n";
    ref += "1\r\n0.5\r\n1624\r\n";
    d.Track = ref;
    for (int i = 0; i < 2; ++i) {
        TTrackLabelRec label;
        label.Mode = TTextLabelMode::tlBox;
        label.Caption = QStringLiteral("Turn %1").arg(i + 1);
        label.Visible = true;
        label.AttachToData = TTextLabelAttach::tlamBoth;
        TTrackLabelFont font;
        font.Height = -13;
        font.FaceName = QStringLiteral("Tahoma");
        d.Labels[size_t(i)] = {label, font};
    }
    const QString path = QDir(folder).filePath(QStringLiteral("seed-track.tmp"));
    if (!QDir().mkpath(folder) || !WriteTrackFile(path, d, error))
        return QByteArray();
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    QFile::remove(path);
    return bytes;
}

// A small JPEG with a gradient, at the given quality (below 90 with subsampled colour).
QByteArray JpegSeed(int quality)
{
    RgbPicture picture;
    picture.width = 19;
    picture.height = 11;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.rgb.append(char(x * 13)).append(char(y * 23)).append(char(255 - x * 13));
    }
    return EncodeJpeg(picture, quality);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: make_fuzz_seeds <corpus folder>\n";
        return 2;
    }
    const QDir root(args[1]);
    struct Seed
    {
        const char* target;
        QString name;
        QByteArray bytes;
    };
    std::vector<Seed> seeds;
    const std::vector<QByteArray> images = LapImages();
    if (images.empty()) {
        err << "the seed lap images do not hold their laps\n";
        return 1;
    }
    for (size_t i = 0; i < images.size(); ++i)
        seeds.push_back({"fuzz_lapfile", QStringLiteral("image-%1.lap").arg(i), images[i]});
    seeds.push_back({"fuzz_gfc", "one-lap.gfc", GfcSeed(1, 200)});
    seeds.push_back({"fuzz_gfc", "three-laps-filtered.gfc", GfcSeed(3, 1100)});
    seeds.push_back({"fuzz_pvalve", "one-lap.pwv", PValveSeed(1, 60)});
    seeds.push_back({"fuzz_pvalve", "four-laps.pwv", PValveSeed(4, 150)});
    seeds.push_back({"fuzz_lambda", "one-lap.lmd", LambdaSeed(1, 40)});
    seeds.push_back({"fuzz_lambda", "three-laps.lmd", LambdaSeed(3, 120)});
    seeds.push_back({"fuzz_infrared", "one-lap.ifr", InfraredSeed(1, 20, 100)});
    seeds.push_back({"fuzz_infrared", "four-laps.ifr", InfraredSeed(4, 60, 140)});
    QString trackError;
    const QByteArray track = TrackFileSeed(root.path(), &trackError);
    if (track.isEmpty()) {
        err << "cannot make the track file seed: " << trackError << "\n";
        return 1;
    }
    seeds.push_back({"fuzz_track_file", "track.vtr", track});
    seeds.push_back({"fuzz_jpeg", "best.jpg", JpegSeed(100)});
    seeds.push_back({"fuzz_jpeg", "subsampled.jpg", JpegSeed(60)});
    for (const Seed& seed : seeds) {
        QString error;
        if (!WriteSeed(root.filePath(QString::fromLatin1(seed.target)), seed.name, seed.bytes, &error)) {
            err << error << "\n";
            return 1;
        }
    }
    return 0;
}
