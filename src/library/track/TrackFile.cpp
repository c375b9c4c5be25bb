// Writing and reading the ".vtr" track file's named values in the ZIP container and in the older container.
#include "library/track/TrackFile.h"

#include "model/containers/SfdsReader.h"
#include "model/containers/SingleFileWrapper.h"
#include "model/text/ColourNames.h"
#include "model/text/NumberText.h"
#include "model/text/Tr.h"
#include "model/text/Win1252.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The entry names as the file stores them; TrackFileEntryNames gives the order they are written
// in.
const QString kTrackColor = QStringLiteral("TrackColor");
const QString kVersion = QStringLiteral("Version");
const QString kName = QStringLiteral("Name");
const QString kAuthor = QStringLiteral("Author");
const QString kFileName = QStringLiteral("Filename");
const QString kLapNo = QStringLiteral("LapNo");
const QString kLapLength = QStringLiteral("LapLength");
const QString kBackground = QStringLiteral("Background");
const QString kRotation = QStringLiteral("Rotation");
const QString kCalibration = QStringLiteral("Calibration");
const QString kTrackWidth = QStringLiteral("TrackWidth");
const QString kJoinEnds = QStringLiteral("JoinEnds");
const QString kAlignVectors = QStringLiteral("AlignVectorsCheck");
const QString kSwapXY = QStringLiteral("SwapXYCheck");
const QString kMirrorX = QStringLiteral("MirrorXCheck");
const QString kMirrorY = QStringLiteral("MirrorYCheck");
const QString kTile = QStringLiteral("TileCheck");
const QString kStretch = QStringLiteral("StretchCheck");
const QString kSnapshot = QStringLiteral("BackGround1");
const QString kThumbnail = QStringLiteral("Thumbnail");
const QString kTrack = QStringLiteral("Track");

// Label entries are numbered from 1: LabelRecName(1) is "LabelRec1" and FontName(30) is "Font30".
QString LabelRecName(int i)
{
    return QStringLiteral("LabelRec%1").arg(i);
}

QString FontName(int i)
{
    return QStringLiteral("Font%1").arg(i);
}

// The error is set only when a target is given, and the result is always false, so callers can end
// a bool function with return Fail(...).
bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A free label slot as the editor keeps one: off, hidden, no icon.
TTrackLabelRec FreeLabel()
{
    TTrackLabelRec r;
    // An icon index of -1 lies outside the icon list, so the slot shows no icon; every other field
    // keeps TTrackLabelRec's defaults.
    r.IconIndex = -1;
    return r;
}

