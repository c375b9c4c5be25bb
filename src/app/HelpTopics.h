// Help topics: the number each part of the program carries for F1, and the manual's page a topic opens.
#pragma once

#include <QPoint>
#include <QString>

class CommandBar;
class QWidget;

// Topics of the manual. Each opens the page "<topic>.html" of the help folder; the start page is "index.html".
namespace HelpTopic {
constexpr int Start = 10000; // the main window and "Trelvik Help"
constexpr int Files = 10010; // opening, saving and closing lap files; the driver slots
constexpr int Reports = 10011; // reports and exports
constexpr int Laps = 10012; // lap lists, lap navigation and hiding laps
constexpr int Graphs = 10013; // graph windows: their mouse, keys, zoom, axes and smoothing
constexpr int Tables = 10014; // the lap-time tables
constexpr int Charts = 10015; // the statistics charts
constexpr int Laptimer = 10016; // transfer from the lap timer and the split point wizard
constexpr int Setups = 10017; // setup sheets, setup comparison, drivers and the setup database
constexpr int Layouts = 10018; // screen layouts and window arrangement
constexpr int Appearance = 10019; // colour scheme, ribbon options and languages
constexpr int TrackManager = 10068;
constexpr int TrackSelection = 10100;
constexpr int EditTrack = 10101;
constexpr int TrackMap = 10103;
} // namespace HelpTopic

// Lowest Tag that names a help topic: a control without a help context of its own carries its topic there.
constexpr int HelpTagMinimum = 10000;

// Gives every command of the main window's command bar its help topic (by its ribbon group; a few commands
// that open a window of their own carry that window's topic; the entries of a menu take its command's).
void ApplyCommandHelpContexts(CommandBar& bar);

// The topic F1 opens at a point of the screen: over a command of `bar` (in the bar, a menu or elsewhere) its
// help context; over a tool window's own command bar, its command's help context there; over a bar where no command
// is, the bar's "Tag" when it names a topic; over any other control
// its "HelpContext" property, or when that is 0 its "Tag" when it names a topic. 0: nothing to open.
int HelpTopicAt(const CommandBar& bar, const QPoint& globalPos);

// The page of a topic: "<topic>.html" in the help folder when it is there, else the start page "index.html".
QString HelpPageFile(const QString& helpFolder, int topic);
