// Seeded mutation tests: damaged layout and bar-state files read within every field's bounds, never crash, and what was
// read writes back and reads again alike; random bytes and files without a layout's sections are refused to be loaded.
#include "library/layout/LayoutBars.h"
#include "library/layout/LayoutFile.h"
#include "support/TestFiles.h"

#include <QRect>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

void ExpectWithinBounds(const ScreenLayout& l)
{
    EXPECT_TRUE(l.MainState >= 0 && l.MainState <= 2);
    const int side = LayoutFile::kMinWindowSide;
    EXPECT_TRUE(l.MainWidth >= side && l.MainWidth <= 65535 && l.MainHeight >= side && l.MainHeight <= 65535);
    EXPECT_TRUE(l.MagnifyAlpha >= 0 && l.MagnifyAlpha <= 255 && l.TrackMapAlpha >= 0 && l.TrackMapAlpha <= 255);
    for (int i = 1; i <= LayoutGraphWindows; ++i) {
        const LayoutGraphWindow& g = l.Graphs[size_t(i)];
        EXPECT_TRUE(g.State >= 0 && g.State <= 2) << i;
        EXPECT_TRUE(g.Width >= side && g.Width <= 65535 && g.Height >= side && g.Height <= 65535) << i;
        EXPECT_TRUE(g.Grid >= 0 && g.Grid <= 3) << i;
        EXPECT_TRUE(g.ZoomMode >= 0 && g.ZoomMode <= 255) << i;
        EXPECT_TRUE(g.SmoothFactor >= 0 && g.SmoothFactor <= 25000) << i;
    }
    for (int k = 1; k <= LayoutChartWindows; ++k) {
        const LayoutChartWindow& c = l.Charts[size_t(k)];
        EXPECT_TRUE(c.ChartType >= 0 && c.ChartType <= 255 && c.DataType >= 0 && c.DataType <= 255) << k;
        EXPECT_TRUE(c.Bars >= 0 && c.Bars <= 65535) << k;
    }
}