// The values of the ZIP form, with the container's value rules (text that holds no number reads
// as 0, a Boolean is true when its text starts with "1"). Every entry the loaders use is read
// strictly: one that is present but cannot be unpacked makes the whole read fail, so a damaged
// file is never taken in part. A missing entry gives its empty value. The entries no loader uses
// ("Version", the snapshot and the thumbnail) read as empty when they cannot be read.
bool ReadZip(const TSingleFileWrapper& zip, TTrackFileData& d, QString* error)
{
    // A missing entry clears out and counts as success; a present entry succeeds only when
    // ReadFile returns bytes. This is what keeps a missing value apart from a damaged one.
    const auto entry = [&](const QString& name, std::optional<QByteArray>& out) {
        if (!zip.HasEntry(name)) {
            out.reset();
            return true;
        }
        out = zip.ReadFile(name);
        return out.has_value();
    };
    // One buffer is shared by every reader lambda, and each read overwrites it, so its bytes must
    // be used before the next read.
    std::optional<QByteArray> bytes;
    const auto text = [&](const QString& name, QString& out) {
        if (!entry(name, bytes))
            return false;
        out = bytes ? FromWin1252(*bytes) : QString();
        return true;
    };
    const auto integer = [&](const QString& name, int32_t& out) {
        QString value;
        if (!text(name, value))
            return false;
        // Text that holds no number gives 0, e.g. "abc" reads as 0.
        out = StrToIntDef(value, 0);
        return true;
    };
    const auto real = [&](const QString& name, double& out) {
        QString value;
        if (!text(name, value))
            return false;
        out = StrToFloatAnySep(value);
        return true;
    };
    const auto flag = [&](const QString& name, bool& out) {
        QString value;
        if (!text(name, value))
            return false;
        // Only the first character counts: "1" and "10" give true, while "0", "true" and an empty
        // text give false.
        out = value.startsWith(QLatin1Char('1'));
        return true;
    };
    const auto damaged = [&](const QString& name) {
        return Fail(
            error,
            Tr("The entry \"%1\" of \"%2\" is damaged.").arg(name, QFileInfo(zip.FileName()).fileName()));
    };

    QString colour;
    if (!text(kTrackColor, colour))
        return damaged(kTrackColor);
    // A blank or all-space colour text means no colour; any other text is trimmed and passed to
    // StringToColor.
    d.TrackColor = colour.trimmed().isEmpty() ? std::nullopt : StringToColor(colour.trimmed());
    // The version goes through ReadString rather than the strict readers, so a damaged version
    // entry does not fail the read.
    d.Version = zip.ReadString(kVersion);
    // Each name is paired with its destination so that one loop both reads the values and reports
    // which entry failed.
    const std::pair<const QString*, QString*> texts[] = {
        {&kName, &d.Name}, {&kAuthor, &d.Author}, {&kFileName, &d.FileName}};
    for (const auto& [name, out] : texts) {
        if (!text(*name, *out))
            return damaged(*name);
    }
    if (!integer(kLapNo, d.LapNo))
        return damaged(kLapNo);
    if (!real(kLapLength, d.LapLength))
        return damaged(kLapLength);
    // An unreadable background is no picture; it never stops the track from loading.
    if (zip.HasEntry(kBackground))
        d.Background = zip.ReadFile(kBackground).value_or(QByteArray());
    const std::pair<const QString*, int32_t*> integers[] = {
        {&kRotation, &d.Rotation}, {&kCalibration, &d.Calibration}, {&kTrackWidth, &d.TrackWidth}};
    for (const auto& [name, out] : integers) {
        if (!integer(*name, *out))
            return damaged(*name);
    }
    const std::pair<const QString*, bool*> flags[] = {{&kJoinEnds, &d.JoinEnds}, {&kAlignVectors, &d.AlignVectors},
                                                      {&kSwapXY, &d.SwapXY},     {&kMirrorX, &d.MirrorX},
                                                      {&kMirrorY, &d.MirrorY},   {&kTile, &d.Tile},
                                                      {&kStretch, &d.Stretch}};
    for (const auto& [name, out] : flags) {
        if (!flag(*name, *out))
            return damaged(*name);
    }
    // Missing and unreadable snapshots or thumbnails both give an empty array.
    d.Snapshot = zip.ReadFile(kSnapshot).value_or(QByteArray());
    d.Thumbnail = zip.ReadFile(kThumbnail).value_or(QByteArray());
    if (!entry(kTrack, bytes))
        return damaged(kTrack);
    d.Track = bytes.value_or(QByteArray());
    // Each slot is first reset to empty. An absent or empty LabelRec entry leaves the slot empty
    // and its font is not read at all, e.g. a zero-byte "LabelRec3" leaves Labels[2] with neither
    // record nor font.
    for (int i = 1; i <= TTrackFileData::kLabelCount; ++i) {
        TTrackFileLabel& label = d.Labels[size_t(i - 1)];
        label = {};
        if (!entry(LabelRecName(i), bytes))
            return damaged(LabelRecName(i));
        if (!bytes || bytes->isEmpty())
            continue;
        label.Record = TTrackLabelRec::FromBytes(*bytes);
        if (!entry(FontName(i), bytes))
            return damaged(FontName(i));
        // The font is read only for a label that has a record; when its entry is missing, Font
        // stays empty and the label keeps its current font.
        if (bytes)
            label.Font = TTrackLabelFont::FromBytes(*bytes);
    }
    return true;
}

