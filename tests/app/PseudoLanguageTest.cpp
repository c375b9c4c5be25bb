// The program in a pseudo-language whose every text is marked, driven through its commands and its refused files:
// every message, question, button, file dialog title and filter, modal dialog, pop-up menu and tool tip the user
// meets must come from the translation path.
#include "PseudoLanguage.h"
#include "LanguageSources.h"
#include "MainFormFixture.h"
#include "SlotTestFiles.h"

#include "app/CommandCatalog.h"
#include "app/MessageTranslator.h"
#include "app/Settings.h"
#include "app/WindowTranslator.h"
#include "library/setup/SetupForm.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "support/ScriptedFileDialog.h"
#include "support/ShownText.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QTimer>

namespace {

const QString InstalledData = QStringLiteral(TRELVIK_SOURCE_DIR "/data");

// Commands the walk leaves alone: they end the program or restart it in another language.
const QStringList LeftAlone = {Cmd::ExitBarBtn,         Cmd::EnglishToolBtn,     Cmd::DanishToolBtn,
                               Cmd::GermanToolBtn,      Cmd::ItalianToolBtn,     Cmd::DutchToolBtn,
                               Cmd::FinnishToolBtn,     Cmd::FrenchToolBtn,      Cmd::PortugueseToolBtn,
                               Cmd::SpanishToolBtn,     Cmd::CloseDriver1BarBtn, Cmd::CloseDriver2BarBtn,
                               Cmd::CloseDriver3BarBtn, Cmd::CloseAllToolBtn};

// Looks at every modal window and pop-up menu that comes up while a command runs, then closes it, so that the walk
// goes on. Qt's own file dialog is looked at for what the program gives it: its title and filters.
class ModalCloser
{
public:
    explicit ModalCloser(std::function<void(QWidget*)> look) : m_Look(std::move(look))
    {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                m_Look(popup);
                popup->close();
            }
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_Look(modal);
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        m_Timer.start();
    }

private:
    std::function<void(QWidget*)> m_Look;
    QTimer m_Timer;
};

class PseudoLanguageTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // The installed report templates and tracks, so that the report commands have reports to show.
        for (const char* folder : {"Reports", "Tracks"}) {
            QDir().mkpath(roots.installData + "/" + folder);
            const QDir source(InstalledData + "/" + folder);
            for (const QString& name : source.entryList(QDir::Files))
                QFile::copy(source.filePath(name), roots.installData + "/" + folder + "/" + name);
        }
        // The pseudo-language stands in for German, chosen before the start as the program does.
        const QString folder = roots.installData + QStringLiteral("/Language");
        Touch(folder + "/Trelvik.DE", PseudoLanguageFile(ScanSources().templates));
        pseudo.Start(folder);
        ASSERT_TRUE(pseudo.SwitchToExt(QStringLiteral("DE")));
        qApp->installTranslator(&messages);
        qApp->installEventFilter(&windows);
        fileDialog = &files;
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&windows);
        qApp->removeTranslator(&messages);
        MainFormTest::TearDown();
    }
    void StartShown(const QStringList& arguments)
    {
        Start(arguments);
        ASSERT_TRUE(WriteLanguageCode(SettingsFolder + LanguageSettingsFileName, QStringLiteral("DE"), nullptr));
        form->show();
        form->TipEnable = false;
        ASSERT_EQ(localizer.CurrentExt(), "DE");
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // The data the texts may show: the test's folders and files.
    QStringList Data() const
    {
        return {
            roots.documentsBase,          roots.dataHome,          roots.installData,         dir.path(),
            QStringLiteral("VELTRA"),     QStringLiteral("a.lap"), QStringLiteral("bad.lap"), QStringLiteral("bad.set"),
            QStringLiteral("broken.lay"), QStringLiteral("Broken")};
    }
    // A modal window or pop-up menu as it is up.
    void Look(QWidget* window)
    {
        ++looked;
        // Qt's own printer dialog speaks Qt's language (no Qt translations are installed).
        if (qobject_cast<QPrintDialog*>(window))
            return;
        if (auto* files = qobject_cast<QFileDialog*>(window)) {
            const QString title = files->windowTitle();
            if (ShowsUnmarkedWords(title, Data()))
                unmarked << QStringLiteral("File dialog title = ") + title;
            for (const QString& filter : files->nameFilters())
                if (ShowsUnmarkedWords(filter, Data()))
                    unmarked << QStringLiteral("File dialog filter = ") + filter;
            return;
        }
        unmarked << UnmarkedTexts(window, Data());
    }
    // The messages shown through the message dialog and the requests to the file dialog so far.
    void LookAtMessagesAndFileDialogs()
    {
        for (const DialogCall& call : dialog.calls) {
            const auto check = [&](const char* part, const QString& text) {
                if (ShowsUnmarkedWords(text, Data()))
                    unmarked << QStringLiteral("Message ") + part + QStringLiteral(" = ") + text;
            };
            check("caption", call.caption);
            check("text", ShownHtml(call.text));
            check("button", ShownCaption(call.yes));
            check("button", ShownCaption(call.no));
        }
        for (const FileDialogRequest& request : files.Requests()) {
            if (ShowsUnmarkedWords(request.title, Data()))
                unmarked << QStringLiteral("File dialog title = ") + request.title;
            // "Text|*.ext|Text|*.ext": the texts are the program's, the patterns data.
            if (ShowsUnmarkedWords(request.filter, Data()))
                unmarked << QStringLiteral("File dialog filter = ") + request.filter;
        }
    }
    // The status bar's message as it is now: it shows the program's texts around data (file names, values, and
    // while a report is drawn the name its template gives the picture being drawn).
    void LookAtStatusText(const QString& after)
    {
        const auto* status = form->findChild<QLabel*>(QStringLiteral("StatusText"));
        ASSERT_NE(status, nullptr);
        if (ShowsUnmarkedWords(status->text(), Data() << QStringLiteral("RPM graph")))
            unmarked << QStringLiteral("Status text after ") + after + QStringLiteral(" = ") + status->text();
    }
    void ExpectAllMarked()
    {
        unmarked.removeDuplicates();
        unmarked.sort();
        EXPECT_TRUE(unmarked.isEmpty()) << unmarked.size() << " unmarked:\n" << unmarked.join('\n').toStdString();
    }
    void Choose(const QString& report)
    {
        auto* combo = qobject_cast<QComboBox*>(form->Ribbon()->Widget("ReportCombo"));
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(report);
        ASSERT_GE(index, 0) << report.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    Localizer pseudo;
    MessageTranslator messages{pseudo};
    WindowTranslator windows{pseudo};
    ScriptedFileDialog files;
    QStringList unmarked;
    int looked = 0; // modal windows and pop-up menus looked at
};

} // namespace

