// TSplitWizardForm: the modal split point wizard: pick a lap, place split points on its speed graph, keep them, send them.
#pragma once

#include "link/LaptimerSplitExchange.h"
#include "link/SplitWizardLapCurve.h"
#include "link/SplitWizardPages.h"
#include "link/SplitWizardPoints.h"

#include <QDialog>
#include <QString>

class Chart;
class FileDialog;
class MessageDialog;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class Session;

// What the wizard works with: slot 1's lap file set, the exchange with the timer, the file and message dialogs.
struct SplitWizardContext
{
    Session& session;
    LaptimerSplitExchange& exchange;
    FileDialog& files;
    MessageDialog& dialog;
};

// Five pages: Welcome, Select Lap (`SplitGraph1`, the lap spin box), Set Points (`SplitGraph2` over the
// whole lap, `SplitGraph3` zoomed on the cursor, the list), Save (the timer's points and the new ones, Find
// Laptimer, Load and Save Split Points) and Update (Finish writes and closes). The three graphs show one set
// of items: the lap's speed over its distance, green where the kart accelerates, red elsewhere, and a grey
// line per point; points are numbered by their slots, so after every change the markers are placed anew.
// The state of the pages and the points is kept by SplitWizardPages and SplitWizardPoints; this window
// copies it into its controls.
class TSplitWizardForm : public QDialog
{
public:
    TSplitWizardForm(QWidget* owner, SplitWizardContext context);
    ~TSplitWizardForm() override;

    // The main window's colour scheme: the window's palette and the graphs' colours.
    void SetStyleColor(const QString& schemeName);

    // Handlers.
    void FormShow();
    void NextBtnClick();
    void BackBtnClick();
    void CancelBtnClick();
    void FindLaptimerBtnClick();
    void LoadBtnClick();
    void SaveBtnClick();
    // Draws the lap of `LapSpinEdit` (on every page change and every change of the lap).
    void DrawSplitLapGraph();
    // The pop-up's "Delete" at `metres` (the point whose marker is the chart item nearest on screen, nothing when
    // the lap curve is nearer) and "Delete All".
    void DeleteNearestSplit(double metres);
    void DeleteAllSplits();
    // A double-click on the Set Points page at `metres`: a new point (nothing at 8 points).
    void AddSplitAt(double metres);
    // The end of a drag of point `n`'s label: the point moves to `metres`.
    void MoveSplitTo(int n, double metres);
    // Where the blue cursor is, in metres: "Delete" takes the point nearest to it.
    double CursorX() const { return m_CursorX; }
    // The graphs' right click opens `menu` (the main window's "Delete" and "Delete All", which call
    // DeleteNearestSplit at the cursor and DeleteAllSplits) instead of the wizard's own menu.
    void UseHostedPopupMenu(QMenu* menu);

    SplitWizardPoints& Points() { return m_Points; }
    const SplitWizardPages& Pages() const { return m_Pages; }
    const SplitLapCurve& Curve() const { return m_Curve; }

    QTabWidget* AdvOfficePager1 = nullptr;
    Chart* SplitGraph1 = nullptr;
    Chart* SplitGraph2 = nullptr;
    Chart* SplitGraph3 = nullptr;
    QSpinBox* LapSpinEdit = nullptr;
    QLabel* SplitListBox = nullptr;
    QLabel* OldSplitListBox = nullptr;
    QLabel* NewSplitListBox = nullptr;
    QLabel* MagnetWarning = nullptr; // on the Update page, when the timer splits at its magnets
    QPushButton* FindLaptimerBtn = nullptr;
    QPushButton* LoadBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* BackBtn = nullptr;
    QMenu* SplitPopupMenu = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void BuildPages();
    void ConnectGraph(Chart* graph, Chart* other);
    void ApplyPages();
    void ShowLists();
    void DrawCurve();
    void FitRanges(bool wholeLapX, bool zoomY);
    void PlaceMarkers();
    void ShareItems();
    void CursorTo(double metres);
    double LabelY() const;

    SplitWizardContext m_Context;
    SplitWizardPoints m_Points;
    SplitWizardPages m_Pages{m_Points};
    SplitLapCurve m_Curve;
    QString m_SchemeName;
    double m_CursorX = 0; // metres: where the blue cursor is
    bool Dragging = false; // a label is being dragged
    int DragNo = 0; // the point whose label is being dragged (1 to 8)
    bool m_Updating = false; // the controls are being filled: their change handlers do nothing
    bool m_Finding = false; // "Find Laptimer" is running
    // The Next button's own text (as the window's language gave it) while it says "Finish" on the last page: the
    // pages' instructions name the button by that text.
    QString m_NextText;
    bool m_NextSaysFinish = false;
};
