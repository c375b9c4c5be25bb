// Tests of the colour tables and the themed message dialog's buttons, text and colours.
#include "platform/ColourScheme.h"
#include "platform/MessageDialog.h"
#include "platform/Pictures.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ColourScheme, WindowsColourValuesHaveRedInTheLowByte)
{
    EXPECT_EQ(FromWindowsColour(0x723708), QColor(0x08, 0x37, 0x72));
    EXPECT_EQ(ToWindowsColour(QColor(0x08, 0x37, 0x72)), 0x723708u);
    EXPECT_EQ(FromWindowsColour(65280), QColor(0, 255, 0));
    EXPECT_EQ(ToWindowsColour(Qt::red), 255u);
}

TEST(ColourScheme, ChartGridAndListTables)
{
    for (const QString& light : {SchemeBlue, SchemeSilver}) {
        const auto c = ChartColoursForScheme(light);
        ASSERT_TRUE(c);
        EXPECT_EQ(ToWindowsColour(c->window), 0xEEEAE9u);
        EXPECT_EQ(ToWindowsColour(c->chart), 0xFFFFFFu);
        EXPECT_EQ(ToWindowsColour(c->grid), 0xE0E0E0u);
        EXPECT_EQ(ToWindowsColour(c->frame), 0u);
        EXPECT_EQ(ToWindowsColour(GridColoursForScheme(light).grid), 0xFFFFFFu);
        EXPECT_EQ(ToWindowsColour(ListColoursForScheme(light)->text), 0x723708u);
    }
    const auto black = ChartColoursForScheme(SchemeBlack);
    ASSERT_TRUE(black);
    EXPECT_EQ(ToWindowsColour(black->grid), 0x404040u);
    EXPECT_EQ(ToWindowsColour(black->crossHair), 0xFFFFFFu);
    EXPECT_EQ(ToWindowsColour(black->xScale), 0xFFFFFFu);
    EXPECT_EQ(ToWindowsColour(GridColoursForScheme(SchemeBlack).font), 0xFFFFFFu);
    EXPECT_EQ(ToWindowsColour(ListColoursForScheme(SchemeBlack)->background), 0u);
    // Names compare exactly: anything else changes no chart and no list.
    EXPECT_FALSE(ChartColoursForScheme("black"));
    EXPECT_FALSE(ListColoursForScheme("Green"));
    EXPECT_EQ(ToWindowsColour(GridColoursForScheme("black").grid), 0xFFFFFFu);
    EXPECT_FALSE(IsKnownScheme("blue"));
    EXPECT_EQ(PaletteForScheme(SchemeBlack).color(QPalette::Text), QColor(Qt::white));
}

// Under every scheme a disabled command's caption is drawn grey, apart from the captions of the commands that work:
// the darkest (lightest under Black) text pixel of a disabled button lies well away from the scheme's text colour.
TEST(ColourScheme, ADisabledCommandsCaptionIsGreyedUnderEveryScheme)
{
    for (const QString& scheme : {QString(SchemeBlue), QString(SchemeSilver), QString(SchemeBlack)}) {
        SCOPED_TRACE(scheme.toStdString());
        const QPalette palette = PaletteForScheme(scheme);
        const QColor text = palette.color(QPalette::Active, QPalette::ButtonText);
        const auto strongest = [&](bool enabled) {
            QToolButton button;
            button.setPalette(palette);
            button.setToolButtonStyle(Qt::ToolButtonTextOnly);
            button.setText(QStringLiteral("Print WWWW"));
            button.setEnabled(enabled);
            button.resize(button.sizeHint());
            const QImage image = button.grab().toImage();
            int nearest = 255 * 3;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    nearest = std::min(nearest, std::abs(c.red() - text.red()) + std::abs(c.green() - text.green())
                                                    + std::abs(c.blue() - text.blue()));
                }
            return nearest;
        };
        EXPECT_LT(strongest(true), 40) << "an enabled caption is drawn in the text colour";
        EXPECT_GT(strongest(false), 120) << "a disabled caption looks like an enabled one";
    }
}

TEST(ColourScheme, CaptionColoursFollowTheThreeSchemesOnly)
{
    struct Case
    {
        QString scheme;
        uint32_t caption, captionTo;
    };
    for (const Case& c : {Case{SchemeBlue, 0x8B4513, 0xD8A070}, Case{SchemeBlack, 0x303030, 0x606060},
                          Case{SchemeSilver, 0x707070, 0xC8C8C8}}) {
        const auto colours = CaptionColoursForScheme(c.scheme);
        ASSERT_TRUE(colours) << c.scheme.toStdString();
        EXPECT_EQ(colours->caption, c.caption);
        EXPECT_EQ(colours->captionTo, c.captionTo);
        EXPECT_EQ(colours->font, 0xFFFFFFu);
    }
    EXPECT_FALSE(CaptionColoursForScheme("BLACK"));
    EXPECT_FALSE(CaptionColoursForScheme(""));
}