// Every command the main window offers with a lap file open, each modal window and pop-up menu looked at and closed
// as it comes up, every question answered "yes" and every file dialog cancelled; then every window there is.
TEST_F(PseudoLanguageTest, EveryCommandSpeaksThePseudoLanguage)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    StartShown({QStringLiteral("a.lap")});
    Choose(QStringLiteral("Session Report"));
    ModalCloser closer([this](QWidget* window) { Look(window); });
    LookAtStatusText(QStringLiteral("the start"));
    int clicked = 0;
    for (const CommandSpec& spec : CommandCatalog()) {
        if (LeftAlone.contains(spec.name) || !form->Ribbon()->IsEnabled(spec.name))
            continue;
        form->Ribbon()->Click(spec.name);
        ++clicked;
        Settle();
        LookAtStatusText(spec.name);
    }
    EXPECT_GT(clicked, 100);
    // The walk met modal windows (the options, the setup sheet, the report preview and designer, ...).
    EXPECT_GT(looked, 5);
    for (QWidget* window : TranslatedWindows()) {
        pseudo.Retranslate(window);
        unmarked << UnmarkedTexts(window, Data());
    }
    LookAtMessagesAndFileDialogs();
    // The walk met messages and file dialogs (the report preview's, the exports', the templates').
    EXPECT_FALSE(dialog.calls.empty());
    EXPECT_FALSE(files.Requests().empty());
    ExpectAllMarked();
}

// The files the program refuses, each with its message: a damaged lap file on the command line, a damaged setup
// template, a damaged screen layout and a damaged report template.
TEST_F(PseudoLanguageTest, RefusedFilesAreToldInThePseudoLanguage)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    QByteArray cut = SlotTestImage({3100, 2950});
    cut.truncate(cut.size() / 2);
    Touch(Docs("bad.lap"), cut);
    Touch(Docs("bad.set"), QByteArray("binary\0data", 11));
    Touch(roots.installData + "/Reports/Broken.fr3", "<html><b>no report</b></html>");
    StartShown({QStringLiteral("a.lap"), QStringLiteral("bad.lap")});

    files.QueueAnswer(Docs("bad.set"));
    form->Windows().SetupForm->LoadBtnClick();
    Touch(Docs("Layouts/broken.lay"), "[SETUP]\nMainState=0\n");
    form->LayoutCombo()->setEditText(QStringLiteral("broken"));
    form->LayoutComboChange();
    Settle();
    Choose(QStringLiteral("Broken"));
    ModalCloser closer([this](QWidget* window) { Look(window); });
    form->Ribbon()->Click(Cmd::PreviewBarBtn);
    Settle();

    // The damaged report template is an unexpected error: it goes to the error log (and the tray's balloon).
    QFile log(SettingsFolder + QStringLiteral("ErrorLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList logged =
        QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')).filter(QStringLiteral("Broken"));
    ASSERT_FALSE(logged.isEmpty()) << "Broken was not refused";
    // A line is "<date> kl.<time>, <message>"; the reason names the element the file starts with.
    for (const QString& line : logged)
        if (ShowsUnmarkedWords(line.section(QStringLiteral(", "), 1), Data() << QStringLiteral("<html>")))
            unmarked << QStringLiteral("Error log = ") + line;
    for (const char* name : {"bad.lap", "bad.set", "broken.lay"})
        EXPECT_TRUE(std::any_of(dialog.calls.begin(), dialog.calls.end(),
                                [&](const DialogCall& call) { return call.text.contains(QLatin1String(name)); }))
            << name << " was not refused";
    LookAtMessagesAndFileDialogs();
    ExpectAllMarked();
}
