// Reader of the older single-file container (SFDS) of track and driver files: header, entry table, entries.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One entry of the container's entry table.
struct SFDS_FileEntryRecord
{
    QString OriginalFileName;
    QString FileName; // the same as OriginalFileName
    int64_t FileSize = 0; // bytes of the entry's data when uncompressed
    uint32_t FileAttributes = 0;
    int64_t StartPosition = 0; // offset of the stored bytes from the file start
    int64_t EndPosition = 0; // offset just after them
    uint8_t CompressionFormat = 0; // 0 stored, 1 zlib, 2 bzip2
    uint32_t CompressionLevel = 0;
    QByteArray MD5Digest; // 16 bytes: MD5 of the uncompressed data
    QString ExtraDataStr;
    uint32_t ExtraDataInt = 0;
};

// Reads an SFDS container: the whole file is read and checked when the reader is made
// (header, information block, entry table with its MD5), entries are decoded on request.
// Every count, length and offset is bounded by the file and by the caps below; a damaged
// file gives an error text, never a read outside the file's bytes.
//
// Error texts: "This file is not a SFDS file:", "This SFDS file is incomplete:", "The entry
// table of this SFDS file is corrupted (MD5 Error):", "The entry table of this SFDS file is
// invalid:" (each followed by CR LF and the file name in double quotes), "Read error:
// Unknown compression format (ID : 003)", "Invalid property value", "Stream read error",
// "Requested stream can't be opened because it does not exist.", and "ZLib decompression
// error" / "BZip2 decompression error" for damaged entry data.
class TSFDSFileReader
{
public:
    static constexpr int64_t kMaxFileSize = 512LL * 1024 * 1024; // larger files are refused
    static constexpr int64_t kMaxTableSize = 64LL * 1024 * 1024; // uncompressed entry table
    static constexpr int64_t kMaxEntrySize = 256LL * 1024 * 1024; // uncompressed entry

    // Opens and checks `FileName`; none with `error` set when it cannot be read.
    static std::unique_ptr<TSFDSFileReader> Create(const QString& FileName, QString* error = nullptr);
    // The same on bytes already in memory; `FileName` only names the container in messages.
    static std::unique_ptr<TSFDSFileReader> FromBytes(const QByteArray& bytes, const QString& FileName,
                                                      QString* error = nullptr);

    // The uncompressed data of the first entry named `FileName` (letters A..Z matched without
    // regard to case), exactly `FileSize` bytes, with `StreamSize` set to that size. None with
    // `error` set when there is no such entry or its data cannot be had. The entry's MD5 is
    // not checked here (stored files do not always carry a usable one, and refusing them would lose every driver and
    // setup they hold).
    std::optional<QByteArray> OpenStream(const QString& FileName, int64_t* StreamSize = nullptr,
                                         QString* error = nullptr) const;

    const std::vector<SFDS_FileEntryRecord>& Entries() const { return m_Entries; }
    const QString& FileName() const { return m_FileName; }
    // Index of the first entry of that name, or -1.
    int FindEntry(const QString& name) const;

private:
    TSFDSFileReader() = default;

    QString m_FileName;
    QByteArray m_Bytes; // the whole container
    std::vector<SFDS_FileEntryRecord> m_Entries;
};
