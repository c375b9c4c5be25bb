// The main window's status bar: tool panel with the progress item, message panel, driver panel.
#pragma once

#include "app/ElidedLabel.h"
#include "app/StatusMessage.h"
#include "platform/StatusText.h"
#include "platform/Timer.h"

#include <QIcon>
#include <QStatusBar>

#include <memory>

class QLabel;
class QProgressBar;

// The picture of a status message.
QIcon StatusIcon(int image);

// Panel 0 (`BarManagerBar13`) holds the cursor read-out, the progress item and the lap
// navigation; panel 1 the message and its picture; panel 2 (`BarManagerBar22`) the driver
// bar. The other windows fill panels 0 and 2 with their own controls. Panels 0 and 2 are as
// wide as their controls and the message takes the rest. In a window too narrow for them the
// panels give way down to what their controls need, the driver bar last (its names cut with
// "…"), so that the whole bar, its right end included, stays in view; the bar is never
// narrower than that, and so holds the window at least that wide (StatusPanelsLayout).
//
// The panels stay in view while a command's hint shows: the hint takes the message's place
// until the mouse leaves the command, and the message comes back. (A hint that hid the panels
// would hide the lap buttons under the mouse that raised it, and their click would be lost.)
class StatusBar : public QStatusBar, public StatusText
{
    Q_OBJECT
public:
    // `timer` drives the message lifetime; by default the bar's own `StatusBarTimer`.
    explicit StatusBar(QWidget* parent = nullptr, AbstractTimer* timer = nullptr);
    ~StatusBar() override;

    // The narrowest the bar may be, however little its panels need: the window's own minimum, which the bar, as
    // wide as the window, carries for the window's layout.
    void SetFloorWidth(int width);
    QSize minimumSizeHint() const override;

    void StatusBarStatusText(const QString& text, int image, int seconds) override;
    void ClearStatusText() override;
    StatusMessage& Message() { return m_Message; }

    // The transfer progress item: position 0 and shown, or hidden.
    void ShowProgressItem();
    void HideProgressItem();
    QProgressBar* ProgressItem() const { return m_Progress; }

    // The cursor read-outs of the graph windows in panel 0 ("btnXAxis", "btnYAxis"), hidden until a chart shows
    // them; they never take the message's place.
    void SetAxisReadouts(const QString& x, const QString& y);
    void ShowAxisReadouts();
    QLabel* XAxisReadout() const { return m_XAxis; }
    QLabel* YAxisReadout() const { return m_YAxis; }

    QWidget* ToolPanel() const { return m_ToolPanel; }
    QWidget* DriverPanel() const { return m_DriverPanel; }
    // The message, cut with "…" when the panel is too narrow for it (the whole text then its tool tip).
    ElidedLabel* MessageLabel() const { return m_MessageText; }
    QLabel* MessagePicture() const { return m_MessagePicture; }

protected:
    // The bar and its panels, never the hint as the toolkit would draw it over them.
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows the hint in the message's place, or the message again when `hint` is empty.
    void ShowHint(const QString& hint);
    void ShowMessageText(const QString& text, int image);

    std::unique_ptr<Timer> m_OwnTimer;
    StatusMessage m_Message;
    QWidget* m_Panels = nullptr;
    QWidget* m_ToolPanel = nullptr;
    QWidget* m_DriverPanel = nullptr;
    QProgressBar* m_Progress = nullptr;
    QLabel* m_XAxis = nullptr;
    QLabel* m_YAxis = nullptr;
    QLabel* m_MessagePicture = nullptr;
    ElidedLabel* m_MessageText = nullptr;
    int m_FloorWidth = 0; // pixels
    QString m_Hint; // the command hint shown in the message's place, or empty
};
