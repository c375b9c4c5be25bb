// Writes seed inputs for the file-reader fuzzers: make_fuzz_seeds <corpus folder>.
// A reader that looks up its settings at fixed offsets deep in a file, or checks a signature,
// a digest or a version first, never gets going from random bytes; these valid files, written
// by our own writers or checked in beside the tests, give the fuzzers a start inside every
// branch. One subfolder per fuzz target.
#include "library/driver/DriverFile.h"
#include "library/layout/LayoutBars.h"
#include "library/layout/LayoutFile.h"
#include "library/setup/SetupTemplate.h"
#include "library/track/TrackFile.h"
#include "link/SplitPointFile.h"
#include "model/companion/GfcFile.h"
#include "model/companion/InfraredFile.h"
#include "model/containers/SingleFileWrapper.h"
#include "model/lapfile/LapFile.h"
#include "model/picture/JpegCodec.h"
#include "model/text/Win1252.h"
#include "model/track/ReferenceTrack.h"
#include "platform/IniFile.h"
#include "platform/grid/GridLayout.h"
#include "platform/report/ReportTemplateFile.h"
#include "support/CompanionBuilders.h"
#include "support/LapImageBuilder.h"
#include "views/ChannelSetup.h"
#include "views/MultiChannelTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <limits>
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

// The timer's 512-byte setup area as "received.set" holds it: the last 512 bytes of an image's
// settings block (the setup read sends the same bytes).
QByteArray SetupAreaOf(const QByteArray& image)
{
    constexpr qsizetype settingsBlock = 32768, setupOffset = 0x7E00, setupSize = 512;
    return image.right(settingsBlock).mid(setupOffset, setupSize);
}

// Setup areas with every count the timer's split points come in: none, some, all 8, and a count
// byte with the magnet-split bit.
std::vector<std::pair<QString, QByteArray>> SetupAreas()
{
    struct Variant
    {
        const char* name;
        uint8_t countByte;
        int points;
    };
    std::vector<std::pair<QString, QByteArray>> areas;
    for (const Variant v : {Variant{"no-points", 0, 0}, Variant{"three-points", 3, 3}, Variant{"eight-points", 8, 8},
                            Variant{"magnet-splits", 0x83, 3}}) {
        LapImageBuilder builder(LapImageBuilder::kSmallImage);
        builder.SetSplitCount(v.countByte);
        for (int i = 0; i < v.points; ++i)
            builder.Settings().splitMeter[size_t(i)] = uint16_t(150 * (i + 1));
        areas.emplace_back(QString::fromLatin1(v.name) + ".set", SetupAreaOf(builder.Build()));
    }
    return areas;
}

// The demonstration timer's input: a setup write frame (the split count set to 2), the sizes of
// its four sensor memories in units of 16 bytes, then the image.
QByteArray DemoTimerSeed(const QByteArray& image, const QByteArray& sizes)
{
    const QByteArray frame("\x78\x87\x02\xFD\x7F\x04\x00\x02", 8);
    return frame + sizes + image;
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

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of a checked-in folder whose name matches `pattern`, as (name, bytes).
std::vector<std::pair<QString, QByteArray>> CheckedIn(const QString& folder, const QString& pattern)
{
    std::vector<std::pair<QString, QByteArray>> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        files.emplace_back(name, ReadWhole(dir.filePath(name)));
    return files;
}

// A language file cut into small language files: each section alone, and a long one ([Messages]) in pieces of at most
// `maxBytes` cut at line ends, each piece under its section's header. Seeded with the whole files of 65 KB, every
// mutation of the language file target was as large, and it ran a few dozen inputs a second; the pieces hold every
// kind of line the files do.
std::vector<std::pair<QString, QByteArray>> LanguageSlices(const QString& name, const QByteArray& bytes,
                                                           qsizetype maxBytes)
{
    std::vector<std::pair<QString, QByteArray>> slices;
    QByteArray header;
    QByteArray piece;
    const auto flush = [&] {
        if (!piece.isEmpty() && piece != header)
            slices.emplace_back(QStringLiteral("%1-%2").arg(name).arg(slices.size() + 1), piece);
        piece = header;
    };
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray withEnd = line + '\n';
        if (line.trimmed().startsWith('[')) {
            flush();
            header = withEnd;
            piece = header;
            continue;
        }
        if (piece.size() + withEnd.size() > maxBytes)
            flush();
        piece += withEnd;
    }
    flush();
    return slices;
}

// A lap decoded from a small image, for the track built from it.
TLapFile DecodedLapFile(int samples)
{
    LapImageBuilder builder(LapImageBuilder::kSmallImage);
    builder.SetLogFormat(LapImageBuilder::LogFormat::Newer);
    builder.AddLap(
        LapImageBuilder::MakeLap(samples, 300.0, builder.Settings().wheelSize, builder.Settings().wheelMagnets, 3));
    TLapFile file;
    file.LoadImage(builder.Build());
    return file;
}

