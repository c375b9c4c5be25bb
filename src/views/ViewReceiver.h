// The typed synchronous calls that travel between the main window and its child windows.
#pragma once

#include <cstdint>

// The messages every child window may receive; each handler does nothing unless a window needs it.
enum class ViewMessage : uint8_t {
    SetCursor = 1, // sample position, chart data tag or 0
    SetStyleColor, // the colour scheme changed
    SetScale, // a chart was entered (magnifier)
    SuppressPaintOn,
    SuppressPaintOff,
    ClearAll, // a driver slot was closed
    Refresh, // the channel set-up was read
    MultiSetCursor,
};

class ViewReceiver
{
public:
    virtual ~ViewReceiver() = default;
    virtual void SetCursor(int /*samplePosition*/, uint32_t /*tag*/) {}
    virtual void SetStyleColor() {}
    virtual void SuppressPaintOn() {}
    virtual void SuppressPaintOff() {}
    virtual void ClearAll() {}
    virtual void Refresh() {}

    // Delivers one message to the matching handler.
    void Receive(ViewMessage message, int wParam, uint32_t lParam)
    {
        switch (message) {
        case ViewMessage::SetCursor: SetCursor(wParam, lParam); break;
        case ViewMessage::SetStyleColor: SetStyleColor(); break;
        case ViewMessage::SuppressPaintOn: SuppressPaintOn(); break;
        case ViewMessage::SuppressPaintOff: SuppressPaintOff(); break;
        case ViewMessage::ClearAll: ClearAll(); break;
        case ViewMessage::Refresh: Refresh(); break;
        default: break;
        }
    }
};
