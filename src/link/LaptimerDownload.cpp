// The download of the lap timer's memory image and its AUX-port sensor memories into scratch files.
#include "link/LaptimerDownload.h"

#include "link/DownloadFiles.h"
#include "link/LaptimerSession.h"
#include "link/LaptimerSetupBlock.h"
#include "model/files/ByteView.h"
#include "model/text/Tr.h"

#include <algorithm>

using Outcome = LaptimerDownloadResult::Outcome;

// One sensor memory: its bit in the AUX port byte, its scratch file and its texts.
struct LaptimerDownload::Sensor
{
    // The sensor's bit in the port's AUX byte; an entry with bit 0 ends a SensorsOfPort table, and
    // FetchSensors stops its walk there.
    uint8_t bit;
    // Refers to one of the scratch names of DownloadFiles.h, so the fetch creates, removes and
    // lists that file by its store path.
    const QString& scratchName;
    const char* receivingText;
    const char* emptyText; // nullptr: the size word is not looked at
};

namespace {

// How long each sensor's receiving or empty text stays in the status bar.
constexpr int SensorTextSeconds = 60;

// An AUX byte of 0 or of 0xFF both count as a port with no sensors, and that port is skipped.
bool HasSensors(uint8_t portByte)
{
    return portByte != 0 && portByte != 0xFF;
}

// Whole percent of `part` in `whole`, clamped to 100 and 0 when `whole` is 0: 16,384 of 65,536
// gives 25, and 90,000 of 65,536 gives 137, shown as 100.
int Percent(uint64_t part, uint64_t whole)
{
    return whole == 0 ? 0 : static_cast<int>(std::min<uint64_t>(part * 100 / whole, 100));
}

} // namespace

LaptimerDownload::LaptimerDownload(LaptimerLink& link, TransferClock& clock, ScratchStore& store,
                                   DownloadProgressSink& progress, StatusText& status)
    : m_Link(link), m_Clock(clock), m_Store(store), m_Progress(progress), m_Status(status), m_Receiver(link, clock)
{}

// A call made while a download is running, or while the link is busy, returns a
// default-constructed result at once. The busy scope and RunningScope hold for the whole transfer
// and undo their flags on every return path.
LaptimerDownloadResult LaptimerDownload::Run(const StoreReceived& storeReceived)
{
    if (m_Running || m_Link.LinkBusy)
        return LaptimerDownloadResult{};
    const LaptimerBusyScope busy(m_Link);
    struct RunningScope
    {
        bool& running;
        explicit RunningScope(bool& flag) : running(flag) { running = true; }
        ~RunningScope() { running = false; }
    } running(m_Running);
    // A cancel request or a settings block left over from an earlier run must not act on this one.
    m_CancelRequested = false;
    m_LastBlock.clear();
    return Transfer(storeReceived);
}

// Steps in order: prepare the display, clear old scratch files, open the timer, receive the image,
// read its settings block, then fetch sensor memories only when the settings were found. Every
// path ends in Finish.
LaptimerDownloadResult LaptimerDownload::Transfer(const StoreReceived& storeReceived)
{
    LaptimerDownloadResult result;
    m_Progress.SetTransferCommandsEnabled(false);
    m_Progress.SetByteCounterCaption(QStringLiteral("0 bytes"));
    m_Progress.SetByteCounterHint(Tr("Number of bytes received"));
    m_Progress.SetYReadoutVisible(false);
    // LinkFound is cleared so that only OpenLaptimer's result decides whether a timer answered.
    m_Link.LinkShowErrors = false;
    m_Link.LinkFound = false;
    m_Progress.ShowTransferWindow();

    // Nothing of an earlier download may end up in this one's lap file set.
    if (!RemoveScratchFiles()) {
        StoreFailed(result);
        return Finish(result, Outcome::DiskError);
    }

    OpenLaptimer(m_Link);
    if (!m_Link.LinkFound) {
        m_Status.StatusBarStatusText(Tr("No Laptimer found"), StatusImageError, 5);
        return Finish(result, Outcome::NoLaptimer);
    }

    // A Skip here means no image arrived, so the whole download counts as not responding.
    switch (ReceiveImage(result)) {
    case Step::Go: break;
    case Step::Skip: return Finish(result, Outcome::NotResponding);
    case Step::Lost: return Finish(result, Outcome::Lost);
    case Step::Cancelled: return Finish(result, Outcome::Cancelled);
    case Step::DiskError: return Finish(result, Outcome::DiskError);
    }

    ReadSettings(result);
    if (result.settingsFound) {
        // A skipped sensor memory still leaves a usable set; only a lost link, a cancel or a disk
        // error stops the download.
        switch (FetchSensors(result)) {
        case Step::Go:
        case Step::Skip: break;
        case Step::Lost: return Finish(result, Outcome::Lost);
        case Step::Cancelled: return Finish(result, Outcome::Cancelled);
        case Step::DiskError: return Finish(result, Outcome::DiskError);
        }
    }
    return Finish(result, Outcome::Received, storeReceived);
}

