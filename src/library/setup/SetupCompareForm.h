// TSetupCompareForm: the "Setup Compare" window, the setup sheets of the open slots side by side in one grid.
#pragma once

#include "library/setup/SetupCompareTable.h"

#include <QLocale>
#include <QObject>
#include <QWidget>

class QPushButton;
class QTreeWidget;
class Session;
class SetupSheets;

// What the window asks of the main window (all pure virtual: a missing connection fails to compile).
class SetupCompareHost
{
public:
    virtual ~SetupCompareHost() = default;
    // The main window's colour scheme name ("Blue", "Black", "Silver").
    virtual QString ColourSchemeName() const = 0;
    // The style the panels' captions follow: the last of "Blue", "Black" and "Silver" applied (any other scheme
    // name leaves it as it was). The group headers take its caption colours.
    virtual QString PanelStyleName() const = 0;
    // The grid's pop-up menu (expand, contract, copy all, copy selection), hosted by the main window.
    virtual void OpenSetupComparePopup(const QPoint& globalPos) = 0;
    // The window was hidden: the "Setup Compare" command is released.
    virtual void SetupCompareHidden() = 0;
};

// A tool window made once at start. The grid holds no state of its own: every UpdateTable builds it anew from
// the session's sheets of the open slots, so a sheet changed while the window is shown appears at the next
// rebuild. Rebuilt while shown when a slot is opened or closed.
class TSetupCompareForm : public QWidget
{
public:
    TSetupCompareForm(QWidget* owner, Session& session, SetupSheets& sheets, SetupCompareHost& host);
    ~TSetupCompareForm() override;

    // Rebuilds the grid from the sheets of slots 1..OpenDriverCount.
    void UpdateTable();
    // The table the grid shows, as last built.
    const SetupCompareTable& Table() const { return m_Table; }
    QTreeWidget* AdvGrid() const { return m_Grid; }
    // The locale of the dates and times (the system's unless a test sets another).
    void SetLocale(const QLocale& locale) { m_Locale = locale; }

    // Handlers.
    void ExpandAllBtnClick();
    void ContractAllBtnClick();
    void AdvGlowButton1Click(); // "Close"
    void AdvGridResize();
    // The grid to the clipboard as HTML (with a plain-text copy beside it): all of it, or the selected rows.
    void CopyAll();
    void CopySelected();

    QPushButton* ExpandAllBtn = nullptr;
    QPushButton* ContractAllBtn = nullptr;
    QPushButton* AdvGlowButton1 = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColours();
    std::vector<std::pair<int, int>> SelectedRows() const;
    void ToClipboard(const std::vector<std::pair<int, int>>& rows);

    Session& m_Session;
    SetupSheets& m_Sheets;
    SetupCompareHost& m_Host;
    QTreeWidget* m_Grid = nullptr;
    SetupCompareTable m_Table;
    QLocale m_Locale = QLocale::system();
    QObject m_Connections; // the notifier's connections end with this object
};
