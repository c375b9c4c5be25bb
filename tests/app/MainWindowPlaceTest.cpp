// The main window placed by its frame: also while it shows, before the window system has framed it.
// The offscreen platform draws no title bars, so these tests hold the place and size a window is given; that a
// frame placed while the window shows does not stand its title bar's height higher up is seen only under a window
// manager, and ./run.sh checks it over a restart under openbox.
#include "app/MainWindowPlace.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A top-level window that takes its place as it shows, as the main window takes its layout's place at start.
class PlacedAsItShows : public QWidget
{
public:
    PlacedAsItShows(QPoint frame, QSize size) : m_Place(new MainWindowPlace(this)), m_Frame(frame), m_Size(size) {}
    MainWindowPlace& Place() { return *m_Place; }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        m_Place->Place(m_Frame, m_Size);
    }

private:
    MainWindowPlace* m_Place;
    QPoint m_Frame;
    QSize m_Size;
};

} // namespace

TEST(MainWindowPlace, AWindowPlacedAsItShowsHasItsFrameThere)
{
    PlacedAsItShows window(QPoint(300, 150), QSize(640, 480));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    // The frame's corner at the place (here, without a title bar, also the client's).
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(300, 150));
    EXPECT_EQ(window.size(), QSize(640, 480));
    EXPECT_EQ(window.Place().NormalPlace(), QRect(300, 150, 640, 480));
}

TEST(MainWindowPlace, AFramedWindowIsMovedByItsFrame)
{
    PlacedAsItShows window(QPoint(40, 30), QSize(500, 400));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Place().Place(QPoint(220, 180), QSize(520, 380));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(220, 180));
    EXPECT_EQ(window.size(), QSize(520, 380));
}