// Writes received.lap. The preamble goes immediately before the dump command, then the first byte
// is awaited for FirstByteWaitSeconds before blocks are read up to MaxImageBytes.
LaptimerDownload::Step LaptimerDownload::ReceiveImage(LaptimerDownloadResult& result)
{
    m_Progress.ShowProgressItem();
    if (!m_Store.Create(ReceivedLapName))
        return StoreFailed(result);
    LaptimerSendPreamble(m_Link);
    LaptimerSendCommand(m_Link, LaptimerMemoryDumpCommand);

    // The first byte is awaited as long as this message lives.
    m_Status.StatusBarStatusText(Tr("Waiting for data. Please wait!"), StatusImageWorking, FirstByteWaitSeconds);
    const auto cancelled = [this] { return m_CancelRequested; };
    switch (m_Receiver.WaitForBytes({FirstByteWaitSeconds * 1000, nullptr}, cancelled)) {
    case LaptimerWaitEnd::Data: break;
    case LaptimerWaitEnd::TimedOut: return Step::Skip;
    case LaptimerWaitEnd::Stopped: return Step::Cancelled;
    case LaptimerWaitEnd::Lost: return Step::Lost;
    }

    m_Status.StatusBarStatusText(Tr("Receiving data from Laptimer"), StatusImageWorking, 60);
    const LaptimerBlockLoopResult loop = m_Receiver.ReceiveBlocks(
        m_Store, MaxImageBytes, {MoreDataTimeoutMs, nullptr}, cancelled,
        [this](uint64_t total) {
            ShowByteCount(total);
            ShowProgress(Percent(total, DownloadSize));
        },
        &m_LastBlock);
    // The file is closed before the loop's end is judged, so a write failure on closing also
    // counts as a disk error.
    if (!m_Store.CloseFile())
        return StoreFailed(result);
    switch (loop.end) {
    case LaptimerBlockLoopResult::End::Quiet:
    case LaptimerBlockLoopResult::End::Cut: break;
    case LaptimerBlockLoopResult::End::Lost: return Step::Lost;
    case LaptimerBlockLoopResult::End::Stopped: return Step::Cancelled;
    case LaptimerBlockLoopResult::End::StoreFailed: return StoreFailed(result);
    }
    if (loop.total == 0)
        return Step::Skip; // only stray bytes came: nothing to save
    result.imageBytes = loop.total;
    result.imageCut = loop.end == LaptimerBlockLoopResult::End::Cut;
    // m_LastBlock is kept only when the image ended with a whole receiver block and was not cut;
    // otherwise ReadSettings finds no settings block.
    if (loop.lastBlock != LaptimerReceiver::BlockSize || result.imageCut)
        m_LastBlock.clear();
    result.receivedFiles.push_back(m_Store.PathOf(ReceivedLapName));
    return Step::Go;
}

// Fills the model and serial number only when the kept block has the settings block's size and
// holds a known model code; otherwise settingsFound stays false and no sensor is fetched.
void LaptimerDownload::ReadSettings(LaptimerDownloadResult& result)
{
    // Only a last block of exactly 32,768 bytes is the image's settings block.
    if (m_LastBlock.size() != LaptimerSettingsBlockSize)
        return;
    const ByteView block(m_LastBlock.data(), m_LastBlock.size());
    const uint16_t model = SettingsBlockWord(block, LaptimerModelAddress);
    if (!IsLaptimerModelCode(model))
        return;
    result.settingsFound = true;
    result.laptimerModel = model;
    result.serialNo = SettingsBlockWord(block, LaptimerSerialAddress);
}

