// The ".ref" text of a reference track: version 4 written, versions 1 to 4 read, nothing changed on damage.
#include "model/files/AtomicFile.h"
#include "model/text/Tr.h"
#include "model/text/Win1252.h"
#include "model/track/RefNumberText.h"
#include "model/track/ReferenceTrack.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// SaveToBytes always writes this version, which stores eight values for each curve point;
// LoadFromBytes also reads versions 1 to 3, which store seven.
constexpr int WrittenVersion = 4;
// The line that separates the header from the curve points; LoadFromBytes compares it after
// trimming, so spaces around it still match.
constexpr const char* GeneratorHeading = "-- Lap curve generator --";
// Far above what 65,534 points of eight 23-character lines take; a larger file is not a track.
constexpr qint64 MaxFileSize = 64LL * 1024 * 1024;
// Load reads in pieces of this size once the file's reported size has been reached or is unknown.
constexpr qint64 ReadPieceSize = 64 * 1024;

// Control characters would break the one-value-a-line layout, so they become spaces (a text
// the code page cannot hold is refused before this).
QByteArray ToCp1252Line(QString text)
{
    // Tabs, line breaks and DEL are all replaced, so a driver name such as "A\nB" is written as "A
    // B" on one line and cannot shift the lines that follow.
    for (QChar& ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = QLatin1Char(' ');
    }
    return ToWin1252(text);
}

// Reads the file's lines in order; every read says whether the line was there and well formed.
class LineReader
{
public:
    // Splits at each '\n' and drops one '\r' before it, so CRLF and LF files read alike. The loop
    // stops once start reaches the end, so a final line break adds no empty line: "4\r\n1\r\n"
    // gives two lines, and empty data gives none. The views point into `data`, which must outlive
    // the reader.
    explicit LineReader(const QByteArray& data)
    {
        qsizetype start = 0;
        while (start < data.size()) {
            qsizetype end = data.indexOf('\n', start);
            if (end < 0)
                end = data.size();
            QByteArrayView line(data.constData() + start, end - start);
            if (line.endsWith('\r'))
                line.chop(1);
            m_Lines.push_back(line);
            start = end + 1;
        }
    }

    // Lines not yet read; LoadFromBytes checks its counts against this before it sizes any array.
    qsizetype Remaining() const { return qsizetype(m_Lines.size()) - m_Next; }
    // Each call consumes one line; past the last line it returns nullopt and does not advance.
    std::optional<QByteArrayView> Text()
    {
        if (m_Next >= qsizetype(m_Lines.size()))
            return std::nullopt;
        return m_Lines[size_t(m_Next++)];
    }
    // A missing line and a line that does not parse both give nullopt, and the bad line is still
    // consumed.
    std::optional<double> Real()
    {
        const auto line = Text();
        return line ? ParseRefReal(*line) : std::nullopt;
    }
    std::optional<long long> Integer()
    {
        const auto line = Text();
        return line ? ParseRefInteger(*line) : std::nullopt;
    }

private:
    std::vector<QByteArrayView> m_Lines;
    qsizetype m_Next = 0;
};

// Writes the message only when the caller asked for one, and always returns false so callers can
// write `return Fail(...)`.
bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// An empty result from SaveToBytes means it failed and has already set the error, so nothing is
// written in that case.
bool TReferenceTrack::Save(const QString& filename, QString* error) const
{
    const QByteArray text = SaveToBytes(error);
    return !text.isEmpty() && SaveFileAtomic(filename + QStringLiteral(".ref"), text, error);
}

