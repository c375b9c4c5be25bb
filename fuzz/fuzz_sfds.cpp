// libFuzzer target: the older single-file container reader on arbitrary bytes, every entry opened.
#include "model/containers/SfdsReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto reader = TSFDSFileReader::FromBytes(bytes, QStringLiteral("fuzz.sfds"), &error);
    if (!reader)
        return 0;
    for (const SFDS_FileEntryRecord& entry : reader->Entries()) {
        int64_t streamSize = 0;
        (void)reader->OpenStream(entry.FileName, &streamSize, &error);
    }
    return 0;
}
