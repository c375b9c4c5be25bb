// The checks a lap file passes before it is decoded: length, timer model and split count of its settings block.
#include "model/lapfile/LapImageCheck.h"

#include "model/files/ByteView.h"
#include "model/lapfile/LapImageLayout.h"
#include "model/text/Tr.h"

#include <QIODevice>

#include <array>

namespace {

struct MemorySize
{
    uint32_t size;
    uint32_t eepromOffs; // where the EEPROM area, and in it the settings block, begins
};

// The memory sizes of the timers, smallest first.
constexpr std::array<MemorySize, 4> kMemorySizes{{
    {98304, 65536},
    {327680, 294912},
    {589824, 557056},
    {2228224, 2195456},
}};

// Offsets in the EEPROM area of the settings the check reads.
constexpr size_t kSplitByte = 0x7F04;
constexpr size_t kMagnetCount = 0x7F05;
constexpr size_t kLaptimerModel = 0x7FA8;

constexpr std::array<uint16_t, 4> kTimerModels{4815, 4937, 5261, 5388};

bool KnownModel(uint16_t model)
{
    for (uint16_t known : kTimerModels)
        if (known == model)
            return true;
    return false;
}

QString TooLong(uint64_t length)
{
    return Tr("The file is %1 bytes, larger than any lap timer memory (%2 bytes).")
        .arg(length)
        .arg(kMemorySizes.back().size);
}

} // namespace

QString LapImageProblem(const QByteArray& image)
{
    const auto length = uint64_t(image.size());
    if (length == 0)
        return Tr("The file is empty.");
    const MemorySize* memory = nullptr;
    for (const MemorySize& m : kMemorySizes) {
        if (m.size == length)
            memory = &m;
    }
    if (!memory) {
        for (const MemorySize& m : kMemorySizes) {
            // A timer writes its whole memory: a file between two sizes lost the end of the next one.
            if (length < m.size)
                return Tr("The file is cut short at byte %1 of the %2 bytes of a lap timer's memory.")
                    .arg(length)
                    .arg(m.size);
        }
        return TooLong(length);
    }
    const ByteView view(reinterpret_cast<const uint8_t*>(image.constData()), size_t(image.size()));
    const size_t settings = memory->eepromOffs;
    const uint16_t model = view.U16BE(settings + kLaptimerModel);
    if (!KnownModel(model))
        return Tr("It is not a lap file of any timer model: its settings name the model %1.").arg(model);
    // The split count as the decoder reads it: with bit 7 set it is the magnet count less one.
    const uint8_t splitByte = view.U8(settings + kSplitByte);
    const int splits = (splitByte & 0x80) != 0 ? int(uint8_t(view.U8(settings + kMagnetCount) - 1)) : int(splitByte);
    if (splits > LapImageLayout::kMaxSplitCount)
        return Tr("Its header is damaged: it names %1 split points, a timer holds at most %2.")
            .arg(splits)
            .arg(LapImageLayout::kMaxSplitCount);
    return QString();
}

QString LapFileProblem(QIODevice& file)
{
    if (file.size() > qint64(kMemorySizes.back().size))
        return TooLong(uint64_t(file.size()));
    const QByteArray image = file.read(qint64(kMemorySizes.back().size) + 1);
    if (image.size() > qsizetype(kMemorySizes.back().size))
        return TooLong(uint64_t(image.size()));
    return LapImageProblem(image);
}

QString LapFileRefusedCaption()
{
    return Tr("File Damaged...");
}

QString LapFileRefusedText(const QString& fileName, const QString& problem)
{
    return Tr("The lap file \"%1\" cannot be opened.<br>%2").arg(fileName.toHtmlEscaped(), problem.toHtmlEscaped());
}
