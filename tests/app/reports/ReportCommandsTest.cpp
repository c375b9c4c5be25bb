// The report commands: enable rules, New saving into the reports folder without overwriting silently, Edit, Delete
// with the name escaped, and Preview and Print over the three data sets.
#include "app/reports/ReportCommands.h"
#include "platform/report/ReportTemplateFile.h"
#include "support/FakeReportDataSet.h"
#include "support/ReportTestSession.h"
#include "support/ScriptedMessageDialog.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// Stands in for the window around ReportCommands: records every state, list, picture and name
// request, and answers the name dialog and the designer from values the test queues.
class FakeReportHost : public ReportCommandsHost
{
public:
    std::vector<ReportCommandStates> states;
    QStringList shownNames;
    // Starts at -2, apart from the -1 and 0 the tests expect, so a list never shown stands out.
    int shownCurrent = -2;
    std::deque<QString> names; // answers of the name dialog
    QStringList askedWith; // the proposed names
    // Left empty, DesignReport returns false as a designer closed without saving would.
    std::function<bool(ReportEngine&, ReportDesignerHost&)> designer; // what the user does in the designer
    int previews = 0, prints = 0;
    std::vector<const ReportDataSet*> lastDataSets;
    QStringList unexpected; // messages given to the handler of unexpected errors
    ReportTemplate lastShown;

    void SetReportCommandStates(const ReportCommandStates& s) override { states.push_back(s); }
    void ShowReportList(const QStringList& n, int current) override
    {
        shownNames = n;
        shownCurrent = current;
    }
    bool DesignReport(ReportEngine& engine, ReportDesignerHost& saver) override
    {
        // Records the data sets handed to the designer, so a test can check that a new report is
        // designed over all three.
        lastDataSets = engine.DataSets();
        return designer ? designer(engine, saver) : false;
    }
    void ShowReport(const ReportEngine& engine) override
    {
        ++previews;
        lastDataSets = engine.DataSets();
        lastShown = engine.Template();
    }
    bool PrintReport(const ReportEngine& engine, QString*) override
    {
        ++prints;
        lastShown = engine.Template();
        return true;
    }
    void ShowUnexpectedError(const QString& message) override { unexpected << message; }
    QString AskReportName(const QString& proposed) override
    {
        askedWith << proposed;
        // With no queued answer the name dialog returns an empty string;
        // ACancelledNewSavesNothingAndKeepsTheChoice depends on this to save nothing.
        if (names.empty())
            return QString();
        const QString n = names.front();
        names.pop_front();
        return n;
    }
};

// The title is also the text of the one title band, so reading a file's title back shows which
// save reached it.
ReportTemplate Titled(const QString& title)
{
    ReportTemplate t;
    t.title = title;
    t.bands.push_back(ReportBandOf(ReportBandKind::Title, 10, {ReportText(title)}));
    return t;
}

struct Fixture
{
    QTemporaryDir dir;
    // The reports path ends in a slash because names are appended to it directly; the commands get
    // it through a lambda capturing this.
    QString reports = QDir(dir.path()).filePath("Reports") + "/";
    ReportTestSession t;
    ScriptedMessageDialog dialog;
    FakeReportHost host;
    ReportCommands commands{t.session, dialog, host, [this] { return reports; }, nullptr, nullptr};

    // Creates the Reports folder the commands save into and list from.
    Fixture() { QDir().mkpath(reports); }
    void Write(const QString& name, const ReportTemplate& report)
    {
        QString error;
        ASSERT_TRUE(SaveReportTemplate(reports + name, report, &error)) << error.toStdString();
    }
    QString TitleOf(const QString& name)
    {
        ReportTemplate r;
        QString error;
        // Returns the loaded title or, on failure, the error text, so a failed load shows up in
        // the comparison.
        return LoadReportTemplate(reports + name, &r, &error) ? r.title : error;
    }
};

TEST(ReportCommands, EnableRules)
{
    // The five fields of ReportCommandStates, all on or all off.
    const ReportCommandStates all{true, true, true, true, true};
    const ReportCommandStates none;
    EXPECT_EQ(EnabledReportCommandStates(all, 0, false), all) << "no slot open: nothing changes";
    EXPECT_EQ(EnabledReportCommandStates(none, 0, true), none);
    EXPECT_EQ(EnabledReportCommandStates(none, 1, true), all);
    // With no open slots the states pass through unchanged; with slots open and a report chosen
    // all five turn on; with none chosen only the third stays on.
    EXPECT_EQ(EnabledReportCommandStates(all, 2, false), (ReportCommandStates{false, false, true, false, false}));
}

