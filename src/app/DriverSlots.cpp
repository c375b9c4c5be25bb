// The three driver slots: opening a lap file set, closing, saving, saving under a new name, dropped files, accessors.
#include "app/DriverSlots.h"

#include "model/channels/ViewingLap.h"
#include "model/companion/GfcFile.h"
#include "model/companion/InfraredFile.h"
#include "model/companion/LambdaFile.h"
#include "model/companion/PValveFile.h"
#include "model/files/AtomicFile.h"
#include "model/files/FileNames.h"
#include "model/lapfile/LapFile.h"
#include "model/text/StringRoutines.h"
#include "platform/FileDialog.h"
#include "platform/MessageDialog.h"
#include "platform/StatusText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

struct DriverSlots::Slot
{
    std::unique_ptr<TLapFile> lapFile; // none while the slot is empty
    std::unique_ptr<TGfcFile> gfcFile = std::make_unique<TGfcFile>();
    std::unique_ptr<TPValveFile> pValveFile = std::make_unique<TPValveFile>();
    std::unique_ptr<TLambdaFile> lambdaFile = std::make_unique<TLambdaFile>();
    std::unique_ptr<TInfraredFile> infraredFile = std::make_unique<TInfraredFile>();
    std::unique_ptr<TViewingLap> viewingLap = std::make_unique<TViewingLap>();
    QString fileName;
    QString lapFilePath;
    bool modified = false;
    bool open = false;
    bool labelEmpty = true; // the file label reads "No file"
};

// Answers the lap lists' questions from the slots and passes the rest to the main window.
class DriverSlots::LapListBridge : public LapListHost
{
public:
    explicit LapListBridge(DriverSlots& owner) : m_Slots(owner) {}
    const TLapFile* LapFileOf(int slot) const override { return m_Slots.DriverLapFile(slot); }
    int SelectedDriver() const override { return m_Slots.SelectedDriver(); }
    int OpenDriverCount() const override { return m_Slots.OpenDriverCount(); }
    bool SlotEmpty(int slot) const override
    {
        const Slot* s = m_Slots.Get(slot);
        return !s || s->labelEmpty;
    }
    void ShowDriverLap(int slot, uint16_t lap) override { Host().ShowDriverLap(slot, lap); }
    void ShowLapNavigation() override { Host().ShowLapNavigation(); }
    void HideLapNavigation() override { Host().HideLapNavigation(); }
    bool LapNavigationShown() const override { return m_Slots.m_Host.LapNavigationShown(); }
    void DrawAllChecked(int slot) override { Host().DrawAllChecked(slot); }
    void ScrollTablesToLap(int slot, uint16_t lap) override { Host().ScrollTablesToLap(slot, lap); }
    void DistributionChartLap(int slot, uint16_t lap) override { Host().DistributionChartLap(slot, lap); }
    void ReferenceLapChanged(uint16_t lap) override
    {
        // The reference lap's length is what the reference track is fitted to.
        const TLapFile* lapFile = m_Slots.DriverLapFile(1);
        const TSplitData* entry = lapFile ? lapFile->Split(lap, 0) : nullptr;
        if (entry && entry->m_Wheel != 0) {
            const int magnets =
                lapFile->m_WheelMagnets == 0 || lapFile->m_WheelMagnets > 6 ? 6 : lapFile->m_WheelMagnets;
            m_Slots.RefLapLength = double(entry->m_Wheel) * lapFile->m_WheelSize / magnets / 1000.0;
        }
        m_Slots.SetViewLap(1, lap);
        Host().ReferenceLapChanged(lap);
    }
    void EndCtrlPan() override { Host().EndCtrlPan(); }
    void OpenLapsPopup(int slot) override { Host().OpenLapsPopup(slot); }
    void ListChanged(int slot) override { Host().ListChanged(slot); }

private:
    DriverSlotsHost& Host() const { return m_Slots.m_Host; }
    DriverSlots& m_Slots;
};

