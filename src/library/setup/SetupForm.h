// TSetupForm: one kart setup sheet window, its pages and panels made from the setup field table.
#pragma once

#include "library/setup/SetupSheetHost.h"
#include "library/setup/ToeInSpinBox.h"
#include "model/setup/KartSetupData.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTimeEdit;
class TLapFile;

// A modal sheet. Slot 0 is the general sheet "SetupForm" (its values live in its controls); slots 1..3 are the
// driver slots' sheets, whose values live in the session: the sheet shows them, and "OK" writes its controls
// back and marks the slot modified. Controls are named after the setup field table ("DriverNameCombo", ...).
class TSetupForm : public QDialog
{
public:
    // `slotDriverName` gives the driver name box text of a slot's sheet (empty while the slot has none); the
    // caption of every sheet follows the selected slot's.
    TSetupForm(QWidget* owner, SetupSheetContext& context, int slot, std::function<QString(int)> slotDriverName);
    ~TSetupForm() override;

    int Slot() const { return m_Slot; }

    // The values as the controls hold them, and the controls filled from values (no look-up of the driver).
    KartSetupData Data() const;
    void SetData(const KartSetupData& data);

    // The read-only lap-timer pages filled from a lap file's settings, and emptied.
    void UpdateLabels(const TLapFile& lapFile);
    void ClearLabels();
    // Empties the sheet (the date and the time stay).
    void ClearSetup();
    // Templates: false with `error` when the file could not be written or read (the sheet is then unchanged).
    bool SaveSetup(const QString& fileName, QString* error = nullptr);
    bool LoadSetup(const QString& fileName, QString* error = nullptr);
    // The caption and the selected slot's name button.
    void UpdateCaption();
    // The run list: "All runs" and one entry per run, enabled (a slot's sheet), or "All runs" alone, disabled,
    // with "OK" disabled and the caption "Setup - General" (the general sheet).
    void PrepareForSlot(int runCount);
    void PrepareAsGeneral();
    // The lap file cannot hold a setup: the sheet says so and takes no edits.
    void SetNoSetupBlock(bool noBlock);
    bool NoSetupBlock() const { return m_NoSetupBlock; }

    // Handlers.
    void LoadBtnClick();
    void SaveBtnClick();
    void OkBtnClick();
    void CancelBtnClick();
    void ClearAllBtnClick();
    void CamberTopMouseDown();
    void CamberBottomMouseDown();
    void DriverNameComboChange();
    void Delete1Click();
    void DeleteAll1Click();

    // Controls.
    QComboBox* Combo(SetupFieldId id) const;
    ToeInSpinBox* ToeInEdit = nullptr;
    QDateEdit* DateEdit = nullptr;
    QTimeEdit* TimeEdit = nullptr;
    QPlainTextEdit* AdvMemo = nullptr;
    QPlainTextEdit* EngineMemo = nullptr;
    QLabel* CamberTop = nullptr;
    QLabel* CamberBottom = nullptr;
    QTabWidget* AdvOfficePager1 = nullptr;
    QPushButton* LoadBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* ClearAllBtn = nullptr;
    QComboBox* SetupRunComboBox = nullptr;
    QLabel* NoSetupLabel = nullptr; // the notice of a lap file without room for a setup
    QMenu* PopupMenu = nullptr; // "Delete", "Delete All"
    QTextBrowser* SplitListBox = nullptr;
    QTextBrowser* EngineListBox = nullptr;
    QTextBrowser* TireListBox = nullptr;
    // The lines the three lists show, as the lap-timer pages gave them.
    const QStringList& SplitLines() const { return m_SplitLines; }
    const QStringList& EngineLines() const { return m_EngineLines; }
    const QStringList& TireLines() const { return m_TireLines; }
    // The camber indices the two pictures show.
    int CamberTopIndex() const { return m_CamberTop; }
    int CamberBottomIndex() const { return m_CamberBottom; }

protected:
    // Showing: the scheme's colours, the track and driver lists, "backup.set".
    void showEvent(QShowEvent* event) override;
    // Closing the window any other way than "OK" is "Cancel".
    void reject() override;

private:
    void BuildPages();
    void BuildLaptimerPages();
    void BuildButtons();
    QGroupBox* Panel(QWidget* page, const char* name, const char* caption);
    void AddToHistory(QComboBox* combo);
    QComboBox* FocusedCombo() const;
    void ShowCamber();
    void RefillDriverNames();
    void RefillTrackNames();
    void SetLists(const QStringList& split, const QStringList& engine, const QStringList& tire);
    void ApplyTemplateError(const QString& caption, const QString& error);

    SetupSheetContext& m_Context;
    int m_Slot; // 0: the general sheet
    std::function<QString(int)> m_SlotDriverName;
    std::array<QComboBox*, kSetupComboCount> m_Combos{};
    std::vector<QWidget*> m_EditPages; // the pages that hold the sheet's values
    int m_CamberTop = 0; // picture index 0..8
    int m_CamberBottom = 0; // picture index 0..8
    QTime m_ShownTime; // the time last put into TimeEdit, with its milliseconds
    bool m_UpdateView = true; // false while the controls are filled: their handlers then do nothing
    bool m_NoSetupBlock = false;
    QString m_LastOpenName; // the template open dialog's last file
    QString m_LastSaveName; // the template save dialog's last file
    QStringList m_SplitLines, m_EngineLines, m_TireLines;
};
