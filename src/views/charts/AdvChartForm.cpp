// TAdvChartForm: the statistics chart window's chart, pop-up menus, options, colours, activation and closing.
#include "views/charts/AdvChartForm.h"

#include "model/channels/ViewingLap.h"
#include "model/lapfile/LapFile.h"
#include "platform/CommandNames.h"
#include "platform/statchart/StatChart.h"
#include "session/Session.h"
#include "views/charts/ChartWindowHost.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Chart types and data channels by the menu entry that chooses them.
struct Choice
{
    // The object name of a checkable popup action; ShowOptions and OptionsChanged find the action
    // by this name, so it must match the name BuildMenu gives it.
    const char* entry;
    // The value compared with, and written to, the option's chart type or data type.
    uint8_t value;
};
// The min/max menu has only Band and Candlestick, and the distribution menu only Line, Bar and
// Area; entries whose action is absent are skipped when options are shown or read.
constexpr Choice kChartTypes[] = {{"BandCheckPopup", ChartTypeBand},
                                  {"CandleStickCheckPopup", ChartTypeCandlestick},
                                  {"LineCheckPopup", ChartTypeLine},
                                  {"BarCheckPopup", ChartTypeBar},
                                  {"AreaCheckPopup", ChartTypeArea}};
constexpr Choice kDataTypes[] = {{"RPMCheckPopup", DataTypeRpm},
                                 {"SpeedCheckPopup", DataTypeSpeed},
                                 {"LambdaCheckPopup", DataTypeLambda},
                                 {"PValveCheckPopup", DataTypePowerValve}};
// The bar count needs 16 bits because 1000 does not fit in a byte.
struct BarsChoice
{
    const char* entry;
    uint16_t bars;
};
// PrepareResolutionCaptions pairs index k of this table with index k of its caption tables, so the
// three orders must stay the same.
constexpr BarsChoice kResolutions[] = {
    {"RPM250CheckPopup", 250}, {"RPM500CheckPopup", 500}, {"RPM1000CheckPopup", 1000}};

} // namespace

TAdvChartForm::TAdvChartForm(int channel, const QString& title, const StatChartOptions& options, Session& session,
                             ChartWindowHost& host, QWidget* parent)
    : QWidget(parent), m_Channel(channel), m_Session(session), m_Host(host), m_Options(options)
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("AdvChartForm%1").arg(channel));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The chart must exist before SetupStatChart, and the menu before ShowOptions checks its
    // entries.
    m_Chart = new StatChart(this);
    // The timing chart's name carries no number; any other chart is numbered channel minus one.
    m_Chart->setObjectName(channel == ChartTiming ? QStringLiteral("AdvChartView")
                                                  : QStringLiteral("AdvChartView%1").arg(channel - 1));
    layout->addWidget(m_Chart);
    SetupStatChart(*m_Chart, channel);
    BuildMenu();
    ShowOptions();
    // Only the right button opens the menu; OpenPopup does nothing for a chart that has no menu.
    connect(m_Chart, &StatChart::MouseDown, this, [this](Qt::MouseButton button, QPoint globalPos) {
        if (button == Qt::RightButton)
            OpenPopup(globalPos);
    });
    // The scheme is applied here and again on every show, so the chart follows a scheme that
    // changed while it was hidden.
    SetRChartColor(m_Host.ColorScheme());
}

TAdvChartForm::~TAdvChartForm() = default;

// Every entry is checkable. Triggering any one reads every option back through OptionsChanged and
// rebuilds the chart. A group makes its entries exclusive, and an entry without a group toggles on
// its own.
QAction* TAdvChartForm::AddEntry(const QString& name, const QString& caption, QActionGroup* group)
{
    QAction* a = m_Popup->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    if (group)
        group->addAction(a);
    connect(a, &QAction::triggered, this, [this] { OptionsChanged(); });
    return a;
}

