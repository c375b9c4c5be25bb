// TLoadLayoutForm, the layout picker: the stored layouts as thumbnails, six to a page, with name, version, description
// and a large picture; "OK" chooses one, "Delete Selected Layout" removes one.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>

class MessageDialog;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

class TLoadLayoutForm : public QDialog
{
public:
    // `layoutsFolder` holds the layouts; `layoutBox` is the main window's layout box, which each listing fills.
    TLoadLayoutForm(QWidget* owner, const QString& layoutsFolder, MessageDialog& dialog, QComboBox* layoutBox);

    int LayoutCount = 0; // 0..50
    QStringList LayoutFiles; // the listed layouts' file names (with ".lay", without folder)
    QStringList LayoutProblems; // for each listed file, why it is no layout that can be loaded; empty for a layout
    int Selected = 1; // the selected thumbnail on the page, 1..6
    QString NameSelected; // the layout chosen (in) and confirmed (out): its file name without extension

    // Lists the layouts, fills the layout box and selects the thumbnail of `NameSelected`.
    void FormShowPrepare();
    // The thumbnails of the scroll bar's page.
    void ShowLayoutPage();
    // The information and large picture of layout n (1..LayoutCount); 0 clears them.
    void ShowLayoutInfo(int n);
    // Selects a panel (1..6) as a click does.
    void SelectLayoutPanel(int panel);
    void PicturePanelDblClick(int panel);
    void ScrollBarChange();
    void OkBtnClick();
    void CancelBtnClick();
    void DeleteBtnClick();

    // Controls, named as the program knows them.
    QFrame* FocusPanel(int panel) const { return m_Focus[size_t(panel - 1)]; }
    QLabel* PicturePanel(int panel) const { return m_Picture[size_t(panel - 1)]; }
    QLabel* PanelStatus(int panel) const { return m_Status[size_t(panel - 1)]; }
    QScrollBar* ScrollBar() const { return m_ScrollBar; }
    QLabel* ImagePanel() const { return m_Image; }
    QLabel* NameLabel() const { return m_Name; }
    QLabel* VersionLabel() const { return m_Version; }
    QPlainTextEdit* DescriptionMemo() const { return m_Description; }
    QCheckBox* WindowLayoutCheck() const { return m_WindowLayout; }
    QCheckBox* MenuLayoutCheck() const { return m_MenuLayout; }
    QPushButton* DeleteBtn() const { return m_Delete; }
    QPushButton* OkBtn() const { return m_Ok; }
    // The listed layout whose information is shown (1..LayoutCount), 0 none.
    int ShownLayout() const { return m_Shown; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFrames(int greenPanel);

    QString m_Folder;
    MessageDialog& m_Dialog;
    QComboBox* m_LayoutBox;
    std::array<QFrame*, 6> m_Focus{};
    std::array<QLabel*, 6> m_Picture{};
    std::array<QLabel*, 6> m_Status{};
    QScrollBar* m_ScrollBar = nullptr;
    QLabel* m_Image = nullptr;
    QLabel* m_Name = nullptr;
    QLabel* m_Version = nullptr;
    QPlainTextEdit* m_Description = nullptr;
    QCheckBox* m_WindowLayout = nullptr;
    QCheckBox* m_MenuLayout = nullptr;
    QPushButton* m_Delete = nullptr;
    QPushButton* m_Ok = nullptr;
    int m_Shown = 0;
};
