// libFuzzer target: the named-value ZIP container reader on arbitrary bytes, every entry read, then written back.
// Covers: src/model/containers/SingleFileWrapper.cpp
//
// The archive's parsing is libzip's (not instrumented); what is fuzzed here is ours: names
// matched without regard to the case of A..Z, file masks, the typed readers, the size and
// completeness checks, and the writer fed with whatever the reader gave. Seeds are archives
// our writer made; the dictionary holds the format's signatures and field values.
#include "FuzzRequire.h"
#include "model/containers/SingleFileWrapper.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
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

// What the typed readers gave for one entry, written again through the typed writers.
struct TypedValues
{
    QString text;
    int32_t integer = 0;
    bool boolean = false;
    double real = 0;
    QByteArray bytes;
};

// Writes every kind of value into a second archive (entry names of our own, so nothing collides)
// and reads them back: each typed writer and its reader agree.
void CheckTypedRoundTrip(const QString& folder, const std::vector<TypedValues>& values)
{
    const QString path = folder + QStringLiteral("/typed.zip");
    const QString plain = folder + QStringLiteral("/plain.bin");
    {
        auto writer = TSingleFileWrapper::Initialize(path, true);
        FuzzRequire(writer && writer->IsWriting(), "a wrapper made for writing writes");
        for (size_t i = 0; i < values.size(); ++i) {
            const TypedValues& v = values[i];
            const QString n = QString::number(i);
            writer->WriteString(QStringLiteral("s") + n, v.text);
            writer->WriteInteger(QStringLiteral("i") + n, v.integer);
            writer->WriteBoolean(QStringLiteral("b") + n, v.boolean);
            writer->WriteDouble(QStringLiteral("d") + n, v.real);
            writer->WriteStream(QStringLiteral("q") + n, &v.bytes);
            QBuffer buffer;
            buffer.setData(v.bytes);
            buffer.open(QIODevice::ReadOnly);
            buffer.seek(buffer.size() / 2); // a stream is stored from its first byte, wherever it stands
            writer->WriteStream(QStringLiteral("o") + n, &buffer);
            QFile file(plain);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(v.bytes) == v.bytes.size()) {
                file.close();
                FuzzRequire(writer->WriteFile(QStringLiteral("f") + n, plain), "a readable file is stored");
            }
        }
        FuzzRequire(!writer->WriteFile(QStringLiteral("missing"), folder + QStringLiteral("/no such file")),
                    "a missing file stores nothing");
        QBuffer closed;
        writer->WriteStream(QStringLiteral("missing"), &closed); // not open: nothing to read
        writer->WriteStream(QStringLiteral("missing"), static_cast<QIODevice*>(nullptr));
        writer->WriteStream(QStringLiteral("missing"), static_cast<const QByteArray*>(nullptr));
        QString error;
        FuzzRequire(writer->Close(&error), "typed values are written");
        writer->WriteString(QStringLiteral("late"), QStringLiteral("after closing")); // changes nothing
    }
    const auto reader = TSingleFileWrapper::Initialize(path, false);
    FuzzRequire(reader != nullptr, "an archive the writer made can be read");
    FuzzRequire(reader->ReadFile(QStringLiteral("late")) == std::nullopt, "nothing is written after closing");
    FuzzRequire(reader->ReadFile(QStringLiteral("missing")) == std::nullopt, "what could not be read was not stored");
    for (size_t i = 0; i < values.size(); ++i) {
        const TypedValues& v = values[i];
        const QString n = QString::number(i);
        FuzzRequire(reader->ReadString(QStringLiteral("s") + n) == v.text, "a text reads back");
        FuzzRequire(reader->ReadInteger(QStringLiteral("i") + n) == v.integer, "an integer reads back");
        FuzzRequire(reader->ReadBoolean(QStringLiteral("b") + n) == v.boolean, "a Boolean reads back");
        const double real = reader->ReadDouble(QStringLiteral("d") + n);
        FuzzRequire(std::fabs(real - v.real) <= 1e-14 * std::fabs(v.real) + 1e-300, "a real reads back to 15 digits");
        for (const char* kind : {"q", "o", "f"}) {
            const std::optional<QByteArray> bytes = reader->ReadFile(QLatin1String(kind) + n);
            FuzzRequire(bytes && *bytes == v.bytes, "stored bytes read back");
        }
    }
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
    std::vector<TypedValues> typed;
    for (const QString& name : wrapper->EntryNames()) {
        const std::optional<QByteArray> bytes = wrapper->ReadFile(name);
        const TypedValues values{wrapper->ReadString(name), wrapper->ReadInteger(name), wrapper->ReadBoolean(name),
                                 wrapper->ReadDouble(name), bytes.value_or(QByteArray())};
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
        if (typed.size() < 8)
            typed.push_back(values);
    }
    (void)wrapper->ReadString(QStringLiteral("*"));
    (void)wrapper->ReadString(QStringLiteral("Name*"));
    (void)wrapper->ReadDouble(QStringLiteral("LapLength"));
    (void)wrapper->ReadFile(QString());
    FuzzRequire(wrapper->Close(), "closing a reading wrapper succeeds");
    FuzzRequire(wrapper->EntryNames().isEmpty() && !wrapper->ReadFile(QStringLiteral("*")),
                "a closed wrapper reads nothing");
    FuzzRequire(!TSingleFileWrapper::Initialize(QString(), false), "no name, no wrapper");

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
    if (!typed.empty())
        CheckTypedRoundTrip(folder, typed);
    return 0;
}
