// Tests of the setup sheet window offscreen: controls from the field table, values in and out, templates, buttons,
// camber, the driver name box, the caption, the lap-timer pages and the list rich text.
#include "library/setup/SetupForm.h"
#include "SetupWindowFixture.h"
#include "library/driver/DriverFile.h"
#include "library/setup/SetupListHtml.h"
#include "library/setup/SetupTemplate.h"
#include "model/lapfile/LapFile.h"
#include "model/setup/LaptimerPageTexts.h"
#include "model/setup/SetupFields.h"
#include "platform/IniFile.h"
#include "support/KartSetupPrinter.h"
#include "support/LapImageBuilder.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Every value set: texts that differ by field, a time with milliseconds, camber and toe-in off their defaults.
KartSetupData FilledSheet()
{
    KartSetupData d;
    int i = 0;
    for (const SetupField& field : SetupFields())
        if (field.kind == SetupFieldKind::Combo)
            d.SetCombo(field.id, QStringLiteral("%1 %2").arg(QLatin1String(field.name).left(6)).arg(++i));
    d.toeIn = -7;
    d.date = QDate(2023, 8, 19);
    d.time = QTime(9, 41, 7, 250);
    d.camberTop = 3;
    d.camberBottom = 8;
    d.notes = "Dry track\nNew tyres";
    d.engineComment = "Rebuilt";
    return d;
}

struct SetupFormTest : ::testing::Test, SetupWindowFixture
{
    std::map<int, QString> sheetNames; // the other slots' driver name boxes as the caption sees them
    std::unique_ptr<TSetupForm> Sheet(int slot)
    {
        return std::make_unique<TSetupForm>(&owner, context, slot, [this](int n) { return sheetNames[n]; });
    }
    void Type(QComboBox* combo, const QString& text)
    {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
    }
};

TEST_F(SetupFormTest, ControlsFollowTheFieldTable)
{
    auto sheet = Sheet(1);
    QStringList pages;
    for (int i = 0; i < sheet->AdvOfficePager1->count(); ++i)
        pages << sheet->AdvOfficePager1->tabText(i);
    EXPECT_EQ(pages, (QStringList{"Race", "Memo", "Front", "Rear", "Engine", "Splits", "Laptimer", "Counters"}));
    for (const SetupField& field : SetupFields()) {
        QWidget* control = sheet->findChild<QWidget*>(QLatin1String(field.name));
        ASSERT_NE(control, nullptr) << field.name;
        // Each value stands in its panel, on its page.
        EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(field.panel)) << field.name;
        EXPECT_EQ(
            sheet->AdvOfficePager1->tabText(sheet->AdvOfficePager1->indexOf(control->parentWidget()->parentWidget())),
            pages[int(field.page)])
            << field.name;
        if (field.kind == SetupFieldKind::Combo) {
            // A caption label and the box share the row tag; the box takes the entry length.
            auto* label = sheet->findChild<QLabel*>(QLatin1String(field.name) + "Label");
            ASSERT_NE(label, nullptr) << field.name;
            EXPECT_EQ(label->text(), QLatin1String(field.caption));
            EXPECT_EQ(label->property("tag").toInt(), field.tag);
            EXPECT_EQ(control->property("tag").toInt(), field.tag);
            EXPECT_EQ(static_cast<QComboBox*>(control)->lineEdit()->maxLength(), field.entryLength) << field.name;
            EXPECT_EQ(sheet->Combo(field.id), control);
        }
    }
    EXPECT_EQ(sheet->ToeInEdit->minimum(), -20);
    EXPECT_EQ(sheet->ToeInEdit->maximum(), 20);
}