// Walks port 1, then port 2. For each port with sensors, every sensor whose bit is set is fetched
// in its table order. A Skip moves on to the next sensor; any other failing step ends the walk.
LaptimerDownload::Step LaptimerDownload::FetchSensors(LaptimerDownloadResult& result)
{
    const ByteView block(m_LastBlock.data(), m_LastBlock.size());
    struct Port
    {
        int number;
        uint16_t bitsAddress;
        uint16_t sizeAddress;
        const Sensor* sensors;
        // A reference into `result`, so storing the port byte sets receivedAUX or receivedRECV2
        // even when none of its memories arrives.
        uint8_t& received;
    };
    const Port ports[] = {
        {1, LaptimerAux1Address, LaptimerAux1SizeAddress, SensorsOfPort(1), result.receivedAUX},
        {2, LaptimerAux2Address, LaptimerAux2SizeAddress, SensorsOfPort(2), result.receivedRECV2},
    };
    for (const Port& port : ports) {
        const uint8_t bits = SettingsBlockByte(block, port.bitsAddress);
        if (!HasSensors(bits))
            continue;
        port.received = bits;
        // One size word per port serves every sensor of that port.
        const uint16_t sizeWord = SettingsBlockWord(block, port.sizeAddress);
        for (const Sensor* sensor = port.sensors; sensor->bit != 0; ++sensor) {
            if ((bits & sensor->bit) == 0)
                continue;
            const Step step = FetchSensor(*sensor, port.number, sizeWord, result);
            if (step != Step::Go && step != Step::Skip)
                return step;
        }
    }
    return Step::Go;
}

// Fetches one sensor memory into its scratch file. Sensors with an empty text are skipped when the
// size word is 0; g-force has none and is always asked for.
LaptimerDownload::Step LaptimerDownload::FetchSensor(const Sensor& sensor, int port, uint16_t sizeWord,
                                                     LaptimerDownloadResult& result)
{
    if (sensor.emptyText && sizeWord == 0) {
        m_Status.StatusBarStatusText(TrFrom(sensor.emptyText), StatusImageWorking, SensorTextSeconds);
        return Step::Skip;
    }
    ShowProgress(0);
    // Used only for progress: a size word of 3 gives 3 × LaptimerAuxSizeUnit bytes expected. With
    // a size word of 0 the bar stays at 0, because Percent returns 0.
    const uint64_t expected = uint64_t(sizeWord) * LaptimerAuxSizeUnit;
    const QString path = m_Store.PathOf(sensor.scratchName);
    // A second memory of the same kind (port 2 after port 1) replaces the first.
    result.receivedFiles.erase(std::remove(result.receivedFiles.begin(), result.receivedFiles.end(), path),
                               result.receivedFiles.end());
    if (!m_Store.Create(sensor.scratchName))
        return StoreFailed(result);
    LaptimerSendCommand(m_Link, port == 1 ? LaptimerAuxPort1DumpCommand : LaptimerAuxPort2DumpCommand);

    const auto cancelled = [this] { return m_CancelRequested; };
    switch (m_Receiver.WaitForBytes({SensorAnswerTimeoutMs, nullptr}, cancelled)) {
    case LaptimerWaitEnd::Data: break;
    case LaptimerWaitEnd::TimedOut:
        // The sensor memory never came: the set goes without it (opening it says so).
        m_Store.CloseFile();
        return m_Store.Remove(sensor.scratchName) ? Step::Skip : StoreFailed(result);
    case LaptimerWaitEnd::Stopped: return Step::Cancelled;
    case LaptimerWaitEnd::Lost: return Step::Lost;
    }

    m_Status.StatusBarStatusText(TrFrom(sensor.receivingText), StatusImageWorking, SensorTextSeconds);
    // No last-block output is asked for here; only the image's last block carries settings.
    const LaptimerBlockLoopResult loop = m_Receiver.ReceiveBlocks(m_Store, MaxImageBytes, {MoreDataTimeoutMs, nullptr},
                                                                  cancelled, [this, expected](uint64_t total) {
                                                                      ShowByteCount(total);
                                                                      ShowProgress(Percent(total, expected));
                                                                  });
    if (!m_Store.CloseFile())
        return StoreFailed(result);
    switch (loop.end) {
    case LaptimerBlockLoopResult::End::Quiet:
    case LaptimerBlockLoopResult::End::Cut: break;
    case LaptimerBlockLoopResult::End::Lost: return Step::Lost;
    case LaptimerBlockLoopResult::End::Stopped: return Step::Cancelled;
    case LaptimerBlockLoopResult::End::StoreFailed: return StoreFailed(result);
    }
    // Every other sensor's bar is set to full; g-force's stays where the loop left it.
    if (sensor.bit != LaptimerSensorGForce)
        ShowProgress(100);
    // An empty answer leaves no file behind and is skipped like a timeout.
    if (loop.total == 0)
        return m_Store.Remove(sensor.scratchName) ? Step::Skip : StoreFailed(result);
    result.receivedFiles.push_back(path);
    return Step::Go;
}

