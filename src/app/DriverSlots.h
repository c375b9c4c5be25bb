// The three driver slots: their lap file sets, opening, closing, saving and the slot accessors.
#pragma once

#include "app/LapList.h"
#include "app/SlotCommands.h"
#include "model/numeric/Fft.h"
#include "model/numeric/SmoothingSpline.h"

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
class TViewingLap;

// Colours of the slot's file label, Windows colour values ($BBGGRR).
constexpr uint32_t FileLabelOpenColor = 7485192; // red 8, green 55, blue 114
constexpr uint32_t FileLabelEmptyColor = 8421504; // grey
inline const QString NoFileText = QStringLiteral("No file");

// Laps panel widths by the highest open slot, px.
constexpr int LapsPanelWidth1 = 174;
constexpr int LapsPanelWidth2 = 338;
constexpr int LapsPanelWidth3 = 506;

// The rest of the main window as the driver slots see it: the laps panel, the driver bar, the
// commands, and the views, tracks and setups. Every call does nothing by default, so that the
// parts of the program that are not there yet need no stand-in.
class DriverSlotsHost : public LapListHost
{
public:
    virtual void SetWaitCursor(bool /*wait*/) {}
    virtual void SetFileLabel(int /*slot*/, const QString& /*text*/, const QString& /*hint*/, uint32_t /*color*/) {}
    // Presses the slot's name button in the driver bar; 0 releases them all.
    virtual void PressDriverButton(int /*slot*/) {}
    virtual void SetLapsPanelWidth(int /*width*/, bool /*rollIn*/) {}
    virtual void LockDriverBar(bool /*lock*/) {}
    virtual void DocumentChanged(const QString& /*documentName*/, const QString& /*fileName*/, bool /*addToRecent*/) {}
    // Commands and captions computed by the slot command rules.
    virtual void ApplyCommandState(const CommandState& /*state*/) {}
    virtual void ApplyReportCommands(bool /*enabled*/) {}
    virtual void ApplyChannelCommands(const ChannelCommandResult& /*result*/) {}
    virtual void ApplyDriverInfo(int /*slot*/, const DriverInfoCaptions& /*captions*/) {}
    // The slot's name, lap and best captions emptied and hidden.
    virtual void ClearDriverCaptions(int /*slot*/) {}
    virtual void SetLapSpinEdit(int /*lap*/) {}
    // Views.
    virtual bool TimeAxis() const { return false; }
    virtual void SwitchToTimeAxis() {}
    virtual double GForceScale() const { return 1.0; }
    // The slot changed: lap-time tables, statistics charts, data information, setup comparison.
    virtual void SlotDataChanged(int /*slot*/) {}
    // The slot was emptied: its chart items, track-map items and screen tip go; for slot 1
    // also the views' clear message, the track manager's commands and the map's colour scale.
    virtual void SlotCleared(int /*slot*/) {}
    virtual void UpdateCompareLapList(int /*slot*/, const TLapFile& /*lapFile*/) {}
    // Setups: the slot's sheet is filled from the lap file (returns the driver's name) and written back before a save.
    virtual QString LoadSetupFromLapFile(int /*slot*/, TLapFile& /*lapFile*/) { return {}; }
    virtual void SaveSetupToLapFile(int /*slot*/, TLapFile& /*lapFile*/) {}
    virtual void HideSetupSheet(int /*slot*/) {}
    // Tracks: every open ends with a refit of the selected reference track and a redraw of the map.
    virtual void RefitReferenceTrack() {}
    virtual void LoadGfcIntoTrackManager(const QString& /*fileName*/) {}
};

class DriverSlots
{
public:
    DriverSlots(MessageDialog& dialog, StatusText& status, FileDialog& fileDialog, DriverSlotsHost& host);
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

    // Accessors, safe for any number: none outside 1..3 and for an empty slot.
    TLapFile* DriverLapFile(int slot);
    const TLapFile* DriverLapFile(int slot) const;
    TViewingLap* DriverViewingLap(int slot);
    TGfcFile* SlotGfcFile(int slot);
    TPValveFile* SlotPValveFile(int slot);
    TLambdaFile* SlotLambdaFile(int slot);
    TInfraredFile* SlotInfraredFile(int slot);
    QString SlotFileName(int slot) const;
    bool SlotModified(int slot) const;
    void SetSlotModified(int slot, bool modified);
    bool SlotOpen(int slot) const;
    QString LapFilePath(int slot) const;
    void SetLapFilePath(int slot, const QString& path);
    // Where the open dialog starts for a slot without a last path.
    void SetDialogFolder(const QString& folder) { m_DialogFolder = folder; }
    int OpenDriverCount() const { return m_OpenDriverCount; }
    int SelectedDriver() const { return m_SelectedDriver; }
    // The selection of a slot in the driver bar.
    void SelectDriver(int slot);
    int CurrentLapList() const { return m_CurrentLapList; }
    const QString& CurrentDocument() const { return m_FileName; }
    uint16_t ExtBoxSerialNo() const { return m_ExtBoxSerialNo; }

    LapLists& Laps() { return m_Laps; }
    const LapLists& Laps() const { return m_Laps; }

    // The slot's viewing lap pointed at lap `lap` (its track built), and filled with its display channels.
    void SetViewLap(int slot, int lap);
    void UpdateViewData(int slot, int lap);
    // Length the reference track is fitted to (metres; 0 takes each lap's own length).
    double RefLapLength = 0.0;

    // The commands and captions that follow the slots.
    void UpdateDriverCommands(int activeGraphChannel = 0, int activeChartChannel = 0);
    void UpdateChannelCommands(int slot);
    void ShowDriverInfo(int slot, const QString& driverName, uint16_t lap, uint32_t bestTime);

    // The dialog texts, shared with the tests.
    static QString SaveQuestionText(const QString& fileName);
    static QString OpenDialogTitle(int slot);

private:
    struct Slot;
    class LapListBridge;
    Slot* Get(int slot);
    const Slot* Get(int slot) const;
    bool AskSaveModified(int slot);
    bool SaveSlotFile(int slot, const QString& fileName);
    bool SaveSlotAs(int slot);
    bool CopyCompanions(const TLapFile& lapFile, const QString& sourceLap, const QString& targetBase);
    void SetCurrentDocument(const QString& fileName);
    void EmptySlot(int slot);
    void RecomputeOpenCount();
    void ApplyPanelWidth(bool rollIn);
    void ApplyCloseCommands();
    void LoadCompanions(int slot, const QString& fileName);

    MessageDialog& m_Dialog;
    StatusText& m_Status;
    FileDialog& m_FileDialog;
    DriverSlotsHost& m_Host;
    std::unique_ptr<LapListBridge> m_Bridge;
    LapLists m_Laps;
    std::array<std::unique_ptr<Slot>, 4> m_Slots; // index 1..3
    int m_OpenDriverCount = 0;
    int m_SelectedDriver = 0;
    int m_CurrentLapList = 0;
    uint16_t m_ExtBoxSerialNo = 0;
    QString m_FileName; // the current document
    QString m_DialogFolder; // start folder of the open dialog when a slot has no last path
    Fft m_Fft1;
    SmoothingSpline m_CurveFit;
};
