// One tab of the command bar: its groups side by side in one row; where they do not all fit, the groups chosen so that
// the most commands stay shown expand and the others collapse into a button each that drops the group down.
#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QToolButton;

class CommandBarPage : public QWidget
{
public:
    explicit CommandBarPage(QWidget* parent = nullptr);
    ~CommandBarPage() override;

    // Lays a group's contents out in rows of columns, each row at most the given width (px, the frame's whole
    // width); 0 puts them back into one row.
    using WrapGroup = std::function<void(int width)>;
    // Adds a group at the right end: its frame, the label whose text names the group, and how its contents wrap
    // when its drop-down would be wider than the room on the screen (none: they never wrap).
    void AddGroup(QWidget* frame, QLabel* title, WrapGroup wrap = {});
    void SetGroupVisible(QWidget* frame, bool visible);
    // The picture of the group's collapsed button; without one it shows its first command's picture.
    void SetGroupImage(QWidget* frame, const QIcon& image);
    // Whether the group shows as its button only (expanding it would leave fewer commands shown in the row).
    bool IsCollapsed(const QWidget* frame) const;
    // The button that stands for the group while it is collapsed.
    QToolButton* CollapsedButton(const QWidget* frame) const;
    // Drops the collapsed group down below its button, as a press of the button does; closes it again.
    void DropDown(const QWidget* frame);
    void CloseDropDown();
    // The group's frame is dropped down now.
    bool IsDroppedDown(const QWidget* frame) const;

    // The height the tallest group of the page needs, margins included.
    int RowHeight() const;
    // As narrow as the row can be: every group collapsed to its button, so that each stays reachable.
    QSize minimumSizeHint() const override;
    // Called when that width has changed (a group shown or hidden, its name in another language).
    std::function<void()> OnNarrowestChanged;
    // Places the groups again for the page's width.
    void Arrange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Group;
    Group* Find(const QWidget* frame) const;
    void TakeBack(Group& group);
    // The group's size in the row: its frame's size hint while the frame is there, else as it was there.
    QSize RowSize(const Group& group) const;
    // The number of commands and controls the group shows when expanded.
    static int Commands(const Group& group);
    // Below the group's button, within the window where it fits and always within the screen, its contents wrapped
    // where one row would be wider than that.
    void PlaceDropDown(Group& group);
    void ScheduleArrange();

    std::vector<std::unique_ptr<Group>> m_Groups;
    bool m_ArrangePending = false;
    int m_MinimumWidth = 0; // of the row with every group collapsed, as last placed
};
