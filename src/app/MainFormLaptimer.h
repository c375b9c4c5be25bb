// The main window's side of the lap timer: the link, the device poll, the download and what follows it, the wizard.
#pragma once

#include "app/MainForm.h"
#include "link/DownloadProgressSink.h"
#include "link/LaptimerDevicePoll.h"
#include "link/LaptimerDownload.h"
#include "link/LaptimerLink.h"
#include "link/LaptimerSplitExchange.h"
#include "link/LinkErrorSink.h"
#include "link/ScratchStore.h"
#include "link/UsbTimeout.h"

#include <memory>

class QLabel;
class TransferClock;

// Owns the one link to the timer (on the device the main window was given, else the FTDI chip through
// libftdi1) and everything that talks over it. It is the poll's view (the transfer commands and the
// "Laptimer found" item), the download's display (status bar items, transfer window, commands) and the link's
// error box.
class TMainForm::LaptimerWindows : public DevicePollView, public DownloadProgressSink, public LinkErrorSink
{
public:
    explicit LaptimerWindows(TMainForm& form);
    ~LaptimerWindows() override;

    // Makes the split point wizard in the start-up order.
    TSplitWizardMaker WizardMaker();
    // One tick of Timer1Sec.
    void Timer1SecTimer();
    // "Laptimer": the download, then the save-lap dialog, the copies, the open and the setup sheet.
    void LaptimerBarBtnClick();
    // "Clear Quorva".
    void QuorvaBarBtnClick();
    // "Split Wizard": the wizard shown modally, captioned with the selected slot's driver.
    void SplitWizardToolBtnClick();
    // A download (with its save-lap dialog and open) or another exchange with the timer is running.
    bool Busy() const;
    LaptimerLink& Link() { return m_Link; }

    // DevicePollView
    bool TransferCommandsEnabled() const override;
    void SetTransferCommandsEnabled(bool enabled) override;
    void SetLaptimerFoundVisible(bool visible) override;
    // DownloadProgressSink
    void SetByteCounterCaption(const QString& caption) override;
    void SetByteCounterHint(const QString& hint) override;
    void SetYReadoutVisible(bool visible) override;
    void ShowProgressItem() override;
    void HideProgressItem() override;
    void SetStatusProgress(int percent) override;
    void ShowTransferWindow() override;
    void HideTransferWindow() override;
    void SetTransferWindowProgress(int percent) override;
    // LinkErrorSink
    void ShowLinkError(const QString& text) override;

private:
    // What follows a download that received the image: the save-lap dialog and the lap file set made of it.
    void StoreDownload(const LaptimerDownloadResult& result);
    // The received files copied to the chosen base name; false when the lap file could not be written.
    bool CopyReceivedFiles(const LaptimerDownloadResult& result, const QString& baseName);
    void ShowSaveFailed(const QString& fileName, const QString& error);

    TMainForm& m_Form;
    std::unique_ptr<LinkDevice> m_OwnDevice;
    std::unique_ptr<TransferClock> m_OwnClock;
    LaptimerLink m_Link;
    FolderScratchStore m_Store;
    UsbTimeout m_UsbTimeout;
    LaptimerDevicePoll m_Poll;
    LaptimerDownload m_Download;
    LaptimerSplitExchange m_SplitExchange;
    QLabel* m_LaptimerFound = nullptr; // the status bar's "Laptimer found" item
    bool m_InDownload = false; // the "Laptimer" handler is running
    bool m_ReadoutsShown = false; // the cursor read-outs were shown when the download began
};
