// Opening and closing the setup database file.
#include "app/SetupDatabase.h"
#include "model/text/Tr.h"

#include <QFileInfo>
#include <sqlite3.h>

// Closing here releases the database file, including the exclusive lock that Open asks for,
// whenever the object is destroyed.
TSetupDatabase::~TSetupDatabase()
{
    Close();
}

TSetupDatabase::OpenResult TSetupDatabase::Open(const QString& fileName)
{
    // Any earlier connection is closed first. The file name is kept even when opening fails, so
    // FileName() names the last attempt and ErrorText() gives its reason.
    Close();
    m_ErrorText.clear();
    m_FileName = fileName;
    const QFileInfo info(fileName);
    if (!info.exists()) {
        m_ErrorText = Tr("Database file does not exist");
        return OpenResult::Missing;
    }
    // A path that exists but is a folder is reported as Unreadable, not as Missing.
    if (!info.isFile()) {
        m_ErrorText = Tr("The database \"%1\" is not a file.").arg(fileName);
        return OpenResult::Unreadable;
    }

    sqlite3* db = nullptr;
    // No SQLITE_OPEN_CREATE: a file that vanished meanwhile is reported, never made anew.
    const QByteArray path = fileName.toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // If the file disappears between the check above and the open, it is still reported as
    // Missing. SQLite may hand back a handle even when the open fails, so the handle is closed
    // here; closing a null handle does nothing.
    if (rc == SQLITE_CANTOPEN && !QFileInfo::exists(fileName)) {
        sqlite3_close(db);
        m_ErrorText = Tr("Database file does not exist");
        return OpenResult::Missing;
    }
    if (rc == SQLITE_OK) {
        // Only one user: take the file exclusively, as the program alone works on it.
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE;", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        // SQLite reads the file only when the first statement runs. This lookup therefore also
        // makes a file that is no SQLite database fail here, and that failure is reported below as
        // Unreadable.
        rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'setup'", -1, &stmt,
                                nullptr);
        bool hasTable = false;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            hasTable = rc == SQLITE_ROW;
            // A row means the table exists, and done means it does not. Both mean the query ran,
            // so rc is set to OK and only a real error reaches the report below.
            if (rc == SQLITE_ROW || rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc == SQLITE_OK && !hasTable) {
            m_ErrorText = Tr("The database \"%1\" has no table \"setup\".").arg(fileName);
            sqlite3_close(db);
            return OpenResult::Unreadable;
        }
    }
    if (rc != SQLITE_OK) {
        m_ErrorText = Tr("The database \"%1\" cannot be read: %2")
                          .arg(fileName, QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return OpenResult::Unreadable;
    }
    m_Db = db;
    return OpenResult::Opened;
}

void TSetupDatabase::Close()
{
    // Close can be called any number of times, because the pointer is reset after each close.
    if (m_Db) {
        sqlite3_close(m_Db);
        m_Db = nullptr;
    }
}
