// The main window's small dialogs: tip of the day, options, revision notes, the label dialog and About.
#include "app/AppFolders.h"
#include "app/MainForm.h"
#include "app/Splash.h"
#include "app/StatusBar.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

namespace {

constexpr int TipRetryMs = 250; // how often a waiting tip of the day looks again

} // namespace

void TMainForm::BuildDialogCommands()
{
    m_Ribbon->SetHandler(Cmd::OptionsBtn, [this] { OptionsBtnClick(); });
    m_Ribbon->SetHandler(Cmd::RevisionNotesBtn, [this] { RevisionNotesBtnClick(); });
    m_Ribbon->SetHandler(Cmd::AboutToolBtn, [this] { AboutToolBtnClick(); });
}

void TMainForm::ShowTipOfDay()
{
    if (!m_Windows.TipForm)
        return;
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_Windows.TipForm) {
        // Another question is open (the first start's message, say): the tip waits until it is answered.
        QTimer::singleShot(TipRetryMs, this, [this] {
            if (TipEnable)
                ShowTipOfDay();
        });
        return;
    }
    m_Windows.TipForm->ShowModal(TipNumber, TipEnable, m_Ribbon->SchemeName());
}

void TMainForm::OptionsBtnClick()
{
    if (m_Windows.OptionsForm)
        m_Windows.OptionsForm->ShowModal(TipEnable, SplashEnable, UpdateEnable, m_Ribbon->SchemeName());
}

void TMainForm::RevisionNotesBtnClick()
{
    if (m_Windows.NotepadForm)
        m_Windows.NotepadForm->ShowModal(HelpFolder, m_Ribbon->SchemeName());
}

bool TMainForm::EditLabelCaption(QString& caption)
{
    return m_Windows.AddLabelForm && m_Windows.AddLabelForm->ShowModal(caption, m_Ribbon->SchemeName());
}

void TMainForm::AboutToolBtnClick()
{
    m_StatusBar->StatusBarStatusText(Tr("Current version is %1").arg(m_Context.version), 63, 10);
    m_Ribbon->SetDown(Cmd::AboutToolBtn, false);
    // The countdown holds the program for three seconds, as it always has.
    std::function<void(int)> sleep = m_Context.sleep;
    if (!sleep)
        sleep = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    ShowAboutSplash(m_Context.version, sleep);
}
