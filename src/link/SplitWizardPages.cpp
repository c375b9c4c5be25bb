// The split point wizard's pages: which page shows, the Next and Back buttons, the tabs and the two lists of the Save page.
#include "link/SplitWizardPages.h"
#include "model/text/Tr.h"

void SplitWizardPages::Show()
{
    const bool lapFile = m_Points.HasLapFile();
    // Welcome, Select Lap and Set Points need a lap file in slot 1; Save and Update are always
    // enabled.
    m_TabEnabled = {lapFile, lapFile, lapFile, true, true};
    backVisible = false;
    // A file loaded in an earlier showing kept Back off for that showing only.
    backEnabled = true;
    nextEnabled = true;
    nextVisible = true;
    // Each showing starts again on lap 2, whatever lap the last showing used.
    lap = 2;
    m_Page = lapFile ? SplitWizardPage::Welcome : SplitWizardPage::Save;
    PageChanged();
}

SplitWizardPages::NextResult SplitWizardPages::Next()
{
    if (m_Page == SplitWizardPage::Update)
        return NextResult::Finish;
    // Update has returned above, so one page further is always one of the five pages.
    const auto next = SplitWizardPage(int(m_Page) + 1);
    if (!TabEnabled(next))
        return NextResult::Stayed;
    if (next == SplitWizardPage::Save)
        m_Points.EnterSavePage();
    m_Page = next;
    PageChanged();
    // This replaces the list PageChanged just made: when Next leads to Save, the closing lines
    // show even with no placed points, while a tab click shows them only with points.
    if (m_Page == SplitWizardPage::Save)
        newList = m_Points.NewListPlaced(true);
    return NextResult::Moved;
}

void SplitWizardPages::Back()
{
    if (m_Page == SplitWizardPage::Welcome)
        return;
    m_Page = SplitWizardPage(int(m_Page) - 1);
    PageChanged();
}

void SplitWizardPages::SelectPage(SplitWizardPage page)
{
    // Clicking the page already shown does nothing, so its lists and buttons are not reset.
    if (!TabEnabled(page) || page == m_Page)
        return;
    m_Page = page;
    PageChanged();
}

void SplitWizardPages::FileLoaded(bool loaded)
{
    // A load turns Back off until the next Show. A cancel leaves Back as it was. Either way the
    // list is rebuilt from the last loaded file's points.
    if (loaded)
        backEnabled = false;
    newList = m_Points.NewListLoaded();
}

void SplitWizardPages::TimerRead(const SplitReadResult& result)
{
    using Outcome = SplitReadResult::Outcome;
    // Cleared first, so only a Received read can show the warning; even Busy clears it.
    magnetWarning = false;
    switch (result.outcome) {
    case Outcome::Received:
        oldList = SplitWizardPoints::OldListTimer(TimerSplitPoints(result.setup));
        newList = m_Points.NewListActive();
        magnetWarning = TimerSplitsAtMagnets(result.setup);
        nextEnabled = true;
        break;
    case Outcome::NotFound:
        oldList = SplitWizardPoints::OldListNotFound();
        nextEnabled = false;
        break;
    case Outcome::NoResponse:
        oldList = SplitWizardPoints::OldListNoResponse();
        nextEnabled = false;
        break;
    case Outcome::Lost:
    case Outcome::Cancelled:
    // The old list keeps its last text, and Next stays off until a read is Received.
    case Outcome::DiskError: nextEnabled = false; break;
    case Outcome::Busy: break;
    }
}

void SplitWizardPages::PageChanged()
{
    // "Finish" belongs to the Update page alone, however the page was left (a tab, Back, a new showing).
    nextCaption = m_Page == SplitWizardPage::Update ? Tr("Finish") : Tr("Next");
    switch (m_Page) {
    case SplitWizardPage::Welcome:
        backVisible = false;
        nextEnabled = true;
        nextVisible = true;
        break;
    case SplitWizardPage::SelectLap:
        backVisible = true;
        nextEnabled = true;
        nextVisible = true;
        break;
    case SplitWizardPage::SetPoints: nextEnabled = true; break;
    case SplitWizardPage::Save:
        // Next stays off on Save until "Find Laptimer" receives the timer's points; the timer's
        // list starts empty.
        nextEnabled = false;
        m_Points.EnterSavePage();
        newList = m_Points.NewListPlaced(false);
        oldList.clear();
        break;
    case SplitWizardPage::Update: break;
    }
}
