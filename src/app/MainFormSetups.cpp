// The main window's side of the setup sheets and drivers: the sheets' host, the driver list, the two commands.
#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/Localizer.h"
#include "app/MainForm.h"
#include "library/driver/DriverDirectory.h"
#include "library/setup/SetupCompareForm.h"
#include "library/setup/SetupSheetHost.h"
#include "library/setup/SetupSheets.h"
#include "library/setup/SetupTemplate.h"
#include "model/setup/SetupSheetTexts.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/PlainText.h"
#include "platform/Timer.h"

#include <QToolButton>

namespace {

// The main window as the setup sheets see it.
class MainSetupsHost : public SetupSheetHost
{
public:
    MainSetupsHost(TMainForm& form, const Localizer& localizer) : m_Form(form), m_Localizer(localizer) {}

    void SetDriverNameButton(int slot, const QString& text, const QString& screenTipFileName) override
    {
        QToolButton* button = m_Form.DriverNameButton(slot);
        if (!button)
            return;
        button->setText(PlainCaption(text));
        // The screen tip: the slot's role, then the lap file it holds.
        button->setToolTip(PlainToolTip(screenTipFileName.isEmpty()
                                            ? SlotDisplayName(slot)
                                            : SlotDisplayName(slot) + QLatin1Char('\n') + screenTipFileName));
    }
    void SelectDriver(int slot) override { m_Form.Slots().SelectDriver(slot); }
    QString ColourSchemeName() const override { return m_Form.Ribbon()->SchemeName(); }
    // The interface language's word, then every shipped language's, so a template written in one loads in all.
    QStringList CamberBottomKeys() const override
    {
        return QStringList{Tr("Bottom")} + m_Localizer.MessageInEachLanguage(QStringLiteral("Bottom"));
    }
    // A template loaded into a sheet: the setup comparison follows while it is shown.
    void SetupTemplateLoaded() override
    {
        if (TSetupCompareForm* compare = m_Form.Windows().SetupCompareForm; compare && compare->isVisible())
            compare->UpdateTable();
    }

private:
    TMainForm& m_Form;
    const Localizer& m_Localizer;
};

} // namespace

void TMainForm::BuildSetups()
{
    m_Drivers = std::make_unique<DriverDirectory>(DriversFolder);
    m_SetupsHost = std::make_unique<MainSetupsHost>(*this, *m_Context.localizer);
    const SetupFolders folders{DocumentsRoot, SettingsFolder, SetupFolder, TracksFolder, DriversFolder};
    m_Setups = std::make_unique<SetupSheets>(SetupSheetContext{*m_Session, *m_Drivers, *m_Context.dialog,
                                                               *m_Context.fileDialog, *m_Context.clock, *m_SetupsHost,
                                                               folders},
                                             this);
    m_Ribbon->SetHandler(Cmd::SetupToolBtn, [this] { SetupToolBtnClick(); });
    m_Ribbon->SetHandler(Cmd::DriverManagerToolBtn, [this] { DriverManagerToolBtnClick(); });
}

void TMainForm::SetupToolBtnClick()
{
    m_Setups->SetupToolBtnClick();
}

void TMainForm::DriverManagerToolBtnClick()
{
    if (m_Windows.DriverManagerForm)
        m_Windows.DriverManagerForm->exec();
}