QByteArray TReferenceTrack::SaveToBytes(QString* error) const
{
    const TLapCurveGenerator& g = m_LapCurveGenerator;
    // m_numSamples is the index of the last sample, so the count is one more; a negative index
    // gives 0. The count is then cut to the shortest of the eight arrays so every index below
    // stays in range, e.g. m_numSamples 99 with aTime holding 80 values writes 80 points.
    size_t points = g.m_numSamples >= 0 ? size_t(g.m_numSamples) + 1 : 0;
    for (const std::vector<double>* a : {&g.aAccLongitude, &g.aAccLatitude, &g.aSpeed, &g.aSpeedPredicted,
                                         &g.aPositionX, &g.aPositionY, &g.aTime, &g.aDistance})
        points = std::min(points, a->size());
    if (points == 0) {
        Fail(error, Tr("The track holds no curve to save."));
        return QByteArray();
    }
    // Checked before anything is built: a name the code page cannot hold fails the save instead of
    // being written changed.
    if (!FitsWin1252(m_Driver)) {
        Fail(error, Tr("The track's driver name \"%1\" holds characters a track file cannot store.")
                        .arg(m_Driver));
        return QByteArray();
    }
    // Cut to the shortest of the count and the three arrays and never below 0, e.g. m_NumPathParts
    // 5 with three stop values writes 3 parts.
    const int parts = std::max(0,
                               std::min({m_NumPathParts, int(m_PathPartStart.size()), int(m_PathPartStop.size()),
                                         int(m_PathPartType.size())}));

    QByteArray out;
    // About eight lines of up to 25 bytes for each point, plus room for the header.
    out.reserve(qsizetype(points) * 8 * 25 + 1024);
    const auto line = [&out](const QByteArray& text) {
        out.append(text);
        out.append("\r\n");
    };
    const auto integer = [&line](long long v) { line(QByteArray::number(v)); };
    const auto real = [&line](double v) { line(FormatRefReal(v)); };

    // The order of these writes must match the order LoadFromBytes reads them, field by field;
    // moving one line shifts every value after it.
    integer(WrittenVersion);
    real(m_Date);
    line(ToCp1252Line(m_Driver));
    integer(m_LapNumber);
    real(m_LapTime);
    real(m_GfcScale);
    real(m_GfcInterval);
    real(m_LapFileCurveLen);
    real(m_CurveRotation);
    integer(parts);
    for (int p = 0; p < parts; ++p) {
        integer(m_PathPartStart[size_t(p)]);
        integer(m_PathPartStop[size_t(p)]);
        integer(m_PathPartType[size_t(p)]);
    }
    real(m_TurnMeterScanOffset);
    real(m_TurnMaxStraightAngle);
    real(m_TurnMinMeterTurnPath);
    real(m_TurnMinMeterStraightPath);
    line(GeneratorHeading);
    // The point count comes after the heading; the loader checks it against the lines left, at
    // eight per point.
    integer(qint64(points));
    for (size_t i = 0; i < points; ++i) {
        real(g.aAccLongitude[i]);
        real(g.aAccLatitude[i]);
        real(g.aSpeed[i]);
        real(g.aSpeedPredicted[i]);
        real(g.aPositionX[i]);
        real(g.aPositionY[i]);
        real(g.aTime[i]);
        real(g.aDistance[i]);
    }
    // The distance fields that LoadFromBytes reads only from version 3 on.
    integer(m_IsDistanceCalibratedData ? 1 : 0);
    real(m_OriginalDistanceResolution);
    integer(m_NumSamplesWithDistanceMapping);
    return out;
}

bool TReferenceTrack::Load(const QString& filename, QString* error)
{
    const QString path = filename + QStringLiteral(".ref");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, Tr("Cannot open %1: %2").arg(path, file.errorString()));
    // The reported size is checked before any reading, so an oversized file is refused without
    // being read.
    if (file.size() > MaxFileSize)
        return Fail(error, Tr("%1 is too large to be a track file.").arg(path));
    // Ask for what the file says it holds (and one byte more): asking for the largest size
    // at once would have Qt set aside and clear 64 MB for every file, however small. A file
    // growing while it is read, or one whose size the system does not tell, is read on in
    // pieces and still stops one byte beyond the limit.
    QByteArray data;
    while (data.size() <= MaxFileSize) {
        const qint64 left = file.size() - data.size();
        // While the reported size is not yet reached, ask for what is left plus one byte,
        // otherwise a piece; never more than one byte past the limit. A 1000-byte file asks for
        // 1001 and gets 1000, then asks for 65,536 and gets nothing.
        const qint64 want = std::min(left > 0 ? left + 1 : ReadPieceSize, MaxFileSize + 1 - data.size());
        const QByteArray piece = file.read(want);
        // An empty piece ends the loop, both at the end of the file and on a read error.
        if (piece.isEmpty())
            break;
        data.append(piece);
    }
    file.close();
    // Data one byte past the limit is refused by LoadFromBytes with the "too large" message.
    return LoadFromBytes(data, path, error);
}