// The values of the older form: each entry a raw stream.
bool ReadOlder(const TSFDSFileReader& sfds, TTrackFileData& d, QString* error)
{
    // Holds the reason OpenStream gives for the last failed read, which is placed into the damaged
    // message.
    QString why;
    // The entry's bytes; none when there is no entry of that name. False when it is there
    // but cannot be read.
    const auto entry = [&](const QString& name, std::optional<QByteArray>& out) {
        // Clearing first means a missing entry never leaves the previous entry's bytes behind.
        out.reset();
        if (sfds.FindEntry(name) < 0)
            return true;
        out = sfds.OpenStream(name, nullptr, &why);
        return out.has_value();
    };
    const auto damaged = [&](const QString& name) {
        return Fail(error,
                    Tr("The entry \"%1\" of \"%2\" is damaged: %3.")
                        .arg(name, QFileInfo(sfds.FileName()).fileName(), why));
    };
    std::optional<QByteArray> bytes;
    // Fixed-size values read from the entry's first bytes, missing bytes counting as 0.
    const auto fixed = [&](const QString& name, int size, char* out) {
        // The value is zero-filled and then takes at most size bytes, e.g. a 2-byte entry b0 b1
        // read as a 4-byte integer gives b0 + 256·b1 once decoded as little-endian.
        std::memset(out, 0, size_t(size));
        if (!entry(name, bytes))
            return false;
        if (bytes)
            std::memcpy(out, bytes->constData(), size_t(std::min<qsizetype>(size, bytes->size())));
        return true;
    };
    const auto text = [&](const QString& name, QString& out) {
        if (!entry(name, bytes))
            return false;
        out = bytes ? FromWin1252(*bytes) : QString();
        return true;
    };
    const auto integer = [&](const QString& name, int32_t& out) {
        char raw[4];
        if (!fixed(name, 4, raw))
            return false;
        // The bytes are decoded as little-endian whatever the host's byte order is.
        out = qFromLittleEndian<int32_t>(raw);
        return true;
    };
    const auto flag = [&](const QString& name, bool& out) {
        char raw[1];
        if (!fixed(name, 1, raw))
            return false;
        // Any non-zero byte reads as true.
        out = raw[0] != 0;
        return true;
    };

    // The older form has no colour or version entry: the colour is left empty and the version is
    // cleared, overriding the default "1.00".
    d.TrackColor.reset();
    d.Version.clear();
    const std::pair<const QString*, QString*> texts[] = {
        {&kName, &d.Name}, {&kFileName, &d.FileName}, {&kAuthor, &d.Author}};
    for (const auto& [name, out] : texts) {
        if (!text(*name, *out))
            return damaged(*name);
    }
    const std::pair<const QString*, int32_t*> integers[] = {
        {&kLapNo, &d.LapNo}, {&kRotation, &d.Rotation}, {&kCalibration, &d.Calibration}, {&kTrackWidth, &d.TrackWidth}};
    for (const auto& [name, out] : integers) {
        if (!integer(*name, *out))
            return damaged(*name);
    }
    // The lap length is 8 little-endian bytes taken bit for bit as a double; NaN or infinity
    // becomes 0.
    char raw[8];
    if (!fixed(kLapLength, 8, raw))
        return damaged(kLapLength);
    const uint64_t bits = qFromLittleEndian<uint64_t>(raw);
    std::memcpy(&d.LapLength, &bits, sizeof d.LapLength);
    if (!std::isfinite(d.LapLength))
        d.LapLength = 0;
    const std::pair<const QString*, bool*> flags[] = {{&kJoinEnds, &d.JoinEnds}, {&kAlignVectors, &d.AlignVectors},
                                                      {&kSwapXY, &d.SwapXY},     {&kMirrorX, &d.MirrorX},
                                                      {&kMirrorY, &d.MirrorY},   {&kTile, &d.Tile},
                                                      {&kStretch, &d.Stretch}};
    for (const auto& [name, out] : flags) {
        if (!flag(*name, *out))
            return damaged(*name);
    }
    // An unreadable background is no picture; it never stops the track from loading.
    if (!entry(kBackground, bytes))
        d.Background = QByteArray();
    else
        d.Background = bytes;
    // The older form holds no snapshot or thumbnail.
    d.Snapshot.clear();
    d.Thumbnail.clear();
    if (!entry(kTrack, bytes))
        return damaged(kTrack);
    d.Track = bytes.value_or(QByteArray());
    for (int i = 1; i <= TTrackFileData::kLabelCount; ++i) {
        TTrackFileLabel& label = d.Labels[size_t(i - 1)];
        label = {};
        if (!entry(LabelRecName(i), bytes))
            return damaged(LabelRecName(i));
        if (!bytes || bytes->isEmpty())
            continue;
        label.Record = TTrackLabelRec::FromBytes(*bytes);
        if (!entry(FontName(i), bytes))
            return damaged(FontName(i));
        if (bytes)
            label.Font = TTrackLabelFont::FromBytes(*bytes);
    }
    return true;
}

} // namespace

// There are 21 fixed names followed by a LabelRec and Font pair for each label, 21 + 2·30 = 81 in
// all; the writer follows the same order.
QStringList TrackFileEntryNames()
{
    QStringList names{kTrackColor, kVersion,  kName,        kAuthor,     kFileName, kLapNo,        kLapLength,
                      kBackground, kRotation, kCalibration, kTrackWidth, kJoinEnds, kAlignVectors, kSwapXY,
                      kMirrorX,    kMirrorY,  kTile,        kStretch,    kSnapshot, kThumbnail,    kTrack};
    for (int i = 1; i <= TTrackFileData::kLabelCount; ++i)
        names << LabelRecName(i) << FontName(i);
    return names;
}