// ".ref" texts written by TReferenceTrack: one set field by field (two turns, a name with a
// character of the code page) and one built from a lap with its g-forces. The older versions
// the reader still takes are cut from the written one: version 3 lacks the distances, 2 also
// the distance steps, 1 also the turn parameters.
std::vector<std::pair<QString, QByteArray>> TrackTexts(const QString& scratch, QString* error)
{
    std::vector<std::pair<QString, QByteArray>> texts;
    TReferenceTrack set;
    set.m_Date = 45000.5;
    set.m_Driver = QString::fromUtf8("Dr\u00f8ver");
    set.m_LapNumber = 7;
    set.m_LapTime = 61.23;
    set.m_GfcScale = 0.85;
    set.m_GfcInterval = 0.025;
    set.m_LapFileCurveLen = 1000.3;
    set.m_CurveRotation = -90;
    set.m_NumPathParts = 3;
    set.m_PathPartStart = {0, 11, 21};
    set.m_PathPartStop = {10, 20, 30};
    set.m_PathPartType = {0, 1, 2};
    set.m_TurnMeterScanOffset = 8;
    set.m_TurnMaxStraightAngle = 3.5;
    set.m_TurnMinMeterTurnPath = 20;
    set.m_TurnMinMeterStraightPath = 5;
    TLapCurveGenerator& g = set.m_LapCurveGenerator;
    g.SetNumSamplePoints(3);
    g.aAccLongitude = {0.1, -0.03125, 1e-5, 0};
    g.aAccLatitude = {-0.25, 0.5, 0, 1};
    g.aSpeed = {12.5, 13.75, 14, 14.5};
    g.aSpeedPredicted = {12.5, 13.75, 14, 14.5};
    g.aPositionX = {0, 1.375, 2.75, 3};
    g.aPositionY = {0, -2.5, -5, -6};
    g.aTime = {0, 0.025, 0.05, 0.075};
    g.aDistance = {0, 1.5, 3, 4.5};
    set.m_IsDistanceCalibratedData = true;
    set.m_OriginalDistanceResolution = 0.5f;
    set.m_NumSamplesWithDistanceMapping = 2000;

    const TLapFile lapFile = DecodedLapFile(60);
    GfcFileBuilder gfcBuilder;
    gfcBuilder.AddLapG(0, 600, Wave(240, 1.1, 0.05), Wave(240, 0.4, 0.08));
    Fft fft;
    TGfcFile gfc;
    TReferenceTrack built;
    if (lapFile.Lap(1) && gfc.LoadBytes(gfcBuilder.Build(), fft, 1) && gfc.Lap(0)) {
        TrackLapSource source;
        source.DriverName = QStringLiteral("Lap one");
        source.LapNumber = 1;
        source.GfcInterval = 0.025;
        source.GfcLap = gfc.Lap(0);
        source.SpeedLap = lapFile.Lap(1);
        source.ReferenceLength = 100.0;
        source.DistanceResolution = 2.0;
        built.SetReferenceLap(source, TrackCurveOptions());
    }

    const std::pair<QString, const TReferenceTrack*> tracks[] = {{"set", &set}, {"from-lap", &built}};
    for (const auto& [name, track] : tracks) {
        const QString base = QDir(scratch).filePath(name);
        if (!track->Save(base, error))
            return {};
        const QByteArray v4 = ReadWhole(base + ".ref");
        texts.emplace_back(name + "-v4.ref", v4);
        // Lines: version, 8 header lines, parts count and 3 per part, 4 turn parameters,
        // heading, points count and 8 per point, 3 distance-step lines.
        QList<QByteArray> lines = v4.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        const qsizetype parts = lines.value(9).trimmed().toInt();
        const qsizetype turnAt = 10 + 3 * parts;
        const qsizetype pointsAt = turnAt + 5;
        const qsizetype points = lines.value(pointsAt).trimmed().toInt();
        QList<QByteArray> v3 = lines.mid(0, pointsAt + 1);
        for (qsizetype p = 0; p < points; ++p)
            v3 += lines.mid(pointsAt + 1 + 8 * p, 7);
        v3 += lines.mid(pointsAt + 1 + 8 * points);
        v3[0] = "3\r";
        QList<QByteArray> v2 = v3.mid(0, v3.size() - 3);
        v2[0] = "2\r";
        QList<QByteArray> v1 = v2;
        v1.remove(turnAt, 4);
        v1[0] = "1\r";
        texts.emplace_back(name + "-v3.ref", v3.join('\n') + '\n');
        texts.emplace_back(name + "-v2.ref", v2.join('\n') + '\n');
        texts.emplace_back(name + "-v1.ref", v1.join('\n') + '\n');
    }
    // A seed the reader refuses would start the fuzzer from a damaged file only.
    for (const auto& [name, text] : texts) {
        const QString base = QDir(scratch).filePath("check");
        QFile file(base + ".ref");
        TReferenceTrack loaded;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
            *error = "cannot write " + file.fileName();
            return {};
        }
        file.close();
        if (!loaded.Load(base, error)) {
            *error = name + ": " + *error;
            return {};
        }
    }
    return texts;
}