// Keeps the first store error text and returns DiskError, so a step can end with `return
// StoreFailed(result)`.
LaptimerDownload::Step LaptimerDownload::StoreFailed(LaptimerDownloadResult& result)
{
    if (result.errorText.isEmpty())
        result.errorText = m_Store.ErrorString();
    return Step::DiskError;
}

// Order matters: close the file, drop the scratch files unless received, close the device, show
// the outcome's text, hand over the received set, then restore the display.
LaptimerDownloadResult LaptimerDownload::Finish(LaptimerDownloadResult result, Outcome outcome,
                                                const StoreReceived& storeReceived)
{
    result.outcome = outcome;
    m_Store.CloseFile();
    // Removal is not checked here, so a failure to delete does not replace the outcome.
    if (outcome != Outcome::Received) {
        // No scratch file of a download that did not finish may be taken for a lap file set.
        RemoveScratchFiles();
        result.receivedFiles.clear();
    }
    CloseDevice();
    switch (outcome) {
    case Outcome::Received: m_Status.StatusBarStatusText(Tr("Transfer complete"), StatusImageFinished, 5); break;
    case Outcome::NotResponding:
        m_Status.StatusBarStatusText(Tr("Laptimer is not responding. Please make sure it is turned on!"),
                                     StatusImageError, 15);
        break;
    case Outcome::Lost:
        m_Status.StatusBarStatusText(Tr("The connection to the Laptimer was lost. Nothing of this transfer was kept."),
                                     StatusImageError, 15);
        break;
    case Outcome::DiskError:
        m_Status.StatusBarStatusText(
            Tr("The received data could not be written to the settings folder: %1").arg(result.errorText),
            StatusImageError, 15);
        break;
    // No text here: NoLaptimer showed its own before Finish, and Cancelled shows none.
    case Outcome::Busy:
    case Outcome::NoLaptimer:
    case Outcome::Cancelled: break;
    }
    // The window is hidden before the set is stored; CommonEnd later hides it again.
    if (outcome == Outcome::Received && storeReceived) {
        // The received set is stored first; the display and the commands come back after that.
        m_Progress.HideTransferWindow();
        storeReceived(result);
    }
    // After a lost link the commands stay disabled until the device poll next counts a timer.
    CommonEnd(outcome != Outcome::Lost);
    return result;
}

// The same percent goes to the status bar and to the transfer window.
void LaptimerDownload::ShowProgress(int percent)
{
    m_Progress.SetStatusProgress(percent);
    m_Progress.SetTransferWindowProgress(percent);
}

void LaptimerDownload::ShowByteCount(uint64_t total)
{
    m_Progress.SetByteCounterCaption(QStringLiteral("%1 bytes").arg(total));
}

// Each of the five names is removed even after one fails, because Remove is evaluated before `&&
// removed`. The result is true only when all removals succeeded.
bool LaptimerDownload::RemoveScratchFiles()
{
    bool removed = true;
    for (const QString& name : DownloadScratchNames)
        removed = m_Store.Remove(name) && removed;
    return removed;
}

void LaptimerDownload::CloseDevice()
{
    m_Link.CloseFtDevice();
    m_Link.LinkFound = false;
}

// Returns the byte counter item to its cursor-readout role and shows the Y readout again.
void LaptimerDownload::CommonEnd(bool enableCommands)
{
    m_Progress.HideTransferWindow();
    m_Progress.SetByteCounterCaption(QString());
    m_Progress.SetYReadoutVisible(true);
    m_Progress.SetByteCounterHint(Tr("X-axis value at cursor"));
    m_Progress.HideProgressItem();
    if (enableCommands)
        m_Progress.SetTransferCommandsEnabled(true);
}

// Any port other than 1 gets the table from its second entry.
const LaptimerDownload::Sensor* LaptimerDownload::SensorsOfPort(int port)
{
    // Port 1 in the order its memories are fetched; port 2 has no g-force sensor. The
    // table ends with a sensor bit of 0.
    static const Sensor sensors[] = {
        {LaptimerSensorGForce, ReceivedGfcName, TrNoop("Receiving data from G-Force sensor"), nullptr},
        {LaptimerSensorPowerValve, ReceivedPValveName, TrNoop("Receiving data from Power Valve sensor"),
         TrNoop("Power Valve sensor empty!")},
        {LaptimerSensorInfrared, ReceivedInfraredName, TrNoop("Receiving data from Infrared box"), TrNoop("Infrared box empty!")},
        {LaptimerSensorLambda, ReceivedLambdaName, TrNoop("Receiving data from Lambda sensor"), TrNoop("Lambda sensor empty!")},
        {0, ReceivedLapName, nullptr, nullptr},
    };
    return port == 1 ? sensors : sensors + 1;
}
