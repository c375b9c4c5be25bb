// Reading and writing the kart setup block in a lap file's free area, field by field from the setup field table.
#include "model/setup/KartSetupBlock.h"

#include "model/lapfile/LapFile.h"
#include "model/text/NumberText.h"
#include "model/text/Win1252.h"

#include <QByteArray>
#include <algorithm>

namespace {

constexpr uint16_t kTotalWeightOffset = 4315;
constexpr uint16_t kTotalWeightWidth = 10;

// The block's bytes, read through the bounded free-area accessor.
QByteArray BlockBytes(const TLapFile& lapFile)
{
    QByteArray bytes(qsizetype(KartSetupBlock::kSize), '\0');
    for (uint32_t i = 0; i < KartSetupBlock::kSize; ++i)
        bytes[qsizetype(i)] = char(lapFile.GetByte(i));
    return bytes;
}

uint8_t ByteAt(const QByteArray& bytes, uint32_t offset)
{
    return offset < uint32_t(bytes.size()) ? uint8_t(bytes[qsizetype(offset)]) : 0;
}

bool AllBytesAre(const QByteArray& bytes, uint32_t offset, uint32_t count, uint8_t value)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (ByteAt(bytes, offset + i) != value)
            return false;
    }
    return true;
}

// A text field: empty when never written (all 0xFF or all 0x00), else the characters up
// to the first 0 byte or `width` of them, one Windows-1252 byte each.
QString ReadText(const QByteArray& bytes, uint32_t offset, uint32_t width)
{
    if (AllBytesAre(bytes, offset, width, 0xFF) || AllBytesAre(bytes, offset, width, 0x00))
        return QString();
    QByteArray text;
    for (uint32_t i = 0; i < width; ++i) {
        const uint8_t byte = ByteAt(bytes, offset + i);
        if (byte == 0)
            break;
        text.append(char(byte));
    }
    return FromWin1252(text);
}

QString ReadMemo(const QByteArray& bytes, const SetupField& field)
{
    QString text = ReadText(bytes, field.offset, field.width);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// True when the ten bytes at 4315 were never written (all 0xFF or all 0x00, the first of
// them possibly the 0 byte after a full seat-under-chassis text), so the file was last
// written by a program that kept the total weight at 4515.
bool TotalWeightAtOldPlace(const QByteArray& bytes)
{
    const uint8_t first = ByteAt(bytes, kTotalWeightOffset);
    for (const uint8_t erased : {uint8_t(0xFF), uint8_t(0x00)}) {
        if ((first == erased || first == 0x00)
            && AllBytesAre(bytes, kTotalWeightOffset + 1, kTotalWeightWidth - 1, erased))
            return true;
    }
    return false;
}

// True when every byte of the block holds one value: nothing was ever written there.
bool BlockNeverWritten(const QByteArray& bytes)
{
    return AllBytesAre(bytes, 0, uint32_t(bytes.size()), ByteAt(bytes, 0));
}

// The sheet of a block never written: every box and memo empty, the camber pictures the
// erased byte gives (0 when above 8), today's date and the current time.
KartSetupData EmptySheet(uint8_t erased, const QDateTime& now)
{
    KartSetupData data;
    data.camberTop = ValidCamberIndex(erased);
    data.camberBottom = ValidCamberIndex(erased);
    data.date = now.date();
    data.time = now.time();
    return data;
}

QDate ReadDate(const QByteArray& bytes, const SetupField& field, const QDate& today)
{
    const int day = ByteAt(bytes, field.offset);
    const int month = ByteAt(bytes, field.offset + 1);
    const int year = ByteAt(bytes, field.offset + 2) * 256 + ByteAt(bytes, field.offset + 3);
    if (day == 0 || month == 0 || year == 0 || day > 31 || month > 12 || year > 2100)
        return today;
    const QDate date(year, month, day);
    return date.isValid() ? date : today;
}

QTime ReadTime(const QByteArray& bytes, const SetupField& field, const QTime& now)
{
    const int hour = ByteAt(bytes, field.offset);
    const int minute = ByteAt(bytes, field.offset + 1);
    const int second = ByteAt(bytes, field.offset + 2);
    const int msec = ByteAt(bytes, field.offset + 3) * 256 + ByteAt(bytes, field.offset + 4);
    if ((hour == 0 && minute == 0 && second == 0 && msec == 0) || hour > 23 || minute > 59 || second > 59 || msec > 999)
        return now;
    return QTime(hour, minute, second, msec);
}

int ReadToeIn(const QByteArray& bytes, const SetupField& field)
{
    int32_t value = 0;
    if (!TryStrToInt(ReadText(bytes, field.offset, field.width), &value))
        return 0;
    return ClampToeIn(value);
}

// A memo with CR LF line breaks, cut to `width` characters without leaving half a break.
QString MemoForBlock(const QString& text, int width)
{
    QString stored = text;
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (stored.size() > width) {
        stored.truncate(width);
        if (stored.endsWith(QLatin1Char('\r')))
            stored.chop(1);
    }
    return stored;
}

void WriteDate(TLapFile& lapFile, const SetupField& field, const QDate& date)
{
    const bool usable = date.isValid() && date.year() >= 1 && date.year() <= 0xFFFF;
    const int year = usable ? date.year() : 0;
    lapFile.PutByte(field.offset, uint8_t(usable ? date.day() : 0));
    lapFile.PutByte(field.offset + 1u, uint8_t(usable ? date.month() : 0));
    lapFile.PutByte(field.offset + 2u, uint8_t(year >> 8));
    lapFile.PutByte(field.offset + 3u, uint8_t(year & 0xFF));
}

void WriteTime(TLapFile& lapFile, const SetupField& field, const QTime& time)
{
    const bool usable = time.isValid();
    const int msec = usable ? time.msec() : 0;
    lapFile.PutByte(field.offset, uint8_t(usable ? time.hour() : 0));
    lapFile.PutByte(field.offset + 1u, uint8_t(usable ? time.minute() : 0));
    lapFile.PutByte(field.offset + 2u, uint8_t(usable ? time.second() : 0));
    lapFile.PutByte(field.offset + 3u, uint8_t(msec >> 8));
    lapFile.PutByte(field.offset + 4u, uint8_t(msec & 0xFF));
}

void WriteCombo(TLapFile& lapFile, const SetupField& field, const QString& text)
{
    lapFile.PutString(text, field.offset, field.width);
    if (field.id == SetupFieldId::TotalWeightCombo) {
        // The rest of the field is filled (with 0 bytes after a text, with spaces after
        // the 0 byte of an empty one), so a written total weight never looks like the
        // never-written bytes of a file that kept it at the old place.
        const uint8_t filler = text.isEmpty() ? uint8_t(' ') : uint8_t(0);
        for (uint32_t i = uint32_t(std::min<qsizetype>(text.size(), field.width)) + 1; i < field.width; ++i)
            lapFile.PutByte(field.offset + i, filler);
    }
}

} // namespace

