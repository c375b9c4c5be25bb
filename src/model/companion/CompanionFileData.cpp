// Shared pieces of the companion sensor files: whole-file read, page addresses, 10-bit groups.
#include "model/companion/CompanionFileData.h"
#include "model/text/Tr.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

// The checks run in order, so the reason names the first fault found: no name, no such path, a
// folder, an open that fails, a read that fails, then an empty file. The bytes then pass through
// TakeCompanionBytes, which applies the same size limit again.
bool ReadCompanionFile(const QString& fileName, std::vector<uint8_t>& buffer, QString* error)
{
    buffer.clear();
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (fileName.isEmpty())
        return fail(Tr("No file name given."));
    const QFileInfo info(fileName);
    if (!info.exists())
        return fail(Tr("The file \"%1\" does not exist.").arg(fileName));
    if (info.isDir())
        return fail(Tr("\"%1\" is a folder, not a file.").arg(fileName));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Tr("The file \"%1\" cannot be read: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.read(qint64(kCompanionFileMaxBytes));
    // An empty read cannot tell a failed read from an empty file by itself, so the device's error
    // state chooses which reason is given.
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        return fail(Tr("The file \"%1\" cannot be read: %2").arg(fileName, file.errorString()));
    if (bytes.isEmpty())
        return fail(Tr("The file \"%1\" is empty.").arg(fileName));
    return TakeCompanionBytes(bytes, buffer, error);
}

bool TakeCompanionBytes(const QByteArray& bytes, std::vector<uint8_t>& buffer, QString* error)
{
    buffer.clear();
    if (bytes.isEmpty()) {
        if (error)
            *error = Tr("The file holds no data.");
        return false;
    }
    // Anything past the limit is dropped without an error.
    const size_t size = std::min(size_t(bytes.size()), kCompanionFileMaxBytes);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    buffer.assign(data, data + size);
    return true;
}

uint32_t CompanionAddress(const ByteView& bytes, size_t offset)
{
    const uint32_t b0 = bytes.U8(offset);
    const uint32_t b1 = bytes.U8(offset + 1);
    const uint32_t b2 = bytes.U8(offset + 2);
    // Example: b0 = 0x02, b1 = 0x31, b2 = 0x05 gives page 2 + 1 * 256 = 258 and in-page 3 + 5 * 16
    // = 83, so the address is 258 * 264 + 83 = 68195.
    const uint32_t page = b0 + (b1 & 0x0F) * 256;
    const uint32_t inPage = (b1 >> 4) + b2 * 16;
    return page * kCompanionPageBytes + inPage;
}

uint16_t Unpack10(const ByteView& bytes, size_t valueStart, int index)
{
    const uint32_t first = bytes.U8(valueStart);
    const uint32_t second = bytes.U8(valueStart + 1);
    switch (index) {
    // Value k starts at bit 2k of byte k. For example, index 1 with bytes 0xFF, 0xF0 gives 63 * 16
    // + 15 = 1023.
    case 0: return uint16_t(first * 4 + (second >> 6));
    case 1: return uint16_t((first & 0x3F) * 16 + (second >> 4));
    case 2: return uint16_t((first & 0x0F) * 64 + (second >> 2));
    case 3: return uint16_t((first & 0x03) * 256 + second);
    default: return 0;
    }
}

SensorLapHeader ReadSensorLapHeader(const ByteView& bytes, uint16_t lapNo)
{
    // Header L lies at L * 12 from the start of the file. Bytes past the end read through
    // ByteView, not the buffer directly.
    const size_t at = size_t(lapNo) * kSensorHeaderBytes;
    SensorLapHeader header;
    header.numSamples = bytes.U16LE(at);
    header.lapNo = bytes.U16LE(at + 2) & 0x03FF;
    header.lapTime = bytes.U16LE(at + 4);
    header.startAddr = CompanionAddress(bytes, at + 6);
    header.endAddr = CompanionAddress(bytes, at + 9);
    return header;
}

uint32_t CompanionSampleBudget(size_t fileSize, uint32_t samplesPerBlock, uint32_t blockBytes)
{
    // The + 1 rounds a partial block up. Example: 1000 bytes, blocks of 264, 10 samples each: 1264
    // / 264 = 4, plus 1 gives 5 blocks, so the budget is 2 * 5 * 10 = 100.
    const uint64_t blocks = (uint64_t(fileSize) + kCompanionPageBytes) / blockBytes + 1;
    return uint32_t(std::min<uint64_t>(2 * blocks * samplesPerBlock, UINT32_MAX));
}

uint32_t CompanionSamplesFrom(size_t fileSize, uint32_t startAddr, uint32_t samplesPerBlock, uint32_t blockBytes)
{
    const uint64_t end = uint64_t(fileSize) + kCompanionPageBytes;
    // Example: 1000 bytes, start 800: (1264 - 800) / 264 = 1, plus 1 gives 2 blocks.
    if (startAddr >= end)
        return 0;
    const uint64_t blocks = (end - startAddr) / blockBytes + 1;
    return uint32_t(std::min<uint64_t>(blocks * samplesPerBlock, UINT32_MAX));
}
