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
#include "library/driver/DriverManagerForm.h"
#include "library/setup/SetupForm.h"
#include "library/track/TrackFile.h"
#include "library/track/TrackSelectForm.h"
#include "link/SplitWizardForm.h"
#include "link/DemoLaptimer.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/grid/Grid.h"
#include "platform/report/ReportPreview.h"
#include "support/ScriptedFileDialog.h"
#include "support/ShownText.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

const QString InstalledData = QStringLiteral(TRELVIK_SOURCE_DIR "/data");
constexpr uint8_t PowerValveSensor = 0x10; // a lap file's sensor bit of the power valve

// Whether a button of a dialog closes it (OK, Cancel, Close, or a button box's accept and reject buttons): those are
// pressed last, so that the others are pressed while the dialog is up.
bool ClosesTheDialog(const QAbstractButton* button)
{
    static const QRegularExpression closing(QStringLiteral("^(Ok|Cancel|Close|Exit)|(Ok|Cancel|Close)Btn$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (button->objectName().contains(closing))
        return true;
    const auto* box = qobject_cast<const QDialogButtonBox*>(button->parentWidget());
    if (!box)
        return false;
    const QDialogButtonBox::ButtonRole role = box->buttonRole(const_cast<QAbstractButton*>(button));
    return role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::RejectRole;
}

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
    // `spare`: a window this closer leaves up (the dialog whose buttons are being pressed).
    explicit ModalCloser(std::function<void(QWidget*)> look, QWidget* spare = nullptr) : m_Look(std::move(look))
    {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, [this, spare = QPointer<QWidget>(spare)] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                m_Look(popup);
                popup->close();
            }
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != spare) {
                const QPointer<QWidget> guard(modal);
                m_Look(modal);
                if (!guard || !modal->isVisible())
                    return;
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
        form.reset(); // before the demonstration timer it talks to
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
        return {roots.documentsBase,
                roots.dataHome,
                roots.installData,
                dir.path(),
                QStringLiteral("VELTRA"),
                QStringLiteral("a.lap"),
                QStringLiteral("b.lap"),
                QStringLiteral("b.pwv"),
                QStringLiteral("bad.lap"),
                QStringLiteral("bad.set"),
                QStringLiteral("broken.lay"),
                QStringLiteral("Broken"),
                QStringLiteral("Cut Circuit.vtr"),
                QStringLiteral("Cut Circuit"),
                QStringLiteral("Wet Circuit.vtr"),
                QStringLiteral("Bent Circuit.vtr"),
                QStringLiteral("bad.vdr"),
                QStringLiteral("bad.spf")};
    }
    // A modal window or pop-up menu as it is up: its texts, then (for a dialog of the program's, one level deep)
    // the texts of each of its wizard pages and of what each of its buttons brings up.
    void Look(QWidget* window)
    {
        LookAtTexts(window);
        auto* dialog = qobject_cast<QDialog*>(window);
        if (!dialog || pressing || qobject_cast<QFileDialog*>(window) || qobject_cast<QPrintDialog*>(window))
            return;
        pressing = true;
        {
            // What the buttons bring up is looked at and closed, its own buttons left alone.
            ModalCloser nested([this](QWidget* inner) { LookAtTexts(inner); }, dialog);
            WalkPages(dialog);
            PressButtons(dialog);
        }
        pressing = false;
    }
    // A wizard's pages, one after the other: its "Next" button pressed until it is the last page. Where "Next" waits
    // for something the page does (finding the timer), the page's own buttons are pressed first.
    void WalkPages(QDialog* dialog)
    {
        auto* next = dialog->findChild<QPushButton*>(QStringLiteral("NextBtn"));
        for (int page = 0; next && page < 8 && dialog->isVisible() && next->isVisible(); ++page) {
            if (!next->isEnabled())
                PressPageButtons(dialog, next);
            if (!dialog->isVisible() || !next->isEnabled())
                return;
            next->click();
            Settle();
            ++pagesWalked;
            if (dialog->isVisible())
                LookAtTexts(dialog);
        }
    }
    // The buttons of a wizard's page that neither close the wizard nor turn its pages.
    void PressPageButtons(QDialog* dialog, const QPushButton* next)
    {
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        for (const QPointer<QPushButton> button : buttons)
            if (button && button != next && button->objectName() != QLatin1String("BackBtn") && !ClosesTheDialog(button)
                && button->isVisible() && button->isEnabled() && dialog->isVisible()) {
                button->click();
                Settle();
            }
        // Finding the timer goes on in the event loop.
        (void)QTest::qWaitFor([&] { return next->isEnabled(); }, 2000);
    }
    // Every push and tool button of the dialog, those that close it last; the texts again after each.
    void PressButtons(QDialog* dialog)
    {
        QList<QPointer<QAbstractButton>> buttons, closers;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button))
                continue;
            (ClosesTheDialog(button) ? closers : buttons) << button;
        }
        buttons << closers;
        for (const QPointer<QAbstractButton>& button : buttons) {
            if (!dialog->isVisible())
                return;
            if (!button || !button->isVisible() || !button->isEnabled())
                continue;
            button->click();
            ++pressed;
            Settle();
            LookAtMessagesAndFileDialogs();
            if (dialog->isVisible())
                LookAtTexts(dialog);
        }
    }
    // The texts of a modal window or pop-up menu as it is now.
    void LookAtTexts(QWidget* window)
    {
        ++looked;
        // Qt's own printer dialog speaks Qt's language (no Qt translations are installed).
        if (qobject_cast<QPrintDialog*>(window))
            return;
        if (auto* preview = qobject_cast<ReportPreview*>(window))
            LookAtReport(preview->Document());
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
    // The texts of a report's pages as the preview shows them: the template's own texts through the language file
    // around the values filled in.
    void LookAtReport(const ReportDocument& report)
    {
        ++reportsLooked;
        for (const ReportPage& page : report.pages)
            for (const ReportItem& item : page.items)
                if (ShowsUnmarkedWords(item.text, Data())) // texts, and the stand-ins of pictures
                    unmarked << QStringLiteral("Report page text = ") + item.text;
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
    // The status bar's message as it is now: it shows the program's texts around data (file names, values), and
    // while a report is drawn the name its template gives the picture being drawn, in the interface language.
    void LookAtStatusText(const QString& after)
    {
        const auto* status = form->findChild<QLabel*>(QStringLiteral("StatusText"));
        ASSERT_NE(status, nullptr);
        if (ShowsUnmarkedWords(status->text(), Data()))
            unmarked << QStringLiteral("Status text after ") + after + QStringLiteral(" = ") + status->text();
    }
    // The texts of every window there is (`shownOnly`: of every window shown) as they are now, each unmarked text
    // named once with what the walk had just done (a later command may change it: the time axis replaces the graph
    // windows' distance caption).
    void LookAtWindows(const QString& after, bool shownOnly)
    {
        for (QWidget* window : TranslatedWindows()) {
            if (shownOnly && !window->isVisible())
                continue;
            for (const QString& line : UnmarkedTexts(window, Data()))
                if (!AllowedToStay(line) && !windowTexts.contains(line)) {
                    windowTexts.insert(line);
                    unmarked << line + QStringLiteral(" (after ") + after + QLatin1Char(')');
                }
        }
    }
    void ExpectAllMarked()
    {
        unmarked.removeIf([](const QString& found) { return AllowedToStay(found); });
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
    bool pressing = false; // pressing the buttons of a dialog: what they bring up is only looked at
    int pressed = 0; // buttons pressed inside dialogs
    int pagesWalked = 0; // wizard pages turned
    int reportsLooked = 0; // report previews read
    QSet<QString> windowTexts; // the unmarked window texts found so far
    std::unique_ptr<DemoLaptimerDevice> demoTimer;
};

} // namespace

// Every command the main window offers with two lap files open and the demonstration timer plugged in (so that the
// commands for a second driver and for a timer are pressed too), each modal window and pop-up menu looked at as it
// comes up, the pages of its wizard walked and its buttons pressed, then closed; every question answered "yes" and
// every file dialog cancelled; the texts of every window shown, with its tables' cells and its charts' texts, read
// after each command (a command that opens or changes a window is read before the next can change it again), and
// every window there is at the end.
TEST_F(PseudoLanguageTest, EveryCommandSpeaksThePseudoLanguage)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    // The second driver's timer has the power-valve sensor, so that the power valve's graphs open too (the sensor's
    // file is missing: its message is met as well).
    Touch(Docs("b.lap"), SlotTestImage({3000, 2990, 3120, 3010}, {}, PowerValveSensor));
    demoTimer = std::make_unique<DemoLaptimerDevice>(SlotTestImage({3100, 2950}), std::map<uint8_t, QByteArray>{}, 0);
    linkDevice = demoTimer.get();
    StartShown({QStringLiteral("a.lap"), QStringLiteral("b.lap")});
    // The poll finds the timer a second after the show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Ribbon()->IsEnabled(Cmd::LaptimerBarBtn); }, 5000));
    Choose(QStringLiteral("Session Report"));
    ModalCloser closer([this](QWidget* window) { Look(window); });
    LookAtStatusText(QStringLiteral("the start"));
    // The multi-channel panel turns the table and comparison commands off while it is shown: a user opens those
    // windows first, so the walk presses the panel's command last.
    std::vector<CommandSpec> commands = CommandCatalog();
    std::stable_partition(commands.begin(), commands.end(),
                          [](const CommandSpec& spec) { return spec.name != Cmd::MultiGraphSpeedBtn; });
    QStringList clicked;
    for (const CommandSpec& spec : commands) {
        if (LeftAlone.contains(spec.name) || !form->Ribbon()->IsEnabled(spec.name))
            continue;
        form->Ribbon()->Click(spec.name);
        clicked << spec.name;
        Settle();
        LookAtStatusText(spec.name);
        LookAtWindows(spec.name, true);
    }
    EXPECT_GT(clicked.size(), 100);
    // The commands that need a second driver, a timer or a sensor were pressed, those the multi-channel panel turns
    // off and the X-Y graphs.
    for (QLatin1StringView command :
         {Cmd::SetupCompareToolBtn, Cmd::CompareDriversToolBtn, Cmd::LaptimerBarBtn, Cmd::SplitWizardToolBtn,
          Cmd::TimingToolBtn, Cmd::LapTableToolBtn, Cmd::InfoToolBtn, Cmd::MultiGraphSpeedBtn, Cmd::SpeedRPMToolBtn,
          Cmd::PowerVRPMToolBtn, Cmd::blbFrictionCircle, Cmd::PValveToolBtn})
        EXPECT_TRUE(clicked.contains(command)) << command.data() << " was not pressed";
    // The walk met modal windows (the options, the setup sheet, the report preview and designer, ...), pressed
    // their buttons, turned the wizard's pages and read a report's pages.
    EXPECT_GT(looked, 5);
    EXPECT_GT(pressed, 20);
    EXPECT_GE(pagesWalked, 3);
    EXPECT_GT(reportsLooked, 0);
    for (QWidget* window : TranslatedWindows())
        pseudo.Retranslate(window);
    LookAtWindows(QStringLiteral("the walk"), false);
    LookAtMessagesAndFileDialogs();
    // The walk met messages and file dialogs (the report preview's, the exports', the templates').
    EXPECT_FALSE(dialog.calls.empty());
    EXPECT_FALSE(files.Requests().empty());
    ExpectAllMarked();
}

