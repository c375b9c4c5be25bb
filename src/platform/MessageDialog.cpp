// The themed message dialog on screen: caption bar with picture, HTML text, two buttons.
#include "platform/MessageDialog.h"
#include "platform/WindowOnScreen.h"

#include "platform/ColourScheme.h"
#include "platform/MessageBoxWindow.h"
#include "platform/Pictures.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The caption bar's picture of a message: the program's own drawings, sharp at the screen's scale.
QIcon PictureIcon(int picture)
{
    switch (picture) {
    case MessagePictureInformation: return Picture(QStringLiteral("status-info"));
    case MessagePictureDelete: return Picture(QStringLiteral("message-delete"));
    case MessagePictureFile: return Picture(QStringLiteral("message-file"));
    case MessagePictureError: return Picture(QStringLiteral("status-error"));
    default: return Picture(QStringLiteral("message-question"));
    }
}

} // namespace

ThemedMessageDialog::ThemedMessageDialog(QWidget* parent, std::function<QString()> schemeName)
    : m_Parent(parent), m_SchemeName(std::move(schemeName))
{}

QString ThemedMessageDialog::WrapText(const QString& htmlText)
{
    return QStringLiteral("<FONT  size=\"10\" face=\"Tahoma\">") + htmlText + QStringLiteral("</FONT>");
}

std::unique_ptr<QDialog> ThemedMessageDialog::BuildDialog(const QString& caption, const QString& htmlText, int picture,
                                                          const QString& yesCaption, const QString& noCaption,
                                                          MessageDefault defaultButton) const
{
    const QString scheme = m_SchemeName ? m_SchemeName() : QStringLiteral("Blue");
    const bool black = scheme == QStringLiteral("Black");
    const QString textColour = black ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000");
    // Body: a gradient between the two stored colours inside the black border with rounded corners, painted by the
    // window itself (a style sheet's rounded border is drawn without antialiasing).
    const QColor from = FromWindowsColour(0xF3E5DA);
    const QColor to = FromWindowsColour(0xF0DED0);
    const QColor bodyFrom = black ? QColor(0x30, 0x30, 0x30) : from;
    const QColor bodyTo = black ? QColor(0x10, 0x10, 0x10) : to;
    // Above the tool windows that stay on top (the track map, the magnifier), so that a question is never hidden
    // behind one while it blocks the program.
    auto dialog = std::make_unique<MessageBoxWindow>(m_Parent, Qt::Dialog | Qt::WindowStaysOnTopHint, bodyFrom, bodyTo);
    dialog->setWindowTitle(caption);
    dialog->setWindowIcon(Picture(QStringLiteral("message")));
    dialog->setObjectName(QStringLiteral("MessageBox"));
    dialog->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(textColour));

    auto* layout = new QVBoxLayout(dialog.get());
    layout->setContentsMargins(20, 20, 20, 20);

    auto* captionBar = new QHBoxLayout;
    auto* pictureLabel = new QLabel(dialog.get());
    pictureLabel->setObjectName(QStringLiteral("messagePicture"));
    pictureLabel->setPixmap(PictureIcon(picture).pixmap(QSize(40, 40), dialog->devicePixelRatioF()));
    pictureLabel->setProperty("pictureId", PictureId(PictureIcon(picture)));
    pictureLabel->setProperty("picture", picture);
    auto* captionLabel = new QLabel(caption, dialog.get());
    captionLabel->setObjectName(QStringLiteral("messageCaption"));
    captionLabel->setTextFormat(Qt::PlainText);
    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPixelSize(16);
    captionFont.setBold(true);
    captionLabel->setFont(captionFont);
    captionLabel->setMinimumHeight(50);
    captionBar->addWidget(pictureLabel);
    captionBar->addWidget(captionLabel, 1);
    layout->addLayout(captionBar);

    // The program's wrapper gives the font size in points; Qt's rich text reads a FONT size as an
    // HTML size step (10 would be enormous), so the label gets the same size as a style.
    QString shown = WrapText(htmlText);
    shown.replace(QStringLiteral("<FONT  size=\"10\" face=\"Tahoma\">"),
                  QStringLiteral("<FONT face=\"Tahoma\" style=\"font-size:10pt\">"));
    auto* text = new QLabel(shown, dialog.get());
    text->setObjectName(QStringLiteral("messageText"));
    text->setTextFormat(Qt::RichText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setMinimumWidth(300);
    layout->addWidget(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(25);
    buttons->addStretch();
    QFont buttonFont(QStringLiteral("Tahoma"));
    buttonFont.setPixelSize(11);
    QDialog* raw = dialog.get();
    auto addButton = [&](const QString& buttonCaption, int result) {
        auto* button = new QPushButton(buttonCaption, raw);
        button->setFont(buttonFont);
        button->setProperty("messageResult", result);
        // Enter presses the default button only, never the one that merely has the focus.
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, raw, [raw, result] { raw->done(result); });
        buttons->addWidget(button);
        return button;
    };
    QPushButton* no = noCaption.isEmpty() ? nullptr : addButton(noCaption, MessageResultNo);
    QPushButton* yes = yesCaption.isEmpty() ? nullptr : addButton(yesCaption, MessageResultYes);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The default button answers Enter and holds the focus, so that Space presses it too; a dialog with one button
    // defaults to it.
    QPushButton* chosen = defaultButton == MessageDefault::Yes ? (yes ? yes : no) : (no ? no : yes);
    if (chosen) {
        chosen->setDefault(true);
        chosen->setFocus();
    }
    // Over the middle of the window it belongs to, also while that window is still on its way to the screen (the
    // first start's notice comes before the main window shows), so that it never stands alone on an empty desktop;
    // and wholly on the screen.
    if (m_Parent) {
        dialog->adjustSize();
        const QRect owner = m_Parent->isVisible() ? m_Parent->frameGeometry() : m_Parent->geometry();
        dialog->move(owner.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
        KeepWhollyOnScreen(dialog.get());
    }
    return dialog;
}

int ThemedMessageDialog::ShowMessageDialog(const QString& caption, const QString& htmlText, int picture,
                                           const QString& yesCaption, const QString& noCaption,
                                           MessageDefault defaultButton)
{
    std::unique_ptr<QDialog> dialog = BuildDialog(caption, htmlText, picture, yesCaption, noCaption, defaultButton);
    dialog->setWindowModality(Qt::ApplicationModal);
    const int result = dialog->exec();
    // A dialog closed without a button (Escape, the title bar's close) answers 0 (QDialog::Rejected): read as no.
    return result;
}