void TAdvChartForm::BuildMenu()
{
    // Only the min/max and distribution charts get a menu. For the other charts m_Popup stays
    // null, and each method that touches the menu returns early.
    if (m_Channel != ChartMinMax && m_Channel != ChartDistribution)
        return;
    const bool disti = m_Channel == ChartDistribution;
    m_Popup = new QMenu(this);
    m_Popup->setObjectName(disti ? QStringLiteral("DistiChartPopupMenu") : QStringLiteral("MinMaxChartPopupMenu"));
    m_Popup->addSection(QStringLiteral("Data Channel"));
    // A QActionGroup is exclusive by default, so only one data channel is checked at a time.
    auto* data = new QActionGroup(m_Popup);
    AddEntry(QStringLiteral("RPMCheckPopup"), QStringLiteral("Engine RPM"), data);
    AddEntry(QStringLiteral("SpeedCheckPopup"), QStringLiteral("Speed"), data);
    if (disti) {
        AddEntry(QStringLiteral("LambdaCheckPopup"), QStringLiteral("Lambda"), data);
        AddEntry(QStringLiteral("PValveCheckPopup"), QStringLiteral("Power Valve"), data);
    }
    m_Popup->addSection(QStringLiteral("Chart Type"));
    auto* type = new QActionGroup(m_Popup);
    if (disti) {
        AddEntry(QStringLiteral("LineCheckPopup"), QStringLiteral("Line"), type);
        AddEntry(QStringLiteral("BarCheckPopup"), QStringLiteral("Bar"), type);
        AddEntry(QStringLiteral("AreaCheckPopup"), QStringLiteral("Area"), type);
        m_Popup->addSection(QStringLiteral("Resolution"));
        auto* resolution = new QActionGroup(m_Popup);
        AddEntry(QStringLiteral("RPM250CheckPopup"), QStringLiteral("250 RPM"), resolution);
        AddEntry(QStringLiteral("RPM500CheckPopup"), QStringLiteral("500 RPM"), resolution);
        AddEntry(QStringLiteral("RPM1000CheckPopup"), QStringLiteral("1000 RPM"), resolution);
    } else {
        AddEntry(QStringLiteral("BandCheckPopup"), QStringLiteral("Band"), type);
        AddEntry(QStringLiteral("CandleStickCheckPopup"), QStringLiteral("Candlestick"), type);
    }
    m_Popup->addSection(QStringLiteral("Appearance"));
    // The appearance and scaling entries have no group and switch independently.
    AddEntry(QStringLiteral("ShowValuesCheckPopup"), QStringLiteral("Show Values"));
    AddEntry(QStringLiteral("ShowLinesCheckPopup"), QStringLiteral("Show Lines"));
    if (disti) {
        AddEntry(QStringLiteral("ShowMarkersCheckPopup"), QStringLiteral("Show Markers"));
        AddEntry(QStringLiteral("AcceleratingCheckPopup"), QStringLiteral("Only Accelerating"));
    } else {
        AddEntry(QStringLiteral("ShowAverageCheckPopup"), QStringLiteral("Show Average"));
    }
    m_Popup->addSection(QStringLiteral("Scaling"));
    AddEntry(QStringLiteral("AutoScaleCheckPopup"), QStringLiteral("Autoscale"));
}

QAction* TAdvChartForm::PopupEntry(const QString& name) const
{
    return m_Popup ? m_Popup->findChild<QAction*>(name) : nullptr;
}

void TAdvChartForm::ShowOptions()
{
    if (!m_Popup)
        return;
    // PopupEntry returns null for an entry this chart's menu lacks, so that option is left
    // unshown.
    const auto check = [this](const char* name, bool on) {
        if (QAction* a = PopupEntry(QLatin1String(name)))
            a->setChecked(on);
    };
    check("ShowValuesCheckPopup", m_Options.ShowValues);
    check("ShowLinesCheckPopup", m_Options.ShowLines);
    check("ShowAverageCheckPopup", m_Options.ShowAverage);
    check("ShowMarkersCheckPopup", m_Options.ShowMarkers);
    check("AcceleratingCheckPopup", m_Options.Accelerating);
    check("AutoScaleCheckPopup", m_Options.AutoScale);
    // With ChartType equal to ChartTypeBar, Bar is checked and Line and Area are unchecked, while
    // Band and Candlestick are not found.
    for (const Choice& c : kChartTypes)
        check(c.entry, m_Options.ChartType == c.value);
    for (const Choice& c : kDataTypes)
        check(c.entry, m_Options.DataType == c.value);
    for (const BarsChoice& c : kResolutions)
        check(c.entry, m_Options.Bars == c.bars);
}

