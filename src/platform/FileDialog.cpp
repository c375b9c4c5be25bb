// The open and save file dialogs on screen.
#include "platform/FileDialog.h"

#include "model/text/Tr.h"
#include "platform/MessageDialog.h"
#include "platform/SaveFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

// Splits the program's filter on '|' and takes the parts in pairs of text and patterns, so "Lap
// files|*.lap;*.lp" becomes "Lap files (*.lap *.lp)". A last part without a partner is dropped,
// and an empty filter gives an empty list.
QString QtFileDialog::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Qt separates the patterns of one filter with spaces, where the program's form uses
        // semicolons.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The text already names its patterns in brackets; Qt reads the patterns from there.
        entries << (parts[i].contains(QLatin1Char('('))
                        ? parts[i]
                        : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

void QtFileDialog::Prepare(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setWindowTitle(request.title);
    dialog.setNameFilter(QtFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExt);
    // Without a start file the dialog keeps the folder and empty name box it opens with.
    if (request.startFile.isEmpty())
        return;
    const QFileInfo start(request.startFile);
    if (start.isDir()) {
        dialog.setDirectory(start.absoluteFilePath());
        return;
    }
    // A start file that is not a folder is split into its folder and its name, whether or not the
    // file exists yet.
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
}

QString QtFileDialog::OpenFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(m_Parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    Prepare(dialog, request);
    // Cancelling, or accepting with nothing selected, gives the empty name the interface promises.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString QtFileDialog::SaveFileName(const FileDialogRequest& request)
{
    // Stays an empty function when no MessageDialog was given.
    std::function<void(const QString&, const QString&)> refuse;
    if (m_Messages)
        refuse = [this](const QString& caption, const QString& reason) {
            // The reason is escaped so that characters such as < or & in a typed name show as
            // typed and not as markup.
            m_Messages->ShowMessageDialog(caption, reason.toHtmlEscaped(), MessagePictureError, QString(), Tr("OK"));
        };
    SaveFileDialog dialog(m_Parent, refuse);
    Prepare(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.ChosenFile();
}
