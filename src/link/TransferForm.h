// TTransferForm: the small "Data Transfer" window a download shows with its progress and a Cancel button.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QProgressBar;
class QPushButton;

// Not modal and always on top, centred on its owner while shown. Cancel (its button, its close box or
// Escape) asks the running download to stop; the download hides the window when it ends.
class TTransferForm : public QDialog
{
public:
    explicit TTransferForm(QWidget* owner);

    // What Cancel does: the download's Cancel.
    void SetOnCancel(std::function<void()> onCancel) { m_OnCancel = std::move(onCancel); }
    // Shows the window over its owner in the owner's colour scheme, the bar at 0.
    void ShowForTransfer(const QString& schemeName);
    // The bar's position, kept within 0 to 100.
    void SetProgress(int percent);
    // The bar at 0 and its colours for the scheme: under "Black" a black bar with a white border and white
    // percentage text, under every other scheme a white bar with a grey border and black text.
    void FormShow(const QString& schemeName);

    QProgressBar* Progress = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void reject() override; // Escape and the close box cancel too

private:
    void CancelBtnClick();

    std::function<void()> m_OnCancel;
};
