// The three driver slots: opening a lap file set, closing, saving, saving under a new name, dropped files, accessors.
#include "app/DriverSlots.h"
#include "platform/CommandNames.h"

#include "model/channels/ViewingLap.h"
#include "model/companion/GfcFile.h"
#include "model/companion/InfraredFile.h"
#include "model/companion/LambdaFile.h"
#include "model/companion/PValveFile.h"
#include "model/files/AtomicFile.h"
#include "model/files/FileNames.h"
#include "model/lapfile/LapFile.h"
#include "model/lapfile/LapImageCheck.h"
#include "model/text/StringRoutines.h"
#include "model/text/Tr.h"
#include "platform/FileDialog.h"
#include "platform/MessageDialog.h"
#include "platform/StatusText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

QString LapFilter()
{
    return Tr("Lap files (*.lap)|*.lap|All files (*.*)|*.*");
}
QString SaveFilter()
{
    return Tr("Lap file (*.lap)|*.lap|All files (*.*)|*.*");
}

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// The companion files a lap file set carries, by the sensor bits of the lap file.
struct CompanionRule
{
    const char* ext;
    uint8_t bit;
    bool auxOnly; // the g-force file follows the AUX byte only
};
const CompanionRule CompanionRules[] = {
    {".gfc", 0x04, true}, {".pwv", 0x10, false}, {".lmd", 0x08, false}, {".ifr", 0x40, false}};

} // namespace

DriverSlots::DriverSlots(Session& session, MessageDialog& dialog, StatusText& status, FileDialog& fileDialog,
                         DriverSlotsHost& host, LapListHost& lapListHost)
    : m_Session(session), m_Dialog(dialog), m_Status(status), m_FileDialog(fileDialog), m_Host(host),
      m_Laps(session, lapListHost)
{}

DriverSlots::~DriverSlots() = default;

void DriverSlots::SelectDriver(int slot)
{
    if (slot == 0 || m_Session.SlotOpen(slot)) {
        m_Session.SetSelectedDriver(slot);
        m_Host.PressDriverButton(slot);
        UpdateChannelCommands(slot);
    }
}

QString DriverSlots::SaveQuestionText(const QString& fileName)
{
    return Tr("Do you want to save changes made to \"%1\" ?").arg(fileName.toHtmlEscaped());
}

QString DriverSlots::OpenDialogTitle(int slot)
{
    switch (slot) {
    case 1: return Tr("Open reference driver...");
    case 2: return Tr("Open compare driver 1...");
    case 3: return Tr("Open compare driver 2...");
    default: return Tr("Open Lap file...");
    }
}

void DriverSlots::SetCurrentDocument(const QString& fileName)
{
    m_FileName = fileName;
    m_Host.DocumentChanged(QFileInfo(fileName).fileName(), fileName,
                           !fileName.isEmpty() && QFileInfo(fileName).isFile());
}

bool DriverSlots::SaveSlotFile(int slot, const QString& fileName)
{
    DriverSlot* s = m_Session.Slot(slot);
    if (!s || !s->LapFile)
        return false;
    m_Host.SaveSetupToLapFile(slot, *s->LapFile);
    QString error;
    if (!s->LapFile->SaveFile(fileName, &error)) {
        m_Dialog.ShowMessageDialog(
            Tr("Save failed..."),
            Tr("The lap file could not be saved to \"%1\".<br>%2").arg(fileName.toHtmlEscaped(), error.toHtmlEscaped()),
            MessagePictureError, QString(), Tr("OK"));
        return false;
    }
    s->Modified = false;
    return true;
}

bool DriverSlots::AskSaveModified(int slot)
{
    DriverSlot* s = m_Session.Slot(slot);
    if (!s || !s->Modified)
        return true;
    // "No" throws the changes away: the question opens on "Yes".
    const int answer = m_Dialog.ShowMessageDialog(Tr("Data modified..."), SaveQuestionText(s->FileName),
                                                  MessagePictureNotice, Tr("Yes"), Tr("No"), MessageDefault::Yes);
    if (answer != MessageResultYes)
        return false;
    // A file that went away is offered a new name rather than losing the changes.
    if (!QFileInfo(s->FileName).isFile())
        return SaveSlotAs(slot);
    return SaveSlotFile(slot, s->FileName);
}

bool DriverSlots::OpenSlotCommand(int slot)
{
    return OpenFile(QString(), slot);
}