// Archives written by TSingleFileWrapper: every kind of value, names in mixed case, empty and
// extreme values, embedded files (a lap image, a track, an INI file, binary bytes).
std::vector<std::pair<QString, QByteArray>> WrapperArchives(const QString& scratch, const QString& sourceDir,
                                                            const QByteArray& track, QString* error)
{
    QByteArray binary;
    for (int i = 0; i < 1024; ++i)
        binary.append(char((i * 37) ^ (i >> 3)));
    const QByteArray notes("Notes written as a stream\r\n");
    LapImageBuilder lapBuilder(LapImageBuilder::kSmallImage);
    lapBuilder.AddLap(LapImageBuilder::MakeLap(120, 300.0, 1000, 1));
    const QByteArray lapImage = lapBuilder.Build();

    struct Archive
    {
        QString name;
        std::function<void(TSingleFileWrapper&)> fill;
    };
    const Archive archives[] = {
        {"values.zip",
         [&](TSingleFileWrapper& w) {
             w.WriteString("TrackName", QString::fromUtf8("Circuit d'\u00d8rnes \u2013 S\u00fcd"));
             w.WriteString("Description", "Two lines\r\nof text");
             w.WriteString("Empty", "");
             w.WriteInteger("LapCount", 27);
             w.WriteInteger("Offset", -1234567);
             w.WriteInteger("Largest", std::numeric_limits<int32_t>::max());
             w.WriteInteger("Smallest", std::numeric_limits<int32_t>::min());
             w.WriteBoolean("Enabled", true);
             w.WriteBoolean("Mirrored", false);
             w.WriteDouble("LapLength", 1103.25);
             w.WriteDouble("Rotation", -90.5);
             w.WriteDouble("Tiny", 1.5e-12);
             w.WriteDouble("Huge", 3.25e200);
             w.WriteStream("Notes", &notes);
             w.WriteString("lapcount", "28"); // replaces "LapCount": names match without regard to case
         }},
        {"embedded.zip",
         [&](TSingleFileWrapper& w) {
             w.WriteInteger("Version", 2);
             w.WriteFile("Driver.lap", lapImage);
             w.WriteFile("Track.ref", track);
             w.WriteFile("Setup.ini", sourceDir + "/data/Trelvik.ini");
             w.WriteFile("Picture.bin", binary);
             w.WriteString("Name1", "first of a mask");
             w.WriteString("Name2", "second of a mask");
         }},
        {"one-value.zip", [&](TSingleFileWrapper& w) { w.WriteBoolean("A", true); }},
    };
    std::vector<std::pair<QString, QByteArray>> files;
    for (const Archive& archive : archives) {
        const QString path = QDir(scratch).filePath(archive.name);
        auto writer = TSingleFileWrapper::Initialize(path, true);
        archive.fill(*writer);
        if (!writer->Close(error))
            return {};
        files.emplace_back(archive.name, ReadWhole(path));
    }
    return files;
}

