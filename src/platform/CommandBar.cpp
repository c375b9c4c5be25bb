// The ribbon stand-in: tabs of grouped tool bars over named actions, quick access, app menu.
#include "platform/CommandBar.h"
#include "model/text/Tr.h"

#include "platform/CommandBarPage.h"
#include "platform/PlainText.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Marks a command's button shown large (SetLarge).
constexpr char LargeButtonProperty[] = "commandBarLargeButton";

// The tip of a command that has no hint of its own: the characters its caption shows (a single "&" marks the
// mnemonic, "&&" shows one), never read as markup.
QString CaptionTip(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A single "&" is dropped and "&&" gives one "&": "&Save && Exit" shows "Save & Exit", and
        // a trailing "&" is dropped.
        if (caption[i] != QLatin1Char('&'))
            shown += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
            shown += caption[++i];
    }
    return PlainToolTip(shown);
}

} // namespace

// Builds the rows from top to bottom: application button, quick access and document name; then the
// tabs with the help button; then the stack of tab pages; and last an empty row where
// PlaceQuickAccess can move the quick access bar.
CommandBar::CommandBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    m_Layout = new QVBoxLayout(this);
    m_Layout->setContentsMargins(2, 2, 2, 2);
    m_Layout->setSpacing(1);

    m_TopRow = new QHBoxLayout;
    m_ApplicationButton = new QToolButton(this);
    m_ApplicationButton->setObjectName(QStringLiteral("ApplicationButton"));
    m_ApplicationButton->setText(QStringLiteral("Trelvik"));
    m_ApplicationButton->setPopupMode(QToolButton::InstantPopup);
    m_ApplicationMenu = new QMenu(this);
    m_ApplicationMenu->setObjectName(QStringLiteral("ApplicationMenu"));
    m_ApplicationButton->setMenu(m_ApplicationMenu);
    // The recent-files menu comes first in the application menu; commands added to the application
    // menu later go after the separator.
    m_RecentMenu = m_ApplicationMenu->addMenu(QStringLiteral("Recent Lap Files"));
    m_RecentMenu->setObjectName(QStringLiteral("RecentLapFiles"));
    m_ApplicationMenu->addSeparator();

    m_QuickAccess = new QToolBar(this);
    m_QuickAccess->setObjectName(QStringLiteral("QuickAccessToolbar"));
    m_QuickAccess->setIconSize(QSize(16, 16));
    m_DocumentLabel = new QLabel(this);
    m_DocumentLabel->setObjectName(QStringLiteral("DocumentName"));
    m_DocumentLabel->setProperty("dataText", true); // a file name: no language file replaces it
    m_DocumentLabel->setTextFormat(Qt::PlainText);
    m_TopRow->addWidget(m_ApplicationButton);
    m_TopRow->addWidget(m_QuickAccess);
    // The stretches on both sides keep the document name in the middle of the free space.
    m_TopRow->addStretch(1);
    m_TopRow->addWidget(m_DocumentLabel);
    m_TopRow->addStretch(1);
    m_Layout->addLayout(m_TopRow);

    m_TabBar = new QTabBar(this);
    m_TabBar->setObjectName(QStringLiteral("RibbonTabs"));
    m_TabBar->setExpanding(false);
    m_Stack = new QStackedWidget(this);
    // The tab row: the tabs, then (at its right end) the window's own pictures and the ribbon's help button.
    m_TabRow = new QHBoxLayout;
    m_TabRow->setSpacing(4);
    m_TabRow->addWidget(m_TabBar);
    m_TabRow->addStretch(1);
    m_HelpButton = new QToolButton(this);
    m_HelpButton->setObjectName(QStringLiteral("RibbonHelpButton"));
    m_HelpButton->setText(QStringLiteral("?"));
    m_HelpButton->setToolTip(PlainToolTip(Tr("Help")));
    m_HelpButton->setAutoRaise(true);
    connect(m_HelpButton, &QToolButton::clicked, this, &CommandBar::HelpButtonClicked);
    m_TabRow->addWidget(m_HelpButton);
    m_Layout->addLayout(m_TabRow);
    m_Layout->addWidget(m_Stack);
    // Switching tabs also recomputes the page height and rearranges the newly shown page.
    connect(m_TabBar, &QTabBar::currentChanged, m_Stack, [this](int index) {
        m_Stack->setCurrentIndex(index);
        UpdatePageHeight();
    });

    m_BottomRow = new QHBoxLayout;
    m_Layout->addLayout(m_BottomRow);
}

