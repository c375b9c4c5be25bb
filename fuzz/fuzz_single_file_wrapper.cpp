// libFuzzer target: the named-value ZIP container reader on arbitrary bytes, every entry read, then written back.
// Covers: src/model/containers/SingleFileWrapper.cpp
//
// The archive's parsing is libzip's (not instrumented); what is fuzzed here is ours: names
// matched without regard to the case of A..Z, file masks, the typed readers, the size and
// completeness checks, and the writer fed with whatever the reader gave. Seeds are archives
// our writer made; the dictionary holds the format's signatures and field values.
#include "FuzzRequire.h"
#include "model/containers/SingleFileWrapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

namespace {

QString UpperAscii(const QString& name)
{
    QString upper = name;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

bool WriteBytes(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString folder =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-zip-%1").arg(QCoreApplication::applicationPid());
    static const bool made = QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/input.zip");
    const QString copyPath = folder + QStringLiteral("/copy.zip");
    if (!made || !WriteBytes(path, data, size))
        return 0;
    const auto wrapper = TSingleFileWrapper::Initialize(path, false);
    if (!wrapper)
        return 0;
    FuzzRequire(!wrapper->IsWriting(), "a wrapper made for reading reads");

    // Every entry by its own name, by that name in capitals and as masks made from it; what
    // can be read goes into a new archive through the writer.
    auto copy = TSingleFileWrapper::Initialize(copyPath, true);
    std::vector<std::pair<QString, QByteArray>> readable;
    for (const QString& name : wrapper->EntryNames()) {
        const std::optional<QByteArray> bytes = wrapper->ReadFile(name);
        (void)wrapper->ReadString(name);
        (void)wrapper->ReadInteger(name);
        (void)wrapper->ReadBoolean(name);
        (void)wrapper->ReadDouble(name);
        const qsizetype half = name.size() / 2;
        (void)wrapper->ReadFile(name.left(half) + QLatin1Char('*'));
        if (!name.isEmpty())
            (void)wrapper->ReadFile(QString(name).replace(half, 1, QLatin1Char('?')));
        if (!bytes)
            continue;
        FuzzRequire(bytes->size() <= TSingleFileWrapper::kMaxEntrySize, "no entry is read past the size limit");
        const std::optional<QByteArray> upper = wrapper->ReadFile(UpperAscii(name));
        FuzzRequire(upper && *upper == *bytes, "a name in capitals finds the same entry");
        copy->WriteFile(name, *bytes);
        readable.emplace_back(name, *bytes);
    }
    (void)wrapper->ReadString(QStringLiteral("*"));
    (void)wrapper->ReadString(QStringLiteral("Name*"));
    (void)wrapper->ReadDouble(QStringLiteral("LapLength"));
    (void)wrapper->ReadFile(QString());
    FuzzRequire(wrapper->Close(), "closing a reading wrapper succeeds");

    // The copy reads back what was read: the writer and the reader agree on every name and value.
    QString error;
    const bool written = copy->Close(&error);
    FuzzRequire(written == !readable.empty(), "the copy is written exactly when it holds a value");
    if (written) {
        const auto reread = TSingleFileWrapper::Initialize(copyPath, false);
        FuzzRequire(reread != nullptr, "an archive the writer made can be read");
        for (const auto& [name, bytes] : readable) {
            const std::optional<QByteArray> again = reread->ReadFile(name);
            FuzzRequire(again && *again == bytes, "a written value reads back unchanged");
        }
    }
    return 0;
}
