// INI files with the Windows profile semantics the program's settings files rely on.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>
#include <utility>

// One INI file held in memory as its lines, so that writing keeps every line it does not
// touch (comments, unknown keys and sections, duplicates, the case of existing keys, each
// line's own line end).
//
// Reading follows the Windows profile rules: section and key names match without regard
// to case; names and values are trimmed; a value enclosed in one pair of matching double or
// single quotes loses them; there are no inline comments; lines starting with ";" are
// comments; lines without "=" and keys before the first section are ignored; the first of
// duplicate keys (across repeated sections of one name too) wins. A missing key gives the
// default, a present empty value gives "". A value that starts or ends with a blank or a
// quote is written inside one extra pair of double quotes, which the reader (and Windows'
// own) strips again, so that such a value reads back as it was written instead of losing its
// blanks or its own quotes.
//
// The sections and keys are indexed when the file is loaded and kept up to date by every
// change, so a look-up costs the same in a file of ten keys as in one of ten thousand.
//
// The file is written as Windows writes INI files, in Windows-1252, so that the program's
// files read the same on the Western European Windows machines its users share them with.
// A text Windows-1252 cannot hold (or whose Windows-1252 bytes would read back as other
// text) makes that one file be written as UTF-8, which the reader tells apart, so that no
// character is lost. The reader decodes each line on its own: a line that is valid UTF-8 as
// UTF-8, any other as Windows-1252, so that one stray Windows-1252 byte in a UTF-8 file
// garbles only its own line. In a file that mixes both, a line the program did not change is
// written back as the bytes it was read from, so a save never re-encodes (and so never
// garbles) text whose encoding was a guess. A file in UTF-16 with its byte order mark (Notepad's "Unicode", which
// Windows profile reads accept) is read as such and written back in the same form, so that
// it stays readable wherever it came from. A line ends at CR LF, at LF alone, or at a CR
// alone (old Macintosh files). Lines keep the ends they were read with; new lines take the
// file's ends, and a new file has Windows line ends (CR LF).
//
// A file that is not INI text is refused whole: larger than kMaxFileSize, UTF-16 cut in the
// middle of a character or holding half a surrogate pair, or something at the path that
// cannot be read as a file. A refused file reads as empty, `Refusal` says why, and it is
// never written over.
//
// Writing changes the lines in memory; `UpdateFile` writes the whole file atomically
// (temporary file and rename) and says whether that worked. It never writes a file larger
// than kMaxFileSize, which the next read would refuse whole. The destructor writes pending
// changes as a last resort, but callers that care about failures call `UpdateFile`.
class IniFile
{
public:
    // Larger than any settings, language, layout or template file: larger files are refused.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024; // bytes

    // How the file's text is written: Windows-1252 (UTF-8 when Windows-1252 cannot hold it), or
    // UTF-16 with its byte order mark, as it was read.
    enum class Encoding { Windows, Utf16LE, Utf16BE };

    // Loads `fileName` when it exists; a missing file gives an empty one, a refused one an empty
    // one with its `Refusal`.
    explicit IniFile(QString fileName);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    IniFile(IniFile&&) noexcept = default; // the moved-from file has no name and writes nothing

    const QString& FileName() const { return m_FileName; }
    Encoding TextEncoding() const { return m_Encoding; }

