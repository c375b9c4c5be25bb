// The download of the lap timer's memory image and its AUX-port sensor memories into scratch files.
#pragma once

#include "link/DownloadProgressSink.h"
#include "link/LaptimerLink.h"
#include "link/LaptimerReceiver.h"
#include "link/ScratchStore.h"
#include "link/TransferClock.h"
#include "platform/StatusText.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// What one download received, for the main window's save-lap dialog and the copies after it.
struct LaptimerDownloadResult
{
    enum class Outcome {
        Received, // the image (and the sensor memories that came) are in the scratch files
        Busy, // another exchange with the timer was running: nothing was done
        NoLaptimer, // no timer attached ("No Laptimer found")
        NotResponding, // the timer sent nothing in time
        Lost, // the timer went away in the middle; no scratch file is left
        Cancelled, // the user cancelled; no scratch file is left
        DiskError, // a scratch file could not be written; no scratch file is left
    };
    Outcome outcome = Outcome::Busy;
    uint64_t imageBytes = 0; // size of "received.lap"
    bool imageCut = false; // the timer sent more than the largest image; the rest was dropped
    bool settingsFound = false; // the last block was the settings block of a known model
    uint16_t laptimerModel = 0; // 0 without settings
    uint16_t serialNo = 0; // the timer's serial number; 0 without settings
    uint8_t receivedAUX = 0; // sensor bits of AUX port 1 (0 when none)
    uint8_t receivedRECV2 = 0; // sensor bits of AUX port 2 (0 when none)
    std::vector<QString> receivedFiles; // full paths of the scratch files received, "received.lap" first
    QString errorText; // why a scratch file could not be written

    bool Received() const { return outcome == Outcome::Received; }
    // The serial number as the save-lap dialog matches it against the drivers' stored serials.
    QString SerialText() const { return QString::number(serialNo); }
};

// The "Laptimer" command's transfer: opens the timer, sends the preamble and the memory
// dump command, receives the image into "received.lap" and, by the settings block at its
// end, the sensor memories of AUX ports 1 and 2 into "received.gfc", "received.pwv",
// "received.ifr" and "received.lmd". The caller stops the device poll for the run (see
// ScopedTimerStop) and, when the result says Received, shows the save-lap dialog.
//
// Every path ends with the status bar restored and a result; the transfer commands are
// enabled again except after a lost device (the poll enables them once it sees a timer).
// Scratch files of an earlier download are deleted first, and a download that does not
// end with Received leaves none. Every wait has a time-out; Cancel ends the run between
// blocks or in a wait.
class LaptimerDownload
{
public:
    static constexpr uint64_t MaxImageBytes = 2228224; // the largest image the timers hold
    static constexpr uint32_t DownloadSize = 589824; // bytes that fill the image progress bar
    static constexpr int FirstByteWaitSeconds = 2; // lifetime of "Waiting for data. Please wait!"
    static constexpr int64_t SensorAnswerTimeoutMs = 10000; // wait for a sensor memory's first bytes
    static constexpr int64_t MoreDataTimeoutMs = 5000; // wait for more bytes after a short read

    LaptimerDownload(LaptimerLink& link, TransferClock& clock, ScratchStore& store, DownloadProgressSink& progress,
                     StatusText& status);

    // What the main window does with a received download (the save-lap dialog, the copies, the open and the
    // save), run after "Transfer complete" and before the common end, while the commands stay disabled.
    using StoreReceived = std::function<void(const LaptimerDownloadResult&)>;

    // Runs the whole download; refused with Busy while any exchange with the timer runs.
    LaptimerDownloadResult Run(const StoreReceived& storeReceived = {});
    // Asks a running download to stop at its next block or wait.
    void Cancel() { m_CancelRequested = true; }
    bool Running() const { return m_Running; }

private:
    enum class Step { Go, Skip, Lost, Cancelled, DiskError };
    struct Sensor;
    static const Sensor* SensorsOfPort(int port);

    LaptimerDownloadResult Transfer(const StoreReceived& storeReceived);
    Step ReceiveImage(LaptimerDownloadResult& result);
    void ReadSettings(LaptimerDownloadResult& result);
    Step FetchSensors(LaptimerDownloadResult& result);
    Step FetchSensor(const Sensor& sensor, int port, uint16_t sizeWord, LaptimerDownloadResult& result);
    Step StoreFailed(LaptimerDownloadResult& result);

    LaptimerDownloadResult Finish(LaptimerDownloadResult result, LaptimerDownloadResult::Outcome outcome,
                                  const StoreReceived& storeReceived = {});
    void ShowProgress(int percent);
    void ShowByteCount(uint64_t total);
    bool RemoveScratchFiles();
    void CloseDevice();
    void CommonEnd(bool enableCommands);

    LaptimerLink& m_Link;
    TransferClock& m_Clock;
    ScratchStore& m_Store;
    DownloadProgressSink& m_Progress;
    StatusText& m_Status;
    LaptimerReceiver m_Receiver;
    bool m_Running = false;
    bool m_CancelRequested = false;
    std::vector<uint8_t> m_LastBlock; // the last full block of the image: its settings block
};
