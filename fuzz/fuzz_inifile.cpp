// libFuzzer target: the INI reader on arbitrary bytes, every section and key read, written back out and read again.
// Covers: src/platform/IniFile.cpp
#include "FuzzRequire.h"
#include "platform/IniFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

namespace {

// Every section, key and value as read, in file order.
QStringList Everything(const IniFile& ini)
{
    QStringList all;
    for (const QString& section : ini.ReadSections()) {
        all << QStringLiteral("[%1]").arg(section);
        for (const QString& key : ini.ReadSection(section)) {
            all << key << ini.ReadString(section, key, QStringLiteral("\x01missing"));
            FuzzRequire(ini.ValueExists(section, key), "a listed key exists");
            (void)ini.ReadInteger(section, key, -1);
            (void)ini.ReadBool(section, key, false);
        }
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniFile ini{QString()};
    ini.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList sections = ini.ReadSections();
    const QStringList read = Everything(ini);

    // Written out unchanged and read again, the file says the same; a second write is the first.
    const QByteArray written = ini.ToBytes();
    IniFile again{QString()};
    again.LoadFromBytes(written);
    FuzzRequire(Everything(again) == read, "a file written back reads the same");
    FuzzRequire(again.ToBytes() == written, "writing a file read back gives the same bytes");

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

    // One input in sixteen goes through a file, as the program's settings do: read from disk it
    // reads as from memory; updated, the file holds what was written.
    if (size % 16 == 0) {
        static const QString path =
            QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1.ini").arg(QCoreApplication::applicationPid());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            return 0;
        file.close();
        IniFile onDisk(path);
        FuzzRequire(Everything(onDisk) == read, "a file reads alike from disk and from memory");
        onDisk.WriteBool(QStringLiteral("Fuzz"), QStringLiteral("Flag"), true);
        QString error;
        FuzzRequire(!ini.UpdateFile(&error) && !error.isEmpty(), "a file without a name is not written");
        FuzzRequire(onDisk.UpdateFile(&error) && !onDisk.Modified(), "an update is written");
        FuzzRequire(IniFile(path).ReadBool(QStringLiteral("Fuzz"), QStringLiteral("Flag"), false),
                    "an updated file holds the value");
        IniFile unsaved(path);
        unsaved.WriteBool(QStringLiteral("Fuzz"), QStringLiteral("Flag"), false); // written when it goes
    }
    return 0;
}
