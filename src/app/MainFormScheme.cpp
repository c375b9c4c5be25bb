// The colour scheme: the three scheme commands and SetColorScheme, which carries a scheme to every window.
#include "app/MainForm.h"

#include "app/DriverSlots.h"
#include "app/LapList.h"
#include "app/LapListWidget.h"
#include "app/SchemeLogos.h"
#include "app/StatusBar.h"
#include "library/setup/SetupCompareForm.h"
#include "library/track/TrackManagerForm.h"
#include "library/track/TrackMapForm.h"
#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "views/CompareDriversForm.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewManager.h"

#include <QApplication>

namespace {

// Ends a scheme change whatever happened inside it: the normal cursor back and the closing status message.
class SchemeChangeGuard
{
public:
    explicit SchemeChangeGuard(StatusText* status) : m_Status(status)
    {
        if (m_Status)
            m_Status->StatusBarStatusText(Tr("Changing color scheme. Please wait!"), 73, 60);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~SchemeChangeGuard()
    {
        QApplication::restoreOverrideCursor();
        if (m_Status)
            m_Status->StatusBarStatusText(Tr("Color scheme changed"), 63, 3);
    }
    SchemeChangeGuard(const SchemeChangeGuard&) = delete;
    SchemeChangeGuard& operator=(const SchemeChangeGuard&) = delete;

private:
    StatusText* m_Status;
};

// The command that shows a scheme as pressed; empty for a name that is no scheme.
QString SchemeCommand(const QString& name)
{
    if (name == SchemeBlue)
        return Cmd::BlueToolBtn;
    if (name == SchemeBlack)
        return Cmd::BlackToolBtn;
    if (name == SchemeSilver)
        return Cmd::SilverToolBtn;
    return {};
}

} // namespace

void TMainForm::BuildSchemeCommands()
{
    m_Ribbon->SetHandler(Cmd::BlueToolBtn, [this] { SetColorScheme(SchemeBlue); });
    m_Ribbon->SetHandler(Cmd::BlackToolBtn, [this] { SetColorScheme(SchemeBlack); });
    m_Ribbon->SetHandler(Cmd::SilverToolBtn, [this] { SetColorScheme(SchemeSilver); });
}

void TMainForm::SetColorScheme(const QString& name)
{
    const SchemeChangeGuard guard(m_StatusBar);
    m_SchemeApplied = true;
    // The scheme's logo only: any other name shows none.
    if (m_Logos)
        m_Logos->Show(name);
    m_Ribbon->SetSchemeName(name);

    // The scheme's own look, only for the three names (compared exactly): the pressed command, the window skin, the
    // panels' caption style and the lap lists. Any other name leaves them as they are and the windows below take
    // their "other" colours.
    if (const QString command = SchemeCommand(name); !command.isEmpty()) {
        m_Ribbon->SetDown(command, true);
        m_PanelStyle = name;
        setPalette(PaletteForScheme(name));
        const ListSchemeColours list = *ListColoursForScheme(name);
        for (LapListWidget* widget : m_LapListWidgets) {
            if (!widget)
                continue;
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Base, list.background);
            palette.setColor(QPalette::Text, list.text);
            widget->setPalette(palette);
        }
    }

    // The view windows, the data information window and the shown track map; then the tool windows that follow the
    // scheme directly.
    if (m_Views)
        m_Views->SendToAllChildren(ViewMessage::SetStyleColor, 0, 0);
    if (TTrackMapForm* map = m_Windows.TrackMapForm)
        map->SetStyleColor();
    if (TMagnifyForm* magnify = m_Windows.MagnifyForm)
        magnify->SetStyleColor();
    if (TSplitWizardForm* wizard = m_Windows.SplitWizardForm)
        wizard->SetStyleColor(name);
    if (TCompareDriversForm* compare = m_Windows.CompareDriversForm)
        compare->SetStyleColor();
    if (TTrackManagerForm* manager = m_Windows.TrackManagerForm)
        manager->SetStyleColor();
    // The setup sheets, the small dialogs and the layout windows read the name each time they are shown.

    // The main window's own chart and grid.
    if (m_MultiGraph)
        m_MultiGraph->SetStyleColor(name);

    // The panels' caption colours: the setup comparison's group headers and the lap lists' run headings.
    if (TSetupCompareForm* setupCompare = m_Windows.SetupCompareForm)
        setupCompare->UpdateTable();
    if (const std::optional<CaptionSchemeColours> caption = CaptionColoursForScheme(m_PanelStyle)) {
        m_DriverSlots->Laps().UpdateRunColor({caption->font, caption->caption, caption->captionTo});
        for (LapListWidget* widget : m_LapListWidgets)
            if (widget)
                widget->Refresh();
    }

    // The channel set-up again: its colours depend on the scheme, and every view redraws with them.
    GetChannels();
    if (m_StatusBar)
        m_StatusBar->update();
}
