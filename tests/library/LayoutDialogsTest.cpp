// The layout picker and the save dialog: pages of six, the layout to select, OK by file name, Cancel, deleting the
// only layout, the preview of the chosen screenshot and names that are no layout names.
#include "library/layout/LoadLayoutForm.h"
#include "library/layout/SaveLayoutForm.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShownText.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture for the layout picker. Each test gets its own temporary folder, a scripted message
// dialog that records each question and answers it from a queue, and a combo box the picker fills
// with the layouts it can load. Members are built in declaration order, so dir and dialog exist
// before picker takes the folder path and the dialog.
class LayoutPickerTest : public ::testing::Test
{
protected:
    // A layout with both pictures; its stored name may differ from its file's.
    void MakeLayout(const QString& file, const QString& storedName = QString(), QColor colour = Qt::gray)
    {
        // An empty stored name falls back to the file name. MakeLayout("Race") writes Name=Race,
        // while MakeLayout("Race", "Something else entirely") lets a test show that OK answers
        // with the file name, not the stored one.
        const QString name = storedName.isEmpty() ? file : storedName;
        // Writes a [Layout] section with version 1.2 and a two-line description, then a [SETUP]
        // section; the tests expect the picker to join Description0 and Description1 with a
        // newline.
        ASSERT_TRUE(WriteFileBytes(dir.filePath(file + ".lay"),
                                   "[Layout]\nName=" + name.toUtf8()
                                       + "\nVersion=1.2\nMemoCount=2\nDescription0=first "
                                         "line\nDescription1=second\n[SETUP]\nMainState=0\n"));
        // The full picture and its thumbnail share the layout's base name, with "_tn" marking the
        // thumbnail; the delete test expects both to go with the .lay file.
        QImage picture(480, 361, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(dir.filePath(file + ".bmp")));
        ASSERT_TRUE(picture.scaled(191, 144).save(dir.filePath(file + "_tn.bmp")));
    }
    // Counts how many of the six panels on a page would show, without the picker having to be on
    // screen. With seven layouts, page one shows 6 and page two shows 1.
    int VisiblePanels() const
    {
        int n = 0;
        for (int k = 1; k <= 6; ++k)
            n += picker.FocusPanel(k)->isVisibleTo(&picker) ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    ScriptedMessageDialog dialog;
    QComboBox box;
    TLoadLayoutForm picker{nullptr, dir.path(), dialog, &box};
};

TEST_F(LayoutPickerTest, SevenLayoutsMakeTwoPagesTheSecondWithOneThumbnail)
{
    // Seven layouts is one more than a page holds, so the scroll bar runs from 0 to 1.
    for (int n = 1; n <= 7; ++n)
        MakeLayout(QStringLiteral("L%1").arg(n));
    box.setEditable(true);
    // The box shows L2 before the refill, to check that filling the list keeps the text it showed.
    box.setEditText("L2");
    picker.FormShowPrepare();
    EXPECT_EQ(picker.LayoutCount, 7);
    EXPECT_EQ(box.count(), 7);
    EXPECT_EQ(box.currentText(), "L2"); // the box keeps the name it shows
    EXPECT_TRUE(picker.ScrollBar()->isVisibleTo(&picker));
    EXPECT_EQ(picker.ScrollBar()->maximum(), 1);
    EXPECT_EQ(VisiblePanels(), 6);
    // Page two holds only layout 7, since 7 - 6 = 1; turning the page also moves the shown details
    // to that layout.
    picker.ScrollBar()->setValue(1);
    EXPECT_EQ(VisiblePanels(), 1);
    EXPECT_EQ(picker.PanelStatus(1)->text(), "L7");
    EXPECT_EQ(picker.ShownLayout(), 7);
    EXPECT_EQ(picker.NameLabel()->text(), "L7");
    EXPECT_EQ(picker.VersionLabel()->text(), "1.2");
    EXPECT_EQ(picker.DescriptionMemo()->toPlainText(), "first line\nsecond");
    EXPECT_FALSE(picker.ImagePanel()->pixmap().isNull());
    // Six layouts or fewer need no scroll bar.
    QFile::remove(dir.filePath("L7.lay"));
    picker.FormShowPrepare();
    EXPECT_FALSE(picker.ScrollBar()->isVisibleTo(&picker));
}

TEST_F(LayoutPickerTest, AFileThatIsNoLayoutIsListedGreyedWithItsReasonAndCannotBeChosen)
{
    MakeLayout("Race");
    // A control byte and a zero byte come before some markup, so the file reads as binary data,
    // not as a layout.
    ASSERT_TRUE(
        WriteFileBytes(dir.filePath("broken.lay"), QByteArray("\x01\x02") + QByteArray(1, '\0') + "<b>random</b>"));
    box.setEditable(true);
    // The broken file is preselected so the picker opens on it, although it cannot be chosen.
    picker.NameSelected = "broken";
    picker.FormShowPrepare();
    // broken.lay is listed before Race.lay, so panel 1 is the damaged file and panel 2 is Race.
    ASSERT_EQ(picker.LayoutFiles, QStringList({"broken.lay", "Race.lay"}));
    // The layout box offers only what can be loaded.
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemText(0), "Race");
    // The damaged file: greyed, its name and the reason shown, no picture, OK not possible; it can be deleted.
    EXPECT_EQ(picker.ShownLayout(), 1);
    EXPECT_EQ(picker.PanelStatus(1)->text(), "broken");
    EXPECT_TRUE(picker.PicturePanel(1)->styleSheet().contains("#d0d0d0"));
    EXPECT_TRUE(picker.PicturePanel(1)->toolTip().contains("binary data"));
    EXPECT_EQ(picker.NameLabel()->text(), "broken");
    EXPECT_TRUE(picker.DescriptionMemo()->toPlainText().contains(dir.filePath("broken.lay")));
    EXPECT_TRUE(picker.DescriptionMemo()->toPlainText().contains("binary data"));
    EXPECT_FALSE(picker.OkBtn()->isEnabled());
    // OK on a layout that cannot be loaded leaves NameSelected as it was and does not accept the
    // dialog.
    picker.OkBtnClick();
    EXPECT_EQ(picker.NameSelected, "broken"); // nothing chosen
    EXPECT_EQ(picker.result(), 0);
    // The sound layout beside it is chosen as ever.
    picker.SelectLayoutPanel(2);
    EXPECT_TRUE(picker.OkBtn()->isEnabled());
    EXPECT_EQ(picker.NameLabel()->text(), "Race");
    // The queued Yes answers the delete question asked after panel 1 is selected again.
    dialog.QueueAnswer(MessageResultYes);
    picker.SelectLayoutPanel(1);
    picker.DeleteBtnClick();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("broken.lay")));
    EXPECT_EQ(picker.LayoutFiles, QStringList({"Race.lay"}));
}

