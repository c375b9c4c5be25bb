// The options dialog.
#include "app/Options.h"
#include "model/text/Tr.h"

#include "app/DialogPlacement.h"
#include "platform/ColourScheme.h"
#include "platform/Pictures.h"
#include "platform/PlainText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The check boxes are not set here; FormShow sets them from the three fields on each show.
TOptionsForm::TOptionsForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowIcon(Picture(QStringLiteral("options")));
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    StartupPanel = new QGroupBox(QStringLiteral("Startup"), this);
    StartupPanel->setObjectName(QStringLiteral("StartupPanel"));
    auto* checks = new QVBoxLayout(StartupPanel);
    TipOptionCheck = new QCheckBox(QStringLiteral("Show Tip of the Day"), StartupPanel);
    TipOptionCheck->setObjectName(QStringLiteral("TipOptionCheck"));
    ShowSplashOptionCheck = new QCheckBox(QStringLiteral("Show splash screen"), StartupPanel);
    ShowSplashOptionCheck->setObjectName(QStringLiteral("ShowSplashOptionCheck"));
    CheckUpdateOptionCheck = new QCheckBox(QStringLiteral("Check for update"), StartupPanel);
    CheckUpdateOptionCheck->setObjectName(QStringLiteral("CheckUpdateOptionCheck"));
    checks->addWidget(TipOptionCheck);
    checks->addWidget(ShowSplashOptionCheck);
    checks->addWidget(CheckUpdateOptionCheck);
    layout->addWidget(StartupPanel);

    auto* buttons = new QHBoxLayout;
    OkBtn = new QPushButton(QStringLiteral("Store"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    // "Store" is the default button, so Enter stores.
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setToolTip(PlainToolTip(Tr("Cancel the changes made")));
    // Without this, Cancel would become the default button while it has focus, and Enter would
    // then cancel instead of store.
    CancelBtn->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // The size is taken after every widget is in the layout, so the height fits the panel and the
    // button row; the width is fixed at 260 and the dialog cannot be resized.
    setFixedSize(260, sizeHint().height());

    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Works on copies: the references are written only after an accepted exec. For example, if tip is
// passed as true and the user unticks the box and cancels, tipEnable stays true.
bool TOptionsForm::ShowModal(bool& tipEnable, bool& splashEnable, bool& updateEnable, const QString& scheme)
{
    TipEnable = tipEnable;
    SplashEnable = splashEnable;
    UpdateEnable = updateEnable;
    m_Scheme = scheme;
    // Cancel, Escape and the window's close button all end in reject, which is not Accepted.
    if (exec() != QDialog::Accepted)
        return false;
    tipEnable = TipEnable;
    splashEnable = SplashEnable;
    updateEnable = UpdateEnable;
    return true;
}

void TOptionsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnOwner(this);
    FormShow();
}

void TOptionsForm::FormShow()
{
    setPalette(PaletteForScheme(m_Scheme));
    // Runs on every show, so a box that was unticked and then cancelled is reset from the fields
    // the next time.
    TipOptionCheck->setChecked(TipEnable);
    ShowSplashOptionCheck->setChecked(SplashEnable);
    CheckUpdateOptionCheck->setChecked(UpdateEnable);
}

void TOptionsForm::OkBtnClick()
{
    // The fields take the boxes' states before accept, because ShowModal copies the fields out
    // once exec returns.
    TipEnable = TipOptionCheck->isChecked();
    SplashEnable = ShowSplashOptionCheck->isChecked();
    UpdateEnable = CheckUpdateOptionCheck->isChecked();
    accept();
}
