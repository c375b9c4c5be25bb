// The lap lists of the three driver slots: item texts, list building, the lap-check matrix and the selection rules.
#include "app/LapList.h"

#include "model/lapfile/LapFile.h"
#include "model/text/LapTime.h"
#include "model/text/Tr.h"
#include "session/Session.h"

#include <algorithm>
#include <utility>

namespace {

// Each lap item carries its lap number as an empty link, such as `<A href="12"></A>`, which
// String2Lap reads back.
const QString LinkStart = QStringLiteral("href=\"");
const QString LinkEnd = QStringLiteral("\"></A>");

// Replaces the six digits after `marker` in `text`.
void ReplaceColorAfter(QString& text, const QString& marker, const QString& digits)
{
    // The text is changed only when all six digits follow the marker; otherwise it stays as it is.
    const int at = int(text.indexOf(marker));
    if (at >= 0 && at + marker.size() + 6 <= text.size())
        text.replace(at + marker.size(), 6, digits);
}

} // namespace

QString RunHeadingWord()
{
    return Tr("RUN #");
}

QString LapHeading(int lap)
{
    // A message of its own rather than the word "LAP " in front of the number: message keys ignore letter case and
    // edge blanks, so "LAP " would be the tables' "Lap", whose word may be too long for the lists' narrow columns.
    return Tr("LAP %1").arg(lap);
}

// Prepended to the reference lap's item and removed again by exact match, so the item text must
// keep this string unchanged.
const QString ReferenceMark = QStringLiteral("<IMG src=\"idx:9\" align=\"top\"> ");

// Reverses the order of the low three bytes and drops the top one: 0x00FF8000 gives "00FF8000" and
// then "0080FF".
QString ColorToHex(uint32_t color)
{
    const QString digits = QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
    return digits.mid(6, 2) + digits.mid(4, 2) + digits.mid(2, 2);
}

QString RunHeadingText(const RunHeadingColors& colors, int run)
{
    // The markers `FONT color="#`, `bgcolor="#` and `bgcolorto="#` are what UpdateRunColor
    // searches for to swap the colours. A heading's text holds '#', which lap lines never do.
    return QStringLiteral("<FONT color=\"#%1\"><p align=\"center\" bgcolor=\"#%2\" bgcolorto=\"#%3\">"
                          "<IMG src=\"idx:0\" align=\"top\"> <b>")
               .arg(ColorToHex(colors.font), ColorToHex(colors.caption), ColorToHex(colors.captionTo))
        + RunHeadingWord() + QString::number(run) + QStringLiteral("</b></FONT>");
}

QString BestLapText(uint16_t lap, const QString& time)
{
    const QString n = QString::number(lap);
    return QStringLiteral("<FONT color=\"clGreen\"><B>") + LapHeading(lap) + QStringLiteral(":  ") + time
        + QStringLiteral("</B></FONT><A href=\"") + n + LinkEnd;
}

QString LapLineText(uint16_t lap, const QString& time)
{
    const QString n = QString::number(lap);
    return QStringLiteral("<B>") + LapHeading(lap) + QStringLiteral(":</B>  ") + time + QStringLiteral("<A href=\"") + n
        + LinkEnd;
}

// Returns 0 for a heading (it has no link), an unclosed link, a non-number, or a value above
// 65535. For example, `...<A href="12"></A>` gives 12.
uint16_t String2Lap(const QString& itemText)
{
    const int start = int(itemText.indexOf(LinkStart));
    if (start < 0)
        return 0;
    const int from = start + int(LinkStart.size());
    const int end = int(itemText.indexOf(LinkEnd, from));
    if (end < 0)
        return 0;
    bool ok = false;
    const uint value = itemText.mid(from, end - from).toUInt(&ok);
    return ok && value <= 0xFFFF ? uint16_t(value) : 0;
}

void LapLists::ClearSlot(int slot)
{
    // Slots are 1 to 3; an Index of 0 means no slot, and each method stops there.
    const int s = Index(slot);
    if (s == 0)
        return;
    m_Session.Laps().ClearSlot(s);
    m_LapSelectMode[s] = ModeIdle;
    m_Lists[s] = LapListModel{};
    m_Host.ListChanged(s);
}

