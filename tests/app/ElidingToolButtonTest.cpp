// Tests of the tool button that cuts its text with "…" when it is made narrower than the text.
#include "app/ElidingToolButton.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

// Made narrower than its text by its layout, the button shows the start of the text and "…"; its narrowest is the
// picture and "…"; as wide as its text (or wider) it shows it whole, "&&" as one "&".
TEST(ElidingToolButton, CutsItsTextToItsWidth)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new ElidingToolButton(&window);
    QPixmap picture(16, 16);
    picture.fill(Qt::green);
    button->setIcon(picture);
    button->setText("Reference && Driver");
    layout->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int whole = button->sizeHint().width();
    const int narrowest = button->minimumSizeHint().width();
    // Widths as the button measures its text, mnemonics and all.
    const int ellipsis = button->fontMetrics().size(Qt::TextShowMnemonic, QString(QChar(0x2026))).width();
    const int text = button->fontMetrics().size(Qt::TextShowMnemonic, "Reference && Driver").width();
    EXPECT_EQ(whole - narrowest, text - ellipsis);
    EXPECT_EQ(window.minimumSizeHint().width(), narrowest) << "a layout may make it that narrow";

    struct Case
    {
        int width;
        bool cut;
    };
    for (const Case c : {Case{whole + 40, false}, Case{whole, false}, Case{whole - 1, true},
                         Case{(whole + narrowest) / 2, true}, Case{narrowest, true}}) {
        SCOPED_TRACE(c.width);
        window.resize(c.width, window.height());
        QCoreApplication::processEvents();
        const QString shown = button->ShownText();
        if (!c.cut) {
            EXPECT_EQ(shown, "Reference && Driver");
            continue;
        }
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(QString("Reference & Driver").startsWith(shown.chopped(1).replace("&&", "&")))
            << shown.toStdString();
        EXPECT_LE(button->fontMetrics().horizontalAdvance(shown), text - (whole - button->width()) + ellipsis);
    }
    // A rendering draws the cut text: the button's picture differs from the whole text's.
    window.resize(whole, window.height());
    QCoreApplication::processEvents();
    const QImage wide = button->grab().toImage();
    window.resize(narrowest + 20, window.height());
    QCoreApplication::processEvents();
    EXPECT_NE(button->grab().toImage().copy(0, 0, narrowest + 20, wide.height()),
              wide.copy(0, 0, narrowest + 20, wide.height()));
}
