// The folder where transfers with the lap timer keep their scratch files.
#include "link/ScratchStore.h"
#include "model/text/Tr.h"

#include <QDir>
#include <QFileInfo>

// The folder is stored with a trailing "/" so that PathOf can join it to a name by plain
// concatenation. A folder that cannot be made is not reported here; the failure only shows at a
// later Create.
FolderScratchStore::FolderScratchStore(const QString& folder)
    : m_Folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
{
    QDir().mkpath(m_Folder);
}

FolderScratchStore::~FolderScratchStore()
{
    // Closing here flushes a file still left open by an interrupted transfer. The result of the
    // flush is dropped.
    CloseFile();
}

bool FolderScratchStore::Fail(const QString& error)
{
    m_Error = error;
    return false;
}

QString FolderScratchStore::PathOf(const QString& name) const
{
    return m_Folder + name;
}

bool FolderScratchStore::Exists(const QString& name) const
{
    return QFileInfo::exists(PathOf(name));
}

bool FolderScratchStore::Create(const QString& name)
{
    // Only one file is kept open for writing, so any earlier one is closed first. The folder is
    // made again in case it was removed since construction.
    CloseFile();
    QDir().mkpath(m_Folder);
    m_File = std::make_unique<QFile>(PathOf(name));
    if (!m_File->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString error = m_File->errorString();
        // The pointer is cleared on failure, so a later Append reports that no file is open
        // instead of writing to a closed QFile.
        m_File.reset();
        return Fail(error);
    }
    return true;
}

bool FolderScratchStore::Append(const uint8_t* data, size_t size)
{
    if (!m_File)
        return Fail(Tr("No scratch file is open"));
    const auto length = static_cast<qint64>(size);
    // A short write counts as a failure, the same as an error.
    if (m_File->write(reinterpret_cast<const char*>(data), length) != length)
        return Fail(m_File->errorString());
    return true;
}

bool FolderScratchStore::CloseFile()
{
    if (!m_File)
        return true;
    const bool flushed = m_File->flush();
    // The error text is taken before close and reset, so it still describes the flush.
    const QString error = m_File->errorString();
    m_File->close();
    m_File.reset();
    // A good flush returns true and leaves m_Error as it was. Otherwise Fail records the flush
    // error and returns false. The file is closed either way.
    return flushed || Fail(error);
}

bool FolderScratchStore::Remove(const QString& name)
{
    QFile file(PathOf(name));
    // A missing file counts as removed, so removing the same name twice succeeds both times.
    if (!file.exists() || file.remove())
        return true;
    return Fail(file.errorString());
}

QByteArray FolderScratchStore::ReadHead(const QString& name, qint64 maxBytes) const
{
    QFile file(PathOf(name));
    // This opens its own QFile and leaves the file open for appending alone. No error is recorded,
    // so an unreadable file looks the same as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(maxBytes);
}
