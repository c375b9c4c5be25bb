// The "Links" commands: the maker's web pages, opened in the desktop's browser.
#include "app/MainForm.h"

#include "app/StatusBar.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// The link commands and their pages, in one place.
struct LinkPage
{
    QLatin1StringView command;
    const char* page;
};

constexpr LinkPage LinkPages[] = {
    {Cmd::dxBarButton3, "https://www.veltra.dk"}, // the maker's home page
    {Cmd::dxBarButton4, "https://www.trelvik.dk/faq"}, // the program's FAQ on the maker's second site
    {Cmd::dxBarButton2, "https://www.veltra.dk/downloads"},
    {Cmd::dxBarLargeButton2, "https://www.veltra.dk/forum"},
};

} // namespace

void TMainForm::BuildLinkCommands()
{
    for (const LinkPage& link : LinkPages) {
        const QString page = QString::fromLatin1(link.page);
        m_Ribbon->SetHandler(link.command, [this, page] { Browse(page); });
    }
    // "Veltra Products" has no page of its own: pressing it does nothing.
    m_Ribbon->SetHandler(Cmd::dxBarButton6, [] {});
}

void TMainForm::Browse(const QString& ASitePage)
{
    const QUrl url(ASitePage);
    const bool opened = m_Context.openUrl ? m_Context.openUrl(url) : QDesktopServices::openUrl(url);
    if (!opened)
        m_StatusBar->StatusBarStatusText(Tr("No browser could open %1").arg(ASitePage), 72, 5);
}
