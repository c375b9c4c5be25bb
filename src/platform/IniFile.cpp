// INI files with Windows profile semantics, held as lines and written atomically.
#include "platform/IniFile.h"

#include "model/files/AtomicFile.h"
#include "model/text/NumberText.h"

#include <QFile>
#include <QStringDecoder>

namespace {

enum class LineKind { Other, Section, Key };

struct Parsed
{
    LineKind kind = LineKind::Other;
    QString name; // section or key name, trimmed
    QString value; // key value, trimmed
};

Parsed ParseLine(const QString& line)
{
    Parsed p;
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return p;
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close > 0) {
            p.kind = LineKind::Section;
            p.name = t.mid(1, close - 1).trimmed();
        }
        return p;
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return p;
    p.kind = LineKind::Key;
    p.name = t.left(eq).trimmed();
    p.value = t.mid(eq + 1).trimmed();
    if (p.name.isEmpty())
        p.kind = LineKind::Other;
    return p;
}

QString Unquote(const QString& value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// Windows-1252 code points of the bytes 0x80..0x9F (undefined bytes map to themselves).
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeText(QByteArray data)
{
    // Every leading mark goes: one kept would be written as the file's mark and dropped on the next read.
    while (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(data.size());
    for (const char c : std::as_const(data)) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

} // namespace

IniFile::IniFile(QString fileName) : m_FileName(std::move(fileName))
{
    QFile file(m_FileName);
    if (!m_FileName.isEmpty() && file.open(QIODevice::ReadOnly))
        LoadFromBytes(file.readAll());
}

IniFile::~IniFile()
{
    if (m_Modified && !m_FileName.isEmpty())
        UpdateFile();
}

void IniFile::LoadFromBytes(const QByteArray& data)
{
    const QString text = DecodeText(data);
    m_Crlf = text.contains(QStringLiteral("\r\n"));
    m_Lines = text.split(u'\n');
    // Every carriage return at a line's end goes (they are white space to the reader): one kept
    // would be written before "\n" and make the file read as a CRLF file the next time.
    for (QString& line : m_Lines) {
        while (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!m_Lines.isEmpty() && m_Lines.back().isEmpty())
        m_Lines.removeLast();
    m_Modified = false;
}

QByteArray IniFile::ToBytes() const
{
    const QString eol = m_Crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString& line : m_Lines) {
        text += line;
        text += eol;
    }
    return text.toUtf8();
}

bool IniFile::UpdateFile(QString* error)
{
    if (m_FileName.isEmpty()) {
        if (error)
            *error = QStringLiteral("The INI file has no name");
        return false;
    }
    if (!SaveFileAtomic(m_FileName, ToBytes(), error))
        return false;
    m_Modified = false;
    return true;
}

IniFile::Found IniFile::FindKey(const QString& section, const QString& key) const
{
    Found found;
    bool inSection = false;
    const QString wantedKey = key.trimmed();
    const QString wantedSection = section.trimmed();
    for (int i = 0; i < m_Lines.size(); ++i) {
        const Parsed p = ParseLine(m_Lines[i]);
        if (p.kind == LineKind::Section)
            inSection = p.name.compare(wantedSection, Qt::CaseInsensitive) == 0;
        else if (p.kind == LineKind::Key && inSection && p.name.compare(wantedKey, Qt::CaseInsensitive) == 0) {
            found.line = i;
            found.value = p.value;
            return found;
        }
    }
    return found;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Found f = FindKey(section, key);
    return f.line < 0 ? defaultValue : Unquote(f.value);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const Found f = FindKey(section, key);
    int value = 0;
    if (f.line < 0 || !ParseInteger(Unquote(f.value), &value))
        return defaultValue;
    return value;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::ParseInteger(const QString& text, int* value)
{
    // Integers as the program has always read them: sign, decimal, "$" or "0x" hex, 32 bits.
    int32_t parsed = 0;
    if (!TryStrToInt(text.trimmed(), &parsed))
        return false;
    *value = parsed;
    return true;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    // Values are stored on one line; line breaks would split the entry.
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');

    int firstHeader = -1; // first header of the section
    int insertAfter = -1; // last key line (or the header) of that first section block
    bool inSection = false;
    bool inFirstBlock = false;
    for (int i = 0; i < m_Lines.size(); ++i) {
        const Parsed p = ParseLine(m_Lines[i]);
        if (p.kind == LineKind::Section) {
            inSection = p.name.compare(wantedSection, Qt::CaseInsensitive) == 0;
            inFirstBlock = inSection && firstHeader < 0;
            if (inFirstBlock) {
                firstHeader = i;
                insertAfter = i;
            }
        } else if (p.kind == LineKind::Key && inSection) {
            if (p.name.compare(wantedKey, Qt::CaseInsensitive) == 0) {
                const QString newLine = p.name + u'=' + clean;
                if (m_Lines[i] != newLine) {
                    m_Lines[i] = newLine;
                    m_Modified = true;
                }
                return;
            }
            if (inFirstBlock)
                insertAfter = i;
        }
    }
    if (firstHeader >= 0) {
        m_Lines.insert(insertAfter + 1, wantedKey + u'=' + clean);
    } else {
        m_Lines.append(u'[' + wantedSection + u']');
        m_Lines.append(wantedKey + u'=' + clean);
    }
    m_Modified = true;
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::SectionExists(const QString& section) const
{
    const QString wanted = section.trimmed();
    for (const QString& line : m_Lines) {
        const Parsed p = ParseLine(line);
        if (p.kind == LineKind::Section && p.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    return FindKey(section, key).line >= 0;
}

QStringList IniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    bool inSection = false;
    const QString wanted = section.trimmed();
    for (const QString& line : m_Lines) {
        const Parsed p = ParseLine(line);
        if (p.kind == LineKind::Section)
            inSection = p.name.compare(wanted, Qt::CaseInsensitive) == 0;
        else if (p.kind == LineKind::Key && inSection && !keys.contains(p.name, Qt::CaseInsensitive))
            keys.append(p.name);
    }
    return keys;
}

QStringList IniFile::ReadSections() const
{
    QStringList sections;
    for (const QString& line : m_Lines) {
        const Parsed p = ParseLine(line);
        if (p.kind == LineKind::Section && !sections.contains(p.name, Qt::CaseInsensitive))
            sections.append(p.name);
    }
    return sections;
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    // Removes every copy so that a later duplicate does not surface as the value.
    for (Found f = FindKey(section, key); f.line >= 0; f = FindKey(section, key)) {
        m_Lines.removeAt(f.line);
        m_Modified = true;
    }
}

void IniFile::EraseSection(const QString& section)
{
    const QString wanted = section.trimmed();
    bool inSection = false;
    QStringList kept;
    for (const QString& line : std::as_const(m_Lines)) {
        const Parsed p = ParseLine(line);
        if (p.kind == LineKind::Section)
            inSection = p.name.compare(wanted, Qt::CaseInsensitive) == 0;
        if (inSection)
            m_Modified = true;
        else
            kept.append(line);
    }
    m_Lines = kept;
}
