// The laps panel: the lap lists' panel that rolls out of a tab at the main window's left or right edge, or stays
// pinned beside the child-window area.
#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVariantAnimation;

// The narrow strip at one edge of the main window with the panel's vertical tab ("  Laps  ").
class LapsPanelTab : public QWidget
{
    Q_OBJECT
public:
    LapsPanelTab(const QString& objectName, QWidget* parent);
    // The tab shows its caption while the panel sits in it.
    void SetHoldsPanel(bool holds);
    bool HoldsPanel() const { return m_Holds; }
    QSize sizeHint() const override;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_Holds = false;
};

// The panel itself, with its caption ("  Laps  "), pin, side and caption buttons and the body that holds the
// lap lists. Rolled in, only its tab shows; rolled out, it lies over the child-window area at its edge;
// pinned, it stays out and the child-window area makes room for it.
class LapsRollOutPanel : public QWidget
{
    Q_OBJECT
public:
    enum class SlideSpeed { Instant, Fast };
    static constexpr int FastSlideMs = 150;
    static constexpr int CaptionHeight = 20; // px; a release further down rolls the panel in

    // Makes the central area of the main window: the two tabs at its edges and `content` between them.
    LapsRollOutPanel(QWidget* content, QWidget* parent);

    // The central area (tabs, content and the pinned panel), for the main window to take as its central widget.
    QWidget* Frame() const { return m_Frame; }
    // The body that holds the lap lists.
    QWidget* widget() const { return m_Body; }
    LapsPanelTab* Tab(bool left) const { return left ? m_LeftTab : m_RightTab; }

    bool IsOpen() const { return m_Open; }
    bool IsSliding() const { return m_Sliding; }
    bool IsPinned() const { return m_Pinned; }
    bool OnLeft() const { return m_Left; }
    int OpenWidth() const { return m_OpenWidth; }
    SlideSpeed Speed() const { return m_Speed; }

    // Rolls the panel out of its tab, or back in (a pinned panel stays out).
    void RollOut();
    void RollIn();
    // Pinned: out for good beside the content; unpinned: out, lying over the content, until rolled in.
    void SetPinned(bool pinned);
    // Moves the panel into the left or the right tab.
    void SetOnLeft(bool left);
    void SetOpenWidth(int width);
    void SetSlideSpeed(SlideSpeed speed) { m_Speed = speed; }
    // The picture painted at the panel's bottom: 0 pinned, 1 in the left tab, 2 in the right tab.
    void SetBackgroundPicture(int picture);
    int BackgroundPicture() const { return m_Picture; }

signals:
    // The slides, at their start and their end.
    void SlideOutStarted();
    void SlideOutDone();
    void SlideInStarted();
    void SlideInDone();
    // The panel's size or its place changed.
    void Resized();
    // A mouse button was released on the panel at `y` px below its top; the caption button was pressed.
    void MouseReleased(int y);
    void CaptionButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The panel's place: in the layout when pinned, else over the content at its edge, `width` px wide.
    void Place(int width);
    void FinishSlide(bool out);
    void UpdateButtons();

    QWidget* m_Frame = nullptr;
    QHBoxLayout* m_Layout = nullptr;
    QWidget* m_Content = nullptr;
    LapsPanelTab* m_LeftTab = nullptr;
    LapsPanelTab* m_RightTab = nullptr;
    QWidget* m_Body = nullptr;
    QLabel* m_Caption = nullptr;
    QToolButton* m_PinButton = nullptr;
    QToolButton* m_SideButton = nullptr;
    QToolButton* m_CaptionButton = nullptr;
    QVariantAnimation* m_Slide = nullptr;
    bool m_Open = false;
    bool m_Sliding = false;
    bool m_Pinned = false;
    bool m_Left = true;
    int m_OpenWidth = 174; // px
    int m_Picture = 1;
    SlideSpeed m_Speed = SlideSpeed::Instant;
};
