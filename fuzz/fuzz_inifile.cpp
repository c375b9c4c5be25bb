// libFuzzer target: the INI reader on arbitrary bytes, every section and key read, then written back out.
#include "platform/IniFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniFile ini{QString()};
    ini.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList sections = ini.ReadSections();
    for (const QString& section : sections) {
        for (const QString& key : ini.ReadSection(section)) {
            (void)ini.ReadString(section, key, QString());
            (void)ini.ReadInteger(section, key, -1);
            (void)ini.ReadBool(section, key, false);
        }
    }
    // Edits keep every other line: write, delete and erase on what was read.
    if (!sections.isEmpty()) {
        ini.WriteString(sections.first(), QStringLiteral("Fuzz"), QStringLiteral("1"));
        ini.DeleteKey(sections.first(), QStringLiteral("Fuzz"));
        ini.EraseSection(sections.last());
    }
    ini.WriteInteger(QStringLiteral("Fuzz"), QStringLiteral("Key"), 7);
    (void)ini.ToBytes();
    return 0;
}