QStringList ButtonCaptions(QDialog& dialog, std::vector<int>* results)
{
    QStringList captions;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        captions.append(b->text());
        results->push_back(b->property("messageResult").toInt());
    }
    return captions;
}

TEST(MessageDialog, ButtonsNoFirstThenYesAndEmptyCaptionsAddNone)
{
    ThemedMessageDialog themed;
    std::vector<int> results;
    auto both = themed.BuildDialog("Data modified...", "Save?", 0, "Yes", "No");
    EXPECT_EQ(ButtonCaptions(*both, &results), (QStringList{"No", "Yes"}));
    EXPECT_EQ(results, (std::vector<int>{7, 6}));
    results.clear();
    auto one = themed.BuildDialog("Missing...", "x", 0, "", "OK");
    EXPECT_EQ(ButtonCaptions(*one, &results), QStringList{"OK"});
    EXPECT_EQ(results, std::vector<int>{7});
    EXPECT_EQ(one->windowTitle(), "Missing...");
    // Never hidden behind a tool window that stays on top, such as the track map.
    EXPECT_TRUE(one->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(ThemedMessageDialog::WrapText("x"), "<FONT  size=\"10\" face=\"Tahoma\">x</FONT>");
    EXPECT_EQ(one->findChild<QLabel*>("messageText")->text(),
              "<FONT face=\"Tahoma\" style=\"font-size:10pt\">x</FONT>");
}

// The caption bar shows the program's own drawing for each kind of message (never a toolkit icon), a different one
// per kind, drawn at the full 40 points.
TEST(MessageDialog, EachKindOfMessageHasAPictureOfItsOwn)
{
    ThemedMessageDialog themed;
    std::set<QString> seen;
    for (int picture : {MessagePictureNotice, MessagePictureInformation, MessagePictureDelete, MessagePictureFile,
                        MessagePictureError}) {
        auto dialog = themed.BuildDialog("Caption", "x", picture, "", "OK");
        const QLabel* label = dialog->findChild<QLabel*>("messagePicture");
        ASSERT_NE(label, nullptr);
        const QString id = label->property("pictureId").toString();
        EXPECT_FALSE(id.isEmpty()) << picture;
        EXPECT_TRUE(seen.insert(id).second) << picture << " shows " << id.toStdString() << " as another kind does";
        const QPixmap shown = label->pixmap();
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(40, 40)) << picture;
        EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                  Picture(id).pixmap(QSize(40, 40), shown.devicePixelRatio()).toImage().convertToFormat(QImage::Format_ARGB32))
            << picture;
    }
}

TEST(MessageDialog, TextIsShownAtTenPoints)
{
    // A one-line message must stay one ordinary line high, not an HTML size-10 heading.
    ThemedMessageDialog themed;
    auto dialog = themed.BuildDialog("Missing...", "Speed signal is missing", 0, "", "OK");
    QLabel* text = dialog->findChild<QLabel*>("messageText");
    ASSERT_NE(text, nullptr);
    QFont tenPoints(QStringLiteral("Tahoma"));
    tenPoints.setPointSize(10);
    EXPECT_LE(text->heightForWidth(600), 2 * QFontMetrics(tenPoints).height());
}

TEST(MessageDialog, TextIsWhiteUnderBlackOnly)
{
    QString scheme = SchemeBlack;
    ThemedMessageDialog themed(nullptr, [&] { return scheme; });
    auto dark = themed.BuildDialog("c", "t", 0, "", "OK");
    EXPECT_TRUE(dark->styleSheet().contains("color: #FFFFFF"));
    scheme = SchemeSilver;
    auto light = themed.BuildDialog("c", "t", 0, "", "OK");
    EXPECT_TRUE(light->styleSheet().contains("color: #000000"));
}

TEST(MessageDialog, ShowReturnsThePressedButtonsAnswer)
{
    ThemedMessageDialog themed;
    for (const auto& [press, expected] : {std::pair{"Yes", 6}, std::pair{"No", 7}}) {
        QTimer::singleShot(0, [press = QString(press)] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                    for (QPushButton* b : d->findChildren<QPushButton*>())
                        if (b->text() == press)
                            b->click();
                }
            }
        });
        EXPECT_EQ(themed.ShowMessageDialog("Q", "?", 0, "Yes", "No"), expected);
    }
}

// Presses `key` in the visible message dialog once it is open: at the widget that holds the focus, as the keyboard
// would, or at the dialog when nothing in it has the focus.
void PressInDialog(Qt::Key key)
{
    QTimer::singleShot(0, [key] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d || !d->isVisible())
                continue;
            QWidget* target = d->focusWidget() ? d->focusWidget() : d;
            QTest::keyClick(target, key);
            // A key that answers nothing leaves the dialog open: it is closed without an answer then.
            QTimer::singleShot(300, d, [d] {
                if (d->isVisible())
                    d->done(-1);
            });
        }
    });
}

