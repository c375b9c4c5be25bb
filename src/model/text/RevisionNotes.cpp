// The revision notes reader: a bounded read, then UTF-8 with a Windows-1252 fallback, split into lines.
#include "model/text/RevisionNotes.h"

#include "model/files/BoundedRead.h"
#include "model/text/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

QStringList DecodeRevisionNotes(const QByteArray& bytes)
{
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    if (data.isEmpty())
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = FromWin1252(data.data(), data.size());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast(); // a line break ends the last line; it does not start another
    return lines;
}

RevisionNotes ReadRevisionNotes(const QString& fileName)
{
    RevisionNotes notes;
    const QFileInfo info(fileName);
    if (!info.exists() || !info.isFile())
        return notes; // Missing
    if (info.size() > RevisionNotesMaxBytes) {
        notes.Result = RevisionNotes::Status::TooLarge;
        return notes;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        notes.Result = RevisionNotes::Status::Unreadable;
        return notes;
    }
    // One byte more than allowed tells a file that grew since its size was taken.
    const QByteArray bytes = ReadAtMost(file, RevisionNotesMaxBytes);
    if (file.error() != QFileDevice::NoError) {
        notes.Result = RevisionNotes::Status::Unreadable;
        return notes;
    }
    if (bytes.size() > RevisionNotesMaxBytes) {
        notes.Result = RevisionNotes::Status::TooLarge;
        return notes;
    }
    notes.Result = RevisionNotes::Status::Read;
    notes.Lines = DecodeRevisionNotes(bytes);
    return notes;
}
