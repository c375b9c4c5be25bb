// The named-value ZIP container on libzip: deferred single write through an atomic save, bounded reads.
#include "model/containers/SingleFileWrapper.h"

#include "model/files/AtomicFile.h"
#include "model/text/NumberText.h"
#include "model/text/Tr.h"
#include "model/text/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <zip.h>

namespace {

// The smallest ZIP file: the end-of-central-directory record alone.
constexpr qint64 kMinZipSize = 22;

// Only a..z are changed; every other byte, UTF-8 bytes too, stays as it is.
char FoldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Compares the UTF-8 bytes of the names, so only ASCII letters ignore case.
bool SameAsciiNoCase(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

// File-mask match of `name` against `mask` ("*" any run, "?" one character), A..Z without
// regard to case. Iterative with one back-tracking point, so no input can make it slow.
bool MatchesMask(const QByteArray& name, const QByteArray& mask)
{
    // starM and starN hold the last star in the mask and the name position it was tried at. With
    // "a.txt" against "*.T?T", the star first takes nothing, '.' fails against 'a', the star takes
    // "a", and the rest matches one by one.
    qsizetype n = 0, m = 0, starM = -1, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && FoldAscii(mask[m]) == FoldAscii(name[n])))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM >= 0) {
            // On a mismatch after a star, the star takes one more name character and matching
            // starts again just after it.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match nothing, so "abc" matches "abc*".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

QByteArray NameBytes(const QString& name)
{
    // The same UTF-8 bytes serve for lookup and as the name written into the archive.
    return name.toUtf8();
}

} // namespace

TSingleFileWrapper::TSingleFileWrapper(const QString& fileName, bool write) : m_FileName(fileName), m_Write(write) {}

std::unique_ptr<TSingleFileWrapper> TSingleFileWrapper::Initialize(const QString& aFilename, bool aWrite)
{
    if (aFilename.isEmpty())
        return nullptr;
    // Write mode does not touch the file here; everything is written when Close runs.
    if (aWrite)
        return std::unique_ptr<TSingleFileWrapper>(new TSingleFileWrapper(aFilename, true));

    const QFileInfo info(aFilename);
    // Anything smaller than an end-of-central-directory record is refused before libzip sees it,
    // and so is an archive with more entries than the cap.
    if (!info.isFile() || info.size() < kMinZipSize)
        return nullptr;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(aFilename).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return nullptr;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > kMaxEntryCount) {
        zip_discard(archive);
        return nullptr;
    }
    std::unique_ptr<TSingleFileWrapper> wrapper(new TSingleFileWrapper(aFilename, false));
    wrapper->m_Archive = archive;
    return wrapper;
}

TSingleFileWrapper::~TSingleFileWrapper()
{
    // Writes pending entries when Close has not run yet. A caller that needs the outcome calls
    // Close itself first; this call then changes nothing.
    Close();
}

bool TSingleFileWrapper::Close(QString* error)
{
    // Only the first call writes or discards; later calls give back the stored result and message.
    if (!m_Closed) {
        m_Closed = true;
        if (m_Write) {
            m_CloseResult = WriteArchive(&m_CloseError);
            // The pending entries are dropped only after WriteArchive, whose zip sources point
            // into their bytes until the archive is closed.
            m_Pending.clear();
        } else if (m_Archive) {
            zip_discard(m_Archive);
            m_Archive = nullptr;
        }
    }
    if (error && !m_CloseResult)
        *error = m_CloseError;
    return m_CloseResult;
}

void TSingleFileWrapper::AddEntry(const QString& name, const QByteArray& data)
{
    if (!m_Write || m_Closed)
        return;
    const QByteArray key = NameBytes(name);
    // Names that match without regard to ASCII case replace the earlier entry in its place: adding
    // "Setup" after "SETUP" leaves one entry named "Setup" holding the new data and time.
    for (PendingEntry& entry : m_Pending) {
        if (SameAsciiNoCase(NameBytes(entry.name), key)) {
            entry.name = name;
            entry.data = data;
            entry.written = QDateTime::currentDateTime();
            return;
        }
    }
    m_Pending.push_back({name, data, QDateTime::currentDateTime()});
}

void TSingleFileWrapper::WriteString(const QString& aName, const QString& aString)
{
    // Encoded as Windows-1252; ReadString decodes the same way.
    AddEntry(aName, ToWin1252(aString));
}