TEST_F(SetupFormTest, ValuesGoInAndComeOutWhole)
{
    auto sheet = Sheet(1);
    const KartSetupData filled = FilledSheet();
    sheet->SetData(filled);
    EXPECT_EQ(sheet->Data(), filled);
    EXPECT_EQ(sheet->CamberTopIndex(), 3);
    EXPECT_EQ(sheet->CamberBottomIndex(), 8);
    // A time edited in the box loses the milliseconds it no longer shows.
    sheet->TimeEdit->setTime(QTime(10, 0, 0));
    EXPECT_EQ(sheet->Data().time, QTime(10, 0, 0));
    // Out-of-range values are shown as the sheet can show them.
    KartSetupData odd;
    odd.camberTop = 12;
    odd.camberBottom = -1;
    odd.toeIn = 35;
    sheet->SetData(odd);
    EXPECT_EQ(sheet->Data().camberTop, 0);
    EXPECT_EQ(sheet->Data().camberBottom, 0);
    EXPECT_EQ(sheet->Data().toeIn, 20);
}

TEST_F(SetupFormTest, TextsLongerThanTheirEntryLengthStayWhole)
{
    // Texts as long as the block stores them (wider than the box takes by typing), and one at the box's own limit.
    struct Case
    {
        SetupFieldId id;
        int length; // characters
    };
    const Case cases[] = {{SetupFieldId::ChassisCombo, 25},
                          {SetupFieldId::WeatherCombo, 20},
                          {SetupFieldId::WindDirCombo, 25},
                          {SetupFieldId::TopExcCombo, 15}};
    auto sheet = Sheet(1);
    KartSetupData stored = FilledSheet();
    for (const Case& c : cases)
        stored.SetCombo(c.id, QString(c.length - 1, QLatin1Char('a' + int(c.id) % 26)) + QLatin1Char('Z'));
    sheet->SetData(stored);
    for (const Case& c : cases) {
        EXPECT_EQ(sheet->Combo(c.id)->currentText(), stored.Combo(c.id)) << SetupFieldName(c.id).toStdString();
        EXPECT_EQ(sheet->Combo(c.id)->lineEdit()->maxLength(), c.length) << SetupFieldName(c.id).toStdString();
    }
    EXPECT_EQ(sheet->Data(), stored);
    // A shorter text afterwards gives the box its own entry length back.
    sheet->SetData(FilledSheet());
    EXPECT_EQ(sheet->Combo(SetupFieldId::ChassisCombo)->lineEdit()->maxLength(), 15);
    EXPECT_EQ(sheet->Data(), FilledSheet());
}

TEST_F(SetupFormTest, CamberPicturesCycleThroughTheNineAndAnyButtonAdvances)
{
    auto sheet = Sheet(1);
    KartSetupData d;
    d.camberTop = 7;
    sheet->SetData(d);
    QTest::mouseClick(sheet->CamberTop, Qt::LeftButton);
    EXPECT_EQ(sheet->CamberTopIndex(), 8);
    QTest::mouseClick(sheet->CamberTop, Qt::RightButton);
    EXPECT_EQ(sheet->CamberTopIndex(), 0);
    QTest::mouseClick(sheet->CamberBottom, Qt::MiddleButton);
    EXPECT_EQ(sheet->CamberBottomIndex(), 1);
    EXPECT_EQ(sheet->CamberTopIndex(), 0);
    // Each picture differs from the next.
    sheet->SetData(KartSetupData());
    const QImage first = sheet->CamberTop->pixmap().toImage();
    sheet->CamberTopMouseDown();
    EXPECT_NE(sheet->CamberTop->pixmap().toImage(), first);
}

TEST_F(SetupFormTest, ClearAsksFirstAndKeepsTheDateAndTime)
{
    auto sheet = Sheet(1);
    const KartSetupData filled = FilledSheet();
    sheet->SetData(filled);
    dialog.QueueAnswer(MessageResultNo);
    QTest::mouseClick(sheet->ClearAllBtn, Qt::LeftButton);
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].caption, "Clear Setup");
    EXPECT_EQ(dialog.Calls()[0].htmlText, "Are you sure you want to clear all settings?");
    EXPECT_EQ(dialog.Calls()[0].picture, 4);
    EXPECT_EQ(sheet->Data(), filled);
    dialog.QueueAnswer(MessageResultYes);
    QTest::mouseClick(sheet->ClearAllBtn, Qt::LeftButton);
    KartSetupData expected;
    expected.date = filled.date;
    expected.time = filled.time;
    expected.toeInEmpty = true;
    EXPECT_EQ(sheet->Data(), expected);
}