TEST_F(LayoutPickerTest, TheReasonTipShowsAMarkupFileNameAsTyped)
{
    // A file name with markup and an ampersand; the tooltip must show it as typed, not render it.
    const QString name = QStringLiteral("<img src=x> & <b>wet");
    ASSERT_TRUE(WriteFileBytes(dir.filePath(name + ".lay"), QByteArray("\x01") + QByteArray(1, '\0')));
    picker.FormShowPrepare();
    ASSERT_EQ(picker.LayoutFiles, QStringList({name + ".lay"}));
    // ShownToolTip turns the tooltip markup into the text a user would read.
    const QString shown = ShownToolTip(picker.PicturePanel(1)->toolTip());
    EXPECT_TRUE(shown.contains(name + ".lay")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("binary data")) << shown.toStdString();
}

TEST_F(LayoutPickerTest, TheNinthLayoutOpensOnPageTwoWithPanelThree)
{
    for (int n = 1; n <= 9; ++n)
        MakeLayout(QStringLiteral("L%1").arg(n));
    // Layout 9 lies on page (9 - 1) / 6 = 1 and in panel (9 - 1) % 6 + 1 = 3.
    picker.NameSelected = "L9";
    picker.FormShowPrepare();
    EXPECT_EQ(picker.ScrollBar()->value(), 1);
    EXPECT_EQ(picker.Selected, 3);
    EXPECT_EQ(picker.ShownLayout(), 9);
    EXPECT_TRUE(picker.FocusPanel(3)->styleSheet().contains("solid #1faa3c")); // the selected frame is green
    EXPECT_TRUE(picker.FocusPanel(1)->styleSheet().contains("solid white"));
    // A name not listed selects the first layout.
    picker.NameSelected = "missing";
    picker.FormShowPrepare();
    EXPECT_EQ(picker.ScrollBar()->value(), 0);
    EXPECT_EQ(picker.ShownLayout(), 1);
}

TEST_F(LayoutPickerTest, OkNamesTheLayoutByItsFileAndCancelChangesNothing)
{
    // The stored name differs from the file name, so the label shows the stored name while OK
    // returns "Race".
    MakeLayout("Race", "Something else entirely");
    MakeLayout("Wet");
    picker.NameSelected = "Race";
    // The single-shot fires once exec has started its event loop, so the click acts on the running
    // modal dialog and exec can return.
    QTimer::singleShot(0, &picker, [this] { picker.CancelBtnClick(); });
    EXPECT_EQ(picker.exec(), QDialog::Rejected);
    EXPECT_EQ(picker.NameSelected, "Race");
    QTimer::singleShot(0, &picker, [this] {
        EXPECT_EQ(picker.NameLabel()->text(), "Something else entirely");
        picker.OkBtnClick();
    });
    EXPECT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_EQ(picker.NameSelected, "Race");
    // A double click selects and confirms.
    QTimer::singleShot(0, &picker, [this] { picker.PicturePanelDblClick(2); });
    EXPECT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_EQ(picker.NameSelected, "Wet");
}

