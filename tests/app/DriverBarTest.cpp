// The driver bar of the main window's status bar at the widths users meet: every control of it, the close control at
// its right end included, lies inside the window, and the drivers' names are whole where there is room.
#include "MainFormFixture.h"

#include "app/DriverSlots.h"
#include "app/ElidingToolButton.h"
#include "app/StatusBar.h"

#include <QTest>
#include <QToolButton>

namespace {

const QString kExamples = QStringLiteral(TRELVIK_SOURCE_DIR "/examples/");

// Every shown control of the driver bar lies inside the status bar and the window, and the highest open slot's close
// control is among them.
void ExpectWholeDriverBar(TMainForm& form, int openSlots)
{
    StatusBar& status = *form.Status();
    const QRect window = form.rect();
    const QRect bar(status.mapTo(&form, QPoint(0, 0)), status.size());
    ASSERT_TRUE(window.contains(bar)) << "the status bar spans the window";
    int shown = 0;
    for (QToolButton* control : status.DriverPanel()->findChildren<QToolButton*>()) {
        if (!control->isVisible())
            continue;
        ++shown;
        const QRect at(control->mapTo(&form, QPoint(0, 0)), control->size());
        EXPECT_TRUE(bar.contains(at)) << control->objectName().toStdString() << " lies outside the status bar";
        EXPECT_GT(at.width(), 0) << control->objectName().toStdString();
    }
    EXPECT_EQ(shown, 3 * openSlots + 1); // name, lap and best of each slot, and one close control
    QToolButton* close =
        status.DriverPanel()->findChild<QToolButton*>(QStringLiteral("CloseDriver%1BarBtnControl").arg(openSlots));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    const QRect closeAt(close->mapTo(&form, QPoint(0, 0)), close->size());
    EXPECT_TRUE(bar.contains(closeAt)) << "the close control is cut off";
}

ElidingToolButton* NameButton(TMainForm& form, int slot)
{
    return form.Status()->DriverPanel()->findChild<ElidingToolButton*>(QStringLiteral("Driver%1NameBarBtn").arg(slot));
}

} // namespace

TEST_F(MainFormTest, TheWholeDriverBarIsInViewAtEveryWidth)
{
    Start({kExamples + "DriverA.lap", kExamples + "DriverB.lap"});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(form->Slots().Data().OpenDriverCount(), 2);
    // 0: as narrow as the window goes.
    for (int width : {0, 680, 760, 840, 900, 1280}) {
        SCOPED_TRACE(width);
        form->resize(std::max(width, 1), 750);
        QCoreApplication::processEvents();
        if (width >= form->minimumWidth()) {
            ASSERT_EQ(form->width(), width);
        }
        ExpectWholeDriverBar(*form, 2);
    }
    // With room the names are whole.
    for (int slot : {1, 2}) {
        ASSERT_NE(NameButton(*form, slot), nullptr);
        EXPECT_FALSE(NameButton(*form, slot)->text().isEmpty());
        EXPECT_EQ(NameButton(*form, slot)->ShownText(), NameButton(*form, slot)->text());
    }

    // A third slot opened in a window as narrow as it goes: the window makes room for the bar if it must.
    form->resize(1, 750);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->Slots().OpenFile(kExamples + "DriverA_Large.lap", 3));
    QCoreApplication::processEvents();
    ExpectWholeDriverBar(*form, 3);
    for (int width : {760, 900, 1280}) {
        SCOPED_TRACE(width);
        form->resize(width, 750);
        QCoreApplication::processEvents();
        ExpectWholeDriverBar(*form, 3);
    }
}
