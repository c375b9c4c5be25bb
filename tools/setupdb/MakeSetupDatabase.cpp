// Build-time tool: writes the empty setup database (an SQLite file with the table "setup") that ships with the program.
#include <cstdio>
#include <sqlite3.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    std::remove(path); // always a fresh file, never a half-updated one
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s: %s\n", path, db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return 1;
    }
    // One row per stored setup value: which sheet it came from, the field and its text.
    const char* schema = "PRAGMA user_version = 1;"
                         "CREATE TABLE setup ("
                         " id INTEGER PRIMARY KEY,"
                         " sheet TEXT NOT NULL DEFAULT '',"
                         " field TEXT NOT NULL,"
                         " value TEXT NOT NULL DEFAULT '',"
                         " changed TEXT NOT NULL DEFAULT '');";
    char* error = nullptr;
    if (sqlite3_exec(db, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "cannot write %s: %s\n", path, error ? error : "unknown error");
        sqlite3_free(error);
        sqlite3_close(db);
        std::remove(path);
        return 1;
    }
    if (sqlite3_close(db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot close %s\n", path);
        return 1;
    }
    return 0;
}
