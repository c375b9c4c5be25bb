// libFuzzer target: the version file reader on arbitrary bytes; the file must be gone after every read.
// Covers: src/platform/VersionFile.cpp src/model/text/VersionNumber.cpp
#include "FuzzRequire.h"
#include "model/text/VersionNumber.h"
#include "platform/VersionFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = QDir::temp().filePath(QStringLiteral("fuzz_version_file_%1.inf").arg(getpid()));
    {
        QFile f(path);
        // No Truncate is needed, since the file is required to be gone after each read.
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    const std::optional<QString> version = ReadVersionFile(path);
    // Even empty or garbage bytes must yield some version text, so an existing file is never read
    // as absent.
    FuzzRequire(version.has_value(), "a written file is read");
    FuzzRequire(!QFile::exists(path), "the version file is removed after reading");
    // A second read of the removed path must answer none, keeping "no file" apart from any
    // content. The text is then fed to the comparison and value parsers, whose answers are
    // ignored.
    FuzzRequire(!ReadVersionFile(path).has_value(), "a removed version file reads as none");
    (void)IsNewerVersion(*version, QStringLiteral("2.1.3.9"));
    (void)VersionValue(*version);
    return 0;
}
