// The command bar that stands in for the ribbon: named commands on tabs and groups.
#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class CommandBarPage;

enum class CommandKind {
    Button, // a plain command
    Toggle, // a command with a down state (alone or in an exclusive group)
    SubMenu, // a command that opens a menu of the commands naming it as their parent
};

// Where a command lives and how it starts.
struct CommandSpec
{
    QString name; // the program's component name, e.g. "OpenRefToolBtn"
    QString tab; // ribbon tab; empty for commands off the tabs (menus, status bar)
    QString group; // group on the tab, or ApplicationMenuGroup for the application menu
    QString caption;
    QString hint;
    CommandKind kind = CommandKind::Button;
    QString exclusiveGroup; // toggles sharing this name form a group with at most one down
    QString parentMenu; // name of the SubMenu command whose menu holds this command
    bool down = false;
    bool enabled = true;
    bool visible = true;
};

// The group name that puts a command into the application menu.
inline const QString ApplicationMenuGroup = QStringLiteral("Application Menu");

// Named commands with down, enabled, visible, caption, hint and image; exclusive groups;
// tabs and groups; a quick access toolbar above or below the tabs; an application menu with
// a recent-files pane. Setting state programmatically never runs a handler; a click (by the
// user or through `Click`) toggles as the user would and then runs the handler.
class CommandBar : public QWidget
{
    Q_OBJECT
public:
    enum class QuickAccessPosition { Above, Below };

    explicit CommandBar(QWidget* parent = nullptr);
    ~CommandBar() override;

    // Adds a command; a second command with a name already present is refused (nullptr).
    QAction* AddCommand(const CommandSpec& spec);
    // Adds a control (combo box, spin box, edit) under a name into a tab's group: at the group's end, or in front of
    // the command or control named `before` when the group holds it.
    QAction* AddWidget(const QString& name, const QString& tab, const QString& group, QWidget* widget,
                       const QString& before = QString());
    // Shows a command of a tab as a large button: its picture above its caption, as high as a column of its group.
    void SetLarge(const QString& name);
    // Places a group at the right end of its tab's row before any command is added to it, so that a group of
    // controls added later stands where it belongs among the others. A group already there stays where it is.
    void AddGroup(const QString& tab, const QString& group);
    // Shows a command of a tab once more, as a button in another tab's group: the button runs the same command
    // and follows its state. False when no command of that name stands on a tab.
    bool AddLink(const QString& name, const QString& tab, const QString& group);

    bool HasCommand(const QString& name) const;
    QAction* Action(const QString& name) const;
    QWidget* Widget(const QString& name) const; // controls added with AddWidget
    QStringList CommandNames() const; // in the order added

    void SetHandler(const QString& name, std::function<void()> handler);
    // What a command without a handler of its own does when pressed (a feature not built yet): `fallback`
    // runs with its name, and a toggle goes back to the state it had, so that it never shows a choice that
    // took no effect. Sub-menus only open their menus.
    void SetFallbackHandler(std::function<void(const QString& name)> fallback) { m_Fallback = std::move(fallback); }
    bool HasHandler(const QString& name) const;
    // Presses the command as the user would: toggles its down state (a down command of an
    // exclusive group stays down), then runs its handler and emits CommandTriggered. Does
    // nothing for a disabled or unknown command.
    void Click(const QString& name);

    // State of one command; unknown names read as false/empty and set nothing.
    void SetDown(const QString& name, bool down);
    bool Down(const QString& name) const;
    void SetEnabled(const QString& name, bool enabled);
    bool IsEnabled(const QString& name) const;
    void SetVisible(const QString& name, bool visible);
    bool IsVisible(const QString& name) const;
    void SetCaption(const QString& name, const QString& caption);
    QString Caption(const QString& name) const;
    void SetHint(const QString& name, const QString& hint);
    QString Hint(const QString& name) const;
    void SetImage(const QString& name, const QIcon& image);
    // The down command of an exclusive group, empty when none is down.
    QString DownInGroup(const QString& exclusiveGroup) const;

