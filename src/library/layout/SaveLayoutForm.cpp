// The save dialog: name, version, description, the screenshot source with its preview, and "Menu Layout".
#include "library/layout/SaveLayoutForm.h"

#include "library/layout/LayoutNames.h"
#include "library/layout/LayoutPictures.h"
#include "library/layout/LayoutSave.h"
#include "model/text/Tr.h"
#include "platform/MessageDialog.h"
#include "platform/Pictures.h"
#include "platform/SaveFileDialog.h"
#include "platform/PlainText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSaveLayoutForm::TSaveLayoutForm(QWidget* owner, const QString& layoutsFolder, MessageDialog& dialog)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), m_Folder(layoutsFolder), m_Dialog(dialog)
{
    setObjectName(QStringLiteral("SaveLayoutForm"));
    setWindowTitle(QStringLiteral("Save Layout"));
    setWindowIcon(Picture(QStringLiteral("layout-save")));
    // Without this, closing the dialog while it is the last visible window would end the
    // application, since Qt quits when the last window with WA_QuitOnClose closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(true);

    m_Image = new QLabel;
    m_Image->setObjectName(QStringLiteral("ImagePanel"));
    // The label is two pixels wider and taller than a layout picture, leaving room for the styled
    // frame drawn around the centred picture.
    m_Image->setFixedSize(LayoutPictureWidth + 2, LayoutPictureHeight + 2);
    m_Image->setAlignment(Qt::AlignCenter);
    m_Image->setFrameShape(QFrame::StyledPanel);

    m_Name = new QLineEdit;
    m_Name->setObjectName(QStringLiteral("NameEdit"));
    m_Version = new QLineEdit;
    m_Version->setObjectName(QStringLiteral("VersionName"));
    m_Description = new QPlainTextEdit;
    m_Description->setObjectName(QStringLiteral("DescriptionMemo"));
    m_Description->setMinimumHeight(100);
    auto* fields = new QFormLayout;
    AddPlainRow(*fields, Tr("Name:"), m_Name);
    AddPlainRow(*fields, Tr("Version:"), m_Version);
    AddPlainRow(*fields, Tr("Description:"), m_Description);

    auto* include = new QGroupBox(Tr("Include"));
    include->setObjectName(QStringLiteral("IncludeCheck"));
    auto* includeBox = new QVBoxLayout(include);
    m_WindowLayout = new QCheckBox(QStringLiteral("Window Layout"));
    m_WindowLayout->setObjectName(QStringLiteral("WindowLayoutCheck"));
    m_MenuLayout = new QCheckBox(QStringLiteral("Menu Layout"));
    m_MenuLayout->setObjectName(QStringLiteral("MenuLayoutCheck"));
    includeBox->addWidget(m_WindowLayout);
    includeBox->addWidget(m_MenuLayout);

    auto* screenshot = new QGroupBox(Tr("Screenshot"));
    screenshot->setObjectName(QStringLiteral("ScreenShotRadioGroup"));
    auto* screenshotBox = new QVBoxLayout(screenshot);
    // The radio buttons' ids are the ScreenShot constants, so the group's checkedId reads directly
    // as a screenshot source.
    m_Source = new QButtonGroup(this);
    auto* mainWindow = new QRadioButton(QStringLiteral("Main Window"));
    mainWindow->setObjectName(QStringLiteral("ScreenShotMainWindow"));
    auto* screen = new QRadioButton(QStringLiteral("Screen"));
    screen->setObjectName(QStringLiteral("ScreenShotScreen"));
    m_Source->addButton(mainWindow, ScreenShotMainWindow);
    m_Source->addButton(screen, ScreenShotScreen);
    // Main Window is the starting source, but the preview stays empty until
    // ScreenShotRadioGroupClick runs, either from a click or through SetScreenShotSource.
    mainWindow->setChecked(true);
    m_SourceNote = new QLabel;
    m_SourceNote->setObjectName(QStringLiteral("ScreenSourceNote"));
    // Plain text, so a note holding "<" or "&" is shown as written and not read as markup.
    m_SourceNote->setTextFormat(Qt::PlainText);
    m_SourceNote->setWordWrap(true);
    // Hidden until SetScreenSourceNote passes a non-empty note.
    m_SourceNote->setVisible(false);
    screenshotBox->addWidget(mainWindow);
    screenshotBox->addWidget(screen);
    screenshotBox->addWidget(m_SourceNote);
    // idClicked fires only on the user's clicks, not on setChecked from code, which is why
    // SetScreenShotSource refreshes the preview itself.
    connect(m_Source, &QButtonGroup::idClicked, this, [this] { ScreenShotRadioGroupClick(); });

    auto* options = new QHBoxLayout;
    options->addWidget(include);
    options->addWidget(screenshot);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("AdvGlowButton2"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("AdvGlowButton3"));
    // As the default button, Enter in a line edit runs OkClick and its name checks.
    ok->setDefault(true);
    // Cancel closes without any check, leaving the fields as they are.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(options);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_Image, 0, Qt::AlignTop);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addLayout(buttons);
    resize(900, 430);
}

