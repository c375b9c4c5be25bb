// The setup database "DataBase/Trelvik.ABS": an SQLite file with the table "setup", opened without create.
#pragma once

#include <QString>

struct sqlite3;

class TSetupDatabase
{
public:
    enum class OpenResult { Opened, Missing, Unreadable };

    TSetupDatabase() = default;
    ~TSetupDatabase();
    TSetupDatabase(const TSetupDatabase&) = delete;
    TSetupDatabase& operator=(const TSetupDatabase&) = delete;

    // Opens an existing database file read-write; never creates one. A file that is no SQLite database or has no
    // table "setup" is refused (Unreadable) and left untouched. An open database is closed first.
    OpenResult Open(const QString& fileName);
    void Close();
    bool Connected() const { return m_Db != nullptr; }
    QString FileName() const { return m_FileName; }
    QString DatabaseName() const { return QStringLiteral("trelvik_db"); }
    QString TableName() const { return QStringLiteral("setup"); }
    // Why the last open failed, in words for the user.
    QString ErrorText() const { return m_ErrorText; }

private:
    sqlite3* m_Db = nullptr;
    QString m_FileName;
    QString m_ErrorText;
};
