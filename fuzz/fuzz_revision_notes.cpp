// libFuzzer target: the revision notes reader on arbitrary bytes, decoded directly and read back from a file.
// Covers: src/model/text/RevisionNotes.cpp
#include "model/text/RevisionNotes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = DecodeRevisionNotes(bytes);
    for (const QString& line : lines)
        if (line.contains(u'\n') || line.contains(u'\r'))
            std::abort(); // a line never holds a line break

    // The file reader gives the same lines for every file within its bound. The file is in memory where the
    // system offers it (a file per input on disk slows the fuzzer down several times) and goes at exit.
    struct ScratchFile
    {
        QString path = QDir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
                           .filePath(QStringLiteral("fuzz_revision_notes_%1.txt").arg(getpid()));
        ~ScratchFile() { QFile::remove(path); }
    };
    static const ScratchFile scratch;
    const QString& path = scratch.path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    const RevisionNotes notes = ReadRevisionNotes(path);
    if (notes.Result != RevisionNotes::Status::Read || notes.Lines != lines)
        std::abort();
    // Grown past the bound, whatever it holds, the file is refused unread; gone, it is missing.
    if (!file.resize(RevisionNotesMaxBytes + 1))
        return 0;
    const RevisionNotes large = ReadRevisionNotes(path);
    if (large.Result != RevisionNotes::Status::TooLarge || !large.Lines.isEmpty())
        std::abort();
    if (!QFile::remove(path) || ReadRevisionNotes(path).Result != RevisionNotes::Status::Missing)
        std::abort();
    // Once: a file the system lists and opens but cannot read back (the process's own memory at address 0) is
    // unreadable, not empty notes.
    static const bool readErrorChecked = [] {
        const QString memory = QStringLiteral("/proc/self/mem");
        if (QFileInfo(memory).isFile() && ReadRevisionNotes(memory).Result != RevisionNotes::Status::Unreadable)
            std::abort();
        return true;
    }();
    (void)readErrorChecked;
    return 0;
}
