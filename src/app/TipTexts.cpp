// The 32 tips of the day, kept with the program: the rich text the tip window shows.
#include "app/TipTexts.h"

#include "model/text/Tr.h"

#include <array>

namespace {

// English, looked up in the user's language when shown.
const std::array<const char*, TipCount> TipTexts = {
    TrNoop("You can use the following codes in the memo field on the Setup form to show emotions:<br><br><b> "
           ":$  :(  :)  :@  :|  :d  :o  :p  :s  ;)</b><br><br>This will give you some funny small smileys!"),
    TrNoop("You can zoom all (fit all) at all times by <b>double clicking</b> with the left mouse button on a "
           "graph. This is faster and easier than using the popup menu!"),
    TrNoop("You can change the channels names from the Channel Setup form. For example you can change <b>Temp "
           "3</b> to <b>Exhaust</b> if you want.<br>The new name will be used in graphs and on buttons."),
    TrNoop("Remember the <b>Delta Time</b> graph will only show a curve if you have selected two laps. You can "
           "select the two laps from the same driver, or from two different drivers. The Delta Time cannot be "
           "shown with more or less than 2 laps!"),
    TrNoop("To see the trend in graphs, select all laps at once. This will show the consistency in the race."),
    TrNoop("Always try to right click to see if you have more options!"),
    TrNoop("Remember to check for updates from the Help menu. It is the button called <b>Check for Update</b>. "
           "You need to be connected to the internet for it to work."),
    TrNoop(
        "The <b>Data Information</b> window will only show data if you have selected <b>Snap</b> mode in the graph!"),
    TrNoop("If you enter the Laptimer's serial number in the <b>Driver Setup</b> dialog, the driver will "
           "automatically be loaded when the data are transferred from the Laptimer."),
    TrNoop("You can close a driver by clicking on the red cross in the statusbar to the right. You can only "
           "close the <i>last</i> driver, eg. compare driver 2 if you have three drivers open."),
    TrNoop("You can lock the lap roll-out with the small pin button. When locked you can drag it to another "
           "monitor if you want."),
    TrNoop("Arrange the open windows with the <b>tile horizontal</b> or <b>tile vertical</b> "
           "buttons.<br>Remember, the active window will always be the top window after they are arranged."),
    TrNoop("You can see different layouts. A layout includes the layout of windows and you can change between "
           "them from the Appearance menu."),
    TrNoop(
        "You can minimize the Ribbon (menu) by double clicking on it with the left mouse button. It will open when you "
        "click on it, and close automatic again.<br>Pressing <b>CTRL + F1</b> will do the same."),
    TrNoop("On some graphs you can set special properties. Try the small arrow button on the Graph menu or by "
           "right clicking on the graph."),
    TrNoop("You can get help on many functions on the menu in an easy way. Just move the cursor on top of the "
           "button you want help for, and press F1."),
    TrNoop("You can use the scrollwheel on your mouse in the graphs. You can use the following together with "
           "the wheel:<br><br><b>none:   Pan up and down<br>Shift:   Pan left and right<br>Ctrl:   Zoom in and "
           "out<br>Alt:   Fine adjust the cursor</b>"),
    TrNoop("Just by pressing <b>CTRL</b> and at the same time pressing the left mouse button, you can easily "
           "pan (move) the graphs."),
    TrNoop("When making reference tracks, try to remove the check in <b>Join ends</b>, adjust the "
           "<b>Calibration</b> to make the ends as close together as possibe and then check <b>Join ends</b> "
           "again.<br>This will typically make the best track map!"),
    TrNoop("You can use the keyboard in the graphs. You can use the following together with the arrow "
           "buttons:<br><br><b>none:   Move cursor left and right<br>Shift:   Pan left, right, up and "
           "down<br>Ctrl:   Zoom in and out<br>Alt:   Move cursor 10 samples left and right</b>"),
    TrNoop("Remember that some functions only work on the selected driver. The selected driver is the one that "
           "is highlighted in the statusbar to the right. You can always select another driver, just by "
           "clicking on the name in the statusbar."),
    TrNoop("You can see the driver's filename at any time by holding the mouse cursor over the driver select "
           "button at the right in the statusbar."),
    TrNoop("On some graphs you can choose to include only the data with a positive acceleration. This is very "
           "useful on the RPM vs. Speed graph!"),
    TrNoop(
        "The smooth factor can be adjusted using the keyboard. This is a good idea if fine adjustments are needed. Use "
        "the following:<br><br><b>Arrow buttons: very fine adjustments<br>Page buttons: coarse adjustments</b>"),
    TrNoop("Did you know that you can select a track in different ways? Use one of the following:<br><br><b>- "
           "The small arrow under the Track Select button.<br>- From the Track Map menu.<br>- By double "
           "clicking on the track map.</b>"),
    TrNoop(
        "To see what has changed in Trelvik V2, please click on the small button in the Update group on the Help tab."),
    TrNoop(
        "You can always drag and drop a lap file on Trelvik V2. It will open this lap file as the Reference Driver."),
    TrNoop("You can select a lap from the timing table to see the split times compared to the best times. "
           "Select more laps and see the difference from the min. to the max. time."),
    TrNoop("When using Zoom Window in graphs you can zoom all by zooming the wrong way e.g. from right to left."),
    TrNoop("If you highlight a lap with the highlight function, you can then move it horizontal if you press "
           "CTRL+SHIFT+LEFT/RIGHT.<br>This is good for analyzing corners."),
    TrNoop("To see info on the snap point, simply press <b>I</b> on the keyboard to show the Data Info window. "
           "It will disappear again when you release the button."),
    TrNoop("Remember you can always select more than one lap by pressing CTRL when selecting laps."),
};

} // namespace

// Example: 0 gives the first text in the table, 31 the last, and -1 or 32 an empty string. The
// number is turned into an array index only after both bounds pass, so a negative number never
// reaches the table as a huge unsigned index.
QString TipText(int number)
{
    return number >= 0 && number < TipCount ? TrFrom(TipTexts[size_t(number)]) : QString();
}

// Worked numbers: 5 gives 6 and 30 gives 31. 31 gives 32, and so does any larger number, including
// the top of the integer range, where adding one would overflow. -1 gives 0.
int StartTipNumber(int stored)
{
    // Every number above the last tip shows the first one: stopping there keeps the step from overflowing.
    return stored > TipCount - 1 ? TipCount : stored + 1;
}
