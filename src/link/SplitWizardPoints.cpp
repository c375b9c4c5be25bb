// The split point wizard's points: the placed set, the loaded set, which one is active, and the lines of its lists.
#include "link/SplitWizardPoints.h"
#include "model/text/Tr.h"

#include "model/lapfile/LapFile.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

QString BlueClosingLine()
{
    // Each list ends with an empty line and then this line.
    return QStringLiteral("<FONT color=\"clBlue\">%1</FONT>").arg(Tr("all points are distances from the finish line"));
}

std::optional<uint16_t> Metres(double x)
{
    if (std::isnan(x))
        return std::nullopt;
    // NaN was refused above; anything else is clamped first, then rounded: 12.5 gives 12, 13.5
    // gives 14, −3 gives 0 and infinity gives 65,534.
    const double rounded = std::nearbyint(std::clamp(x, 0.0, double(SplitWizardPoints::MaxDistance)));
    return uint16_t(rounded);
}

QString PointNoLine(int n, uint16_t metres)
{
    // Both parts go in with one call; the number is right-aligned in 7 characters.
    return QStringLiteral("<B>%1</B>   <FONT color=\"clGreen\">%2</FONT>")
        .arg(Tr("Split point no. %1:").arg(n), Tr("%1 meters").arg(metres, 7));
}

QStringList PointNoLines(const uint16_t* distances, int count, bool closing)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines << PointNoLine(n, distances[n - 1]);
    if (closing)
        lines << QString() << BlueClosingLine();
    return lines;
}

} // namespace

void SplitWizardPoints::Show(const TLapFile* lapFile)
{
    // fFileSplitNo and fFileSplitBuf are not touched, so a file loaded earlier stays loaded.
    DeleteAll();
    fManualSplitBuf = EmptySlots();
    fManualSplitNo = 0;
    m_HasLapFile = lapFile != nullptr;
    if (lapFile) {
        // A lap file with 10 split points gives its first 8.
        fManualSplitNo = std::min<uint8_t>(lapFile->m_SplitCount, MaxSplitPoints);
        std::copy_n(lapFile->m_SplitMeter.begin(), fManualSplitNo, fManualSplitBuf.begin());
    }
    // The copied points end up ascending ahead of the 0xFFFF slots.
    UpdateSplitList();
}

bool SplitWizardPoints::AddPoint(double metres)
{
    const std::optional<uint16_t> at = Metres(metres);
    if (fManualSplitNo >= MaxSplitPoints || !at)
        return false;
    // The point goes into the first empty slot, out of order, until UpdateSplitList sorts the
    // slots.
    fManualSplitBuf[fManualSplitNo++] = *at;
    return true;
}

bool SplitWizardPoints::MovePoint(int n, double metres)
{
    const std::optional<uint16_t> at = Metres(metres);
    if (n < 1 || n > fManualSplitNo || !at)
        return false;
    fManualSplitBuf[size_t(n - 1)] = *at;
    return true;
}

void SplitWizardPoints::DelSplit(int n)
{
    if (fManualSplitNo == 0 || n < 1)
        return;
    // With 3 points, DelSplit(5) removes point 3.
    n = std::min<int>(n, fManualSplitNo);
    // Shifts the later points down one slot: [100, 200, 300] with n = 2 becomes [100, 300, 300];
    // the next line then empties slot 3.
    std::copy(fManualSplitBuf.begin() + n, fManualSplitBuf.begin() + fManualSplitNo, fManualSplitBuf.begin() + n - 1);
    fManualSplitBuf[--fManualSplitNo] = EmptySplitSlot;
}

void SplitWizardPoints::DeleteAll()
{
    // Each call removes slot 1 and empties the last slot, until no points are left.
    while (fManualSplitNo > 0)
        DelSplit(1);
}