    // Why the file or bytes were refused ("it is larger than 16 MB ..."), or empty when they were read.
    const QString& Refusal() const { return m_Refusal; }
    bool Refused() const { return !m_Refusal.isEmpty(); }
    // The refusal as a sentence naming the file, or empty when nothing was refused.
    QString RefusalText() const;

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Integers as Delphi reads them: optional sign, decimal or "$"/"0x" hexadecimal,
    // 32 bits; anything else gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Booleans are integers: any non-zero value is true; an unreadable value gives the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // A key that is there keeps its line (untouched when it reads as `value` already); a new
    // key goes after the last key of the first block of its section; a new section at the end.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // Every key of a section with the value ReadString gives for it: the keys case-folded
    // (QString::toCaseFolded), the first of duplicates winning. For readers that look up many keys.
    QHash<QString, QString> SectionValues(const QString& section) const;
    // Writes many keys of one section, with the same result as WriteString for each in turn.
    void WriteStrings(const QString& section, const QList<std::pair<QString, QString>>& values);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // Key names of a section in file order, each once (first spelling), repeated sections joined.
    QStringList ReadSection(const QString& section) const;
    // Section names in file order, each once (first spelling).
    QStringList ReadSections() const;
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);
    // Empties the file, for a writer that writes it anew; the line ends it was read with stay.
    void Clear();

    // True when changes are waiting to be written.
    bool Modified() const { return m_Modified; }
    // Writes the whole file atomically (see ToBytes). On failure the old file stays as it was,
    // false is returned and `error` says why.
    bool UpdateFile(QString* error = nullptr);

    // The text of the file: every line with its line end.
    QString ToText() const;
    // The bytes the file would be written as: UTF-16 as it was read, else Windows-1252, or UTF-8
    // when Windows-1252 cannot hold the text.
    QByteArray ToBytes() const;
    // Replaces the content by `data`: UTF-16 after its byte order mark, else UTF-8 when valid
    // UTF-8 (a leading mark tolerated), else Windows-1252. Data that is refused leaves the file
    // empty and answers false (`Refusal` says why). Used by the constructor and by readers that
    // read the bytes themselves.
    bool LoadFromBytes(const QByteArray& data);

    // Refuses the file read for a reason its reader found ("it has no [update] section"): it then reads as empty,
    // `Refusal` gives the reason, and it is never written over.
    void Refuse(const QString& reason);
    // Refuses the file read when its text holds a NUL character, which never stands in text: the file is binary data
    // or damaged. For the files whose readers name a refused file; returns whether it refused.
    bool RefuseBinaryData();

    // Delphi's StrToIntDef rules; returns false for text that is no 32-bit integer.
    static bool ParseInteger(const QString& text, int* value);

private:
    struct Line
    {
        QString text; // without its line end
        int returns = 0; // carriage returns in the line end (before its "\n" when it has one)
        bool feed = true; // the line end has a "\n": false for a carriage return alone
        // Where the bytes the line was read from lie in m_Raw (without the line end); -1 for a line the program
        // wrote or changed, and for files that are not of mixed encodings, which are written from their text.
        qsizetype rawAt = -1;
        qsizetype rawSize = 0;
    };
    // A section header and the lines up to the next header; the first block holds the lines
    // before any header and has none.
    struct Block
    {
        QList<Line> lines; // lines[0] is the header, but in the first block
        qsizetype lastKey = 0; // index of the block's last key line, else of its header
    };
    // A case-folded section or key name. Its hash is a plain one, several times cheaper than Qt's seeded string
    // hash, which made up most of the cost of indexing and reading a file.
    struct Name
    {
        QString folded;
        bool operator==(const Name&) const = default;
        friend size_t qHash(const Name& name, size_t seed) noexcept
        {
            const std::u16string_view text(reinterpret_cast<const char16_t*>(name.folded.utf16()),
                                           size_t(name.folded.size()));
            return std::hash<std::u16string_view>{}(text) ^ seed;
        }
    };
    struct KeyAt
    {
        qsizetype block = 0;
        qsizetype line = 0;
    };
    // One section name, over every block headed by it.
    struct Section
    {
        QString name; // first spelling
        QList<qsizetype> blocks; // in file order
        QHash<Name, KeyAt> keys; // its first line of each key
        QStringList keyNames; // first spellings, in file order
    };

    void Build(const QList<Line>& lines);
    void Rebuild();
    void IndexSection(qsizetype section);
    const Section* FindSection(const QString& section) const;
    const Line* FindLine(const QString& section, const QString& key) const;
    QList<Line> AllLines() const;
    Line NewLine(QString text) const { return Line{std::move(text), m_Returns, m_Feed}; }

    void SplitLines(const QString& text, QList<Line>* lines);
    void SplitBytes(const QByteArray& bytes, QList<Line>* lines);
    void TakeLineEnd(const Line& line, bool* styleTaken);
    QByteArray EncodeLines() const;

    QString m_FileName;
    QByteArray m_Raw; // the bytes of a file of mixed encodings, which its untouched lines are written as
    QList<Block> m_Blocks;
    QList<Section> m_Sections; // in file order
    QHash<Name, qsizetype> m_SectionAt; // index into m_Sections
    int m_Returns = 1; // the line end of new lines: one carriage return (CR LF, CR) or none (LF)
    bool m_Feed = true; // whether the line end of new lines has a "\n"
    Encoding m_Encoding = Encoding::Windows;
    bool m_Modified = false;
    QString m_Refusal; // why the file was not read; a refused file is never written over
};
