// TSaveLayoutForm, the save dialog: the layout's name, version and description, which screenshot to keep and whether
// the bars' state goes with it.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class MessageDialog;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class TSaveLayoutForm : public QDialog
{
public:
    TSaveLayoutForm(QWidget* owner, const QString& layoutsFolder, MessageDialog& dialog);

    // Screenshot sources of `ScreenShotRadioGroup`.
    static constexpr int ScreenShotMainWindow = 0;
    static constexpr int ScreenShotScreen = 1;

    // The preview follows the radio group: the main window's scratch screenshot or the whole screen's.
    void ScreenShotRadioGroupClick();
    int ScreenShotSource() const;
    void SetScreenShotSource(int source);
    // What the "Screen" item shows when the whole screen could not be captured here (empty: the whole screen).
    void SetScreenSourceNote(const QString& note);
    // The description memo's lines; an emptied memo has none.
    QStringList DescriptionLines() const;
    void SetDescriptionLines(const QStringList& lines);
    // "OK": closes with OK when the name is one a layout can have, else says why and stays open.
    void OkClick();

    QLabel* ImagePanel() const { return m_Image; }
    QLineEdit* NameEdit() const { return m_Name; }
    QLineEdit* VersionName() const { return m_Version; }
    QPlainTextEdit* DescriptionMemo() const { return m_Description; }
    QCheckBox* WindowLayoutCheck() const { return m_WindowLayout; } // item 0 of "Include"
    QCheckBox* MenuLayoutCheck() const { return m_MenuLayout; } // item 1 of "Include"
    QLabel* ScreenSourceNote() const { return m_SourceNote; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_Folder;
    MessageDialog& m_Dialog;
    QLabel* m_Image = nullptr;
    QLineEdit* m_Name = nullptr;
    QLineEdit* m_Version = nullptr;
    QPlainTextEdit* m_Description = nullptr;
    QCheckBox* m_WindowLayout = nullptr;
    QCheckBox* m_MenuLayout = nullptr;
    QButtonGroup* m_Source = nullptr;
    QLabel* m_SourceNote = nullptr;
};