bool LapLists::IsLapItem(int slot, int item) const
{
    const LapListModel& list = m_Lists[Index(slot)];
    // Item 0 of a built list is always a heading, so a lap item has an index of at least 1.
    return Index(slot) != 0 && item >= 0 && item < int(list.items.size()) && !list.items[size_t(item)].heading;
}

uint16_t LapLists::String2Lap(int slot, int index) const
{
    const LapListModel& list = m_Lists[Index(slot)];
    if (Index(slot) == 0 || index < 0 || index >= int(list.items.size()))
        return 0;
    return ::String2Lap(list.items[size_t(index)].text);
}

// Rebuilds the list from the file. With `unCheck`, every check is cleared as on a fresh load;
// without it, the session's checks of listed laps are kept.
void LapLists::UpdateLapParam(int slot, const TLapFile& lapFile, bool unCheck)
{
    const int s = Index(slot);
    if (s == 0)
        return;
    LapListModel& list = m_Lists[s];
    list.items.clear();
    list.currentItem = -1;
    // The matrix follows the file: one entry per lap, kept where the laps stay.
    m_Session.Laps().SizeForLaps(s, lapFile.m_LastLap);
    if (s == 1)
        m_Session.Laps().SetReferenceItem(0); // the old list's item numbers mean nothing in the new one
    int previousRun = 0;
    for (int lap = 1; lap <= lapFile.m_LastLap; ++lap) {
        // Read on every pass, because a lap made the reference below changes it for the laps after
        // it.
        const int referenceLap = m_Session.Laps().ReferenceLap();
        const TSplitData* entry = lapFile.Split(lap, 0);
        if (unCheck)
            m_Session.Laps().SetLapChecked(s, lap, false);
        // A missing or disabled lap is not listed, and its check goes, so a hidden lap is never
        // counted.
        if (!entry || !entry->m_Enabled) {
            m_Session.Laps().SetLapChecked(s, lap, false);
            continue;
        }
        // A heading goes before the first listed lap and wherever the run changes: laps of runs 1,
        // 1, 2 give heading, lap, lap, heading, lap.
        if (entry->m_RunNo != previousRun || list.items.empty()) {
            LapListItem heading;
            heading.heading = true;
            heading.run = entry->m_RunNo;
            heading.text = RunHeadingText(m_Colors, entry->m_RunNo);
            list.items.push_back(heading);
            previousRun = entry->m_RunNo;
        }
        LapListItem item;
        item.lap = uint16_t(lap);
        item.run = entry->m_RunNo;
        item.time = LaptimeToStr(entry->m_Laptime);
        // The reference lap of slot 1 is disabled in the file.
        const bool referenceHidden = s == 1 && referenceLap > 0 && !lapFile.GetEnabled(uint16_t(referenceLap));
        bool makeReference = false;
        // The best lap gets its green line only on a fresh load or when the reference lap is
        // hidden; otherwise it is listed like any lap. It becomes the reference when there is none
        // yet, or when it already is the reference.
        if (entry->m_Best && (unCheck || referenceHidden)) {
            item.best = true;
            item.text = BestLapText(item.lap, item.time);
            m_Session.Laps().SetLapChecked(s, lap, false); // a best lap line starts unchecked
            // Only slot 1 has a reference lap.
            makeReference = s == 1 && (lap == referenceLap || referenceLap == 0);
        } else {
            item.text = LapLineText(item.lap, item.time);
            // Only a lap the session still holds as checked shows a check.
            item.checked = !unCheck && m_Session.Laps().LapChecked(s, lap);
            makeReference = !unCheck && s == 1 && lap == referenceLap;
        }
        list.items.push_back(item);
        if (makeReference) {
            // The item was just pushed as a lap item, so SetNewReferenceLap accepts it, marks it
            // and shows it as the reference.
            m_Session.Laps().SetReferenceItem(0);
            SetNewReferenceLap(int(list.items.size()) - 1, false);
            m_Session.Laps().SetReferenceLap(lap);
        }
    }
    // Counted from the matrix once every change is made, so hidden laps unchecked above are
    // included.
    m_Session.Laps().SetCheckedLapCount(s, m_Session.Laps().Recount(s));
    m_Host.ListChanged(s);
}