void TSingleFileWrapper::WriteInteger(const QString& aName, int32_t aInteger)
{
    AddEntry(aName, QByteArray::number(aInteger));
}

void TSingleFileWrapper::WriteBoolean(const QString& aName, bool aBoolean)
{
    // ReadBoolean treats any entry starting with '1' as true.
    AddEntry(aName, aBoolean ? QByteArray("1") : QByteArray("0"));
}

void TSingleFileWrapper::WriteDouble(const QString& aName, double aDouble)
{
    AddEntry(aName, FloatToStrGeneral(aDouble).toLatin1());
}

bool TSingleFileWrapper::WriteFile(const QString& aName, const QString& aFilename)
{
    QFile file(aFilename);
    // Nothing is added when the file is not a regular file, is larger than an entry may be, cannot
    // be opened, or reads short; the size test comes before the read.
    if (!QFileInfo(aFilename).isFile() || file.size() > kMaxEntrySize || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (data.size() != file.size())
        return false;
    AddEntry(aName, data);
    return true;
}

void TSingleFileWrapper::WriteFile(const QString& aName, const QByteArray& aFile)
{
    AddEntry(aName, aFile);
}

void TSingleFileWrapper::WriteStream(const QString& aName, const QByteArray* aStream)
{
    if (aStream)
        AddEntry(aName, *aStream);
}

void TSingleFileWrapper::WriteStream(const QString& aName, QIODevice* aStream)
{
    if (!aStream || !aStream->isReadable())
        return;
    // A random-access device is rewound so its whole content is stored; a sequential one gives
    // what is left from its current position.
    if (!aStream->isSequential())
        aStream->seek(0);
    AddEntry(aName, aStream->readAll());
}

bool TSingleFileWrapper::WriteArchive(QString* error)
{
    // An empty write is an error, so an empty archive never replaces an existing file.
    if (m_Pending.empty()) {
        *error = Tr("Nothing to save in \"%1\".").arg(m_FileName);
        return false;
    }
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The archive is built in a memory buffer and saved atomically afterwards, so a failure at any
    // step leaves the file on disk as it was.
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!memory) {
        *error =
            Tr("Cannot build \"%1\": %2").arg(m_FileName, QString::fromUtf8(zip_error_strerror(&zipError)));
        zip_error_fini(&zipError);
        return false;
    }
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &zipError);
    if (!archive) {
        *error =
            Tr("Cannot build \"%1\": %2").arg(m_FileName, QString::fromUtf8(zip_error_strerror(&zipError)));
        zip_source_free(memory);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);
    zip_source_keep(memory); // the archive's bytes stay in it after the archive is closed

    // Frees the archive and the memory source, which zip_source_keep holds on to.
    auto fail = [&](const QString& what) {
        *error = Tr("Cannot build \"%1\": %2").arg(m_FileName, what);
        zip_discard(archive);
        zip_source_free(memory);
        return false;
    };
    for (const PendingEntry& entry : m_Pending) {
        // The last argument 0 lets libzip use entry.data without taking ownership, so m_Pending
        // must outlive zip_close.
        zip_source_t* data = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        if (!data)
            return fail(QString::fromUtf8(zip_strerror(archive)));
        const zip_int64_t index = zip_file_add(archive, NameBytes(entry.name).constData(), data, ZIP_FL_ENC_GUESS);
        if (index < 0) {
            zip_source_free(data);
            return fail(QString::fromUtf8(zip_strerror(archive)));
        }
        // Deflate at level 1, the time the entry was added as its modification time, and DOS-style
        // external attributes of 32.
        if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) < 0
            || zip_file_set_mtime(archive, zip_uint64_t(index), time_t(entry.written.toSecsSinceEpoch()), 0) < 0
            || zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_DOS, 32) < 0)
            return fail(QString::fromUtf8(zip_strerror(archive)));
    }
    // Closing writes the finished archive into the memory source.
    if (zip_close(archive) < 0)
        return fail(QString::fromUtf8(zip_strerror(archive)));

    QByteArray bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The archive's size is read from the source, then all of its bytes; a short read fails the
    // save.
    bool readBack = zip_source_stat(memory, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) && zip_source_open(memory) == 0;
    if (readBack) {
        bytes.resize(qsizetype(stat.size));
        const zip_int64_t got = zip_source_read(memory, bytes.data(), stat.size);
        readBack = got == zip_int64_t(stat.size);
        zip_source_close(memory);
    }
    zip_source_free(memory);
    if (!readBack) {
        *error = Tr("Cannot build \"%1\".").arg(m_FileName);
        return false;
    }
    return SaveFileAtomic(m_FileName, bytes, error);
}

