// A point picked on the track map sent to every view: one cursor message per open slot, then the read-outs.
#include "model/channels/ViewingLap.h"
#include "session/Session.h"
#include "views/GraphTag.h"
#include "views/GraphView.h"
#include "views/ViewHost.h"
#include "views/ViewManager.h"

#include <vector>

namespace {

// The lap a slot's cursor stands on: its viewed lap; 0 when the slot shows none.
int ViewedLap(const Session& session, int slot)
{
    const TViewingLap* lap = session.SlotOpen(slot) ? session.DriverViewingLap(slot) : nullptr;
    return lap ? lap->m_LapNumber : 0;
}

} // namespace

void ViewManager::SendTrackCursor(int point)
{
    if (point < 0 || point >= GraphMaxSamples)
        return;
    // The slot the graph cursors should end on: the one last snapped to, else the selected one, else the first
    // that shows a lap. Its message goes last, so that every graph window's mark stands on its curve.
    std::vector<int> withLap;
    for (int slot = 1; slot <= 3; ++slot)
        if (ViewedLap(m_Session, slot) > 0)
            withLap.push_back(slot);
    if (withLap.empty()) {
        // No lap to stand on: the views take the bare position, as a graph's free cursor sends it.
        SendToAllChildren(ViewMessage::SetCursor, point, 0);
    } else {
        int last = withLap.front();
        for (int candidate : {m_Session.SelectedDriver(), SnapDriver})
            if (ViewedLap(m_Session, candidate) > 0)
                last = candidate;
        for (int slot : withLap)
            if (slot != last)
                SendToAllChildren(ViewMessage::SetCursor, point, GraphTag(slot, ViewedLap(m_Session, slot), point));
        SendToAllChildren(ViewMessage::SetCursor, point, GraphTag(last, ViewedLap(m_Session, last), point));
    }
    // The read-outs follow the active graph window's cursor, or the first open window's; without a graph window they
    // would name the place of an earlier cursor, so they are emptied.
    GraphView* shown = nullptr;
    if (ActiveGraphChannel >= 1 && ActiveGraphChannel < int(GraphForms.size()))
        shown = GraphForms[size_t(ActiveGraphChannel)].Form;
    for (size_t channel = 1; !shown && channel < GraphForms.size(); ++channel)
        shown = GraphForms[channel].Form;
    if (shown)
        shown->ShowCursorReadouts();
    else
        m_Host.SetAxisReadouts(QString(), QString());
}
