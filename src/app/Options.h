// The options dialog: the three start-up flags (tip of the day, splash screen, check for update).
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QPushButton;

class TOptionsForm : public QDialog
{
public:
    explicit TOptionsForm(QWidget* owner);

    // Shows the dialog modally on the main window's three flags. "Store" writes the check boxes back into them and
    // answers true; "Cancel" (or closing the window) leaves them unchanged and answers false.
    bool ShowModal(bool& tipEnable, bool& splashEnable, bool& updateEnable, const QString& scheme);

    // Handlers: the check boxes take the flags; "Store" takes them back and closes.
    void FormShow();
    void OkBtnClick();

    bool TipEnable = true;
    bool SplashEnable = true;
    bool UpdateEnable = false;

    QGroupBox* StartupPanel = nullptr;
    QCheckBox* TipOptionCheck = nullptr;
    QCheckBox* ShowSplashOptionCheck = nullptr;
    QCheckBox* CheckUpdateOptionCheck = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_Scheme; // the main window's colour scheme
};