// The files the program refuses, each with its message: a damaged lap file on the command line, a damaged setup
// template, a damaged screen layout, a damaged report template, damaged tracks in the track library (each greyed in
// the track selection with its reason as the row's tip, one refused when chosen), a damaged driver file and a damaged
// split point file.
TEST_F(PseudoLanguageTest, RefusedFilesAreToldInThePseudoLanguage)
{
    Touch(Docs("a.lap"), SlotTestImage({3100, 2950, 3050}));
    QByteArray cut = SlotTestImage({3100, 2950});
    cut.truncate(cut.size() / 2);
    Touch(Docs("bad.lap"), cut);
    Touch(Docs("bad.set"), QByteArray("binary\0data", 11));
    Touch(roots.installData + "/Reports/Broken.fr3", "<html><b>no report</b></html>");
    // Three damaged tracks: an older file whose "Track" entry cannot be unpacked (its reason names the entry and why),
    // a file in neither container form, and one whose track (its ".ref" text) is damaged.
    QDir().mkpath(Docs("Tracks"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVIK_SOURCE_DIR "/tests/data/sfds/track-old-damaged.vtr"),
                            Docs("Tracks/Cut Circuit.vtr")));
    Touch(Docs("Tracks/Wet Circuit.vtr"), "just some text");
    TTrackFileData damagedCurve;
    damagedCurve.Track = "4\r\nnot a number\r\n";
    ASSERT_TRUE(WriteTrackFile(Docs("Tracks/Bent Circuit.vtr"), damagedCurve));
    Touch(Docs("Drivers/bad.vdr"), "no driver");
    Touch(Docs("bad.spf"), "short");
    StartShown({QStringLiteral("a.lap"), QStringLiteral("bad.lap")});

    files.QueueAnswer(Docs("bad.set"));
    form->Windows().SetupForm->LoadBtnClick();
    Touch(Docs("Layouts/broken.lay"), "[SETUP]\nMainState=0\n");
    form->LayoutCombo()->setEditText(QStringLiteral("broken"));
    form->LayoutComboChange();
    Settle();
    Choose(QStringLiteral("Broken"));
    {
        // The track selection, the driver manager and the split point wizard are up in turn: the damaged track is
        // chosen, the damaged driver and split point files are opened.
        QStringList met;
        ModalCloser refusing([&](QWidget* window) {
            LookAtTexts(window);
            if (auto* select = dynamic_cast<TTrackSelectForm*>(window)) {
                GridView& view = select->TrackGrid().View();
                for (const char* name : {"Wet Circuit", "Bent Circuit", "Cut Circuit"}) {
                    ASSERT_TRUE(select->FocusTrack(QLatin1String(name)));
                    const QString tip =
                        view.Model().data(view.Model().index(view.FocusedRecord(), 0), Qt::ToolTipRole).toString();
                    EXPECT_FALSE(tip.isEmpty()) << name << " is not greyed with its reason";
                    if (ShowsUnmarkedWords(ShownToolTip(tip), Data()))
                        unmarked << QStringLiteral("Damaged track's tip = ") + tip;
                }
                select->SelectFocused();
                met << QStringLiteral("track");
            } else if (auto* drivers = dynamic_cast<TDriverManagerForm*>(window)) {
                files.QueueAnswer(Docs("Drivers/bad.vdr"));
                drivers->LoadBtnClick();
                met << QStringLiteral("driver");
            } else if (auto* wizard = dynamic_cast<TSplitWizardForm*>(window)) {
                files.QueueAnswer(Docs("bad.spf"));
                wizard->LoadBtnClick();
                met << QStringLiteral("split points");
            }
        });
        for (QLatin1StringView command : {Cmd::TrackSetupCaptionBtn, Cmd::DriverManagerToolBtn, Cmd::SplitWizardToolBtn}) {
            form->Ribbon()->Click(command);
            Settle();
        }
        EXPECT_EQ(met, (QStringList{"track", "driver", "split points"}));
    }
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
    for (const char* name : {"bad.lap", "bad.set", "broken.lay", "Cut Circuit.vtr", "bad.vdr", "bad.spf"})
        EXPECT_TRUE(std::any_of(dialog.calls.begin(), dialog.calls.end(),
                                [&](const DialogCall& call) { return call.text.contains(QLatin1String(name)); }))
            << name << " was not refused";
    LookAtMessagesAndFileDialogs();
    ExpectAllMarked();
}
