// INI files with Windows profile semantics, held as indexed lines and written atomically.
#include "platform/IniFile.h"

#include "model/files/AtomicFile.h"
#include "model/files/BoundedRead.h"
#include "model/text/NumberText.h"
#include "model/text/Tr.h"
#include "model/text/Win1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

enum class LineKind { Other, Section, Key };

// One line as the reader takes it; the names and the value are views into the line.
struct Parsed
{
    LineKind kind = LineKind::Other;
    QStringView name; // section or key name, trimmed
    QStringView value; // key value, trimmed
};

Parsed ParseLine(QStringView line)
{
    Parsed p;
    const QStringView t = line.trimmed();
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
    p.name = t.left(eq).trimmed();
    p.value = t.mid(eq + 1).trimmed();
    if (!p.name.isEmpty())
        p.kind = LineKind::Key;
    return p;
}

// The name as the index keeps it: QString::toCaseFolded, done here for ASCII names, which settings files mostly
// hold, at a fraction of its cost.
QString Fold(QStringView name)
{
    const qsizetype size = name.size();
    QString folded(size, Qt::Uninitialized);
    const char16_t* in = name.utf16();
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c >= 0x80)
            return name.toString().toCaseFolded();
        out[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return folded;
}

// Whether `line` reads as the key whose case-folded name is `folded`.
bool IsKeyLine(const QString& line, const QString& folded)
{
    const Parsed p = ParseLine(line);
    return p.kind == LineKind::Key && Fold(p.name) == folded;
}

QString Unquote(QStringView value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2).toString();
    }
    return value.toString();
}

// Names and values are stored on one line; line breaks would split the entry.
QString OneLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

// A value as its line holds it. The reader trims blanks and strips one pair of matching quotes, so a value that starts
// or ends with a blank or a quote goes inside one more pair of double quotes: without them an indented line would lose
// its indent and "\"Rotax\"" its quotes on the next read, here and in Windows' own reader alike.
QString ValueText(const QString& value)
{
    const auto edge = [](QChar c) { return c.isSpace() || c == u'"' || c == u'\''; };
    if (value.isEmpty() || !(edge(value.front()) || edge(value.back())))
        return value;
    return u'"' + value + u'"';
}

QString Folded(const QString& name)
{
    return Fold(QStringView(name).trimmed());
}

// One line of a file, found in its text or bytes: where its content lies and how it ends.
struct Span
{
    qsizetype start = 0;
    qsizetype size = 0;
    int returns = -1; // carriage returns in the line end (before its "\n" when it has one); -1: no line end
    bool feed = true; // the line end has a "\n"
};

// The lines of `text` (a QStringView or QByteArrayView). A line ends at CR LF, at LF alone, or at a CR alone.
template <typename View>
QList<Span> SplitSpans(View text)
{
    QList<Span> spans;
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        Span span{start, end - start, -1, true};
        if (end == size) {
            spans.append(span);
            break;
        }
        // Carriage returns before a "\n" belong to its line end (CR LF, or the doubled CR some editors leave); a
        // carriage return without one ends the line by itself, as in old Macintosh files.
        qsizetype run = end;
        while (run < size && text[run] == u'\r')
            ++run;
        if (run < size && text[run] == u'\n') {
            span.returns = int(run - end); // none for "\n" alone
            start = run + 1;
        } else {
            span.returns = 1;
            span.feed = false;
            start = end + 1;
        }
        spans.append(span);
    }
    return spans;
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The text of UTF-16 bytes that follow their byte order mark, or the reason they are no UTF-16 text.
std::optional<QString> DecodeUtf16(QByteArrayView bytes, bool bigEndian, QString* why)
{
    if (bytes.size() % 2 != 0) {
        *why = Tr("its UTF-16 text ends in the middle of a character");
        return std::nullopt;
    }
    const qsizetype size = bytes.size() / 2;
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned first = in[2 * i], second = in[2 * i + 1];
        out[i] = char16_t(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    // Half a surrogate pair is no character: text with one is damaged, and no writer could write it back as read.
    for (qsizetype i = 0; i < size; ++i) {
        const bool paired = IsHighSurrogate(out[i]) ? i + 1 < size && IsLowSurrogate(out[i + 1])
                                                    : !IsLowSurrogate(out[i]);
        if (!paired) {
            *why = Tr("its UTF-16 text holds half a surrogate pair at character %1").arg(i + 1);
            return std::nullopt;
        }
        if (IsHighSurrogate(out[i]))
            ++i;
    }
    // Every leading mark goes, as in the other encodings: the writer writes one.
    qsizetype marks = 0;
    while (marks < size && out[marks] == 0xFEFF)
        ++marks;
    text.remove(0, marks);
    return text;
}

QByteArray EncodeUtf16(const QString& text, bool bigEndian)
{
    QByteArray bytes;
    bytes.reserve(2 * (text.size() + 1));
    const auto put = [&](char16_t c) {
        const char high = char(c >> 8), low = char(c & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    };
    put(0xFEFF);
    for (const QChar c : text)
        put(c.unicode());
    return bytes;
}

QString TooLarge()
{
    return Tr("it is larger than %1 MB, more than any settings file holds")
        .arg(IniFile::kMaxFileSize / (1024 * 1024));
}

// Whether Windows-1252 holds the line and its bytes read back as it: bytes beyond ASCII that are also valid UTF-8 are
// read as UTF-8, which would be other text (a leading byte order mark among them, which would be dropped).
bool ReadsBackAsWin1252(const QString& line)
{
    if (std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return true;
    if (!FitsWin1252(line))
        return false;
    const QByteArray bytes = ToWin1252(line);
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return (c & 0x80) == 0; });
    return ascii || !bytes.isValidUtf8();
}

} // namespace

