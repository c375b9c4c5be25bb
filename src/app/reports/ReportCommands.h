// The report commands of the main window: the report list, New, Edit, Delete, Preview and Print, and their enable
// rules, talking to the user through the message dialog and to the main window through `ReportCommandsHost`.
#pragma once

#include "app/reports/GraphDataSet.h"
#include "app/reports/LapDataSet.h"
#include "app/reports/ReportList.h"
#include "app/reports/SetupDataSet.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportEngine.h"

#include <QString>
#include <QStringList>

#include <functional>

class MessageDialog;
class Session;

struct ReportCommandStates
{
    bool print = false;
    bool preview = false;
    bool newReport = false;
    bool edit = false;
    bool del = false;

    bool operator==(const ReportCommandStates&) const = default;
};

// The states after `EnableReportCommands`: unchanged while no slot is open; else Print, Preview, Edit and Delete
// exactly when a report is chosen, and New.
ReportCommandStates EnabledReportCommandStates(const ReportCommandStates& current, int openDriverCount,
                                               bool reportChosen);

// The text of the Delete question for a report name (escaped, since the dialog shows HTML).
QString DeleteReportQuestion(const QString& reportName);

// What the report commands need of the main window. All user-interface services; no data.
class ReportCommandsHost
{
public:
    virtual ~ReportCommandsHost() = default;
    // Print, Preview, New, Edit and Delete ("PrintBarBtn", "PreviewBarBtn", "NewReportBarBtn", "EditReportBarBtn",
    // "DelReportBarBtn") enabled as given.
    virtual void SetReportCommandStates(const ReportCommandStates& states) = 0;
    // "ReportCombo" filled with `names`, entry `current` shown (-1: no text).
    virtual void ShowReportList(const QStringList& names, int current) = 0;
    // The designer, modal over the main window: `engine.DesignReport(window, saver)`.
    virtual bool DesignReport(ReportEngine& engine, ReportDesignerHost& saver) = 0;
    // The preview, modal: `engine.ShowReport(window)`.
    virtual void ShowReport(const ReportEngine& engine) = 0;
    // The print dialog and the print: `engine.Print(window, error)`.
    virtual bool PrintReport(const ReportEngine& engine, QString* error) = 0;
    // Asks for a report name, `proposed` filled in; empty when cancelled.
    virtual QString AskReportName(const QString& proposed) = 0;
    // A template that cannot be loaded: the application's handler of unexpected errors (tray balloon, error log).
    virtual void ShowUnexpectedError(const QString& message) = 0;
};

class ReportCommands : private ReportDesignerHost
{
public:
    // `reportsFolder` gives the reports folder (ending in "/") each time it is needed. `pictures` and `sheets` may be
    // none until the windows behind them exist.
    ReportCommands(Session& session, MessageDialog& dialog, ReportCommandsHost& host,
                   std::function<QString()> reportsFolder, ReportPictureProvider* pictures,
                   const SetupSheetTexts* sheets);

    // LoadReportCombo: the list filled from the reports folder with `name` chosen.
    void LoadReportCombo(const QString& name);
    // ReportComboChange: the user chose entry `index`.
    void ReportComboChange(int index);
    void EnableReportCommands();
    void DisableReportCommands();

    void NewReport();
    void EditReport();
    void DeleteReport();
    void PreviewReport();
    void PrintReport();

    const ReportList& List() const { return m_List; }
    // The chosen report's name, kept in "Trelvik.ini" (section "Report", key "Selected").
    QString SelectedReportName() const { return m_List.CurrentName(); }
    const ReportEngine& Engine() const { return m_Engine; }
    const ReportCommandStates& States() const { return m_States; }

private:
    bool SaveReport(const ReportTemplate& report, bool saveAs) override;
    void SetStates(const ReportCommandStates& states);
    void ShowList();
    // The data sets given to the engine for a preview, print or design.
    void GiveDataSets();
    // The chosen report loaded; false (and the user told why) when it cannot be.
    bool LoadChosen();
    void Error(const QString& caption, const QString& text);

    Session& m_Session;
    MessageDialog& m_Dialog;
    ReportCommandsHost& m_Host;
    std::function<QString()> m_ReportsFolder;
    LapDataSet m_LapData;
    SetupDataSet m_SetupData;
    GraphDataSet m_GraphData;
    ReportEngine m_Engine;
    ReportList m_List;
    ReportCommandStates m_States;
    bool m_Unnamed = false; // the designer's report has not been saved under a name of its own yet
};
