// The main window's side of the lap timer: the link, the device poll, the download and what follows it, the wizard.
#include "app/MainFormLaptimer.h"
#include "model/files/BoundedRead.h"
#include "platform/CommandNames.h"

#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/Localizer.h"
#include "app/StatusBar.h"
#include "library/driver/DriverDirectory.h"
#include "library/driver/DriverList.h"
#include "library/driver/SaveLapDialog.h"
#include "library/setup/SetupSheets.h"
#include "library/track/TrackNames.h"
#include "library/track/TrackSelectForm.h"
#include "link/DownloadFiles.h"
#include "link/EventLoopTransferClock.h"
#include "link/LaptimerLoggerClear.h"
#include "link/ScopedTimerStop.h"
#include "model/files/AtomicFile.h"
#include "model/files/FileNames.h"
#include "model/lapfile/LapFile.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/FileDialog.h"
#include "platform/FtdiLinkDevice.h"
#include "platform/MessageDialog.h"
#include "platform/Timer.h"
#include "session/Session.h"
#include "platform/PlainText.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {

LinkDevice& DeviceOf(LinkDevice* given, std::unique_ptr<LinkDevice>& own)
{
    if (given)
        return *given;
    own = std::make_unique<FtdiLinkDevice>();
    return *own;
}

TransferClock& ClockOf(TransferClock* given, std::unique_ptr<TransferClock>& own)
{
    if (given)
        return *given;
    own = std::make_unique<EventLoopTransferClock>();
    return *own;
}

// The companion files a download can bring, by extension.
const char* const CompanionExtensions[] = {".gfc", ".pwv", ".ifr", ".lmd"};

