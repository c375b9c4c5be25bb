// The multi-channel graph panel: a grid of channel rows beside one chart with a layer per checked channel.
#pragma once

#include "views/MultiChannelTable.h"
#include "views/MultiGraphDrawer.h"
#include "views/MultiGraphHost.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QWidget>

#include <functional>

class Chart;
class ColourSelector;
class QAction;
class QMenu;
class QSplitter;
class QTableWidget;
class QTableWidgetItem;
class Session;
class ViewHost;
class ViewManager;

// Mouse modes of the panel's chart, numbered as the graph windows' (1 free cursor, 2 snap, 3 pan, 4 zoom window,
// 5 zoom and drag).
class MultiGraphPanel : public QWidget
{
    Q_OBJECT
public:
    MultiGraphPanel(Session& session, ViewManager& manager, ViewHost& host, MultiGraphHost& panelHost,
                    QWidget* parent = nullptr);
    ~MultiGraphPanel() override;

    Chart& MultiChart() { return *m_Chart; }
    QTableWidget* MultiChannelsGrid() const { return m_Grid; }
    ColourSelector* ColorSelector() const { return m_Selector; }
    QMenu* MultiPopupMenu() const { return m_ChartMenu; }
    QMenu* MultiChannelsPopupMenu() const { return m_GridMenu; }
    MultiChannelTable& Rows() { return m_Rows; }
    const MultiChannelTable& Rows() const { return m_Rows; }

    // "Channels.ini": the multi-graph keys read into the rows and the grid, or written from them. A file
    // that is no INI text changes nothing (the rows keep what they hold); Load returns the reason it was
    // refused (as IniFile::Refusal words it), empty when the file was read or is missing. Save writes over no refused
    // file: it returns false with `error`, and the reason it was refused in `refusal` (empty for every other outcome).
    QString LoadMultiChannels(const QString& fileName);
    bool SaveMultiChannels(const QString& fileName, QString* error = nullptr, QString* refusal = nullptr) const;

    // The panel was switched on: value columns by the open slots, the grid fitted, the snap cursor.
    void SwitchedOn(int openDriverCount);
    // "Value 2" shows with two or three open slots, "Value 3" with three.
    void ShowValueColumns(int openDriverCount);

    // Every checked lap of the slot drawn into the chart (the slot's curves replaced).
    void DrawAllChecked(int slot);
    // Clears, draws or finishes the chart for one slot and lap (the main window's draw sequence calls it).
    void DrawMultiGraph(int slot, int lap, bool clear, bool finish);
    // Moves the cursor to a sample position; with a tag in snap mode the grid shows the values there.
    void MultiSetCursor(int samplePosition, uint32_t tag);

    // The chart's mouse (chart pixels; the chart's signals end here, tests call them directly).
    void ChartMouseDown(Qt::MouseButton button, int x, int y);
    void ChartMouseMove(bool inChart, Qt::MouseButtons buttons, double x, double y);
    void ChartMouseEnter();
    void ChartRightClick(QPoint globalPos);

    // Mouse modes and the menus' entries.
    int MultiZoomMode() const { return m_ZoomMode; }
    void SetMultiZoomMode(int mode);
    // "Single channel": the mouse zooms and pans only the selected row's layer; otherwise every layer.
    void ShowMultiChannelCurves(bool all);
    bool SingleChannel() const;
    bool MultiGridX = false, MultiGridY = false, MultiZeroline = false;
    void SetGrid(bool x, bool y);

    // The grid's handlers, by grid row (1..21) and column (0..5).
    void GridClickCell(int row, int column);
    void GridDoubleClick(int row);
    void GridRightClickCell(int row, QPoint globalPos);
    void SetChannelChecked(int row, bool checked);
    void ToggleChannel(int row);
    void ShowYScale(int row);
    void HideChannel(int row);
    void ShowAllChannels();
    // A colour picked for a row's colour cell: the cell, the short name and the curves take it.
    void SelectColour(int row, const QColor& colour);
    // "Properties" on the row last right-clicked: the graph options' page filled, the dialog run.
    void Properties();
    // The row whose "Properties" last ran the graph options, 0 none; cleared once the dialog has ended.
    int PropertiesRow() const { return m_PropertiesRow; }
    void ClearPropertiesRow() { m_PropertiesRow = 0; }
    MultiScalePage& Page() { return m_Page; }
    // After the graph options ended with OK: the page's values go into the row whose "Properties" is showing.
    void TakeProperties();

    // The cursor: the sample it stands on and its mark (chart units of the selected row's layer).
    int MultiDataContainerIndex() const { return m_DataContainerIndex; }
    bool CursorMarkShown() const { return m_MarkPlaced; }
    QPointF CursorMark() const { return {m_MarkX, m_MarkY}; }
    // The grid's text at a grid row and column.
    QString CellText(int row, int column) const;
    // A slot was emptied: its curves go.
    void RemoveSlotItems(int slot);
    // Chart and grid colours of a colour scheme.
    void SetStyleColor(const QString& scheme);
    // The width of the grid's side of the splitter (pixels): as shown, or as it will be shown while hidden.
    int MultiLeftPanelWidth() const;
    void SetMultiLeftPanelWidth(int width);
    // The height of the bottom panel (pixels), kept for layouts while the panel stays hidden.
    int MultiBottomPanelHeight() const;
    void SetMultiBottomPanelHeight(int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildGrid();
    void BuildMenus();
    void FillGrid();
    void FitGrid();
    int NarrowColumnWidth(int col) const;
    void SelectRow(int row);
    void RedrawAll();
    void ApplyReadout(uint32_t tag);
    void SnapAt(QPointF pixel, bool move);
    void FreeAt(double x, double y);
    double Slot1Resolution() const;
    QTableWidgetItem* Cell(int row, int column) const;

    Session& m_Session;
    ViewManager& m_Manager;
    ViewHost& m_Host;
    MultiGraphHost& m_PanelHost;
    MultiChannelTable m_Rows;
    Chart* m_Chart = nullptr;
    MultiGraphDrawer* m_Drawer = nullptr;
    QSplitter* m_Splitter = nullptr;
    int m_LeftWidth = 0; // pixels: the grid side's width while the panel is hidden
    QWidget* m_BottomPanel = nullptr;
    QTableWidget* m_Grid = nullptr;
    ColourSelector* m_Selector = nullptr;
    QMenu* m_ChartMenu = nullptr;
    QMenu* m_GridMenu = nullptr;
    QAction* m_ModeActions[6] = {}; // by mode 1..5
    QAction* m_SingleAction = nullptr;
    QAction* m_GridXAction = nullptr;
    QAction* m_GridYAction = nullptr;
    QAction* m_ZerolineAction = nullptr;
    QAction* m_PropertiesAction = nullptr;
    QObject m_Subscriptions;
    MultiScalePage m_Page;
    int m_ZoomMode = 2;
    int m_MultiCol = 0;
    int m_MenuRow = 0; // the row the grid's menu was opened on
    int m_PropertiesRow = 0;
    int m_ColourRow = 0; // the row whose colour the palette edits
    int m_DataContainerIndex = 0; // sample of the cursor
    bool m_Filling = false; // the grid is being filled: its change handlers do nothing
    bool m_MarkPlaced = false;
    double m_MarkX = 0, m_MarkY = 0; // chart units of m_MarkLayer
    int m_MarkLayer = 1;
    QColor m_MarkColour = Qt::black;
};
