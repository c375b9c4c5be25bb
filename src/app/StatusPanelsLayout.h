// How the status bar shares its width among its three panels, and the layout that places them so.
#pragma once

#include <QLayout>

#include <vector>

// What a panel needs: the least it can be drawn in, and the width it takes while there is room.
struct StatusPanelNeed
{
    int minimum = 0; // pixels
    int preferred = 0; // pixels, at least `minimum`
};

struct StatusPanelWidths
{
    int tool = 0, message = 0, driver = 0; // pixels
    bool operator==(const StatusPanelWidths&) const = default;
};

// Shares `width` (less a `spacing` between the panels) among the tool panel, the message panel and the driver panel:
// each gets its minimum; then the driver panel grows to its preferred width, then the tool panel to its own, and the
// message panel takes what is left. So the driver bar is the last to be cut down and the first to be whole again,
// and the tool panel's spare room goes before any driver's name is cut. Below the sum of the minimums the message
// panel gives way first, then the tool panel; the driver panel keeps its minimum.
StatusPanelWidths FitStatusPanels(int width, int spacing, StatusPanelNeed tool, StatusPanelNeed message,
                                  StatusPanelNeed driver);

// Places the three panels of the status bar side by side (tool panel, message panel, driver panel at the right end)
// at the widths `FitStatusPanels` gives. A hidden panel takes no room. The tool and driver panels prefer what their
// controls need, no more, so that the message gets all the width they leave free (a fixed panel width would stand
// half empty while the message beside it is cut); the message panel prefers no more than its minimum.
class StatusPanelsLayout : public QLayout
{
public:
    StatusPanelsLayout(QWidget* parent, QWidget* tool, QWidget* message, QWidget* driver);
    ~StatusPanelsLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    // The need of the panel at `index` (0 tool, 1 message, 2 driver); nothing for a hidden one.
    StatusPanelNeed Need(int index) const;
    int PanelSpacing() const;

    std::vector<QLayoutItem*> m_Items; // tool, message, driver
};
