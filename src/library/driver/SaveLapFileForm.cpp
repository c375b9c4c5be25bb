// The save-lap dialog: track and driver boxes with their pictures, "Store in Lapfile", "Cancel", the download's call.
#include "library/driver/SaveLapFileForm.h"

#include "library/driver/DriverDirectory.h"
#include "library/driver/SaveLapDialog.h"
#include "model/files/FileNames.h"
#include "model/text/Tr.h"
#include "platform/FileDialog.h"
#include "platform/MessageDialog.h"
#include "platform/PictureCodec.h"
#include "platform/Pictures.h"
#include "session/Session.h"
#include "platform/PlainText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QString LapFilter()
{
    return Tr("Lap file (*.lap)|*.lap|All files (*.*)|*.*");
}
// Each picture box is 200 by 150 pixels.
constexpr int kPictureWidth = 200; // px of each picture box
constexpr int kPictureHeight = 150; // px
constexpr qint64 kMaxTrackPictureSize = 16 * 1024 * 1024; // bytes of a track picture read for showing

QComboBox* NameBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // Names typed into the box are not added to its list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // 25 characters, the same as the driver manager's name box.
    box->lineEdit()->setMaxLength(25);
    box->setMinimumContentsLength(18);
    return box;
}

QLabel* PictureBox(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(kPictureWidth, kPictureHeight);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QImage ReadPicture(const QString& fileName)
{
    QFile file(fileName);
    // An empty name, a file over 16 MB or one that cannot be opened gives a null image, which
    // SetPicture shows as an empty box.
    if (fileName.isEmpty() || file.size() > kMaxTrackPictureSize || !file.open(QIODevice::ReadOnly))
        return {};
    return DecodePicture(file.readAll());
}

} // namespace

