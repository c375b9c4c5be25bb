// "ErrorLog.txt": one entry per line, newest first, each stamped with the local date and time.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Clock;

inline const QString ErrorLogFileName = QStringLiteral("ErrorLog.txt");

class ErrorLog
{
public:
    // `fileName` is the full path of "ErrorLog.txt" in the settings folder.
    ErrorLog(QString fileName, const Clock& clock);

    const QString& FileName() const { return m_FileName; }

    // "dd.mm.yyyy kl.hh:nn, message", line breaks in the message turned into blanks.
    static QString FormatEntry(const QDateTime& when, const QString& message);

    // Inserts an entry for `message` as the first line and writes the file atomically (it is
    // created when missing). Never throws: a failure returns false with the reason in
    // `error`, so that logging an error can never raise another one.
    bool AddEntry(const QString& message, QString* error = nullptr) noexcept;

    // The lines of the file, newest first; empty when the file is missing.
    QStringList Lines() const;
    // Deletes the file when it exists; false when it exists and cannot be deleted.
    bool Clear();

private:
    QString m_FileName;
    const Clock& m_Clock;
};