CommandBar::~CommandBar() = default;

CommandBar::Entry* CommandBar::Find(const QString& name)
{
    // Command names are found without regard to case, since the index keys are lowercased. The
    // pointer points into m_Entries and must not be kept across a later AddCommand or AddWidget,
    // which can reallocate it.
    const auto it = m_Index.constFind(name.toLower());
    return it == m_Index.constEnd() ? nullptr : &m_Entries[static_cast<size_t>(*it)];
}

const CommandBar::Entry* CommandBar::Find(const QString& name) const
{
    const auto it = m_Index.constFind(name.toLower());
    return it == m_Index.constEnd() ? nullptr : &m_Entries[static_cast<size_t>(*it)];
}

CommandBar::Entry* CommandBar::Known(const QString& name)
{
    // Uses the const lookup, so the strict-name check lives in one place.
    return const_cast<Entry*>(std::as_const(*this).Known(name));
}

const CommandBar::Entry* CommandBar::Known(const QString& name) const
{
    const Entry* e = Find(name);
    // With strict names an unknown command stops the program through qFatal; otherwise callers get
    // nullptr and do nothing.
    if (!e && m_StrictNames)
        qFatal("CommandBar: unknown command \"%s\"", qPrintable(name));
    return e;
}

CommandBarPage* CommandBar::EnsureTab(const QString& tab)
{
    // Tab names are exact and case-sensitive; m_TabNames, m_TabPages, the tab bar and the stack
    // all keep the same order, so one index serves all four.
    const qsizetype i = m_TabNames.indexOf(tab);
    if (i >= 0)
        return m_TabPages[static_cast<size_t>(i)];
    auto* page = new CommandBarPage(m_Stack);
    page->setObjectName(tab);
    // Any page's change of narrowest width is reported as the narrowest width over all tabs.
    page->OnNarrowestChanged = [this] { emit NarrowestWidthChanged(NarrowestWidth()); };
    m_Stack->addWidget(page);
    m_TabBar->addTab(tab);
    m_TabNames.append(tab);
    m_TabPages.push_back(page);
    return page;
}

CommandBar::Group* CommandBar::FindGroup(const QString& tab, const QString& group)
{
    // Groups are matched on exact tab and group names with a linear search.
    for (Group& g : m_Groups) {
        if (g.tab == tab && g.name == group)
            return &g;
    }
    return nullptr;
}

const CommandBar::Group* CommandBar::FindGroup(const QString& tab, const QString& group) const
{
    for (const Group& g : m_Groups) {
        if (g.tab == tab && g.name == group)
            return &g;
    }
    return nullptr;
}

