// The image numbers of the small image list and their pictures.
#include "platform/SmallImages.h"

#include "platform/Pictures.h"

#include <map>

namespace {

// One row of the image table: the name handed to Picture and, when not 0, the colour the
// one-argument SmallImage tints it with.
struct SmallImageEntry
{
    const char* picture;
    QRgb accent; // 0: the picture's own colours
};

// Shared by the three driver-slot rows and DriverSlotColour, so a slot's icon and the colour
// returned for that slot are the same.
constexpr QRgb SlotGreen = 0xff00b000;
constexpr QRgb SlotRed = 0xffe00000;
constexpr QRgb SlotBlue = 0xff0040e0;

// Built once, on the first call. A std::map keeps the numbers sorted, which gives
// SmallImageNumbers its ascending order, and looking up an absent number yields end().
const std::map<int, SmallImageEntry>& Entries()
{
    static const std::map<int, SmallImageEntry> entries = {
        {1, {"temp1", 0}},
        {2, {"temp2", 0}},
        {3, {"temp3", 0}},
        {9, {"xy-plot", 0}},
        {SmallImageChart, {"chart", 0}},
        {14, {"table-splits", 0}},
        {15, {"table-laps", 0}},
        {SmallImageMagnifier, {"magnifier", 0}},
        {31, {"temp-ambient", 0}},
        {SmallImageCompareDrivers, {"compare-drivers", 0}},
        {34, {"table-timing", 0}},
        {43, {"rpm", 0}},
        {44, {"torque", 0}},
        {45, {"brake", 0}},
        {46, {"slip", 0}},
        {47, {"battery", 0}},
        {63, {"status-info", 0}},
        {SmallImageSetupSheet, {"setup-sheet", 0}},
        {72, {"status-error", 0}},
        {73, {"status-working", 0}},
        {74, {"status-done", 0}},
        {76, {"status-warning", 0}},
        {95, {"export", 0}},
        {106, {"status-key", 0}},
        {108, {"delta-time", 0}},
        {114, {"power-valve", 0}},
        {SmallImageTrack, {"track-map", 0}},
        {SmallImageDriverSlot1, {"driver", SlotGreen}},
        {SmallImageDriverSlot1 + 1, {"driver", SlotRed}},
        {SmallImageDriverSlot1 + 2, {"driver", SlotBlue}},
        {142, {"g-force", 0}},
        {143, {"tyre", 0}},
        {149, {"gear", 0}},
        {SmallImageSetupCompare, {"setup-compare", 0}},
        {SmallImageChannelSetup, {"channel-setup", 0}},
        {SmallImageDataInfo, {"data-info", 0}},
    };
    return entries;
}

} // namespace

QString SmallImagePicture(int index)
{
    const auto it = Entries().find(index);
    // An unused number gives a null QString, which callers can test with isEmpty.
    return it == Entries().end() ? QString() : QString::fromLatin1(it->second.picture);
}

QIcon SmallImage(int index)
{
    const auto it = Entries().find(index);
    if (it == Entries().end())
        return {};
    const QString name = QString::fromLatin1(it->second.picture);
    // Driver-slot rows carry an accent and are tinted; every other row draws the picture in its
    // own colours.
    return it->second.accent ? Picture(name, QColor::fromRgb(it->second.accent)) : Picture(name);
}

QIcon SmallImage(int index, const QColor& accent)
{
    // Goes through the name, so an unused number still yields an empty icon; the caller's accent
    // replaces the table's, driver slots included.
    const QString name = SmallImagePicture(index);
    return name.isEmpty() ? QIcon() : Picture(name, accent);
}

std::vector<int> SmallImageNumbers()
{
    std::vector<int> numbers;
    for (const auto& [index, entry] : Entries())
        numbers.push_back(index);
    return numbers;
}

QColor DriverSlotColour(int slot)
{
    // Any slot other than 1 or 2, including 0 or anything above 3, gives blue.
    return QColor::fromRgb(slot == 1 ? SlotGreen : slot == 2 ? SlotRed : SlotBlue);
}