namespace {

const QString LapFilter = QStringLiteral("Lap files (*.lap)|*.lap|All files (*.*)|*.*");
const QString SaveFilter = QStringLiteral("Lap file (*.lap)|*.lap|All files (*.*)|*.*");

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

DriverSlots::DriverSlots(MessageDialog& dialog, StatusText& status, FileDialog& fileDialog, DriverSlotsHost& host)
    : m_Dialog(dialog), m_Status(status), m_FileDialog(fileDialog), m_Host(host),
      m_Bridge(std::make_unique<LapListBridge>(*this)), m_Laps(*m_Bridge)
{
    for (int n = 1; n <= 3; ++n)
        m_Slots[size_t(n)] = std::make_unique<Slot>();
}

DriverSlots::~DriverSlots() = default;

DriverSlots::Slot* DriverSlots::Get(int slot)
{
    return slot >= 1 && slot <= 3 ? m_Slots[size_t(slot)].get() : nullptr;
}

const DriverSlots::Slot* DriverSlots::Get(int slot) const
{
    return slot >= 1 && slot <= 3 ? m_Slots[size_t(slot)].get() : nullptr;
}

TLapFile* DriverSlots::DriverLapFile(int slot)
{
    Slot* s = Get(slot);
    if (!s)
        return nullptr;
    m_CurrentLapList = slot;
    return s->lapFile.get();
}

const TLapFile* DriverSlots::DriverLapFile(int slot) const
{
    const Slot* s = Get(slot);
    return s ? s->lapFile.get() : nullptr;
}

TViewingLap* DriverSlots::DriverViewingLap(int slot)
{
    Slot* s = Get(slot);
    return s ? s->viewingLap.get() : nullptr;
}

TGfcFile* DriverSlots::SlotGfcFile(int slot)
{
    Slot* s = Get(slot);
    return s ? s->gfcFile.get() : nullptr;
}
TPValveFile* DriverSlots::SlotPValveFile(int slot)
{
    Slot* s = Get(slot);
    return s ? s->pValveFile.get() : nullptr;
}
TLambdaFile* DriverSlots::SlotLambdaFile(int slot)
{
    Slot* s = Get(slot);
    return s ? s->lambdaFile.get() : nullptr;
}
TInfraredFile* DriverSlots::SlotInfraredFile(int slot)
{
    Slot* s = Get(slot);
    return s ? s->infraredFile.get() : nullptr;
}
QString DriverSlots::SlotFileName(int slot) const
{
    const Slot* s = Get(slot);
    return s ? s->fileName : QString();
}
bool DriverSlots::SlotModified(int slot) const
{
    const Slot* s = Get(slot);
    return s && s->modified;
}
bool DriverSlots::SlotOpen(int slot) const
{
    const Slot* s = Get(slot);
    return s && s->open;
}
QString DriverSlots::LapFilePath(int slot) const
{
    const Slot* s = Get(slot);
    return s ? s->lapFilePath : QString();
}

void DriverSlots::SetSlotModified(int slot, bool modified)
{
    if (Slot* s = Get(slot); s && s->open)
        s->modified = modified;
}

void DriverSlots::SetLapFilePath(int slot, const QString& path)
{
    if (Slot* s = Get(slot))
        s->lapFilePath = path;
}

void DriverSlots::SelectDriver(int slot)
{
    if (slot == 0 || SlotOpen(slot)) {
        m_SelectedDriver = slot;
        m_Host.PressDriverButton(slot);
        UpdateChannelCommands(slot);
    }
}

QString DriverSlots::SaveQuestionText(const QString& fileName)
{
    return QStringLiteral("Do you want to save changes made to \"") + fileName.toHtmlEscaped() + QStringLiteral("\" ?");
}

QString DriverSlots::OpenDialogTitle(int slot)
{
    switch (slot) {
    case 1: return QStringLiteral("Open reference driver...");
    case 2: return QStringLiteral("Open compare driver 1...");
    case 3: return QStringLiteral("Open compare driver 2...");
    default: return QStringLiteral("Open Lap file...");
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
    Slot* s = Get(slot);
    if (!s || !s->lapFile)
        return false;
    m_Host.SaveSetupToLapFile(slot, *s->lapFile);
    QString error;
    if (!s->lapFile->SaveFile(fileName, &error)) {
        m_Dialog.ShowMessageDialog(QStringLiteral("Save failed..."),
                                   QStringLiteral("The lap file could not be saved to \"") + fileName.toHtmlEscaped()
                                       + QStringLiteral("\".<br>") + error.toHtmlEscaped(),
                                   MessagePictureError, QStringLiteral("OK"), QString());
        return false;
    }
    s->modified = false;
    return true;
}

bool DriverSlots::AskSaveModified(int slot)
{
    Slot* s = Get(slot);
    if (!s || !s->modified)
        return true;
    const int answer = m_Dialog.ShowMessageDialog(QStringLiteral("Data modified..."), SaveQuestionText(s->fileName),
                                                  MessagePictureNotice, QStringLiteral("Yes"), QStringLiteral("No"));
    if (answer != MessageResultYes)
        return false;
    // A file that went away is offered a new name rather than losing the changes.
    if (!QFileInfo(s->fileName).isFile())
        return SaveSlotAs(slot);
    return SaveSlotFile(slot, s->fileName);
}

bool DriverSlots::OpenSlotCommand(int slot)
{
    return OpenFile(QString(), slot);
}

bool DriverSlots::OpenFile(const QString& fileName, int driver)
{
    Slot* s = Get(driver);
    if (!s)
        return false;
    // 1. Unsaved changes of the slot.
    AskSaveModified(driver);
    // 2. Whatever happens, the open ends with the normal cursor and a refit of the reference track.
    m_Host.SetWaitCursor(true);
    struct Finally
    {
        DriverSlotsHost& host;
        ~Finally()
        {
            host.SetWaitCursor(false);
            host.RefitReferenceTrack();
        }
    } finally{m_Host};

    // 3. The file, from the caller or the open dialog.
    QString f = fileName;
    if (f.isEmpty()) {
        const QString start = s->lapFilePath.isEmpty() ? m_DialogFolder : s->lapFilePath;
        FileDialogRequest request{OpenDialogTitle(driver), LapFilter, QStringLiteral("LAP"), start};
        f = m_FileDialog.OpenFileName(request);
        if (f.isEmpty())
            return false;
    }
    // 4. Where the next open dialog starts, and the file label.
    s->lapFilePath = f;
    const QString namePart = QFileInfo(f).fileName();
    m_Host.SetFileLabel(driver, ShortenWithEllipsis(namePart, 20), namePart, FileLabelOpenColor);
    s->labelEmpty = false;
    // 5.
    m_Status.StatusBarStatusText(QStringLiteral("Please wait. Opening file..."), StatusImageWorking, 60);
    // 6. An open slot is emptied first (its save question names the file it held until now).
    if (s->open) {
        CloseDriverSlot(driver);
        m_Host.SetFileLabel(driver, ShortenWithEllipsis(namePart, 20), namePart, FileLabelOpenColor);
    }
    s->labelEmpty = false;
    // 7. and 8.
    s->fileName = f;
    SetCurrentDocument(f);
    s->lapFile = std::make_unique<TLapFile>();
    s->gfcFile = std::make_unique<TGfcFile>();
    s->pValveFile = std::make_unique<TPValveFile>();
    s->lambdaFile = std::make_unique<TLambdaFile>();
    s->infraredFile = std::make_unique<TInfraredFile>();
    s->viewingLap = std::make_unique<TViewingLap>();
    // 9.
    m_Laps.ResetSlot(driver);
    m_SelectedDriver = driver;
    m_Host.PressDriverButton(driver);
    s->modified = false;
    // 10. and 11. A file that cannot be read or holds no laps leaves the slot empty.
    QString error;
    const bool loaded = s->lapFile->LoadFile(f, &error);
    if (!loaded || s->lapFile->m_LastLap == 0) {
        m_Status.ClearStatusText();
        if (!loaded)
            m_Dialog.ShowMessageDialog(QStringLiteral("Open failed..."),
                                       QStringLiteral("The file \"") + f.toHtmlEscaped()
                                           + QStringLiteral("\" could not be opened.<br>") + error.toHtmlEscaped(),
                                       MessagePictureError, QStringLiteral("OK"), QString());
        else
            m_Dialog.ShowMessageDialog(QStringLiteral("No Laps..."),
                                       QStringLiteral("No lap in this file. Closing file again."), MessagePictureNotice,
                                       QStringLiteral("OK"), QString());
        EmptySlot(driver);
        s->fileName.clear();
        SetCurrentDocument(QString());
        RecomputeOpenCount();
        // The selection goes back to a slot that holds a file.
        m_SelectedDriver = m_OpenDriverCount;
        m_Host.PressDriverButton(m_SelectedDriver);
        UpdateDriverCommands();
        return false;
    }
    TLapFile& lapFile = *s->lapFile;
    // 12.
    lapFile.CalcMinMax();
    // 13. Without a wheel sensor the views go to the time axis.
    if (!lapFile.m_SpeedEnabled && !m_Host.TimeAxis()) {
        m_Dialog.ShowMessageDialog(QStringLiteral("Speed Missing..."),
                                   QStringLiteral("Signal from wheel sensor missing! Changing to time axis mode."),
                                   MessagePictureNotice, QStringLiteral("OK"), QString());
        m_Host.SwitchToTimeAxis();
    }
    // 14.
    SetViewLap(driver, lapFile.m_BestLap);
    // 15.
    LoadCompanions(driver, f);
    // 16.
    if (driver <= 2)
        m_Host.UpdateCompareLapList(driver, lapFile);
    // 17.
    s->open = true;
    RecomputeOpenCount();
    for (int other = m_OpenDriverCount; other >= 1; --other)
        if (other != driver && SlotOpen(other))
            m_Host.DrawAllChecked(other);
    ApplyPanelWidth(true);
    // 18. and 19.
    const QString driverName = m_Host.LoadSetupFromLapFile(driver, lapFile);
    ShowDriverInfo(m_SelectedDriver, driverName, lapFile.m_BestLap, lapFile.m_BestSplitTime[0]);
    ApplyCloseCommands(); // only the highest open slot can be closed, also after re-opening a lower one
    // 20.
    m_Laps.UpdateLapParam(driver, lapFile, true);
    m_Laps.SetLapCheck(driver, lapFile.m_BestLap);
    // 21. and 24.
    m_Host.SlotDataChanged(driver);
    // 22.
    UpdateDriverCommands();
    UpdateChannelCommands(driver);
    // 23.
    m_Host.SetLapSpinEdit(lapFile.m_BestLap);
    // 25.
    m_Status.StatusBarStatusText(QStringLiteral("File opened"), StatusImageInformation, 3);
    return true;
}

void DriverSlots::LoadCompanions(int driver, const QString& f)
{
    Slot* s = Get(driver);
    TLapFile& lapFile = *s->lapFile;
    const uint16_t laps = uint16_t(std::min<int>(lapFile.m_LastLap + 1, 0xFFFF));
    auto missing = [this](const char* text) {
        m_Dialog.ShowMessageDialog(QStringLiteral("File Missing..."), QLatin1String(text), MessagePictureFile,
                                   QStringLiteral("OK"), QString());
    };
    // Companions are found whatever the letter case of their extension.
    auto companion = [&f](const char* ext) {
        const QString found = FindCompanionFile(f, QLatin1String(ext));
        return found.isEmpty() ? ChangeExt(f, QLatin1String(ext)) : found;
    };
    if (lapFile.m_GForceEnabled && !s->gfcFile->LoadFile(companion(".gfc"), m_Fft1, laps))
        missing("The G-force file needed is not found!");
    if (lapFile.m_PValveEnabled && !s->pValveFile->LoadFile(companion(".pwv"), laps, m_CurveFit))
        missing("The Power Valve file needed is not found!");
    if (lapFile.m_LambdaEnabled && !s->lambdaFile->LoadFile(companion(".lmd"), laps))
        missing("The Lambda file needed is not found!");
    if (lapFile.m_InfraredEnabled) {
        m_ExtBoxSerialNo = lapFile.m_Recv2SerialNo;
        if (!s->infraredFile->LoadFile(companion(".ifr"), laps, m_ExtBoxSerialNo))
            missing("The Ext. Box file needed is not found!");
    }
}

void DriverSlots::EmptySlot(int slot)
{
    Slot* s = Get(slot);
    if (!s)
        return;
    // A closed slot keeps no lap file and no companion data of the file it held.
    s->lapFile.reset();
    s->gfcFile = std::make_unique<TGfcFile>();
    s->pValveFile = std::make_unique<TPValveFile>();
    s->lambdaFile = std::make_unique<TLambdaFile>();
    s->infraredFile = std::make_unique<TInfraredFile>();
    s->viewingLap = std::make_unique<TViewingLap>();
    s->open = false;
    s->labelEmpty = true;
    m_Host.SetFileLabel(slot, NoFileText, NoFileText, FileLabelEmptyColor);
}

void DriverSlots::RecomputeOpenCount()
{
    m_OpenDriverCount = SlotOpen(3) ? 3 : SlotOpen(2) ? 2 : SlotOpen(1) ? 1 : 0;
}

void DriverSlots::ApplyPanelWidth(bool rollIn)
{
    const int width = m_OpenDriverCount >= 3 ? LapsPanelWidth3
        : m_OpenDriverCount == 2             ? LapsPanelWidth2
                                             : LapsPanelWidth1;
    m_Host.SetLapsPanelWidth(width, rollIn && m_OpenDriverCount >= 2);
}

void DriverSlots::ApplyCloseCommands()
{
    CommandState state;
    for (int n = 1; n <= 3; ++n) {
        state.visible[QStringLiteral("CloseDriver%1BarBtn").arg(n)] = n == m_OpenDriverCount;
        state.enabled[QStringLiteral("agbCloseDriver%1").arg(n)] = n == m_OpenDriverCount;
    }
    m_Host.ApplyCommandState(state);
}

void DriverSlots::CloseDriverSlot(int slot)
{
    Slot* s = Get(slot);
    if (!s)
        return;
    AskSaveModified(slot);
    m_Host.LockDriverBar(true);
    if (s->lapFile) {
        if (m_SelectedDriver == slot) {
            // The selection moves to the highest other open slot.
            int next = 0;
            for (int n = 3; n >= 1 && next == 0; --n)
                if (n != slot && SlotOpen(n))
                    next = n;
            m_SelectedDriver = next;
            m_Host.PressDriverButton(next);
        }
        m_Laps.ClearSlot(slot);
        m_Host.ClearDriverCaptions(slot);
        if (slot == 1)
            m_Host.HideLapNavigation();
        EmptySlot(slot);
        RecomputeOpenCount();
        ApplyCloseCommands();
        CommandState useDriver;
        useDriver.enabled[QStringLiteral("UseDriver%1Btn").arg(slot)] = false;
        if (slot == 1)
            useDriver.enabled[QStringLiteral("TimeToolBtn")] = true;
        m_Host.ApplyCommandState(useDriver);
        if (slot == 1)
            m_Host.ApplyCommandState(AllChannelCommandsVisible());
        ApplyPanelWidth(false);
        m_Host.SlotCleared(slot);
        // The other slots are drawn again, now in the colours of the remaining slot count.
        for (int n = 1; n <= 3; ++n)
            if (n != slot && SlotOpen(n))
                m_Host.DrawAllChecked(n);
    }
    s->open = false;
    RecomputeOpenCount();
    if (m_SelectedDriver > 0)
        m_Host.SlotDataChanged(m_SelectedDriver);
    m_Host.HideSetupSheet(slot);
    UpdateChannelCommands(m_SelectedDriver);
    UpdateDriverCommands();
    m_Host.LockDriverBar(false);
}

void DriverSlots::CloseAll()
{
    for (int n = 3; n >= 1; --n)
        if (SlotOpen(n))
            CloseDriverSlot(n);
}

bool DriverSlots::Save()
{
    const int slot = m_SelectedDriver;
    if (!SlotOpen(slot))
        return false;
    const QString name = SlotFileName(slot);
    // A file that no longer exists is not recreated silently: the user picks the name.
    if (!QFileInfo(name).isFile())
        return SaveSlotAs(slot);
    return SaveSlotFile(slot, name);
}

bool DriverSlots::SaveAs()
{
    if (!SlotOpen(m_SelectedDriver))
        return false;
    return SaveSlotAs(m_SelectedDriver);
}

bool DriverSlots::SaveSlotAs(int slot)
{
    Slot* s = Get(slot);
    if (!s || !s->lapFile)
        return false;
    FileDialogRequest request{QStringLiteral("Save Lap file as..."), SaveFilter, QStringLiteral("lap"),
                              QFileInfo(s->lapFilePath).absolutePath() + QStringLiteral("/default.lap")};
    const QString chosen = m_FileDialog.SaveFileName(request);
    if (chosen.isEmpty())
        return false;
    // The name as it will be written, before asking about overwriting it.
    const QString base = ChangeExt(chosen, QString());
    const QString target = base + QStringLiteral(".lap");
    const QString original = s->fileName;
    const bool ontoItself = SameFile(target, original);
    if (!ontoItself && QFileInfo::exists(target)) {
        const int answer =
            m_Dialog.ShowMessageDialog(QStringLiteral("Save Lap file as..."),
                                       QStringLiteral("\"") + target.toHtmlEscaped()
                                           + QStringLiteral("\" already exists.<br>Do you want to replace it?"),
                                       MessagePictureNotice, QStringLiteral("Yes"), QStringLiteral("No"));
        if (answer != MessageResultYes)
            return false;
    }
    if (!SaveSlotFile(slot, target))
        return false;
    if (ontoItself)
        return true;
    return CopyCompanions(*s->lapFile, original, base);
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
            m_Dialog.ShowMessageDialog(QStringLiteral("Save failed..."),
                                       QStringLiteral("The file \"") + destination.toHtmlEscaped()
                                           + QStringLiteral("\" could not be written.<br>") + error.toHtmlEscaped(),
                                       MessagePictureError, QStringLiteral("OK"), QString());
        }
    }
    return ok;
}

