// The settings a benchmark's profile starts the main window with: no tip of the day, no version check, no splash.
#pragma once

#include "app/AppFolders.h"
#include "app/Settings.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

// Writes "Trelvik.ini" into the settings folder before the main window's first start reads it. Left on, the tip of the
// day opens as a modal dialog from the start-up tick a second after the show: a start that takes longer than that (on
// a busy machine) would wait offscreen, where nobody closes it, for ever. The version check would ask the network.
// The file holds no layout name, so the first start stays a first start. Ends the program when it cannot be written.
inline void WriteQuietStartSettings()
{
    TrelvikSettings settings;
    settings.m_TipEnable = false;
    settings.m_UpdateEnable = false;
    settings.m_SplashEnable = false;
    QString error;
    if (!QDir().mkpath(SettingsFolder) || !SaveSettingsFile(SettingsFolder + MainSettingsFileName, settings, &error)) {
        std::fprintf(stderr, "the benchmark's settings could not be written: %s\n", qPrintable(error));
        std::exit(1);
    }
}
