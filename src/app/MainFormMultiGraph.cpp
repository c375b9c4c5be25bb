// The multi-channel graph panel in the main window: its command, the commands it disables, its settings and host.
#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/LapList.h"
#include "app/MainForm.h"
#include "app/StatusBar.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "session/Session.h"
#include "views/MultiGraphHost.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewManager.h"

#include <QMdiArea>

namespace {

// The commands that open graph, table and comparison windows: off while the panel is shown. Commands the program
// does not have yet are passed over.
const QLatin1StringView CommandsOffWhileShown[] = {Cmd::RPMToolBtn,
                                                   Cmd::SpeedToolBtn,
                                                   Cmd::BrakeToolBtn,
                                                   Cmd::SlipToolBtn,
                                                   Cmd::TorqueToolBtn,
                                                   Cmd::DeltaTimeToolBtn,
                                                   Cmd::BatteryToolBtn,
                                                   Cmd::GForceToolBtn,
                                                   Cmd::PValveToolBtn,
                                                   Cmd::LambdaToolBtn,
                                                   QLatin1StringView("GPSToolBtn"),
                                                   Cmd::GearToolBtn,
                                                   Cmd::Temp1ToolBtn,
                                                   Cmd::Temp2ToolBtn,
                                                   Cmd::Temp3ToolBtn,
                                                   Cmd::TempEnvToolBtn,
                                                   Cmd::TireTempToolBtn,
                                                   QLatin1StringView("CompareDriversToolBtn"),
                                                   Cmd::TimingToolBtn,
                                                   Cmd::LapTableToolBtn,
                                                   Cmd::SplitTableToolBtn,
                                                   Cmd::InfoToolBtn};

// The panel's way to the main window.
class MainMultiGraphHost : public MultiGraphHost
{
public:
    explicit MainMultiGraphHost(TMainForm& form) : m_Form(form) {}
    void ShowGraphOptions() override { m_Form.GraphBarCaptionButtons0Click(); }

private:
    TMainForm& m_Form;
};

} // namespace

void TMainForm::BuildMultiGraph()
{
    m_MultiGraphHost = std::make_unique<MainMultiGraphHost>(*this);
    // The panel lies over the child-window area and fills it while it is shown.
    m_MultiGraph = new MultiGraphPanel(*m_Session, *m_Views, *m_ViewsHost, *m_MultiGraphHost, m_ChildArea);
    m_MultiGraph->setGeometry(m_ChildArea->rect());
    m_MultiGraph->hide();
    m_Ribbon->SetHandler(Cmd::MultiGraphSpeedBtn, [this] { MultiGraphSpeedBtnClick(); });
    LoadMultiChannels();
}

bool TMainForm::MultiGraphShown() const
{
    return m_MultiGraph && m_Ribbon->Down(Cmd::MultiGraphSpeedBtn);
}

void TMainForm::LoadMultiChannels()
{
    const QString channelsFile = SettingsFolder + ChannelsFileName;
    ReportRefusal(channelsFile, m_MultiGraph->LoadMultiChannels(channelsFile));
}

void TMainForm::SaveMultiChannels()
{
    QString error;
    if (!m_MultiGraph->SaveMultiChannels(SettingsFolder + ChannelsFileName, &error))
        m_StatusBar->StatusBarStatusText(Tr("The multi graph setup could not be saved: %1").arg(error), 72, 20);
}

void TMainForm::MultiGraphSpeedBtnClick()
{
    const bool on = m_Ribbon->Down(Cmd::MultiGraphSpeedBtn);
    for (QLatin1StringView name : CommandsOffWhileShown)
        if (m_Ribbon->HasCommand(name))
            m_Ribbon->SetEnabled(name, !on);
    if (on) {
        if (m_Ribbon->Down(Cmd::InfoToolBtn)) {
            m_InfoHiddenByMulti = true;
            m_Ribbon->SetDown(Cmd::InfoToolBtn, false);
            if (m_Windows.DataForm)
                m_Windows.DataForm->hide();
        }
        LoadMultiChannels();
        m_MultiGraph->SetStyleColor(m_Ribbon->SchemeName());
        // The child windows' scroll bars would lie over the panel's edges: off while it is shown.
        m_ChildArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_ChildArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_MultiGraph->setGeometry(m_ChildArea->rect());
        m_MultiGraph->show();
        m_MultiGraph->SwitchedOn(m_Session->OpenDriverCount());
    } else {
        m_MultiGraph->hide();
        m_ChildArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_ChildArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (m_InfoHiddenByMulti) {
            m_InfoHiddenByMulti = false;
            m_Ribbon->SetDown(Cmd::InfoToolBtn, true);
            if (m_Windows.DataForm)
                m_Windows.DataForm->show();
        }
        SaveMultiChannels();
    }
    RedrawAllSlots();
}

void TMainForm::CloseDriverCommand(int slot)
{
    if (!m_Session->SlotOpen(slot))
        return;
    // While the panel is shown the slot's laps are unchecked first, so that its curves go before the slot closes.
    if (MultiGraphShown())
        m_DriverSlots->Laps().ClearLaps(slot);
    m_DriverSlots->CloseDriverSlot(slot);
}