    // The help topic of a command (0: none), which F1 over it opens.
    void SetHelpContext(const QString& name, int context);
    int HelpContext(const QString& name) const;
    // The command whose button, control or menu entry lies at a point of the screen, wherever it is shown (the
    // tabs, the quick access toolbar, a menu, a tool button elsewhere); empty when no command is there.
    QString CommandAt(const QPoint& globalPos) const;
    // The sub-menu command whose menu holds a command; empty for a command of its own.
    QString ParentMenu(const QString& name) const;
    // The command an action belongs to; empty for any other action.
    QString CommandOf(const QAction* action) const;
    // Closes the application menu and every command menu that is open.
    void CloseMenus();

    QStringList Tabs() const;
    // The text a tab shows (its name until set otherwise, for example in another language); the tab keeps its name.
    void SetTabCaption(const QString& tab, const QString& caption);
    QString TabCaption(const QString& tab) const;
    QStringList Groups(const QString& tab) const;
    // The commands of a group in the order added, commands shown there as links (AddLink) last.
    QStringList CommandsIn(const QString& tab, const QString& group) const;
    void SetGroupVisible(const QString& tab, const QString& group, bool visible);
    bool GroupVisible(const QString& tab, const QString& group) const;
    // A tab shows its groups in one row of one height, the same on every tab. Where not all fit, the groups chosen to
    // keep the most commands shown stay expanded, and the others collapse into a button with the group's name and
    // picture that drops the group down, wrapped into rows of columns where it would be wider than the window.
    bool GroupCollapsed(const QString& tab, const QString& group) const;
    QToolButton* GroupButton(const QString& tab, const QString& group) const;
    // The picture of a group's collapsed button (by default its first command's picture).
    void SetGroupImage(const QString& tab, const QString& group, const QIcon& image);
    // Drops a collapsed group of the current tab down, as a press of its button does (nothing for another group).
    void DropDownGroup(const QString& tab, const QString& group);
    void SetCurrentTab(const QString& tab);
    QString CurrentTab() const;
    // Whether the tabs show their groups (the tab names always show).
    void SetTabGroupsVisible(bool visible);
    bool TabGroupsVisible() const { return m_TabGroupsVisible; }

    void AddToQuickAccess(const QString& name);
    QStringList QuickAccessCommands() const;
    void SetQuickAccessPosition(QuickAccessPosition position);
    QuickAccessPosition GetQuickAccessPosition() const { return m_QuickAccessPosition; }
    void SetQuickAccessVisible(bool visible);
    bool QuickAccessVisible() const { return m_QuickAccessVisible; }

    QMenu* ApplicationMenu() const { return m_ApplicationMenu; }
    void SetApplicationButtonVisible(bool visible);
    bool ApplicationButtonVisible() const { return m_ApplicationButtonVisible; }
    // The "Recent Lap Files" pane of the application menu, first item on top.
    void SetRecentFiles(const QStringList& files);
    QStringList RecentFiles() const { return m_RecentFiles; }
    // Removes an item of the same text and inserts `file` as the first item.
    void AddRecentFile(const QString& file);
    // Chooses a recent file as the user would (emits RecentFileChosen).
    void ChooseRecentFile(int index);

    // Puts `widget` at the right end of the tab row, before the help button.
    void AddTabRowWidget(QWidget* widget);
    // The ribbon's own help button at the right end of the tab row; it emits HelpButtonClicked.
    QToolButton* HelpButton() const { return m_HelpButton; }

    void SetDocumentName(const QString& name);
    QString DocumentName() const;
    void SetSchemeName(const QString& name) { m_SchemeName = name; }
    const QString& SchemeName() const { return m_SchemeName; }

    // Strict (the default in debug builds): reading or setting a command that does not exist stops the program,
    // so that a mistyped or missing command cannot fail silently. Off, unknown names read as nothing.
    void SetStrictNames(bool strict) { m_StrictNames = strict; }

