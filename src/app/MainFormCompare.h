// The main window's side of the setup comparison and the driver comparison: their services and commands.
#pragma once

#include "app/MainForm.h"
#include "library/setup/SetupCompareForm.h"
#include "views/CompareDriversForm.h"

class TLapFile;

class TMainForm::CompareWindows : public SetupCompareHost, public CompareDriversHost
{
public:
    explicit CompareWindows(TMainForm& form);
    ~CompareWindows() override;

    // Makes the two windows in the start-up order and fills the hooks of the setup comparison's pop-up menu.
    TCompareWindowMakers Makers();

    // "Setup Compare": down rebuilds the grid and shows the window, up hides it.
    void SetupCompareToolBtnClick();
    // "Compare": down shows the window and the notice that the comparison is not built, up hides it.
    void CompareDriversToolBtnClick();
    // A lap file was opened into slot 1 or 2: its lap list in the driver comparison.
    void UpdateCompareLapList(int slot, const TLapFile& lapFile);
    // Shows or hides a panel or chart of the driver comparison that the driver commands name; false for other names.
    bool ApplyVisible(const QString& name, bool visible);

    // SetupCompareHost, CompareDriversHost
    QString ColourSchemeName() const override;
    QString PanelStyleName() const override;
    void OpenSetupComparePopup(const QPoint& globalPos) override;
    void SetupCompareHidden() override;
    void CompareDriversClosed() override;

private:
    TMainForm& m_Form;
};