// A cleared sheet's toe-in box shows no text (its value counts as 0); a step or a typed number fills it again,
// and a value shown from a file or template fills it too.
TEST_F(SetupFormTest, ClearedToeInShowsNoTextUntilAValueIsGiven)
{
    auto sheet = Sheet(1);
    sheet->SetData(FilledSheet());
    sheet->ClearSetup();
    EXPECT_EQ(sheet->ToeInEdit->text(), QString());
    EXPECT_EQ(sheet->Data().toeIn, 0);
    EXPECT_TRUE(sheet->Data().toeInEmpty);
    sheet->ToeInEdit->stepBy(1);
    EXPECT_EQ(sheet->ToeInEdit->text(), QStringLiteral("1"));
    EXPECT_FALSE(sheet->Data().toeInEmpty);
    sheet->ClearSetup();
    sheet->ToeInEdit->setFocus();
    QTest::keyClicks(sheet->ToeInEdit, QStringLiteral("-5"));
    EXPECT_EQ(sheet->Data().toeIn, -5);
    EXPECT_FALSE(sheet->Data().toeInEmpty);
    sheet->ClearSetup();
    sheet->SetData(FilledSheet());
    EXPECT_EQ(sheet->ToeInEdit->text(), QStringLiteral("-7"));
}

TEST_F(SetupFormTest, TemplatesSaveAndLoadThroughTheirDialogs)
{
    auto sheet = Sheet(1);
    host.camberBottomKeys = {"Unten"}; // a German interface writes and reads its own word
    sheet->SetData(FilledSheet());
    // Save: the dialog starts at the Setup folder with "defaultsetup.set"; a name without extension gets ".set".
    files.QueueAnswer(context.folders.setup + "race");
    sheet->SaveBtnClick();
    ASSERT_EQ(files.Requests().size(), 1u);
    EXPECT_EQ(files.Requests()[0].title, "Save Setup file");
    EXPECT_EQ(files.Requests()[0].filter, "Setup files (*.set)|*.set|All files (*.*)|*.*");
    EXPECT_EQ(files.Requests()[0].startFile, context.folders.setup + "defaultsetup.set");
    const QString saved = context.folders.setup + "race.set";
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(IniFile(saved).ReadInteger("Camber", "Unten", -1), 8);

    // Load into a cleared sheet: every value but the date and the time comes back.
    KartSetupData other;
    other.date = QDate(2020, 1, 2);
    other.time = QTime(3, 4, 5);
    sheet->SetData(other);
    files.QueueAnswer(saved);
    sheet->LoadBtnClick();
    ASSERT_EQ(files.Requests().size(), 2u);
    EXPECT_EQ(files.Requests()[1].title, "Open Setup file");
    EXPECT_EQ(files.Requests()[1].filter, "Setup file (*.set)|*.set|All files (*.*)|*.*");
    // The open dialog starts at the file last saved.
    EXPECT_EQ(files.Requests()[1].startFile, saved);
    KartSetupData expected = FilledSheet();
    expected.date = other.date;
    expected.time = other.time;
    EXPECT_EQ(sheet->Data(), expected);
    EXPECT_EQ(host.templatesLoaded, 1);
    EXPECT_TRUE(dialog.Calls().empty());

    // Saving over an existing template asks first; "No" writes nothing.
    ASSERT_TRUE(WriteFileBytes(saved, "[Setup]\nRaceNameCombo=kept\n"));
    files.QueueAnswer(saved);
    dialog.QueueAnswer(MessageResultNo);
    sheet->SaveBtnClick();
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].caption, "Save Setup file");
    EXPECT_EQ(IniFile(saved).ReadString("Setup", "RaceNameCombo", ""), "kept");

    // "Yes" over a template that loads updates it: keys the sheet does not write stay.
    const QString fresh = context.folders.setup + "fresh.set";
    files.QueueAnswer(fresh);
    sheet->SaveBtnClick();
    const QByteArray whole = ReadFileBytes(fresh);
    ASSERT_FALSE(whole.isEmpty());
    ASSERT_TRUE(WriteFileBytes(saved, "[Setup]\r\nRaceNameCombo=kept\r\n[Extra]\r\nKey=v\r\n"));
    files.QueueAnswer(saved);
    dialog.QueueAnswer(MessageResultYes);
    sheet->SaveBtnClick();
    EXPECT_EQ(IniFile(saved).ReadString("Setup", "RaceNameCombo", ""), expected.Combo(SetupFieldId::RaceNameCombo));
    EXPECT_EQ(IniFile(saved).ReadString("Extra", "Key", ""), "v");
    // "Yes" over a web page saved as ".set", which no template load takes, writes the template whole, as into a new
    // file: merged into the page's lines, it would still be refused and grow at every save.
    ASSERT_TRUE(WriteFileBytes(saved,
                               "<!DOCTYPE html>\r\n<html><body>\r\n<p>[Gearing] 11/82</p>\r\n"
                               "<p>jet=128</p>\r\n[Memo]\r\nMemoCount=9\r\nMemo8=old\r\n</body></html>\r\n"));
    dialog.ClearCalls();
    files.QueueAnswer(saved);
    dialog.QueueAnswer(MessageResultYes);
    sheet->SaveBtnClick();
    ASSERT_EQ(dialog.Calls().size(), 1u); // the question only: no failure
    EXPECT_EQ(ReadFileBytes(saved), whole);
}