CommandBar::Group& CommandBar::EnsureGroup(const QString& tab, const QString& group)
{
    if (Group* g = FindGroup(tab, group))
        return *g;
    CommandBarPage* page = EnsureTab(tab);
    // A framed group: its commands as small buttons, three to a column, each column as wide as its widest
    // caption, and the group's name below; the group is exactly as wide as its contents.
    auto* frame = new QFrame(page);
    frame->setObjectName(group);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(3, 2, 3, 1);
    column->setSpacing(0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* title = NewPlainLabel(group, frame); // its text may come from a language file
    title->setObjectName(QStringLiteral("Group ") + group); // the key of its text in a language file
    title->setAlignment(Qt::AlignHCenter);
    QFont small = title->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    title->setFont(small);
    // A disabled label takes the palette's disabled text colour, so the group name shows greyed.
    title->setEnabled(false);
    column->addLayout(grid, 1);
    column->addWidget(title);
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The callback finds the group again by its names each time it is called, and lays it out only
    // when the width has actually changed.
    page->AddGroup(frame, title, [this, tab, group](int width) {
        if (Group* g = FindGroup(tab, group); g && g->wrapWidth != width) {
            g->wrapWidth = width;
            LayOutGroup(*g);
        }
    });
    // A new group starts visible, with no cells and a wrap width of 0, which means no wrapping.
    m_Groups.push_back(Group{tab, group, page, frame, grid, {}, true, 0});
    return m_Groups.back();
}

QAction* CommandBar::AddCommand(const CommandSpec& spec)
{
    // An empty name, or one that already exists in any case, adds nothing and returns nullptr.
    if (spec.name.isEmpty() || HasCommand(spec.name))
        return nullptr;
    auto* action = new QAction(spec.caption, this);
    action->setObjectName(spec.name);
    action->setToolTip(spec.hint.isEmpty() ? CaptionTip(spec.caption) : PlainToolTip(spec.hint));
    action->setStatusTip(spec.hint);
    Entry entry;
    entry.spec = spec;
    entry.action = action;
    // The tip keeps following the caption only while the command has no hint; SetHint ends this.
    entry.tipIsCaption = spec.hint.isEmpty();
    // A caption given later (a window's language) changes a tip that shows the caption too.
    connect(action, &QAction::changed, this, [this, name = spec.name] {
        if (const Entry* e = Find(name); e && e->tipIsCaption) {
            const QString tip = CaptionTip(e->action->text());
            if (e->action->toolTip() != tip)
                e->action->setToolTip(tip);
        }
    });
    if (spec.kind == CommandKind::Toggle) {
        action->setCheckable(true);
        action->setChecked(spec.down);
        if (!spec.exclusiveGroup.isEmpty()) {
            // The group is created on first use and is ExclusiveOptional, so pressing the down
            // command can release it and leave none down.
            QActionGroup*& group = m_Exclusive[spec.exclusiveGroup];
            if (!group) {
                group = new QActionGroup(this);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
            // The group's down command, and the one before it, so that a press that took no effect can be undone.
            const QString groupName = spec.exclusiveGroup;
            const QString name = spec.name;
            if (spec.down)
                m_DownInGroup[groupName] = name;
            // Pressing B while A is down first reports A up, which records A as the command before
            // and sets the last toggle to "group-". The report of B down then sees that release
            // and keeps A, so the fallback in RunHandler can restore A. Pressing B with none down
            // records an empty name.
            connect(action, &QAction::toggled, this, [this, groupName, name](bool on) {
                // Pressing B while A is down reports A going up first, then B going down.
                const bool justReleased = m_LastToggle == groupName + QLatin1Char('-');
                if (on) {
                    if (!justReleased)
                        m_DownBefore[groupName] = m_DownInGroup.value(groupName);
                    m_DownInGroup[groupName] = name;
                } else if (m_DownInGroup.value(groupName) == name) {
                    m_DownBefore[groupName] = name;
                    m_DownInGroup[groupName].clear();
                }
                m_LastToggle = groupName + (on ? QLatin1Char('+') : QLatin1Char('-'));
            });
        }
    } else if (spec.kind == CommandKind::SubMenu) {
        entry.menu = new QMenu(this);
        entry.menu->setObjectName(spec.name + QStringLiteral("Menu"));
        action->setMenu(entry.menu);
    }
    action->setEnabled(spec.enabled);
    action->setVisible(spec.visible);

    // A parent menu is used only if that command already exists and has a menu; otherwise the
    // command is placed nowhere. Without a parent, the application menu group or a tab decides the
    // place, and with neither the command only has its action.
    if (!spec.parentMenu.isEmpty()) {
        if (Entry* parent = Find(spec.parentMenu); parent && parent->menu)
            parent->menu->addAction(action);
    } else if (spec.group == ApplicationMenuGroup) {
        m_ApplicationMenu->addAction(action);
    } else if (!spec.tab.isEmpty()) {
        AddButton(EnsureGroup(spec.tab, spec.group), spec, action, spec.name + QStringLiteral("Button"));
    }
    const QString name = spec.name;
    connect(action, &QAction::triggered, this, [this, name] { RunHandler(name); });
    // The index keeps the command's position in m_Entries under its lowercased name.
    m_Index.insert(spec.name.toLower(), static_cast<int>(m_Entries.size()));
    m_Entries.push_back(std::move(entry));
    return action;
}

void CommandBar::AddButton(Group& group, const CommandSpec& spec, QAction* action, const QString& objectName)
{
    auto* button = new QToolButton(group.frame);
    button->setObjectName(objectName);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (spec.kind == CommandKind::SubMenu)
        button->setPopupMode(QToolButton::InstantPopup);
    // A button follows its command's visibility, as a tool bar's would.
    button->setVisible(action->isVisible());
    connect(action, &QAction::changed, button, [this, button, action] {
        // Compared with visibility inside the frame, so a hidden tab page does not count as a
        // change; the page height is recomputed only when the button really shows or hides.
        if (button->isVisibleTo(button->parentWidget()) != action->isVisible()) {
            button->setVisible(action->isVisible());
            UpdatePageHeight();
        }
    });
    PlaceInGroup(group, button);
}

bool CommandBar::AddLink(const QString& name, const QString& tab, const QString& group)
{
    const Entry* e = Find(name);
    // Only commands that already have a button on a tab can be linked, never embedded controls;
    // the extra button uses a separate object name, so SetLarge never finds it.
    if (!e || e->widget || e->spec.tab.isEmpty() || tab.isEmpty())
        return false;
    AddButton(EnsureGroup(tab, group), e->spec, e->action, name + QStringLiteral("LinkButton"));
    // Recorded so that CommandsIn lists the linked command in its second group too.
    m_Links.push_back(Link{tab, group, e->spec.name});
    return true;
}

void CommandBar::AddGroup(const QString& tab, const QString& group)
{
    if (!tab.isEmpty() && !group.isEmpty())
        EnsureGroup(tab, group);
}

QAction* CommandBar::AddWidget(const QString& name, const QString& tab, const QString& group, QWidget* widget,
                               const QString& before)
{
    if (name.isEmpty() || !widget || HasCommand(name))
        return nullptr;
    Group& g = EnsureGroup(tab, group);
    // The control of the command named `before`: its button in this group, or a control added before.
    const QWidget* next = nullptr;
    if (!before.isEmpty()) {
        if (const Entry* e = Find(before); e && e->widget)
            next = e->widget;
        else
            next = g.frame->findChild<QToolButton*>(before + QStringLiteral("Button"), Qt::FindDirectChildrenOnly);
    }
    widget->setObjectName(name);
    widget->setParent(g.frame);
    PlaceInGroup(g, widget, next);
    // An action without text that exists only so the control can be looked up by name; its entry
    // records tab and group so CommandsIn lists it.
    auto* action = new QAction(this);
    action->setObjectName(name);
    Entry entry;
    entry.spec.name = name;
    entry.spec.tab = tab;
    entry.spec.group = group;
    entry.action = action;
    entry.widget = widget;
    m_Index.insert(name.toLower(), static_cast<int>(m_Entries.size()));
    m_Entries.push_back(std::move(entry));
    return action;
}

bool CommandBar::HasCommand(const QString& name) const
{
    return Find(name) != nullptr;
}

QAction* CommandBar::Action(const QString& name) const
{
    const Entry* e = Known(name);
    return e ? e->action : nullptr;
}

QWidget* CommandBar::Widget(const QString& name) const
{
    const Entry* e = Known(name);
    return e ? e->widget : nullptr;
}

QStringList CommandBar::CommandNames() const
{
    QStringList names;
    for (const Entry& e : m_Entries)
        names.append(e.spec.name);
    return names;
}

void CommandBar::SetHandler(const QString& name, std::function<void()> handler)
{
    if (Entry* e = Known(name))
        e->handler = std::move(handler);
}

bool CommandBar::HasHandler(const QString& name) const
{
    const Entry* e = Known(name);
    return e && e->handler;
}

void CommandBar::RunHandler(const QString& name, bool toggled)
{
    Entry* e = Known(name);
    if (!e)
        return;
    // Copy first: a handler may replace itself.
    const std::function<void()> handler = e->handler;
    if (handler) {
        handler();
    } else if (m_Fallback && e->spec.kind != CommandKind::SubMenu) {
        // With no handler, the toggle the press made is undone before the fallback runs: a command
        // outside a group flips back, and a command in a group puts the command that was down
        // before back down, or releases itself when there was none.
        if (e->action->isCheckable() && toggled) {
            const QString group = e->spec.exclusiveGroup;
            if (group.isEmpty()) {
                e->action->setChecked(!e->action->isChecked());
            } else {
                const QString before = m_DownBefore.value(group);
                if (Entry* previous = before.isEmpty() ? nullptr : Find(before))
                    previous->action->setChecked(true);
                else
                    e->action->setChecked(false);
            }
        }
        // Copied for the same reason as the handler: the fallback may be replaced while it runs.
        const std::function<void(const QString&)> fallback = m_Fallback;
        fallback(e->spec.name);
    }
    // Clearing the last toggle means the next press starts its up-then-down pairing fresh.
    m_LastToggle.clear();
    emit CommandTriggered(e->spec.name);
}

void CommandBar::Click(const QString& name)
{
    Entry* e = Known(name);
    if (!e || !e->action->isEnabled())
        return;
    // Pressing the down command of a group again would release it; instead its handler runs
    // without any toggle, so nothing is undone.
    if (e->action->isCheckable() && e->action->isChecked() && e->action->actionGroup()) {
        // A down command of an exclusive group stays down when pressed again.
        RunHandler(e->spec.name, false);
        return;
    }
    e->action->trigger();
}

void CommandBar::SetDown(const QString& name, bool down)
{
    if (Entry* e = Known(name); e && e->action->isCheckable())
        e->action->setChecked(down);
    // setChecked reports toggles of its own, so the pairing used by RunHandler is reset here as
    // well.
    m_LastToggle.clear();
}

bool CommandBar::Down(const QString& name) const
{
    const Entry* e = Known(name);
    return e && e->action->isChecked();
}

void CommandBar::SetEnabled(const QString& name, bool enabled)
{
    if (Entry* e = Known(name)) {
        e->action->setEnabled(enabled);
        // An embedded control is enabled along with its lookup action.
        if (e->widget)
            e->widget->setEnabled(enabled);
    }
}

bool CommandBar::IsEnabled(const QString& name) const
{
    const Entry* e = Known(name);
    return e && e->action->isEnabled();
}

void CommandBar::SetVisible(const QString& name, bool visible)
{
    if (Entry* e = Known(name)) {
        e->action->setVisible(visible);
        if (e->widget)
            e->widget->setVisible(visible);
    }
}

bool CommandBar::IsVisible(const QString& name) const
{
    const Entry* e = Known(name);
    return e && e->action->isVisible();
}

void CommandBar::SetCaption(const QString& name, const QString& caption)
{
    if (Entry* e = Known(name)) {
        e->action->setText(caption);
        if (e->tipIsCaption)
            e->action->setToolTip(CaptionTip(caption));
    }
}

QString CommandBar::Caption(const QString& name) const
{
    const Entry* e = Known(name);
    return e ? e->action->text() : QString();
}

void CommandBar::SetHint(const QString& name, const QString& hint)
{
    if (Entry* e = Known(name)) {
        // From now on the tip stays as this hint even when the caption changes.
        e->tipIsCaption = false;
        e->action->setToolTip(PlainToolTip(hint));
        e->action->setStatusTip(hint);
    }
}

QString CommandBar::Hint(const QString& name) const
{
    const Entry* e = Known(name);
    return e ? e->action->statusTip() : QString();
}

void CommandBar::SetImage(const QString& name, const QIcon& image)
{
    if (Entry* e = Known(name))
        e->action->setIcon(image);
}

QString CommandBar::DownInGroup(const QString& exclusiveGroup) const
{
    const QActionGroup* group = m_Exclusive.value(exclusiveGroup);
    // Returns the object name as the command was given, not lowercased, or an empty string when
    // none is down or the group is unknown.
    const QAction* checked = group ? group->checkedAction() : nullptr;
    return checked ? checked->objectName() : QString();
}

QStringList CommandBar::Tabs() const
{
    return m_TabNames;
}

void CommandBar::SetTabCaption(const QString& tab, const QString& caption)
{
    if (const qsizetype i = m_TabNames.indexOf(tab); i >= 0)
        m_TabBar->setTabText(int(i), caption);
}

QString CommandBar::TabCaption(const QString& tab) const
{
    const qsizetype i = m_TabNames.indexOf(tab);
    return i >= 0 ? m_TabBar->tabText(int(i)) : QString();
}

QStringList CommandBar::Groups(const QString& tab) const
{
    QStringList names;
    for (const Group& g : m_Groups) {
        if (g.tab == tab)
            names.append(g.name);
    }
    return names;
}

QStringList CommandBar::CommandsIn(const QString& tab, const QString& group) const
{
    QStringList names;
    for (const Entry& e : m_Entries) {
        // Commands placed in a submenu are left out, and linked commands follow the group's own
        // commands.
        if (e.spec.tab == tab && e.spec.group == group && e.spec.parentMenu.isEmpty())
            names.append(e.spec.name);
    }
    for (const Link& link : m_Links) {
        if (link.tab == tab && link.group == group)
            names.append(link.name);
    }
    return names;
}

void CommandBar::SetGroupVisible(const QString& tab, const QString& group, bool visible)
{
    if (Group* g = FindGroup(tab, group)) {
        g->visible = visible;
        g->page->SetGroupVisible(g->frame, visible);
        UpdatePageHeight();
    }
}

bool CommandBar::GroupVisible(const QString& tab, const QString& group) const
{
    const Group* g = FindGroup(tab, group);
    return g && g->visible;
}

bool CommandBar::GroupCollapsed(const QString& tab, const QString& group) const
{
    const Group* g = FindGroup(tab, group);
    return g && g->page->IsCollapsed(g->frame);
}

QToolButton* CommandBar::GroupButton(const QString& tab, const QString& group) const
{
    const Group* g = FindGroup(tab, group);
    return g ? g->page->CollapsedButton(g->frame) : nullptr;
}

void CommandBar::SetGroupImage(const QString& tab, const QString& group, const QIcon& image)
{
    if (const Group* g = FindGroup(tab, group))
        g->page->SetGroupImage(g->frame, image);
}

void CommandBar::DropDownGroup(const QString& tab, const QString& group)
{
    // Dropping down works only for a group on the current tab.
    if (const Group* g = FindGroup(tab, group); g && tab == CurrentTab())
        g->page->DropDown(g->frame);
}

void CommandBar::SetCurrentTab(const QString& tab)
{
    const qsizetype i = m_TabNames.indexOf(tab);
    if (i >= 0)
        m_TabBar->setCurrentIndex(static_cast<int>(i));
}

QString CommandBar::CurrentTab() const
{
    const int i = m_TabBar->currentIndex();
    return i >= 0 && i < m_TabNames.size() ? m_TabNames[i] : QString();
}

void CommandBar::SetTabGroupsVisible(bool visible)
{
    m_TabGroupsVisible = visible;
    // Hides or shows the whole stack of pages; the tab row stays.
    m_Stack->setVisible(visible);
}

void CommandBar::AddToQuickAccess(const QString& name)
{
    Entry* e = Known(name);
    if (!e || m_QuickAccessNames.contains(e->spec.name))
        return;
    m_QuickAccess->addAction(e->action);
    m_QuickAccessNames.append(e->spec.name);
}

QStringList CommandBar::QuickAccessCommands() const
{
    return m_QuickAccessNames;
}

void CommandBar::AddTabRowWidget(QWidget* widget)
{
    // Before the help button, which stays at the very end.
    m_TabRow->insertWidget(m_TabRow->indexOf(m_HelpButton), widget);
}

void CommandBar::PlaceQuickAccess()
{
    // Removed from both rows first, so the bar is never in two layouts at once.
    m_TopRow->removeWidget(m_QuickAccess);
    m_BottomRow->removeWidget(m_QuickAccess);
    // Above means right after the application button in the top row; otherwise the bar goes first
    // in the bottom row.
    if (m_QuickAccessPosition == QuickAccessPosition::Above)
        m_TopRow->insertWidget(1, m_QuickAccess);
    else
        m_BottomRow->insertWidget(0, m_QuickAccess);
    m_QuickAccess->setVisible(m_QuickAccessVisible);
}

void CommandBar::SetQuickAccessPosition(QuickAccessPosition position)
{
    if (position == m_QuickAccessPosition)
        return;
    m_QuickAccessPosition = position;
    PlaceQuickAccess();
}

void CommandBar::SetQuickAccessVisible(bool visible)
{
    m_QuickAccessVisible = visible;
    m_QuickAccess->setVisible(visible);
}

void CommandBar::SetApplicationButtonVisible(bool visible)
{
    m_ApplicationButtonVisible = visible;
    m_ApplicationButton->setVisible(visible);
}

void CommandBar::SetRecentFiles(const QStringList& files)
{
    m_RecentFiles = files;
    RebuildRecentMenu();
}

void CommandBar::AddRecentFile(const QString& file)
{
    // A file already in the list moves to the front instead of being listed twice; the list has no
    // length limit here.
    m_RecentFiles.removeAll(file);
    m_RecentFiles.prepend(file);
    RebuildRecentMenu();
}

void CommandBar::ChooseRecentFile(int index)
{
    if (index >= 0 && index < m_RecentFiles.size())
        emit RecentFileChosen(m_RecentFiles[index]);
}

void CommandBar::PlaceInGroup(Group& group, QWidget* widget, const QWidget* before)
{
    // A null `before`, or one that is not a cell of this group, makes std::find reach the end, so
    // the widget is appended.
    group.cells.insert(std::find(group.cells.begin(), group.cells.end(), before), widget);
    LayOutGroup(group);
}

void CommandBar::LayOutGroup(Group& group)
{
    constexpr int Rows = 3;
    for (QWidget* w : group.cells)
        group.grid->removeWidget(w);
    // The columns: three cells each, a large button alone.
    std::vector<std::vector<QWidget*>> columns(1);
    for (QWidget* w : group.cells) {
        const bool large = w->property(LargeButtonProperty).toBool();
        // A large button closes the open column and then takes a column of its own. Small s1, s2,
        // large L and small s3 give columns [s1, s2], [L], [s3]. The last column can be empty,
        // which the arrangement below skips.
        if (large && !columns.back().empty())
            columns.emplace_back();
        columns.back().push_back(w);
        if (large || columns.back().size() == Rows)
            columns.emplace_back();
    }
    // With a wrap width the columns go on in a further row of columns where the next would pass that width.
    int limit = 0;
    if (group.wrapWidth > 0) {
        const QMargins margins = group.frame->layout()->contentsMargins();
        const auto* frame = qobject_cast<const QFrame*>(group.frame);
        // The room inside the frame: the wrap width less the layout margins and, for a QFrame, its
        // frame on both sides.
        limit = group.wrapWidth - margins.left() - margins.right() - (frame ? 2 * frame->frameWidth() : 0);
    }
    const int gap = group.grid->horizontalSpacing();
    // Width of each column's widest shown cell; 0 for a column all hidden, which takes no room.
    std::vector<int> widths;
    for (const std::vector<QWidget*>& cells : columns) {
        int width = 0;
        for (const QWidget* w : cells)
            if (!w->isHidden())
                width = std::max(width, w->sizeHint().width());
        widths.push_back(width);
    }
    // The place in the grid of each column: a new row of columns where the next would pass `rowLimit`. The grid
    // gives a place across every row the width of the widest column in it, so the rows' own sums can stay within
    // the limit while the grid does not: the limit is then tightened by the excess until the grid fits.
    std::vector<std::pair<int, int>> places(columns.size()); // (row of columns, place in it)
    const auto arrange = [&](int rowLimit) {
        std::vector<int> across; // widest column at each place, over every row
        int band = 0, column = 0, used = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
            const int width = widths[c];
            // A new row of columns starts only when the column has width, is not the first in its
            // row, and would pass the limit; a hidden column never starts a row.
            if (rowLimit > 0 && column > 0 && width > 0 && used + gap + width > rowLimit) {
                ++band;
                column = 0;
                used = 0;
            }
            if (width > 0)
                used += (used > 0 ? gap : 0) + width;
            places[c] = {band, column};
            if (size_t(column) >= across.size())
                across.push_back(0);
            across[size_t(column)] = std::max(across[size_t(column)], width);
            // An empty column takes no place, so the next column reuses it.
            if (!columns[c].empty())
                ++column;
        }
        int total = 0;
        for (const int w : across)
            if (w > 0)
                total += (total > 0 ? gap : 0) + w;
        return total;
    };
    for (int rowLimit = limit, tries = 0;; ++tries) {
        const int total = arrange(rowLimit);
        // Up to 17 arrangements. Each retry lowers the row limit by the amount the grid is too
        // wide: a limit of 200 and a total of 230 retry with 170. The loop also ends when the row
        // limit reaches 1.
        if (limit <= 0 || total <= limit || tries == 16 || rowLimit <= 1)
            break;
        rowLimit = std::max(1, rowLimit - (total - limit));
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        const auto [band, column] = places[c];
        const std::vector<QWidget*>& cells = columns[c];
        for (int row = 0; row < int(cells.size()); ++row) {
            // A large button spans all three rows of its row of columns.
            if (cells[size_t(row)]->property(LargeButtonProperty).toBool())
                group.grid->addWidget(cells[size_t(row)], band * Rows, column, Rows, 1);
            else
                group.grid->addWidget(cells[size_t(row)], band * Rows + row, column);
        }
    }
    // The frame's own layout keeps the size its grid had until it is told that the grid changed.
    group.frame->layout()->invalidate();
    // The page is told of the new size before the page height is recomputed.
    group.frame->updateGeometry();
    UpdatePageHeight();
}

void CommandBar::SetLarge(const QString& name)
{
    const Entry* e = Known(name);
    Group* group = e ? FindGroup(e->spec.tab, e->spec.group) : nullptr;
    // Only the command's own button in its own group is found; a link button is not, and a button
    // that is already large is left alone.
    auto* button = group ? group->frame->findChild<QToolButton*>(name + QStringLiteral("Button"),
                                                                 Qt::FindDirectChildrenOnly)
                         : nullptr;
    if (!button || button->property(LargeButtonProperty).toBool())
        return;
    button->setProperty(LargeButtonProperty, true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    LayOutGroup(*group);
}

int CommandBar::NarrowestWidth() const
{
    int width = 0;
    for (const CommandBarPage* page : m_TabPages)
        width = std::max(width, page->minimumSizeHint().width());
    return width;
}

void CommandBar::UpdatePageHeight()
{
    int height = 0;
    for (const CommandBarPage* page : m_TabPages)
        height = std::max(height, page->RowHeight());
    if (m_Stack->height() != height || m_Stack->minimumHeight() != height)
        m_Stack->setFixedHeight(height);
    // Only the page being shown is rearranged.
    if (const int i = m_Stack->currentIndex(); i >= 0 && i < int(m_TabPages.size()))
        m_TabPages[size_t(i)]->Arrange();
}

void CommandBar::RebuildRecentMenu()
{
    m_RecentMenu->clear();
    for (int i = 0; i < m_RecentFiles.size(); ++i) {
        // Each entry shows the file's full path, as stored.
        QAction* item = m_RecentMenu->addAction(PlainCaption(m_RecentFiles[i]));
        item->setProperty("dataText", true);
        // Each item captures its index, which stays right because the menu is rebuilt every time
        // the list changes.
        connect(item, &QAction::triggered, this, [this, i] { ChooseRecentFile(i); });
    }
    // With no files the submenu is disabled but stays in the application menu.
    m_RecentMenu->setEnabled(!m_RecentFiles.isEmpty());
}

void CommandBar::SetDocumentName(const QString& name)
{
    m_DocumentLabel->setText(name);
}

QString CommandBar::DocumentName() const
{
    return m_DocumentLabel->text();
}

void CommandBar::SetHelpContext(const QString& name, int context)
{
    if (Entry* e = Known(name))
        e->helpContext = context;
}

int CommandBar::HelpContext(const QString& name) const
{
    const Entry* e = Known(name);
    return e ? e->helpContext : 0;
}

QString CommandBar::ParentMenu(const QString& name) const
{
    const Entry* e = Known(name);
    return e ? e->spec.parentMenu : QString();
}

QString CommandBar::CommandOf(const QAction* action) const
{
    if (!action)
        return {};
    // A linear search; actions of embedded controls match too, since they are stored like
    // commands.
    for (const Entry& e : m_Entries)
        if (e.action == action)
            return e.spec.name;
    return {};
}

QString CommandBar::CommandAt(const QPoint& globalPos) const
{
    // Walks up from the widget under the point and stops at the first window. A menu answers for
    // the action under the point, even when that is nothing, and stops the walk. A tool button
    // answers only when its default action is a command. A command's embedded control answers with
    // its name.
    for (QWidget* w = QApplication::widgetAt(globalPos); w; w = w->parentWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(w))
            return CommandOf(menu->actionAt(menu->mapFromGlobal(globalPos)));
        if (auto* button = qobject_cast<QToolButton*>(w)) {
            const QString name = CommandOf(button->defaultAction());
            if (!name.isEmpty())
                return name;
        }
        for (const Entry& e : m_Entries)
            if (e.widget && e.widget == w)
                return e.spec.name;
        if (w->isWindow())
            break;
    }
    return {};
}

void CommandBar::CloseMenus()
{
    if (m_ApplicationMenu->isVisible())
        m_ApplicationMenu->close();
    if (m_RecentMenu && m_RecentMenu->isVisible())
        m_RecentMenu->close();
    // Submenus of commands are closed too, whether they sit in the application menu or on buttons.
    for (const Entry& e : m_Entries)
        if (e.menu && e.menu->isVisible())
            e.menu->close();
}
