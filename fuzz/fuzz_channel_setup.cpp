// libFuzzer target: arbitrary bytes read as the channel set-up of "Channels.ini" under a colour scheme. A refused
// file changes neither the set-up in force nor the file; a read one gives 24-bit colours and saves and loads alike.
// Covers: src/views/ChannelSetup.cpp
// Fuzz options: -max_len=16384
#include "FuzzFiles.h"
#include "FuzzRequire.h"
#include "views/ChannelSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

namespace {

bool SameRows(const ChannelSetup& a, const ChannelSetup& b)
{
    for (int row = 0; row < ChannelSetupRowCount; ++row)
        if (!(a.At(row) == b.At(row)))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/trelvik-fuzz-channels-%1.ini").arg(QCoreApplication::applicationPid());
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(input);
    }
    // One colour scheme an input, picked by its bytes: each read costs the whole file, and the schemes differ only
    // in the names of their colour keys, which every scheme gets over the run.
    static const QString schemes[] = {QStringLiteral("Blue"), QStringLiteral("Black"), QStringLiteral("Silver"),
                                      QStringLiteral("Custom")};
    const size_t hash = qHash(input);
    const QString& scheme = schemes[hash % 4];
    // The set-up in force before the read: the defaults with one edited row.
    ChannelSetup setup;
    setup.At(3).ShortName = QStringLiteral("edited");
    ChannelSetup before;
    const QString refusal = setup.Read(path, scheme);
    if (!refusal.isEmpty()) {
        FuzzRequire(SameRows(setup, before), "a refused file leaves the set-up last read");
        QString error;
        FuzzRequire(!setup.Write(path, scheme, &error) || ReadBack(path) == input,
                    "a refused file is never written over");
        FuzzRequire(ReadBack(path) == input, "a refused file stays as it was");
        return 0;
    }
    for (int row = 0; row < ChannelSetupRowCount; ++row) {
        FuzzRequire(setup.GetColor(row, true) <= 0xFFFFFFu && setup.GetColor(row, false) <= 0xFFFFFFu,
                    "every colour is a 24-bit colour");
        (void)setup.GetShownShort(row);
    }
    // Written into the file it was read from (its other keys kept), the set-up reads back; from the first write on it
    // stays as it is (a text in quotes or with blanks around it reads without them once written). Two writes and
    // reads cost four times the read that is fuzzed: one read input in four, picked by its bytes, takes this round.
    if (hash / 4 % 4 != 0)
        return 0;
    FuzzRequire(setup.Write(path, scheme), "a read set-up is written");
    ChannelSetup once;
    FuzzRequire(once.Read(path, scheme).isEmpty(), "a written set-up is read");
    FuzzRequire(once.Write(path, scheme), "a set-up read back is written again");
    ChannelSetup twice;
    FuzzRequire(twice.Read(path, scheme).isEmpty() && SameRows(twice, once), "a written set-up reads back as it was");
    return 0;
}