namespace {

// Names the first text of the track that the Windows code page of track files cannot hold, if any.
std::optional<QString> UnstorableTrackText(const TTrackFileData& d)
{
    // Checked in this order: name, version, author, lap file name. The first text that cannot be
    // stored gives the message. TrNoop only marks the texts, and TrFrom translates them when they
    // are used.
    const std::pair<const char*, const QString*> texts[] = {
        {TrNoop("The track's name \"%1\" holds characters a track file cannot store."), &d.Name},
        {TrNoop("The track's version \"%1\" holds characters a track file cannot store."), &d.Version},
        {TrNoop("The track's author \"%1\" holds characters a track file cannot store."), &d.Author},
        {TrNoop("The track's lap file name \"%1\" holds characters a track file cannot store."), &d.FileName}};
    for (const auto& [message, text] : texts)
        if (!FitsWin1252(*text))
            return TrFrom(message).arg(*text);
    for (int i = 1; i <= TTrackFileData::kLabelCount; ++i) {
        const TTrackFileLabel& label = d.Labels[size_t(i - 1)];
        // Only labels with a record are checked; the number shown counts from 1.
        if (label.Record && !FitsWin1252(label.Record->Caption))
            return Tr("The text of label %1 \"%2\" holds characters a track file cannot store.")
                .arg(QString::number(i), label.Record->Caption);
    }
    return std::nullopt;
}

} // namespace

bool WriteTrackFile(const QString& path, const TTrackFileData& d, QString* error)
{
    // The texts are checked before the container is opened, so a text that cannot be stored leaves
    // nothing written.
    if (const std::optional<QString> text = UnstorableTrackText(d))
        return Fail(error, *text);
    const auto zip = TSingleFileWrapper::Initialize(path, true);
    if (!zip)
        return Fail(error, Tr("Cannot write \"%1\".").arg(path));
    // A missing colour is written as ColorToString(0).
    zip->WriteString(kTrackColor, ColorToString(d.TrackColor.value_or(0)));
    zip->WriteString(kVersion, d.Version);
    zip->WriteString(kName, d.Name);
    zip->WriteString(kAuthor, d.Author);
    zip->WriteString(kFileName, d.FileName);
    zip->WriteInteger(kLapNo, d.LapNo);
    zip->WriteDouble(kLapLength, d.LapLength);
    // A missing background becomes an empty entry; the ZIP reader then reads it back as an empty
    // array rather than as no value, and both mean no picture.
    zip->WriteFile(kBackground, d.Background.value_or(QByteArray()));
    zip->WriteInteger(kRotation, d.Rotation);
    zip->WriteInteger(kCalibration, d.Calibration);
    zip->WriteInteger(kTrackWidth, d.TrackWidth);
    zip->WriteBoolean(kJoinEnds, d.JoinEnds);
    zip->WriteBoolean(kAlignVectors, d.AlignVectors);
    zip->WriteBoolean(kSwapXY, d.SwapXY);
    zip->WriteBoolean(kMirrorX, d.MirrorX);
    zip->WriteBoolean(kMirrorY, d.MirrorY);
    zip->WriteBoolean(kTile, d.Tile);
    zip->WriteBoolean(kStretch, d.Stretch);
    zip->WriteFile(kSnapshot, d.Snapshot);
    zip->WriteFile(kThumbnail, d.Thumbnail);
    zip->WriteFile(kTrack, d.Track);
    for (int i = 1; i <= TTrackFileData::kLabelCount; ++i) {
        const TTrackFileLabel& label = d.Labels[size_t(i - 1)];
        // Every one of the 30 slots writes both entries: a missing record as a free label and a
        // missing font as a default TTrackLabelFont.
        zip->WriteFile(LabelRecName(i), label.Record.value_or(FreeLabel()).ToBytes());
        zip->WriteFile(FontName(i), label.Font.value_or(TTrackLabelFont{}).ToBytes());
    }
    QString why;
    // A failed Close becomes the error, with the reason it gives.
    if (!zip->Close(&why))
        return Fail(error, why);
    return true;
}

std::optional<TTrackFileData> ReadTrackFile(const QString& path, QString* error)
{
    // Checking for the file first gives a missing file its own message, distinct from one that
    // cannot be read.
    if (!QFileInfo(path).isFile()) {
        Fail(error, Tr("The track file \"%1\" does not exist.").arg(QFileInfo(path).fileName()));
        return std::nullopt;
    }
    TTrackFileData d;
    // The older form is tried only when the ZIP form cannot be opened at all; a ZIP that opens but
    // holds a damaged entry fails without falling back.
    if (const auto zip = TSingleFileWrapper::Initialize(path, false)) {
        d.Format = TTrackFileFormat::Zip;
        if (!ReadZip(*zip, d, error))
            return std::nullopt;
        return d;
    }
    const auto sfds = TSFDSFileReader::Create(path);
    if (!sfds) {
        Fail(error, Tr("\"%1\" is no track file this program can read.").arg(QFileInfo(path).fileName()));
        return std::nullopt;
    }
    d.Format = TTrackFileFormat::Older;
    if (!ReadOlder(*sfds, d, error))
        return std::nullopt;
    return d;
}