IniFile::IniFile(QString fileName) : m_FileName(std::move(fileName))
{
    m_Blocks.append(Block{});
    if (m_FileName.isEmpty())
        return;
    const QFileInfo info(m_FileName);
    if (!info.exists() && !info.isSymLink())
        return; // a new file
    // Something is there: only a regular file that reads whole is taken. Anything else (a folder, a pipe that
    // would block, a file that cannot be opened or fails while read, one too large) reads as empty and is never
    // written over, so its keys are not replaced by the few this program writes.
    if (!info.isFile()) {
        Refuse(Tr("it is not a file"));
        return;
    }
    if (info.size() > kMaxFileSize) {
        Refuse(TooLarge());
        return;
    }
    QFile file(m_FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Refuse(Tr("it cannot be opened (%1)").arg(file.errorString()));
        return;
    }
    const QByteArray bytes = ReadAtMost(file, kMaxFileSize); // a file that grew since is still bounded
    if (file.error() != QFileDevice::NoError) {
        Refuse(Tr("reading it failed (%1)").arg(file.errorString()));
        return;
    }
    LoadFromBytes(bytes);
}

IniFile::~IniFile()
{
    if (m_Modified && !m_FileName.isEmpty() && !Refused())
        UpdateFile();
}

void IniFile::Refuse(const QString& reason)
{
    Build({});
    m_Raw.clear();
    m_Refusal = reason;
    m_Modified = false;
}

QString IniFile::RefusalText() const
{
    if (!Refused())
        return QString();
    if (m_FileName.isEmpty())
        return Tr("The text was not read: %1.").arg(m_Refusal);
    return Tr("The file \"%1\" was not read: %2.").arg(m_FileName, m_Refusal);
}

bool IniFile::LoadFromBytes(const QByteArray& data)
{
    m_Refusal.clear();
    m_Raw.clear();
    m_Encoding = Encoding::Windows;
    m_Returns = 1;
    m_Feed = true;
    if (data.size() > kMaxFileSize) {
        Refuse(TooLarge());
        return false;
    }
    QList<Line> lines;
    const bool little = data.startsWith("\xFF\xFE"), big = data.startsWith("\xFE\xFF");
    if (little || big) {
        QString why;
        std::optional<QString> decoded = DecodeUtf16(QByteArrayView(data).sliced(2), big, &why);
        if (!decoded) {
            Refuse(why);
            return false;
        }
        m_Encoding = big ? Encoding::Utf16BE : Encoding::Utf16LE;
        SplitLines(*decoded, &lines);
    } else {
        SplitBytes(data, &lines);
    }
    if (!lines.isEmpty() && lines.back().returns < 0) { // a last line without its end (never empty)
        lines.back().returns = m_Returns;
        lines.back().feed = m_Feed;
    }
    Build(lines);
    m_Modified = false;
    return true;
}

void IniFile::TakeLineEnd(const Line& line, bool* styleTaken)
{
    // The first line end is the file's, which new lines take.
    if (*styleTaken || line.returns < 0)
        return;
    m_Returns = line.returns > 0 ? 1 : 0;
    m_Feed = line.feed;
    *styleTaken = true;
}