TEST_F(SetupFormTest, MissingOrDamagedTemplatesAreRefusedAndTheSheetStays)
{
    auto sheet = Sheet(1);
    const KartSetupData filled = FilledSheet();
    sheet->SetData(filled);
    QByteArray noise(5000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    ASSERT_TRUE(WriteFileBytes(context.folders.setup + "noise.set", noise));
    ASSERT_TRUE(WriteFileBytes(context.folders.setup + "notes.set", "Bring the wet tyres.\n"));
    const char* names[] = {"gone.set", "noise.set", "notes.set"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        dialog.ClearCalls();
        files.QueueAnswer(context.folders.setup + name);
        sheet->LoadBtnClick();
        ASSERT_EQ(dialog.Calls().size(), 1u);
        EXPECT_EQ(dialog.Calls()[0].caption, "Open Setup file");
        EXPECT_EQ(dialog.Calls()[0].picture, MessagePictureError);
        EXPECT_TRUE(dialog.Calls()[0].htmlText.contains(context.folders.setup + name));
        EXPECT_EQ(sheet->Data(), filled);
        EXPECT_EQ(host.templatesLoaded, 0);
    }
    dialog.ClearCalls();
    // A cancelled dialog does nothing at all.
    sheet->LoadBtnClick();
    EXPECT_TRUE(dialog.Calls().empty());
}

TEST_F(SetupFormTest, ShowingWritesTheBackupAndCancelReturnsToTheSessionsValues)
{
    auto sheet = Sheet(2);
    const KartSetupData filled = FilledSheet();
    session.SetSlotSetup(2, filled);
    sheet->SetData(filled);
    bool backupWritten = false;
    KartSetupData fromBackup;
    QTimer::singleShot(0, [&] {
        fromBackup.date = filled.date;
        fromBackup.time = filled.time;
        backupWritten =
            SetupTemplate::Load(SetupTemplate::BackupPath(context.folders.settings), fromBackup, {"Bottom"});
        // Edits, then Cancel.
        sheet->Combo(SetupFieldId::RaceNameCombo)->setEditText("Changed");
        sheet->DateEdit->setDate(QDate(2001, 1, 1));
        QTest::mouseClick(sheet->CamberTop, Qt::LeftButton);
        QTest::mouseClick(sheet->CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(sheet->exec(), QDialog::Rejected);
    EXPECT_TRUE(backupWritten);
    EXPECT_EQ(fromBackup, filled);
    // The date is restored too, and nothing marks the slot.
    EXPECT_EQ(sheet->Data(), filled);
    EXPECT_EQ(session.SlotSetup(2), filled);
    EXPECT_FALSE(session.SlotModified(2));
}

TEST_F(SetupFormTest, GeneralSheetHasNoOkAndCancelKeepsItsEdits)
{
    auto sheet = Sheet(0);
    sheet->PrepareAsGeneral();
    EXPECT_EQ(sheet->windowTitle(), "Setup - General");
    EXPECT_FALSE(sheet->OkBtn->isEnabled());
    EXPECT_FALSE(sheet->SetupRunComboBox->isEnabled());
    EXPECT_EQ(sheet->SetupRunComboBox->count(), 1);
    EXPECT_EQ(sheet->SetupRunComboBox->currentText(), "All runs");
    QTimer::singleShot(0, [&] {
        sheet->Combo(SetupFieldId::TrackNameCombo)->setEditText("Vojens");
        sheet->CancelBtnClick();
    });
    sheet->exec();
    EXPECT_EQ(sheet->Combo(SetupFieldId::TrackNameCombo)->currentText(), "Vojens");
}

TEST_F(SetupFormTest, DriverNameBoxTakesTheListedDriversMeasures)
{
    DriverRecord ada{"Ada", "170", "60", "5", "1234", {}};
    DriverRecord ada2{"ADA", "171", "61", "6", "1235", {}};
    ASSERT_TRUE(DriverFile::Write(context.folders.drivers + "a1.vdr", ada));
    ASSERT_TRUE(DriverFile::Write(context.folders.drivers + "a2.vdr", ada2));
    auto sheet = Sheet(1);
    session.SetSelectedDriver(1);
    // Nothing is looked up until the driver list is complete.
    Type(sheet->Combo(SetupFieldId::DriverNameCombo), "ada");
    EXPECT_EQ(sheet->Combo(SetupFieldId::DriverHeightCombo)->currentText(), "");
    drivers.SearchDrivers();
    Type(sheet->Combo(SetupFieldId::DriverNameCombo), "ada");
    // Letter case is ignored and the last match wins.
    EXPECT_EQ(sheet->Combo(SetupFieldId::DriverHeightCombo)->currentText(), "171");
    EXPECT_EQ(sheet->Combo(SetupFieldId::DriverWeightCombo)->currentText(), "61");
    EXPECT_EQ(sheet->Combo(SetupFieldId::ExtraWeightCombo)->currentText(), "6");
    EXPECT_EQ(host.nameButtons[1], "ada");
    EXPECT_EQ(sheet->windowTitle(), "Setup - ada");
    // A name without a driver empties the three.
    Type(sheet->Combo(SetupFieldId::DriverNameCombo), "Bo");
    EXPECT_EQ(sheet->Combo(SetupFieldId::DriverHeightCombo)->currentText(), "");
    EXPECT_EQ(sheet->Combo(SetupFieldId::ExtraWeightCombo)->currentText(), "");
    // Values filled in from a lap file or template never start a look-up.
    KartSetupData d;
    d.SetCombo(SetupFieldId::DriverNameCombo, "Unknown");
    d.SetCombo(SetupFieldId::DriverHeightCombo, "180");
    sheet->SetData(d);
    EXPECT_EQ(sheet->Combo(SetupFieldId::DriverHeightCombo)->currentText(), "180");
}

TEST_F(SetupFormTest, CaptionFollowsTheSelectedSlotsDriver)
{
    auto sheet = Sheet(2);
    ASSERT_TRUE(WriteFileBytes(dir.filePath("b.lap"), "x"));
    session.Slot(2)->FileName = dir.filePath("b.lap");
    session.SetSelectedDriver(2);
    sheet->UpdateCaption();
    EXPECT_EQ(sheet->windowTitle(), "Setup - Compare Driver 1");
    EXPECT_EQ(host.nameButtons[2], "Compare Driver 1");
    EXPECT_EQ(host.screenTips[2], "b.lap");
    sheet->Combo(SetupFieldId::DriverNameCombo)->setEditText("Bo");
    sheet->UpdateCaption();
    EXPECT_EQ(sheet->windowTitle(), "Setup - Bo");
    EXPECT_EQ(host.nameButtons[2], "Bo");
    // Any sheet's caption names the selected slot's driver.
    auto general = Sheet(0);
    sheetNames[2] = "Bo";
    general->UpdateCaption();
    EXPECT_EQ(general->windowTitle(), "Setup - Bo");
    // No slot selected, slot 1 open: slot 1 becomes the selected one.
    session.SetSelectedDriver(0);
    session.Slot(1)->Open = true;
    general->UpdateCaption();
    EXPECT_EQ(host.selections, std::vector<int>{1});
    EXPECT_EQ(general->windowTitle(), "Setup - Reference Driver");
}

TEST_F(SetupFormTest, HistoryKeepsTypedTextsSortedAndThePopupDeletesThem)
{
    auto sheet = Sheet(1);
    sheet->show();
    QComboBox* combo = sheet->Combo(SetupFieldId::WeatherCombo);
    for (const char* text : {"Sun", "Rain", "Sun", "Clouds"}) {
        combo->setFocus();
        Type(combo, text);
        emit combo->lineEdit()->editingFinished();
    }
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList{"Clouds", "Rain", "Sun"}));
    // "Delete" takes the shown entry; a text that is no entry is left alone.
    combo->setFocus();
    combo->setEditText("Rain");
    sheet->Delete1Click();
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "");
    combo->setEditText("Hail");
    sheet->DeleteAll1Click();
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "Hail");
    combo->setEditText("Sun");
    sheet->DeleteAll1Click();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->currentText(), "");
    sheet->hide();
}