void LapLists::SetLapCheck(int slot, int lap)
{
    const int s = Index(slot);
    if (s == 0 || m_Lists[s].items.empty())
        return;
    LapListModel& list = m_Lists[s];
    // Becomes 1 only when `lap` is listed. For a hidden lap, nothing ends up checked, and the
    // driver bar and distribution chart get 0.
    int found = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        LapListItem& item = list.items[i];
        if (item.heading)
            continue;
        const bool match = item.lap == lap;
        item.checked = match;
        m_Session.Laps().SetLapChecked(s, item.lap, match);
        if (match) {
            found = 1;
            m_Session.Laps().SetCurrentLap(s, int(i), lap);
            list.currentItem = int(i);
            m_Host.ScrollTablesToLap(s, uint16_t(lap));
        }
    }
    // Checks of laps that are not listed (hidden) go too.
    for (int l = 1; l < m_Session.Laps().LapCheckedSize(s); ++l)
        if (l != lap)
            m_Session.Laps().SetLapChecked(s, l, false);
    m_Session.Laps().SetCheckedLapCount(s, found);
    // The tag keeps `lap` even when it was not found.
    list.tag = lap;
    m_Host.ShowDriverLap(s, uint16_t(found ? lap : 0));
    if (!m_Host.LapNavigationShown())
        m_Host.ShowLapNavigation();
    m_Host.ListChanged(s);
    m_Session.NotifyLapsChecked(s);
    if (s == m_Session.SelectedDriver())
        m_Host.DistributionChartLap(s, uint16_t(found ? lap : 0));
}

void LapLists::CheckManyLaps(int slot)
{
    const int s = Index(slot);
    LapListModel& list = m_Lists[s];
    // Needs a lap item as current item; its check, already flipped by ToggleItem, is copied into
    // the matrix.
    if (!IsLapItem(s, list.currentItem))
        return;
    const LapListItem& item = list.items[size_t(list.currentItem)];
    list.tag = 0;
    m_Session.Laps().SetLapChecked(s, item.lap, item.checked);
    m_Session.Laps().SetCheckedLapCount(s, m_Session.Laps().Recount(s));
    const bool selected = s == m_Session.SelectedDriver();
    // With exactly one lap checked, the first checked entry from 1 up is that lap, and it is shown
    // in the driver bar and the chart. Any other count shows 0 and hides the lap navigation for
    // the selected driver.
    if (m_Session.Laps().CheckedLapCount(s) == 1) {
        if (selected)
            m_Host.ShowLapNavigation();
        int lap = 0;
        for (int l = 1; l < m_Session.Laps().LapCheckedSize(s) && lap == 0; ++l)
            if (m_Session.Laps().LapChecked(s, l))
                lap = l;
        m_Host.ShowDriverLap(s, uint16_t(lap));
        list.tag = lap;
        if (selected)
            m_Host.DistributionChartLap(s, uint16_t(lap));
    } else {
        if (selected)
            m_Host.HideLapNavigation();
        m_Host.ShowDriverLap(s, 0);
        list.tag = 0;
        if (selected)
            m_Host.DistributionChartLap(s, 0);
    }
}

void LapLists::UpdateLapNavigation(int slot)
{
    const int s = Index(slot);
    if (s == 0)
        return;
    LapListModel& list = m_Lists[s];
    const int itemIndex = list.currentItem;
    switch (m_LapSelectMode[s]) {
    case ModePlain: {
        // A heading is no choice.
        if (!IsLapItem(s, itemIndex))
            return;
        LapListItem& item = list.items[size_t(itemIndex)];
        // A plain choice while several laps are checked leaves only this item checked.
        if (m_Session.Laps().CheckedLapCount(s) > 1) {
            m_Host.ShowLapNavigation();
            for (size_t i = 0; i < list.items.size(); ++i) {
                LapListItem& other = list.items[i];
                if (other.heading || int(i) == itemIndex)
                    continue;
                other.checked = false;
                m_Session.Laps().SetLapChecked(s, other.lap, false);
            }
            item.checked = true;
        } else if (const int previous = m_Session.Laps().CurrentLapItem(s); previous > 0 && previous != itemIndex) {
            if (IsLapItem(s, previous))
                list.items[size_t(previous)].checked = false;
            m_Session.Laps().SetLapChecked(s, m_Session.Laps().CurrentLapNo(s), false);
        }
        m_Session.Laps().SetCurrentLap(s, itemIndex, m_Session.Laps().CurrentLapNo(s));
        list.tag = item.lap;
        // The matrix takes the state ToggleItem gave the item.
        m_Session.Laps().SetLapChecked(s, item.lap, item.checked);
        m_Host.ShowDriverLap(s, item.checked ? item.lap : 0);
        m_Session.Laps().SetCheckedLapCount(s, m_Session.Laps().Recount(s));
        if (s == m_Session.SelectedDriver())
            m_Host.DistributionChartLap(s, item.checked ? item.lap : 0);
        // Stores the new current item and its lap for the next plain choice.
        m_Session.Laps().SetCurrentLap(s, itemIndex, item.lap);
        break;
    }
    case ModeReference:
        // Only slot 1 has a reference lap.
        if (s == 1)
            SetNewReferenceLap(itemIndex, false);
        break;
    case ModeSeveral: CheckManyLaps(s); break;
    default: break;
    }
    m_Host.ListChanged(s);
    m_Session.NotifyLapsChecked(s);
}

