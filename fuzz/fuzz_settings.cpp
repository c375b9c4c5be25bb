// libFuzzer target: arbitrary bytes as the settings folder's "Trelvik.ini", "Sprog.ini" and "Channels.ini". A
// refused file is named with its reason and never written over; a read one gives settings that save and load alike.
// Covers: src/app/Settings.cpp
// Fuzz options: -max_len=8192
#include "FuzzFiles.h"
#include "FuzzRequire.h"
#include "app/Settings.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

namespace {

QString Folder()
{
    static const QString folder = [] {
        const QString path =
            QDir::tempPath() + QStringLiteral("/trelvik-fuzz-settings-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

void RequireClamped(const TrelvikSettings& s)
{
    FuzzRequire(ClampedQuickAccess(s.m_QuickAccess) >= 0 && ClampedQuickAccess(s.m_QuickAccess) <= 1,
                "the toolbar place is one of two");
    FuzzRequire(ClampedTrackMapAlpha(s.m_TrackMapAlpha) >= 90 && ClampedTrackMapAlpha(s.m_TrackMapAlpha) <= 255,
                "the track map's opacity lies within its slider");
    FuzzRequire(ClampedTrackWidth(s.m_TrackWidth) >= 1 && ClampedTrackWidth(s.m_TrackWidth) <= 15
                    && ClampedTrackWidth(s.m_TrackDataWidth) >= 1 && ClampedTrackWidth(s.m_TrackDataWidth) <= 15,
                "the track widths lie within their boxes");
    FuzzRequire(ClampedXYMark(s.m_XYMark) >= 0 && ClampedXYMark(s.m_XYMark) <= 47, "the XY mark is one of the marks");
    FuzzRequire(ClampedTrackLabelMode(s.m_TrackLabelMode) >= 0 && ClampedTrackLabelMode(s.m_TrackLabelMode) <= 3,
                "the label mode is one of four");
    FuzzRequire(WrappedTipNumber(s.m_TipNumber) >= 0 && WrappedTipNumber(s.m_TipNumber) <= 31, "the tip is one of 32");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDir folder(Folder());
    const QString main = folder.filePath(MainSettingsFileName);
    const QString language = folder.filePath(LanguageSettingsFileName);
    const QString channels = folder.filePath(QStringLiteral("Channels.ini"));
    for (const QString& path : {main, language, channels})
        if (!Write(path, input))
            return 0;

    // The same bytes under each name: what the INI reader refuses, the start names under each of the three names.
    const bool iniRefused = IniFile(main).Refused();
    const auto refused = RefusedSettingsFiles(Folder());
    FuzzRequire(!iniRefused || refused.size() == 3, "the three files are judged alike");
    for (const auto& [path, reason] : refused) {
        FuzzRequire(!reason.isEmpty(), "a refused settings file says why");
        FuzzRequire(RefusedFileMessage(path, reason).contains(path), "the message names the file");
    }

    const TrelvikSettings settings = LoadSettingsFile(main);
    RequireClamped(settings);
    FuzzRequire(ReadShowSplash(main) == settings.m_SplashEnable, "the splash is read alike before any window");
    const QString code = ReadLanguageCode(language);
    if (const auto choice = LanguageForCode(code))
        FuzzRequire(choice->m_Code == code && !choice->m_Extension.isEmpty(), "a known code names its language");

    // The start refuses more than the INI reader: a "Trelvik.ini" holding a NUL is binary data.
    const bool mainRefused = std::any_of(refused.begin(), refused.end(), [&](const auto& r) { return r.first == main; });
    if (iniRefused || mainRefused) {
        // What a close would write: nothing lands on a refused file.
        FuzzRequire(settings == TrelvikSettings(), "a refused file reads as the defaults");
        QString error;
        FuzzRequire(!SaveSettingsFile(main, settings, &error) && !error.isEmpty(), "a refused file is not saved over");
        if (iniRefused)
            FuzzRequire(!WriteLanguageCode(language, QStringLiteral("DE"), &error), "a refused language file is kept");
        FuzzRequire(ReadBack(main) == input && (!iniRefused || ReadBack(language) == input),
                    "a refused file stays as it was");
        return 0;
    }
    // Saved over the file it came from (its other lines kept) the settings load back; from the first save on they
    // stay as they are (a text the file held in quotes or with blanks around it reads without them once saved).
    // Long lists of recent files are slow to write and add nothing the first hundred do not.
    if (settings.m_RecentFiles.size() > 100)
        return 0;
    FuzzRequire(SaveSettingsFile(main, settings), "a read settings file saves");
    const TrelvikSettings once = LoadSettingsFile(main);
    FuzzRequire(SaveSettingsFile(main, once), "a saved settings file saves again");
    FuzzRequire(LoadSettingsFile(main) == once, "saved settings load back as they were");
    FuzzRequire(WriteLanguageCode(language, code), "a read language file saves");
    const QString saved = ReadLanguageCode(language);
    FuzzRequire(WriteLanguageCode(language, saved) && ReadLanguageCode(language) == saved,
                "a saved language code loads back as it was");
    return 0;
}