bool TReferenceTrack::LoadFromBytes(const QByteArray& data, const QString& path, QString* error)
{
    // Repeated here because LoadFromBytes can be called without Load, and because Load can hand
    // over one byte more than the limit.
    if (data.size() > MaxFileSize)
        return Fail(error, Tr("%1 is too large to be a track file.").arg(path));

    // %1 is filled with the path and %2 with the part of the file that failed.
    const QString damaged = Tr("%1 is damaged (%2).");
    LineReader in(data);
    const auto version = in.Integer();
    if (!version)
        return Fail(error, damaged.arg(path, Tr("no version")));
    // Version 0, negative versions and versions above 4 are refused before anything else is read.
    if (*version < 1 || *version > 4)
        return Fail(error,
                    Tr("%1 has version %2, which this program cannot read.").arg(path, QString::number(*version)));

    // Everything is read into a copy; the track changes only when the whole file was read.
    TReferenceTrack t = *this;
    const auto date = in.Real();
    const auto driver = in.Text();
    const auto lapNumber = in.Integer();
    const auto lapTime = in.Real();
    const auto gfcScale = in.Real();
    const auto gfcInterval = in.Real();
    const auto curveLength = in.Real();
    const auto rotation = in.Real();
    // The lap number must fit the 16-bit field it is stored in, so 65,536 or a negative value
    // counts as a damaged header.
    if (!date || !driver || !lapNumber || *lapNumber < 0 || *lapNumber > 0xFFFF || !lapTime || !gfcScale || !gfcInterval
        || !curveLength || !rotation)
        return Fail(error, damaged.arg(path, Tr("header")));
    t.m_Date = *date;
    // The driver line is decoded from the code page it was written in.
    t.m_Driver = FromWin1252(driver->data(), driver->size());
    t.m_LapNumber = std::uint16_t(*lapNumber);
    t.m_LapTime = *lapTime;
    t.m_GfcScale = *gfcScale;
    t.m_GfcInterval = *gfcInterval;
    t.m_LapFileCurveLen = *curveLength;
    t.m_CurveRotation = *rotation;

    const auto parts = in.Integer();
    // Each part takes three lines, so a count above a third of the lines left cannot be complete;
    // e.g. with 30 lines left, at most 10 parts are accepted, and nothing is allocated for a
    // larger count.
    if (!parts || *parts < 0 || *parts > in.Remaining() / 3)
        return Fail(error, damaged.arg(path, Tr("number of track parts")));
    t.m_NumPathParts = int(*parts);
    t.m_PathPartStart.assign(size_t(*parts), 0);
    t.m_PathPartStop.assign(size_t(*parts), 0);
    t.m_PathPartType.assign(size_t(*parts), 0);
    for (long long p = 0; p < *parts; ++p) {
        const auto start = in.Integer(), stop = in.Integer(), type = in.Integer();
        // A value outside the 32-bit range counts as damage instead of being cut down to fit in an
        // int.
        const auto fitsInt = [](const std::optional<long long>& v) { return v && *v >= INT32_MIN && *v <= INT32_MAX; };
        if (!fitsInt(start) || !fitsInt(stop) || !fitsInt(type))
            return Fail(error, damaged.arg(path, Tr("track part %1").arg(p + 1)));
        t.m_PathPartStart[size_t(p)] = int(*start);
        t.m_PathPartStop[size_t(p)] = int(*stop);
        t.m_PathPartType[size_t(p)] = int(*type);
    }

    // Version 1 files hold no turn parameters, so for them the copy keeps the track's current
    // ones.
    if (*version >= 2) {
        const auto scan = in.Real(), angle = in.Real(), turn = in.Real(), straight = in.Real();
        if (!scan || !angle || !turn || !straight)
            return Fail(error, damaged.arg(path, Tr("turn parameters")));
        // Three of the four turn parameters are stored as float, so they lose precision here.
        t.m_TurnMeterScanOffset = float(*scan);
        t.m_TurnMaxStraightAngle = *angle;
        t.m_TurnMinMeterTurnPath = float(*turn);
        t.m_TurnMinMeterStraightPath = float(*straight);
    }

    const auto heading = in.Text();
    if (!heading || heading->trimmed() != QByteArrayView(GeneratorHeading))
        return Fail(error, damaged.arg(path, Tr("curve heading")));
    // Versions 1 to 3 store seven values per point and leave out the distance.
    const int perPoint = *version == 4 ? 8 : 7;
    const auto points = in.Integer();
    // The count must stay within MaxCurvePoints and within the lines left, at seven or eight per
    // point.
    if (!points || *points < 0 || *points > TLapCurveGenerator::MaxCurvePoints || *points > in.Remaining() / perPoint)
        return Fail(error, damaged.arg(path, Tr("number of curve points")));

    TLapCurveGenerator& g = t.m_LapCurveGenerator;
    // Takes the index of the last point, matching how SaveToBytes reads m_numSamples; 0 points
    // gives -1.
    g.SetNumSamplePoints(int(*points) - 1);
    for (long long i = 0; i < *points; ++i) {
        // Zeroed, so the eighth value stays 0 for older versions until the distances are computed
        // below.
        double values[8] = {};
        for (int k = 0; k < perPoint; ++k) {
            const auto v = in.Real();
            if (!v)
                return Fail(error, damaged.arg(path, Tr("curve point %1").arg(i)));
            values[k] = *v;
        }
        const size_t j = size_t(i);
        g.aAccLongitude[j] = values[0];
        g.aAccLatitude[j] = values[1];
        g.aSpeed[j] = values[2];
        g.aSpeedPredicted[j] = values[3];
        g.aPositionX[j] = values[4];
        g.aPositionY[j] = values[5];
        g.aTime[j] = values[6];
        g.aDistance[j] = values[7];
    }
    if (*version < 4) {
        // Older files hold no distances: they are the summed step lengths of the curve.
        double total = 0;
        // Adds up the straight-line steps: points (0,0), (3,4), (6,8) give distances 0, 5 and 10,
        // and a lap length of 10.
        for (long long i = 1; i < *points; ++i) {
            const size_t j = size_t(i);
            total += std::hypot(g.aPositionX[j] - g.aPositionX[j - 1], g.aPositionY[j] - g.aPositionY[j - 1]);
            g.aDistance[j] = total;
        }
        if (*points > 0)
            g.aDistance[0] = 0;
        g.m_LapLength = total;
    } else {
        // The distances stand for the length the curve was fitted to when it was saved.
        g.m_LapLength = *points > 0 ? g.aDistance[size_t(*points - 1)] : 0.0;
    }
    g.m_BaseLength = g.m_LapLength;

    if (*version >= 3) {
        const auto calibrated = in.Integer();
        const auto resolution = in.Real();
        const auto steps = in.Integer();
        // Unlike the curve point count, the number of steps must stay strictly below
        // MaxCurvePoints.
        if (!calibrated || !resolution || !steps || *steps < 0 || *steps >= TLapCurveGenerator::MaxCurvePoints)
            return Fail(error, damaged.arg(path, Tr("distance steps")));
        t.m_IsDistanceCalibratedData = *calibrated != 0;
        t.m_OriginalDistanceResolution = float(*resolution);
        t.m_NumSamplesWithDistanceMapping = int(*steps);
        // A loaded track has not been refitted yet, so its adjusted resolution starts equal to the
        // stored one.
        t.m_AdjustedDistanceResolution = t.m_OriginalDistanceResolution;
    }

    // The resampled curve, the Bezier fit and the lap copies belonged to whatever the track
    // held before; the loaded curve is resampled by the next length fit or remap.
    g.m_numRemappedSamples = 0;
    g.aRemappedPositionX.clear();
    g.aRemappedPositionY.clear();
    g.aRemappedTime.clear();
    g.BezierList.clear();
    g.BezierCount = 0;
    g.RegenerateBezierPoints();
    // A loaded track holds no source laps, so a later SetFrom from it builds from an empty lap.
    t.m_SpeedLap.reset();
    t.m_GfcLap.reset();

    *this = std::move(t);
    return true;
}
