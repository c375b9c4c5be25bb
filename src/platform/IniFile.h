// INI files with the Windows profile semantics the program's settings files rely on.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// One INI file held in memory as its lines, so that writing keeps every line it does not
// touch (comments, unknown keys and sections, the case of existing keys).
//
// Reading follows the Windows profile rules: section and key names match without regard
// to case; names and values are trimmed; a value enclosed in one pair of matching double or
// single quotes loses them; there are no inline comments; lines starting with ";" are
// comments; lines without "=" and keys before the first section are ignored; the first of
// duplicate keys (across repeated sections of one name too) wins. A missing key gives the
// default, a present empty value gives "".
//
// Writing changes the lines in memory; `UpdateFile` writes the whole file atomically
// (temporary file and rename) and says whether that worked. The destructor writes pending
// changes as a last resort, but callers that care about failures call `UpdateFile`.
class IniFile
{
public:
    // Loads `fileName` when it exists; a missing or unreadable file gives an empty one.
    explicit IniFile(QString fileName);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    IniFile(IniFile&&) noexcept = default; // the moved-from file has no name and writes nothing

    const QString& FileName() const { return m_FileName; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Integers as Delphi reads them: optional sign, decimal or "$"/"0x" hexadecimal,
    // 32 bits; anything else gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Booleans are integers: any non-zero value is true; an unreadable value gives the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // Every key of a section with the value ReadString gives for it, found in one pass over the file: the keys
    // case-folded (QString::toCaseFolded), the first of duplicates winning. For readers that look up many keys.
    QHash<QString, QString> SectionValues(const QString& section) const;
    // Writes many keys of one section in one pass, with the same result as WriteString for each in turn.
    void WriteStrings(const QString& section, const QList<std::pair<QString, QString>>& values);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // Key names of a section in file order, each once (first spelling), repeated sections joined.
    QStringList ReadSection(const QString& section) const;
    // Section names in file order, each once.
    QStringList ReadSections() const;
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    // True when changes are waiting to be written.
    bool Modified() const { return m_Modified; }
    // Writes the whole file atomically (UTF-8, the line ends it was read with). On failure the
    // old file stays as it was, false is returned and `error` says why.
    bool UpdateFile(QString* error = nullptr);

    // The text the file would be written as.
    QByteArray ToBytes() const;
    // Replaces the content by `data` (UTF-8, or Windows-1252 when not valid UTF-8; BOM and
    // CRLF tolerated). Used by the constructor; handy for tests.
    void LoadFromBytes(const QByteArray& data);

    // Delphi's StrToIntDef rules; returns false for text that is no 32-bit integer.
    static bool ParseInteger(const QString& text, int* value);

private:
    struct Found
    {
        int line = -1; // index into m_Lines of the key line, -1 when absent
        QString value; // trimmed value text, quotes not yet removed
    };
    Found FindKey(const QString& section, const QString& key) const;

    QString m_FileName;
    QStringList m_Lines;
    bool m_Crlf = false; // the file was read with CRLF line ends
    bool m_Modified = false;
};
