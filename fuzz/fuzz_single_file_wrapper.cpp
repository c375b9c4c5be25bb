// libFuzzer target: the named-value ZIP container reader on arbitrary bytes, every entry read.
#include "model/containers/SingleFileWrapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-%1.zip").arg(QCoreApplication::applicationPid());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    if (const auto wrapper = TSingleFileWrapper::Initialize(path, false)) {
        for (const QString& name : wrapper->EntryNames())
            (void)wrapper->ReadFile(name);
        (void)wrapper->ReadString(QStringLiteral("Name*"));
        (void)wrapper->ReadDouble(QStringLiteral("LapLength"));
    }
    return 0;
}