// Calls `restore` however the scope is left.
template <typename F>
class ScopeExit
{
public:
    explicit ScopeExit(F restore) : m_Restore(std::move(restore)) {}
    ~ScopeExit() { m_Restore(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F m_Restore;
};

} // namespace

TMainForm::LaptimerWindows::LaptimerWindows(TMainForm& form)
    : m_Form(form), m_Link(DeviceOf(form.m_Context.linkDevice, m_OwnDevice), this), m_Store(SettingsFolder),
      m_UsbTimeout(*form.m_TimeoutTimer), m_Poll(m_Link, *this, *form.m_StatusBar),
      m_Download(m_Link, ClockOf(form.m_Context.transferClock, m_OwnClock), m_Store, *this, *form.m_StatusBar),
      m_SplitExchange(m_Link, form.m_Context.transferClock ? *form.m_Context.transferClock : *m_OwnClock, m_Store,
                      m_UsbTimeout, *this, *form.m_StatusBar)
{
    // The status bar's "Laptimer found" item, shown while a timer is attached.
    m_LaptimerFound = new QLabel(QStringLiteral("Laptimer found"), form.m_StatusBar->ToolPanel());
    m_LaptimerFound->setObjectName(QStringLiteral("btnLaptimerFound"));
    m_LaptimerFound->setToolTip(PlainToolTip(Tr("Laptimer found")));
    m_LaptimerFound->setVisible(false);
    if (auto* layout = qobject_cast<QHBoxLayout*>(form.m_StatusBar->ToolPanel()->layout()))
        layout->insertWidget(0, m_LaptimerFound);
}

TMainForm::LaptimerWindows::~LaptimerWindows() = default;

TSplitWizardMaker TMainForm::LaptimerWindows::WizardMaker()
{
    return [this](QWidget* owner) {
        auto* wizard = new TSplitWizardForm(
            owner,
            SplitWizardContext{m_Form.Data(), m_SplitExchange, *m_Form.m_Context.fileDialog, *m_Form.m_Context.dialog});
        // The graphs' pop-up is the main window's split menu; its entries edit the wizard's points.
        wizard->UseHostedPopupMenu(m_Form.SplitPopupMenu());
        m_Form.SplitPopup.DeleteSplit = [wizard] { wizard->DeleteNearestSplit(wizard->CursorX()); };
        m_Form.SplitPopup.DeleteAllSplits = [wizard] { wizard->DeleteAllSplits(); };
        return wizard;
    };
}

void TMainForm::LaptimerWindows::Timer1SecTimer()
{
    m_Poll.Timer1SecTimer();
}

bool TMainForm::LaptimerWindows::Busy() const
{
    return m_InDownload || m_Link.LinkBusy || m_Download.Running();
}

void TMainForm::LaptimerWindows::LaptimerBarBtnClick()
{
    // One download at a time; the poll rests until the handler ends, whichever way it ends.
    if (Busy())
        return;
    m_InDownload = true;
    const ScopedTimerStop pollStopped(*m_Form.m_Timer1Sec);
    CommandBar& bar = *m_Form.m_Ribbon;
    const bool wizardEnabled = bar.IsEnabled(Cmd::SplitWizardToolBtn);
    bar.SetEnabled(Cmd::SplitWizardToolBtn, false);
    const ScopeExit restore([this, &bar, wizardEnabled] {
        bar.SetEnabled(Cmd::SplitWizardToolBtn, wizardEnabled);
        m_InDownload = false;
    });
    m_ReadoutsShown = m_Form.m_StatusBar->XAxisReadout()->isVisible();
    // A received set is stored before the download's common end gives the commands back.
    m_Download.Run([this](const LaptimerDownloadResult& received) {
        m_Form.m_StatusBar->XAxisReadout()->setVisible(m_ReadoutsShown);
        StoreDownload(received);
    });
    m_Form.m_StatusBar->XAxisReadout()->setVisible(m_ReadoutsShown);
}

void TMainForm::LaptimerWindows::StoreDownload(const LaptimerDownloadResult& result)
{
    Session& session = m_Form.Data();
    // Slot 1 is the target when no slot is selected.
    if (session.SelectedDriver() == 0)
        m_Form.Slots().SelectDriver(1);
    TSaveLapFileForm* dialog = m_Form.m_Windows.SaveLapFileForm;
    if (!dialog)
        return;
    const std::optional<SaveLapChoice> choice = dialog->ExecuteForDownload(result.serialNo);
    if (!choice)
        return; // Cancel: the dialog deleted the scratch files
    if (!CopyReceivedFiles(result, choice->baseName))
        return;
    if (!choice->trackName.isEmpty() && m_Form.m_Windows.TrackSelectForm
        && !FindTrackFile(TracksFolder, choice->trackName, QStringLiteral(".vtr")).isEmpty())
        m_Form.m_Windows.TrackSelectForm->LoadTrack(choice->trackName);

    // The set opened into the slot; a file without laps is refused there, with its message.
    const QString lapName = choice->baseName + QStringLiteral(".lap");
    const int slot = choice->slot;
    if (!m_Form.Slots().OpenFile(lapName, slot))
        return;
    TLapFile* lapFile = session.DriverLapFile(slot);
    if (!lapFile)
        return;

    // The slot's setup sheet: the present date and time and the chosen driver's data, saved into the file.
    KartSetupData sheet = session.SlotSetup(slot);
    const QDateTime now = m_Form.m_Context.clock->Now();
    sheet.date = now.date();
    sheet.time = now.time();
    DriverDirectory& drivers = m_Form.Drivers();
    if (const std::optional<DriverRecord> driver =
            FindDriverForDownload(drivers.List(), drivers.Folder(), choice->driverName))
        SaveLapDialog::ApplyDriverToSetup(sheet, *driver, now);
    session.SetSlotSetup(slot, sheet);
    m_Form.Setups().SaveSetupToLapFile(slot, *lapFile);
    QString error;
    if (!lapFile->SaveFile(lapName, &error)) {
        // The sheet is in the slot but not in the file: the slot is offered for saving later.
        session.SetSlotModified(slot, true);
        ShowSaveFailed(lapName, error);
    }
}

bool TMainForm::LaptimerWindows::CopyReceivedFiles(const LaptimerDownloadResult& result, const QString& baseName)
{
    QStringList written;
    for (const auto& [source, destination] : ReceivedFileCopies(result.receivedFiles, baseName)) {
        QFile in(source);
        QString error;
        QByteArray bytes;
        if (!in.open(QIODevice::ReadOnly))
            error = in.errorString();
        else
            bytes = ReadAtMost(in, qint64(LaptimerDownload::MaxImageBytes));
        if (error.isEmpty() && SaveFileAtomic(destination, bytes, &error)) {
            written << ScratchFileExtension(destination).toLower();
            continue;
        }
        ShowSaveFailed(destination, error);
        if (HasExt(destination, QStringLiteral(".lap")))
            return false;
    }
    // A companion of that name that this download did not bring belongs to the set it replaces: it must
    // not be opened with the new laps.
    const QString lapName = baseName + QStringLiteral(".lap");
    for (const char* ext : CompanionExtensions) {
        if (written.contains(QLatin1String(ext)))
            continue;
        for (int i = 0; i < 8; ++i) {
            const QString stale = FindCompanionFile(lapName, QLatin1String(ext));
            if (stale.isEmpty() || !QFile::remove(stale))
                break;
        }
    }
    return true;
}

void TMainForm::LaptimerWindows::ShowSaveFailed(const QString& fileName, const QString& error)
{
    m_Form.m_Context.dialog->ShowMessageDialog(
        Tr("Save failed..."),
        Tr("The file \"%1\" could not be written.<br>%2").arg(fileName.toHtmlEscaped(), error.toHtmlEscaped()),
        MessagePictureError, Tr("OK"), QString());
}

void TMainForm::LaptimerWindows::QuorvaBarBtnClick()
{
    ClearQuorvaLogger(m_Link);
}

void TMainForm::LaptimerWindows::SplitWizardToolBtnClick()
{
    TSplitWizardForm* wizard = m_Form.m_Windows.SplitWizardForm;
    if (!wizard || Busy())
        return;
    const Session& session = m_Form.Data();
    const int selected = session.SelectedDriver();
    // The selected open slot's driver, as its sheet names it (an empty name included).
    const QString suffix = selected != 0 && session.SlotOpen(selected)
        ? QStringLiteral(" - ") + PlainWindowTitle(session.SlotSetup(selected).Combo(SetupFieldId::DriverNameCombo))
        : QString();
    // The title is the window's caption in the interface language and the driver's name; the name is kept as the
    // suffix, so that the language's caption, put in when the window is first shown, keeps it.
    wizard->setProperty(Localizer::TitleSuffixProperty, suffix);
    const Localizer& localizer = *m_Form.m_Context.localizer;
    wizard->setWindowTitle(
        localizer.Text(localizer.SectionOf(wizard), QStringLiteral("Caption"), QStringLiteral("Split Point Wizard"))
        + suffix);
    wizard->SetStyleColor(m_Form.m_Ribbon->SchemeName());
    wizard->exec();
}

bool TMainForm::LaptimerWindows::TransferCommandsEnabled() const
{
    return m_Form.m_Ribbon->IsEnabled(Cmd::LaptimerBarBtn);
}

void TMainForm::LaptimerWindows::SetTransferCommandsEnabled(bool enabled)
{
    m_Form.m_Ribbon->SetEnabled(Cmd::LaptimerBarBtn, enabled);
    m_Form.m_Ribbon->SetEnabled(Cmd::QuorvaBarBtn, enabled);
}

void TMainForm::LaptimerWindows::SetLaptimerFoundVisible(bool visible)
{
    m_LaptimerFound->setVisible(visible);
}

void TMainForm::LaptimerWindows::SetByteCounterCaption(const QString& caption)
{
    QLabel* counter = m_Form.m_StatusBar->XAxisReadout();
    counter->setText(caption);
    if (!caption.isEmpty())
        counter->setVisible(true);
}

void TMainForm::LaptimerWindows::SetByteCounterHint(const QString& hint)
{
    m_Form.m_StatusBar->XAxisReadout()->setToolTip(PlainToolTip(hint));
}

void TMainForm::LaptimerWindows::SetYReadoutVisible(bool visible)
{
    QLabel* y = m_Form.m_StatusBar->YAxisReadout();
    if (!visible)
        y->clear();
    // Shown again only where the cursor read-outs were shown before.
    y->setVisible(visible && m_ReadoutsShown);
}

void TMainForm::LaptimerWindows::ShowProgressItem()
{
    m_Form.m_StatusBar->ShowProgressItem();
}

void TMainForm::LaptimerWindows::HideProgressItem()
{
    m_Form.m_StatusBar->HideProgressItem();
}

void TMainForm::LaptimerWindows::SetStatusProgress(int percent)
{
    m_Form.m_StatusBar->ProgressItem()->setValue(std::clamp(percent, 0, 100));
}

void TMainForm::LaptimerWindows::ShowTransferWindow()
{
    if (TTransferForm* window = m_Form.m_Windows.TransferForm) {
        window->SetOnCancel([this] { m_Download.Cancel(); });
        window->ShowForTransfer(m_Form.m_Ribbon->SchemeName());
    }
}

void TMainForm::LaptimerWindows::HideTransferWindow()
{
    if (TTransferForm* window = m_Form.m_Windows.TransferForm)
        window->hide();
}

void TMainForm::LaptimerWindows::SetTransferWindowProgress(int percent)
{
    if (TTransferForm* window = m_Form.m_Windows.TransferForm)
        window->SetProgress(percent);
}

void TMainForm::LaptimerWindows::ShowLinkError(const QString& text)
{
    m_Form.m_Context.dialog->ShowMessageDialog(Tr("Error"), text.toHtmlEscaped(), MessagePictureError, Tr("OK"),
                                               QString());
}

void TMainForm::BuildLaptimer()
{
    m_Laptimer = std::make_unique<LaptimerWindows>(*this);
    DevicePoll = [this] { m_Laptimer->Timer1SecTimer(); };
    CommandBar& bar = *m_Ribbon;
    bar.SetHandler(Cmd::LaptimerBarBtn, [this] { LaptimerBarBtnClick(); });
    bar.SetHandler(Cmd::QuorvaBarBtn, [this] { QuorvaBarBtnClick(); });
    bar.SetHandler(Cmd::SplitWizardToolBtn, [this] { SplitWizardToolBtnClick(); });
    if (QAction* action = bar.Action(Cmd::LaptimerBarBtn)) {
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
        addAction(action);
    }
}

void TMainForm::LaptimerBarBtnClick()
{
    m_Laptimer->LaptimerBarBtnClick();
}

void TMainForm::QuorvaBarBtnClick()
{
    m_Laptimer->QuorvaBarBtnClick();
}

void TMainForm::SplitWizardToolBtnClick()
{
    m_Laptimer->SplitWizardToolBtnClick();
}

bool TMainForm::LaptimerBusy() const
{
    return m_Laptimer && m_Laptimer->Busy();
}
