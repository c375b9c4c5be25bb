// The main window's commands that start-up and shut-down use, and the ribbon option handlers.
#include "app/MainForm.h"
#include "model/text/Tr.h"
#include "platform/CommandNames.h"

#include "app/CommandCatalog.h"
#include "app/CommandIcons.h"
#include "app/PendingFeatures.h"
#include "platform/CommandBar.h"
#include "platform/PlainText.h"

#include <QAction>
#include <QComboBox>

void TMainForm::BuildCommands()
{
    CommandBar& bar = *m_Ribbon;
    PopulateCommandBar(bar);
    // Every command shows its own picture (the channel commands are coloured when the channel set-up is read).
    for (const QString& name : bar.CommandNames())
        if (bar.Action(name) && bar.Action(name)->icon().isNull())
            bar.SetImage(name, CommandIcon(name));
    // A command whose feature is not built yet says so when pressed, and a toggle among them goes back up.
    bar.SetFallbackHandler([this](const QString&) { m_Pending->NotImplemented(); });
    bar.SetHandler(Cmd::ExitBarBtn, [this] { ExitBarBtnClick(); });
    // The lap-timer model is a choice kept in the settings: pressing a model is all there is to it.
    for (QLatin1StringView model :
         {Cmd::LaptimerMirelToolBtn, Cmd::LaptimerSovanToolBtn, Cmd::LaptimerTiberToolBtn, Cmd::LaptimerUlvarToolBtn})
        bar.SetHandler(model, [] {});
    bar.SetHandler(Cmd::dxBarLargeButton6, [this] { ShowHelp(); });
    // The ribbon's own help button shows the same help as "Trelvik Help".
    connect(&bar, &CommandBar::HelpButtonClicked, this, [this] { ShowHelp(); });

    // Home: the screen layout box.
    m_LayoutCombo = new QComboBox;
    m_LayoutCombo->setObjectName(QStringLiteral("LayoutCombo"));
    m_LayoutCombo->setEditable(true);
    m_LayoutCombo->setMinimumWidth(140);
    m_LayoutCombo->setToolTip(PlainToolTip(Tr("Choose screen layout")));
    bar.AddWidget(QStringLiteral("LayoutCombo"), QStringLiteral("Home"), QStringLiteral("Layout"), m_LayoutCombo);
    // The group holds no button whose picture its collapsed button could show.
    bar.SetGroupImage(QStringLiteral("Home"), QStringLiteral("Layout"), LayoutGroupIcon());

    bar.SetHandler(Cmd::RibbonFormToolBtn, [this] { RibbonFormToolBtnClick(); });
    bar.SetHandler(Cmd::ApplicationBtnToolBtn, [this] { ApplicationBtnToolBtnClick(); });
    bar.SetHandler(Cmd::VisibleToolBtn, [this] { VisibleToolBtnClick(); });
    bar.SetHandler(Cmd::AboveToolBtn, [this] { AboveToolBtnClick(); });
    bar.SetHandler(Cmd::BelowToolBtn, [this] { BelowToolBtnClick(); });
    BuildSchemeCommands();
    BuildLanguageCommands();
    BuildUpdateCommands();
    BuildLinkCommands();
    bar.SetCurrentTab(QStringLiteral("Home"));
}

void TMainForm::RibbonFormToolBtnClick()
{
    // The command bar is always drawn inside the window's own frame, so the toggle's state is kept for the settings;
    // the application button belongs to the ribbon's own frame and can be chosen only while that is on.
    m_Ribbon->SetEnabled(Cmd::ApplicationBtnToolBtn, m_Ribbon->Down(Cmd::RibbonFormToolBtn));
}

void TMainForm::ApplicationBtnToolBtnClick()
{
    m_Ribbon->SetApplicationButtonVisible(m_Ribbon->Down(Cmd::ApplicationBtnToolBtn));
}

void TMainForm::VisibleToolBtnClick()
{
    // Where the toolbar goes can be chosen only while it is shown.
    const bool visible = m_Ribbon->Down(Cmd::VisibleToolBtn);
    m_Ribbon->SetQuickAccessVisible(visible);
    m_Ribbon->SetEnabled(Cmd::AboveToolBtn, visible);
    m_Ribbon->SetEnabled(Cmd::BelowToolBtn, visible);
}

void TMainForm::AboveToolBtnClick()
{
    m_Ribbon->SetQuickAccessPosition(CommandBar::QuickAccessPosition::Above);
}

void TMainForm::BelowToolBtnClick()
{
    m_Ribbon->SetQuickAccessPosition(CommandBar::QuickAccessPosition::Below);
}
