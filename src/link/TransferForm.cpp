// TTransferForm: the small "Data Transfer" window a download shows with its progress and a Cancel button.
#include "link/TransferForm.h"

#include "platform/ColourScheme.h"
#include "platform/Pictures.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The window's inner size is fixed; setFixedSize below keeps the user from resizing it.
constexpr int ClientWidth = 393; // px
constexpr int ClientHeight = 146; // px
} // namespace

// The flags give only a title bar and a close box; with CustomizeWindowHint the minimise and
// maximise buttons are not added.
TTransferForm::TTransferForm(QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TransferForm"));
    setWindowTitle(QStringLiteral("Data Transfer"));
    setWindowIcon(Picture(QStringLiteral("laptimer-transfer")));
    setModal(false);
    // This window takes no part in Qt's rule of quitting when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setTextVisible(true);
    Progress->setAlignment(Qt::AlignCenter);
    Progress->setMinimumHeight(28);

    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Not auto-default, so pressing Enter in the dialog does not trigger Cancel.
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 24, 20, 16);
    layout->addWidget(Progress);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Built hidden; ShowForTransfer is what brings it up.
    hide();
}

void TTransferForm::ShowForTransfer(const QString& schemeName)
{
    FormShow(schemeName);
    // Centred on the owner's frame only when the owner is visible; otherwise the window keeps its
    // last position.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible()) {
        const QRect area = owner->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void TTransferForm::SetProgress(int percent)
{
    // Out-of-range values are clamped: 130 shows as 100 and -5 as 0.
    Progress->setValue(std::clamp(percent, 0, 100));
}

void TTransferForm::FormShow(const QString& schemeName)
{
    Progress->setValue(0);
    setPalette(PaletteForScheme(schemeName));
    const bool black = schemeName == SchemeBlack;
    // The chunk takes the scheme's highlight colour; the other three colours depend only on
    // whether the scheme is Black.
    const QColor chunk = PaletteForScheme(schemeName).color(QPalette::Highlight);
    Progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: 1px solid %2; color: %3; "
                                           "text-align: center; } QProgressBar::chunk { background: %4; }")
                                .arg(black ? QStringLiteral("black") : QStringLiteral("white"),
                                     black ? QStringLiteral("white") : QStringLiteral("#808080"),
                                     black ? QStringLiteral("white") : QStringLiteral("black"), chunk.name()));
}

void TTransferForm::reject()
{
    // QDialog::reject is not called, so Escape and the close box do not hide the window; they only
    // run the cancel handler.
    CancelBtnClick();
}

// Without a handler given by SetOnCancel, Cancel does nothing.
void TTransferForm::CancelBtnClick()
{
    // The window stays until the download has stopped and hides it.
    if (m_OnCancel)
        m_OnCancel();
}
