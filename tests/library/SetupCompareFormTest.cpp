// Tests of the setup comparison window over a session without the main window: scheme colours, the pop-up, hiding.
#include "SetupWindowFixture.h"

#include "library/setup/SetupCompareForm.h"
#include "library/setup/SetupForm.h"
#include "library/setup/SetupSheets.h"
#include "library/setup/SetupTemplate.h"
#include "model/lapfile/LapFile.h"
#include "platform/ColourScheme.h"
#include "support/LapImageBuilder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class RecordingCompareHost : public SetupCompareHost
{
public:
    QString scheme = QStringLiteral("Blue");
    std::vector<QPoint> popups;
    int hidden = 0;
    QString ColourSchemeName() const override { return scheme; }
    QString PanelStyleName() const override { return scheme; }
    void OpenSetupComparePopup(const QPoint& globalPos) override { popups.push_back(globalPos); }
    void SetupCompareHidden() override { ++hidden; }
};

struct SetupCompareFormTest : SetupWindowFixture, ::testing::Test
{
    SetupSheets sheets{context, &owner};
    RecordingCompareHost compareHost;
    TSetupCompareForm form{&owner, session, sheets, compareHost};
};

} // namespace

TEST_F(SetupCompareFormTest, GridTakesTheSchemesColoursAtEachRebuild)
{
    compareHost.scheme = "Black";
    form.UpdateTable();
    QTreeWidget* grid = form.AdvGrid();
    EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(grid->palette().color(QPalette::Text), QColor(Qt::white));
    compareHost.scheme = "Silver";
    form.UpdateTable();
    EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(grid->palette().color(QPalette::Text), QColor(Qt::black));
    // Group headers span the row in bold with the scheme's header text colour; rows are centred.
    const QTreeWidgetItem* race = grid->topLevelItem(0);
    EXPECT_TRUE(race->isFirstColumnSpanned());
    EXPECT_TRUE(race->font(0).bold());
    EXPECT_EQ(race->foreground(0).color(), QColor(Qt::white));
    EXPECT_TRUE(race->child(0)->font(0).bold());
    EXPECT_EQ(race->child(0)->textAlignment(0), int(Qt::AlignCenter));
}

TEST_F(SetupCompareFormTest, RightClickOpensTheHostedMenuAndHidingReleasesTheCommand)
{
    form.UpdateTable();
    form.show();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(110, 210));
    QApplication::sendEvent(form.AdvGrid()->viewport(), &menu);
    ASSERT_EQ(compareHost.popups.size(), 1u);
    EXPECT_EQ(compareHost.popups[0], QPoint(110, 210));
    EXPECT_EQ(compareHost.hidden, 0);
    form.hide();
    EXPECT_EQ(compareHost.hidden, 1);
}

// The group bars and row labels are the general sheet's, as the language gave them to it: a Danish sheet's
// "Spidsning [mm]:" row reads "Spidsning [mm]" in the comparison; the other captions read as the sheet shows them.
TEST_F(SetupCompareFormTest, GroupBarsAndRowLabelsAreTheGeneralSheetsCaptions)
{
    TSetupForm* general = sheets.CreateGeneralSheet(&owner);
    ASSERT_NE(general, nullptr);
    auto* toePanel = general->findChild<QGroupBox*>(QStringLiteral("ToePanel"));
    auto* toeLabel = general->findChild<QLabel*>(QStringLiteral("ToeInEditLabel"));
    auto* racePanel = general->findChild<QGroupBox*>(QStringLiteral("RacePanel"));
    ASSERT_TRUE(toePanel && toeLabel && racePanel);
    toePanel->setTitle(QStringLiteral("Spidsning"));
    toeLabel->setText(QStringLiteral("Spidsning [mm]:"));
    racePanel->setTitle(QStringLiteral("L\u00f8b && heat"));
    form.UpdateTable();
    QTreeWidget* grid = form.AdvGrid();
    QStringList groups;
    const QTreeWidgetItem* toe = nullptr;
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        groups << grid->topLevelItem(i)->text(0);
        if (grid->topLevelItem(i)->text(0) == "Spidsning")
            toe = grid->topLevelItem(i);
    }
    ASSERT_NE(toe, nullptr) << groups.join(", ").toStdString();
    ASSERT_GT(toe->childCount(), 0);
    EXPECT_EQ(toe->child(0)->text(0), "Spidsning [mm]");
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QString::fromUtf8("L\u00f8b & heat"));
    EXPECT_TRUE(groups.contains("Weather")) << groups.join(", ").toStdString();
}

TEST_F(SetupCompareFormTest, WidthsAreSpreadOverTheGrid)
{
    form.resize(800, 600);
    form.UpdateTable();
    form.show();
    QTreeWidget* grid = form.AdvGrid();
    ASSERT_EQ(grid->columnCount(), 1); // no open slot: the parameter column alone
    // The free width goes to the column: it fills the grid but for the margin kept for the scroll bar.
    EXPECT_GT(grid->columnWidth(0), grid->width() - 60);
    EXPECT_LE(grid->columnWidth(0), grid->width());
}

TEST_F(SetupCompareFormTest, TemplateLoadedIntoASheetShowsAtTheRebuild)
{
    // Two open slots, each sheet filled from its lap file.
    for (int slot = 1; slot <= 2; ++slot) {
        LapImageBuilder b(327680);
        b.AddLap(LapImageBuilder::MakeLap(30, 100.0, 1000, 1, 0));
        session.RenewSlotObjects(slot);
        ASSERT_TRUE(session.DriverLapFile(slot)->LoadImage(b.Build()));
        session.Slot(slot)->Open = true;
        session.RecomputeOpenDriverCount();
        sheets.LoadSetupFromLapFile(slot, *session.DriverLapFile(slot));
    }
    KartSetupData saved;
    saved.SetCombo(SetupFieldId::ChassisCombo, "Tonykart");
    saved.toeIn = 3;
    const QString file = Folder("Setup") + "rain.set";
    ASSERT_TRUE(SetupTemplate::Save(file, saved, {"Bottom"}));

    // The sheet loads the template as its "Load Template" does; the comparison is rebuilt before any "OK".
    ASSERT_TRUE(sheets.SetupForms(2)->LoadSetup(file));
    form.UpdateTable();
    const SetupCompareGroup* kart = nullptr;
    const SetupCompareGroup* toe = nullptr;
    for (const SetupCompareGroup& g : form.Table().groups) {
        if (g.panel == "KartPanel")
            kart = &g;
        if (g.panel == "ToePanel")
            toe = &g;
    }
    ASSERT_NE(kart, nullptr);
    ASSERT_NE(toe, nullptr);
    EXPECT_EQ(kart->rows[0].values, (QStringList{"", "Tonykart"}));
    EXPECT_EQ(toe->rows[0].values, (QStringList{"0", "3"}));
}
