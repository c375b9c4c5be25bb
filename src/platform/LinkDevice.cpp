// The texts of the lap timer link's status codes.
#include "platform/LinkDevice.h"

QString LinkStatusText(LinkStatus status)
{
    switch (status) {
    case LinkStatus::Ok: return QStringLiteral(" - OK...");
    case LinkStatus::InvalidHandle: return QStringLiteral(" - Invalid Handle...");
    case LinkStatus::DeviceNotFound: return QStringLiteral(" - Device Not Found....");
    case LinkStatus::DeviceNotOpened: return QStringLiteral(" - Device Not Opened...");
    case LinkStatus::IoError: return QStringLiteral(" - General IO Error...");
    case LinkStatus::InsufficientResources: return QStringLiteral(" - Insufficient Resources...");
    case LinkStatus::InvalidParameter: return QStringLiteral(" - Invalid Parameter ...");
    case LinkStatus::AccessDenied:
        return QStringLiteral(" - Access Denied: this user may not open the USB device. Install the udev rule \"%1\" "
                              "that comes with Trelvik (or ask your administrator to), then unplug the Laptimer "
                              "and plug it in again...")
            .arg(QLatin1String(LinkUdevRuleName));
    }
    return QStringLiteral(" - Unknown Error (%1)...").arg(static_cast<uint32_t>(status));
}
