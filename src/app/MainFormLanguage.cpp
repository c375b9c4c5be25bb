// The language commands: switching the localiser, "Sprog.ini", the restart notice and the restart itself.
#include "app/MainForm.h"

#include "app/AppFolders.h"
#include "app/Localizer.h"
#include "app/Settings.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/MessageDialog.h"
#include "platform/PlainText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

// One language command: the localiser's file extension and the code kept in "Sprog.ini" (empty: none is kept).
struct LanguageCommand
{
    QLatin1StringView command;
    const char* extension;
    const char* code;
};

constexpr LanguageCommand LanguageCommands[] = {
    {Cmd::EnglishToolBtn, "NTV", "EN"},  {Cmd::DanishToolBtn, "DAN", "DK"},   {Cmd::GermanToolBtn, "DE", "DE"},
    {Cmd::ItalianToolBtn, "ITA", "ITA"}, {Cmd::DutchToolBtn, "NLD", ""},      {Cmd::FinnishToolBtn, "FIN", ""},
    {Cmd::FrenchToolBtn, "FR", ""},      {Cmd::PortugueseToolBtn, "PTG", ""}, {Cmd::SpanishToolBtn, "ESN", ""},
};

const LanguageCommand* CommandOfExtension(const QString& extension)
{
    for (const LanguageCommand& l : LanguageCommands)
        if (extension.compare(QLatin1String(l.extension), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

} // namespace

void TMainForm::BuildLanguageCommands()
{
    for (const LanguageCommand& l : LanguageCommands) {
        const QString command = l.command;
        m_Ribbon->SetHandler(command, [this, command] { LanguageToolBtnClick(command); });
    }
}

void TMainForm::LanguageToolBtnClick(const QString& command)
{
    const LanguageCommand* chosen = nullptr;
    for (const LanguageCommand& l : LanguageCommands)
        if (command == l.command)
            chosen = &l;
    if (!chosen)
        return;
    Localizer& localizer = *m_Context.localizer;
    const QString extension = QLatin1String(chosen->extension);
    // A language without a usable file (missing, unreadable, binary data, no text) would be stored and restarted
    // into the same texts: say so and change nothing, the language in force staying pressed.
    const QString before = localizer.CurrentExt();
    if (!localizer.SwitchToExt(extension)) {
        if (const LanguageCommand* current = CommandOfExtension(before))
            m_Ribbon->SetDown(current->command, true);
        // A file that is there but was refused (damaged, too large) is named with its reason.
        const QString file = localizer.LanguageFile(extension);
        if (const QString reason = localizer.Refusal(extension); !reason.isEmpty()) {
            m_Context.dialog->ShowMessageDialog(Tr("File Damaged..."), RefusedFileMessage(file, reason),
                                                MessagePictureError, QString(), Tr("OK"));
        } else {
            const QString text = QFileInfo::exists(file)
                ? Tr("The language file \"%1\" cannot be read or holds no texts. The language is not changed.")
                : Tr("The language file \"%1\" is missing. The language is not changed.");
            m_Context.dialog->ShowMessageDialog(Tr("Translation"), text.arg(PlainHtml(file)), 0, QString(), Tr("OK"));
        }
        return;
    }
    // A choice that cannot be stored would restart into the old language, and the status bar saying so would go
    // with the closing window: say it in a dialog and stay, in the language in force.
    if (*chosen->code) {
        QString error;
        if (!WriteLanguageCode(SettingsFolder + LanguageSettingsFileName, QLatin1String(chosen->code), &error)) {
            localizer.SwitchToExt(before);
            if (const LanguageCommand* current = CommandOfExtension(before))
                m_Ribbon->SetDown(current->command, true);
            m_Context.dialog->ShowMessageDialog(Tr("Translation"),
                                                Tr("The language could not be saved: %1").arg(PlainHtml(error)),
                                                MessagePictureError, QString(), Tr("OK"));
            return;
        }
    }
    m_Context.dialog->ShowMessageDialog(
        Tr("Translation"), Tr("To translate all active windows you need to restart Trelvik."), 0, QString(), Tr("OK"));
    Restart();
    // A close that was refused (a transfer or an export running) keeps this instance: it goes on in the language it
    // was showing, so that its windows, messages and update wizard (which follows the pressed command) do not mix
    // two; the stored choice waits for the next start.
    if (isVisible()) {
        localizer.SwitchToExt(before);
        if (const LanguageCommand* current = CommandOfExtension(before))
            m_Ribbon->SetDown(current->command, true);
    }
}

void TMainForm::Restart()
{
    // The normal close first, so that the settings are written and modified slots are offered for saving; a close
    // that was refused starts no second instance.
    if (!close())
        return;
    if (m_Context.restart) {
        m_Context.restart();
        return;
    }
    // The program starts as from its launcher: the lap files of this start's command line were offered for saving
    // at the close, and the new instance opens none of them again.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    QCoreApplication::quit();
}