TEST(MessageDialog, EnterAndStrayKeysPressTheDefaultButtonAndEscapeAnswersNo)
{
    struct Case
    {
        const char* what;
        MessageDefault defaultButton;
        Qt::Key key;
        const char* yes; // empty: no such button
        int expected; // -1: the key answered nothing
    };
    const Case cases[] = {
        {"Enter on a question that opens on yes", MessageDefault::Yes, Qt::Key_Return, "Yes", 6},
        {"keypad Enter on it", MessageDefault::Yes, Qt::Key_Enter, "Yes", 6},
        {"Space on it", MessageDefault::Yes, Qt::Key_Space, "Yes", 6},
        {"a letter on it", MessageDefault::Yes, Qt::Key_N, "Yes", -1},
        {"Escape on it", MessageDefault::Yes, Qt::Key_Escape, "Yes", 0},
        {"Enter on a question that opens on no", MessageDefault::No, Qt::Key_Return, "Yes", 7},
        {"Space on it", MessageDefault::No, Qt::Key_Space, "Yes", 7},
        {"Enter on a notice asked to open on yes", MessageDefault::Yes, Qt::Key_Return, "", 7},
    };
    ThemedMessageDialog themed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressInDialog(c.key);
        EXPECT_EQ(themed.ShowMessageDialog("Data modified...", "Save?", 0, c.yes, "No", c.defaultButton), c.expected);
    }
    // The default button is the dialog's default and holds the focus before it is shown.
    auto built = themed.BuildDialog("Data modified...", "Save?", 0, "Yes", "No", MessageDefault::Yes);
    for (QPushButton* b : built->findChildren<QPushButton*>()) {
        EXPECT_EQ(b->isDefault(), b->text() == "Yes") << b->text().toStdString();
        EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
    }
    EXPECT_EQ(built->focusWidget() ? built->focusWidget()->property("messageResult").toInt() : 0, 6);
}

TEST(MessageDialog, BorderIsFivePointsOfBlackWithAntialiasedRoundedCornersAtEveryScale)
{
    // Rendered as a dense screen shows it: the straight edges are whole device pixels of black meeting the body
    // without a blended pixel, the corners are cut round with blended pixels along the curve.
    struct Case
    {
        qreal ratio;
        int border; // device pixels
    };
    const Case cases[] = {{1.0, 5}, {2.0, 10}, {1.5, 8}};
    ThemedMessageDialog themed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        auto dialog = themed.BuildDialog("Missing...", "Speed signal is missing", 0, "", "OK");
        dialog->resize(400, 200);
        QImage image(QSize(400, 200) * c.ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(c.ratio);
        image.fill(Qt::magenta);
        dialog->render(&image);
        const QRgb black = qRgb(0, 0, 0);
        const QRgb outside = dialog->palette().color(QPalette::Window).rgb();
        const int w = image.width();
        const int h = image.height();
        const auto isBody = [&](int x, int y) {
            const QColor colour = image.pixelColor(x, y);
            return colour.red() > 200 && colour.green() > 200 && colour.blue() > 200;
        };
        for (int i = 0; i < c.border; ++i) {
            EXPECT_EQ(image.pixel(i, h / 2), black) << "left " << i;
            EXPECT_EQ(image.pixel(w - 1 - i, h / 2), black) << "right " << i;
            EXPECT_EQ(image.pixel(w / 2, i), black) << "top " << i;
            EXPECT_EQ(image.pixel(w / 2, h - 1 - i), black) << "bottom " << i;
        }
        EXPECT_TRUE(isBody(c.border, h / 2));
        EXPECT_TRUE(isBody(w - 1 - c.border, h / 2));
        EXPECT_TRUE(isBody(w / 2, c.border));
        EXPECT_TRUE(isBody(w / 2, h - 1 - c.border));
        // Each corner: the window's colour in the corner pixel, black further in, blended pixels between.
        const QPoint corners[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
        for (const QPoint corner : corners) {
            const int dx = corner.x() == 0 ? 1 : -1;
            const int dy = corner.y() == 0 ? 1 : -1;
            EXPECT_EQ(image.pixel(corner), outside) << corner.x() << "," << corner.y();
            int blended = 0;
            for (int i = 0; i < 5 * c.ratio; ++i) {
                const QRgb pixel = image.pixel(corner.x() + dx * i, corner.y() + dy * i);
                blended += pixel != outside && pixel != black;
            }
            EXPECT_GT(blended, 0) << corner.x() << "," << corner.y();
            EXPECT_EQ(image.pixel(corner.x() + dx * int(4 * c.ratio), corner.y() + dy * int(4 * c.ratio)), black);
        }
    }
}

} // namespace
