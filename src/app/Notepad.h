// The revision notes viewer: "version.txt" of the help folder in a memo that wraps at its width.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

inline const QString RevisionNotesFileName = QStringLiteral("version.txt");

class TNotepadForm : public QDialog
{
public:
    explicit TNotepadForm(QWidget* owner);

    // Shows the notes of `helpFolder` (ending with a separator) modally.
    void ShowModal(const QString& helpFolder, const QString& scheme);

    // Handler: the memo takes the scheme's colours and the notes' lines. A missing or unreadable file leaves the
    // memo as it was; a file too large to be notes is named instead of shown.
    void FormShow();

    QPlainTextEdit* AdvMemo = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_HelpFolder;
    QString m_Scheme; // the main window's colour scheme
};