TEST(ReportCommands, ChoosingAReportWhileNoSlotIsOpenKeepsPrintAndPreviewDisabled)
{
    Fixture f;
    f.Write("Race.fr3", Titled("Race"));
    // An empty name chooses nothing, so the list is shown with current -1.
    f.commands.LoadReportCombo("");
    EXPECT_EQ(f.host.shownNames, QStringList{"Race"});
    EXPECT_EQ(f.host.shownCurrent, -1);
    // Choosing a report while no slot is open leaves every command off; once slot 1 opens, the
    // same choice turns all five on.
    f.commands.ReportComboChange(0);
    EXPECT_EQ(f.commands.States(), ReportCommandStates());
    f.t.Open(1, MakeTestLapFile(0, {{4500}}));
    f.commands.ReportComboChange(0);
    EXPECT_EQ(f.commands.States(), (ReportCommandStates{true, true, true, true, true}));
    EXPECT_EQ(f.commands.SelectedReportName(), "Race");
    f.commands.DisableReportCommands();
    EXPECT_EQ(f.host.states.back(), ReportCommandStates());
}

TEST(ReportCommands, DeleteAsksWithTheNameEscapedAndDeletesTheFileOnYes)
{
    Fixture f;
    // The name holds <, >, a quote and &, so the question must show each as its HTML entity.
    const QString name = "Mine <b>\"&";
    f.Write(name + ".fr3", Titled("x"));
    f.Write("Other.fr3", Titled("y"));
    f.t.Open(1, MakeTestLapFile(0, {{4500}}));
    f.commands.LoadReportCombo(name);
    f.dialog.QueueAnswer(MessageResultNo);
    f.commands.DeleteReport();
    ASSERT_EQ(f.dialog.Calls().size(), 1u);
    const auto& call = f.dialog.Calls()[0];
    EXPECT_EQ(call.caption, "Delete Report...");
    EXPECT_EQ(call.picture, MessagePictureDelete);
    EXPECT_EQ(call.yesCaption, "Yes");
    EXPECT_EQ(call.noCaption, "No");
    EXPECT_EQ(call.htmlText,
              "Are you sure you want to permantly delete the report named \"Mine &lt;b&gt;&quot;&amp;\"?");
    EXPECT_TRUE(QFileInfo::exists(f.reports + name + ".fr3")) << "No keeps it";

    f.dialog.QueueAnswer(MessageResultYes);
    // On Yes only that file goes; the list is refilled without a current entry, and with no report
    // chosen Print turns off while New stays on.
    f.commands.DeleteReport();
    EXPECT_FALSE(QFileInfo::exists(f.reports + name + ".fr3"));
    EXPECT_TRUE(QFileInfo::exists(f.reports + "Other.fr3"));
    EXPECT_EQ(f.host.shownNames, QStringList{"Other"});
    EXPECT_EQ(f.host.shownCurrent, -1);
    EXPECT_FALSE(f.commands.States().print);
    EXPECT_TRUE(f.commands.States().newReport);
}

TEST(ReportCommands, NewSavesIntoTheReportsFolderAndNeverOverwritesSilently)
{
    Fixture f;
    f.Write("Race.fr3", Titled("old race"));
    f.t.Open(1, MakeTestLapFile(0, {{4500}}));
    f.commands.LoadReportCombo("Race");
    bool saved = false;
    // Checks the blank template and its provisional file name, then saves once; SaveReport's
    // result is what NewReport gets back.
    f.host.designer = [&](ReportEngine& engine, ReportDesignerHost& saver) {
        EXPECT_TRUE(engine.Template().bands.empty()) << "a new report starts empty";
        EXPECT_EQ(engine.FileName(), f.reports + "newreport.fr3");
        saved = saver.SaveReport(Titled("new one"), false);
        return saved;
    };
    // Asked for a name: an unusable one is refused; "Race" exists and the user says No; then "Qualifying".
    f.host.names = {"../escape", "Race", "Qualifying"};
    // One No is queued: "../escape" is refused with a message rather than a question, so this No
    // answers the question about "Race".
    f.dialog.QueueAnswer(MessageResultNo);
    f.commands.NewReport();
    EXPECT_TRUE(saved);
    // Each ask proposes the previous answer, starting from "newreport".
    EXPECT_EQ(f.host.askedWith, (QStringList{"newreport", "../escape", "Race"}));
    ASSERT_EQ(f.dialog.Calls().size(), 2u);
    EXPECT_TRUE(f.dialog.Calls()[0].htmlText.contains("cannot be used as a report name"));
    EXPECT_EQ(f.dialog.Calls()[1].htmlText, "A report named \"Race\" exists already. Do you want to replace it?");
    EXPECT_EQ(f.TitleOf("Race.fr3"), "old race");
    EXPECT_EQ(f.TitleOf("Qualifying.fr3"), "new one");
    // The provisional newreport.fr3 is never written to disk.
    EXPECT_FALSE(QFileInfo::exists(f.reports + "newreport.fr3"));
    EXPECT_EQ(f.host.shownNames, (QStringList{"Qualifying", "Race"}));
    // The refilled list is sorted, putting Qualifying at index 0, and it is chosen.
    EXPECT_EQ(f.host.shownCurrent, 0) << "the new report is chosen in the refilled list";
    EXPECT_EQ(f.host.lastDataSets.size(), 3u) << "the designer previews over the data sets";
}

