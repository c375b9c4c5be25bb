// The update wizard's window: one page whose text, file list and progress follow the update's state.
#include "app/UpdateWizard.h"

#include "platform/CommandNames.h"
#include "platform/Pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialog's object name, and the section the header gives for the wizard's keys; the window
// translator takes a window's object name as its section.
const QString Section = QStringLiteral("WebUpdateWizard");

} // namespace

// Asks `pressed` about each command in the order of `Order` and stops at the first yes. If German
// and English are both pressed, the result is German, and later commands are never asked about.
WizardLanguage ChooseWizardLanguage(const std::function<bool(const QString& command)>& pressed)
{
    struct Choice
    {
        QLatin1StringView command;
        WizardLanguage language;
    };
    // Spanish, Portuguese, Dutch and French can be chosen here although WizardLanguageExtension
    // returns an empty text for them.
    static constexpr Choice Order[] = {
        {Cmd::DanishToolBtn, WizardLanguage::Danish},   {Cmd::GermanToolBtn, WizardLanguage::German},
        {Cmd::EnglishToolBtn, WizardLanguage::English}, {Cmd::SpanishToolBtn, WizardLanguage::Spanish},
        {Cmd::ItalianToolBtn, WizardLanguage::Italian}, {Cmd::PortugueseToolBtn, WizardLanguage::Portuguese},
        {Cmd::DutchToolBtn, WizardLanguage::Dutch},     {Cmd::FrenchToolBtn, WizardLanguage::French},
    };
    for (const Choice& c : Order)
        if (pressed(c.command))
            return c.language;
    return WizardLanguage::English;
}

QString WizardLanguageExtension(WizardLanguage language)
{
    switch (language) {
    case WizardLanguage::Danish: return QStringLiteral("DAN");
    case WizardLanguage::German: return QStringLiteral("DE");
    case WizardLanguage::Italian: return QStringLiteral("ITA");
    default: return QString();
    }
}

// The WebUpdate gets this dialog as its parent, so Qt deletes it with the wizard. Its destructor
// then empties the hand-over folder if a download was still running.
UpdateWizard::UpdateWizard(WebUpdateSetup setup, Texts texts, QWidget* parent)
    : QDialog(parent), m_Texts(std::move(texts)), m_Update(new WebUpdate(std::move(setup), this))
{
    setObjectName(Section);
    setWindowTitle(Text(QStringLiteral("Caption"), QStringLiteral("Trelvik Update")));
    setWindowIcon(Picture(QStringLiteral("update")));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    font.setBold(true);
    setFont(font);
    setMinimumSize(480, 320);

    m_Info = new QLabel(this);
    m_Info->setObjectName(QStringLiteral("UpdateInfoLabel"));
    m_Info->setTextFormat(Qt::PlainText); // it shows the server's version and file names
    m_Info->setWordWrap(true);
    m_Files = new QListWidget(this);
    m_Files->setObjectName(QStringLiteral("UpdateFileList"));
    m_Progress = new QProgressBar(this);
    m_Progress->setObjectName(QStringLiteral("UpdateProgressBar"));
    m_DownloadBtn = new QPushButton(Text(QStringLiteral("UpdateDownloadBtn"), QStringLiteral("&Download")), this);
    m_DownloadBtn->setObjectName(QStringLiteral("UpdateDownloadBtn"));
    m_CancelBtn = new QPushButton(this);
    m_CancelBtn->setObjectName(QStringLiteral("UpdateCancelBtn"));
    // Auto-default is off for both buttons, so neither becomes the button that Enter presses when
    // it has focus.
    m_CancelBtn->setAutoDefault(false);
    m_DownloadBtn->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_DownloadBtn);
    buttons->addWidget(m_CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Info);
    layout->addWidget(m_Files, 1);
    layout->addWidget(m_Progress);
    layout->addLayout(buttons);

    connect(m_DownloadBtn, &QPushButton::clicked, this, [this] { m_Update->Download(); });
    connect(m_CancelBtn, &QPushButton::clicked, this, &UpdateWizard::reject);
    // WebUpdate calls onStateChanged from SetState on every change, so the whole page is rebuilt
    // from the state each time rather than patched.
    m_Update->onStateChanged = [this] { ShowState(); };
    m_Update->onProgress = [this](int index, qint64 done, qint64 total) { ShowProgress(index, done, total); };
    // Drawn once before any check, in state Idle, which shows the same text as Checking.
    ShowState();
}

QString UpdateWizard::Text(const QString& key, const QString& builtIn) const
{
    return m_Texts ? m_Texts(key, builtIn) : builtIn;
}

void UpdateWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only an Idle update starts a check. The first showing begins it; later showings after a
    // result leave the page as it is.
    if (m_Update->CurrentState() == WebUpdate::State::Idle)
        m_Update->Check();
}