void LapLists::SetNewReferenceLap(int item, bool redraw)
{
    LapListModel& list = m_Lists[1];
    if (!IsLapItem(1, item))
        return;
    // Item 0 is a heading, so 0 means no reference item is marked.
    const int oldItem = m_Session.Laps().ReferenceItem();
    if (oldItem > 0 && oldItem < int(list.items.size())) {
        LapListItem& old = list.items[size_t(oldItem)];
        const int at = int(old.text.indexOf(ReferenceMark));
        if (at >= 0)
            old.text.remove(at, ReferenceMark.size());
        old.reference = false;
    }
    m_Session.Laps().SetReferenceItem(item);
    LapListItem& chosen = list.items[size_t(item)];
    chosen.text.prepend(ReferenceMark);
    chosen.reference = true;
    // The mark is prepended, so the lap link is still found in the text.
    m_Session.Laps().SetReferenceLap(::String2Lap(chosen.text));
    m_Session.ViewReferenceLap(m_Session.Laps().ReferenceLap());
    m_Host.ListChanged(1);
    // Every open slot is told, up to three, so that views comparing against the reference redraw.
    if (redraw)
        for (int s = 1; s <= std::min(m_Session.OpenDriverCount(), 3); ++s)
            m_Session.NotifyLapsChecked(s);
}

void LapLists::RestoreHeadings(int slot)
{
    const int s = Index(slot);
    LapListModel& list = m_Lists[s];
    // When the first item has lost its heading flag, every item holding '#' is flagged again; only
    // heading texts hold '#'.
    if (s == 0 || list.items.empty() || list.items.front().heading)
        return;
    for (LapListItem& item : list.items)
        if (item.text.contains(QLatin1Char('#')))
            item.heading = true;
}

void LapLists::UpdateRunColor(const RunHeadingColors& colors)
{
    // Kept for lists built later. Lists of empty slots are skipped and get the new colours when
    // they are next built.
    m_Colors = colors;
    const QString font = ColorToHex(colors.font), caption = ColorToHex(colors.caption),
                  captionTo = ColorToHex(colors.captionTo);
    for (int s = 1; s <= 3; ++s) {
        if (m_Host.SlotEmpty(s))
            continue;
        for (LapListItem& item : m_Lists[s].items) {
            // Only headings carry `bgcolor="#`. The three replacements look up their own markers,
            // so their order does not matter.
            if (!item.text.contains(QStringLiteral("bgcolor=\"#")))
                continue;
            ReplaceColorAfter(item.text, QStringLiteral("bgcolor=\"#"), caption);
            ReplaceColorAfter(item.text, QStringLiteral("FONT color=\"#"), font);
            ReplaceColorAfter(item.text, QStringLiteral("bgcolorto=\"#"), captionTo);
        }
        m_Host.ListChanged(s);
    }
}

void LapLists::AllLaps(int slot)
{
    const int s = Index(slot);
    if (s == 0 || m_Host.SlotEmpty(s))
        return;
    // Only listed laps are checked; hidden laps stay unchecked.
    for (LapListItem& item : m_Lists[s].items) {
        if (item.heading)
            continue;
        item.checked = true;
        m_Session.Laps().SetLapChecked(s, item.lap, true);
    }
    m_Host.ShowDriverLap(s, 0);
    if (s == m_Session.SelectedDriver())
        m_Host.HideLapNavigation();
    m_Session.Laps().SetCheckedLapCount(s, m_Session.Laps().Recount(s));
    m_Session.Laps().SetCurrentLap(s, 0, 0);
    m_Lists[s].tag = 0;
    m_Host.ListChanged(s);
    m_Session.NotifyLapsChecked(s);
}