void TSaveLayoutForm::showEvent(QShowEvent* event)
{
    // Over the middle of the main window.
    if (const QWidget* owner = parentWidget(); owner && owner->isVisible())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}

int TSaveLayoutForm::ScreenShotSource() const
{
    // Any id other than Screen reads as Main Window, including -1 when no button is checked.
    return m_Source->checkedId() == ScreenShotScreen ? ScreenShotScreen : ScreenShotMainWindow;
}

void TSaveLayoutForm::SetScreenShotSource(int source)
{
    // Any value other than ScreenShotScreen selects Main Window; for example, 7 gives Main Window.
    m_Source->button(source == ScreenShotScreen ? ScreenShotScreen : ScreenShotMainWindow)->setChecked(true);
    ScreenShotRadioGroupClick();
}

void TSaveLayoutForm::ScreenShotRadioGroupClick()
{
    // The scratch screenshot's name depends on the source. Its picture file in the layouts folder
    // is loaded, scaled to the preview size.
    const QString scratch = LayoutSave::ScratchName(ScreenShotSource() == ScreenShotScreen);
    m_Image->setPixmap(
        LayoutPictureFile(LayoutNames::Picture(m_Folder, scratch), LayoutPictureWidth, LayoutPictureHeight));
}

void TSaveLayoutForm::SetScreenSourceNote(const QString& note)
{
    m_SourceNote->setText(note);
    m_SourceNote->setVisible(!note.isEmpty());
}

QStringList TSaveLayoutForm::DescriptionLines() const
{
    const QString text = m_Description->toPlainText();
    // The check is needed because splitting "" would give one empty line; "a\nb" gives two lines,
    // and "a\n" gives "a" and "".
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TSaveLayoutForm::SetDescriptionLines(const QStringList& lines)
{
    // The inverse of DescriptionLines: lines joined with "\n", so an empty list empties the memo.
    m_Description->setPlainText(lines.join(u'\n'));
}

void TSaveLayoutForm::OkClick()
{
    // Surrounding spaces are dropped before checking, so " Race " is tested and saved as "Race".
    const QString name = m_Name->text().trimmed();
    if (!LayoutNames::IsSafe(name)) {
        m_Dialog.ShowMessageDialog(Tr("Save Layout..."),
                                   Tr("\"%1\" cannot be the name of a layout. A name must not be empty "
                                      "nor hold \"/\", \"\\\", \"..\" or control characters.")
                                       .arg(name.toHtmlEscaped()),
                                   MessagePictureError, Tr("OK"), QString());
        return;
    }
    // The longest of the layout's file names (its bars' state) must fit the file system, or the save would be cut
    // short after its first files.
    if (const QString reason = SaveFileDialog::CannotHold(LayoutNames::BarFile(m_Folder, name)); !reason.isEmpty()) {
        m_Dialog.ShowMessageDialog(Tr("Save Layout..."), reason.toHtmlEscaped(), MessagePictureError, Tr("OK"),
                                   QString());
        return;
    }
    // The trimmed name is written back, so a caller reading NameEdit after accept gets exactly the
    // checked name.
    m_Name->setText(name);
    // Reached only when both the name check and the file-name length check passed.
    accept();
}
