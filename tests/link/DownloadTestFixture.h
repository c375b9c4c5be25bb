// The download under test against the simulated timer, on a fake clock, with a scratch folder on disk.
#pragma once

#include "LinkTestDoubles.h"
#include "LinkTestImage.h"
#include "link/DownloadFiles.h"
#include "link/LaptimerDownload.h"
#include "support/FakeClock.h"
#include "support/FakeTransferClock.h"
#include "support/SimulatedLaptimer.h"
#include "support/StatusRecorder.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <vector>

// A test image (see MakeLinkTestImage) with the given sensor bytes of AUX ports 1 and 2 and
// their memory sizes in units of 128 bytes.
inline std::vector<uint8_t> SensorImage(size_t size, uint8_t aux1, uint8_t aux2, uint16_t units1, uint16_t units2)
{
    std::vector<uint8_t> image = MakeLinkTestImage(size, units1, units2);
    image[size - 32768 + 0x7F29] = aux1;
    image[size - 32768 + 0x7F2A] = aux2;
    return image;
}

inline std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 13 + i / 97);
    return bytes;
}

template <typename Store = FolderScratchStore>
struct DownloadFixtureT : ::testing::Test
{
    DownloadFixtureT() { timer.SetTime(&tclock); }

    QByteArray Scratch(const QString& name) const { return ReadFileBytes(store.PathOf(name)); }
    static QByteArray Bytes(const std::vector<uint8_t>& v)
    {
        return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
    }
    // The scratch files left in the folder.
    QStringList ScratchLeft() const
    {
        QStringList left;
        for (const QString& name : DownloadScratchNames)
            if (store.Exists(name))
                left << name;
        return left;
    }
    std::vector<int> Commands() const
    {
        std::vector<int> numbers;
        for (const auto& frame : timer.Frames())
            numbers.push_back(frame.kind == SimulatedLaptimer::FrameKind::Preamble ? -1 : frame.cmd);
        return numbers;
    }
    bool Shown(const QString& text, int image, int seconds) const
    {
        for (const auto& e : status.Entries())
            if (e.text == text && e.image == image && e.seconds == seconds)
                return true;
        return false;
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& e : status.Entries())
            texts << e.text;
        return texts;
    }
    // The status bar and the transfer window as they are outside a transfer.
    void ExpectDisplayRestored() const
    {
        EXPECT_FALSE(progress.windowVisible);
        EXPECT_FALSE(progress.itemVisible);
        EXPECT_TRUE(progress.yVisible);
        EXPECT_EQ(progress.caption, QString());
        EXPECT_EQ(progress.hint, QStringLiteral("X-axis value at cursor"));
        EXPECT_FALSE(link.LinkBusy);
        EXPECT_FALSE(download.Running());
        EXPECT_FALSE(timer.IsOpen());
    }

    QTemporaryDir dir;
    FakeClock clock;
    FakeTransferClock tclock{clock};
    SimulatedLaptimer timer;
    LaptimerLink link{timer};
    Store store{dir.path() + QStringLiteral("/settings")};
    RecordingProgress progress;
    StatusRecorder status;
    LaptimerDownload download{link, tclock, store, progress, status};
};

using DownloadFixture = DownloadFixtureT<>;
