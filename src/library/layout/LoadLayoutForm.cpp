// The layout picker: listing, pages of thumbnails, the selected layout's information, OK, Cancel and Delete.
#include "library/layout/LoadLayoutForm.h"
#include "platform/WindowOnScreen.h"

#include "library/layout/LayoutFile.h"
#include "library/layout/LayoutList.h"
#include "library/layout/LayoutNames.h"
#include "library/layout/LayoutPictures.h"
#include "model/text/Tr.h"
#include "platform/MessageDialog.h"
#include "platform/Pictures.h"
#include "platform/PlainText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Unselected panels wear the white frame. SetFrames gives the green one to the selected panel
// only.
const QString kWhiteFrame = QStringLiteral("QFrame { border: 3px solid white; background: white; }");
const QString kGreenFrame = QStringLiteral("QFrame { border: 3px solid #1faa3c; background: white; }");
// ShowLayoutPage sets this style again when a reused panel changes from a damaged file back to a
// layout.
const QString kThumbnailStyle = QStringLiteral("border: none; background: #e8e8e8;");
// A file that is no layout: greyed, with the reason in place of its picture.
const QString kDamagedThumbnailStyle = QStringLiteral("border: none; background: #d0d0d0; color: #606060;");

} // namespace

// The six panels are built once here and never rebuilt; FormShowPrepare fills them at each
// showing. `layoutBox` may be null, and every use of it checks for that.
TLoadLayoutForm::TLoadLayoutForm(QWidget* owner, const QString& layoutsFolder, MessageDialog& dialog,
                                 QComboBox* layoutBox)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), m_Folder(layoutsFolder), m_Dialog(dialog),
      m_LayoutBox(layoutBox)
{
    setObjectName(QStringLiteral("LoadLayoutForm"));
    setWindowTitle(QStringLiteral("Load Layout"));
    setWindowIcon(Picture(QStringLiteral("layout-load")));
    // Without this, closing the picker while it is the last visible window could end the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(true);

    auto* thumbnails = new QGridLayout;
    thumbnails->setSpacing(8);
    // Panel numbers k run 1..6 throughout the form; the arrays hold them at k - 1. The grid has
    // three columns: k = 4 goes to row 1, column 0.
    for (int k = 1; k <= LayoutsPerPage; ++k) {
        auto* frame = new QFrame;
        frame->setObjectName(QStringLiteral("FocusPanel%1").arg(k));
        frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        frame->setStyleSheet(kWhiteFrame);
        auto* inner = new QVBoxLayout(frame);
        inner->setContentsMargins(4, 4, 4, 4);
        inner->setSpacing(2);
        auto* picture = new QLabel;
        picture->setObjectName(QStringLiteral("PicturePanel%1").arg(k));
        // Two pixels are added because a fitted thumbnail may be one pixel larger than its 191 by
        // 144 box, so the label is 193 by 146.
        picture->setFixedSize(LayoutThumbnailWidth + 2, LayoutThumbnailHeight + 2);
        picture->setAlignment(Qt::AlignCenter);
        picture->setStyleSheet(kThumbnailStyle);
        picture->setWordWrap(true);
        // The filter sits on both the picture and its frame, so a click on the frame's border
        // selects the panel too.
        picture->installEventFilter(this);
        auto* status = new QLabel;
        status->setObjectName(QStringLiteral("PanelStatus%1").arg(k));
        status->setProperty("dataText", true); // a layout's name
        status->setTextFormat(Qt::PlainText); // a layout's file name
        status->setStyleSheet(QStringLiteral("border: none; color: black;"));
        status->setAlignment(Qt::AlignCenter);
        status->setTextFormat(Qt::PlainText);
        inner->addWidget(picture);
        inner->addWidget(status);
        frame->installEventFilter(this);
        m_Focus[size_t(k - 1)] = frame;
        m_Picture[size_t(k - 1)] = picture;
        m_Status[size_t(k - 1)] = status;
        thumbnails->addWidget(frame, (k - 1) / 3, (k - 1) % 3, Qt::AlignLeft | Qt::AlignTop);
    }
    // Fewer thumbnails keep their size and places: the rest of the page stays empty.
    thumbnails->setRowStretch(2, 1);
    // The empty fourth column takes any extra width, which keeps the three columns of panels at
    // their fixed size on the left.
    thumbnails->setColumnStretch(3, 1);
    m_ScrollBar = new QScrollBar(Qt::Vertical);
    m_ScrollBar->setObjectName(QStringLiteral("ScrollBar"));
    // Each value of the scroll bar is a page, not a layout; FormShowPrepare sets the range
    // 0..LayoutLastPage.
    m_ScrollBar->setPageStep(1);
    // FormShowPrepare blocks this signal while it sets the range and value. Otherwise
    // ScrollBarChange would select panel 1 over the intended selection.
    connect(m_ScrollBar, &QScrollBar::valueChanged, this, [this] { ScrollBarChange(); });
    auto* left = new QHBoxLayout;
    left->addLayout(thumbnails);
    left->addWidget(m_ScrollBar);

    m_Image = new QLabel;
    m_Image->setObjectName(QStringLiteral("ImagePanel"));
    // Two pixels are added for the same reason as the thumbnails: a fitted screenshot may be one
    // pixel larger than 480 by 361.
    m_Image->setFixedSize(LayoutPictureWidth + 2, LayoutPictureHeight + 2);
    m_Image->setAlignment(Qt::AlignCenter);
    m_Image->setFrameShape(QFrame::StyledPanel);

    auto* info = new QGroupBox(Tr("Information"));
    auto* infoGrid = new QGridLayout(info);
    m_Name = new QLabel;
    m_Name->setTextFormat(Qt::PlainText); // name and version as the layout file holds them
    m_Name->setObjectName(QStringLiteral("NameLabel"));
    m_Name->setProperty("dataText", true); // the chosen layout's name
    m_Version = new QLabel;
    m_Version->setTextFormat(Qt::PlainText);
    m_Version->setObjectName(QStringLiteral("VersionLabel"));
    m_Name->setTextFormat(Qt::PlainText);
    m_Version->setTextFormat(Qt::PlainText);
    m_Description = new QPlainTextEdit;
    m_Description->setObjectName(QStringLiteral("DescriptionMemo"));
    m_Description->setReadOnly(true);
    m_Description->setMaximumHeight(90);
    infoGrid->addWidget(NewPlainLabel(Tr("Name:")), 0, 0);
    infoGrid->addWidget(m_Name, 0, 1);
    infoGrid->addWidget(NewPlainLabel(Tr("Version:")), 1, 0);
    infoGrid->addWidget(m_Version, 1, 1);
    infoGrid->addWidget(NewPlainLabel(Tr("Description:")), 2, 0, Qt::AlignTop);
    infoGrid->addWidget(m_Description, 2, 1);
    infoGrid->setColumnStretch(1, 1);

    auto* load = new QGroupBox(Tr("Load"));
    load->setObjectName(QStringLiteral("LoadPanel"));
    auto* loadRow = new QHBoxLayout(load);
    m_WindowLayout = new QCheckBox(QStringLiteral("Window Layout"));
    m_WindowLayout->setObjectName(QStringLiteral("WindowLayoutCheck"));
    m_MenuLayout = new QCheckBox(QStringLiteral("Menu Layout"));
    m_MenuLayout->setObjectName(QStringLiteral("MenuLayoutCheck"));
    loadRow->addWidget(m_WindowLayout);
    loadRow->addWidget(m_MenuLayout);
    loadRow->addStretch(1);

    m_Delete = new QPushButton(QStringLiteral("Delete Selected Layout"));
    m_Delete->setObjectName(QStringLiteral("DeleteBtn"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OkBtn"));
    // As the default button, OK is also pressed by Enter.
    ok->setDefault(true);
    m_Ok = ok;
    connect(m_Delete, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Delete);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* right = new QVBoxLayout;
    right->addWidget(m_Image);
    right->addWidget(info);
    right->addWidget(load);
    right->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addSpacing(8);
    body->addLayout(right);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addLayout(buttons);
}

void TLoadLayoutForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is built again at every showing, so layouts saved or deleted since the last opening
    // appear at once.
    FormShowPrepare();
    // Over the middle of the main window, at the size its layout gives it once filled (centred at the size before,
    // the first opening would run past the screen's edge), and wholly on the screen.
    if (layout())
        layout()->activate();
    // The dialog is centred only over a visible owner. Otherwise it keeps its place, and
    // KeepWhollyOnScreen still applies.
    if (const QWidget* owner = parentWidget(); owner && owner->isVisible())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    KeepWhollyOnScreen(this);
}

bool TLoadLayoutForm::eventFilter(QObject* watched, QEvent* event)
{
    // A press selects the panel. A double click selects it and then tries OK.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (int k = 1; k <= LayoutsPerPage; ++k) {
            if (watched != m_Picture[size_t(k - 1)] && watched != m_Focus[size_t(k - 1)])
                continue;
            if (event->type() == QEvent::MouseButtonDblClick)
                PicturePanelDblClick(k);
            else
                SelectLayoutPanel(k);
            // The event is consumed, so the label or frame does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TLoadLayoutForm::FormShowPrepare()
{
    // The box's list is made again; the text it shows stays (it names the layout in use).
    const QString shown = m_LayoutBox ? m_LayoutBox->currentText() : QString();
    if (m_LayoutBox)
        m_LayoutBox->clear();
    // LayoutFiles and LayoutProblems run in parallel by index; both are refilled together so the
    // indexes keep matching.
    LayoutFiles = ListLayoutFiles(m_Folder);
    LayoutCount = int(LayoutFiles.size());
    LayoutProblems.clear();
    for (const QString& file : LayoutFiles)
        LayoutProblems.append(LayoutFile::Problem(LayoutNames::InFolder(m_Folder, file, QString())));
    // When NameSelected is empty or names no listed file, the first layout is selected.
    int toSelect = 1;
    for (int n = 1; n <= LayoutCount; ++n) {
        const QString name = LayoutNames::NameOfFile(LayoutFiles[n - 1]);
        // The box offers only what can be loaded; the picker shows the rest greyed, with its reason.
        if (m_LayoutBox && LayoutProblems[n - 1].isEmpty())
            m_LayoutBox->addItem(name);
        // NameSelected holds a file name set by OkBtnClick, so this comparison is by file, not by
        // the name stored inside the layout.
        if (name == NameSelected)
            toSelect = n;
    }
    // clear() also drops the box's edit text, and this puts back the text read before.
    if (m_LayoutBox)
        m_LayoutBox->setEditText(shown);
    // With no layouts, ShowLayoutPage hides all six panels and ShowLayoutInfo(0) clears the
    // information and leaves OK enabled; accepting then yields an empty NameSelected.
    if (LayoutCount == 0) {
        m_ScrollBar->setVisible(false);
        // A range of 0..0 sets the value to 0, so ShowLayoutPage reads page 0.
        m_ScrollBar->setRange(0, 0);
        ShowLayoutPage();
        m_Image->setVisible(false);
        ShowLayoutInfo(0);
        return;
    }
    m_ScrollBar->setVisible(LayoutCount > LayoutsPerPage);
    Selected = 1;
    {
        // Blocked because setRange may clamp the value and fire ScrollBarChange, which would
        // select panel 1 before the wanted layout is found.
        const QSignalBlocker quiet(m_ScrollBar);
        m_ScrollBar->setRange(0, LayoutLastPage(LayoutCount));
    }
    ShowLayoutPage();
    // For example, a toSelect of 8 stands on page 1, panel 2.
    const LayoutPanelPosition at = LayoutPositionOf(toSelect);
    {
        const QSignalBlocker quiet(m_ScrollBar);
        m_ScrollBar->setValue(at.page);
    }
    // The page is drawn again for the new value, because the blocked signal did not do it.
    ShowLayoutPage();
    // The selection comes after the page is drawn, since SelectLayoutPanel ignores a panel that is
    // not visible.
    SelectLayoutPanel(at.panel);
    m_Image->setVisible(true);
}

void TLoadLayoutForm::ShowLayoutPage()
{
    // `first` is a 0-based index into LayoutFiles: page 2 starts at file 12.
    const int first = m_ScrollBar->value() * LayoutsPerPage;
    // A last page may hold fewer than six layouts: with 14 layouts, page 2 shows 2 and hides
    // panels 3 to 6.
    const int count = LayoutsOnPage(m_ScrollBar->value(), LayoutCount);
    for (int k = 1; k <= LayoutsPerPage; ++k) {
        const bool shown = k <= count;
        m_Focus[size_t(k - 1)]->setVisible(shown);
        if (!shown)
            continue;
        const QString name = LayoutNames::NameOfFile(LayoutFiles[first + k - 1]);
        const QString& problem = LayoutProblems[first + k - 1];
        QLabel* picture = m_Picture[size_t(k - 1)];
        QLabel* status = m_Status[size_t(k - 1)];
        if (problem.isEmpty()) {
            picture->setStyleSheet(kThumbnailStyle);
            // setPixmap replaces any text a damaged file left in this label. An unreadable
            // thumbnail gives a null pixmap, and the panel stays blank.
            picture->setPixmap(LayoutPictureFile(LayoutNames::Thumbnail(m_Folder, name), LayoutThumbnailWidth,
                                                 LayoutThumbnailHeight));
            picture->setToolTip(QString());
            status->setStyleSheet(QStringLiteral("border: none; color: black;"));
        } else {
            picture->setStyleSheet(kDamagedThumbnailStyle);
            picture->setTextFormat(Qt::PlainText);
            picture->setText(Tr("Damaged: cannot be loaded"));
            picture->setToolTip(PlainToolTip(problem));
            status->setStyleSheet(QStringLiteral("border: none; color: #808080;"));
        }
        // The status shows the file's name for damaged files too, so the user can see which file
        // to delete.
        status->setText(name);
    }
}

// Passing 0 turns every frame white.
void TLoadLayoutForm::SetFrames(int greenPanel)
{
    for (int k = 1; k <= LayoutsPerPage; ++k)
        m_Focus[size_t(k - 1)]->setStyleSheet(k == greenPanel ? kGreenFrame : kWhiteFrame);
}

void TLoadLayoutForm::ShowLayoutInfo(int n)
{
    // An out-of-range number, such as 0 when nothing is listed, clears all the information and
    // sets m_Shown to 0. OK stays enabled so that an empty choice can be accepted.
    if (n < 1 || n > LayoutCount) {
        m_Shown = 0;
        m_Ok->setEnabled(true);
        SetFrames(0);
        m_Description->clear();
        m_Name->clear();
        m_Version->clear();
        m_Image->clear();
        return;
    }
    m_Shown = n;
    const QString file = LayoutFiles[n - 1];
    // QList::value gives an empty string for an index out of range, so a missing entry counts as
    // no problem.
    const QString& problem = LayoutProblems.value(n - 1);
    // A damaged file disables OK. OkBtnClick checks again, because a double click reaches it
    // without the button.
    m_Ok->setEnabled(problem.isEmpty());
    if (!problem.isEmpty()) {
        // No information is read from a file that is no layout: its name and what is wrong with it.
        m_Name->setText(LayoutNames::NameOfFile(file));
        m_Version->clear();
        m_Description->setPlainText(problem);
        m_Image->clear();
        return;
    }
    LayoutInfo info;
    // When the file cannot be opened, `info` stays default-built and its empty fields are shown.
    if (std::optional<IniFile> ini = LayoutFile::Open(LayoutNames::InFolder(m_Folder, file, QString())))
        info = LayoutFile::ReadInfo(*ini);
    m_Description->setPlainText(info.Description.join(u'\n'));
    m_Name->setText(info.Name);
    m_Version->setText(info.Version);
    // The picture of the layout's own file: the name stored inside may be anything.
    const QPixmap picture = LayoutPictureFile(LayoutNames::Picture(m_Folder, LayoutNames::NameOfFile(file)),
                                              LayoutPictureWidth, LayoutPictureHeight);
    m_Image->setPixmap(picture);
}

void TLoadLayoutForm::SelectLayoutPanel(int panel)
{
    // Panel numbers outside 1..6, and panels hidden on a short last page, are ignored; Selected
    // and the frames stay as they were.
    if (panel < 1 || panel > LayoutsPerPage || !m_Focus[size_t(panel - 1)]->isVisibleTo(this))
        return;
    Selected = panel;
    SetFrames(panel);
    // The layout number comes from the page and the panel: page 1, panel 2 gives 1 * 6 + 2 = 8.
    ShowLayoutInfo(m_ScrollBar->value() * LayoutsPerPage + Selected);
}

void TLoadLayoutForm::PicturePanelDblClick(int panel)
{
    // A double click on a damaged file selects it, but OkBtnClick then returns without closing the
    // dialog.
    SelectLayoutPanel(panel);
    OkBtnClick();
}

void TLoadLayoutForm::ScrollBarChange()
{
    ShowLayoutPage();
    // A change of page always selects the new page's first layout.
    SelectLayoutPanel(1);
}

void TLoadLayoutForm::OkBtnClick()
{
    // The layout is named by its file, never by the name stored inside it; a file that is no layout is not chosen.
    if (m_Shown > 0 && !LayoutProblems.value(m_Shown - 1).isEmpty())
        return;
    // With nothing shown (m_Shown 0), NameSelected becomes empty.
    NameSelected = m_Shown > 0 ? LayoutNames::NameOfFile(LayoutFiles[m_Shown - 1]) : QString();
    accept();
}

void TLoadLayoutForm::CancelBtnClick()
{
    reject();
}

void TLoadLayoutForm::DeleteBtnClick()
{
    // With nothing selected, Delete does nothing, not even ask.
    if (m_Shown < 1)
        return;
    if (m_Dialog.ShowMessageDialog(Tr("Delete Layout..."),
                                   Tr("Are you sure you want to delete the selected layout?<br>This cannot be undone!"),
                                   MessagePictureNotice, Tr("Yes"), Tr("Cancel"))
        != MessageResultYes)
        return;
    QString error;
    // The files are deleted by the layout's file name, never by the name stored inside it.
    if (!DeleteLayoutFiles(m_Folder, LayoutNames::NameOfFile(LayoutFiles[m_Shown - 1]), &error))
        m_Dialog.ShowMessageDialog(Tr("Delete Layout..."), error.toHtmlEscaped(), MessagePictureError, Tr("OK"),
                                   QString());
    // The list is rebuilt whether the deletion worked or not, so files that remain show up again.
    // The selection goes back to NameSelected or to the first layout.
    FormShowPrepare();
}
