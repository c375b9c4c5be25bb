// The data information window, the magnifier and the graph options wired into the main window.
#include "app/MainFormGraphTools.h"

#include "app/MainForm.h"
#include "app/Settings.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "session/Session.h"
#include "session/SessionNotifier.h"
#include "views/MultiGraphHost.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewManager.h"

#include <algorithm>

// The command handlers look the windows up on each click, so before Makers has made them a click
// does nothing.
GraphToolWindows::GraphToolWindows(TMainForm& form) : m_Form(form)
{
    CommandBar& ribbon = *m_Form.Ribbon();
    ribbon.SetHandler(Cmd::InfoToolBtn, [this] {
        if (TDataForm* data = m_Form.Windows().DataForm)
            data->setVisible(m_Form.Ribbon()->Down(Cmd::InfoToolBtn));
    });
    ribbon.SetHandler(Cmd::MagnifyToolBtn, [this] {
        if (TMagnifyForm* magnify = m_Form.Windows().MagnifyForm)
            magnify->setVisible(m_Form.Ribbon()->Down(Cmd::MagnifyToolBtn));
    });
    SessionNotifier& notifier = m_Form.Notifier();
    // m_Subscriptions is the context object, so these connections end when this object is
    // destroyed.
    QObject::connect(&notifier, &SessionNotifier::SlotOpened, &m_Subscriptions, [this] { UpdateDataTable(); });
    QObject::connect(&notifier, &SessionNotifier::SlotClosed, &m_Subscriptions, [this] { UpdateDataTable(); });
}

GraphToolWindows::~GraphToolWindows()
{
    // The windows outlive this object a little (the main window's children go last): they ask nothing more.
    if (TDataForm* data = m_Form.Windows().DataForm)
        data->DetachHost();
    if (TMagnifyForm* magnify = m_Form.Windows().MagnifyForm)
        magnify->DetachHost();
}

// Both windows get this object as their host; the data window also reads the session data, the
// views and the channels.
TViewToolMakers GraphToolWindows::Makers()
{
    TViewToolMakers makers;
    makers.data = [this](QWidget* owner) {
        return new TDataForm(m_Form.Data(), m_Form.Views(), m_Form.Channels(), *this, owner);
    };
    makers.magnify = [this](QWidget* owner) { return new TMagnifyForm(*this, owner); };
    return makers;
}

void GraphToolWindows::UpdateDataTable()
{
    if (TDataForm* data = m_Form.Windows().DataForm)
        data->UpdateDataTable();
}

ViewReceiver* GraphToolWindows::DataReceiver() const
{
    return m_Form.Windows().DataForm;
}

// Cursor positions reach the magnifier only while its command is down, so a hidden magnifier is
// not updated.
void GraphToolWindows::MagnifyCursor(int x100, int y100)
{
    TMagnifyForm* magnify = m_Form.Windows().MagnifyForm;
    if (magnify && m_Form.Ribbon()->Down(Cmd::MagnifyToolBtn))
        magnify->SetCursor(x100, y100);
}

void GraphToolWindows::MagnifyScale(Chart& chart)
{
    if (TMagnifyForm* magnify = m_Form.Windows().MagnifyForm)
        magnify->SetScale(chart);
}

// Returns false when there is no options window or the dialog is cancelled; then the multi-channel
// row's scale is left as it was.
bool GraphToolWindows::ShowGraphOptions(GraphOptionsPage page)
{
    TGraphOptionsForm* options = m_Form.Windows().GraphOptionsForm;
    if (!options)
        return false;
    // The choices before the dialog, kept to find out afterwards whether any of them changed.
    const int mark = options->MarkSel();
    const bool lines = options->UseLines();
    const bool percent = options->ShowPercent();
    // "Properties" of a multi-channel row shows that row's scale on the "Multi" page and takes it back on "Store".
    MultiGraphPanel* multi = m_Form.MultiGraph();
    // A properties row above 0 means the dialog was opened from a multi-channel row.
    const bool row = multi && multi->PropertiesRow() > 0;
    if (row) {
        const MultiScalePage& shown = multi->Page();
        options->SetMultiPage(shown.Caption, shown.AutoScale, shown.MinText, shown.MaxText);
    }
    if (!options->Execute(page, m_Form.Ribbon()->SchemeName()))
        return false;
    if (row) {
        MultiScalePage& taken = multi->Page();
        taken.AutoScale = options->MultiAutoScale();
        taken.MinText = options->MultiMinText();
        taken.MaxText = options->MultiMaxText();
    }
    // The percent choice goes to the data after every "Store", changed or not.
    m_Form.Data().SetPValvePercent(options->ShowPercent());
    // With a graph window active the command draws every slot again after "Store"; otherwise the open graph
    // windows are drawn again here when a choice they read changed.
    const bool changed =
        options->MarkSel() != mark || options->UseLines() != lines || options->ShowPercent() != percent;
    if (changed && !m_Form.ActiveGraph())
        m_Form.RedrawAllSlots();
    return true;
}

// With no options window the mark is 0, and UseLines below is false.
int GraphToolWindows::MarkSel() const
{
    const TGraphOptionsForm* options = m_Form.Windows().GraphOptionsForm;
    return options ? options->MarkSel() : 0;
}

bool GraphToolWindows::UseLines() const
{
    const TGraphOptionsForm* options = m_Form.Windows().GraphOptionsForm;
    return options && options->UseLines();
}

void GraphToolWindows::ApplySettings(const TrelvikSettings& s)
{
    if (TGraphOptionsForm* options = m_Form.Windows().GraphOptionsForm) {
        // The stored mark is clamped on loading, and GatherSettings never stores a negative one.
        options->SetMarkSel(ClampedXYMark(s.m_XYMark));
        options->SetUseLines(s.m_XYUseLines);
        options->SetShowPercent(s.m_ShowPValvePercent);
    }
    m_Form.Data().SetPValvePercent(s.m_ShowPValvePercent);
}

void GraphToolWindows::GatherSettings(TrelvikSettings& s) const
{
    if (const TGraphOptionsForm* options = m_Form.Windows().GraphOptionsForm) {
        s.m_XYMark = std::max(0, options->MarkSel());
        s.m_XYUseLines = options->UseLines();
        s.m_ShowPValvePercent = options->ShowPercent();
    }
}

QString GraphToolWindows::ColorScheme() const
{
    return m_Form.Ribbon()->SchemeName();
}

// An unknown command name counts as hidden.
bool GraphToolWindows::CommandVisible(const QString& name) const
{
    const CommandBar& ribbon = *m_Form.Ribbon();
    return ribbon.HasCommand(name) && ribbon.IsVisible(name);
}

bool GraphToolWindows::DataInfoDown() const
{
    return m_Form.Ribbon()->Down(Cmd::InfoToolBtn);
}

void GraphToolWindows::DataWindowHidden()
{
    m_Form.Ribbon()->SetDown(Cmd::InfoToolBtn, false);
}

void GraphToolWindows::MagnifierShown(bool shown)
{
    m_Form.Ribbon()->SetDown(Cmd::MagnifyToolBtn, shown);
}

void TMainForm::BuildGraphTools()
{
    m_GraphTools = std::make_unique<GraphToolWindows>(*this);
    // The hook calls m_GraphTools, so it may only be used while that object lives.
    ShowGraphOptions = [this](GraphOptionsPage page) { return m_GraphTools->ShowGraphOptions(page); };
}
