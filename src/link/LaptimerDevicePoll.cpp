// The one-second device poll: notices a lap timer plugged in or pulled out and enables the transfer commands.
#include "link/LaptimerDevicePoll.h"
#include "model/text/Tr.h"

LaptimerDevicePoll::LaptimerDevicePoll(LaptimerLink& link, DevicePollView& view, StatusText& status)
    : m_Link(link), m_View(view), m_Status(status)
{}

void LaptimerDevicePoll::Timer1SecTimer()
{
    m_Link.LinkShowErrors = false;
    const LinkStatus status = m_Link.GetFTDeviceCount();
    if (status != LinkStatus::Ok) {
        // The count could not be read: no transfer now, but nothing to announce either.
        m_View.SetTransferCommandsEnabled(false);
        m_View.SetLaptimerFoundVisible(false);
    } else if (m_Link.LinkDeviceCount > 0 && !m_View.TransferCommandsEnabled()) {
        // The commands say what was last found: disabled ones mean no timer was ready until now.
        m_View.SetTransferCommandsEnabled(true);
        m_View.SetLaptimerFoundVisible(true);
        m_Status.StatusBarStatusText(Tr("Your Laptimer is plugged in and ready to use"), StatusImageInformation, 4);
    } else if (m_Link.LinkDeviceCount == 0 && m_View.TransferCommandsEnabled()) {
        m_View.SetTransferCommandsEnabled(false);
        m_View.SetLaptimerFoundVisible(false);
        m_Status.StatusBarStatusText(Tr("The Veltra Laptimer is now unplugged"), StatusImageLaptimer, 3);
    }
    m_Link.LinkShowErrors = true;
}
