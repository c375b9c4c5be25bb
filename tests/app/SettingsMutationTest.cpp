// Seeded mutation test of "Trelvik.ini" and "Sprog.ini": every damaged form of a valid file is refused whole and left
// as it is by the close's save, or read within the controls' ranges and saved so that it loads back alike.
#include "app/Settings.h"
#include "platform/IniFile.h"
#include "support/DamagedFiles.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TrelvikSettings Edited()
{
    TrelvikSettings s;
    s.m_TipEnable = false;
    s.m_TrackMapAlpha = 200;
    s.m_TrackWidth = 7;
    s.m_XYMark = 12;
    s.m_TipNumber = 5;
    s.m_SaveLapDriverName = QString::fromUtf8("J\u00f8rgen");
    s.m_SelectedTrack = QStringLiteral("Lydersholm");
    s.m_SelectedLayout = QStringLiteral("default");
    s.m_RecentFiles = {QStringLiteral("/home/kart/a.lap"), QStringLiteral("/home/kart/b.lap")};
    s.m_Setup = {10, 20, 300, 400};
    return s;
}

void ExpectWithinControls(const TrelvikSettings& s)
{
    EXPECT_TRUE(ClampedQuickAccess(s.m_QuickAccess) == 0 || ClampedQuickAccess(s.m_QuickAccess) == 1);
    EXPECT_GE(ClampedTrackMapAlpha(s.m_TrackMapAlpha), 90);
    EXPECT_LE(ClampedTrackMapAlpha(s.m_TrackMapAlpha), 255);
    EXPECT_GE(ClampedTrackWidth(s.m_TrackWidth), 1);
    EXPECT_LE(ClampedTrackWidth(s.m_TrackWidth), 15);
    EXPECT_GE(ClampedXYMark(s.m_XYMark), 0);
    EXPECT_LE(ClampedXYMark(s.m_XYMark), 47);
    EXPECT_GE(WrappedTipNumber(s.m_TipNumber), 0);
    EXPECT_LE(WrappedTipNumber(s.m_TipNumber), 31);
}

bool Named(const QList<std::pair<QString, QString>>& refused, const QString& path)
{
    for (const auto& [file, reason] : refused)
        if (file == path)
            return !reason.isEmpty();
    return false;
}

TEST(SettingsMutation, EveryDamagedSettingsFileIsRefusedWholeOrReadWithinRange)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(MainSettingsFileName);
    ASSERT_TRUE(SaveSettingsFile(path, Edited()));
    const QByteArray valid = ReadFileBytes(path);
    const TrelvikSettings intact = LoadSettingsFile(path);
    for (const DamagedFile& file : DamagedVariants(valid, 49, IniFile::kMaxFileSize)) {
        SCOPED_TRACE(file.what.toStdString());
        ASSERT_TRUE(WriteFileBytes(path, file.bytes));
        const IniFile ini(path);
        const TrelvikSettings read = LoadSettingsFile(path);
        // The start names every file the INI reader refuses, and more: a settings file holding a NUL is binary data.
        const bool refused = Named(RefusedSettingsFiles(dir.path()), path);
        if (ini.Refused())
            EXPECT_TRUE(refused);
        ExpectWithinControls(read);
        if (refused) {
            EXPECT_TRUE(read == TrelvikSettings());
            // The close saves the settings: a refused file is never written over.
            QString error;
            EXPECT_FALSE(SaveSettingsFile(path, Edited(), &error));
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(ReadFileBytes(path), file.bytes);
            continue;
        }
        if (file.what.startsWith("UTF-16") && file.what.contains("with BOM"))
            EXPECT_TRUE(read == intact);
        EXPECT_EQ(ReadShowSplash(path), read.m_SplashEnable);
        // Saved over the file it came from, what was read loads back (a text the damage put in quotes or between
        // blanks is read without them, so the second save is the one compared).
        ASSERT_TRUE(SaveSettingsFile(path, read));
        const TrelvikSettings once = LoadSettingsFile(path);
        ASSERT_TRUE(SaveSettingsFile(path, once));
        EXPECT_TRUE(LoadSettingsFile(path) == once);
    }
}

TEST(SettingsMutation, EveryDamagedLanguageChoiceIsRefusedWholeOrReadAsACode)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(LanguageSettingsFileName);
    ASSERT_TRUE(WriteLanguageCode(path, "DK"));
    const QByteArray valid = ReadFileBytes(path);
    for (const DamagedFile& file : DamagedVariants(valid, 4915, IniFile::kMaxFileSize)) {
        SCOPED_TRACE(file.what.toStdString());
        ASSERT_TRUE(WriteFileBytes(path, file.bytes));
        const IniFile ini(path);
        const QString code = ReadLanguageCode(path);
        if (ini.Refused())
            EXPECT_TRUE(Named(RefusedSettingsFiles(dir.path()), path));
        if (const auto language = LanguageForCode(code))
            EXPECT_FALSE(language->m_Extension.isEmpty());
        if (ini.Refused()) {
            EXPECT_EQ(code, "EN");
            EXPECT_FALSE(WriteLanguageCode(path, "DE"));
            EXPECT_EQ(ReadFileBytes(path), file.bytes);
            continue;
        }
        if (file.what.startsWith("UTF-16") && file.what.contains("with BOM"))
            EXPECT_EQ(code, "DK");
        ASSERT_TRUE(WriteLanguageCode(path, "ITA"));
        EXPECT_EQ(ReadLanguageCode(path), "ITA");
    }
}

} // namespace
