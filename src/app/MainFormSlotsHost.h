// What the driver slots and lap lists ask of the main window: laps panel, driver bar, commands, pending windows.
#pragma once

#include "app/DriverSlots.h"
#include "app/LapListWidget.h"
#include "app/MainForm.h"
#include "app/MainFormCompare.h"
#include "app/MainFormReports.h"
#include "app/MainFormTracks.h"
#include "app/PendingFeatures.h"
#include "app/StatusBar.h"
#include "library/setup/SetupSheets.h"
#include "platform/ColourScheme.h"
#include "platform/CommandBar.h"
#include "platform/PlainText.h"

#include "app/LapsRollOutPanel.h"
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QToolButton>

// What the driver slots and the lap lists ask of the main window; the steps of windows not built yet go to
// the pending features.
class TMainForm::SlotsHost : public DriverSlotsHost, public LapListHost
{
public:
    // The host keeps references to the main window and the pending features, so both must outlive
    // it.
    SlotsHost(TMainForm& form, PendingFeatures& pending) : m_Form(form), m_Pending(pending) {}

    void SetWaitCursor(bool wait) override
    {
        // Override cursors stack in Qt; a release with no override cursor in force is ignored
        // here.
        if (wait)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    void SetFileLabel(int slot, const QString& text, const QString& hint, uint32_t color) override
    {
        if (QLabel* label = m_Form.DriverFileLabel(slot)) {
            label->setText(text);
            label->setToolTip(PlainToolTip(hint));
            // The colour arrives as a Windows colour value and becomes a style sheet text colour,
            // so the label's text takes it.
            label->setStyleSheet(QStringLiteral("color: %1").arg(FromWindowsColour(color).name()));
        }
    }
    void PressDriverButton(int slot) override
    {
        // Exactly the button of the given slot ends checked; a slot outside 1 to 3 leaves all
        // three unchecked.
        for (int n = 1; n <= 3; ++n)
            if (QToolButton* button = m_Form.DriverNameButton(n))
                button->setChecked(n == slot);
    }
    void SetLapsPanelWidth(int width, bool rollIn) override
    {
        // The column count follows the width: a width at or above LapsPanelWidth3 shows three
        // columns, one at or above LapsPanelWidth2 shows two, and anything narrower shows one.
        m_Form.ShowLapListColumns(width >= LapsPanelWidth3 ? 3 : width >= LapsPanelWidth2 ? 2 : 1);
        // The open width is set before any roll-in, so the panel opens at the new width next time.
        m_Form.LapsPanel()->SetOpenWidth(width);
        if (rollIn)
            m_Form.LapsPanel()->RollIn(); // a pinned panel stays out
    }
    void DocumentChanged(const QString& documentName, const QString& fileName, bool addToRecent) override
    {
        m_Form.Ribbon()->SetDocumentName(documentName);
        if (addToRecent)
            m_Form.Ribbon()->AddRecentFile(fileName);
    }
    void ApplyCommandState(const CommandState& state) override
    {
        // Most names are ribbon commands; the rest are controls of the window itself (the laps panel's buttons).
        for (const auto& [name, on] : state.enabled) {
            // Each name is looked up in a fixed order: ribbon command, then the track windows,
            // then a control of the window. A name nobody owns is dropped, apart from the debug
            // check in Control.
            if (m_Form.Ribbon()->HasCommand(name))
                m_Form.Ribbon()->SetEnabled(name, on);
            else if (m_Form.m_Tracks && m_Form.m_Tracks->ApplyCommand(name, on))
                continue;
            else if (QWidget* control = Control(name))
                control->setEnabled(on);
        }
        for (const auto& [name, on] : state.visible) {
            // The visible list goes to the comparison windows where the enabled list went to the
            // track windows.
            if (m_Form.Ribbon()->HasCommand(name))
                m_Form.Ribbon()->SetVisible(name, on);
            else if (m_Form.m_Compare && m_Form.m_Compare->ApplyVisible(name, on))
                continue;
            else if (QWidget* control = Control(name))
                control->setVisible(on);
        }
    }
    void ApplyChannelCommands(const ChannelCommandResult& result) override
    {
        // The document name is cleared even when the result does not apply; when it applies, the
        // name is set again just below.
        if (result.clearDocumentName)
            m_Form.Ribbon()->SetDocumentName(QString());
        if (!result.applies)
            return;
        m_Form.Ribbon()->SetDocumentName(result.documentName);
        ApplyCommandState(result.main);
        // The track map takes its own channel commands only while the track windows exist.
        if (m_Form.m_Tracks)
            m_Form.m_Tracks->ApplyMapChannelCommands(result.trackMap);
    }
    void ApplyDriverInfo(int slot, const DriverInfoCaptions& captions) override
    {
        // The buttons are kept in arrays of three indexed from slot 1, so any other slot is
        // ignored rather than read out of range.
        if (slot < 1 || slot > 3)
            return;
        m_Form.m_DriverNameButtons[slot - 1]->setText(captions.name);
        m_Form.m_DriverLapButtons[slot - 1]->setText(captions.lap);
        m_Form.m_DriverBestButtons[slot - 1]->setText(captions.best);
        // The captions are set before the buttons show, so no button appears with an old text.
        for (QToolButton* b : {m_Form.m_DriverNameButtons[slot - 1], m_Form.m_DriverLapButtons[slot - 1],
                               m_Form.m_DriverBestButtons[slot - 1]})
            b->setVisible(true);
        // The slot's close commands are applied after its captions, through the same ribbon, track
        // and control order as ApplyCommandState.
        ApplyCommandState(captions.closeCommands);
        if (m_Form.m_Tracks)
            m_Form.m_Tracks->ApplyCommand(captions.useDriverCommand, true);
    }
    void ClearDriverCaptions(int slot) override
    {
        if (slot < 1 || slot > 3)
            return;
        // Clearing empties and hides all three buttons of the slot, the reverse of
        // ApplyDriverInfo.
        for (QToolButton* b : {m_Form.m_DriverNameButtons[slot - 1], m_Form.m_DriverLapButtons[slot - 1],
                               m_Form.m_DriverBestButtons[slot - 1]}) {
            b->setText(QString());
            b->setVisible(false);
        }
    }
    void ShowDriverLap(int slot, uint16_t lap) override
    {
        if (QToolButton* b = m_Form.DriverLapButton(slot))
            b->setText(DriverLapCaption(lap));
    }
    void ListChanged(int slot) override
    {
        if (LapListWidget* list = m_Form.LapList(slot))
            list->Refresh();
    }
    bool SlotEmpty(int slot) const override
    {
        const QLabel* label = m_Form.DriverFileLabel(slot);
        // A slot with no file label, or one that shows the no-file text, counts as empty, so the
        // label text decides this.
        return !label || label->text() == NoFileText();
    }
    void OpenLapsPopup(int slot) override;
    void EndCtrlPan() override;
    // Locking stops painting of the driver panel, and unlocking lets it paint again; calls do not
    // nest.
    void LockDriverBar(bool lock) override { m_Form.Status()->DriverPanel()->setUpdatesEnabled(!lock); }
    void ApplyReportCommands(bool enabled) override
    {
        if (m_Form.m_Reports)
            m_Form.m_Reports->ApplyReportCommands(enabled);
    }
    void SetLapSpinEdit(int lap) override { m_Form.SetLapSpinEdit(lap); }
    void ShowLapNavigation() override { m_Form.ShowLapNavigation(); }
    void HideLapNavigation() override { m_Form.HideLapNavigation(); }
    bool LapNavigationShown() const override { return m_Form.LapNavigationShown(); }
    void ScrollTablesToLap(int slot, uint16_t lap) override;
    void DistributionChartLap(int slot, uint16_t lap) override;
    void UpdateCompareLapList(int slot, const TLapFile& lapFile) override
    {
        if (m_Form.m_Compare)
            m_Form.m_Compare->UpdateCompareLapList(slot, lapFile);
    }
    void LoadSetupFromLapFile(int slot, TLapFile& lapFile) override
    {
        // Setup sheets are loaded from and saved to the lap file through the window's setup
        // sheets, per slot.
        m_Form.Setups().LoadSetupFromLapFile(slot, lapFile);
    }
    void SaveSetupToLapFile(int slot, TLapFile& lapFile) override { m_Form.Setups().SaveSetupToLapFile(slot, lapFile); }
    void HideSetupSheet(int slot) override { m_Form.Setups().HideSetupSheet(slot); }
    void LoadGfcIntoTrackManager(const QString& fileName) override
    {
        if (m_Form.m_Tracks)
            m_Form.m_Tracks->LoadGfcFile(fileName);
    }

private:
    // The window's own control of that name; none for a control of a window not built yet. Any other name
    // is a fault of the command rules, which stops a debug build.
    QWidget* Control(const QString& name) const
    {
        // findChild searches all descendants by object name, so a command name must match a
        // control's object name.
        QWidget* control = m_Form.findChild<QWidget*>(name);
#ifndef NDEBUG
        // The check exists only in debug builds; a release build returns null for an unknown name
        // and the caller skips it.
        if (!control && !PendingFeatures::OwnsControl(name))
            qFatal("Unknown command or control \"%s\"", qPrintable(name));
#endif
        return control;
    }

    TMainForm& m_Form;
    PendingFeatures& m_Pending;
};