int SplitWizardPoints::NearestPoint(double metres) const
{
    if (std::isnan(metres))
        return 0;
    int nearest = 0;
    double best = 0;
    for (int n = 1; n <= fManualSplitNo; ++n) {
        const double distance = std::fabs(double(fManualSplitBuf[size_t(n - 1)]) - metres);
        // Only a strictly smaller distance replaces the first match. For points at 100 and 300,
        // metres 200 gives point 1.
        if (nearest == 0 || distance < best) {
            nearest = n;
            best = distance;
        }
    }
    return nearest;
}

void SplitWizardPoints::UpdateSplitList()
{
    // All 8 slots are sorted and the count is kept: a point can be at most 65,534, so the 0xFFFF
    // slots always end up last.
    std::sort(fManualSplitBuf.begin(), fManualSplitBuf.end());
}

void SplitWizardPoints::LoadFile(const SplitPointSet& file)
{
    // The loaded set stays active until EnterSavePage makes the placed points active again.
    ManualSplitsActive = false;
    fFileSplitNo = std::min<uint8_t>(file.count, MaxSplitPoints);
    // The whole array is copied, including the slots past the count.
    fFileSplitBuf = file.distances;
}

SplitPointSet SplitWizardPoints::ActiveSet() const
{
    const uint8_t count = std::min<uint8_t>(ManualSplitsActive ? fManualSplitNo : fFileSplitNo, MaxSplitPoints);
    const auto& buf = ManualSplitsActive ? fManualSplitBuf : fFileSplitBuf;
    SplitPointSet set;
    set.count = count;
    std::copy_n(buf.begin(), count, set.distances.begin());
    // Only the first `count` slots are sorted. The slots after them keep the defaults of a fresh
    // SplitPointSet.
    std::sort(set.distances.begin(), set.distances.begin() + count);
    return set;
}

QStringList SplitWizardPoints::SplitListLines() const
{
    QStringList lines;
    for (int n = 1; n <= fManualSplitNo; ++n) {
        // Both parts go in at once: put in one after the other, a "%2" in the language's text would take the distance.
        const QString distance = QStringLiteral("%1").arg(fManualSplitBuf[size_t(n - 1)], 7);
        lines << QStringLiteral("<B>%1</B>   %2 m").arg(Tr("Split %1:").arg(n), distance);
    }
    // Unlike NewListPlaced, the closing lines are added even when no point is placed.
    lines << QString() << BlueClosingLine();
    return lines;
}

QStringList SplitWizardPoints::NewListPlaced(bool closingAlways) const
{
    return PointNoLines(fManualSplitBuf.data(), fManualSplitNo, closingAlways || fManualSplitNo > 0);
}

QStringList SplitWizardPoints::NewListLoaded() const
{
    // Unlike NewListActive, the points are listed unsorted, in the order the file holds them.
    return PointNoLines(fFileSplitBuf.data(), fFileSplitNo, true);
}

QStringList SplitWizardPoints::NewListActive() const
{
    const SplitPointSet set = ActiveSet();
    return PointNoLines(set.distances.data(), set.count, true);
}

QStringList SplitWizardPoints::OldListTimer(const SplitPointSet& timerSet)
{
    // The timer's count may be above 8; only its first 8 points are listed.
    return PointNoLines(timerSet.distances.data(), std::min<int>(timerSet.count, MaxSplitPoints), true);
}

QStringList SplitWizardPoints::OldListNotFound()
{
    return {QStringLiteral("<FONT color=\"clRED\">%1</FONT>").arg(Tr("Laptimer NOT found!"))};
}

QStringList SplitWizardPoints::OldListNoResponse()
{
    return {QStringLiteral("<FONT color=\"clRED\">%1</FONT>")
                .arg(Tr("No response from Laptimer!<br>Please check if it is turned on.<br>"
                        "Otherwise, try to power off and on again!"))};
}

QString SplitWizardPoints::MagnetSplitWarning()
{
    return QStringLiteral("<FONT color=\"#FF0000\"><B>WARNING....</B>  the Laptimer splits the laps at its magnets. "
                          "Writing these split points switches the magnet splits off!</FONT>");
}