bool DriverSlots::OpenFile(const QString& fileName, int driver)
{
    DriverSlot* s = m_Session.Slot(driver);
    if (!s)
        return false;
    // 1. Unsaved changes of the slot.
    AskSaveModified(driver);
    // 2. Whatever happens, the open ends with the normal cursor and a refit of the reference track.
    m_Host.SetWaitCursor(true);
    struct Finally
    {
        DriverSlotsHost& host;
        Session& session;
        ~Finally()
        {
            host.SetWaitCursor(false);
            session.RefitReferenceTrack();
        }
    } finally{m_Host, m_Session};

    // 3. The file, from the caller or the open dialog.
    QString f = fileName;
    if (f.isEmpty()) {
        const QString start = s->LapFilePath.isEmpty() ? m_DialogFolder : s->LapFilePath;
        FileDialogRequest request{OpenDialogTitle(driver), LapFilter(), QStringLiteral("LAP"), start};
        f = m_FileDialog.OpenFileName(request);
        if (f.isEmpty())
            return false;
    }
    // A file that is no lap timer's memory is refused whole, naming it and the reason, before anything changes: the
    // slot keeps what it holds. (A file that cannot be opened at all is reported by the load below.)
    if (QFile file(f); file.open(QIODevice::ReadOnly)) {
        const QString problem = LapFileProblem(file);
        if (!problem.isEmpty()) {
            m_Dialog.ShowMessageDialog(LapFileRefusedCaption(), LapFileRefusedText(f, problem), MessagePictureFile,
                                       QString(), Tr("OK"));
            return false;
        }
    }
    // 4. Where the next open dialog starts, and the file label.
    s->LapFilePath = f;
    const QString namePart = QFileInfo(f).fileName();
    m_Host.SetFileLabel(driver, ShortenWithEllipsis(namePart, 20), namePart, FileLabelOpenColor);
    // 5.
    m_Status.StatusBarStatusText(Tr("Please wait. Opening file..."), StatusImageWorking, 60);
    // 6. An open slot is emptied first (its save question names the file it held until now).
    if (s->Open) {
        CloseDriverSlot(driver);
        m_Host.SetFileLabel(driver, ShortenWithEllipsis(namePart, 20), namePart, FileLabelOpenColor);
    }
    // 7. and 8.
    s->FileName = f;
    SetCurrentDocument(f);
    m_Session.RenewSlotObjects(driver);
    // 9.
    m_Session.Laps().ResetSlot(driver);
    m_Session.SetSelectedDriver(driver);
    m_Host.PressDriverButton(driver);
    s->Modified = false;
    // 10. and 11. A file that cannot be read or holds no laps leaves the slot empty.
    QString error;
    const bool loaded = s->LapFile->LoadFile(f, &error);
    if (!loaded || s->LapFile->m_LastLap == 0) {
        m_Status.ClearStatusText();
        if (!loaded)
            m_Dialog.ShowMessageDialog(
                Tr("Open failed..."),
                Tr("The file \"%1\" could not be opened.<br>%2").arg(f.toHtmlEscaped(), error.toHtmlEscaped()),
                MessagePictureError, QString(), Tr("OK"));
        else
            m_Dialog.ShowMessageDialog(Tr("No Laps..."), Tr("No lap in this file. Closing file again."),
                                       MessagePictureNotice, QString(), Tr("OK"));
        EmptySlot(driver);
        s->FileName.clear();
        SetCurrentDocument(QString());
        m_Session.RecomputeOpenDriverCount();
        // The selection goes back to a slot that holds a file.
        m_Session.SetSelectedDriver(m_Session.OpenDriverCount());
        m_Host.PressDriverButton(m_Session.SelectedDriver());
        UpdateDriverCommands();
        return false;
    }
    TLapFile& lapFile = *s->LapFile;
    // 12.
    lapFile.CalcMinMax();
    // 13. Without a wheel sensor the views go to the time axis.
    if (!lapFile.m_SpeedEnabled && !m_Session.TimeAxis()) {
        m_Dialog.ShowMessageDialog(Tr("Speed Missing..."),
                                   Tr("Signal from wheel sensor missing! Changing to time axis mode."),
                                   MessagePictureNotice, QString(), Tr("OK"));
        m_Session.SetTimeAxis(true);
    }
    // 14.
    m_Session.SetViewLap(driver, lapFile.m_BestLap);
    // 15.
    LoadCompanions(driver, f);
    // 16.
    if (driver <= 2)
        m_Host.UpdateCompareLapList(driver, lapFile);
    // 17.
    s->Open = true;
    m_Session.RecomputeOpenDriverCount();
    for (int other = m_Session.OpenDriverCount(); other >= 1; --other)
        if (other != driver && m_Session.SlotOpen(other))
            m_Session.NotifyLapsChecked(other);
    ApplyPanelWidth(true);
    // 18. and 19.
    m_Host.LoadSetupFromLapFile(driver, lapFile);
    const int selected = m_Session.SelectedDriver();
    ShowDriverInfo(selected, m_Session.SlotSetup(selected).Combo(SetupFieldId::DriverNameCombo), lapFile.m_BestLap,
                   lapFile.m_BestSplitTime[0]);
    ApplyCloseCommands(); // only the highest open slot can be closed, also after re-opening a lower one
    // 20.
    m_Laps.UpdateLapParam(driver, lapFile, true);
    m_Laps.SetLapCheck(driver, lapFile.m_BestLap);
    // 21. and 24. Tables, charts and the data information window follow the opened slot.
    m_Session.NotifySlotOpened(driver);
    // 22.
    UpdateDriverCommands();
    UpdateChannelCommands(driver);
    // 23.
    m_Host.SetLapSpinEdit(lapFile.m_BestLap);
    // 25.
    m_Status.StatusBarStatusText(Tr("File opened"), StatusImageInformation, 3);
    return true;
}

