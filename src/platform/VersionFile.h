// The version file fetched from the update server ("trelvik.inf" in the settings folder): read once, then deleted.
#pragma once

#include <QString>

#include <optional>

inline const QString VersionFileName = QStringLiteral("trelvik.inf");
// The most a version file may hold: it carries one short key, so anything larger is no version file.
constexpr qint64 MaxVersionFileBytes = 64 * 1024;

// The text of section "update", key "newversion" of the INI file `path` (empty when the key is missing); none when
// the file does not exist. The file is deleted after it is read, whatever it held, so it never stays on disk. A file
// that is no INI text is refused whole: the version is empty and `refusal` names the file and the reason (empty
// otherwise).
std::optional<QString> ReadVersionFile(const QString& path, QString* refusal = nullptr);

class IniFile;
// Refuses a fetched version file or update description that is no such file: one holding a NUL character (binary
// data) or without the section "update" (a captive portal's login page, a server's error page). Read as empty, such a
// reply would report "no new version" when nothing about versions was learnt. A file with the section but without
// "newversion" is a version file all the same, whose version reads as 0.
void RefuseNoUpdateFile(IniFile& ini);
