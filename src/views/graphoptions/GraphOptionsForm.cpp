// TGraphOptionsForm: the graph options dialog's pages, its backups on opening and "Cancel" bringing them back.
#include "views/graphoptions/GraphOptionsForm.h"

#include "model/text/Tr.h"
#include "platform/ColourScheme.h"
#include "platform/Pictures.h"
#include "views/graphoptions/MarkSelector.h"
#include "platform/PlainText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The combo gets no list items. Its value is the edit text, which is read back with currentText.
QComboBox* EditCombo(const QString& name, const QString& text, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setEditText(text);
    return combo;
}

QRadioButton* Radio(const QString& name, const QString& caption, QWidget* parent)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    return radio;
}

} // namespace

// Execute picks a tab by int(page), so the page values index the tabs in the order added here:
// Multi, X-Y, Torque, Power Valve.
TGraphOptionsForm::TGraphOptionsForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("GraphOptionsForm"));
    setWindowTitle(QStringLiteral("Graph Options"));
    setWindowIcon(Picture(QStringLiteral("graph-options")));
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("GraphOptionsPages"));
    layout->addWidget(Pages);

    auto* multi = new QWidget(Pages);
    auto* multiForm = new QFormLayout(multi);
    MultiCaptionLabel = new QLabel(multi);
    MultiCaptionLabel->setTextFormat(Qt::PlainText); // a channel's name from the channel setup
    MultiCaptionLabel->setObjectName(QStringLiteral("MultiCaptionLabel"));
    multiForm->addRow(MultiCaptionLabel);
    MultiMinCombo = EditCombo(QStringLiteral("MultiMinCombo"), QStringLiteral("0"), multi);
    MultiMaxCombo = EditCombo(QStringLiteral("MultiMaxCombo"), QStringLiteral("0"), multi);
    MultiAutoscaleCheck = new QCheckBox(multi);
    MultiAutoscaleCheck->setObjectName(QStringLiteral("MultiAutoscaleCheck"));
    AddPlainRow(*multiForm, Tr("Minimum:"), MultiMinCombo);
    AddPlainRow(*multiForm, Tr("Maximum:"), MultiMaxCombo);
    AddPlainRow(*multiForm, Tr("Autoscale:"), MultiAutoscaleCheck);
    Pages->addTab(multi, Tr("Multi"));

    auto* xy = new QWidget(Pages);
    auto* xyLayout = new QVBoxLayout(xy);
    MarkSelGrid = new MarkSelector(xy);
    xyLayout->addWidget(MarkSelGrid, 0, Qt::AlignHCenter);
    UseMarkRadio = Radio(QStringLiteral("UseMarkRadio"), QStringLiteral("Use Marks"), xy);
    UseLineRadio = Radio(QStringLiteral("UseLineRadio"), QStringLiteral("Use Lines"), xy);
    // Radio buttons with the same parent are auto-exclusive. The marks/lines pair and the
    // distance/percent pair are each one group.
    UseMarkRadio->setChecked(true);
    xyLayout->addWidget(UseMarkRadio);
    xyLayout->addWidget(UseLineRadio);
    xyLayout->addStretch(1);
    Pages->addTab(xy, QStringLiteral("X-Y"));

    auto* torque = new QWidget(Pages);
    auto* torqueForm = new QFormLayout(torque);
    // The torque constants start as these texts. Nothing here checks that an edited text is a
    // number.
    TotalMassCombo = EditCombo(QStringLiteral("TotalMassCombo"), QStringLiteral("175"), torque);
    FrontSurfaceCombo = EditCombo(QStringLiteral("FrontSurfaceCombo"), QStringLiteral("0.82"), torque);
    CwCombo = EditCombo(QStringLiteral("CwCombo"), QStringLiteral("0.62"), torque);
    RollingResCombo = EditCombo(QStringLiteral("RollingResCombo"), QStringLiteral("0.01"), torque);
    AirDensityCombo = EditCombo(QStringLiteral("AirDensityCombo"), QStringLiteral("1.2"), torque);
    AddPlainRow(*torqueForm, Tr("Total mass:"), TotalMassCombo);
    AddPlainRow(*torqueForm, Tr("Front surface:"), FrontSurfaceCombo);
    AddPlainRow(*torqueForm, Tr("Cw:"), CwCombo);
    AddPlainRow(*torqueForm, Tr("Rolling resistance:"), RollingResCombo);
    AddPlainRow(*torqueForm, Tr("Air density:"), AirDensityCombo);
    Pages->addTab(torque, Tr("Torque"));

    auto* valve = new QWidget(Pages);
    auto* valveLayout = new QVBoxLayout(valve);
    ShowDistanceRadio = Radio(QStringLiteral("ShowDistanceRadio"), QStringLiteral("Show Distance [mm]"), valve);
    ShowPercentRadio = Radio(QStringLiteral("ShowPercentRadio"), QStringLiteral("Show Opening [%]"), valve);
    ShowDistanceRadio->setChecked(true);
    valveLayout->addWidget(ShowDistanceRadio);
    valveLayout->addWidget(ShowPercentRadio);
    valveLayout->addStretch(1);
    Pages->addTab(valve, Tr("Power Valve"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OkBtn = new QPushButton(QStringLiteral("Store"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    // As the default button, Store is pressed by Enter.
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setToolTip(PlainToolTip(Tr("Cancel the changes made")));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // Wide enough for every page's tab and the caption.
    setMinimumWidth(420);
    // Store only accepts, so the edits stay. Cancel goes through the reject override, which
    // restores the backups first.
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TGraphOptionsForm::reject);
}

TGraphOptionsForm::~TGraphOptionsForm() = default;

bool TGraphOptionsForm::Execute(GraphOptionsPage page, const QString& scheme)
{
    Pages->setCurrentIndex(int(page));
    // The colours are set before exec. exec's showEvent then takes the backups, so values the
    // caller sets before Execute are what Cancel restores.
    FormActivate(scheme);
    return exec() == QDialog::Accepted;
}

int TGraphOptionsForm::MarkSel() const
{
    return MarkSelGrid->Selected();
}

void TGraphOptionsForm::SetMarkSel(int mark)
{
    MarkSelGrid->SetSelected(mark);
}

bool TGraphOptionsForm::UseLines() const
{
    return UseLineRadio->isChecked();
}

void TGraphOptionsForm::SetUseLines(bool lines)
{
    (lines ? UseLineRadio : UseMarkRadio)->setChecked(true);
}

bool TGraphOptionsForm::ShowPercent() const
{
    return ShowPercentRadio->isChecked();
}

void TGraphOptionsForm::SetShowPercent(bool percent)
{
    (percent ? ShowPercentRadio : ShowDistanceRadio)->setChecked(true);
}

void TGraphOptionsForm::SetMultiPage(const QString& caption, bool autoScale, const QString& minText,
                                     const QString& maxText)
{
    MultiCaptionLabel->setText(caption);
    MultiAutoscaleCheck->setChecked(autoScale);
    MultiMinCombo->setEditText(minText);
    MultiMaxCombo->setEditText(maxText);
}

bool TGraphOptionsForm::MultiAutoScale() const
{
    return MultiAutoscaleCheck->isChecked();
}

QString TGraphOptionsForm::MultiMinText() const
{
    return MultiMinCombo->currentText();
}

QString TGraphOptionsForm::MultiMaxText() const
{
    return MultiMaxCombo->currentText();
}

std::array<QComboBox*, 5> TGraphOptionsForm::TorqueCombos() const
{
    // This order must match m_BackupTorque's order, because both are walked by the same index.
    return {TotalMassCombo, FrontSurfaceCombo, CwCombo, RollingResCombo, AirDensityCombo};
}

void TGraphOptionsForm::FormShow()
{
    // The Multi page is not backed up, so Cancel leaves its edits in place.
    m_BackupMarkSel = MarkSel();
    m_BackupUseMarks = UseMarkRadio->isChecked();
    const auto combos = TorqueCombos();
    for (size_t k = 0; k < combos.size(); ++k)
        m_BackupTorque[k] = combos[k]->currentText();
    m_BackupShowPercent = ShowPercent();
}

void TGraphOptionsForm::FormActivate(const QString& scheme)
{
    // The black scheme passes the colours in swapped order compared with every other scheme.
    if (scheme == SchemeBlack)
        MarkSelGrid->SetColours(Qt::black, Qt::white, Qt::black, Qt::white);
    else
        MarkSelGrid->SetColours(Qt::white, Qt::black, Qt::white, Qt::black);
}

void TGraphOptionsForm::CancelBtnClick()
{
    SetMarkSel(m_BackupMarkSel);
    // The radio state is stored as "use marks", so lines are its negation.
    SetUseLines(!m_BackupUseMarks);
    const auto combos = TorqueCombos();
    for (size_t k = 0; k < combos.size(); ++k)
        combos[k]->setEditText(m_BackupTorque[k]);
    SetShowPercent(m_BackupShowPercent);
}

void TGraphOptionsForm::reject()
{
    // The values are restored before the dialog closes, so exec returns Rejected with the options
    // as they were when it opened.
    CancelBtnClick();
    QDialog::reject();
}

void TGraphOptionsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every showing takes fresh backups, so a Cancel only undoes the current opening.
    FormShow();
    // Centred on the screen.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
