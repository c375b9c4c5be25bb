// The tip of the day window.
#include "app/TipOfDay.h"

#include "app/DialogPlacement.h"
#include "app/Settings.h"
#include "app/TipTexts.h"
#include "platform/ColourScheme.h"
#include "platform/Pictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TTipForm::TTipForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TipForm"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setWindowIcon(Picture(QStringLiteral("tip")));
    // Closing this window does not count toward quitting the application when its last window
    // closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(385, 230);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("TipPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    // The panel is filled with the palette's base colour, which sets the tip apart from the
    // dialog's window colour.
    panel->setBackgroundRole(QPalette::Base);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(10, 10, 10, 10);
    panelLayout->setSpacing(12);
    AdvOfficeImage1 = new QLabel(panel);
    AdvOfficeImage1->setObjectName(QStringLiteral("AdvOfficeImage1"));
    // The current style's standard information icon, drawn at 40 by 40 pixels.
    AdvOfficeImage1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
    AdvOfficeImage1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    HTMLabel = new QLabel(panel);
    HTMLabel->setObjectName(QStringLiteral("HTMLabel"));
    HTMLabel->setTextFormat(Qt::RichText);
    HTMLabel->setWordWrap(true);
    HTMLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The label draws its text in the Text role, the colour that FormShow sets for each scheme.
    HTMLabel->setForegroundRole(QPalette::Text);
    panelLayout->addWidget(AdvOfficeImage1, 0, Qt::AlignTop);
    panelLayout->addWidget(HTMLabel, 1);
    layout->addWidget(panel, 1);

    auto* buttons = new QHBoxLayout;
    ShowTipofDayCheck = new QCheckBox(QStringLiteral("Show at startup"), this);
    ShowTipofDayCheck->setObjectName(QStringLiteral("ShowTipofDayCheck"));
    // This is only a default; ShowModal sets the box from the caller's flag before the window
    // shows.
    ShowTipofDayCheck->setChecked(true);
    PrevBtn = new QPushButton(QStringLiteral("Prev"), this);
    PrevBtn->setObjectName(QStringLiteral("PrevBtn"));
    PrevBtn->setAutoDefault(false);
    NextBtn = new QPushButton(QStringLiteral("Next"), this);
    NextBtn->setObjectName(QStringLiteral("NextBtn"));
    NextBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("Close"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Close is the default button, so Enter closes the window. Prev and Next are not auto-default,
    // so they never take Enter when they have the focus.
    CancelBtn->setDefault(true);
    for (QPushButton* button : {PrevBtn, NextBtn, CancelBtn})
        button->setFixedWidth(62);
    buttons->addWidget(ShowTipofDayCheck);
    buttons->addStretch(1);
    buttons->addWidget(PrevBtn);
    buttons->addWidget(NextBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    connect(PrevBtn, &QPushButton::clicked, this, [this] { PrevBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TTipForm::ShowModal(int& tipNumber, bool& tipEnable, const QString& scheme)
{
    // The values are copied in, the window runs modally, and they are copied back. done has
    // already stored the check box into TipEnable before exec returns, whichever way the window
    // closed.
    TipNumber = tipNumber;
    TipEnable = tipEnable;
    m_Scheme = scheme;
    ShowTipofDayCheck->setChecked(TipEnable);
    exec();
    tipNumber = TipNumber;
    tipEnable = TipEnable;
}

void TTipForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, so the scheme's palette is applied and the tip number wrapped
    // again each time the window opens.
    CentreOnScreen(this);
    FormShow();
}

void TTipForm::FormShow()
{
    setPalette(PaletteForScheme(m_Scheme));
    // The tip's text is white under the black scheme and the window text colour under the others.
    QPalette labelPalette = HTMLabel->palette();
    labelPalette.setColor(QPalette::Text,
                          m_Scheme == SchemeBlack ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    HTMLabel->setPalette(labelPalette);
    ShowTip();
}

void TTipForm::ShowTip()
{
    // The stored number becomes the shown tip's number, so ShowModal hands back the wrapped value,
    // and the next step starts from it.
    TipNumber = WrappedTipNumber(TipNumber);
    HTMLabel->setText(TipText(TipNumber));
}

void TTipForm::NextBtnClick()
{
    // Stepping from the wrapped number keeps the step inside the integer range whatever was set.
    TipNumber = WrappedTipNumber(TipNumber) + 1;
    ShowTip();
}

void TTipForm::PrevBtnClick()
{
    // The same reasoning as for Next applies; ShowTip wraps the stepped number again before
    // showing it.
    TipNumber = WrappedTipNumber(TipNumber) - 1;
    ShowTip();
}

void TTipForm::CancelBtnClick()
{
    // reject goes through done, which keeps the check box state.
    reject();
}

void TTipForm::done(int result)
{
    TipEnable = ShowTipofDayCheck->isChecked();
    QDialog::done(result);
}