    // The narrowest the bar can be with every command reachable: its widest tab with every group collapsed.
    int NarrowestWidth() const;

signals:
    // NarrowestWidth has changed.
    void NarrowestWidthChanged(int width);
    void CommandTriggered(const QString& name);
    void RecentFileChosen(const QString& file);
    void HelpButtonClicked();

private:
    struct Group
    {
        QString tab;
        QString name;
        CommandBarPage* page = nullptr;
        QWidget* frame = nullptr;
        QGridLayout* grid = nullptr; // the group's buttons, three to a column
        std::vector<QWidget*> cells; // buttons and controls, in the order they are placed
        bool visible = true;
        int wrapWidth = 0; // px the frame may take in its drop-down, its columns wrapped into rows; 0: one row
    };
    struct Entry
    {
        CommandSpec spec;
        QAction* action = nullptr;
        QWidget* widget = nullptr;
        QMenu* menu = nullptr; // SubMenu commands
        std::function<void()> handler;
        int helpContext = 0;
        bool tipIsCaption = false; // no hint of its own: the tip shows the caption
    };

    Group* FindGroup(const QString& tab, const QString& group);
    const Group* FindGroup(const QString& tab, const QString& group) const;
    Group& EnsureGroup(const QString& tab, const QString& group);
    CommandBarPage* EnsureTab(const QString& tab);
    Entry* Find(const QString& name);
    const Entry* Find(const QString& name) const;
    // Find for the accessors: in strict mode an unknown name is a fault of the caller and stops the program.
    Entry* Known(const QString& name);
    const Entry* Known(const QString& name) const;
    // `toggled`: the press changed the command's down state (undone when the command has no handler).
    void RunHandler(const QString& name, bool toggled = true);
    void RebuildRecentMenu();
    // The page area takes the height of the tallest group of any tab, so that it stays when the tab changes.
    void UpdatePageHeight();
    // Places a button or control into the next cell of a group.
    void PlaceInGroup(Group& group, QWidget* widget, const QWidget* before = nullptr);
    // Puts the group's buttons and controls into its grid again: three to a column, a large button a column alone,
    // the columns in one row or, with a wrap width, in as many rows as that width needs.
    void LayOutGroup(Group& group);
    // A tool button for a command in a tab's group, named `objectName`.
    void AddButton(Group& group, const CommandSpec& spec, QAction* action, const QString& objectName);

    void PlaceQuickAccess();

    QVBoxLayout* m_Layout = nullptr;
    QHBoxLayout* m_TopRow = nullptr;
    QHBoxLayout* m_BottomRow = nullptr;
    QToolButton* m_ApplicationButton = nullptr;
    QMenu* m_ApplicationMenu = nullptr;
    QMenu* m_RecentMenu = nullptr;
    QToolBar* m_QuickAccess = nullptr;
    QLabel* m_DocumentLabel = nullptr;
    QTabBar* m_TabBar = nullptr;
    QHBoxLayout* m_TabRow = nullptr;
    QToolButton* m_HelpButton = nullptr;
    QStackedWidget* m_Stack = nullptr;

    std::vector<Entry> m_Entries;
    struct Link
    {
        QString tab, group, name;
    };
    std::vector<Link> m_Links; // commands shown once more in another group (AddLink)
    QHash<QString, int> m_Index; // lower-case name -> entry
#ifdef NDEBUG
    bool m_StrictNames = false;
#else
    bool m_StrictNames = true;
#endif
    QHash<QString, QActionGroup*> m_Exclusive; // exclusive group name -> group
    QHash<QString, QString> m_DownInGroup; // exclusive group name -> the command down now (empty: none)
    QHash<QString, QString> m_DownBefore; // exclusive group name -> the command down before the last change
    QString m_LastToggle; // group name and "+" or "-" of the last change of an exclusive group
    std::function<void(const QString&)> m_Fallback;
    QStringList m_TabNames;
    std::vector<CommandBarPage*> m_TabPages;
    std::vector<Group> m_Groups;
    QStringList m_QuickAccessNames;
    QStringList m_RecentFiles;
    QString m_SchemeName = QStringLiteral("Blue");
    QuickAccessPosition m_QuickAccessPosition = QuickAccessPosition::Above;
    bool m_QuickAccessVisible = true;
    bool m_ApplicationButtonVisible = true;
    bool m_TabGroupsVisible = true;
};
