// The main window's "Window" tab beyond zoom and mouse modes: smoothing, the axis range edits, cascade and
// tile, the graph options, the session database notices and the pop-up menus hosted for other windows.
#include "app/MainFormWindowCommands.h"

#include "app/LapNavigation.h"
#include "app/MainForm.h"
#include "app/PendingFeatures.h"
#include "model/text/NumberText.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "platform/CommandNames.h"
#include "platform/chart/Chart.h"
#include "session/Session.h"
#include "views/GraphForm.h"
#include "views/MultiGraphPanel.h"
#include "views/ViewManager.h"
#include "platform/PlainText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QWidgetAction>

const QLatin1StringView WindowArrangeCommands[4] = {Cmd::CloseAllToolBtn, Cmd::WindowCascade1,
                                                    Cmd::WindowTileHorizontal1, Cmd::WindowTileVertical1};

void ShowSmoothing(CommandBar& ribbon, int factor, bool enable)
{
    if (auto* check = qobject_cast<QCheckBox*>(ribbon.Widget(SmoothEnableCheck))) {
        const QSignalBlocker block(check);
        check->setChecked(enable);
    }
    if (auto* bar = qobject_cast<QSlider*>(ribbon.Widget(SmoothFactorBar))) {
        const QSignalBlocker block(bar);
        bar->setValue(factor);
    }
    if (auto* spin = qobject_cast<QSpinBox*>(ribbon.Widget(SmoothFactorSpin))) {
        const QSignalBlocker block(spin);
        spin->setValue(factor);
    }
}

namespace {

// A "Min. Value" and "Max. Value" pair of edits inside an axis menu.
struct RangeEdits
{
    QLineEdit* min = nullptr;
    QLineEdit* max = nullptr;
};

RangeEdits AddRangeEdits(QMenu* menu, QLatin1StringView minName, QLatin1StringView maxName)
{
    auto* box = new QWidget(menu);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(8, 4, 8, 4);
    RangeEdits edits;
    edits.min = new QLineEdit(box);
    edits.min->setObjectName(minName);
    edits.max = new QLineEdit(box);
    edits.max->setObjectName(maxName);
    for (QLineEdit* edit : {edits.min, edits.max})
        edit->setMinimumWidth(110);
    AddPlainRow(*form, Tr("Min. Value"), edits.min);
    AddPlainRow(*form, Tr("Max. Value"), edits.max);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(box);
    menu->addAction(action);
    return edits;
}

// A range end as the "%f" format writes it.
QString RangeText(double value)
{
    return QString::number(value, 'f', 6);
}

} // namespace

