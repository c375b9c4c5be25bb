// The driver manager window: its controls and the load, save, new, picture and close handlers.
#include "library/driver/DriverManagerForm.h"

#include "library/driver/DriverDirectory.h"
#include "model/files/BoundedRead.h"
#include "model/text/Tr.h"
#include "platform/FileDialog.h"
#include "platform/MessageDialog.h"
#include "platform/PictureCodec.h"
#include "platform/Pictures.h"
#include "platform/PlainText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QString DriverFilter()
{
    return Tr("Driver file (*.vdr)|*.vdr|All files (*.*)|*.*");
}
QString PictureFilter()
{
    return Tr("Picture files (*.jpg *.jpeg *.bmp *.png)|*.jpg;*.jpeg;*.bmp;*.png|All files (*.*)|*.*");
}
// The picture box is 150 by 190 pixels; pictures are scaled into it keeping their proportions.
constexpr int kPictureWidth = 150; // px of the picture box
constexpr int kPictureHeight = 190; // px

QLineEdit* Box(QWidget* parent, const char* name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // QLineEdit cuts text set by setText to this length too, so a longer value loaded from a file
    // is shown cut, and a later save writes the cut text.
    box->setMaxLength(maxLength);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    // Without auto-default, Enter in a box never presses the focused button; only "Close", made
    // default below, answers Enter.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TDriverManagerForm::TDriverManagerForm(QWidget* owner, SetupSheetContext& context)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint), m_Context(context)
{
    setObjectName(QStringLiteral("DriverManagerForm"));
    setWindowTitle(QStringLiteral("Driver Manager"));
    setWindowIcon(Picture(QStringLiteral("drivers")));
    setModal(true);
    // Closing this window never ends the program, even when it is the last one open.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* pictureBox = new QGroupBox(Tr("Driver Picture"), this);
    pictureBox->setObjectName(QStringLiteral("PicturePanel"));
    auto* pictureLayout = new QVBoxLayout(pictureBox);
    auto* pictureHolder = new QWidget(pictureBox);
    pictureHolder->setFixedSize(kPictureWidth, kPictureHeight);
    // The stacked layout lays the picture label and the empty frame over the same fixed area and
    // shows one of them at a time; PictureShown and ShowPicture find it again through the label's
    // parent.
    auto* stack = new QStackedLayout(pictureHolder);
    DriverPicture = new QLabel(pictureHolder);
    DriverPicture->setObjectName(QStringLiteral("DriverPicture"));
    DriverPicture->setAlignment(Qt::AlignCenter);
    PictureBevel = new QFrame(pictureHolder);
    PictureBevel->setObjectName(QStringLiteral("PictureBevel"));
    PictureBevel->setFrameShape(QFrame::Box);
    PictureBevel->setFrameShadow(QFrame::Sunken);
    stack->addWidget(DriverPicture);
    stack->addWidget(PictureBevel);
    pictureLayout->addWidget(pictureHolder, 0, Qt::AlignHCenter);
    auto* pictureButtons = new QHBoxLayout();
    AddPictureBtn = Button(pictureBox, "AdvGlowButton1", "Add");
    DeletePictureBtn = Button(pictureBox, "AdvGlowButton2", "Delete");
    pictureButtons->addWidget(AddPictureBtn);
    pictureButtons->addWidget(DeletePictureBtn);
    pictureLayout->addLayout(pictureButtons);

    auto* infoBox = new QGroupBox(Tr("Driver Information"), this);
    infoBox->setObjectName(QStringLiteral("InfoPanel"));
    auto* form = new QFormLayout(infoBox);
    // The name box holds 25 characters and the other boxes 15 each.
    DriverNameCombo = Box(infoBox, "DriverNameCombo", 25);
    DriverHeightCombo = Box(infoBox, "DriverHeightCombo", 15);
    DriverWeightCombo = Box(infoBox, "DriverWeightCombo", 15);
    ExtraWeightCombo = Box(infoBox, "ExtraWeightCombo", 15);
    LaptimerSerialCombo = Box(infoBox, "LaptimerSerialCombo", 15);
    AddPlainRow(*form, Tr("Name:"), DriverNameCombo);
    AddPlainRow(*form, Tr("Height:"), DriverHeightCombo);
    AddPlainRow(*form, Tr("Weight:"), DriverWeightCombo);
    AddPlainRow(*form, Tr("Extra weight:"), ExtraWeightCombo);
    AddPlainRow(*form, Tr("Laptimer Serial:"), LaptimerSerialCombo);

    auto* panels = new QHBoxLayout();
    panels->addWidget(pictureBox);
    panels->addWidget(infoBox, 1, Qt::AlignTop);

    LoadBtn = Button(this, "LoadBtn", "Load Driver");
    SaveBtn = Button(this, "SaveBtn", "Save Driver");
    NewDriverBtn = Button(this, "NewDriverBtn", "New Driver");
    OkBtn = Button(this, "OkBtn", "Close");
    OkBtn->setDefault(true);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(LoadBtn);
    buttons->addWidget(SaveBtn);
    buttons->addWidget(NewDriverBtn);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadBtnClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(NewDriverBtn, &QPushButton::clicked, this, [this] { NewDriverBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(AddPictureBtn, &QPushButton::clicked, this, [this] { AdvGlowButton1Click(); });
    connect(DeletePictureBtn, &QPushButton::clicked, this, [this] { AdvGlowButton2Click(); });
    // Typing into or clearing the name box turns "Save Driver" on or off at once.
    connect(DriverNameCombo, &QLineEdit::textChanged, this, [this] { DriverNameComboChange(); });
    // Starts with empty boxes, no picture and "Save Driver" off.
    NewDriverBtnClick();
}

bool TDriverManagerForm::PictureShown() const
{
    // True when the label is the stacked layout's current widget, that is, when the last bytes
    // given to ShowPicture decoded.
    return static_cast<QStackedLayout*>(DriverPicture->parentWidget()->layout())->currentWidget() == DriverPicture;
}

void TDriverManagerForm::ShowPicture(const QByteArray& bytes)
{
    // The bytes are kept before decoding, so a picture that cannot be shown is still written back
    // unchanged on the next save.
    m_Picture = bytes;
    auto* stack = static_cast<QStackedLayout*>(DriverPicture->parentWidget()->layout());
    // A picture that cannot be decoded is kept as it is and written back, but shows the empty frame.
    const QImage image = DecodePicture(bytes);
    if (image.isNull()) {
        DriverPicture->clear();
        stack->setCurrentWidget(PictureBevel);
        return;
    }
    // Scaled to fit 150 by 190 keeping the proportions: a 300 by 300 picture is shown at 150 by
    // 150.
    DriverPicture->setPixmap(
        QPixmap::fromImage(image.scaled(kPictureWidth, kPictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    stack->setCurrentWidget(DriverPicture);
}

void TDriverManagerForm::Tell(const QString& caption, const QString& text)
{
    // A message with the error picture and a single "OK" button; the empty text leaves no first
    // button.
    m_Context.dialog.ShowMessageDialog(caption, text, MessagePictureError, QString(), Tr("OK"));
}

void TDriverManagerForm::NewDriverBtnClick()
{
    for (QLineEdit* box :
         {DriverNameCombo, DriverHeightCombo, DriverWeightCombo, ExtraWeightCombo, LaptimerSerialCombo})
        box->clear();
    ShowPicture(QByteArray());
    SaveBtn->setEnabled(false);
}

void TDriverManagerForm::DriverNameComboChange()
{
    SaveBtn->setEnabled(!DriverNameCombo->text().isEmpty());
}

void TDriverManagerForm::LoadBtnClick()
{
    const QString chosen =
        m_Context.fileDialog.OpenFileName({Tr("Open Driver..."), DriverFilter(), QStringLiteral("vdr"),
                                           DriverFile::DialogStartName(m_Context.folders.drivers, m_LastOpenName)});
    if (chosen.isEmpty())
        return;
    // Remembered before reading, so the next open dialog starts at this file even when it cannot
    // be read.
    m_LastOpenName = chosen;
    m_FileName = chosen;
    // The boxes are emptied first, so a file that cannot be read leaves none of the previous
    // driver's values showing.
    NewDriverBtnClick();
    QString error;
    const std::optional<DriverRecord> driver = DriverFile::Read(chosen, true, &error);
    if (!driver) {
        // The boxes stay empty, so "Save Driver" stays off, and the last driver read keeps its values.
        Tell(Tr("Open Driver..."), error.toHtmlEscaped());
        return;
    }
    m_Driver = *driver;
    DriverNameCombo->setText(m_Driver.Name);
    DriverHeightCombo->setText(m_Driver.Height);
    DriverWeightCombo->setText(m_Driver.Weight);
    ExtraWeightCombo->setText(m_Driver.ExtraWeight);
    LaptimerSerialCombo->setText(m_Driver.Serial);
    ShowPicture(m_Driver.Picture);
    SaveBtn->setEnabled(!DriverNameCombo->text().isEmpty());
}

void TDriverManagerForm::SaveBtnClick()
{
    const QString name = DriverNameCombo->text();
    // The target is built from the name in the box, not from the file loaded: a driver loaded from
    // "old.vdr" and named "Ann" is saved to the Drivers folder as "Ann.vdr".
    const QString path = DriverFile::PathForName(m_Context.folders.drivers, name);
    if (path.isEmpty()) {
        Tell(Tr("Save Driver"),
             Tr("\"%1\" cannot be used as a file name: a driver name may not hold \"/\", \"\\\", \"..\" or "
                "control characters.")
                 .arg(name.toHtmlEscaped()));
        return;
    }
    // Creates the Drivers folder with any missing parent folders; an existing folder is left as it
    // is.
    QDir().mkpath(m_Context.folders.drivers);
    DriverRecord driver{name,
                        DriverHeightCombo->text(),
                        DriverWeightCombo->text(),
                        ExtraWeightCombo->text(),
                        LaptimerSerialCombo->text(),
                        m_Picture};
    QString error;
    if (!DriverFile::Write(path, driver, &error)) {
        Tell(Tr("Save Driver"),
             Tr("The driver could not be saved to \"%1\".<br>%2").arg(path.toHtmlEscaped(), error.toHtmlEscaped()));
        return;
    }
    m_FileName = path;
    // Only the file name is kept; DialogStartName puts it back into the Drivers folder.
    m_LastOpenName = QFileInfo(path).fileName();
}

void TDriverManagerForm::AdvGlowButton1Click()
{
    const QString chosen = m_Context.fileDialog.OpenFileName(
        {Tr("Open Driver Picture..."), PictureFilter(), QString(), m_LastPictureName});
    if (chosen.isEmpty())
        return;
    m_LastPictureName = chosen;
    QFile file(chosen);
    QByteArray bytes;
    // The size is checked before opening, so a file larger than 16 MB is never read. It then
    // leaves the bytes empty, which cannot be decoded, so it gets the same message as a file that
    // cannot be opened or is not a picture.
    if (file.size() <= kMaxPictureFileSize && file.open(QIODevice::ReadOnly))
        bytes = ReadAtMost(file, kMaxPictureFileSize);
    if (bytes.size() > kMaxPictureFileSize || DecodePicture(bytes).isNull()) {
        Tell(Tr("Open Driver Picture..."),
             Tr("\"%1\" is no picture that can be shown (JPEG, bitmap or PNG, at most 16 MB).")
                 .arg(chosen.toHtmlEscaped()));
        return;
    }
    ShowPicture(bytes);
}

void TDriverManagerForm::AdvGlowButton2Click()
{
    // Empties the kept bytes too, so the next save writes no picture.
    ShowPicture(QByteArray());
}

void TDriverManagerForm::OkBtnClick()
{
    accept();
}

void TDriverManagerForm::done(int result)
{
    // However the window closes, the driver list follows the files it saved.
    m_Context.drivers.SearchDrivers();
    QDialog::done(result);
}
