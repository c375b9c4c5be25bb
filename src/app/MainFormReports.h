// The main window's side of reports, spreadsheet exports and copies: the report list and commands, the windows'
// pictures for reports, the export commands with their progress, and "Copy".
#pragma once

#include "app/MainForm.h"
#include "app/reports/ReportCommands.h"
#include "app/reports/ReportPictureProvider.h"
#include "app/reports/SetupSheetControlTexts.h"

#include <QString>

#include <memory>

class Chart;
class QComboBox;
class SpreadsheetExportCommands;
struct TrelvikSettings;

class TMainForm::Reports : public ReportCommandsHost, public ReportPictureProvider
{
public:
    explicit Reports(TMainForm& form);
    ~Reports() override;
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    // The report commands and "ReportCombo" (MainFormReports.cpp).
    ReportCommands& Commands() { return *m_Commands; }
    QComboBox* ReportCombo() const { return m_Combo; }
    // The slot rules' verdict: the report commands enabled by their own rules, or all disabled.
    void ApplyReportCommands(bool enabled);
    // The chosen report from "Trelvik.ini" ("Report", "Selected"), and back.
    void ApplySettings(const TrelvikSettings& settings);
    void GatherSettings(TrelvikSettings& settings) const;

    // ReportCommandsHost.
    void SetReportCommandStates(const ReportCommandStates& states) override;
    void ShowReportList(const QStringList& names, int current) override;
    bool DesignReport(ReportEngine& engine, ReportDesignerHost& saver) override;
    void ShowReport(const ReportEngine& engine) override;
    bool PrintReport(const ReportEngine& engine, QString* error) override;
    QString AskReportName(const QString& proposed) override;
    void ShowUnexpectedError(const QString& message) override;

    // ReportPictureProvider (MainFormPictures.cpp): the open window's chart at the picture's size.
    QImage ReportPicture(const ReportPictureRequest& request) override;

    // "Copy" and the graph pop-up's "Copy to Clipboard" (MainFormCopy.cpp).
    void CopyClipboardToolBtnClick();
    void CopyGraphToClipboard();

    // "Lap Timing" and "Logged Data" (MainFormExports.cpp). The logged-data export lets the window's events run
    // between laps, so the main window's commands are held off while it runs and the window does not close.
    void ExportTimingToolBtnClick();
    void ExportLoggedDataToolBtnClick();
    bool ExportRunning() const { return m_Exporting; }

private:
    void BuildReportCommands();
    void BuildExports();
    void BuildCopy();
    // The graph window of a window channel, none while it is closed.
    Chart* GraphChart(int channel) const;
    QImage GraphPicture(int channel, QSize size) const;
    QImage TrackMapPicture(QSize size) const;
    QImage TrackScalePicture(QSize size) const;
    QImage ChartWindowPicture(int number, QSize size) const;
    // The export's progress: the status bar's progress item at `lap` of `lastLap`, the window's events run.
    void ExportProgress(int lap, int lastLap);

    TMainForm& m_Form;
    SetupSheetControlTexts m_SheetTexts;
    std::unique_ptr<ReportCommands> m_Commands;
    std::unique_ptr<SpreadsheetExportCommands> m_Exports;
    QComboBox* m_Combo = nullptr; // in the command bar
    bool m_Exporting = false;
};