TEST(LayoutFileMutation, DamagedLayoutFilesReadWithinBounds)
{
    QTemporaryDir dir;
    ScreenLayout good;
    good.ColorScheme = QStringLiteral("Black");
    good.MainState = 2;
    good.TyreButtons = {true, true, false, false};
    for (int i = 1; i <= LayoutGraphWindows; ++i) {
        LayoutGraphWindow& g = good.Graphs[size_t(i)];
        g.Enable = i % 3 == 0;
        g.State = i == 5 ? 2 : 0;
        g.Left = 20 * i;
        g.Top = 20 * i;
        g.Width = 700;
        g.Height = 500;
        g.Grid = i % 4;
        g.ZoomMode = 1 + i % 5;
        g.SmoothFactor = 1000 * i;
    }
    good.Tables[2].Enable = true;
    good.Charts[3].Bars = 250;
    const QString base = dir.filePath("good.lay");
    {
        IniFile ini(base);
        LayoutFile::WriteInfo(ini, LayoutInfo{"Race", "1.0", {"one", "two"}});
        LayoutFile::WriteSetup(ini, good);
        LayoutBars::Write(ini, LayoutBarState{true, false, true, false, "Window"});
        ASSERT_TRUE(ini.UpdateFile());
    }
    const QByteArray bytes = ReadFileBytes(base);
    // Values a damaged file might hold where numbers belong.
    const QByteArray numbers[] = {"2147483647", "-2147483648", "99999999999", "$FFFFFFFF", "0x7fffffff", "-0",
                                  "",           "\xFF\xFE",    "1e9",         "65536",     "256"};
    const QByteArray keys[] = {"MainState=",  "Ch5State=",  "Ch7Width=",      "Ch3Grid=",      "Ch9SmoothFactor=",
                               "Chart3Bars=", "MemoCount=", "TrackMapAlpha=", "Ch11ZoomMode=", "Chart1ChartType="};
    std::mt19937 random(20261212);
    const QString damaged = dir.filePath("damaged.lay");
    for (int round = 0; round < 250; ++round) {
        SCOPED_TRACE(round);
        QByteArray b = bytes;
        switch (round % 5) {
        case 0: b.truncate(qsizetype(random() % uint32_t(b.size() + 1))); break;
        case 1:
            for (int k = 0, n = 1 + int(random() % 24); k < n; ++k)
                b[qsizetype(random() % uint32_t(b.size()))] = char(random());
            break;
        case 2: {
            const QByteArray& key = keys[random() % std::size(keys)];
            const qsizetype at = b.indexOf(key);
            if (at >= 0) {
                const qsizetype end = b.indexOf('\n', at);
                b.replace(at + key.size(), (end < 0 ? b.size() : end) - at - key.size(),
                          numbers[random() % std::size(numbers)]);
            }
            break;
        }
        case 3:
            b.insert(qsizetype(random() % uint32_t(b.size() + 1)), QByteArray(1 + random() % 60, char(random())));
            break;
        default: { // lines swapped, duplicated or dropped
            QList<QByteArray> lines = b.split('\n');
            const qsizetype from = qsizetype(random() % uint32_t(lines.size()));
            const qsizetype to = qsizetype(random() % uint32_t(lines.size()));
            if (random() % 2)
                lines.swapItemsAt(from, to);
            else
                lines.insert(to, lines[from]);
            b = lines.join('\n');
            break;
        }
        }
        ASSERT_TRUE(WriteFileBytes(damaged, b));
        std::optional<IniFile> ini = LayoutFile::Open(damaged);
        ASSERT_TRUE(ini.has_value());
        const ScreenLayout read = LayoutFile::ReadSetup(*ini);
        // Loading takes the file whole or refuses it with its name; what it takes reads as the file does.
        QString error;
        if (const std::optional<IniFile> toLoad = LayoutFile::OpenToLoad(damaged, &error))
            EXPECT_EQ(LayoutFile::ReadSetup(*toLoad), read);
        else
            EXPECT_TRUE(error.contains(damaged)) << error.toStdString();
        const LayoutInfo info = LayoutFile::ReadInfo(*ini);
        const LayoutBarState bars = LayoutBars::Read(*ini);
        ExpectWithinBounds(read);
        EXPECT_LE(info.Description.size(), LayoutFile::kMaxDescriptionLines);
        EXPECT_LE(bars.CurrentTab.size(), 100);
        // What was read writes back and reads again alike (short descriptions only: writing a thousand lines is
        // slow, not wrong).
        if (info.Description.size() > 50)
            continue;
        IniFile out{QString()};
        LayoutFile::WriteInfo(out, info);
        LayoutFile::WriteSetup(out, read);
        LayoutBars::Write(out, bars);
        std::optional<IniFile> reread(std::in_place, QString());
        reread->LoadFromBytes(out.ToBytes());
        // A text value in quotes loses them at each reading, and a line break inside one is written as a blank
        // (the INI rules), so only the numbers, flags and the other texts must come back as they were.
        const auto quoted = [](const QString& s) {
            return s.startsWith(u'"') || s.startsWith(u'\'')
                || std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x20; });
        };
        ScreenLayout back = LayoutFile::ReadSetup(*reread);
        if (quoted(read.ColorScheme))
            back.ColorScheme = read.ColorScheme;
        EXPECT_EQ(back, read);
        LayoutBarState barsBack = LayoutBars::Read(*reread);
        if (quoted(bars.CurrentTab))
            barsBack.CurrentTab = bars.CurrentTab;
        EXPECT_EQ(barsBack, bars);
        // Names and description lines lose blanks at their ends and quotes around them when written to an INI file;
        // the layout itself must come back exactly.
        EXPECT_EQ(LayoutFile::ReadInfo(*reread).Description.size(), info.Description.size());
    }
    // Boundary sizes: an empty file, one just small enough and one too large.
    ASSERT_TRUE(WriteFileBytes(damaged, QByteArray()));
    ASSERT_TRUE(LayoutFile::Open(damaged).has_value());
    EXPECT_EQ(LayoutFile::ReadSetup(*LayoutFile::Open(damaged)), ScreenLayout{});
    QByteArray largest = bytes;
    largest.append(';' + QByteArray(LayoutFile::kMaxFileSize - largest.size() - 2, 'x') + '\n'); // a long comment
    ASSERT_TRUE(WriteFileBytes(damaged, largest));
    ASSERT_TRUE(LayoutFile::Open(damaged).has_value());
    // (The maximised window 5 reads the default place: compare with the layout as the intact file reads.)
    EXPECT_EQ(LayoutFile::ReadSetup(*LayoutFile::Open(damaged)), LayoutFile::ReadSetup(*LayoutFile::Open(base)));
    largest.append('\n');
    ASSERT_EQ(largest.size(), LayoutFile::kMaxFileSize + 1);
    ASSERT_TRUE(WriteFileBytes(damaged, largest));
    EXPECT_FALSE(LayoutFile::Open(damaged).has_value());
}