TEST(ReportCommands, NewReplacesAReportOnlyWhenTheUserSaysYes)
{
    Fixture f;
    f.Write("race.fr3", Titled("old race"));
    f.commands.LoadReportCombo("");
    f.host.designer = [&](ReportEngine&, ReportDesignerHost& saver) { return saver.SaveReport(Titled("new"), false); };
    // "RACE" matches race.fr3 regardless of case, so Yes replaces that file in place instead of
    // adding a second one.
    f.host.names = {"RACE"};
    f.dialog.QueueAnswer(MessageResultYes);
    f.commands.NewReport();
    EXPECT_EQ(f.TitleOf("race.fr3"), "new") << "the file of that name in any case is the one replaced";
    EXPECT_EQ(QDir(f.reports).entryList({"*.fr3"}, QDir::Files), QStringList{"race.fr3"});
}

TEST(ReportCommands, ACancelledNewSavesNothingAndKeepsTheChoice)
{
    Fixture f;
    f.Write("Race.fr3", Titled("race"));
    f.commands.LoadReportCombo("Race");
    f.host.designer = [&](ReportEngine&, ReportDesignerHost& saver) { return saver.SaveReport(Titled("x"), false); };
    // No name is queued, so the save gets an empty answer, writes nothing and the choice stays on
    // Race.
    f.commands.NewReport();
    EXPECT_EQ(QDir(f.reports).entryList({"*.fr3"}, QDir::Files), QStringList{"Race.fr3"});
    EXPECT_EQ(f.commands.SelectedReportName(), "Race");
}

TEST(ReportCommands, EditSavesBackIntoItsOwnFileAndSaveAsAsksANewName)
{
    Fixture f;
    f.Write("Race.fr3", Titled("race"));
    f.commands.LoadReportCombo("Race");
    f.host.designer = [&](ReportEngine& engine, ReportDesignerHost& saver) {
        EXPECT_EQ(engine.Template().title, "race");
        // The first save, without asking, writes back into Race.fr3; the second asks for a name
        // once, proposed "Race", and the copy becomes the chosen report.
        return saver.SaveReport(Titled("race edited"), false) && saver.SaveReport(Titled("copy"), true);
    };
    f.host.names = {"Race copy"};
    f.commands.EditReport();
    EXPECT_EQ(f.TitleOf("Race.fr3"), "race edited");
    EXPECT_EQ(f.TitleOf("Race copy.fr3"), "copy");
    EXPECT_EQ(f.host.askedWith, QStringList{"Race"});
    EXPECT_EQ(f.commands.SelectedReportName(), "Race copy");
}

TEST(ReportCommands, PreviewAndPrintLoadTheChosenTemplateOverTheDataSets)
{
    Fixture f;
    f.Write("Race.fr3", Titled("race"));
    f.commands.LoadReportCombo("Race");
    // No slot is open yet, so preview shows nothing.
    f.commands.PreviewReport();
    EXPECT_EQ(f.host.previews, 0) << "no slot selected";
    f.t.Open(1, MakeTestLapFile(0, {{4500}, {4600}}));
    f.commands.PreviewReport();
    f.commands.PrintReport();
    EXPECT_EQ(f.host.previews, 1);
    EXPECT_EQ(f.host.prints, 1);
    EXPECT_EQ(f.host.lastShown.title, "race");
    ASSERT_EQ(f.host.lastDataSets.size(), 3u);
    // Data sets come in the order laps, setup, graphs: two lap records for two laps and one setup
    // record for one open slot.
    EXPECT_EQ(f.host.lastDataSets[0]->Name(), "LapDataSet");
    EXPECT_EQ(f.host.lastDataSets[0]->RecordCount(), 2);
    EXPECT_EQ(f.host.lastDataSets[1]->Name(), "SetupDataSet");
    EXPECT_EQ(f.host.lastDataSets[1]->RecordCount(), 1);
    EXPECT_EQ(f.host.lastDataSets[2]->Name(), "GraphDataSet");
}

// A template that cannot be loaded goes to the handler of unexpected errors, with the reason; nothing is shown.
TEST(ReportCommands, ATemplateOfAnotherFormatGoesToTheUnexpectedErrorHandlerAndNothingIsShown)
{
    Fixture f;
    // XML of another format under the .fr3 name: Preview and Edit each send the load error to the
    // unexpected-error handler with no dialog, so two messages, naming the root element found.
    ASSERT_TRUE(WriteFileBytes(f.reports + "Old.fr3", "<?xml version=\"1.0\"?><Report/>"));
    f.t.Open(1, MakeTestLapFile(0, {{4500}}));
    f.commands.LoadReportCombo("Old");
    f.commands.PreviewReport();
    f.commands.EditReport();
    EXPECT_EQ(f.host.previews, 0);
    EXPECT_TRUE(f.dialog.Calls().empty());
    ASSERT_EQ(f.host.unexpected.size(), 2);
    EXPECT_TRUE(f.host.unexpected[0].contains("not a report template of this program"))
        << f.host.unexpected[0].toStdString();
    EXPECT_TRUE(f.host.unexpected[0].contains("<Report>"));
}

} // namespace
