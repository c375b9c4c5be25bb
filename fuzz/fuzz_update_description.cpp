// libFuzzer target: the update description reader on arbitrary bytes; every name it gives stays inside the hand-over
// folder and the file is gone after every read.
// Covers: src/platform/UpdateDescription.cpp
#include "FuzzRequire.h"
#include "platform/UpdateDescription.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The process id in the name keeps parallel fuzz processes from sharing one file.
    static const QString path = QDir::temp().filePath(QStringLiteral("fuzz_update_description_%1.inf").arg(getpid()));
    static const UpdateTargets targets{QStringLiteral("/home/u/VELTRA/"), QStringLiteral("/opt/trelvik/bin/"),
                                       QStringLiteral("trelvik")};
    {
        // WriteOnly without Truncate is enough because every read must delete the file (checked
        // below). Each input therefore starts from a fresh, empty file.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    const std::optional<UpdateDescription> d = ReadUpdateDescription(path, targets);
    // Any existing file, whatever bytes it holds, must give a description; garbage may only shrink
    // the file list, never make the answer absent.
    FuzzRequire(d.has_value(), "a written file is read");
    FuzzRequire(!QFile::exists(path), "the description is removed after reading");
    FuzzRequire(d->files.size() <= MaxUpdateFiles, "the file list is bounded");
    for (const QString& name : d->files) {
        FuzzRequire(!name.isEmpty() && !name.startsWith(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')),
                    "a name is relative and plain");
        // Splitting on "/" catches ".." only as a whole segment. For example, "a/../b" is refused
        // while "a..b" passes.
        FuzzRequire(!name.split(QLatin1Char('/')).contains(QStringLiteral("..")), "a name never climbs out");
        // section(-1) takes the last segment, so "bin/TRELVIK" is refused just like "trelvik",
        // matching any case.
        FuzzRequire(name.section(QLatin1Char('/'), -1).compare(targets.programFileName, Qt::CaseInsensitive) != 0,
                    "the program is never replaced");
    }
    return 0;
}