TEST(LayoutFileMutation, RandomBytesAndOtherFilesAreRefusedToBeLoaded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.lay");
    std::mt19937 random(377);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        QByteArray bytes;
        switch (round % 3) {
        case 0: // random bytes of every size up to a few kilobytes
            bytes.resize(qsizetype(random() % 6000));
            for (char& b : bytes)
                b = char(random());
            break;
        case 1: // printable noise
            bytes.resize(1 + qsizetype(random() % 3000));
            for (char& b : bytes)
                b = char(32 + random() % 95);
            break;
        default: { // a layout with a NUL byte somewhere, or with a section missing
            bytes = "[Layout]\nName=race\nVersion=1.0\n[SETUP]\nMainState=2\nCh1Enable=1\n";
            if (random() % 2)
                bytes.insert(qsizetype(random() % uint32_t(bytes.size() + 1)), QByteArray(1, '\0'));
            else
                bytes.remove(bytes.indexOf(random() % 2 ? "[SETUP]" : "Version="), 7);
            break;
        }
        }
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        QString error;
        EXPECT_FALSE(LayoutFile::OpenToLoad(path, &error).has_value());
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        // The file itself is left as it was.
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

TEST(LayoutFileMutation, AMaximisedWindowWithPlaceKeysReadsTheDefaultPlaceAndWritesBackAlike)
{
    // The writer leaves a maximised window's place out; a file that holds one anyway (edited, or damaged into the
    // maximised state) must not read a place that the next save drops.
    const char* const prefixes[] = {"Ch2", "Ch24", "Tb1", "Tb3", "Chart2"};
    for (const char* prefix : prefixes) {
        SCOPED_TRACE(prefix);
        const QByteArray p(prefix);
        IniFile ini{QString()};
        ini.LoadFromBytes("[SETUP]\n" + p + "Enable=1\n" + p + "State=2\n" + p + "Left=50\n" + p + "Top=-7\n" + p
                          + "Width=640\n" + p + "Height=480\n");
        const ScreenLayout read = LayoutFile::ReadSetup(ini);
        IniFile out{QString()};
        LayoutFile::WriteSetup(out, read);
        IniFile back{QString()};
        back.LoadFromBytes(out.ToBytes());
        EXPECT_EQ(LayoutFile::ReadSetup(back), read);
        const LayoutChildWindow& w = p.startsWith("Chart") ? static_cast<const LayoutChildWindow&>(read.Charts[2])
            : p.startsWith("Tb")                           ? read.Tables[size_t(p.mid(2).toInt())]
                                                           : read.Graphs[size_t(p.mid(2).toInt())];
        EXPECT_TRUE(w.Enable);
        EXPECT_EQ(w.State, LayoutStateMaximised);
        EXPECT_EQ(QRect(w.Left, w.Top, w.Width, w.Height), QRect(10, 10, 300, 300));
    }
}

TEST(LayoutFileMutation, AShorterDescriptionWrittenOverAFileLeavesNoLineBehindEvenAfterAGap)
{
    // A file whose line count says less than it holds, with a gap in the line numbers: written over, no line past the
    // new count may stay, or raising the count again would bring it back.
    IniFile ini{QString()};
    ini.LoadFromBytes("[Layout]\nName=Race\nMemoCount=1\nDescription0=kept\nDescription1=old\nDESCRIPTION3=old\n"
                      "Description07=not a line\nDescriptionX=not a line\n");
    const LayoutInfo info = LayoutFile::ReadInfo(ini);
    ASSERT_EQ(info.Description, QStringList{"kept"});
    LayoutFile::WriteInfo(ini, info);
    for (const char* gone : {"Description1", "Description3"})
        EXPECT_FALSE(ini.ValueExists("Layout", gone)) << gone;
    for (const char* kept : {"Description0", "Description07", "DescriptionX"})
        EXPECT_TRUE(ini.ValueExists("Layout", kept)) << kept;
    ini.WriteString("Layout", "MemoCount", "4");
    EXPECT_EQ(LayoutFile::ReadInfo(ini).Description, (QStringList{"kept", "", "", ""}));
}

} // namespace