void DriverSlots::LoadCompanions(int driver, const QString& f)
{
    DriverSlot* s = m_Session.Slot(driver);
    TLapFile& lapFile = *s->LapFile;
    const uint16_t laps = uint16_t(std::min<int>(lapFile.m_LastLap + 1, 0xFFFF));
    // Companions are found whatever the letter case of their extension.
    auto companion = [&f](const char* ext) {
        const QString found = FindCompanionFile(f, QLatin1String(ext));
        return found.isEmpty() ? ChangeExt(f, QLatin1String(ext)) : found;
    };
    // Each file the lap file calls for: a missing one is named in the "File Missing..." notice; one that is
    // empty or ends before its laps do gets a notice of its own, and the open goes on either way.
    auto check = [this](const QString& name, bool loaded, bool incomplete, const QString& missingText,
                        const char* kind) {
        const QString shown = QStringLiteral("\"") + QFileInfo(name).fileName().toHtmlEscaped() + QStringLiteral("\"");
        if (!loaded && !QFileInfo::exists(name)) {
            m_Dialog.ShowMessageDialog(Tr("File Missing..."), missingText + QStringLiteral("<br>") + shown,
                                       MessagePictureFile, QString(), Tr("OK"));
        } else if (!loaded || incomplete) {
            m_Dialog.ShowMessageDialog(Tr("File Damaged..."),
                                       Tr("The %1 file %2 is empty or incomplete.<br>Its graphs show "
                                          "only the data it holds.")
                                           .arg(QLatin1String(kind), shown),
                                       MessagePictureFile, QString(), Tr("OK"));
        }
    };
    if (lapFile.m_GForceEnabled) {
        const QString name = companion(".gfc");
        const bool loaded = s->GfcFile->LoadFile(name, m_Fft1, laps);
        check(name, loaded, s->GfcFile->Incomplete(), Tr("The G-force file needed is not found!"), "G-force");
    }
    if (lapFile.m_PValveEnabled) {
        const QString name = companion(".pwv");
        const bool loaded = s->PValveFile->LoadFile(name, laps, m_CurveFit);
        check(name, loaded, s->PValveFile->Incomplete(), Tr("The Power Valve file needed is not found!"),
              "Power Valve");
    }
    if (lapFile.m_LambdaEnabled) {
        const QString name = companion(".lmd");
        const bool loaded = s->LambdaFile->LoadFile(name, laps);
        check(name, loaded, s->LambdaFile->Incomplete(), Tr("The Lambda file needed is not found!"), "Lambda");
    }
    if (lapFile.m_InfraredEnabled) {
        m_Session.ExtBoxSerialNo = lapFile.m_Recv2SerialNo;
        const QString name = companion(".ifr");
        const bool loaded = s->InfraredFile->LoadFile(name, laps, m_Session.ExtBoxSerialNo);
        check(name, loaded, s->InfraredFile->Incomplete(), Tr("The Ext. Box file needed is not found!"), "Ext. Box");
    }
}

void DriverSlots::EmptySlot(int slot)
{
    m_Session.EmptySlot(slot);
    m_Host.SetFileLabel(slot, NoFileText(), NoFileText(), FileLabelEmptyColor);
}

