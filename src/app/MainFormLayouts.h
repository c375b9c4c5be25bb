// The main window's screen layouts: saving the windows' arrangement, restoring it through the window commands and
// records, the default layout, screenshots, the layout box, the picker and the save dialog.
#pragma once

#include "app/MainForm.h"
#include "library/layout/LayoutBars.h"
#include "library/layout/LayoutFile.h"

#include <QImage>
#include <QString>
#include <QTimer>

struct TrelvikSettings;

class TMainForm::LayoutWindows
{
public:
    explicit LayoutWindows(TMainForm& form);
    ~LayoutWindows();

    // Makes the save dialog and the picker in the start-up order.
    TLayoutWindowMakers Makers();

    // Arranges the default windows and stores them as the layout "default" with its pictures.
    void DefaultLayout();
    // No file of the layout `name` is there, or an empty one: nothing of the user's would be lost by making it.
    bool HoldsNoLayoutFile(const QString& name) const;
    // Writes section "SETUP" of the layout file `name` from the windows as they are; false with `error` when the name is
    // no layout name or the file cannot be written.
    bool SaveLayout(const QString& name, QString* error = nullptr);
    // Restores the layout `name`; nothing for an empty or unsafe name or a missing file. A file that is no layout is
    // refused with a message naming it, and nothing changes.
    void LoadLayout(const QString& name);
    // Captures the foreground window, or the whole screen with `screenDump` (the foreground window where the screen
    // cannot be captured), and writes the screenshot and its thumbnail under `fileName` in the Layouts folder.
    bool MakeScreenShot(const QString& fileName, int quality, bool makeJpg, bool makeBmp, bool screenDump,
                        QString* error = nullptr);
    // The last whole-screen capture showed the foreground window instead.
    bool ScreenFellBack() const { return m_ScreenFellBack; }

    // The arrangement of the windows as a layout file would hold it.
    ScreenLayout CurrentLayout() const;
    LayoutBarState CurrentBars() const;

    // The picker lists the layouts and fills the layout box.
    void FormShowPrepare();
    // The layout box's text loads that layout.
    void LayoutComboChange();
    void SaveLayoutToolBtnClick();
    void LoadLayoutToolBtnClick();

    // The dialogs' check boxes kept in "Trelvik.ini".
    void ApplySettings(const TrelvikSettings& settings);
    void GatherSettings(TrelvikSettings& settings) const;

    // The open graph windows redrawn at their final sizes after the last layout load (one deferred pass per load).
    int DeferredRedraws() const { return m_DeferredRedraws; }

private:
    // The default layout's screenshots, taken once the window is drawn.
    void DefaultLayoutPictures();
    void Apply(const ScreenLayout& layout);
    void RefuseLayout(const QString& error);
    // Tells that the layout `name` was not saved whole, with each problem (as plain text).
    void ReportNotSaved(const QString& name, QStringList problems);
    // The size the child area will have once the main window has the layout's state and size.
    QSize ChildAreaFor(const ScreenLayout& layout) const;
    void ApplyBars(const LayoutBarState& bars);
    void ApplyToolWindow(QWidget* window, const LayoutToolWindow& place);
    void ApplyGraphWindow(int channel, const LayoutGraphWindow& w);
    void ApplyTableWindow(int channel, const LayoutTableWindow& w);
    void ApplyChartWindow(int channel, const LayoutChartWindow& w);
    // Sets a command of a window this program may not have yet and runs it; false when it has no such command.
    bool RunCommand(const QString& name, bool down);
    QImage Capture(bool screenDump, bool* wholeScreen) const;
    void RedrawGraphWindows();

    TMainForm& m_Form;
    // Values of windows and controls the program does not have yet, kept from the last layout so that a save
    // writes them back unchanged.
    ScreenLayout m_Carried;
    QString m_LoadedName; // the layout loaded last, empty before the first
    bool m_ScreenFellBack = false;
    int m_DeferredRedraws = 0;
    QTimer m_RedrawTimer;
};
