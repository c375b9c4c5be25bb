// The revision notes ("version.txt" of the help folder): read within bounds, as UTF-8 or Windows-1252.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// The largest notes file shown; a larger one is refused (the notes are a page of text, not a data file).
inline constexpr std::int64_t RevisionNotesMaxBytes = 1024 * 1024;

// The notes' bytes as lines: a UTF-8 byte-order mark is dropped, the bytes are read as UTF-8 when they are
// valid UTF-8 and as Windows-1252 otherwise; CR LF, CR and LF each end a line (a break at the very end starts no
// further line). Empty bytes give no lines.
QStringList DecodeRevisionNotes(const QByteArray& bytes);

struct RevisionNotes
{
    enum class Status {
        Read, // `Lines` holds the file's lines
        Missing, // no such file (or not a plain file)
        TooLarge, // larger than RevisionNotesMaxBytes: not read
        Unreadable, // present but cannot be opened or read
    };
    Status Result = Status::Missing;
    QStringList Lines;
};

// Reads a notes file: at most RevisionNotesMaxBytes + 1 bytes are ever read, also from a file that grows or
// reports no size.
RevisionNotes ReadRevisionNotes(const QString& fileName);
