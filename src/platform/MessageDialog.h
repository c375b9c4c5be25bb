// The themed message dialog: the one way the program asks the user or tells them something.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

// Results of the dialog's two buttons.
constexpr int MessageResultYes = 6;
constexpr int MessageResultNo = 7;

// Caption-bar pictures of the dialog.
constexpr int MessagePictureNotice = 0;
constexpr int MessagePictureInformation = 1;
constexpr int MessagePictureDelete = 4;
constexpr int MessagePictureFile = 5;
constexpr int MessagePictureError = 6;

// The button that has the focus and answers Enter when the dialog opens. A question whose "no"
// throws work away (unsaved changes) opens on "yes", so that neither Enter nor a stray key
// loses it; a question whose "yes" deletes or replaces something opens on "no".
enum class MessageDefault {
    No,
    Yes,
};

// Shows a modal dialog with a caption, an HTML text, a caption-bar picture (0..6) and up to
// two buttons: the one captioned `noCaption` answers 7 and comes first, the one captioned
// `yesCaption` answers 6 and comes second; an empty caption adds no button. Returns the
// answer of the pressed button; closing the dialog otherwise (Escape, the title bar) answers
// something other than 6.
// Callers treat 6 as yes and everything else as no.
class MessageDialog
{
public:
    virtual ~MessageDialog() = default;
    virtual int ShowMessageDialog(const QString& caption, const QString& htmlText, int picture,
                                  const QString& yesCaption, const QString& noCaption,
                                  MessageDefault defaultButton = MessageDefault::No) = 0;
};

// The dialog on screen. The scheme callback gives the colour scheme name at the moment of
// showing ("Black" turns the texts white).
class ThemedMessageDialog : public MessageDialog
{
public:
    explicit ThemedMessageDialog(QWidget* parent = nullptr, std::function<QString()> schemeName = {});

    int ShowMessageDialog(const QString& caption, const QString& htmlText, int picture, const QString& yesCaption,
                          const QString& noCaption, MessageDefault defaultButton = MessageDefault::No) override;

    // Builds the dialog without showing it (what `ShowMessageDialog` runs modally). Buttons
    // carry their answer in the property "messageResult"; the text label is named
    // "messageText", the caption label "messageCaption", the picture label "messagePicture".
    // The button of `defaultButton` (or the only one) is the dialog's default and has the focus.
    std::unique_ptr<QDialog> BuildDialog(const QString& caption, const QString& htmlText, int picture,
                                         const QString& yesCaption, const QString& noCaption,
                                         MessageDefault defaultButton = MessageDefault::No) const;

    // The HTML the dialog shows for `htmlText`.
    static QString WrapText(const QString& htmlText);

private:
    QWidget* m_Parent;
    std::function<QString()> m_SchemeName;
};
