// The tip of the day: one of the 32 tips, stepping round in both directions, and "Show at startup".
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

class TTipForm : public QDialog
{
public:
    explicit TTipForm(QWidget* owner);

    // Shows the window modally on the main window's tip number and start flag. The tip number comes back as the
    // user left it (in 0..31), the start flag as "Show at startup" was when the window closed.
    void ShowModal(int& tipNumber, bool& tipEnable, const QString& scheme);

    // Handlers: the tip number wrapped into 0..31 and its tip shown; "Next" and "Prev" step and show again;
    // "Close" keeps "Show at startup" and closes.
    void FormShow();
    void NextBtnClick();
    void PrevBtnClick();
    void CancelBtnClick();

    int TipNumber = 0; // the tip shown
    bool TipEnable = true; // show at start

    QLabel* HTMLabel = nullptr;
    QLabel* AdvOfficeImage1 = nullptr;
    QCheckBox* ShowTipofDayCheck = nullptr;
    QPushButton* PrevBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing (the button, Escape, the window's close box) keeps "Show at startup".
    void done(int result) override;

private:
    void ShowTip();

    QString m_Scheme; // the main window's colour scheme
};