void DriverSlots::ApplyPanelWidth(bool rollIn)
{
    const int open = m_Session.OpenDriverCount();
    const int width = open >= 3 ? LapsPanelWidth3 : open == 2 ? LapsPanelWidth2 : LapsPanelWidth1;
    m_Host.SetLapsPanelWidth(width, rollIn && open >= 2);
}

void DriverSlots::ApplyCloseCommands()
{
    CommandState state;
    for (int n = 1; n <= 3; ++n) {
        state.visible[QStringLiteral("CloseDriver%1BarBtn").arg(n)] = n == m_Session.OpenDriverCount();
        state.enabled[QStringLiteral("agbCloseDriver%1").arg(n)] = n == m_Session.OpenDriverCount();
    }
    m_Host.ApplyCommandState(state);
}

void DriverSlots::CloseDriverSlot(int slot)
{
    DriverSlot* s = m_Session.Slot(slot);
    if (!s)
        return;
    AskSaveModified(slot);
    m_Host.LockDriverBar(true);
    if (s->LapFile) {
        if (m_Session.SelectedDriver() == slot) {
            // The selection moves to the highest other open slot.
            int next = 0;
            for (int n = 3; n >= 1 && next == 0; --n)
                if (n != slot && m_Session.SlotOpen(n))
                    next = n;
            m_Session.SetSelectedDriver(next);
            m_Host.PressDriverButton(next);
        }
        m_Laps.ClearSlot(slot);
        m_Host.ClearDriverCaptions(slot);
        if (slot == 1)
            m_Host.HideLapNavigation();
        EmptySlot(slot);
        m_Session.RecomputeOpenDriverCount();
        ApplyCloseCommands();
        CommandState useDriver;
        useDriver.enabled[QStringLiteral("UseDriver%1Btn").arg(slot)] = false;
        if (slot == 1)
            useDriver.enabled[Cmd::TimeToolBtn] = true;
        m_Host.ApplyCommandState(useDriver);
        if (slot == 1)
            m_Host.ApplyCommandState(AllChannelCommandsVisible());
        ApplyPanelWidth(false);
        m_Session.NotifySlotClosed(slot);
        // The other slots are drawn again, now in the colours of the remaining slot count.
        for (int n = 1; n <= 3; ++n)
            if (n != slot && m_Session.SlotOpen(n))
                m_Session.NotifyLapsChecked(n);
    }
    s->Open = false;
    m_Session.RecomputeOpenDriverCount();
    m_Host.HideSetupSheet(slot);
    UpdateChannelCommands(m_Session.SelectedDriver());
    UpdateDriverCommands();
    m_Host.LockDriverBar(false);
}

void DriverSlots::CloseAll()
{
    for (int n = 3; n >= 1; --n)
        if (m_Session.SlotOpen(n))
            CloseDriverSlot(n);
}

bool DriverSlots::Save()
{
    const int slot = m_Session.SelectedDriver();
    if (!m_Session.SlotOpen(slot))
        return false;
    const QString name = m_Session.SlotFileName(slot);
    // A file that no longer exists is not recreated silently: the user picks the name.
    if (!QFileInfo(name).isFile())
        return SaveSlotAs(slot);
    return SaveSlotFile(slot, name);
}

bool DriverSlots::SaveAs()
{
    if (!m_Session.SlotOpen(m_Session.SelectedDriver()))
        return false;
    return SaveSlotAs(m_Session.SelectedDriver());
}

