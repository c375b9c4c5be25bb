// The main window's commands that start-up and shut-down use, and the ribbon option handlers.
#include "app/MainForm.h"

#include "platform/CommandBar.h"

#include <QComboBox>

namespace {

CommandSpec Toggle(const char* name, const char* tab, const char* group, const char* caption, const char* hint = "",
                   const char* exclusive = "", bool down = false)
{
    CommandSpec spec;
    spec.name = QLatin1String(name);
    spec.tab = QLatin1String(tab);
    spec.group = QLatin1String(group);
    spec.caption = QLatin1String(caption);
    spec.hint = QLatin1String(hint);
    spec.kind = CommandKind::Toggle;
    spec.exclusiveGroup = QLatin1String(exclusive);
    spec.down = down;
    return spec;
}

CommandSpec Button(const char* name, const char* tab, const char* group, const char* caption, const char* hint = "")
{
    CommandSpec spec;
    spec.name = QLatin1String(name);
    spec.tab = QLatin1String(tab);
    spec.group = QLatin1String(group);
    spec.caption = QLatin1String(caption);
    spec.hint = QLatin1String(hint);
    return spec;
}

struct LanguageCommand
{
    const char* name;
    const char* caption;
};
const LanguageCommand LanguageCommands[] = {
    {"EnglishToolBtn", "English"}, {"DanishToolBtn", "Danish"},         {"GermanToolBtn", "German"},
    {"ItalianToolBtn", "Italian"}, {"DutchToolBtn", "Dutch"},           {"FinnishToolBtn", "Finnish"},
    {"FrenchToolBtn", "French"},   {"PortugueseToolBtn", "Portuguese"}, {"SpanishToolBtn", "Spanish"},
};

} // namespace

void TMainForm::BuildCommands()
{
    CommandBar& bar = *m_Ribbon;

    // Application menu.
    CommandSpec exit = Button("ExitBarBtn", "", "", "E&xit");
    exit.group = ApplicationMenuGroup;
    bar.AddCommand(exit);
    bar.SetHandler(QStringLiteral("ExitBarBtn"), [this] { ExitBarBtnClick(); });

    // Home: the screen layout box.
    m_LayoutCombo = new QComboBox;
    m_LayoutCombo->setObjectName(QStringLiteral("LayoutCombo"));
    m_LayoutCombo->setEditable(true);
    m_LayoutCombo->setMinimumWidth(140);
    m_LayoutCombo->setToolTip(QStringLiteral("Choose screen layout"));
    bar.AddWidget(QStringLiteral("LayoutCombo"), QStringLiteral("Home"), QStringLiteral("Layout"), m_LayoutCombo);

    // Lap timer: the transfer commands (enabled by the device poll), the split point wizard and the timer model.
    CommandSpec laptimer = Button("LaptimerToolBtn", "Laptimer", "Laptimer", "Laptimer",
                                  "Transfer the data from the laptimer");
    laptimer.enabled = false;
    bar.AddCommand(laptimer);
    CommandSpec wizard = Button("SplitWizardToolBtn", "Laptimer", "Laptimer", "Split Wizard");
    wizard.enabled = false;
    wizard.visible = false;
    bar.AddCommand(wizard);
    bar.AddCommand(Toggle("LaptimerMirelToolBtn", "Laptimer", "Model", "Mirel", "", "LaptimerModel"));
    bar.AddCommand(Toggle("LaptimerSovanToolBtn", "Laptimer", "Model", "Sovan", "", "LaptimerModel", true));
    bar.AddCommand(Toggle("LaptimerTiberToolBtn", "Laptimer", "Model", "Tiber", "", "LaptimerModel"));
    bar.AddCommand(Toggle("LaptimerUlvarToolBtn", "Laptimer", "Model", "Ulvar", "", "LaptimerModel"));
    bar.AddCommand(Toggle("QuorvaToolBtn", "Laptimer", "Quorva", "Quorva"));
    CommandSpec clearQuorva = Button("ClearQuorvaToolBtn", "Laptimer", "Quorva", "Clear Quorva");
    clearQuorva.enabled = false;
    bar.AddCommand(clearQuorva);

    // Window: the data information window's command.
    bar.AddCommand(Toggle("InfoToolBtn", "Window", "Windows", "Data Info"));

    // Appearance.
    bar.AddCommand(Toggle("BlueToolBtn", "Appearance", "Color Scheme", "Blue", "Blue layout", "ColorScheme", true));
    bar.AddCommand(Toggle("BlackToolBtn", "Appearance", "Color Scheme", "Black", "Black layout", "ColorScheme"));
    bar.AddCommand(Toggle("SilverToolBtn", "Appearance", "Color Scheme", "Silver", "Silver layout", "ColorScheme"));
    bar.AddCommand(Toggle("RibbonFormToolBtn", "Appearance", "Ribbon Options", "Ribbon Form", "", "", true));
    bar.AddCommand(Toggle("ApplicationBtnToolBtn", "Appearance", "Ribbon Options", "Application Button",
                          "Turn application button on/off", "", true));
    bar.AddCommand(Toggle("VisibleToolBtn", "Appearance", "Quick Access Toolbar", "Visible", "", "", true));
    bar.AddCommand(Toggle("AboveToolBtn", "Appearance", "Quick Access Toolbar", "Above the Ribbon", "", "QuickAccess",
                          true));
    bar.AddCommand(Toggle("BelowToolBtn", "Appearance", "Quick Access Toolbar", "Below the Ribbon", "", "QuickAccess"));
    bar.SetHandler(QStringLiteral("RibbonFormToolBtn"), [this] { RibbonFormToolBtnClick(); });
    bar.SetHandler(QStringLiteral("ApplicationBtnToolBtn"), [this] { ApplicationBtnToolBtnClick(); });
    bar.SetHandler(QStringLiteral("VisibleToolBtn"), [this] { VisibleToolBtnClick(); });
    bar.SetHandler(QStringLiteral("AboveToolBtn"), [this] { AboveToolBtnClick(); });
    bar.SetHandler(QStringLiteral("BelowToolBtn"), [this] { BelowToolBtnClick(); });

    CommandSpec language;
    language.name = QStringLiteral("LanguageBtn");
    language.tab = QStringLiteral("Appearance");
    language.group = QStringLiteral("Language");
    language.caption = QStringLiteral("Language");
    language.hint = QStringLiteral("Choose language");
    language.kind = CommandKind::SubMenu;
    bar.AddCommand(language);
    for (const LanguageCommand& command : LanguageCommands) {
        CommandSpec spec = Toggle(command.name, "Appearance", "Language", command.caption, "", "Language");
        spec.parentMenu = QStringLiteral("LanguageBtn");
        bar.AddCommand(spec);
    }
    bar.SetCurrentTab(QStringLiteral("Home"));
}

void TMainForm::RibbonFormToolBtnClick()
{
    // The command bar is always drawn inside the window's own frame; the toggle's state is kept for the settings.
}

void TMainForm::ApplicationBtnToolBtnClick()
{
    m_Ribbon->SetApplicationButtonVisible(m_Ribbon->Down(QStringLiteral("ApplicationBtnToolBtn")));
}

void TMainForm::VisibleToolBtnClick()
{
    m_Ribbon->SetQuickAccessVisible(m_Ribbon->Down(QStringLiteral("VisibleToolBtn")));
}

void TMainForm::AboveToolBtnClick()
{
    m_Ribbon->SetQuickAccessPosition(CommandBar::QuickAccessPosition::Above);
}

void TMainForm::BelowToolBtnClick()
{
    m_Ribbon->SetQuickAccessPosition(CommandBar::QuickAccessPosition::Below);
}
