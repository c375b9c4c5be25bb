// Screen layout files (".lay"): the windows' places and options in section "SETUP", name, version and description in
// section "Layout".
#pragma once

#include "platform/IniFile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A tool window of the layout (magnifier, track map, driver comparison, data information, setup comparison).
struct LayoutToolWindow
{
    int Left = 10, Top = 10; // pixels
    int Width = 300, Height = 300; // pixels
    bool Show = false;
    bool operator==(const LayoutToolWindow&) const = default;
};

// Window states as stored: 0 normal, 1 minimised, 2 maximised.
constexpr int LayoutStateNormal = 0;
constexpr int LayoutStateMinimised = 1;
constexpr int LayoutStateMaximised = 2;

// What the graph, table and chart windows share: open or not, state, place and size.
struct LayoutChildWindow
{
    bool Enable = false; // the window is open
    int State = LayoutStateNormal; // 0..2
    int Left = 10, Top = 10; // pixels
    int Width = 300, Height = 300; // pixels, 0..65535
    bool operator==(const LayoutChildWindow&) const = default;
};

struct LayoutGraphWindow : LayoutChildWindow
{
    int Grid = 0; // chart grid style: 0 none, 1 horizontal, 2 vertical, 3 both
    int ZoomMode = 1; // mouse mode 0..255 (1..7 used)
    bool XAuto = true, YAuto = true;
    bool SmoothEnable = false;
    int SmoothFactor = 0; // 0..25000
    bool Accelerating = false;
    bool Zeroline = false;
    bool operator==(const LayoutGraphWindow&) const = default;
};

using LayoutTableWindow = LayoutChildWindow;

struct LayoutChartWindow : LayoutChildWindow
{
    int ChartType = 24; // 0..255
    int DataType = 0; // 0..255
    int Bars = 500; // 0..65535
    bool ShowLines = true, ShowValues = true, ShowAverage = true, ShowMarkers = true;
    bool Accelerating = true, Autoscale = true;
    bool operator==(const LayoutChartWindow&) const = default;
};

constexpr int LayoutGraphWindows = 24;
constexpr int LayoutTableWindows = 3;
constexpr int LayoutChartWindows = 3;

// Section "SETUP" of a layout file; every field starts at the value a missing key reads as.
struct ScreenLayout
{
    QString ColorScheme = QStringLiteral("Blue");
    int MainLeft = 10, MainTop = 10, MainWidth = 900, MainHeight = 600; // pixels
    int MainState = LayoutStateNormal; // 0 normal, 2 maximised; 1 (minimised, or any other stored value) leaves it
    LayoutToolWindow Magnify;
    int MagnifyZoom = 400; // the magnifier's zoom bar position
    int MagnifyAlpha = 230; // opacity 0..255
    LayoutToolWindow TrackMap;
    int TrackMapAlpha = 230; // opacity 0..255
    int TrackWidth = 10; // pixels
    LayoutToolWindow Compare;
    LayoutToolWindow DataInfo;
    LayoutToolWindow SetupCompare;
    std::array<bool, 4> TyreButtons{}; // FR, FL, RR, RL down
    int MultiGraphZoomMode = 2;
    int MultiLeftPanelWidth = 300; // pixels
    int MultiBottomPanelHeight = 20; // pixels
    bool MultiGraphShow = false;
    std::array<LayoutGraphWindow, LayoutGraphWindows + 1> Graphs; // 1..24, 0 unused
    std::array<LayoutTableWindow, LayoutTableWindows + 1> Tables; // 1..3
    std::array<LayoutChartWindow, LayoutChartWindows + 1> Charts; // 1..3
    bool operator==(const ScreenLayout&) const = default;
};

// Section "Layout": the layout's name, free version text and description lines.
struct LayoutInfo
{
    QString Name;
    QString Version;
    QStringList Description;
    bool operator==(const LayoutInfo&) const = default;
};

namespace LayoutFile {

constexpr qint64 kMaxFileSize = 1024 * 1024; // bytes: a layout file is a few kilobytes; larger files are no layout
constexpr int kMaxDescriptionLines = 1000; // lines read at most from "MemoCount"

// The layout file opened for reading and updating (keys of other names stay when it is written again). A missing file
// gives an empty one, and so does a file of binary data (none of its lines is kept); a file larger than a layout can
// be, or one that cannot be read, is refused: none, with `error`.
std::optional<IniFile> Open(const QString& fileName, QString* error = nullptr);

// The layout file opened to be loaded, or none with `error` naming the file and the reason: a file that is missing,
// cannot be read, is larger than a layout can be, or is no layout (not text, or without the section "SETUP" or the
// "Name" and "Version" of section "Layout" that every saved layout holds).
std::optional<IniFile> OpenToLoad(const QString& fileName, QString* error = nullptr);
// The layout file opened for a save that replaces it (the save dialog's "OK" over a layout of that name). A layout
// text, also one whose [Layout] lacks "Name" or "Version", is opened with its lines, so that keys of other names
// stay. Any other file there that the loader refuses for what it holds (text without a [SETUP] section, binary data,
// damaged UTF-16, a file too large) opens empty, so that the save replaces it whole instead of merging into it. A
// path that is missing or no readable file opens as Open has it.
std::optional<IniFile> OpenToSave(const QString& fileName, QString* error = nullptr);
// Why `fileName` cannot be loaded as a layout (as OpenToLoad says it), or empty when it can.
QString Problem(const QString& fileName);

// The smallest window side a layout gives a window: a smaller stored size is out of range.
constexpr int kMinWindowSide = 20; // pixels

// Section "SETUP" as read; missing keys and values outside their field's range take their defaults.
ScreenLayout ReadSetup(const IniFile& ini);
// Writes section "SETUP" in its order; the place and size of a maximised window are left out.
void WriteSetup(IniFile& ini, const ScreenLayout& layout);

// Section "Layout"; "Version" reads as `versionDefault` when missing, "MemoCount" as 1.
LayoutInfo ReadInfo(const IniFile& ini, const QString& versionDefault = QString());
// Writes "Name", "Version", one "Description<n>" per line and "MemoCount"; description keys beyond the lines go.
void WriteInfo(IniFile& ini, const LayoutInfo& info);

} // namespace LayoutFile
