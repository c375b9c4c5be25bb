// The setup comparison and the driver comparison wired into the main window: commands, pop-up menu, lap lists.
#include "app/MainFormCompare.h"

#include "app/Notices.h"
#include "library/setup/SetupSheets.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "session/Session.h"

#include <QMenu>

// Only keeps the main window; the two windows are made later through Makers, so until then every
// command handler here finds no window and does nothing.
TMainForm::CompareWindows::CompareWindows(TMainForm& form) : m_Form(form) {}

TMainForm::CompareWindows::~CompareWindows()
{
    // The windows use the session, the sheets and this host: they go before any of them does.
    m_Form.SetupComparePopup = {};
    // The pop-up hooks capture the setup comparison's raw window pointer, so they are emptied
    // before that window is deleted and can no longer reach it.
    delete m_Form.m_Windows.CompareDriversForm;
    delete m_Form.m_Windows.SetupCompareForm;
    // The pointers are nulled so that the click handlers, UpdateCompareLapList and ApplyVisible
    // find no window rather than a deleted one.
    m_Form.m_Windows.CompareDriversForm = nullptr;
    m_Form.m_Windows.SetupCompareForm = nullptr;
}

TCompareWindowMakers TMainForm::CompareWindows::Makers()
{
    TCompareWindowMakers makers;
    // Making the setup comparison also points the pop-up menu's four hooks at it; they stay valid
    // until the destructor clears them and deletes the window.
    makers.setupCompare = [this](QWidget* owner) {
        auto* window = new TSetupCompareForm(owner, *m_Form.m_Session, *m_Form.m_Setups, *this);
        m_Form.SetupComparePopup.ExpandAll = [window] { window->ExpandAllBtnClick(); };
        m_Form.SetupComparePopup.ContractAll = [window] { window->ContractAllBtnClick(); };
        m_Form.SetupComparePopup.CopyAll = [window] { window->CopyAll(); };
        m_Form.SetupComparePopup.CopySelected = [window] { window->CopySelected(); };
        return window;
    };
    makers.compareDrivers = [this](QWidget* owner) { return new TCompareDriversForm(owner, *this); };
    return makers;
}

// The command's down state after the click decides; with no window made yet, the click changes
// nothing.
void TMainForm::CompareWindows::SetupCompareToolBtnClick()
{
    TSetupCompareForm* window = m_Form.m_Windows.SetupCompareForm;
    if (!window)
        return;
    // The grid is rebuilt before showing, so the window opens on the session as it is now.
    if (m_Form.m_Ribbon->Down(Cmd::SetupCompareToolBtn)) {
        window->UpdateTable();
        window->show();
        window->raise();
    } else {
        window->hide();
    }
}

void TMainForm::CompareWindows::CompareDriversToolBtnClick()
{
    TCompareDriversForm* window = m_Form.m_Windows.CompareDriversForm;
    if (!window)
        return;
    if (m_Form.m_Ribbon->Down(Cmd::CompareDriversToolBtn)) {
        window->show();
        window->raise();
        // The notice comes after the window is shown, so the empty window is on screen behind it.
        NotImplemented(*m_Form.m_Context.dialog);
    } else {
        window->hide();
    }
}

void TMainForm::CompareWindows::UpdateCompareLapList(int slot, const TLapFile& lapFile)
{
    if (TCompareDriversForm* window = m_Form.m_Windows.CompareDriversForm)
        window->UpdateLapParam(window->LapList(slot), lapFile);
}

// True means the name belongs to the driver comparison, even while its window does not exist, so
// the caller stops looking for it elsewhere.
bool TMainForm::CompareWindows::ApplyVisible(const QString& name, bool visible)
{
    // Names of the comparison's own controls never reach another window's control of the same name (the
    // setup sheets have a pager "AdvOfficePager1" too).
    if (!TCompareDriversForm::ControlNames().contains(name))
        return false;
    if (TCompareDriversForm* window = m_Form.m_Windows.CompareDriversForm)
        if (QWidget* control = window->Control(name))
            control->setVisible(visible);
    return true;
}

QString TMainForm::CompareWindows::PanelStyleName() const
{
    return m_Form.m_PanelStyle;
}

QString TMainForm::CompareWindows::ColourSchemeName() const
{
    return m_Form.m_Ribbon->SchemeName();
}

void TMainForm::CompareWindows::OpenSetupComparePopup(const QPoint& globalPos)
{
    if (QMenu* menu = m_Form.SetupComparePopupMenu())
        menu->popup(globalPos);
}

// Called when the window hides itself, so that the command is no longer down while the window is
// gone.
void TMainForm::CompareWindows::SetupCompareHidden()
{
    m_Form.m_Ribbon->SetDown(Cmd::SetupCompareToolBtn, false);
}

void TMainForm::CompareWindows::CompareDriversClosed()
{
    m_Form.m_Ribbon->SetDown(Cmd::CompareDriversToolBtn, false);
}

// The handlers reach the windows through m_Compare, so this needs m_Ribbon to exist, and the
// handlers must not run after m_Compare is reset.
void TMainForm::BuildCompare()
{
    m_Compare = std::make_unique<CompareWindows>(*this);
    m_Ribbon->SetHandler(Cmd::SetupCompareToolBtn, [this] { m_Compare->SetupCompareToolBtnClick(); });
    m_Ribbon->SetHandler(Cmd::CompareDriversToolBtn, [this] { m_Compare->CompareDriversToolBtnClick(); });
}
