// The start-up windows: creation in the fixed order and the few controls the start-up itself touches.
#include "app/StartupWindows.h"

#include "library/track/TrackManagerForm.h"
#include "library/track/TrackMapForm.h"
#include "library/track/TrackSelectForm.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

TToolWindow::TToolWindow(const QString& instanceName, QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(instanceName);
    setAttribute(Qt::WA_QuitOnClose, false);
    hide();
}

TSetupForm::TSetupForm(QWidget* owner) : TToolWindow(QStringLiteral("SetupForm"), owner)
{
    auto* layout = new QVBoxLayout(this);
    TimeEdit = new QTimeEdit(this);
    TimeEdit->setObjectName(QStringLiteral("TimeEdit"));
    DateEdit = new QDateEdit(this);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    layout->addWidget(DateEdit);
    layout->addWidget(TimeEdit);
    layout->addStretch();
}

TSaveLapFileForm::TSaveLapFileForm(QWidget* owner) : TToolWindow(QStringLiteral("SaveLapFileForm"), owner)
{
    auto* layout = new QVBoxLayout(this);
    ClearQuorvaCheck = new QCheckBox(QStringLiteral("Clear Quorva"), this);
    ClearQuorvaCheck->setObjectName(QStringLiteral("ClearQuorvaCheck"));
    ClearQuorvaCheck->setChecked(true);
    layout->addWidget(ClearQuorvaCheck);
    layout->addStretch();
}

void TStartupWindows::Create(QWidget* owner, const TTrackWindowMakers& tracks)
{
    if (DriverManagerForm)
        return;
    DriverManagerForm = new TDriverManagerForm(owner);
    DataForm = new TDataForm(owner);
    SaveLayoutForm = new TSaveLayoutForm(owner);
    MessageForm = new TMessageForm(owner);
    TrackManagerForm = tracks.manager ? tracks.manager(owner) : nullptr;
    LayoutForm = new TLayoutForm(owner);
    LoadLayoutForm = new TLoadLayoutForm(owner);
    SetupForm = new TSetupForm(owner);
    SplitWizardForm = new TSplitWizardForm(owner);
    SetupCompareForm = new TSetupCompareForm(owner);
    ChannelsForm = new TChannelsForm(owner);
    ChartForm = new TChartForm(owner);
    TrackSelectForm = tracks.select ? tracks.select(owner) : nullptr;
    GraphOptionsForm = new TGraphOptionsForm(owner);
    SaveLapFileForm = new TSaveLapFileForm(owner);
    AddLabelForm = new TAddLabelForm(owner);
    CompareDriversForm = new TCompareDriversForm(owner);
    MagnifyForm = new TMagnifyForm(owner);
    TrackMapForm = tracks.map ? tracks.map(owner) : nullptr;
    TipForm = new TTipForm(owner);
    OptionsForm = new TOptionsForm(owner);
    NotepadForm = new TNotepadForm(owner);
    TransferForm = new TTransferForm(owner);
}

std::vector<QWidget*> TStartupWindows::InCreationOrder() const
{
    if (!DriverManagerForm)
        return {};
    const std::vector<QWidget*> all = {
        DriverManagerForm, DataForm,         SaveLayoutForm,  MessageForm,      TrackManagerForm,   LayoutForm,
        LoadLayoutForm,    SetupForm,        SplitWizardForm, SetupCompareForm, ChannelsForm,       ChartForm,
        TrackSelectForm,   GraphOptionsForm, SaveLapFileForm, AddLabelForm,     CompareDriversForm, MagnifyForm,
        TrackMapForm,      TipForm,          OptionsForm,     NotepadForm,      TransferForm};
    std::vector<QWidget*> made;
    for (QWidget* w : all)
        if (w)
            made.push_back(w);
    return made;
}
