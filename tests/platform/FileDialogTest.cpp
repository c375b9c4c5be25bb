// Tests of how the open and save dialogs on screen start: folder, preselected name, title and filter (offscreen).
#include "platform/FileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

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
