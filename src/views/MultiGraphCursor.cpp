// The multi-channel grid's read-out at the snap cursor.
#include "views/MultiGraphCursor.h"

#include "model/channels/ViewingLap.h"
#include "model/text/ShownNumber.h"
#include "session/Session.h"
#include "views/GraphTag.h"
#include "views/MultiChannelTable.h"

#include <algorithm>
#include <cmath>

namespace {

// The channel's value at a sample, when the channel reaches it.
bool ValueAt(const TViewingLap& view, int channel, int sample, double& value)
{
    // A channel outside the display channels, or a negative sample, gives no value; `value` is
    // then left unchanged.
    if (channel < 0 || channel >= kDisplayChannelCount || sample < 0)
        return false;
    const TViewingData& data = view.m_GraphData[size_t(channel)];
    // Only the smaller of the stated length and the stored samples is readable, so a length larger
    // than the data is never indexed.
    const size_t n = std::min<size_t>(data.m_Length, data.m_Data.size());
    if (size_t(sample) >= n)
        return false;
    value = data.m_Data[size_t(sample)];
    return true;
}

} // namespace

double MultiSampleStep(const TViewingLap& view)
{
    const double r = view.GetDistanceResolution();
    // A zero, negative or non-finite resolution falls back to one metre per sample. For example, a
    // resolution of 0 puts sample 40 at 40 m.
    return std::isfinite(r) && r > 0 ? r : 1.0;
}

MultiReadout MultiCursorReadout(const Session& session, const MultiChannelTable& rows, uint32_t tag)
{
    MultiReadout out;
    const int slot = TagSlot(tag);
    const int sample = TagSample(tag);
    const TViewingLap* view = session.DriverViewingLap(slot);
    if (!view)
        return out;
    double time = 0;
    // The place rows are filled only when the cursor's own slot has a kChannelPosition sample
    // there; that sample's value is the value shown as the time, with three decimals.
    if (ValueAt(*view, kChannelPosition, sample, time)) {
        out.Placed = true;
        out.Driver = QStringLiteral("#") + QString::number(slot);
        out.Lap = QString::number(TagLap(tag));
        // The position is the sample index times the slot's step: sample 250 at 0.2 m per sample
        // reads "50.0".
        out.Position = ShownFormat(QStringLiteral("%1.1n"), {sample * MultiSampleStep(*view)});
        out.Time = ShownFormat(QStringLiteral("%1.3f"), {time});
    }
    // Clamped to 0..3 because Values holds slot columns 1..3 only. Each open slot is read at the
    // same sample index as the cursor's slot.
    const int open = std::clamp(session.OpenDriverCount(), 0, 3);
    for (int k = 1; k <= open; ++k) {
        const TViewingLap* lap = session.DriverViewingLap(k);
        if (!lap)
            continue;
        for (int row = 1; row <= MultiChannelRowCount; ++row) {
            const TMultiChannelRec& rec = rows.Rec(row);
            double value = 0;
            if (!rec.Hidden && ValueAt(*lap, rec.Channel, sample, value))
                out.Values[size_t(row)][size_t(k)] = MultiGridValueText(row, value);
        }
    }
    return out;
}
