// The add-label dialog.
#include "app/AddLabel.h"

#include "app/DialogPlacement.h"
#include "platform/ColourScheme.h"
#include "platform/Pictures.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// WindowStaysOnTopHint keeps the dialog above the graph windows that open it.
TAddLabelForm::TAddLabelForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AddLabelForm"));
    setWindowTitle(QStringLiteral("Add Label..."));
    setWindowIcon(Picture(QStringLiteral("label-add")));
    // Closing this dialog never counts toward quitting the application, even when it is the last
    // window left.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(299, 122);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    LabelEdit = new QLineEdit(this);
    LabelEdit->setObjectName(QStringLiteral("LabelEdit"));
    layout->addWidget(LabelEdit);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    OkBtn = new QPushButton(QStringLiteral("Add"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    // As default button, Add is pressed by Enter typed in the edit.
    OkBtn->setDefault(true);
    MidBtn = new QPushButton(QStringLiteral("Cancel"), this);
    MidBtn->setObjectName(QStringLiteral("MidBtn"));
    // Without autoDefault, Cancel does not take Enter when it has focus, so Enter still means Add.
    MidBtn->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(MidBtn);
    layout->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(MidBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TAddLabelForm::ShowModal(QString& caption, const QString& scheme)
{
    // The scheme is stored before exec because showEvent, through FormShow, applies m_Scheme only
    // when the window appears.
    m_Scheme = scheme;
    LabelEdit->setText(caption);
    // Selecting the whole caption lets typing replace an existing name at once.
    LabelEdit->selectAll();
    LabelEdit->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    // The caption is written only on Accepted; a cancel or a closed window leaves the caller's
    // string as it was.
    caption = LabelEdit->text();
    return true;
}

void TAddLabelForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring follows the base showEvent and runs on every showing.
    CentreOnScreen(this);
    FormShow();
}

void TAddLabelForm::FormShow()
{
    SetStyleColor(m_Scheme);
}

void TAddLabelForm::SetStyleColor(const QString& scheme)
{
    m_Scheme = scheme;
    setPalette(PaletteForScheme(scheme));
}