void LapLists::ClearLaps(int slot)
{
    const int s = Index(slot);
    if (s == 0 || m_Host.SlotEmpty(s))
        return;
    for (LapListItem& item : m_Lists[s].items)
        item.checked = false;
    // Clears the whole matrix, hidden laps too, not just the listed items.
    m_Session.Laps().UncheckAll(s);
    m_Host.ShowDriverLap(s, 0);
    if (s == m_Session.SelectedDriver())
        m_Host.ShowLapNavigation();
    m_Session.Laps().SetCheckedLapCount(s, 0);
    m_Session.Laps().SetCurrentLap(s, 0, 0);
    m_Lists[s].tag = 0;
    m_Host.ListChanged(s);
    m_Session.NotifyLapsChecked(s);
}

int LapLists::PopupSlot() const
{
    // The highest slot in popup mode; 0 when no popup is open.
    for (int s = 3; s >= 1; --s)
        if (m_LapSelectMode[s] == ModePopup)
            return s;
    return 0;
}

void LapLists::SelectRun(bool select)
{
    const int s = PopupSlot();
    const TLapFile* lapFile = s ? std::as_const(m_Session).DriverLapFile(s) : nullptr;
    // `currentItem` 0 is the first heading, and -1 means none; neither names a lap.
    if (!lapFile || m_Lists[s].currentItem <= 0)
        return;
    const int lap = String2Lap(s, m_Lists[s].currentItem);
    if (lap == 0)
        return;
    int run = 0;
    // The run whose range holds the lap. With run 1 covering laps 1–5 and run 2 covering laps 6–9,
    // lap 7 gives run 2, and the listed laps 6 to 9 are checked or unchecked. `r` is kept inside
    // the run tables.
    for (int r = 1; r <= lapFile->m_Runs && r < TLapFile::kRunTableSize && run == 0; ++r)
        if (lapFile->m_StartRun[size_t(r)] <= lap && lap <= lapFile->m_EndRun[size_t(r)])
            run = r;
    if (run == 0)
        return;
    for (LapListItem& item : m_Lists[s].items) {
        if (item.heading || item.lap < lapFile->m_StartRun[size_t(run)] || item.lap > lapFile->m_EndRun[size_t(run)])
            continue;
        item.checked = select;
        m_Session.Laps().SetLapChecked(s, item.lap, select);
    }
    m_Session.Laps().SetCheckedLapCount(s, m_Session.Laps().Recount(s));
    m_Host.ListChanged(s);
    m_Session.NotifyLapsChecked(s);
}

void LapLists::AllRunsPopup(bool select)
{
    const int s = PopupSlot();
    if (s == 0)
        return;
    // "All" and "None" for every run act like AllLaps and ClearLaps on the popup's slot.
    if (select)
        AllLaps(s);
    else
        ClearLaps(s);
}

void LapLists::SetReferencePopup()
{
    // Redraws every open slot against the new reference.
    if (m_LapSelectMode[1] == ModePopup && m_Lists[1].currentItem > 0)
        SetNewReferenceLap(m_Lists[1].currentItem, true);
}

// Flips only the list item; the matrix follows in UpdateLapNavigation or CheckManyLaps.
void LapLists::ToggleItem(int slot, int item)
{
    if (IsLapItem(slot, item)) {
        LapListItem& it = m_Lists[Index(slot)].items[size_t(item)];
        it.checked = !it.checked;
    }
}

void LapLists::PlainChoice(int slot, int item, bool testEdge, int x)
{
    // The mode is set even when nothing else happens, and it stays until MouseUp or KeyUp sets it
    // back to idle, so a repeated press is ignored. A mouse press at x up to CheckBoxWidth does
    // nothing here.
    m_LapSelectMode[slot] = ModePlain;
    if (item <= 0 || (testEdge && x <= CheckBoxWidth))
        return;
    ToggleItem(slot, item);
    if (IsLapItem(slot, item) && m_Lists[slot].items[size_t(item)].checked)
        m_Host.ScrollTablesToLap(slot, m_Lists[slot].items[size_t(item)].lap);
    UpdateLapNavigation(slot);
    // The last lap of this slot went: another slot's laps take the single-driver colours.
    if (m_Session.OpenDriverCount() > 1 && m_Session.Laps().CheckedLapCount(slot) == 0)
        for (int other = 1; other <= 3; ++other)
            if (other != slot && m_Session.Laps().CheckedLapCount(other) > 0) {
                m_Session.NotifyLapsChecked(other);
                break;
            }
}