void TMainForm::BuildWindowCommands()
{
    CommandBar& bar = *m_Ribbon;

    // Smoothing: only a change the user makes in a control counts; values set by code are blocked.
    auto* enable = new QCheckBox(Tr("Enable"));
    bar.AddWidget(SmoothEnableCheck, QStringLiteral("Window"), QStringLiteral("Smoothing"), enable);
    auto* factorBar = new QSlider(Qt::Horizontal);
    factorBar->setRange(0, 25000);
    factorBar->setTickInterval(2500);
    factorBar->setTickPosition(QSlider::TicksBelow);
    factorBar->setPageStep(10);
    factorBar->setMinimumWidth(120);
    factorBar->setToolTip(PlainToolTip(Tr("Factor")));
    bar.AddWidget(SmoothFactorBar, QStringLiteral("Window"), QStringLiteral("Smoothing"), factorBar);
    auto* factorSpin = new QSpinBox;
    factorSpin->setRange(0, 25000);
    factorSpin->setSingleStep(10); // Page Up and Down step 100
    factorSpin->setPrefix(Tr("Factor "));
    factorSpin->setKeyboardTracking(false);
    bar.AddWidget(SmoothFactorSpin, QStringLiteral("Window"), QStringLiteral("Smoothing"), factorSpin);
    for (QLatin1StringView name : SmoothingControls)
        bar.SetEnabled(name, false);
    // The active graph takes the value, its record too, and is drawn again for every open slot.
    const auto smoothActive = [this](const std::function<void(TGraphForm&, TGraphWindowRec&)>& set) {
        TGraphForm* graph = ActiveGraph();
        if (!graph)
            return;
        const int ch = m_Views->ActiveGraphChannel;
        set(*graph, m_Views->GraphForms[size_t(ch)]);
        for (int s = 1; s <= m_Session->OpenDriverCount(); ++s)
            m_Views->DrawOneGraph(s, ch);
    };
    const auto factorChanged = [smoothActive](int value) {
        smoothActive([value](TGraphForm& graph, TGraphWindowRec& rec) {
            graph.State().SmoothFactor = value;
            rec.SmoothFactor = value;
        });
    };
    connect(factorBar, &QSlider::valueChanged, this, [factorSpin, factorChanged](int value) {
        const QSignalBlocker block(factorSpin);
        factorSpin->setValue(value);
        factorChanged(value);
    });
    connect(factorSpin, &QSpinBox::valueChanged, this, [factorBar, factorChanged](int value) {
        const QSignalBlocker block(factorBar);
        factorBar->setValue(value);
        factorChanged(value);
    });
    connect(enable, &QCheckBox::toggled, this, [smoothActive](bool on) {
        smoothActive([on](TGraphForm& graph, TGraphWindowRec& rec) {
            graph.State().SmoothEnable = on;
            rec.SmoothEnable = on;
        });
    });

    // The axis range edits: filled from the active chart when their menu opens; text that is no number, or a
    // range whose high end would not lie above its low end, changes nothing.
    const RangeEdits x = AddRangeEdits(bar.Action(Cmd::btnChangeXAxis)->menu(), XMinToolBtn, XMaxToolBtn);
    const RangeEdits y = AddRangeEdits(bar.Action(Cmd::btnChangeYAxis)->menu(), YMinToolBtn, YMaxToolBtn);
    connect(bar.Action(Cmd::btnChangeXAxis)->menu(), &QMenu::aboutToShow, this, [this, x] {
        TGraphForm* graph = ActiveGraph();
        if (!graph)
            return;
        x.min->setEnabled(false);
        x.max->setEnabled(false);
        const ChartRange range = graph->RChart().RangeX(1);
        x.min->setText(RangeText(range.Lo));
        x.max->setText(RangeText(range.Hi));
        x.min->setEnabled(true);
        x.max->setEnabled(true);
    });
    connect(bar.Action(Cmd::btnChangeYAxis)->menu(), &QMenu::aboutToShow, this, [this, y] {
        if (TGraphForm* graph = ActiveGraph()) {
            const ChartRange range = graph->RChart().RangeY(1);
            y.min->setText(RangeText(range.Lo));
            y.max->setText(RangeText(range.Hi));
        }
    });
    const auto applyEdit = [this](QLineEdit* edit, bool xAxis, bool low) {
        TGraphForm* graph = ActiveGraph();
        bool ok = false;
        const double value = StrToFloatAnySep(edit->text(), &ok);
        if (!graph || !ok)
            return;
        Chart& chart = graph->RChart();
        ChartRange range = xAxis ? chart.RangeX(1) : chart.RangeY(1);
        (low ? range.Lo : range.Hi) = value;
        if (!(range.Hi > range.Lo))
            return;
        if (xAxis)
            chart.SetRangeX(1, range.Lo, range.Hi);
        else
            chart.SetRangeY(1, range.Lo, range.Hi);
    };
    // The X minimum takes effect when its edit is left, the other three at every keystroke.
    connect(x.min, &QLineEdit::editingFinished, this, [applyEdit, x] { applyEdit(x.min, true, true); });
    connect(x.max, &QLineEdit::textEdited, this, [applyEdit, x] { applyEdit(x.max, true, false); });
    connect(y.min, &QLineEdit::textEdited, this, [applyEdit, y] { applyEdit(y.min, false, true); });
    connect(y.max, &QLineEdit::textEdited, this, [applyEdit, y] { applyEdit(y.max, false, false); });

    // The "Zoom Mode" menu shows the active graph's mode when it opens.
    connect(bar.Action(Cmd::ZoomModeToolBtn)->menu(), &QMenu::aboutToShow, this,
            [this] { m_Ribbon->Click(Cmd::ZoomModeToolBtn); });

    // Cascade and tile: over the child windows that are not minimised, in the order they were made.
    bar.SetHandler(Cmd::WindowCascade1, [this] { m_ChildArea->cascadeSubWindows(); });
    const auto tile = [this](bool horizontal) {
        std::vector<QMdiSubWindow*> windows;
        for (QMdiSubWindow* sub : m_ChildArea->subWindowList(QMdiArea::CreationOrder))
            if (!sub->isHidden() && !sub->isMinimized())
                windows.push_back(sub);
        const std::vector<QRect> rects = TileRects(m_ChildArea->viewport()->rect(), int(windows.size()), horizontal);
        for (size_t i = 0; i < windows.size() && i < rects.size(); ++i) {
            if (windows[i]->isMaximized())
                windows[i]->showNormal();
            windows[i]->setGeometry(rects[i]);
        }
    };
    bar.SetHandler(Cmd::WindowTileHorizontal1, [tile] { tile(true); });
    bar.SetHandler(Cmd::WindowTileVertical1, [tile] { tile(false); });
    UpdateCloseAllCommand();

    bar.SetHandler(Cmd::GraphPropertiesPopup, [this] { GraphBarCaptionButtons0Click(); });
    bar.SetHandler(Cmd::GraphBarCaptionButtons0, [this] { GraphBarCaptionButtons0Click(); });

    // The session database is not part of the program: its commands are hidden and say so.
    for (QLatin1StringView name : {Cmd::DataManagerToolBtn, Cmd::ImportSessionToolBtn, Cmd::ExportSessionToolBtn})
        bar.SetHandler(name, [this] { m_Pending->NotImplemented(); });
    bar.SetGroupVisible(QStringLiteral("Window"), QStringLiteral("Database"), false);

    // The menus hosted for the split point wizard and the setup comparison call what those windows fill in.
    const auto hook = [this](QLatin1StringView name, const std::function<std::function<void()>()>& get) {
        m_Ribbon->SetHandler(name, [this, get] {
            if (const std::function<void()> f = get())
                f();
            else
                m_Pending->NotImplemented();
        });
    };
    m_SplitPopup = new QMenu(this);
    m_SplitPopup->setObjectName(QStringLiteral("SplitPopupMenu"));
    m_SplitPopup->addAction(bar.Action(Cmd::DeleteSplitPopup));
    m_SplitPopup->addAction(bar.Action(Cmd::DeleteAllSplitPopup));
    hook(Cmd::DeleteSplitPopup, [this] { return SplitPopup.DeleteSplit; });
    hook(Cmd::DeleteAllSplitPopup, [this] { return SplitPopup.DeleteAllSplits; });
    m_SetupComparePopup = new QMenu(this);
    m_SetupComparePopup->setObjectName(QStringLiteral("SetupComparePopupMenu"));
    for (QLatin1StringView name :
         {Cmd::ExpandAllPopupBtn, Cmd::ContractAllPopupBtn, Cmd::CopyAllPopupBtn, Cmd::CopySelPopupBtn})
        m_SetupComparePopup->addAction(bar.Action(name));
    hook(Cmd::ExpandAllPopupBtn, [this] { return SetupComparePopup.ExpandAll; });
    hook(Cmd::ContractAllPopupBtn, [this] { return SetupComparePopup.ContractAll; });
    hook(Cmd::CopyAllPopupBtn, [this] { return SetupComparePopup.CopyAll; });
    hook(Cmd::CopySelPopupBtn, [this] { return SetupComparePopup.CopySelected; });
}

void TMainForm::GraphBarCaptionButtons0Click()
{
    // The graph options on the page of the active window, or the multi-channel page while the panel is shown.
    const int ch = ActiveGraph() ? m_Views->ActiveGraphChannel : 0;
    if (!ShowGraphOptions) {
        m_Pending->NotImplemented();
        return;
    }
    const bool stored = ShowGraphOptions(GraphOptionsPageFor(ch, MultiGraphShown()));
    // The multi-channel row that "Properties" named keeps the page's scale, whether or not a graph window is active;
    // the row is named for this showing only.
    const bool row = m_MultiGraph && m_MultiGraph->PropertiesRow() > 0;
    if (row && stored)
        m_MultiGraph->TakeProperties();
    if (m_MultiGraph)
        m_MultiGraph->ClearPropertiesRow();
    if (!stored)
        return;
    if (ch != 0 || row)
        RedrawAllSlots();
}