TEST_F(SetupFormTest, LaptimerPagesShowEveryReadOut)
{
    LapImageBuilder b;
    b.Settings().aux = 4;
    b.SetSplitCount(2);
    b.AddLap(LapImageBuilder::MakeLap(30, 100.0, 1000, 1));
    TLapFile lapFile;
    ASSERT_TRUE(lapFile.LoadImage(b.Build()));
    auto sheet = Sheet(1);
    sheet->UpdateLabels(lapFile);
    const LaptimerPageTexts texts = LaptimerPageTextsFor(lapFile);
    ASSERT_FALSE(texts.labels.empty());
    for (const LaptimerLabelText& entry : texts.labels) {
        auto* label = sheet->findChild<QLabel*>(entry.label);
        ASSERT_NE(label, nullptr) << entry.label.toStdString();
        EXPECT_EQ(label->text(), entry.text) << entry.label.toStdString();
    }
    EXPECT_EQ(sheet->SplitLines(), texts.splitList);
    EXPECT_EQ(sheet->EngineLines(), texts.engineList);
    EXPECT_EQ(sheet->TireLines(), texts.tireList);
    EXPECT_EQ(sheet->findChild<QLabel*>("SetupAUXLabel")->text(), "G-Force sensor");
    // The accessories' captions beside their read-outs.
    const std::pair<const char*, const char*> captions[] = {{"SetupAUXLabelCaption", "AUX input:"},
                                                            {"SetupRECV2LabelCaption", "RECV2 input:"},
                                                            {"lblAUXSerialCaption", "AUX serial number:"},
                                                            {"lblREC2VSerialCaption", "RECV2 serial number:"}};
    for (const auto& [name, caption] : captions) {
        auto* label = sheet->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), caption);
    }
    sheet->ClearLabels();
    EXPECT_EQ(sheet->findChild<QLabel*>("SetupAUXLabel")->text(), "");
    EXPECT_TRUE(sheet->SplitLines().isEmpty());
}

TEST(SetupListHtml, TagsBecomeQtRichText)
{
    const QString html =
        SetupListRichText({"<B>Split point no. 1:</B>      150 m", "<E><B>Engine timer no.  2:</B>   2:05</E>", "",
                           "<FONT color=\"clBlue\">all points</FONT>", "<FONT color=\"nonsense\">kept</FONT>"});
    EXPECT_TRUE(html.contains("<p style=\"white-space:pre; margin:0\"><B>Split point no. 1:</B>      150 m</p>"));
    EXPECT_TRUE(html.contains("<span style=\"background-color:#ffe08a\"><B>Engine timer no.  2:</B>   2:05</span>"));
    EXPECT_TRUE(html.contains("<p style=\"white-space:pre; margin:0\">&nbsp;</p>"));
    EXPECT_TRUE(html.contains("<font color=\"#0000ff\">all points</FONT>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<font>kept</FONT>"));
    EXPECT_EQ(SetupListRichText({}), "");
}

} // namespace