void LapLists::SeveralChoice(int slot, int item, bool testEdge, int x, bool endPan)
{
    // A Ctrl choice adds or removes one lap among several.
    m_LapSelectMode[slot] = ModeSeveral;
    if (item <= 0 || (testEdge && x <= CheckBoxWidth))
        return;
    ToggleItem(slot, item);
    CheckManyLaps(slot);
    m_Host.ListChanged(slot);
    m_Session.NotifyLapsChecked(slot);
    // Only the mouse path ends the Ctrl pan.
    if (endPan)
        m_Host.EndCtrlPan();
}

void LapLists::MouseDown(int slot, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int item, int x)
{
    const int s = Index(slot);
    if (s == 0)
        return;
    // A right press opens the popup from idle. A right press in any other mode only returns the
    // slot to idle.
    if (button == Qt::RightButton) {
        if (m_LapSelectMode[s] == ModeIdle) {
            // The current item stays: "Current Run" acts on the run of the lap last chosen.
            m_LapSelectMode[s] = ModePopup;
            m_Host.OpenLapsPopup(s);
        } else {
            m_LapSelectMode[s] = ModeIdle;
        }
        return;
    }
    if (button != Qt::LeftButton || m_LapSelectMode[s] != ModeIdle)
        return;
    // Only none, Alt alone or Ctrl alone choose; Shift or any combination is ignored.
    const Qt::KeyboardModifiers shift = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (shift != Qt::NoModifier && shift != Qt::AltModifier && shift != Qt::ControlModifier)
        return;
    // A press outside the list leaves the current item and passes -1, which every choice ignores.
    if (item >= 0 && item < int(m_Lists[s].items.size()))
        m_Lists[s].currentItem = item;
    else
        item = -1;
    if (shift == Qt::NoModifier) {
        PlainChoice(s, item, true, x);
    } else if (shift == Qt::AltModifier) {
        m_LapSelectMode[s] = ModeReference;
        if (s == 1 && item > 0)
            SetNewReferenceLap(item, true);
    } else {
        SeveralChoice(s, item, true, x, true);
    }
}

bool LapLists::KeyDown(int slot, int key, Qt::KeyboardModifiers modifiers)
{
    const int s = Index(slot);
    // Only Space is handled; the result tells whether the key was used.
    if (s == 0 || key != Qt::Key_Space)
        return false;
    const Qt::KeyboardModifiers shift = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (shift != Qt::NoModifier && shift != Qt::AltModifier && shift != Qt::ControlModifier)
        return false;
    // A held key repeats: only the first press acts.
    if (m_LapSelectMode[s] != ModeIdle)
        return true;
    const int item = m_Lists[s].currentItem;
    if (shift == Qt::NoModifier) {
        PlainChoice(s, item, false, 0);
    } else if (shift == Qt::AltModifier) {
        m_LapSelectMode[s] = ModeReference;
        if (s == 1 && item > 0)
            SetNewReferenceLap(item, true);
    } else {
        SeveralChoice(s, item, false, 0, false);
    }
    return true;
}

void LapLists::MouseUp(int slot)
{
    const int s = Index(slot);
    if (s == 0)
        return;
    m_LapSelectMode[s] = ModeIdle;
    LapListModel& list = m_Lists[s];
    // A first item with no lap link is a heading that lost its flag.
    if (!list.items.empty() && !list.items.front().heading && String2Lap(s, 0) == 0)
        list.items.front().heading = true;
}

void LapLists::KeyUp(int slot)
{
    MouseUp(slot);
}

void LapLists::CheckClick(int slot, int item)
{
    const int s = Index(slot);
    if (!IsLapItem(s, item))
        return;
    // Makes the item current, flips it, and lets UpdateLapNavigation act on it according to the
    // slot's select mode.
    m_Lists[s].currentItem = item;
    ToggleItem(s, item);
    m_Host.ListChanged(s);
    UpdateLapNavigation(s);
}
