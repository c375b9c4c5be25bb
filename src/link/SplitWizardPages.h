// The split point wizard's pages: which page shows, the Next and Back buttons, the tabs and the two lists of the Save page.
#pragma once

#include "link/LaptimerSplitExchange.h"
#include "link/SplitWizardPoints.h"

#include <QString>
#include <QStringList>

#include <array>

enum class SplitWizardPage { Welcome, SelectLap, SetPoints, Save, Update };

// The state the wizard window shows; it changes only through these calls, and the window
// copies it into its controls after each.
class SplitWizardPages
{
public:
    explicit SplitWizardPages(SplitWizardPoints& points) : m_Points(points) {}

    // Showing the wizard, after SplitWizardPoints::Show: the Welcome page with a lap file in
    // slot 1; without one the Save page, the first three tabs disabled (only a split point
    // file can be transferred).
    void Show();
    // Next: on to the next page whose tab is enabled. On the Update page it is "Finish":
    // the result says so, and the window writes (when the exchange can) and closes.
    enum class NextResult { Moved, Stayed, Finish };
    NextResult Next();
    void Back();
    // A click on the tab of `page`: shown when its tab is enabled.
    void SelectPage(SplitWizardPage page);
    // A split point file was loaded (or the dialog cancelled: `loaded` false).
    void FileLoaded(bool loaded);
    // "Find Laptimer" ended.
    void TimerRead(const SplitReadResult& result);

    SplitWizardPage Page() const { return m_Page; }
    bool TabEnabled(SplitWizardPage page) const { return m_TabEnabled[size_t(page)]; }
    bool backVisible = false;
    bool backEnabled = true;
    bool nextVisible = true;
    bool nextEnabled = true;
    QString nextCaption = QStringLiteral("Next");
    QStringList oldList; // `OldSplitListBox`
    QStringList newList; // `NewSplitListBox`
    bool magnetWarning = false; // the timer read splits at its magnets: writing switches that off
    int lap = 2; // `LapSpinEdit`, the lap shown on the Select Lap page (1 to 100)

private:
    void PageChanged();

    SplitWizardPoints& m_Points;
    SplitWizardPage m_Page = SplitWizardPage::Welcome;
    std::array<bool, 5> m_TabEnabled{true, true, true, true, true};
};
