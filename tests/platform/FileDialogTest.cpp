// Tests of the open and save dialogs on screen (offscreen): how they start (folder, preselected name, title and
// filter) and the name the save dialog gives for what is typed into it.
#include "platform/FileDialog.h"
#include "support/ScriptedMessageDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(QtFileDialogTest, AFolderToStartInLeavesTheNameEmptyAFileIsPreselected)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("VELTRA");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile(folder + "/run.lap").open(QIODevice::WriteOnly);
    struct Case
    {
        QString startFile;
        QString name; // in the file name box
    };
    const Case cases[] = {{folder + "/", ""}, {folder, ""}, {folder + "/run.lap", "run.lap"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startFile.toStdString());
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QtFileDialog::Prepare(dialog,
                              {"Open Lap file...", "Lap files (*.lap)|*.lap|All files (*.*)|*.*", "LAP", c.startFile});
        auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), c.name);
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder).canonicalPath());
        EXPECT_EQ(dialog.windowTitle(), "Open Lap file...");
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"Lap files (*.lap)", "All files (*.*)"}));
    }
}

namespace {

// Types `text` into the name box of the save dialog that is open and presses Enter; `then` runs once the dialog has
// handled it (it is still open when the name was refused).
void TypeIntoOpenDialog(const QString& text, const QString& filter, std::function<void(QFileDialog*)> then)
{
    QTimer::singleShot(0, [text, filter, then] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
        then(dialog);
    });
}

} // namespace

TEST(QtFileDialogTest, TheSaveDialogSavesTheNameAsTypedWithItsExtensionAdded)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir(folder).mkdir("sub"));
    const QString lapFilter = "Lap files (*.lap)|*.lap|All files (*.*)|*.*";
    const QString splitFilter = "Split point files (*.spf)|*.spf|All files (*.*)|*.*";
    struct Case
    {
        QString typed;
        QString filter; // the program's filter list
        QString extension;
        QString chosenFilter; // the entry the user picks, empty: the first
        QString saved; // within the folder
    };
    const Case cases[] = {
        {"Sessi\u00f3n 13 Dec \"wet\" it's.lap", lapFilter, "lap", "", "Sessi\u00f3n 13 Dec \"wet\" it's.lap"},
        {"Sessi\u00f3n 13 Dec \"wet\" it's", lapFilter, "lap", "", "Sessi\u00f3n 13 Dec \"wet\" it's.lap"},
        {"\"a\" \"b\"", lapFilter, "lap", "", "\"a\" \"b\".lap"},
        {"Run 13.12", lapFilter, "lap", "", "Run 13.12.lap"},
        {"RUN.LAP", lapFilter, "lap", "", "RUN.LAP"},
        {"track4", splitFilter, "spf", "", "track4.spf"},
        {"track.4", splitFilter, "spf", "", "track.4.spf"},
        {"sub/\"q\"", splitFilter, "spf", "", "sub/\"q\".spf"},
        // Under "All files" only a name without any point gets the extension.
        {"notes.txt", splitFilter, "spf", "All files (*.*)", "notes.txt"},
        {"notes", splitFilter, "spf", "All files (*.*)", "notes.spf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedMessageDialog messages;
        QtFileDialog files(nullptr, &messages);
        TypeIntoOpenDialog(c.typed, c.chosenFilter, [](QFileDialog*) {});
        const QString chosen = files.SaveFileName({"Save Lap file as...", c.filter, c.extension, folder + "/"});
        EXPECT_EQ(chosen, folder + "/" + c.saved);
        EXPECT_TRUE(messages.Calls().empty());
        // The dialog only names the file: it leaves nothing behind in the folder.
        EXPECT_FALSE(QFileInfo::exists(chosen));
    }
}

TEST(QtFileDialogTest, ANameTheFileSystemCannotHoldIsRefusedAndTheDialogStaysOpen)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    const QString tooLong = QString(130, QChar(0x00f3)); // 260 bytes in UTF-8: more than a file name holds
    const QString cases[] = {tooLong, "no-such-folder/run.lap"};
    for (const QString& typed : cases) {
        SCOPED_TRACE(typed.toStdString());
        ScriptedMessageDialog messages;
        QtFileDialog files(nullptr, &messages);
        bool stayedOpen = false;
        TypeIntoOpenDialog(typed, QString(), [&stayedOpen](QFileDialog* dialog) {
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        EXPECT_EQ(files.SaveFileName({"Save Lap file as...", "Lap files (*.lap)|*.lap", "lap", folder + "/"}),
                  QString());
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(messages.Calls().size(), 1u);
        EXPECT_EQ(messages.Calls()[0].caption, "Save Lap file as...");
        EXPECT_EQ(messages.Calls()[0].picture, MessagePictureError);
        EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}

TEST(QtFileDialogTest, ANameThatIsAFolderOpensIt)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir(folder).mkdir("runs \"wet\""));
    ScriptedMessageDialog messages;
    QtFileDialog files(nullptr, &messages);
    QString shownFolder;
    TypeIntoOpenDialog("runs \"wet\"", QString(), [&shownFolder](QFileDialog* dialog) {
        shownFolder = dialog->directory().absolutePath();
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->setText("x");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(files.SaveFileName({"Save", "Lap files (*.lap)|*.lap", "lap", folder + "/"}),
              folder + "/runs \"wet\"/x.lap");
    EXPECT_EQ(shownFolder, folder + "/runs \"wet\"");
}