void IniFile::SplitLines(const QString& text, QList<Line>* lines)
{
    bool styleTaken = false;
    const QList<Span> spans = SplitSpans(QStringView(text));
    lines->reserve(spans.size());
    for (const Span& span : spans) {
        lines->append(Line{text.mid(span.start, span.size), span.returns, span.feed});
        TakeLineEnd(lines->back(), &styleTaken);
    }
}

void IniFile::SplitBytes(const QByteArray& bytes, QList<Line>* lines)
{
    const QByteArrayView data(bytes);
    // Every leading mark goes: one kept would be written as the file's mark and dropped on the next read.
    qsizetype offset = 0;
    while (data.sliced(offset).startsWith("\xEF\xBB\xBF"))
        offset += 3;
    bool styleTaken = false;
    bool utf8Lines = false, otherLines = false; // lines beyond ASCII read as UTF-8, lines read as Windows-1252
    const QList<Span> spans = SplitSpans(data.sliced(offset));
    lines->reserve(spans.size());
    for (const Span& span : spans) {
        const qsizetype at = offset + span.start;
        const QByteArrayView line = data.sliced(at, span.size);
        const bool utf8 = line.isValidUtf8();
        lines->append(Line{utf8 ? QString::fromUtf8(line) : FromWin1252(line.data(), line.size()), span.returns,
                           span.feed, at, span.size});
        utf8Lines = utf8Lines || (utf8 && std::any_of(line.begin(), line.end(), [](char c) { return c & 0x80; }));
        otherLines = otherLines || !utf8;
        TakeLineEnd(lines->back(), &styleTaken);
    }
    // In a file that mixes both, a line's encoding is a guess (Windows-1252 bytes such as "Ã©" are valid UTF-8 too),
    // so each line keeps the bytes it was read from until the program changes it: re-encoded, a guess taken wrongly
    // would change the line for every other reader of the file. A file in one encoding is written as any text the
    // program writes.
    if (utf8Lines && otherLines) {
        m_Raw = bytes; // shared, not copied
        return;
    }
    for (Line& line : *lines)
        line.rawAt = -1;
}

QList<IniFile::Line> IniFile::AllLines() const
{
    QList<Line> lines;
    for (const Block& block : m_Blocks)
        lines += block.lines;
    return lines;
}

void IniFile::Build(const QList<Line>& lines)
{
    m_Blocks.clear();
    m_Sections.clear();
    m_SectionAt.clear();
    m_Blocks.append(Block{});
    qsizetype current = -1; // the section of the current block; none before the first header
    for (const Line& line : lines) {
        const Parsed p = ParseLine(line.text);
        if (p.kind == LineKind::Section) {
            Name folded{Fold(p.name)};
            current = m_SectionAt.value(folded, -1);
            if (current < 0) {
                current = m_Sections.size();
                m_SectionAt.insert(std::move(folded), current);
                m_Sections.append(Section{p.name.toString(), {}, {}, {}});
            }
            m_Sections[current].blocks.append(m_Blocks.size());
            m_Blocks.append(Block{});
        }
        Block& block = m_Blocks.back();
        block.lines.append(line);
        if (p.kind == LineKind::Key && current >= 0) {
            block.lastKey = block.lines.size() - 1;
            Section& section = m_Sections[current];
            Name folded{Fold(p.name)};
            if (!section.keys.contains(folded)) { // the first of duplicates wins
                section.keys.insert(std::move(folded), KeyAt{m_Blocks.size() - 1, block.lastKey});
                section.keyNames.append(p.name.toString());
            }
        }
    }
}

void IniFile::Rebuild()
{
    Build(AllLines());
}

void IniFile::IndexSection(qsizetype s)
{
    Section& section = m_Sections[s];
    section.keys.clear();
    section.keyNames.clear();
    for (const qsizetype b : std::as_const(section.blocks)) {
        Block& block = m_Blocks[b];
        block.lastKey = 0;
        for (qsizetype i = 1; i < block.lines.size(); ++i) {
            const Parsed p = ParseLine(block.lines[i].text);
            if (p.kind != LineKind::Key)
                continue;
            block.lastKey = i;
            Name folded{Fold(p.name)};
            if (!section.keys.contains(folded)) { // the first of duplicates wins
                section.keys.insert(std::move(folded), KeyAt{b, i});
                section.keyNames.append(p.name.toString());
            }
        }
    }
}

