// The windows made once at start after the main window, in their creation order; frames until their contents are built
// (the small dialogs, the transfer window and the split point wizard are the real ones).
#pragma once

#include "app/AddLabel.h"
#include "app/Notepad.h"
#include "app/Options.h"
#include "app/TipOfDay.h"
#include "library/driver/DriverManagerForm.h"
#include "library/driver/SaveLapFileForm.h"
#include "library/layout/LoadLayoutForm.h"
#include "library/layout/SaveLayoutForm.h"
#include "library/setup/SetupForm.h"
#include "link/SplitWizardForm.h"
#include "link/TransferForm.h"
#include "platform/Pictures.h"
#include "platform/SmallImages.h"
#include "views/datainfo/DataForm.h"
#include "views/graphoptions/GraphOptionsForm.h"
#include "views/magnifier/MagnifyForm.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class SetupSheets;
class TCompareDriversForm;
class TSetupCompareForm;
class TTrackManagerForm;
class TTrackMapForm;
class TTrackSelectForm;

// A top-level window of the program that lives from start to end and stays hidden until asked for.
class TToolWindow : public QWidget
{
public:
    TToolWindow(const QString& instanceName, QWidget* owner);
};

class TMessageForm : public TToolWindow
{
public:
    explicit TMessageForm(QWidget* owner) : TToolWindow(QStringLiteral("MessageForm"), owner)
    {
        setWindowIcon(Picture(QStringLiteral("message")));
    }
};

// The holder of the screen-layout operations; they live in the main window (MainFormLayouts.cpp), so this window only
// keeps its place in the start-up order.
class TLayoutForm : public TToolWindow
{
public:
    explicit TLayoutForm(QWidget* owner) : TToolWindow(QStringLiteral("LayoutForm"), owner)
    {
        setWindowIcon(Picture(QStringLiteral("layout")));
    }
};

class TChannelsForm : public TToolWindow
{
public:
    explicit TChannelsForm(QWidget* owner) : TToolWindow(QStringLiteral("ChannelsForm"), owner)
    {
        setWindowIcon(SmallImage(SmallImageChannelSetup));
    }
};

class TChartForm : public TToolWindow
{
public:
    explicit TChartForm(QWidget* owner) : TToolWindow(QStringLiteral("ChartForm"), owner)
    {
        setWindowIcon(SmallImage(SmallImageChart));
    }
};

// Makers of the track windows (track manager, track selection, track map), which need the session and the
// main window's services; a window without a maker is not made.
struct TTrackWindowMakers
{
    std::function<TTrackManagerForm*(QWidget* owner)> manager;
    std::function<TTrackSelectForm*(QWidget* owner)> select;
    std::function<TTrackMapForm*(QWidget* owner)> map;
};

// Makers of the data information window and the magnifier, which need the session and the main window's
// services; a window without a maker is not made.
struct TViewToolMakers
{
    std::function<TDataForm*(QWidget* owner)> data;
    std::function<TMagnifyForm*(QWidget* owner)> magnify;
};

// Makers of the two comparison windows (setup comparison, driver comparison), which need the session and the main
// window's services; a window without a maker is not made.
struct TCompareWindowMakers
{
    std::function<TSetupCompareForm*(QWidget* owner)> setupCompare;
    std::function<TCompareDriversForm*(QWidget* owner)> compareDrivers;
};

// Makers of the layout picker and the save dialog, which need the Layouts folder, the message dialog and the layout box.
struct TLayoutWindowMakers
{
    std::function<TSaveLayoutForm*(QWidget* owner)> save;
    std::function<TLoadLayoutForm*(QWidget* owner)> load;
};

// The maker of the split point wizard, which needs the session and the link to the lap timer; without one the
// wizard is not made.
using TSplitWizardMaker = std::function<TSplitWizardForm*(QWidget* owner)>;

// Every start-up window, made in the fixed order by Create and owned by the main window through Qt parentage.
struct TStartupWindows
{
    TDriverManagerForm* DriverManagerForm = nullptr;
    TDataForm* DataForm = nullptr;
    TSaveLayoutForm* SaveLayoutForm = nullptr;
    TMessageForm* MessageForm = nullptr;
    TTrackManagerForm* TrackManagerForm = nullptr;
    TLayoutForm* LayoutForm = nullptr;
    TLoadLayoutForm* LoadLayoutForm = nullptr;
    TSetupForm* SetupForm = nullptr; // the general setup sheet; the start-up puts the present date and time in it
    TSplitWizardForm* SplitWizardForm = nullptr;
    TSetupCompareForm* SetupCompareForm = nullptr;
    TChannelsForm* ChannelsForm = nullptr;
    TChartForm* ChartForm = nullptr;
    TTrackSelectForm* TrackSelectForm = nullptr;
    TGraphOptionsForm* GraphOptionsForm = nullptr;
    TSaveLapFileForm* SaveLapFileForm = nullptr; // its "Clear Quorva" check box is kept in the settings, hidden
    TAddLabelForm* AddLabelForm = nullptr;
    TCompareDriversForm* CompareDriversForm = nullptr;
    TMagnifyForm* MagnifyForm = nullptr;
    TTrackMapForm* TrackMapForm = nullptr;
    TTipForm* TipForm = nullptr;
    TOptionsForm* OptionsForm = nullptr;
    TNotepadForm* NotepadForm = nullptr;
    TTransferForm* TransferForm = nullptr;

    // Creates the windows once, in order; a second call changes nothing. The driver manager, the general setup
    // sheet and the save-lap dialog are made with what `sheets` holds, the track windows, the data information
    // window, the magnifier, the comparison windows, the layout windows and the split point wizard by their makers.
    void Create(QWidget* owner, SetupSheets& sheets, const TTrackWindowMakers& tracks = {},
                const TViewToolMakers& tools = {}, const TCompareWindowMakers& compare = {},
                const TLayoutWindowMakers& layouts = {}, const TSplitWizardMaker& splitWizard = {});
    // The windows in creation order (empty before Create; a window without a maker left out).
    std::vector<QWidget*> InCreationOrder() const;
};
