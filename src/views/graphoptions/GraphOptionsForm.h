// TGraphOptionsForm: the "Graph Options" dialog (X-Y marks or lines, torque constants, power-valve unit, multi scale).
#pragma once

#include "views/graphoptions/GraphOptionsPage.h"

#include <QDialog>
#include <QString>

#include <array>

class MarkSelector;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TGraphOptionsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGraphOptionsForm(QWidget* owner);
    ~TGraphOptionsForm() override;

    // Shows the dialog modally on a page in a colour scheme's colours; true when "Store" closed it. Any other
    // way out ("Cancel", Escape, the window's close button) brings back what the dialog showed when it opened,
    // but the "Multi" page.
    bool Execute(GraphOptionsPage page, const QString& scheme);

    // The options the graph windows read.
    int MarkSel() const; // the X-Y mark 0..47, -1 when none is chosen
    void SetMarkSel(int mark);
    bool UseLines() const; // X-Y windows draw lines, else marks
    void SetUseLines(bool lines);
    bool ShowPercent() const; // power valve as opening in percent, else distance in mm
    void SetShowPercent(bool percent);

    // The "Multi" page: a multi-channel row's name as its caption, its automatic range and its fixed range ends.
    void SetMultiPage(const QString& caption, bool autoScale, const QString& minText, const QString& maxText);
    bool MultiAutoScale() const;
    QString MultiMinText() const;
    QString MultiMaxText() const;

    // What the dialog shows on opening is kept (FormShow), the scheme's colours taken (FormActivate), and
    // brought back by "Cancel" (CancelBtnClick).
    void FormShow();
    void FormActivate(const QString& scheme);
    void CancelBtnClick();

    QTabWidget* Pages = nullptr;
    MarkSelector* MarkSelGrid = nullptr; // object name "MarkSel"
    QRadioButton* UseMarkRadio = nullptr;
    QRadioButton* UseLineRadio = nullptr;
    QComboBox* TotalMassCombo = nullptr;
    QComboBox* FrontSurfaceCombo = nullptr;
    QComboBox* CwCombo = nullptr;
    QComboBox* RollingResCombo = nullptr;
    QComboBox* AirDensityCombo = nullptr;
    QRadioButton* ShowDistanceRadio = nullptr;
    QRadioButton* ShowPercentRadio = nullptr;
    QLabel* MultiCaptionLabel = nullptr;
    QComboBox* MultiMinCombo = nullptr;
    QComboBox* MultiMaxCombo = nullptr;
    QCheckBox* MultiAutoscaleCheck = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QComboBox*, 5> TorqueCombos() const;

    int m_BackupMarkSel = -1;
    bool m_BackupUseMarks = true;
    std::array<QString, 5> m_BackupTorque; // total mass, front surface, Cw, rolling resistance, air density
    bool m_BackupShowPercent = false;
};
