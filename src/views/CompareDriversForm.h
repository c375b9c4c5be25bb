// TCompareDriversForm: the "Compare Drivers" window, laid out for the reference and the first compare driver.
#pragma once

#include <QStringList>
#include <QWidget>

class Chart;
class QLabel;
class QListWidget;
class QTabWidget;
class TLapFile;

// What the window asks of the main window (all pure virtual: a missing connection fails to compile).
class CompareDriversHost
{
public:
    virtual ~CompareDriversHost() = default;
    // The main window's colour scheme name ("Blue", "Black", "Silver").
    virtual QString ColourSchemeName() const = 0;
    // The window was closed with its close box: the "Compare" command is released.
    virtual void CompareDriversClosed() = 0;
};

// A tool window made once at start, always above the main window (and below the message dialog, so that the
// notice that comes with it can be seen). Its panels and charts start hidden; the driver commands show
// those of each open slot (slot 1: the first lap list and information pager, the reference chart and strip;
// slot 2: the second ones). The comparison itself is not built: the lap lists show the laps of the files last
// opened into slots 1 and 2, each with a check box that takes a check and changes nothing else, the information
// pages their captions, the charts and strips their scales, and a press on a strip moves its position mark.
class TCompareDriversForm : public QWidget
{
public:
    TCompareDriversForm(QWidget* owner, CompareDriversHost& host);
    ~TCompareDriversForm() override;

    // Fills a lap list with one unchecked item per lap of the file (the items' HTML as `CompareLapItems` gives it).
    void UpdateLapParam(QListWidget* checkList, const TLapFile& lapFile);
    // The lap list of slot 1 or 2; none for any other slot.
    QListWidget* LapList(int slot) const;
    // The item texts of a lap list, as the program's HTML.
    static QStringList ItemTexts(const QListWidget* checkList);
    // The window follows the main window's colour scheme.
    void SetStyleColor();
    // The panel or chart of that component name ("AdvOfficePager1" .. "RChart4"); none for another name.
    QWidget* Control(const QString& name) const;
    // The names of those panels and charts.
    static const QStringList& ControlNames();

    QWidget* GridPanel1 = nullptr;
    QTabWidget* AdvOfficePager1 = nullptr; // reference driver: "Laps", "Simulation"
    QTabWidget* AdvOfficePager2 = nullptr; // "Reference Driver Info"
    QTabWidget* AdvOfficePager3 = nullptr; // compare driver: "Laps", "Simulation"
    QTabWidget* AdvOfficePager4 = nullptr; // "Compare Driver Info"
    QListWidget* HTMLCheckList1 = nullptr;
    QListWidget* HTMLCheckList2 = nullptr;
    Chart* RChart1 = nullptr; // position strip of the reference driver
    Chart* RChart2 = nullptr; // position strip of the compare driver, x caption "Distance"
    Chart* RChart3 = nullptr; // reference driver's chart
    Chart* RChart4 = nullptr; // compare driver's chart

protected:
    // Showing: the scheme's colours, and the window brought back onto the desktop.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* LapsPager(const char* name, QListWidget*& list, const char* listName, bool loadBtn);
    QTabWidget* InfoPager(const char* name, const QString& page);
    Chart* MakeChart(const char* name, bool strip, int icon);

    CompareDriversHost& m_Host;
};