void TAdvChartForm::OptionsChanged()
{
    if (!m_Popup)
        return;
    // A toggle whose action is missing keeps its stored value. A choice passes false, so a missing
    // entry never selects its value.
    const auto checked = [this](const char* name, bool keep) {
        const QAction* a = PopupEntry(QLatin1String(name));
        return a ? a->isChecked() : keep;
    };
    m_Options.ShowValues = checked("ShowValuesCheckPopup", m_Options.ShowValues);
    m_Options.ShowLines = checked("ShowLinesCheckPopup", m_Options.ShowLines);
    m_Options.ShowAverage = checked("ShowAverageCheckPopup", m_Options.ShowAverage);
    m_Options.ShowMarkers = checked("ShowMarkersCheckPopup", m_Options.ShowMarkers);
    m_Options.Accelerating = checked("AcceleratingCheckPopup", m_Options.Accelerating);
    m_Options.AutoScale = checked("AutoScaleCheckPopup", m_Options.AutoScale);
    // A later checked entry in a table would win, but the exclusive groups leave at most one
    // checked.
    for (const Choice& c : kChartTypes)
        if (checked(c.entry, false))
            m_Options.ChartType = c.value;
    for (const Choice& c : kDataTypes)
        if (checked(c.entry, false))
            m_Options.DataType = c.value;
    for (const BarsChoice& c : kResolutions)
        if (checked(c.entry, false))
            m_Options.Bars = c.bars;
    UpdateChart();
}

void TAdvChartForm::PrepareResolutionCaptions()
{
    // Only the text changes and the object names stay, so the lookups still work. For speed, 250
    // becomes "2.5 KMH", 500 becomes "5.0 KMH" and 1000 becomes "10.0 KMH".
    const bool speed = m_Options.DataType == DataTypeSpeed;
    static const char* const rpm[] = {"250 RPM", "500 RPM", "1000 RPM"};
    static const char* const kmh[] = {"2.5 KMH", "5.0 KMH", "10.0 KMH"};
    for (size_t k = 0; k < std::size(kResolutions); ++k)
        if (QAction* a = PopupEntry(QLatin1String(kResolutions[k].entry)))
            a->setText(QLatin1String(speed ? kmh[k] : rpm[k]));
}

void TAdvChartForm::OpenPopup(QPoint globalPos)
{
    if (!m_Popup)
        return;
    // Only the distribution menu has resolution entries.
    if (m_Channel == ChartDistribution) {
        PrepareResolutionCaptions();
    }
    m_Popup->popup(globalPos);
}

const TLapFile* TAdvChartForm::SelectedLapFile() const
{
    const int slot = m_Session.SelectedDriver();
    // A slot number left from a slot that has closed since names nothing.
    if (slot < 1 || slot > m_Session.OpenDriverCount() || !m_Session.SlotOpen(slot))
        return nullptr;
    return m_Session.DriverLapFile(slot);
}