TEST_F(LayoutPickerTest, DeletingTheOnlyLayoutLeavesAnEmptyPickerWithoutPicture)
{
    MakeLayout("Only", "Stored name");
    // A bar-state file named after the layout with "SBar" added; deleting the layout must remove
    // it too.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("OnlySBar.lay"), "[Bars]\n"));
    picker.NameSelected = "Only";
    picker.FormShowPrepare();
    // "Cancel" in the question deletes nothing.
    dialog.QueueAnswer(MessageResultNo);
    picker.DeleteBtnClick();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Only.lay")));
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0].caption, "Delete Layout...");
    EXPECT_EQ(dialog.Calls()[0].htmlText,
              "Are you sure you want to delete the selected layout?<br>This cannot be undone!");
    EXPECT_EQ(dialog.Calls()[0].yesCaption, "Yes");
    EXPECT_EQ(dialog.Calls()[0].noCaption, "Cancel");
    // "Yes": the layout goes by its file name, with its pictures and its bar state.
    dialog.QueueAnswer(MessageResultYes);
    picker.DeleteBtnClick();
    for (const char* file : {"Only.lay", "Only.bmp", "Only_tn.bmp", "OnlySBar.lay"})
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(file))) << file;
    EXPECT_EQ(picker.LayoutCount, 0);
    EXPECT_EQ(VisiblePanels(), 0);
    EXPECT_FALSE(picker.ImagePanel()->isVisibleTo(&picker));
    EXPECT_TRUE(picker.NameLabel()->text().isEmpty());
    EXPECT_TRUE(picker.DescriptionMemo()->toPlainText().isEmpty());
    EXPECT_EQ(box.count(), 0);
    // Nothing left to delete or confirm.
    picker.DeleteBtnClick();
    EXPECT_EQ(dialog.Calls().size(), 2u);
    // OK with an empty picker must still end exec, and it leaves NameSelected empty.
    QTimer::singleShot(0, &picker, [this] { picker.OkBtnClick(); });
    picker.exec();
    EXPECT_TRUE(picker.NameSelected.isEmpty());
}

TEST(SaveLayoutDialog, ThePreviewFollowsTheSourceAndUnsafeNamesAreRefused)
{
    QTemporaryDir dir;
    ScriptedMessageDialog dialog;
    TSaveLayoutForm form(nullptr, dir.path(), dialog);
    QImage main(480, 300, QImage::Format_RGB32);
    main.fill(Qt::red);
    QImage screen(480, 270, QImage::Format_RGB32);
    screen.fill(Qt::blue);
    ASSERT_TRUE(main.save(dir.filePath("Screenshot.bmp")));
    ASSERT_TRUE(screen.save(dir.filePath("Screenshot_scn.bmp")));
    // The main-window source previews Screenshot.bmp, which is red; the screen source previews
    // Screenshot_scn.bmp, which is blue and 480 by 270.
    form.SetScreenShotSource(TSaveLayoutForm::ScreenShotMainWindow);
    EXPECT_EQ(form.ImagePanel()->pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
    form.SetScreenShotSource(TSaveLayoutForm::ScreenShotScreen);
    EXPECT_EQ(form.ImagePanel()->pixmap().size(), QSize(480, 270));
    EXPECT_EQ(form.ImagePanel()->pixmap().toImage().pixelColor(10, 10), QColor(Qt::blue));
    form.SetScreenSourceNote("the main window only");
    EXPECT_TRUE(form.ScreenSourceNote()->isVisibleTo(&form));

    // An emptied memo has no lines.
    form.DescriptionMemo()->clear();
    EXPECT_TRUE(form.DescriptionLines().isEmpty());
    form.SetDescriptionLines({"a", "", "c"});
    EXPECT_EQ(form.DescriptionLines(), QStringList({"a", "", "c"}));

    // Each name is refused with one message: an empty name, one climbing out of the folder and one
    // holding a slash. That makes the three calls checked below.
    for (const char* name : {"", "../escape", "a/b"}) {
        form.NameEdit()->setText(QString::fromUtf8(name));
        // The refused OK leaves the dialog open, so reject is what ends exec; without it exec
        // would not return.
        QTimer::singleShot(0, &form, [&form] {
            form.OkClick(); // refused: stays open
            form.reject();
        });
        EXPECT_EQ(form.exec(), QDialog::Rejected) << name;
    }
    EXPECT_EQ(dialog.Calls().size(), 3u);
    // Spaces around the name are trimmed before the dialog accepts it.
    form.NameEdit()->setText(" Race ");
    QTimer::singleShot(0, &form, [&form] { form.OkClick(); });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.NameEdit()->text(), "Race");
}

} // namespace
