// The open and save file dialogs behind an interface, so that tests can script the user's choice.
#pragma once

#include <QString>

class MessageDialog;
class QFileDialog;
class QWidget;

// One file-dialog request: title, filter in the program's "Text|*.ext|..." form, the file to start at.
struct FileDialogRequest
{
    QString title;
    QString filter;
    QString defaultExt; // without its point
    QString startFile; // folder and file name preselected
};

// Asks the user for a file. Returns the chosen full file name, or empty when cancelled.
// The save dialog never asks about overwriting: the caller does, once it knows the final name. It gives the name as
// typed (quotes and all), with `defaultExt` added when the user typed a name without it, and never a name the file
// system cannot hold.
class FileDialog
{
public:
    virtual ~FileDialog() = default;
    virtual QString OpenFileName(const FileDialogRequest& request) = 0;
    virtual QString SaveFileName(const FileDialogRequest& request) = 0;
};

// The dialogs on screen.
class QtFileDialog : public FileDialog
{
public:
    // `messages` says why a typed name is refused (a message box of the dialog's own without it).
    explicit QtFileDialog(QWidget* parent = nullptr, MessageDialog* messages = nullptr)
        : m_Parent(parent), m_Messages(messages)
    {}
    QString OpenFileName(const FileDialogRequest& request) override;
    QString SaveFileName(const FileDialogRequest& request) override;

    // "Lap files (*.lap)|*.lap|All files (*.*)|*.*" as Qt's ";;" filter list.
    static QString QtFilter(const QString& filter);
    // Sets up a dialog for a request: it starts in the request's folder, with the file name preselected only
    // when the request names a file (a folder leaves the name box empty).
    static void Prepare(QFileDialog& dialog, const FileDialogRequest& request);

private:
    QWidget* m_Parent;
    MessageDialog* m_Messages;
};