bool DriverSlots::SaveSlotAs(int slot)
{
    DriverSlot* s = m_Session.Slot(slot);
    if (!s || !s->LapFile)
        return false;
    // The dialog starts in the documents root with "default.lap", and from then on at the name last chosen in it.
    const QString start = m_SaveDialogFile.isEmpty()
        ? QDir(m_DialogFolder).filePath(QStringLiteral("default.lap"))
        : m_SaveDialogFile;
    FileDialogRequest request{Tr("Save Lap file as..."), SaveFilter(), QStringLiteral("lap"), start};
    const QString chosen = m_FileDialog.SaveFileName(request);
    if (chosen.isEmpty())
        return false;
    m_SaveDialogFile = chosen;
    // The name as it will be written, before asking about overwriting it.
    const QString base = ChangeExt(chosen, QString());
    const QString target = base + QStringLiteral(".lap");
    const QString original = s->FileName;
    const bool ontoItself = SameFile(target, original);
    if (!ontoItself && QFileInfo::exists(target)) {
        const int answer = m_Dialog.ShowMessageDialog(
            Tr("Save Lap file as..."),
            Tr("\"%1\" already exists.<br>Do you want to replace it?").arg(target.toHtmlEscaped()),
            MessagePictureNotice, Tr("Yes"), Tr("No"));
        if (answer != MessageResultYes)
            return false;
    }
    if (!SaveSlotFile(slot, target))
        return false;
    if (ontoItself)
        return true;
    return CopyCompanions(*s->LapFile, original, base);
}
bool DriverSlots::CopyCompanions(const TLapFile& lapFile, const QString& sourceLap, const QString& targetBase)
{
    bool ok = true;
    for (const CompanionRule& rule : CompanionRules) {
        const bool wanted = (lapFile.m_AUX & rule.bit) != 0 || (!rule.auxOnly && (lapFile.m_Recv2 & rule.bit) != 0);
        if (!wanted)
            continue;
        const QString ext = QLatin1String(rule.ext);
        const QString source = FindCompanionFile(sourceLap, ext);
        if (source.isEmpty())
            continue;
        const QString destination = targetBase + ext;
        if (SameFile(source, destination))
            continue; // the file is already where it belongs
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            ok = false;
            continue;
        }
        const QByteArray bytes = in.readAll();
        // A companion of the new name in another letter case would be a second, stale copy.
        const QString stale = FindCompanionFile(targetBase + QStringLiteral(".lap"), ext);
        if (!stale.isEmpty() && !SameFile(stale, destination) && !SameFile(stale, source))
            QFile::remove(stale);
        QString error;
        if (!SaveFileAtomic(destination, bytes, &error)) {
            ok = false;
            m_Dialog.ShowMessageDialog(Tr("Save failed..."),
                                       Tr("The file \"%1\" could not be written.<br>%2")
                                           .arg(destination.toHtmlEscaped(), error.toHtmlEscaped()),
                                       MessagePictureError, QString(), Tr("OK"));
        }
    }
    return ok;
}

void DriverSlots::AcceptFiles(const QStringList& files)
{
    if (files.size() > 1) {
        m_Status.StatusBarStatusText(Tr("You can only drop one file!"), StatusImageError, 15);
        return;
    }
    if (files.isEmpty())
        return;
    const QString name = files.first();
    if (HasExt(name, QStringLiteral(".lap")))
        OpenFile(name, 1);
    else if (HasExt(name, QStringLiteral(".gfc")))
        m_Host.LoadGfcIntoTrackManager(name);
    else
        m_Status.StatusBarStatusText(Tr("Wrong file type dropped! Make sure it is a .lap or .gfc file."),
                                     StatusImageError, 15);
}

void DriverSlots::OpenCommandLineFiles(const QStringList& files)
{
    // Slots open upwards: each file goes into the slot above the highest open one.
    for (const QString& file : files)
        if (m_Session.OpenDriverCount() < 3)
            OpenFile(file, m_Session.OpenDriverCount() + 1);
}

void DriverSlots::SetActiveWindows(int graphChannel, int chartChannel)
{
    m_ActiveGraphChannel = graphChannel;
    m_ActiveChartChannel = chartChannel;
    UpdateDriverCommands();
}

void DriverSlots::UpdateDriverCommands()
{
    DriverCommandInput input;
    for (int n = 1; n <= 3; ++n)
        input.slotOpen[size_t(n)] = m_Session.SlotOpen(n);
    input.activeGraphChannel = m_ActiveGraphChannel;
    input.activeChartChannel = m_ActiveChartChannel;
    m_Host.ApplyReportCommands(ReportCommandsEnabled(input));
    m_Host.ApplyCommandState(DriverCommandStates(input));
}

void DriverSlots::UpdateChannelCommands(int slot)
{
    ChannelCommandInput input;
    input.slot = slot;
    input.openDriverCount = m_Session.OpenDriverCount();
    for (int n = 1; n <= 3; ++n)
        if (const TLapFile* lapFile = std::as_const(m_Session).DriverLapFile(n); lapFile && m_Session.SlotOpen(n))
            input.files[size_t(n)] = LapFileChannelFlags::Of(*lapFile);
    input.slotFileName = m_Session.SlotFileName(slot);
    m_Host.ApplyChannelCommands(ChannelCommandStates(input));
}

void DriverSlots::ShowDriverInfo(int slot, const QString& driverName, uint16_t lap, uint32_t bestTime)
{
    m_Host.LockDriverBar(true);
    m_Host.ApplyDriverInfo(slot, DriverInfo(slot, driverName, lap, bestTime));
    m_Host.LockDriverBar(false);
}
