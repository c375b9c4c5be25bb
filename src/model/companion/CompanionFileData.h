// Shared pieces of the companion sensor files: whole-file read, page addresses, 10-bit groups.
#pragma once

#include "model/files/ByteView.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// At most this many bytes of a companion file are read (the largest memory image plus
// one); the rest of a longer file is ignored.
constexpr size_t kCompanionFileMaxBytes = 2228225;

// Bytes per page of the sensors' memories: page addresses count in these.
constexpr uint32_t kCompanionPageBytes = 264;

// Reads at most kCompanionFileMaxBytes of the file into `buffer`. False with a
// readable reason in `error` (when given) when the file is missing, cannot be read
// or is empty; `buffer` is then empty.
bool ReadCompanionFile(const QString& fileName, std::vector<uint8_t>& buffer, QString* error);

// Copies at most kCompanionFileMaxBytes of `bytes` into `buffer`; false (with a
// reason) when `bytes` is empty.
bool TakeCompanionBytes(const QByteArray& bytes, std::vector<uint8_t>& buffer, QString* error);

// A 3-byte page address at `offset`: page = b0 + (b1 & 0x0F) * 256,
// offset in page = (b1 >> 4) + b2 * 16; address = page * 264 + offset in page.
uint32_t CompanionAddress(const ByteView& bytes, size_t offset);

// Value `index` (0..3) of a 5-byte group of four 10-bit values packed high bit first.
// Value k takes bytes k and k + 1 of the group, so `valueStart` (the group start + k)
// and the byte after it are all that is read.
uint16_t Unpack10(const ByteView& bytes, size_t valueStart, int index);

// Memory a damaged file can make the readers allocate. A lap header may claim up to
// 65,535 samples whatever the file holds, and every sample costs each of the lap's
// arrays an entry; so each lap's count is cut to what the file could hold from the
// lap's start address on, and all laps of a file together may claim at most this
// budget: twice the samples of the whole file were every block sample data. Real laps
// lie apart in the sensor's memory and stay far below it; laps made to overlap, or to
// claim the whole file again and again, cannot make a small file cost more than a small
// multiple of its size. Both count the file one page longer than it is: a download cut
// short may end inside the last page the sensor wrote, and the counts of its last lap
// are kept (the samples the file lacks stay 0).
uint32_t CompanionSampleBudget(size_t fileSize, uint32_t samplesPerBlock, uint32_t blockBytes);

// At least as many samples as blocks of `blockBytes` bytes, each holding at most
// `samplesPerBlock`, can hold from byte `startAddr` to one page past the end of a file of
// `fileSize` bytes (0 when the lap starts beyond that). An upper bound: counts up to it
// keep their arrays, with zeros for the samples the file does not hold.
uint32_t CompanionSamplesFrom(size_t fileSize, uint32_t startAddr, uint32_t samplesPerBlock, uint32_t blockBytes);

// Sample data of the power-valve and infrared files begins here.
constexpr uint32_t kSensorDataStart = 26400;
constexpr size_t kSensorHeaderBytes = 12; // lap header of .pwv, .lmd and .ifr, at lap number * 12

// The 12-byte lap header shared by the power-valve, lambda and infrared files.
struct SensorLapHeader
{
    uint16_t numSamples = 0;
    uint16_t lapNo = 0; // bits 9..0 of the stored word; 1023: empty
    uint16_t lapTime = 0; // hundredths of a second; 0xFFFF: empty
    uint32_t startAddr = 0;
    uint32_t endAddr = 0;
};
SensorLapHeader ReadSensorLapHeader(const ByteView& bytes, uint16_t lapNo);
