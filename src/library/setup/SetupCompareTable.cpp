// Building the setup comparison's table from the slots' sheets, and copying it as HTML or text.
#include "library/setup/SetupCompareTable.h"

#include "model/setup/LaptimerReadOuts.h"
#include "model/setup/SetupFields.h"
#include "model/text/Tr.h"

#include <algorithm>

namespace {

// The time of day in the locale's long format; the race time has no time zone, so the zone is left out.
QString LongTime(const QLocale& locale, const QTime& time)
{
    if (!time.isValid())
        return QString();
    // An invalid time gives an empty cell rather than a formatted text.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Every "t" (the zone) is dropped and the leftover space trimmed; for example, "HH:mm:ss t"
    // becomes "HH:mm:ss".
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

QString ValueOf(const SetupField& field, const KartSetupData& values, const QLocale& locale)
{
    switch (field.kind) {
    case SetupFieldKind::Combo: return values.Combo(field.id);
    // An empty toe-in shows as a blank cell, not as 0.
    case SetupFieldKind::ToeIn: return values.toeInEmpty ? QString() : QString::number(values.toeIn);
    case SetupFieldKind::Date:
        return values.date.isValid() ? locale.toString(values.date, QLocale::ShortFormat) : QString();
    case SetupFieldKind::Time: return LongTime(locale, values.time);
    // Camber and memo fields have no text here, so their cells stay blank.
    case SetupFieldKind::Camber:
    case SetupFieldKind::Memo: break;
    }
    return QString();
}

QString CaptionWithoutColon(const QString& caption)
{
    QString text = caption;
    // Only the first colon goes: "Pressure:" becomes "Pressure".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        text.remove(colon, 1);
    return text;
}

// Gives the group of `panel`, made with `rows` empty rows when it is not there yet.
SetupCompareGroup& GroupOf(std::vector<SetupCompareGroup>& groups, const QString& panel)
{
    for (SetupCompareGroup& g : groups)
        if (g.panel == panel)
            return g;
    // A new group starts with an empty caption and no rows; rows and the caption are added by the
    // callers.
    return groups.emplace_back(SetupCompareGroup{panel, QString(), {}});
}

void PutRow(SetupCompareGroup& group, int tag, const QString& caption, int slotCount)
{
    // Tags count from 1; a tag below 1 places no row.
    if (tag < 1)
        return;
    // Rows grow up to the tag, each with slotCount empty values. A tag 5 on a 2-row group adds 3
    // rows, and rows no field names keep an empty caption.
    if (int(group.rows.size()) < tag)
        group.rows.resize(size_t(tag), SetupCompareRow{QString(), QStringList(slotCount, QString())});
    group.rows[size_t(tag - 1)].caption = caption;
}

void PutValue(SetupCompareGroup& group, int tag, int slotIndex, const QString& value)
{
    // A tag outside the group's rows is ignored. slotIndex must be below the slotCount the rows
    // were made with.
    if (tag >= 1 && tag <= int(group.rows.size()))
        group.rows[size_t(tag - 1)].values[slotIndex] = value;
}

QString Escaped(const QString& text)
{
    // Escaping comes first so the inserted "<br>" is not escaped; "A\nB" becomes "A<br>B".
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

} // namespace

const QStringList& SetupComparePanels()
{
    // The groups' order in the comparison, top to bottom.
    static const QStringList panels = {
        "RacePanel",         "TrackInfoPanel", "DriverPanel",        "KartPanel",         "WeatherPanel",
        "RingsPanel",        "ToePanel",       "RimsPanel",          "RidePanel",         "TorsionPanel",
        "HubsPanel",         "PressurePanel",  "CasterPanel",        "TireTempPanel",     "WidthPanel",
        "RimsRearPanel",     "HeightPanel",    "TorsionRearPanel",   "HubsRearPanel",     "BracketPanel",
        "PressureRearPanel", "AxlePanel",      "TireTempRearPanel",  "EnginePanel",       "CarburatorPanel",
        "ExhaustPanel",      "GearingPanel",   "LaptimerSetupPanel", "LaptimerInfoPanel", "AccessoriesPanel",
        "LastLapPanel"};
    return panels;
}

SetupCompareTable BuildSetupCompareTable(std::span<const std::optional<SetupCompareSheet>> sheets,
                                         const QLocale& locale, const QHash<QString, QString>& captions)
{
    const auto shown = [&captions](const QString& name, const char* english) {
        // A caption the sheet does not show falls back to the English text.
        return captions.value(name, QLatin1String(english));
    };
    SetupCompareTable table;
    const int slotCount = int(sheets.size());
    table.headings.append(Tr("Setup\nParameter"));
    for (int i = 0; i < slotCount; ++i) {
        // The column is "Driver n", with the sheet's driver name added on a second line when one
        // is set.
        QString heading = Tr("Driver %1").arg(i + 1);
        if (sheets[size_t(i)]) {
            const QString name = sheets[size_t(i)]->values.Combo(SetupFieldId::DriverNameCombo);
            if (!name.isEmpty())
                heading += QLatin1Char('\n') + name;
        }
        table.headings.append(heading);
    }

    // The groups in the comparison's order, each with a row per caption.
    for (const QString& panel : SetupComparePanels())
        GroupOf(table.groups, panel);
    for (const SetupField& field : SetupFields()) {
        const QString panel = QLatin1String(field.panel);
        // Fields without a tag, or on a panel outside the list, do not appear.
        if (field.tag < 1 || !SetupComparePanels().contains(panel))
            continue;
        SetupCompareGroup& group = GroupOf(table.groups, panel);
        // The caption is set again for each field of the panel; the last one read stands.
        group.caption = shown(panel, field.panelCaption);
        PutRow(group, field.tag,
               CaptionWithoutColon(shown(QLatin1String(field.name) + QStringLiteral("Label"), field.caption)),
               slotCount);
        for (int i = 0; i < slotCount; ++i)
            if (sheets[size_t(i)])
                PutValue(group, field.tag, i, ValueOf(field, sheets[size_t(i)]->values, locale));
    }
    for (const LaptimerReadOut& readOut : LaptimerReadOuts()) {
        SetupCompareGroup& group = GroupOf(table.groups, QLatin1String(readOut.panel));
        group.caption = shown(QLatin1String(readOut.panel), readOut.panelCaption);
        PutRow(group, readOut.tag,
               CaptionWithoutColon(shown(QLatin1String(readOut.label) + QStringLiteral("Caption"), readOut.caption)),
               slotCount);
        for (int i = 0; i < slotCount; ++i)
            if (sheets[size_t(i)])
                PutValue(group, readOut.tag, i, sheets[size_t(i)]->readOuts.value(QLatin1String(readOut.label)));
    }
    return table;
}

QString SetupCompareTable::ToHtml() const
{
    std::vector<std::pair<int, int>> all;
    for (int g = 0; g < int(groups.size()); ++g)
        for (int r = 0; r < int(groups[size_t(g)].rows.size()); ++r)
            all.emplace_back(g, r);
    return ToHtml(all);
}

QString SetupCompareTable::ToHtml(const std::vector<std::pair<int, int>>& selected) const
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>");
    for (const QString& heading : headings)
        html += QStringLiteral("<th>") + Escaped(heading) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
    int lastGroup = -1;
    for (const auto& [g, r] : selected) {
        // Pairs outside the table are skipped rather than failing.
        if (g < 0 || g >= int(groups.size()) || r < 0 || r >= int(groups[size_t(g)].rows.size()))
            continue;
        const SetupCompareGroup& group = groups[size_t(g)];
        // A caption row is written each time the group changes, so the selection (0,0),(1,0),(0,1)
        // gives three caption rows.
        if (g != lastGroup) {
            // The caption cell spans all columns: the parameter column plus one per slot.
            html += QStringLiteral("<tr><td colspan=\"%1\"><b>").arg(headings.size()) + Escaped(group.caption)
                + QStringLiteral("</b></td></tr>\n");
            lastGroup = g;
        }
        const SetupCompareRow& row = group.rows[size_t(r)];
        html += QStringLiteral("<tr><td><b>") + Escaped(row.caption) + QStringLiteral("</b></td>");
        for (const QString& value : row.values)
            html += QStringLiteral("<td>") + Escaped(value) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

QString SetupCompareTable::ToText(const std::vector<std::pair<int, int>>& selected) const
{
    QStringList lines;
    QStringList heading;
    for (const QString& h : headings)
        heading.append(QString(h).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    lines.append(heading.join(QLatin1Char('\t')));
    int lastGroup = -1;
    for (const auto& [g, r] : selected) {
        if (g < 0 || g >= int(groups.size()) || r < 0 || r >= int(groups[size_t(g)].rows.size()))
            continue;
        if (g != lastGroup) {
            lines.append(groups[size_t(g)].caption);
            lastGroup = g;
        }
        const SetupCompareRow& row = groups[size_t(g)].rows[size_t(r)];
        lines.append((QStringList{row.caption} + row.values).join(QLatin1Char('\t')));
    }
    // The text ends with a newline after its last row.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::vector<int> SpreadSetupCompareWidths(const std::vector<int>& contentWidths, int gridWidth)
{
    std::vector<int> widths;
    int sum = 0;
    for (int w : contentWidths) {
        // Each column gets 20 px of padding over its fitted width.
        widths.push_back(w + 20);
        sum += w + 20;
    }
    if (widths.empty())
        return widths;
    // Spare width, less 25 px, is split evenly. For example, fits of 100 and 120 become 120 and
    // 140 (sum 260); a 500 px grid gives (500-260-25)/2 = 107 each, so 227 and 247. No spare
    // leaves the padded widths unchanged.
    const int share = (gridWidth - sum - 25) / int(widths.size());
    if (share > 0)
        for (int& w : widths)
            w += share;
    return widths;
}