// QDialog routes Escape and the window's close button to reject too, so these also stop a running
// check or download instead of closing.
void UpdateWizard::reject()
{
    // While a transfer runs, the button stops it and the wizard stays to say so; otherwise it closes the wizard.
    if (m_Update->Busy()) {
        // Cancel only marks the update and stops the fetcher. The state becomes Cancelled when the
        // fetch's callback arrives, and ShowState then relabels the button Close.
        m_Update->Cancel();
        return;
    }
    QDialog::reject();
}

void UpdateWizard::ShowState()
{
    using State = WebUpdate::State;
    const WebUpdate& u = *m_Update;
    const State state = u.CurrentState();
    QString info;
    switch (state) {
    // Idle shares the Checking text because showEvent starts the check as soon as the wizard
    // appears.
    case State::Idle:
    case State::Checking:
        info = Text(QStringLiteral("Checking"), QStringLiteral("Looking for a new version of Trelvik..."));
        break;
    case State::NoConnection:
        info = Text(QStringLiteral("NoConnection"), QStringLiteral("Not possible to connect to the internet!"));
        break;
    case State::NoNewVersion:
        info = Text(QStringLiteral("NoNewVersion"), QStringLiteral("No new version found!"));
        break;
    case State::NewVersion:
        info = Text(QStringLiteral("NewVersion"),
                    QStringLiteral("Version %1 of Trelvik is available. Press "
                                   "\"Download\" to fetch these files:"))
                   .arg(u.Description().newVersion);
        break;
    case State::Downloading:
        info = Text(QStringLiteral("Downloading"), QStringLiteral("Downloading file %1 of %2..."))
                   .arg(u.FileIndex() + 1)
                   .arg(u.Description().files.size());
        break;
    case State::Downloaded:
        info = Text(QStringLiteral("Downloaded"),
                    QStringLiteral("The update is downloaded. It is installed the next time Trelvik starts."));
        break;
    case State::Failed:
        info =
            Text(QStringLiteral("Failed"), QStringLiteral("The update could not be downloaded: %1")).arg(u.ErrorText());
        break;
    case State::Cancelled: info = Text(QStringLiteral("Cancelled"), QStringLiteral("The update was cancelled.")); break;
    }
    // Only the number of refused names is shown, appended after the NewVersion sentence.
    if (state == State::NewVersion && !u.Description().refused.isEmpty())
        info += QLatin1Char(' ')
            + Text(QStringLiteral("Refused"), QStringLiteral("%1 file names were refused and are left out."))
                  .arg(u.Description().refused.size());
    m_Info->setText(info);

    const bool listed = state == State::NewVersion || state == State::Downloading || state == State::Downloaded;
    // Cleared on every call, since ShowState runs at each state change and would otherwise add the
    // files again.
    m_Files->clear();
    if (listed)
        m_Files->addItems(u.Description().files);
    m_Files->setVisible(listed);
    m_Progress->setVisible(state == State::Downloading || state == State::Downloaded);
    // The bar is set full on Downloaded whatever the last progress report reached, for example
    // when a file's total was 0 and its part stayed 0.
    if (state == State::Downloaded) {
        m_Progress->setMaximum(1);
        m_Progress->setValue(1);
    }
    m_DownloadBtn->setVisible(state == State::NewVersion);
    // A new version with an empty file list shows Download disabled.
    m_DownloadBtn->setEnabled(state == State::NewVersion && !u.Description().files.isEmpty());
    // The label follows Busy, just as reject does: Cancel while a check or download runs, Close
    // otherwise.
    m_CancelBtn->setText(u.Busy() ? Text(QStringLiteral("UpdateCancelBtn"), QStringLiteral("&Cancel"))
                                  : Text(QStringLiteral("Close"), QStringLiteral("C&lose")));
}

void UpdateWizard::ShowProgress(int fileIndex, qint64 done, qint64 total)
{
    // The bar spans the files; within the current file it moves with the bytes fetched.
    const int files = int(m_Update->Description().files.size());
    constexpr int Steps = 1000; // per file
    // With three files the maximum is 3000, and fileIndex 1 with 250 of 1000 bytes gives 1000 +
    // 250 = 1250. No files still gives a maximum of 1000.
    m_Progress->setMaximum(std::max(1, files) * Steps);
    // A total of 0 or less counts as no progress in the file. The min keeps a done above total
    // from reaching into the next file's steps.
    const int part = total > 0 ? int(std::min<qint64>(Steps, done * Steps / total)) : 0;
    m_Progress->setValue(fileIndex * Steps + part);
    // The state stays Downloading from file to file, so ShowState does not run between files and
    // the file number is updated here instead.
    m_Info->setText(Text(QStringLiteral("Downloading"), QStringLiteral("Downloading file %1 of %2..."))
                        .arg(fileIndex + 1)
                        .arg(files));
}
