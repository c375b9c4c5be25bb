// The setup sheets of a session: the general sheet and one per driver slot, filled from and written into lap files.
#pragma once

#include "library/setup/SetupSheetHost.h"

#include <QObject>
#include <QPointer>

#include <array>

class QWidget;
class TLapFile;
class TSetupForm;

// Owns what every sheet is made with and the sheets themselves (children of `owner`, kept to the end and deleted
// with this object, while what they were made with still exists).
// A slot's values live in the session (`Session::SlotSetup`); its sheet follows them through `SetupChanged`.
class SetupSheets
{
public:
    SetupSheets(const SetupSheetContext& context, QWidget* owner);
    ~SetupSheets();
    SetupSheets(const SetupSheets&) = delete;
    SetupSheets& operator=(const SetupSheets&) = delete;

    SetupSheetContext& Context() { return m_Context; }

    // The general sheet "SetupForm", made once among the start-up windows.
    TSetupForm* CreateGeneralSheet(QWidget* owner);
    TSetupForm* SetupForm() const { return m_General.data(); }
    // A slot's sheet; none before the slot's first open.
    TSetupForm* SetupForms(int slot) const;
    // The slot's sheet, made the first time it is needed.
    TSetupForm* EnsureSlotSheet(int slot);
    // The driver name box of a slot's sheet as it stands (empty while the slot has no sheet).
    QString SheetDriverName(int slot) const;

    // Fills the slot's sheet from the lap file's setup block (made first if need be), with the lap timer's
    // pages and the caption. An image without room for the block gives an empty sheet that says so.
    void LoadSetupFromLapFile(int slot, const TLapFile& lapFile);
    // Writes the slot's sheet into the lap file's image (the caller saves the file); nothing into an image
    // without room for it.
    void SaveSetupToLapFile(int slot, TLapFile& lapFile);
    // A closed slot's sheet is hidden, its values kept.
    void HideSetupSheet(int slot);
    // The "Setup" command: the selected slot's sheet, else the general one, shown modally.
    void SetupToolBtnClick();

private:
    SetupSheetContext m_Context;
    QWidget* m_Owner;
    QPointer<TSetupForm> m_General;
    std::array<QPointer<TSetupForm>, 3> m_Slots{};
    QObject m_Connections; // the notifier's connections end with this object
};
