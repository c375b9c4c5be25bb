// Reading, prepending to and clearing the error log file.
#include "app/ErrorLog.h"
#include "model/text/Tr.h"

#include "model/files/AtomicFile.h"
#include "platform/Timer.h"

#include <QFile>

ErrorLog::ErrorLog(QString fileName, const Clock& clock) : m_FileName(std::move(fileName)), m_Clock(clock) {}

QString ErrorLog::FormatEntry(const QDateTime& when, const QString& message)
{
    QString text = message;
    // Replacing the pair first turns a Windows line break into one blank rather than two: "a\r\nb"
    // gives "a b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return when.toString(QStringLiteral("dd.MM.yyyy 'kl.'HH:mm")) + QStringLiteral(", ") + text;
}

QStringList ErrorLog::Lines() const
{
    QFile file(m_FileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Splitting on '\n' and dropping a trailing '\r' reads files with either line ending alike;
    // the final newline leaves an empty last element, removed below, so an empty file gives an
    // empty list.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool ErrorLog::AddEntry(const QString& message, QString* error) noexcept
{
    try {
        QStringList lines = Lines();
        // The whole file is read and written again for every entry, with the new line placed in
        // front.
        lines.prepend(FormatEntry(m_Clock.Now(), message));
        QByteArray data = lines.join(u'\n').toUtf8();
        data.append('\n');
        return SaveFileAtomic(m_FileName, data, error);
    } catch (...) {
        if (error)
            *error = Tr("Cannot write the error log");
        return false;
    }
}

bool ErrorLog::Clear()
{
    // A missing file already counts as cleared.
    return !QFile::exists(m_FileName) || QFile::remove(m_FileName);
}
