// The spreadsheet export commands in the main window: "Lap Timing" and "Logged Data" with the status bar's progress;
// the commands are held off while the logged-data export lets the window's events run between laps.
#include "app/MainFormReports.h"

#include "app/CommandHold.h"
#include "app/LapsRollOutPanel.h"
#include "app/Notices.h"
#include "app/StatusBar.h"
#include "app/export/SpreadsheetExportCommands.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"

#include <QCoreApplication>
#include <QProgressBar>

void TMainForm::Reports::BuildExports()
{
    m_Exports = std::make_unique<SpreadsheetExportCommands>(*m_Form.m_Session, *m_Form.m_Context.fileDialog,
                                                            *m_Form.m_Context.dialog, *m_Form.m_StatusBar);
    m_Exports->progress = [this](int lap, int lastLap) { ExportProgress(lap, lastLap); };
    CommandBar& bar = *m_Form.m_Ribbon;
    bar.SetHandler(Cmd::ExportTimingToolBtn, [this] { ExportTimingToolBtnClick(); });
    bar.SetHandler(Cmd::ExportLoggedDataToolBtn, [this] { ExportLoggedDataToolBtnClick(); });
    // "Lap Data" and "Split Data" stay disabled and do nothing.
    bar.SetHandler(Cmd::ExportLapDataToolBtn, [] {});
    bar.SetHandler(Cmd::ExportSplitDataToolBtn, [] {});
    // The graph pop-up's "Export to Excel" says that it is not available, as it always has.
    bar.SetHandler(Cmd::dxBarButton43, [this] { NotImplemented(*m_Form.m_Context.dialog); });
}

void TMainForm::Reports::ExportTimingToolBtnClick()
{
    if (!m_Exporting)
        m_Exports->ExportTiming();
}

void TMainForm::Reports::ExportLoggedDataToolBtnClick()
{
    if (m_Exporting)
        return;
    // Between laps the window's events run (it stays drawn and shows the progress), but no command may run then:
    // closing or reopening the slot being read, or a second export, would pull its laps away under it. User input
    // waits, every command and the slot controls are disabled, and the one-second poll rests until the export ends.
    struct Running
    {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(m_Exporting);
    {
        const ScopedCommandHold hold(
            *m_Form.m_Ribbon, {m_Form.m_LapsPanel->Frame(), m_Form.m_LapsPanel, m_Form.m_StatusBar->DriverPanel()},
            m_Form.m_Timer1Sec);
        m_Exports->ExportLoggedData();
    }
    m_Form.m_StatusBar->HideProgressItem();
}

void TMainForm::Reports::ExportProgress(int lap, int lastLap)
{
    QProgressBar* item = m_Form.m_StatusBar->ProgressItem();
    if (item->isHidden())
        m_Form.m_StatusBar->ShowProgressItem();
    item->setRange(0, std::max(1, lastLap));
    item->setValue(lap);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
