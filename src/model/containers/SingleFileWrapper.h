// The named-value container of track and driver files: one ZIP archive, one entry per named value.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
struct zip;

// Keeps a set of named values in one ZIP file: an entry's name is the value's name, its
// content the value as Windows-1252 text ("1"/"0" for Booleans, decimal integers, reals in
// the general form with "."), or the bytes of an embedded file.
//
// A wrapper is made for writing or for reading, never both. Written values are collected
// and the archive is written once by `Close` (or the destructor): built in memory, saved
// through a temporary file and a rename, so an existing file is either replaced whole or
// left as it was. Entries are deflated at the fastest level, dated with the local time of
// their write and carry the DOS archive attribute (32).
//
// Reading never fails loudly: a missing, damaged or oversized entry gives the empty value of
// its type. Names are matched without regard to the case of A..Z; a name not found that
// way is tried as a file mask ("*" and "?") against the entries in archive order.
class TSingleFileWrapper
{
public:
    // Largest entry (uncompressed) and largest number of entries a file may have to be read.
    static constexpr int64_t kMaxEntrySize = 256LL * 1024 * 1024;
    static constexpr int64_t kMaxEntryCount = 100000;

    // For writing: a wrapper that will replace `aFilename` when closed. For reading: a
    // wrapper on the ZIP file `aFilename`, or none when the file is missing, empty or no
    // readable ZIP archive.
    static std::unique_ptr<TSingleFileWrapper> Initialize(const QString& aFilename, bool aWrite);

    // Writes a writing wrapper's archive if `Close` was not called (a failure is then lost).
    ~TSingleFileWrapper();
    TSingleFileWrapper(const TSingleFileWrapper&) = delete;
    TSingleFileWrapper& operator=(const TSingleFileWrapper&) = delete;

    // Writing: writes the archive; false with `error` set when nothing was written (no value
    // to save, or the file could not be written; the old file is then unchanged). Reading:
    // closes the archive. Later calls do nothing and return the first result.
    bool Close(QString* error = nullptr);

    const QString& FileName() const { return m_FileName; }
    bool IsWriting() const { return m_Write; }

    // Writing. A value written under a name already written (letter case aside) replaces it.
    void WriteString(const QString& aName, const QString& aString);
    void WriteInteger(const QString& aName, int32_t aInteger);
    void WriteBoolean(const QString& aName, bool aBoolean);
    void WriteDouble(const QString& aName, double aDouble);
    // Stores a disk file's bytes; a file that cannot be read adds nothing and gives false.
    bool WriteFile(const QString& aName, const QString& aFilename);
    // Stores the bytes.
    void WriteFile(const QString& aName, const QByteArray& aFile);
    // Stores a stream's whole content from its first byte; no stream writes nothing.
    void WriteStream(const QString& aName, const QByteArray* aStream);
    void WriteStream(const QString& aName, QIODevice* aStream);

    // Reading.
    QString ReadString(const QString& aName) const; // "" when missing
    int32_t ReadInteger(const QString& aName) const; // 0 when missing or no integer
    bool ReadBoolean(const QString& aName) const; // true when the text starts with "1"
    double ReadDouble(const QString& aName) const; // "." or "," as separator; 0 when no number
    std::optional<QByteArray> ReadFile(const QString& aName) const; // none when missing or unreadable
    // As ReadFile; when the entry is there but cannot be read (larger than kMaxEntrySize, a
    // damaged deflate stream, a CRC that does not match, cut short), `why` says so.
    std::optional<QByteArray> ReadFile(const QString& aName, QString* why) const;
    // True when an entry of that name (or mask) is in the archive, readable or not.
    bool HasEntry(const QString& aName) const { return FindEntry(aName) >= 0; }
    // The entries' names in archive order.
    QStringList EntryNames() const;

private:
    struct PendingEntry
    {
        QString name;
        QByteArray data;
        QDateTime written; // local time of the write
    };

    TSingleFileWrapper(const QString& fileName, bool write);
    void AddEntry(const QString& name, const QByteArray& data);
    bool WriteArchive(QString* error);
    int64_t FindEntry(const QString& name) const; // index or -1

    QString m_FileName;
    bool m_Write = false;
    bool m_Closed = false;
    bool m_CloseResult = true;
    QString m_CloseError;
    zip* m_Archive = nullptr; // the archive being read; owned
    std::vector<PendingEntry> m_Pending;
};
