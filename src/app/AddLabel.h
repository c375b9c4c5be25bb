// The add-label dialog the graph windows use to name a new label or rename one.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class TAddLabelForm : public QDialog
{
public:
    explicit TAddLabelForm(QWidget* owner);

    // Shows the dialog modally with `caption` in the edit (empty for a new label). On "Add" the caption takes the
    // edit's text and the answer is true; "Cancel" (or closing the window) leaves it and answers false.
    bool ShowModal(QString& caption, const QString& scheme);

    // Handlers: the window takes the main window's colour scheme when shown and when the scheme changes.
    void FormShow();
    void SetStyleColor(const QString& scheme);

    QLineEdit* LabelEdit = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* MidBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_Scheme; // the main window's colour scheme
};