void DriverSlots::AcceptFiles(const QStringList& files)
{
    if (files.size() > 1) {
        m_Status.StatusBarStatusText(QStringLiteral("You can only drop one file!"), StatusImageError, 15);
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
        m_Status.StatusBarStatusText(QStringLiteral("Wrong file type dropped! Make sure it is a .lap or .gfc file."),
                                     StatusImageError, 15);
}

void DriverSlots::OpenCommandLineFiles(const QStringList& files)
{
    // Slots open upwards: each file goes into the slot above the highest open one.
    for (const QString& file : files)
        if (m_OpenDriverCount < 3)
            OpenFile(file, m_OpenDriverCount + 1);
}

void DriverSlots::SetViewLap(int slot, int lap)
{
    Slot* s = Get(slot);
    if (!s || !s->lapFile || s->lapFile->GetSize() == 0 || lap <= 0)
        return;
    const TLapRecording* speedLap = s->lapFile->Lap(lap);
    if (!speedLap)
        return;
    const TGfcLapRecording* gfcLap = s->gfcFile->NumLaps() > 0 ? s->gfcFile->Lap(lap) : nullptr;
    const double referenceLength = RefLapLength > 0 ? RefLapLength : speedLap->m_LengthOfLap;
    s->viewingLap->SetLap(uint16_t(lap), gfcLap ? 0.025 : 0.0, gfcLap, m_Host.GForceScale(), 0.1, *speedLap, 0.1, 0.5,
                          referenceLength);
}

void DriverSlots::UpdateViewData(int slot, int lap)
{
    Slot* s = Get(slot);
    if (!s || !s->lapFile)
        return;
    const TLapRecording* lapData = s->lapFile->Lap(lap);
    if (!lapData)
        return;
    s->viewingLap->m_LapNumber = uint16_t(lap);
    const uint16_t word = s->lapFile->GetTimeWord(uint16_t(lap), 0);
    const double lapTime = word == 0xFFFF ? 0.0 : word / 100.0;
    const TGfcLapRecording* gfc = s->gfcFile->NumLaps() > 0 ? s->gfcFile->Lap(lap) : nullptr;
    const TPValveLapRecording* pValve = s->pValveFile->NumLaps() > 0 ? s->pValveFile->Lap(lap) : nullptr;
    const TLambdaLapRecording* lambda = s->lambdaFile->NumLaps() > 0 ? s->lambdaFile->Lap(lap) : nullptr;
    const TInfraredLapRecording* infrared = s->infraredFile->NumLaps() > 0 ? s->infraredFile->Lap(lap) : nullptr;
    if (m_Host.TimeAxis())
        s->viewingLap->SetViewDataWithTimeRef(*lapData, gfc, pValve, lambda, infrared, lapTime);
    else
        s->viewingLap->SetViewDataWithDistRef(*lapData, gfc, pValve, lambda, infrared);
}

void DriverSlots::UpdateDriverCommands(int activeGraphChannel, int activeChartChannel)
{
    DriverCommandInput input;
    for (int n = 1; n <= 3; ++n)
        input.slotOpen[size_t(n)] = SlotOpen(n);
    input.activeGraphChannel = activeGraphChannel;
    input.activeChartChannel = activeChartChannel;
    m_Host.ApplyReportCommands(ReportCommandsEnabled(input));
    m_Host.ApplyCommandState(DriverCommandStates(input));
}

void DriverSlots::UpdateChannelCommands(int slot)
{
    ChannelCommandInput input;
    input.slot = slot;
    input.openDriverCount = m_OpenDriverCount;
    for (int n = 1; n <= 3; ++n)
        if (const TLapFile* lapFile = std::as_const(*this).DriverLapFile(n); lapFile && SlotOpen(n))
            input.files[size_t(n)] = LapFileChannelFlags::Of(*lapFile);
    input.slotFileName = SlotFileName(slot);
    m_Host.ApplyChannelCommands(ChannelCommandStates(input));
}

void DriverSlots::ShowDriverInfo(int slot, const QString& driverName, uint16_t lap, uint32_t bestTime)
{
    m_Host.LockDriverBar(true);
    m_Host.ApplyDriverInfo(slot, DriverInfo(slot, driverName, lap, bestTime));
    m_Host.LockDriverBar(false);
}
