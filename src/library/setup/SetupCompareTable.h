// The setup comparison's table: one row per setup value, grouped by the sheet's panels, one column per open slot.
#pragma once

#include "model/setup/KartSetupData.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

// One slot's sheet as the comparison reads it: its values and the texts of its lap-timer read-outs.
struct SetupCompareSheet
{
    KartSetupData values;
    QHash<QString, QString> readOuts; // read-out label component name -> text
};

struct SetupCompareRow
{
    QString caption; // the caption label's text without its first ":"
    QStringList values; // one per open slot, slot 1 first
};

// One panel of the sheet: its caption is the group's header.
struct SetupCompareGroup
{
    QString panel; // the panel's component name
    QString caption;
    std::vector<SetupCompareRow> rows; // by the captions' row numbers, from 1
};

struct SetupCompareTable
{
    // The column headings: "Setup" and "Parameter" on two lines, then "Driver i", with the slot's driver name on
    // a second line when its sheet has one.
    QStringList headings;
    std::vector<SetupCompareGroup> groups;

    // Columns as the grid counts them: the fixed column, the panel caption (grouping) column, the parameter and
    // one per open slot.
    int GridColumnCount() const { return int(headings.size()) + 2; }
    int SlotCount() const { return int(headings.size()) - 1; }
    // The whole table, or the rows `selected` picks (group index, row index), as an HTML table: headings, then
    // each group's caption and its rows, captions in bold.
    QString ToHtml() const;
    QString ToHtml(const std::vector<std::pair<int, int>>& selected) const;
    // The same as tab-separated text lines.
    QString ToText(const std::vector<std::pair<int, int>>& selected) const;
};

// The table for the open slots (`sheets` holds slots 1..OpenDriverCount; an entry without a sheet gives an empty
// column). Dates take the locale's short date format, times its long time format without a time zone.
// `captions` holds the texts the general sheet shows, by component name: its caption labels (the field's name
// followed by "Label", the read-out's label name followed by "Caption") and its panels' titles. The comparison
// takes its group bars and row labels from them, so that they read as the sheet does in the user's language; a name
// it lacks keeps the built-in English text.
SetupCompareTable BuildSetupCompareTable(std::span<const std::optional<SetupCompareSheet>> sheets,
                                         const QLocale& locale = QLocale::system(),
                                         const QHash<QString, QString>& captions = {});

// The panels in the order the comparison lists them: the editable panels, then the lap-timer read-outs.
const QStringList& SetupComparePanels();

// Column widths after the free width of the grid is spread: each column fitted to its contents plus 20 pixels,
// then (gridWidth - sum - 25) / columns added to every column. A grid narrower than its contents leaves the
// fitted widths as they are.
std::vector<int> SpreadSetupCompareWidths(const std::vector<int>& contentWidths, int gridWidth);