int64_t TSingleFileWrapper::FindEntry(const QString& name) const
{
    if (!m_Archive || name.isEmpty())
        return -1;
    const QByteArray key = NameBytes(name);
    const zip_int64_t count = zip_get_num_entries(m_Archive, 0);
    // An exact name, ignoring ASCII case, wins over any mask match; the mask pass runs only when
    // the name holds '*' or '?'.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entryName = zip_get_name(m_Archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (entryName && SameAsciiNoCase(QByteArray(entryName), key))
            return i;
    }
    if (!key.contains('*') && !key.contains('?'))
        return -1;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entryName = zip_get_name(m_Archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (entryName && MatchesMask(QByteArray(entryName), key))
            return i;
    }
    return -1;
}

std::optional<QByteArray> TSingleFileWrapper::ReadFile(const QString& aName) const
{
    return ReadFile(aName, nullptr);
}

std::optional<QByteArray> TSingleFileWrapper::ReadFile(const QString& aName, QString* why) const
{
    const int64_t index = FindEntry(aName);
    if (index < 0)
        return std::nullopt;
    const auto fail = [why](const QString& reason) -> std::optional<QByteArray> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_Archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return fail(Tr("its size cannot be read"));
    // The size is checked before the buffer is allocated.
    if (stat.size > zip_uint64_t(kMaxEntrySize))
        return fail(Tr("it is larger than %1 MB").arg(kMaxEntrySize / (1024 * 1024)));
    zip_file_t* file = zip_fopen_index(m_Archive, zip_uint64_t(index), 0);
    if (!file)
        return fail(Tr("the archive cannot open it (%1)").arg(QString::fromUtf8(zip_strerror(m_Archive))));
    QByteArray data;
    data.resize(qsizetype(stat.size));
    zip_int64_t total = 0;
    zip_int64_t got = 0;
    while (total < zip_int64_t(stat.size)) {
        // Reads until the stated size is reached; a read that gives 0 or an error ends the loop
        // early.
        got = zip_fread(file, data.data() + total, stat.size - zip_uint64_t(total));
        if (got <= 0)
            break;
        total += got;
    }
    // One byte more must not be there, and the end must be reached cleanly (CRC checked).
    char extra = 0;
    // Reading one byte past the end makes libzip reach the entry's end, where it checks the CRC; a
    // damaged entry shows as a negative result.
    if (total == zip_int64_t(stat.size))
        got = zip_fread(file, &extra, 1);
    QString reason;
    // An unpack error comes before a short entry, and that before an overlong one.
    if (got < 0)
        reason = Tr("it cannot be unpacked (%1)").arg(QString::fromUtf8(zip_file_strerror(file)));
    else if (total < zip_int64_t(stat.size))
        reason = Tr("it ends after %1 of its %2 bytes").arg(QString::number(total), QString::number(stat.size));
    else if (got > 0)
        reason = Tr("it holds more than its %1 bytes").arg(QString::number(stat.size));
    zip_fclose(file);
    if (!reason.isEmpty())
        return fail(reason);
    return data;
}

QString TSingleFileWrapper::ReadString(const QString& aName) const
{
    const std::optional<QByteArray> data = ReadFile(aName);
    return data ? FromWin1252(*data) : QString();
}

int32_t TSingleFileWrapper::ReadInteger(const QString& aName) const
{
    // A missing entry reads as empty text and goes to StrToIntDef with default 0.
    return StrToIntDef(ReadString(aName), 0);
}

bool TSingleFileWrapper::ReadBoolean(const QString& aName) const
{
    const std::optional<QByteArray> data = ReadFile(aName);
    // A missing entry is false, so is any data not starting with '1'.
    return data && data->startsWith('1');
}

double TSingleFileWrapper::ReadDouble(const QString& aName) const
{
    return StrToFloatAnySep(ReadString(aName));
}

QStringList TSingleFileWrapper::EntryNames() const
{
    QStringList names;
    // Lists only the archive opened for reading; entries added with the Write methods are not in
    // it.
    if (!m_Archive)
        return names;
    const zip_int64_t count = zip_get_num_entries(m_Archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(m_Archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (name)
            names.append(QString::fromUtf8(name));
    }
    return names;
}