TSaveLapFileForm::TSaveLapFileForm(QWidget* owner, SetupSheetContext& context) : QDialog(owner), m_Context(context)
{
    setObjectName(QStringLiteral("SaveLapFileForm"));
    setWindowTitle(QStringLiteral("Save Lap Data ..."));
    setWindowIcon(Picture(QStringLiteral("save")));
    setModal(true);
    setAttribute(Qt::WA_QuitOnClose, false);

    // Builds one panel of a name box, a "Clear" button and a picture, and stores the new widgets
    // through the reference parameters into the members.
    auto panel = [this](const char* name, const char* caption, QComboBox*& box, const char* boxName, QLabel*& picture,
                        const char* pictureName, QPushButton*& clear, const char* clearName) {
        auto* group = new QGroupBox(QLatin1String(caption), this);
        group->setObjectName(QLatin1String(name));
        auto* grid = new QGridLayout(group);
        box = NameBox(group, boxName);
        picture = PictureBox(group, pictureName);
        clear = Button(group, clearName, "Clear");
        grid->addWidget(NewPlainLabel(Tr("Name:"), group), 0, 0);
        grid->addWidget(box, 0, 1);
        grid->addWidget(clear, 0, 2);
        grid->addWidget(picture, 1, 0, 1, 3, Qt::AlignHCenter);
        return group;
    };
    QGroupBox* track = panel("TrackPanel", "Track Information", TrackNameCombo, "TrackNameCombo", TrackPicture,
                             "TrackPicture", ClearTrackBtn, "AdvGlowButton1");
    QGroupBox* driver = panel("DriverPanel", "Driver Information", DriverNameCombo, "DriverNameCombo", DriverPicture,
                              "DriverPicture", ClearDriverBtn, "AdvGlowButton2");
    ClearTrackBtn->setToolTip(PlainToolTip(Tr("Clear the track")));
    ClearDriverBtn->setToolTip(PlainToolTip(Tr("Clear the driver")));
    auto* panels = new QHBoxLayout();
    panels->addWidget(track);
    panels->addWidget(driver);

    ClearQuorvaCheck = new QCheckBox(QStringLiteral("Clear Quorva"), this);
    ClearQuorvaCheck->setObjectName(QStringLiteral("ClearQuorvaCheck"));
    // "Clear Quorva" starts checked.
    ClearQuorvaCheck->setChecked(true);
    CancelBtn = Button(this, "CancelBtn", "Cancel");
    StoreDataBaseBtn = Button(this, "StoreDataBaseBtn", "Store in DataBase");
    // "Store in DataBase" stays disabled.
    StoreDataBaseBtn->setEnabled(false);
    SaveLapfileBtn = Button(this, "SaveLapfileBtn", "Store in Lapfile");
    SaveLapfileBtn->setDefault(true);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(ClearQuorvaCheck);
    buttons->addStretch(1);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(StoreDataBaseBtn);
    buttons->addWidget(SaveLapfileBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(TrackNameCombo, &QComboBox::currentTextChanged, this, [this] {
        // While m_UpdateView is false, changes the code makes to the boxes run no handler.
        if (m_UpdateView)
            TrackNameComboChange();
    });
    connect(DriverNameCombo, &QComboBox::currentTextChanged, this, [this] {
        if (m_UpdateView)
            DriverNameComboChange();
    });
    connect(ClearTrackBtn, &QPushButton::clicked, this, [this] { AdvGlowButton1Click(); });
    connect(ClearDriverBtn, &QPushButton::clicked, this, [this] { AdvGlowButton2Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(SaveLapfileBtn, &QPushButton::clicked, this, [this] { SaveLapfileBtnClick(); });
}

std::optional<SaveLapChoice> TSaveLapFileForm::ExecuteForDownload(uint16_t timerSerialNo)
{
    // The list is rebuilt first, so drivers saved since the last search can be proposed.
    m_Context.drivers.SearchDrivers();
    if (const std::optional<TDriverListEntry> proposed = ProposeDriverBySerial(m_Context.drivers.List(), timerSerialNo))
        DriverName = proposed->Name;
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // m_Choice is filled by "Store in Lapfile" just before it accepts.
    return m_Choice;
}

void TSaveLapFileForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs each time the window is shown, so track and driver names are read afresh from
    // the folders.
    FormShow();
}

void TSaveLapFileForm::FormShow()
{
    // Handlers are held off while the lists are rebuilt, since clearing and filling a box changes
    // its text.
    const bool update = std::exchange(m_UpdateView, false);
    TrackNameCombo->clear();
    TrackNameCombo->addItems(SaveLapDialog::TrackNames(m_Context.folders.tracks));
    DriverNameCombo->clear();
    DriverNameCombo->addItems(m_Context.drivers.Names());
    // The remembered names are set after the items, because addItems makes the first item current;
    // an empty remembered name leaves the box empty.
    DriverNameCombo->setEditText(DriverName);
    TrackNameCombo->setEditText(TrackName);
    // The handlers then run once by hand, with the remembered names already in place, to show both
    // pictures.
    m_UpdateView = update;
    TrackNameComboChange();
    DriverNameComboChange();
}

void TSaveLapFileForm::SetPicture(QLabel* label, const QImage& image)
{
    if (image.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(QPixmap::fromImage(
        image.scaled(kPictureWidth - 4, kPictureHeight - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TSaveLapFileForm::TrackNameComboChange()
{
    const QString text = TrackNameCombo->currentText();
    // An empty track name changes neither the picture nor the remembered name.
    if (text.isEmpty())
        return;
    SetPicture(TrackPicture, ReadPicture(SaveLapDialog::TrackPictureFile(m_Context.folders.tracks, text)));
    // Remembered so the next showing offers the same track.
    TrackName = text;
}

void TSaveLapFileForm::DriverNameComboChange()
{
    if (!m_Context.drivers.DriverUpdate())
        return;
    const QString text = DriverNameCombo->currentText();
    const DriverList& list = m_Context.drivers.List();
    // A name that names no driver changes nothing: the picture shown stays.
    if (std::none_of(list.begin(), list.end(), [&text](const TDriverListEntry& entry) { return entry.Name == text; }))
        return;
    const std::optional<DriverRecord> driver = FindDriverForSaveLap(list, m_Context.drivers.Folder(), text);
    // A named driver without a picture (or whose file cannot be read) shows none; the name chosen is kept either way,
    // as the one the dialog offers next time.
    SetPicture(DriverPicture, driver ? DecodePicture(driver->Picture) : QImage());
    DriverName = text;
}

void TSaveLapFileForm::AdvGlowButton1Click()
{
    const bool update = std::exchange(m_UpdateView, false);
    // The text is emptied with handlers held off; the picture is then cleared directly.
    TrackNameCombo->setEditText(QString());
    m_UpdateView = update;
    TrackPicture->clear();
}

void TSaveLapFileForm::AdvGlowButton2Click()
{
    const bool update = std::exchange(m_UpdateView, false);
    // As for the track, the text is emptied with handlers held off and the picture cleared
    // directly.
    DriverNameCombo->setEditText(QString());
    m_UpdateView = update;
    DriverPicture->clear();
}

void TSaveLapFileForm::SaveLapfileBtnClick()
{
    Session& session = m_Context.session;
    const int slot = SaveLapDialog::TargetSlot(session.SelectedDriver(), session.OpenDriverCount());
    const QString last = session.LapFilePath(slot);
    // Starts in the folder of this slot's last lap file, or in the documents folder when the slot
    // has none.
    const QString folder = last.isEmpty() ? m_Context.folders.documents : QFileInfo(last).absolutePath();
    const QString start =
        (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + QStringLiteral("default.lap");
    const QString chosen = m_Context.fileDialog.SaveFileName(
        {Tr("Save Lap file as..."), LapFilter(), QStringLiteral("lap"), start});
    if (chosen.isEmpty())
        return; // the dialog stays open
    // The extension chosen is replaced by ".lap": "C:/laps/run.txt" gives the base "C:/laps/run"
    // and the target "C:/laps/run.lap".
    const QString base = ChangeExt(chosen, QString());
    const QString target = base + QStringLiteral(".lap");
    if (QFileInfo::exists(target)
        && m_Context.dialog.ShowMessageDialog(
               Tr("Save Lap file as..."),
               Tr("\"%1\" already exists.<br>Do you want to replace it?").arg(target.toHtmlEscaped()),
               MessagePictureNotice, Tr("Yes"), Tr("No"))
            != MessageResultYes)
        return;
    // The slot keeps the path as it was chosen; the choice passes on the base without extension.
    session.SetLapFilePath(slot, chosen);
    m_Choice = {base, slot, DriverNameCombo->currentText(), TrackNameCombo->currentText()};
    accept();
}

void TSaveLapFileForm::CancelBtnClick()
{
    // The download's scratch files go: a cancelled download leaves nothing behind.
    SaveLapDialog::DeleteReceivedFiles(m_Context.folders.settings);
    // QDialog::reject is called directly, because this class's reject calls back here.
    QDialog::reject();
}

void TSaveLapFileForm::reject()
{
    // Escape and the window's close button come here too, so they also delete the download's
    // scratch files.
    CancelBtnClick();
}
