// libFuzzer target: the INI reader on arbitrary bytes, every section and key read, written back out (in Windows-1252,
// UTF-8 or UTF-16 as read) and read again; edits and many keys written at once read as the file they write; bytes
// that are refused (damaged UTF-16) are refused whole, and such a file on disk is never written over.
// Covers: src/platform/IniFile.cpp
// Fuzz options: -max_len=8192
// (An INI file's branches all show in a few lines; the shipped language file, 48 KB, runs a few times a second
// under the fuzzer's tracing and is cut to its first 8 KB.)
#include "FuzzRequire.h"
#include "platform/IniFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Every section, key and value as read, in file order; each section's values as SectionValues gives them too.
QStringList Everything(const IniFile& ini)
{
    QStringList all;
    for (const QString& section : ini.ReadSections()) {
        all << QStringLiteral("[%1]").arg(section);
        const QStringList keys = ini.ReadSection(section);
        const QHash<QString, QString> values = ini.SectionValues(section);
        FuzzRequire(values.size() == keys.size(), "a section's values are its keys'");
        for (const QString& key : keys) {
            const QString value = ini.ReadString(section, key, QStringLiteral("\x01missing"));
            all << key << value;
            FuzzRequire(ini.ValueExists(section, key), "a listed key exists");
            FuzzRequire(values.value(key.toCaseFolded()) == value, "a section's values read as its keys");
            (void)ini.ReadInteger(section, key, -1);
            (void)ini.ReadBool(section, key, false);
        }
    }
    return all;
}

IniFile FromBytes(const QByteArray& bytes)
{
    IniFile ini{QString()};
    ini.LoadFromBytes(bytes);
    return ini;
}

bool IsUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(bytes);
    return !utf8.hasError();
}

