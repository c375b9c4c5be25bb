// The start-up windows: creation in the fixed order and the few controls the start-up itself touches.
#include "app/StartupWindows.h"

#include "library/setup/SetupCompareForm.h"
#include "library/setup/SetupSheets.h"
#include "library/track/TrackManagerForm.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackSelectForm.h"
#include "views/CompareDriversForm.h"

TToolWindow::TToolWindow(const QString& instanceName, QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(instanceName);
    // Without this, closing the last visible tool window could end the program while the main
    // window is hidden.
    setAttribute(Qt::WA_QuitOnClose, false);
    hide();
}

void TStartupWindows::Create(QWidget* owner, SetupSheets& sheets, const TTrackWindowMakers& tracks,
                             const TViewToolMakers& tools, const TCompareWindowMakers& compare,
                             const TLayoutWindowMakers& layouts, const TSplitWizardMaker& splitWizard)
{
    // A non-null driver manager marks a finished Create, because it is made first and never by a
    // maker.
    if (DriverManagerForm)
        return;
    // Every window gets owner as its parent. A window built by a maker stays null when its maker
    // is empty.
    DriverManagerForm = new TDriverManagerForm(owner, sheets.Context());
    DataForm = tools.data ? tools.data(owner) : nullptr;
    SaveLayoutForm = layouts.save ? layouts.save(owner) : nullptr;
    MessageForm = new TMessageForm(owner);
    TrackManagerForm = tracks.manager ? tracks.manager(owner) : nullptr;
    LayoutForm = new TLayoutForm(owner);
    LoadLayoutForm = layouts.load ? layouts.load(owner) : nullptr;
    // The general setup sheet comes from sheets, not from a maker, so it is made on every call
    // that gets this far.
    SetupForm = sheets.CreateGeneralSheet(owner);
    SplitWizardForm = splitWizard ? splitWizard(owner) : nullptr;
    SetupCompareForm = compare.setupCompare ? compare.setupCompare(owner) : nullptr;
    ChannelsForm = new TChannelsForm(owner);
    ChartForm = new TChartForm(owner);
    TrackSelectForm = tracks.select ? tracks.select(owner) : nullptr;
    GraphOptionsForm = new TGraphOptionsForm(owner);
    SaveLapFileForm = new TSaveLapFileForm(owner, sheets.Context());
    AddLabelForm = new TAddLabelForm(owner);
    CompareDriversForm = compare.compareDrivers ? compare.compareDrivers(owner) : nullptr;
    MagnifyForm = tools.magnify ? tools.magnify(owner) : nullptr;
    TrackMapForm = tracks.map ? tracks.map(owner) : nullptr;
    TipForm = new TTipForm(owner);
    OptionsForm = new TOptionsForm(owner);
    NotepadForm = new TNotepadForm(owner);
    TransferForm = new TTransferForm(owner);
}

std::vector<QWidget*> TStartupWindows::InCreationOrder() const
{
    // Same marker as in Create: before it runs, every pointer is null.
    if (!DriverManagerForm)
        return {};
    // This list must keep the order of Create, or callers that step through the windows in
    // creation order get them out of order.
    const std::vector<QWidget*> all = {
        DriverManagerForm, DataForm,         SaveLayoutForm,  MessageForm,      TrackManagerForm,   LayoutForm,
        LoadLayoutForm,    SetupForm,        SplitWizardForm, SetupCompareForm, ChannelsForm,       ChartForm,
        TrackSelectForm,   GraphOptionsForm, SaveLapFileForm, AddLabelForm,     CompareDriversForm, MagnifyForm,
        TrackMapForm,      TipForm,          OptionsForm,     NotepadForm,      TransferForm};
    std::vector<QWidget*> made;
    // Windows without a maker are skipped. With no data maker, for example, the list has 22
    // entries instead of 23.
    for (QWidget* w : all)
        if (w)
            made.push_back(w);
    return made;
}