// INI files written by IniFile: every kind of value, in each line-end form (LF, CR LF, CR alone) and in UTF-16 of
// both byte orders.
std::vector<std::pair<QString, QByteArray>> IniTexts()
{
    std::vector<std::pair<QString, QByteArray>> texts;
    const QByteArray start = "; written by the seed generator\n[Setup]\nTipOfDay=1\nkey before=kept\n";
    const std::pair<const char*, QByteArray> forms[] = {
        {"written.ini", start},
        {"written-crlf.ini", QByteArray(start).replace("\n", "\r\n")},
        {"written-cr.ini", QByteArray(start).replace("\n", "\r")},
        {"written-utf16le.ini", "\xFF\xFE"}, // the start in UTF-16 after this byte order mark
        {"written-utf16be.ini", "\xFE\xFF"},
    };
    for (const auto& [name, form] : forms) {
        const bool utf16 = form.size() == 2;
        QByteArray bytes = form;
        if (utf16) {
            const bool big = form.startsWith('\xFE');
            // A named copy: replace() returns a reference into its object, and a loop over the
            // reference of a temporary would read freed memory.
            const QByteArray crlf = QByteArray(start).replace("\n", "\r\n");
            for (const char c : crlf)
                bytes.append(big ? '\0' : c).append(big ? c : '\0');
        }
        IniFile ini{QString()};
        ini.LoadFromBytes(bytes);
        ini.WriteString("Setup", "Quoted", "\"in double quotes\"");
        ini.WriteString("Setup", "Single", "'in single quotes'");
        ini.WriteString("Setup", "Empty", "");
        ini.WriteString("Setup", "Text", QString::fromUtf8("K\u00f8rer \u00e9t\u00e9 \u20ac"));
        ini.WriteInteger("Numbers", "Negative", -2147483647 - 1);
        ini.WriteInteger("Numbers", "Positive", 2147483647);
        ini.WriteString("Numbers", "Hex", "$7FFFFFFF");
        ini.WriteString("Numbers", "CHex", "0x1f");
        ini.WriteString("Numbers", "Signed", "+12");
        ini.WriteBool("Flags", "On", true);
        ini.WriteBool("Flags", "Off", false);
        ini.WriteString("Channels", "Speed", "Speed,0,255,1");
        if (utf16)
            ini.WriteString("Setup", "Wide", QString::fromUtf8("\u0100 \U0001F3C1")); // a surrogate pair
        texts.emplace_back(QString::fromLatin1(name), ini.ToBytes());
    }
    return texts;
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

// A track file in the ZIP form as an older editor wrote it, through the named-value writer: only
// some of the entries (no colour, background, pictures or track), a label without its font and
// an empty label slot.
QByteArray SparseTrackFileSeed(const QString& folder, QString* error)
{
    TTrackLabelRec label;
    label.Mode = TTextLabelMode::tlShadow;
    label.Caption = QString::fromUtf8("Virage \u00e9pingle");
    label.Alignment = TTextLabelAlignment::Centre;
    const QString path = QDir(folder).filePath(QStringLiteral("sparse-track.tmp"));
    auto zip = TSingleFileWrapper::Initialize(path, true);
    zip->WriteString(QStringLiteral("Name"), QStringLiteral("Sparse"));
    zip->WriteInteger(QStringLiteral("LapNo"), 2);
    zip->WriteDouble(QStringLiteral("LapLength"), 640.75);
    zip->WriteBoolean(QStringLiteral("MirrorX"), true);
    zip->WriteFile(QStringLiteral("LabelRec1"), label.ToBytes());
    zip->WriteFile(QStringLiteral("LabelRec2"), QByteArray());
    if (!zip->Close(error))
        return QByteArray();
    const QByteArray bytes = ReadWhole(path);
    QFile::remove(path);
    return bytes;
}

// Grid layouts written by WriteGridLayout: every sort order, hidden and grouped columns, widths
// at their bounds, captions beyond ASCII; a second view with names repeated in another letter
// case and an empty one.
std::vector<std::pair<QString, QByteArray>> GridLayoutTexts()
{
    const auto column = [](const char* name, bool visible, int width, GridSortOrder order, int sortIndex,
                           int groupIndex) {
        GridLayoutColumn c;
        c.name = QString::fromLatin1(name);
        c.caption = QString::fromUtf8("%1 \u00e6\u00f8").arg(c.name);
        c.fieldName = QStringLiteral("Field_%1").arg(c.name);
        c.visible = visible;
        c.width = width;
        c.sortOrder = order;
        c.sortIndex = sortIndex;
        c.groupIndex = groupIndex;
        return c;
    };
    GridLayout tracks;
    tracks.columns = {
        column("cxTracksView_TrackName", true, 120, GridSortOrder::Ascending, 0, -1),
        column("cxTracksView_Key", false, 0, GridSortOrder::None, -1, 0),
        column("cxTracksView_OriginalLength", true, kMaxGridColumnWidth, GridSortOrder::Descending, 1, -1),
        column("cxTracksView_Country", true, 64, GridSortOrder::Ascending, kMaxGridLayoutColumns,
               kMaxGridLayoutColumns)};
    GridLayout laps;
    laps.columns = {
        column("Lap", true, 40, GridSortOrder::Descending, 0, 1), column("LAP", true, 41, GridSortOrder::None, -1, -1),
        column("", true, 42, GridSortOrder::None, -1, -1), column("Time", true, 80, GridSortOrder::None, -1, -1)};
    std::vector<std::pair<QString, QByteArray>> texts;
    IniFile one{QString()};
    WriteGridLayout(one, QStringLiteral("cxTracksView"), tracks);
    texts.emplace_back("tracks-view.ini", one.ToBytes());
    IniFile two{QString()};
    WriteGridLayout(two, QStringLiteral("cxLapsView"), laps);
    WriteGridLayout(two, QStringLiteral("cxTracksView"), tracks);
    texts.emplace_back("two-views.ini", two.ToBytes());
    return texts;
}

// Split point files: none, three and all eight points.
std::vector<std::pair<QString, QByteArray>> SplitPointFiles()
{
    std::vector<std::pair<QString, QByteArray>> files;
    for (const uint8_t count : {0, 3, 8}) {
        SplitPointSet set;
        set.count = count;
        for (uint8_t j = 0; j < count; ++j)
            set.distances[j] = uint16_t(1200 - 130 * j); // stored unsorted: the writer sorts
        files.emplace_back(QStringLiteral("points-%1.spl").arg(count), SplitPointFileBytes(set));
    }
    return files;
}

// Driver files written by DriverFile::Write: every field with a picture, and a name alone.
std::vector<std::pair<QString, QByteArray>> DriverFiles(const QString& scratch, const QByteArray& picture,
                                                        QString* error)
{
    DriverRecord full;
    full.Name = QString::fromUtf8("S\u00f8ren \u00c5berg");
    full.Height = QStringLiteral("182 cm");
    full.Weight = QStringLiteral("74,5 kg");
    full.ExtraWeight = QStringLiteral("3");
    full.Serial = QStringLiteral("4815");
    full.Picture = picture;
    DriverRecord bare;
    bare.Name = QStringLiteral("Anon");
    std::vector<std::pair<QString, QByteArray>> files;
    for (const auto& [name, driver] :
         {std::pair{QStringLiteral("full.vdr"), full}, {QStringLiteral("bare.vdr"), bare}}) {
        const QString path = QDir(scratch).filePath(name);
        if (!DriverFile::Write(path, driver, error))
            return {};
        files.emplace_back(name, ReadWhole(path));
    }
    return files;
}

// Setup templates written by SetupTemplate::Save: every combo box, memos of several lines (one
// ending in a line break), camber and toe-in at their bounds; and an empty sheet.
std::vector<std::pair<QString, QByteArray>> SetupTemplates(const QString& scratch, QString* error)
{
    KartSetupData full;
    for (int i = 0; i < kSetupComboCount; ++i)
        full.combos[size_t(i)] = i % 7 == 3 ? QString() : QString::fromUtf8("v%1 \u00b0C \u2013 %2").arg(i).arg(i * 3);
    full.notes = QStringLiteral("Dry track\nNew tyres front\n\nPressure 0.8 bar\n");
    full.engineComment = QStringLiteral("Jet 118\nNeedle 3");
    full.toeIn = KartSetupData::kToeInMin;
    full.camberTop = KartSetupData::kCamberPictureCount - 1;
    full.camberBottom = 3;
    full.date = QDate(2024, 6, 30);
    full.time = QTime(14, 5, 9);
    std::vector<std::pair<QString, QByteArray>> files;
    for (const auto& [name, sheet] :
         {std::pair{QStringLiteral("full.set"), full}, {QStringLiteral("empty.set"), KartSetupData()}}) {
        const QString path = QDir(scratch).filePath(name);
        if (!SetupTemplate::Save(path, sheet, {SetupTemplate::DefaultCamberBottomKey()}, error))
            return {};
        files.emplace_back(name, ReadWhole(path));
    }
    return files;
}

// The shipped revision notes in the other forms the reader takes: with a byte-order mark and
// CR LF line ends, with CR alone, and in Windows-1252 with characters beyond ASCII.
std::vector<std::pair<QString, QByteArray>> RevisionNotesForms(const QByteArray& shipped)
{
    QByteArray crlf = shipped;
    crlf.replace("\n", "\r\n");
    QByteArray cr = shipped;
    cr.replace('\n', '\r');
    const QByteArray win1252 = ToWin1252(
        QString::fromUtf8(shipped) + QString::fromUtf8("Fixed: the \u00f8 and \u20ac signs, \u201cquotes\u201d\n"));
    return {{"bom-crlf.txt", "\xEF\xBB\xBF" + crlf}, {"cr.txt", cr}, {"win1252.txt", win1252}};
}

// Screen layout files from the layout writer: the defaults, one with every kind of value set (maximised windows, open
// windows, a description), and a bar-state file.
std::vector<std::pair<QString, QByteArray>> LayoutSeeds()
{
    std::vector<std::pair<QString, QByteArray>> seeds;
    {
        IniFile ini{QString()};
        ini.WriteString(QStringLiteral("Layout"), QStringLiteral("Name"), QStringLiteral("default"));
        ini.WriteString(QStringLiteral("Layout"), QStringLiteral("Version"), QStringLiteral("1.0"));
        LayoutFile::WriteSetup(ini, ScreenLayout{});
        seeds.emplace_back(QStringLiteral("default.lay"), ini.ToBytes());
    }
    {
        ScreenLayout l;
        l.ColorScheme = QStringLiteral("Black");
        l.MainState = 2;
        l.TrackMap.Show = true;
        l.TyreButtons = {true, false, true, false};
        for (int i = 1; i <= LayoutGraphWindows; ++i) {
            LayoutGraphWindow& g = l.Graphs[size_t(i)];
            g.Enable = i % 4 == 1;
            g.State = i == 2 ? LayoutStateMaximised : LayoutStateNormal;
            g.Left = g.Top = 20 * i;
            g.Width = 700;
            g.Height = 500;
            g.Grid = i % 4;
            g.ZoomMode = 1 + i % 7;
            g.SmoothEnable = i % 3 == 0;
            g.SmoothFactor = 500 * i;
            g.Zeroline = i % 2 == 0;
        }
        l.Tables[1].Enable = true;
        l.Tables[3].State = LayoutStateMaximised;
        l.Charts[2].Enable = true;
        l.Charts[2].Bars = 120;
        IniFile ini{QString()};
        LayoutFile::WriteInfo(ini,
                              LayoutInfo{QStringLiteral("Race"),
                                         QStringLiteral("2.0"),
                                         {QStringLiteral("Three graphs"), QString(), QStringLiteral("and a map")}});
        LayoutFile::WriteSetup(ini, l);
        seeds.emplace_back(QStringLiteral("race.lay"), ini.ToBytes());
    }
    {
        IniFile ini{QString()};
        LayoutBars::Write(ini, LayoutBarState{true, false, true, false, QStringLiteral("Window")});
        seeds.emplace_back(QStringLiteral("RaceSBar.lay"), ini.ToBytes());
    }
    return seeds;
}

// Version files as the update server writes them: the one key in every number form the version reader takes.
std::vector<std::pair<QString, QByteArray>> VersionFiles()
{
    std::vector<std::pair<QString, QByteArray>> files;
    const QString versions[] = {QStringLiteral("2,1,4,0"), QStringLiteral("2.1.4.0"),     QStringLiteral("99.0.0.0"),
                                QStringLiteral("3.0"),     QStringLiteral("2.1.255.256"), QString()};
    int n = 0;
    for (const QString& version : versions) {
        IniFile ini{QString()};
        ini.WriteString(QStringLiteral("update"), QStringLiteral("newversion"), version);
        files.emplace_back(QStringLiteral("version-%1.inf").arg(n++), ini.ToBytes());
    }
    return files;
}

// Update descriptions from the INI writer: accepted names, names the reader refuses (climbing out, absolute, a
// drive, the program itself, empty parts) and a repeated name.
std::vector<std::pair<QString, QByteArray>> UpdateDescriptions()
{
    std::vector<std::pair<QString, QByteArray>> files;
    {
        IniFile ini{QString()};
        ini.WriteString(QStringLiteral("update"), QStringLiteral("newversion"), QStringLiteral("2.1.5.0"));
        const QString names[] = {QStringLiteral("Help/index.html"),  QStringLiteral("Examples/Demo Run.lap"),
                                 QStringLiteral("../outside.txt"),   QStringLiteral("/etc/passwd"),
                                 QStringLiteral("C:/Windows/x.dll"), QStringLiteral("Bin/TRELVIK"),
                                 QStringLiteral("Help//twice.txt"),  QStringLiteral("Help/./here.txt"),
                                 QStringLiteral("Help\\back.txt"),   QStringLiteral("Help/index.html"),
                                 QStringLiteral("Reports/ /blank"),  QStringLiteral("Tracks/")};
        int n = 1;
        for (const QString& name : names)
            ini.WriteString(QStringLiteral("files"), QStringLiteral("File%1").arg(n++), name);
        files.emplace_back(QStringLiteral("mixed-names.inf"), ini.ToBytes());
    }
    return files;
}

// The multi-channel graph's keys from its own writer: the defaults; every kind of value (boxes, colours, fixed
// ranges with fractions and signs, hidden rows, a selected row); every row hidden; and the same keys beside the channel set-up's
// sections, as the program's "Channels.ini" holds them.
std::vector<std::pair<QString, QByteArray>> MultiChannelFiles(const QString& scratch, QString* error)
{
    std::vector<std::pair<QString, QByteArray>> files;
    {
        IniFile ini{QString()};
        MultiChannelTable{}.Save(ini);
        files.emplace_back(QStringLiteral("defaults.ini"), ini.ToBytes());
    }
    MultiChannelTable table;
    for (int row = 1; row <= MultiChannelRowCount; ++row) {
        table.Grid(row).Enabled = row % 2 == 1;
        table.Grid(row).Colour = 0x10203u * uint32_t(row * 7);
        table.Rec(row).AutoScale = row % 3 == 0;
        table.Rec(row).MinValue = row % 4 == 0 ? -12.75 * row : 0.125 * row;
        table.Rec(row).MaxValue = 1500.5 * row;
        table.Rec(row).Hidden = row == 1 || row == 9 || row == 16;
    }
    table.MultiRow = 5;
    {
        IniFile ini{QString()};
        table.Save(ini);
        files.emplace_back(QStringLiteral("every-value.ini"), ini.ToBytes());
    }
    {
        // Every row hidden: the selection falls back to the first row.
        MultiChannelTable hidden;
        for (int row = 1; row <= MultiChannelRowCount; ++row)
            hidden.Rec(row).Hidden = true;
        IniFile ini{QString()};
        hidden.Save(ini);
        files.emplace_back(QStringLiteral("all-hidden.ini"), ini.ToBytes());
    }
    const QString path = QDir(scratch).filePath(QStringLiteral("Channels.ini"));
    ChannelSetup setup;
    setup.At(2).Enable = false;
    setup.At(3).ShortName = QStringLiteral("Water");
    if (!setup.Write(path, QStringLiteral("Blue"), error))
        return {};
    IniFile ini(path);
    table.Save(ini);
    files.emplace_back(QStringLiteral("with-channel-setup.ini"), ini.ToBytes());
    return files;
}

// Report templates from the template writer: every band kind and object kind, every text attribute, and a picture
// (written as PNG).
QByteArray ReportTemplateSeed()
{
    ReportTemplate report;
    report.title = QStringLiteral("Every kind");
    report.page.width = 297;
    report.page.height = 210;
    report.page.leftMargin = 12.5;
    for (const ReportBandKind kind :
         {ReportBandKind::Title, ReportBandKind::PageHeader, ReportBandKind::MasterData, ReportBandKind::PageFooter}) {
        ReportBand band;
        band.kind = kind;
        band.height = 18.5;
        if (kind == ReportBandKind::MasterData)
            band.dataSet = QStringLiteral("LapDataSet");
        ReportObject text;
        text.kind = ReportObjectKind::Text;
        text.name = QStringLiteral("Memo1");
        text.rect = QRectF(1, 2, 80, 6);
        text.text = QStringLiteral("Lap [LapDataSet.\"LapNo\"] in [LapDataSet.\"LapTime\"]");
        text.bold = kind == ReportBandKind::Title;
        text.italic = kind == ReportBandKind::PageFooter;
        text.align = kind == ReportBandKind::PageHeader ? ReportTextAlign::Center : ReportTextAlign::Right;
        text.wordWrap = false;
        text.decimals = 3;
        text.frame = true;
        band.objects.push_back(text);
        ReportObject line;
        line.kind = ReportObjectKind::Line;
        line.rect = QRectF(0, 10, 100, -2);
        line.lineWidth = 0.5;
        band.objects.push_back(line);
        if (kind == ReportBandKind::Title) {
            ReportObject picture;
            picture.kind = ReportObjectKind::Picture;
            picture.rect = QRectF(90, 0, 20, 15);
            picture.dataSet = QStringLiteral("LapDataSet");
            picture.field = QStringLiteral("Track");
            picture.tag = QStringLiteral("map");
            QImage image(6, 4, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            picture.image = image;
            band.objects.push_back(picture);
        }
        report.bands.push_back(band);
    }
    return WriteReportTemplate(report);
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

    // The timer's setup area as received, and the demonstration timer serving the seed images.
    for (const auto& [name, bytes] : SetupAreas())
        seeds.push_back({"fuzz_received_setup", name, bytes});
    for (size_t i = 0; i < images.size(); ++i) {
        seeds.push_back({"fuzz_received_setup", QStringLiteral("image-%1.set").arg(i), SetupAreaOf(images[i])});
        seeds.push_back({"fuzz_demo_laptimer", QStringLiteral("image-%1").arg(i),
                         DemoTimerSeed(images[i], QByteArray("\x04\x00\x02\x01", 4))});
    }
    seeds.push_back({"fuzz_received_setup", "short.set", SetupAreaOf(images.front()).left(300)});
    seeds.push_back({"fuzz_demo_laptimer", "no-sensors", DemoTimerSeed(images.back(), QByteArray(4, 0))});

    // The example session's lap file sets (written through the same encoders): the lap images
    // of the medium size and their companion files, each with the prefix its target reads
    // first (the number of laps the lap file holds, the infrared box's serial number).
    const QString source = QStringLiteral(TRELVIK_SOURCE_DIR);
    for (const QString& driver : {QStringLiteral("DriverA"), QStringLiteral("DriverB")}) {
        const QString base = source + "/examples/" + driver;
        TLapFile lapFile;
        QString error;
        if (!lapFile.LoadFile(base + ".lap", &error) || lapFile.m_LastLap == 0) {
            err << "cannot read the example " << base << ".lap: " << error << "\n";
            return 1;
        }
        const int laps = lapFile.m_LastLap;
        const char gfcLaps = char(std::min(laps + 1, 0x1F)); // entry L holds lap L
        const char serialByte = char(lapFile.m_Recv2SerialNo - (kInfraredDoubleScaleSerial - 128));
        seeds.push_back({"fuzz_lapfile", driver + ".lap", lapFile.Image()});
        seeds.push_back({"fuzz_received_setup", driver + ".set", SetupAreaOf(lapFile.Image())});
        seeds.push_back(
            {"fuzz_demo_laptimer", driver, DemoTimerSeed(lapFile.Image(), QByteArray("\x10\x08\x20\x04", 4))});
        seeds.push_back({"fuzz_gfc", driver + ".gfc", Prefixed(QByteArray(1, gfcLaps), ReadWhole(base + ".gfc"))});
        seeds.push_back(
            {"fuzz_pvalve", driver + ".pwv", Prefixed(QByteArray(1, char(laps)), ReadWhole(base + ".pwv"))});
        seeds.push_back(
            {"fuzz_lambda", driver + ".lmd", Prefixed(QByteArray(1, char(laps)), ReadWhole(base + ".lmd"))});
        seeds.push_back({"fuzz_infrared", driver + ".ifr",
                         Prefixed(QByteArray(1, char(laps)) + serialByte, ReadWhole(base + ".ifr"))});
    }

    // The SFDS fixtures the readers' tests use (written by their script), damaged ones too, and
    // the older driver and track files in that container.
    for (const QString pattern : {"*.sfds", "*.vdr", "*.vtr"}) {
        for (const auto& [name, bytes] : CheckedIn(source + "/tests/data/sfds", pattern))
            seeds.push_back({"fuzz_sfds", name, bytes});
    }

    // Tracks, archives and INI files from our own writers, and the checked-in ones.
    QTemporaryDir scratch;
    QString error;
    const auto tracks = TrackTexts(scratch.path(), &error);
    if (tracks.empty()) {
        err << "cannot write the seed tracks: " << error << "\n";
        return 1;
    }
    for (const auto& [name, bytes] : tracks)
        seeds.push_back({"fuzz_reference_track", name, bytes});
    for (const auto& [name, bytes] : CheckedIn(source + "/tests/data/ref", "*.ref"))
        seeds.push_back({"fuzz_reference_track", "checked-in-" + name, bytes});
    const auto archives = WrapperArchives(scratch.path(), source, tracks.front().second, &error);
    if (archives.empty()) {
        err << "cannot write the seed archives: " << error << "\n";
        return 1;
    }
    for (const auto& [name, bytes] : archives)
        seeds.push_back({"fuzz_single_file_wrapper", name, bytes});
    for (const auto& [name, bytes] : IniTexts())
        seeds.push_back({"fuzz_inifile", name, bytes});
    for (const auto& [name, bytes] : CheckedIn(source + "/data", "*.ini"))
        seeds.push_back({"fuzz_inifile", name, bytes});
    for (const auto& [name, bytes] : CheckedIn(source + "/data/Language", "*"))
        seeds.push_back({"fuzz_inifile", "language-" + name, bytes});
    for (const auto& [name, bytes] : CheckedIn(source + "/data", "Channels.ini"))
        seeds.push_back({"fuzz_multi_channels", name, bytes});
    for (const auto& [name, bytes] : VersionFiles())
        seeds.push_back({"fuzz_version_file", name, bytes});
    for (const auto& [name, bytes] : UpdateDescriptions())
        seeds.push_back({"fuzz_update_description", name, bytes});
    seeds.push_back({"fuzz_update_description", "two-files.inf",
                     "[update]\r\nnewversion=2,1,4,0\r\n[files]\r\nFile1=Help/index.html\r\n"
                     "File2=Examples/Demo Run.lap\r\nFile3=../refused.txt\r\n"});
    // Track files (the ZIP form) and pictures from the program's writers.
    QString trackError;
    const QByteArray track = TrackFileSeed(root.path(), &trackError);
    if (track.isEmpty()) {
        err << "cannot make the track file seed: " << trackError << "\n";
        return 1;
    }
    seeds.push_back({"fuzz_track_file", "track.vtr", track});
    const QByteArray sparseTrack = SparseTrackFileSeed(scratch.path(), &trackError);
    if (sparseTrack.isEmpty()) {
        err << "cannot make the sparse track file seed: " << trackError << "\n";
        return 1;
    }
    seeds.push_back({"fuzz_track_file", "sparse-track.vtr", sparseTrack});
    // The track library's scan: file names, two NUL bytes, then what every file holds.
    seeds.push_back({"fuzz_track_list", "one-track", QByteArray("Lydersholm.vtr\nLydersholm.JPG", 29) + QByteArray(2, 0)
                                                          + track});
    seeds.push_back({"fuzz_track_list", "sparse-track",
                     QByteArray("Vojens.VTR\nvojens.vtr\nPadborg.jpg", 33) + QByteArray(2, 0) + sparseTrack});
    for (const auto& [name, bytes] : CheckedIn(source + "/tests/data/sfds", "track-old*.vtr"))
        seeds.push_back({"fuzz_track_list", name, "Old.vtr" + QByteArray(2, 0) + bytes});
    const auto channels = MultiChannelFiles(scratch.path(), &error);
    if (channels.empty()) {
        err << "cannot write the seed channel files: " << error << "\n";
        return 1;
    }
    for (const auto& [name, bytes] : channels) {
        seeds.push_back({"fuzz_multi_channels", name, bytes});
        seeds.push_back({"fuzz_channel_setup", name, bytes});
    }
    for (const auto& [name, bytes] : CheckedIn(source + "/data", "Channels.ini"))
        seeds.push_back({"fuzz_channel_setup", name, bytes});
    // The settings files as shipped and as the INI writer writes them, the shipped language files, and the track
    // library's layouts.
    for (const auto& [name, bytes] : CheckedIn(source + "/data", "*.ini"))
        seeds.push_back({"fuzz_settings", name, bytes});
    for (const auto& [name, bytes] : IniTexts())
        seeds.push_back({"fuzz_settings", name, bytes});
    seeds.push_back({"fuzz_settings", "Sprog.ini", "[Sprog]\r\nValg=DE\r\n"});
    for (const auto& [file, text] : CheckedIn(source + "/data/Language", "*"))
        for (const auto& [name, bytes] : LanguageSlices(file, text, 2048))
            seeds.push_back({"fuzz_localizer", name, bytes});
    for (const auto& [name, bytes] : GridLayoutTexts())
        seeds.push_back({"fuzz_grid_layout_view", name, bytes});
    seeds.push_back({"fuzz_report_template", "every-kind.fr3", ReportTemplateSeed()});
    seeds.push_back({"fuzz_jpeg", "best.jpg", JpegSeed(100)});
    seeds.push_back({"fuzz_jpeg", "subsampled.jpg", JpegSeed(60)});
    // The checked-in files the other readers start from: setup templates are INI files, driver
    // and track files come in the older container form too, and the shipped notes and report
    // templates.
    for (const auto& [name, bytes] : CheckedIn(source + "/data", "*.ini"))
        seeds.push_back({"fuzz_setup_template", name, bytes});
    for (const auto& [name, bytes] : CheckedIn(source + "/tests/data/sfds", "driver-old*.vdr"))
        seeds.push_back({"fuzz_driver_file", name, bytes});
    for (const auto& [name, bytes] : CheckedIn(source + "/tests/data/sfds", "track-old*.vtr"))
        seeds.push_back({"fuzz_track_file", name, bytes});
    for (const auto& [name, bytes] : LayoutSeeds())
        seeds.push_back({"fuzz_layout_file", name, bytes});
    for (const auto& [name, bytes] : CheckedIn(source + "/data/Help", "version.txt"))
        seeds.push_back({"fuzz_revision_notes", name, bytes});
    for (const auto& [name, bytes] : CheckedIn(source + "/data/Reports", "*.fr3"))
        seeds.push_back({"fuzz_report_template", name, bytes});
    for (const auto& [name, bytes] : RevisionNotesForms(ReadWhole(source + "/data/Help/version.txt")))
        seeds.push_back({"fuzz_revision_notes", name, bytes});
    // Layouts, split points, drivers and setup templates from their writers.
    for (const auto& [name, bytes] : GridLayoutTexts())
        seeds.push_back({"fuzz_grid_layout", name, bytes});
    for (const auto& [name, bytes] : SplitPointFiles())
        seeds.push_back({"fuzz_split_point_file", name, bytes});
    const auto drivers = DriverFiles(scratch.path(), JpegSeed(60), &error);
    if (drivers.empty()) {
        err << "cannot write the seed driver files: " << error << "\n";
        return 1;
    }
    for (const auto& [name, bytes] : drivers)
        seeds.push_back({"fuzz_driver_file", name, bytes});
    const auto templates = SetupTemplates(scratch.path(), &error);
    if (templates.empty()) {
        err << "cannot write the seed setup templates: " << error << "\n";
        return 1;
    }
    for (const auto& [name, bytes] : templates)
        seeds.push_back({"fuzz_setup_template", name, bytes});

    for (const Seed& seed : seeds) {
        QString error;
        if (!WriteSeed(root.filePath(QString::fromLatin1(seed.target)), seed.name, seed.bytes, &error)) {
            err << error << "\n";
            return 1;
        }
    }
    return 0;
}
