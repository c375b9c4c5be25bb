// The texts of the lap timer link's status codes.
#include "platform/LinkDevice.h"
#include "model/text/Tr.h"

QString LinkStatusText(LinkStatus status)
{
    const QString dash = QStringLiteral(" - ");
    // The switch has no default, so a status cast from an integer outside the enum's values skips
    // every case and reaches the return after it.
    switch (status) {
    case LinkStatus::Ok: return dash + Tr("OK...");
    case LinkStatus::InvalidHandle: return dash + Tr("Invalid Handle...");
    case LinkStatus::DeviceNotFound: return dash + Tr("Device Not Found....");
    case LinkStatus::DeviceNotOpened: return dash + Tr("Device Not Opened...");
    case LinkStatus::IoError: return dash + Tr("General IO Error...");
    case LinkStatus::InsufficientResources: return dash + Tr("Insufficient Resources...");
    case LinkStatus::InvalidParameter: return dash + Tr("Invalid Parameter ...");
    // The rule's file name goes in through %1 after translation, so translated texts need only
    // keep the placeholder.
    case LinkStatus::AccessDenied:
        return dash
            + Tr("Access Denied: this user may not open the USB device. Install the udev rule \"%1\" that comes with "
                 "Trelvik (or ask your administrator to), then unplug the Laptimer and plug it in again...")
                  .arg(QLatin1String(LinkUdevRuleName));
    }
    // For example, a status of 9 reads " - Unknown Error (9)...", printed as an unsigned number.
    return dash + Tr("Unknown Error (%1)...").arg(static_cast<uint32_t>(status));
}