void TAdvChartForm::UpdateChart()
{
    const TLapFile* lapFile = SelectedLapFile();
    if (lapFile) {
        const uint8_t dataType = DataTypeFor(*lapFile, m_Options.DataType);
        // When DataTypeFor returns another type for this lap file, the option takes it and the
        // menu is re-checked to match.
        if (dataType != m_Options.DataType) {
            m_Options.DataType = dataType;
            ShowOptions();
        }
    }
    switch (m_Channel) {
    case ChartTiming: BuildTimingChart(*m_Chart, lapFile); break;
    case ChartMinMax: BuildMinMaxChart(*m_Chart, lapFile, m_Options); break;
    case ChartDistribution: {
        const int slot = m_Session.SelectedDriver();
        int lap = 0;
        // The distribution chart needs exactly one checked lap. The search starts at lap 1 and
        // stops at the first checked lap; if only lap 3 is checked, lap becomes 3.
        if (lapFile && m_Session.Laps().CheckedLapCount(slot) == 1)
            for (int l = 1; l < m_Session.Laps().LapCheckedSize(slot) && lap == 0; ++l)
                if (m_Session.Laps().LapChecked(slot, l))
                    lap = l;
        // With no single checked lap, view stays null and the chart is built empty.
        const TViewingLap* view = lap > 0 ? m_Session.DriverViewingLap(slot) : nullptr;
        // The chart shows the checked lap: the slot views it first when it views another.
        if (view && view->m_LapNumber != lap) {
            // Loading changes the slot's viewing lap for the whole session, so the pointer is read
            // again afterwards.
            m_Session.LoadLap(slot, lap);
            view = m_Session.DriverViewingLap(slot);
        }
        // If the slot still does not view the checked lap after loading, the chart gets null
        // rather than another lap's data.
        BuildDistributionChart(*m_Chart, view && view->m_LapNumber == lap ? view : nullptr, m_Options);
        break;
    }
    default: break;
    }
}

void TAdvChartForm::ClearChart()
{
    ClearStatChart(*m_Chart);
}

void TAdvChartForm::SetRChartColor(const QString& scheme)
{
    m_Scheme = scheme;
    SetStatChartScheme(*m_Chart, m_Channel, scheme);
}

QImage TAdvChartForm::ChartPicture(QSize size, const QString& scheme)
{
    // The picture is drawn in the requested scheme, and then the chart's own scheme is put back.
    // This relies on m_Scheme holding whatever SetRChartColor last applied.
    const QString own = m_Scheme;
    SetStatChartScheme(*m_Chart, m_Channel, scheme);
    const QImage picture = m_Chart->RenderToImage(size);
    SetStatChartScheme(*m_Chart, m_Channel, own);
    return picture;
}

void TAdvChartForm::FormActivate()
{
    // The options are brought in line with whether the lambda and power-valve commands are
    // visible. The menu shows the result before the host learns of the activation.
    m_Options = NormalizedChartOptions(m_Channel, m_Options, m_Host.CommandVisible(Cmd::LambdaToolBtn),
                                       m_Host.CommandVisible(Cmd::PValveToolBtn));
    ShowOptions();
    m_Host.ChartActivated(m_Channel);
}

void TAdvChartForm::SetStyleColor()
{
    SetRChartColor(m_Host.ColorScheme());
}

void TAdvChartForm::SuppressPaintOn()
{
    // The count pairs each BeginUpdate with one EndUpdate.
    ++m_Suppressed;
    m_Chart->BeginUpdate();
}

void TAdvChartForm::SuppressPaintOff()
{
    // An end without a beginning changes nothing.
    if (m_Suppressed == 0)
        return;
    --m_Suppressed;
    m_Chart->EndUpdate();
}

void TAdvChartForm::ClearAll()
{
    ClearChart();
}

void TAdvChartForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetRChartColor(m_Host.ColorScheme());
}

void TAdvChartForm::closeEvent(QCloseEvent* event)
{
    // m_Closed makes the host hear of the closing only once, even if closeEvent arrives again.
    if (!m_Closed) {
        m_Closed = true;
        // The placement is read from the parent frame when there is one, otherwise from the form
        // itself.
        const QWidget* frame = parentWidget() ? parentWidget() : this;
        ChartWindowPlacement placement;
        placement.maximised = frame->isMaximized();
        placement.left = frame->x();
        placement.top = frame->y();
        placement.width = frame->width();
        placement.height = frame->height();
        m_Host.ChartClosed(m_Channel, placement, m_Options);
    }
    // The close is always accepted.
    event->accept();
}