// What the edits left in memory is what the file they write says, and that file writes back alike.
// Written and read again, the file says the same, and a further write gives the same bytes. A file read with lines of
// both encodings keeps its untouched lines' bytes at the first write; once the program's edits leave it in one
// encoding, reading it again takes it as such and the next write may encode those lines anew (the text stays), so
// the bytes are compared from that write on.
void RequireReadsAsWritten(const IniFile& ini, const char* what)
{
    const QByteArray written = ini.ToBytes();
    const IniFile again = FromBytes(written);
    FuzzRequire(Everything(again) == Everything(ini), what);
    const QByteArray rewritten = again.ToBytes();
    FuzzRequire(rewritten == written || FromBytes(rewritten).ToBytes() == rewritten, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniFile ini{QString()};
    const bool accepted = ini.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    FuzzRequire(accepted == !ini.Refused(), "a refusal is told");
    FuzzRequire(accepted || (!ini.Refusal().isEmpty() && ini.ReadSections().isEmpty() && ini.ToText().isEmpty()),
                "refused bytes are refused whole, with their reason");
    const bool utf16 = ini.TextEncoding() != IniFile::Encoding::Windows;
    const QStringList sections = ini.ReadSections();
    const QStringList read = Everything(ini);

    // Written out unchanged and read again, the file says the same; a second write is the first.
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray written = ini.ToBytes();
    IniFile again{QString()};
    again.LoadFromBytes(written);
    FuzzRequire(Everything(again) == read, "a file written back reads the same");
    FuzzRequire(again.ToBytes() == written, "writing a file read back gives the same bytes");
    // A file as the writer writes it (Windows-1252 or ASCII, no byte order mark, a line end last) comes back byte
    // for byte; a UTF-16 file keeps its byte order and mark.
    const bool windows = !IsUtf8(input) || std::none_of(input.begin(), input.end(), [](char c) { return c & 0x80; });
    const bool ended = input.isEmpty() || input.endsWith('\n') || input.endsWith('\r');
    if (accepted && !utf16 && windows && !input.startsWith("\xEF\xBB\xBF") && ended)
        FuzzRequire(written == input, "a Windows-1252 file written back unchanged is the same bytes");
    if (utf16)
        FuzzRequire(written.left(2) == input.left(2), "a UTF-16 file is written in its byte order, behind its mark");

    // A text Windows-1252 cannot hold makes the file UTF-8 (or keeps it UTF-16), which reads back alike.
    {
        IniFile wide = FromBytes(input);
        wide.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Wide"), QString::fromUtf8("\xC4\x80"));
        FuzzRequire(utf16 ? wide.ToBytes().left(2) == input.left(2) : IsUtf8(wide.ToBytes()),
                    "a text only UTF-8 holds is written as UTF-8, or in UTF-16 as read");
        RequireReadsAsWritten(wide, "a file written as UTF-8 reads back alike");
    }

    // Many keys written at once act as one at a time, on names read and names made from the input.
    if (!sections.isEmpty()) {
        const QString section = sections[size % sections.size()];
        QList<std::pair<QString, QString>> values;
        const QStringList keys = ini.ReadSection(section);
        for (qsizetype k = 0; k < keys.size() && k < 4; ++k)
            values.append({keys[k], QString::number(k)});
        const QString made = read.isEmpty() ? QString() : read.back().left(8); // a value, maybe no name at all
        values.append({made, QString::fromUtf8("K\xC3\xB8ge \xC2\xB0 \xE2\x82\xAC")});
        values.append({made.toUpper(), QStringLiteral("again")});
        IniFile many = FromBytes(input);
        many.WriteStrings(section, values);
        IniFile one = FromBytes(input);
        for (const auto& [key, value] : values)
            one.WriteString(section, key, value);
        FuzzRequire(many.ToBytes() == one.ToBytes(), "many keys written at once act as one at a time");
        RequireReadsAsWritten(many, "keys written at once read as the file they write");
    }

    // Edits keep every other line: write, delete and erase on what was read.
    if (!sections.isEmpty()) {
        ini.WriteString(sections.first(), QStringLiteral("Fuzz"), QStringLiteral("1"));
        FuzzRequire(ini.ReadInteger(sections.first(), QStringLiteral("Fuzz"), 0) == 1, "a written value reads back");
        ini.DeleteKey(sections.first(), QStringLiteral("Fuzz"));
        FuzzRequire(!ini.ValueExists(sections.first(), QStringLiteral("Fuzz")), "a deleted key is gone");
        FuzzRequire(ini.SectionExists(sections.last()), "a section read exists");
        ini.EraseSection(sections.last());
        FuzzRequire(!ini.SectionExists(sections.last()), "an erased section is gone");
    }
    ini.WriteInteger(QStringLiteral("Fuzz"), QStringLiteral("Key"), 7);
    FuzzRequire(ini.ReadInteger(QStringLiteral("Fuzz"), QStringLiteral("Key"), 0) == 7,
                "a new section's value reads back");
    RequireReadsAsWritten(ini, "edits read as the file they write");

    // One input in sixteen, and every refused one, goes through a file, as the program's settings do: read from disk
    // it reads as from memory; updated, the file holds what was written, or a refused file stays as it was.
    if (size % 16 == 0 || !accepted) {
        static const QString path =
            QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1.ini").arg(QCoreApplication::applicationPid());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            return 0;
        file.close();
        IniFile onDisk(path);
        FuzzRequire(Everything(onDisk) == read, "a file reads alike from disk and from memory");
        FuzzRequire(onDisk.Refusal() == ini.Refusal(), "a file is refused alike from disk and from memory");
        onDisk.WriteBool(QStringLiteral("Fuzz"), QStringLiteral("Flag"), true);
        QString error;
        FuzzRequire(!ini.UpdateFile(&error) && !error.isEmpty(), "a file without a name is not written");
        if (!accepted) {
            FuzzRequire(onDisk.RefusalText().contains(path) && onDisk.RefusalText().contains(onDisk.Refusal()),
                        "a refused file is named with its reason");
            FuzzRequire(!onDisk.UpdateFile(&error) && error.contains(path), "a refused file is not written over");
            QFile after(path);
            FuzzRequire(after.open(QIODevice::ReadOnly) && after.readAll() == input, "a refused file stays as it was");
            return 0;
        }
        FuzzRequire(onDisk.UpdateFile(&error) && !onDisk.Modified(), "an update is written");
        FuzzRequire(IniFile(path).ReadBool(QStringLiteral("Fuzz"), QStringLiteral("Flag"), false),
                    "an updated file holds the value");
        IniFile unsaved(path);
        unsaved.WriteBool(QStringLiteral("Fuzz"), QStringLiteral("Flag"), false); // written when it goes
    }
    return 0;
}
