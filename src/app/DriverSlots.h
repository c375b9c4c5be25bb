// The three driver slots: their lap file sets, opening, closing, saving and the slot accessors.
#pragma once

#include "app/LapList.h"
#include "app/SlotCommands.h"
#include "model/numeric/Fft.h"
#include "model/numeric/SmoothingSpline.h"
#include "model/text/Tr.h"
#include "session/Session.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class FileDialog;
class MessageDialog;
class StatusText;
class TGfcFile;
class TInfraredFile;
class TLambdaFile;
class TLapFile;
class TPValveFile;

// Colours of the slot's file label, Windows colour values ($BBGGRR).
constexpr uint32_t FileLabelOpenColor = 7485192; // red 8, green 55, blue 114
constexpr uint32_t FileLabelEmptyColor = 8421504; // grey
// The file label of an empty slot, in the user's language.
inline QString NoFileText()
{
    return Tr("No file");
}

// Laps panel widths by the highest open slot, px.
constexpr int LapsPanelWidth1 = 174;
constexpr int LapsPanelWidth2 = 338;
constexpr int LapsPanelWidth3 = 506;

// The rest of the main window as the driver slots see it: the laps panel, the driver bar, the commands, and
// the windows that take part in the open and close sequences at fixed steps. The views follow the session's
// notifier instead.
class DriverSlotsHost
{
public:
    virtual ~DriverSlotsHost() = default;
    virtual void SetWaitCursor(bool wait) = 0;
    virtual void SetFileLabel(int slot, const QString& text, const QString& hint, uint32_t color) = 0;
    // Presses the slot's name button in the driver bar; 0 releases them all.
    virtual void PressDriverButton(int slot) = 0;
    virtual void SetLapsPanelWidth(int width, bool rollIn) = 0;
    virtual void LockDriverBar(bool lock) = 0;
    virtual void DocumentChanged(const QString& documentName, const QString& fileName, bool addToRecent) = 0;
    // Commands and captions computed by the slot command rules.
    virtual void ApplyCommandState(const CommandState& state) = 0;
    virtual void ApplyReportCommands(bool enabled) = 0;
    virtual void ApplyChannelCommands(const ChannelCommandResult& result) = 0;
    virtual void ApplyDriverInfo(int slot, const DriverInfoCaptions& captions) = 0;
    // The slot's name, lap and best captions emptied and hidden.
    virtual void ClearDriverCaptions(int slot) = 0;
    virtual void SetLapSpinEdit(int lap) = 0;
    virtual void HideLapNavigation() = 0;
    // The driver comparison window's lap list of slot 1 or 2.
    virtual void UpdateCompareLapList(int slot, const TLapFile& lapFile) = 0;
    // Setups: the slot's sheet is filled from the lap file and written back before a save.
    virtual void LoadSetupFromLapFile(int slot, TLapFile& lapFile) = 0;
    virtual void SaveSetupToLapFile(int slot, TLapFile& lapFile) = 0;
    virtual void HideSetupSheet(int slot) = 0;
    // A dropped ".gfc" file goes to the track manager.
    virtual void LoadGfcIntoTrackManager(const QString& fileName) = 0;
};

class DriverSlots
{
public:
    DriverSlots(Session& session, MessageDialog& dialog, StatusText& status, FileDialog& fileDialog,
                DriverSlotsHost& host, LapListHost& lapListHost);
    ~DriverSlots();
    DriverSlots(const DriverSlots&) = delete;
    DriverSlots& operator=(const DriverSlots&) = delete;

    // Opens a lap file set into slot `driver` (1..3); an empty name asks with the open dialog.
    // Returns true when the slot holds the file afterwards.
    bool OpenFile(const QString& fileName, int driver);
    // Offers to save and empties the slot; the other slots stay as they are.
    void CloseDriverSlot(int slot);
    // The open commands: the dialog title follows the slot.
    bool OpenSlotCommand(int slot);
    // Save and Save as of the selected slot. Return true when everything was written.
    bool Save();
    bool SaveAs();
    // Dropped files.
    void AcceptFiles(const QStringList& files);
    // Lap files of the command line, in their order, into the slots upward.
    void OpenCommandLineFiles(const QStringList& files);
    // Closes every open slot from the highest down (program end).
    void CloseAll();

    Session& Data() { return m_Session; }
    const Session& Data() const { return m_Session; }
    // Where the open dialog starts for a slot without a last path, and the save dialog at first (the documents root).
    void SetDialogFolder(const QString& folder) { m_DialogFolder = folder; }
    // The selection of a slot in the driver bar.
    void SelectDriver(int slot);
    const QString& CurrentDocument() const { return m_FileName; }

    LapLists& Laps() { return m_Laps; }
    const LapLists& Laps() const { return m_Laps; }

    // The commands and captions that follow the slots.
    void UpdateDriverCommands();
    // The graph or chart window now active (0: none); "Copy" follows it.
    void SetActiveWindows(int graphChannel, int chartChannel);
    void UpdateChannelCommands(int slot);
    void ShowDriverInfo(int slot, const QString& driverName, uint16_t lap, uint32_t bestTime);

    // The dialog texts, shared with the tests.
    static QString SaveQuestionText(const QString& fileName);
    static QString OpenDialogTitle(int slot);

private:
    bool AskSaveModified(int slot);
    bool SaveSlotFile(int slot, const QString& fileName);
    bool SaveSlotAs(int slot);
    bool CopyCompanions(const TLapFile& lapFile, const QString& sourceLap, const QString& targetBase);
    void SetCurrentDocument(const QString& fileName);
    void EmptySlot(int slot);
    void ApplyPanelWidth(bool rollIn);
    void ApplyCloseCommands();
    void LoadCompanions(int slot, const QString& fileName);

    Session& m_Session;
    MessageDialog& m_Dialog;
    StatusText& m_Status;
    FileDialog& m_FileDialog;
    DriverSlotsHost& m_Host;
    LapLists m_Laps;
    QString m_FileName; // the current document
    QString m_DialogFolder; // start folder of the open dialog when a slot has no last path
    QString m_SaveDialogFile; // the name last chosen in the save dialog, where it starts next; empty: none yet
    int m_ActiveGraphChannel = 0; // the active graph window's channel, 0 none
    int m_ActiveChartChannel = 0; // the active chart window, 0 none
    Fft m_Fft1;
    SmoothingSpline m_CurveFit;
};