QString IniFile::ToText() const
{
    QString text;
    for (const Block& block : m_Blocks) {
        for (const Line& line : block.lines) {
            text += line.text;
            for (int r = 0; r < line.returns; ++r)
                text += u'\r';
            if (line.feed)
                text += u'\n';
        }
    }
    return text;
}

QByteArray IniFile::ToBytes() const
{
    switch (m_Encoding) {
    case Encoding::Utf16LE: return EncodeUtf16(ToText(), false);
    case Encoding::Utf16BE: return EncodeUtf16(ToText(), true);
    case Encoding::Windows: break;
    }
    return EncodeLines();
}

QByteArray IniFile::EncodeLines() const
{
    // The lines the program wrote (and every line of a file in one encoding) are written in one encoding: Windows-1252
    // when it holds each of them and each reads back as itself, else UTF-8.
    bool windows = true;
    for (const Block& block : m_Blocks)
        for (const Line& line : block.lines)
            windows = windows && (line.rawAt >= 0 || ReadsBackAsWin1252(line.text));
    QByteArray bytes;
    bytes.reserve(m_Raw.size());
    for (const Block& block : m_Blocks) {
        for (const Line& line : block.lines) {
            if (line.rawAt >= 0)
                bytes.append(m_Raw.constData() + line.rawAt, line.rawSize);
            else
                bytes += windows ? ToWin1252(line.text) : line.text.toUtf8();
            bytes.append(line.returns, '\r');
            if (line.feed)
                bytes += '\n';
        }
    }
    // A first line whose bytes begin as a UTF-16 byte order mark does ("þÿ", "ÿþ": Windows-1252 "þÿ" and
    // "ÿþ", read from after a UTF-8 mark) would make the next read take the file for UTF-16 and refuse it, and every
    // key would be lost. A UTF-8 mark before them, which the reader drops, keeps them the first line's text.
    if (bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE"))
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

bool IniFile::RefuseBinaryData()
{
    for (const Block& block : std::as_const(m_Blocks)) {
        for (const Line& line : block.lines) {
            if (line.text.contains(QChar(0))) {
                Refuse(Tr("it holds binary data, not text"));
                return true;
            }
        }
    }
    return false;
}

bool IniFile::UpdateFile(QString* error)
{
    if (m_FileName.isEmpty()) {
        if (error)
            *error = Tr("The INI file has no name");
        return false;
    }
    if (Refused()) {
        if (error)
            *error = Tr("The file \"%1\" was not read (%2), so it was not written over")
                         .arg(m_FileName, m_Refusal);
        return false;
    }
    // A file the reader refuses would be lost with every key in it at the next read: the file stays as it was.
    const QByteArray bytes = ToBytes();
    if (bytes.size() > kMaxFileSize) {
        if (error)
            *error = Tr("The file \"%1\" was not written: it would be larger than %2 MB and could not be read again")
                         .arg(m_FileName, QString::number(kMaxFileSize / (1024 * 1024)));
        return false;
    }
    if (!SaveFileAtomic(m_FileName, bytes, error))
        return false;
    m_Modified = false;
    return true;
}

const IniFile::Section* IniFile::FindSection(const QString& section) const
{
    const auto at = m_SectionAt.constFind(Name{Folded(section)});
    return at == m_SectionAt.cend() ? nullptr : &m_Sections[*at];
}

const IniFile::Line* IniFile::FindLine(const QString& section, const QString& key) const
{
    const Section* s = FindSection(section);
    if (!s)
        return nullptr;
    const auto at = s->keys.constFind(Name{Folded(key)});
    return at == s->keys.cend() ? nullptr : &m_Blocks[at->block].lines[at->line];
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Line* line = FindLine(section, key);
    return line ? Unquote(ParseLine(line->text).value) : defaultValue;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const Line* line = FindLine(section, key);
    int value = 0;
    if (!line || !ParseInteger(Unquote(ParseLine(line->text).value), &value))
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
    const QString wantedSection = OneLine(section).trimmed();
    const QString wantedKey = OneLine(key).trimmed();
    const Name foldedKey{Fold(wantedKey)};
    const QString clean = OneLine(value);
    const QString newLine = wantedKey + u'=' + ValueText(clean);

    const auto at = m_SectionAt.constFind(Name{Fold(wantedSection)});
    if (at == m_SectionAt.cend()) {
        const QString header = u'[' + wantedSection + u']';
        Block block;
        block.lines = {NewLine(header), NewLine(newLine)};
        m_Blocks.append(block);
        m_Modified = true;
        const Parsed p = ParseLine(header);
        if (p.kind == LineKind::Section && Fold(p.name) == Fold(wantedSection)
            && IsKeyLine(newLine, foldedKey.folded)) {
            m_SectionAt.insert(Name{Fold(p.name)}, m_Sections.size());
            m_Sections.append(Section{p.name.toString(), {m_Blocks.size() - 1}, {}, {}});
            IndexSection(m_Sections.size() - 1);
        } else {
            Rebuild(); // a name a line cannot hold ("]", "=", a comment) reads as the file will
        }
        return;
    }
    Section& s = m_Sections[*at];
    if (const auto found = s.keys.constFind(foldedKey); found != s.keys.cend()) {
        // The key's own name stays; a line that reads as the value already stays as it is.
        Line& line = m_Blocks[found->block].lines[found->line];
        const Parsed p = ParseLine(line.text);
        if (const QString text = ValueText(clean); p.value != text) {
            line.text = p.name.toString() + u'=' + text;
            line.rawAt = -1; // written anew from its text
            m_Modified = true;
        }
        return;
    }
    const qsizetype b = s.blocks.front();
    Block& block = m_Blocks[b];
    block.lines.insert(block.lastKey + 1, NewLine(newLine));
    m_Modified = true;
    if (IsKeyLine(newLine, foldedKey.folded)) {
        // Only lines without keys follow the new one in its block: no key's place moves.
        ++block.lastKey;
        s.keys.insert(foldedKey, KeyAt{b, block.lastKey});
        if (s.blocks.size() == 1)
            s.keyNames.append(wantedKey);
        else
            IndexSection(*at); // the keys of the section's later blocks come after the new one
    } else {
        Rebuild(); // a key name the line cannot hold ("=" in it, a comment) reads as the file will
    }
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
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    return FindLine(section, key) != nullptr;
}

QHash<QString, QString> IniFile::SectionValues(const QString& section) const
{
    QHash<QString, QString> values;
    const Section* s = FindSection(section);
    if (!s)
        return values;
    values.reserve(s->keys.size());
    for (auto at = s->keys.cbegin(); at != s->keys.cend(); ++at)
        values.insert(at.key().folded, Unquote(ParseLine(m_Blocks[at->block].lines[at->line].text).value));
    return values;
}

void IniFile::WriteStrings(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    for (const auto& [key, value] : values)
        WriteString(section, key, value);
}

QStringList IniFile::ReadSection(const QString& section) const
{
    const Section* s = FindSection(section);
    return s ? s->keyNames : QStringList();
}

QStringList IniFile::ReadSections() const
{
    QStringList sections;
    sections.reserve(m_Sections.size());
    for (const Section& s : m_Sections)
        sections.append(s.name);
    return sections;
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    const auto at = m_SectionAt.constFind(Name{Folded(section)});
    if (at == m_SectionAt.cend())
        return;
    // Every copy goes, so that a later duplicate does not surface as the value.
    const QString folded = Folded(key);
    bool removed = false;
    for (const qsizetype b : std::as_const(m_Sections[*at].blocks)) {
        QList<Line>& lines = m_Blocks[b].lines;
        const qsizetype before = lines.size();
        lines.erase(std::remove_if(lines.begin() + 1, lines.end(),
                                   [&](const Line& line) { return IsKeyLine(line.text, folded); }),
                    lines.end());
        removed = removed || lines.size() != before;
    }
    if (removed) {
        IndexSection(*at);
        m_Modified = true;
    }
}

void IniFile::EraseSection(const QString& section)
{
    const Section* s = FindSection(section);
    if (!s)
        return;
    QList<bool> erased(m_Blocks.size(), false);
    for (const qsizetype b : s->blocks)
        erased[b] = true;
    QList<Line> kept;
    for (qsizetype b = 0; b < m_Blocks.size(); ++b)
        if (!erased[b])
            kept += m_Blocks[b].lines;
    Build(kept);
    m_Modified = true;
}

void IniFile::Clear()
{
    for (const Block& block : std::as_const(m_Blocks))
        m_Modified = m_Modified || !block.lines.isEmpty();
    Build({});
}