bool KartSetupBlock::Fits(const TLapFile& lapFile)
{
    return lapFile.FreeAreaSize() >= kSize;
}

std::optional<KartSetupData> KartSetupBlock::Read(const TLapFile& lapFile, const QDateTime& now)
{
    if (!Fits(lapFile))
        return std::nullopt;
    const QByteArray bytes = BlockBytes(lapFile);
    if (BlockNeverWritten(bytes))
        return EmptySheet(ByteAt(bytes, 0), now);
    KartSetupData data;
    for (const SetupField& field : SetupFields()) {
        switch (field.kind) {
        case SetupFieldKind::Combo: data.SetCombo(field.id, ReadText(bytes, field.offset, field.width)); break;
        case SetupFieldKind::ToeIn: data.toeIn = ReadToeIn(bytes, field); break;
        case SetupFieldKind::Date: data.date = ReadDate(bytes, field, now.date()); break;
        case SetupFieldKind::Time: data.time = ReadTime(bytes, field, now.time()); break;
        case SetupFieldKind::Camber: {
            const int index = ValidCamberIndex(ByteAt(bytes, field.offset));
            (field.id == SetupFieldId::CamberTop ? data.camberTop : data.camberBottom) = index;
            break;
        }
        case SetupFieldKind::Memo:
            (field.id == SetupFieldId::AdvMemo ? data.notes : data.engineComment) = ReadMemo(bytes, field);
            break;
        }
    }
    if (TotalWeightAtOldPlace(bytes))
        data.SetCombo(SetupFieldId::TotalWeightCombo, ReadText(bytes, kOldTotalWeightOffset, kTotalWeightWidth));
    return data;
}

std::optional<SetupFieldId> KartSetupBlock::UnstorableField(const KartSetupData& data)
{
    for (const SetupField& field : SetupFields()) {
        const QString* text = nullptr;
        if (field.kind == SetupFieldKind::Combo)
            text = &data.Combo(field.id);
        else if (field.kind == SetupFieldKind::Memo)
            text = field.id == SetupFieldId::AdvMemo ? &data.notes : &data.engineComment;
        if (text && !FitsWin1252(*text))
            return field.id;
    }
    return std::nullopt;
}

bool KartSetupBlock::Write(const KartSetupData& data, TLapFile& lapFile)
{
    if (!Fits(lapFile) || UnstorableField(data))
        return false;
    for (const SetupField* field : SetupFieldsByOffset()) {
        switch (field->kind) {
        case SetupFieldKind::Combo: WriteCombo(lapFile, *field, data.Combo(field->id)); break;
        case SetupFieldKind::ToeIn:
            lapFile.PutString(QString::number(data.toeInEmpty ? 0 : ClampToeIn(data.toeIn)), field->offset, field->width);
            break;
        case SetupFieldKind::Date: WriteDate(lapFile, *field, data.date); break;
        case SetupFieldKind::Time: WriteTime(lapFile, *field, data.time); break;
        case SetupFieldKind::Camber:
            lapFile.PutByte(
                field->offset,
                uint8_t(ValidCamberIndex(field->id == SetupFieldId::CamberTop ? data.camberTop : data.camberBottom)));
            break;
        case SetupFieldKind::Memo: {
            const QString& text = field->id == SetupFieldId::AdvMemo ? data.notes : data.engineComment;
            lapFile.PutString(MemoForBlock(text, field->width), field->offset, field->width);
            break;
        }
        }
    }
    return true;
}
