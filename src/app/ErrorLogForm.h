// The read-only "System errorlog" window with "Clear log" and "Close".
#pragma once

#include <QDialog>

class ErrorLog;
class QPlainTextEdit;
class QPushButton;

class ErrorLogForm : public QDialog
{
    Q_OBJECT
public:
    ErrorLogForm(ErrorLog& log, QWidget* parent = nullptr);

    // Makes the viewer, loads the log, shows it modally and frees it.
    static void ShowError(ErrorLog& log, QWidget* parent = nullptr);

    // Loads the log's lines into the memo (an empty memo when there is no file).
    void LoadErrorLog();
    // Deletes the log file when it exists, then clears the memo.
    void ClearLog();

    QPlainTextEdit* Memo() const { return m_ErrorLog; }
    QPushButton* ClearButton() const { return m_ClearButton; }
    QPushButton* CloseButton() const { return m_CloseButton; }

private:
    ErrorLog& m_Log;
    QPlainTextEdit* m_ErrorLog = nullptr;
    QPushButton* m_ClearButton = nullptr;
    QPushButton* m_CloseButton = nullptr;
};
