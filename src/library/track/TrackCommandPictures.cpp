// Command names of the track windows mapped to the program's pictures.
#include "library/track/TrackCommandPictures.h"

#include "platform/CommandBar.h"
#include "platform/Pictures.h"

#include <QHash>

QString TrackCommandPictureName(TrackBar bar, const QString& command)
{
    // Both tables are built once, on the first call. Keys are component names, so the same name
    // may map differently in each table.
    static const QHash<QString, QString> manager = {
        // The track manager: files, reference, lap navigation, track, background, map, labels and icons.
        {"OpenTrackBtn", "open-slot"},
        {"SaveTrackBtn", "save"},
        {"ClearAllBtn", "split-delete-all"},
        {"OpenGForceBtn", "g-force"},
        {"UseDriver1Btn", "driver"},
        {"UseDriver2Btn", "driver"},
        {"UseDriver3Btn", "driver"},
        {"FirstBtn", "lap-first"},
        {"BwdBtn", "lap-back"},
        {"PrevBtn", "lap-previous"},
        {"NextBtn", "lap-next"},
        {"FwdBtn", "lap-forward"},
        {"LastBtn", "lap-last"},
        {"EditBtn", "track-manager"},
        {"dxBarLargeButton2", "session-import"},
        {"dxBarLargeButton3", "split-delete"},
        {"dxBarLargeButton4", "web"},
        {"AddLabelBtn", "label-add"},
        {"DeleteLabelBtn", "label-delete"},
        {"DeleteAllLabelBtn", "split-delete-all"},
        {"AddIconBtn", "label-add"},
        {"DeleteIconBtn", "label-delete"},
        {"DeleteAllIconBtn", "split-delete-all"},
    };
    // The track map: the track commands and the channel the map is coloured by.
    static const QHash<QString, QString> map = {
        {"TrackSelectToolBtn", "track-select"},
        {"TrackManagerToolBtn", "track-manager"},
        {"RemoveTrackToolBtn", "split-delete"},
        {"TrackToolBtn", "track-map"},
        {"RPMToolBtn", "rpm"},
        {"SpeedToolBtn", "speed"},
        {"BrakeToolBtn", "brake"},
        {"SlipToolBtn", "slip"},
        {"GearToolBtn", "gear"},
        {"dxBarLargeButton2", "g-longitudinal"},
        {"dxBarLargeButton1", "g-lateral"},
        {"PValveToolBtn", "power-valve"},
        {"Temp1ToolBtn", "temp1"},
        {"Temp2ToolBtn", "temp2"},
        {"Temp3ToolBtn", "temp3"},
    };
    // value() returns an empty QString for a name that is not in the table, and that empty result
    // is what "no picture" means. Any bar other than Manager reads the map table.
    return (bar == TrackBar::Manager ? manager : map).value(command);
}

void SetTrackCommandPictures(TrackBar which, CommandBar& bar)
{
    // A command without an entry is left with whatever image it already had; Picture is only asked
    // for names that have a picture.
    for (const QString& name : bar.CommandNames())
        if (const QString picture = TrackCommandPictureName(which, name); !picture.isEmpty())
            bar.SetImage(name, Picture(picture));
}
