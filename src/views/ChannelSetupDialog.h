// ChannelSetupDialog: the "Channel Setup" dialog, a grid over the live channel set-up with OK, Apply, Cancel, Defaults.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class ChannelSetup;
class ColourSelector;
class MessageDialog;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// What the dialog asks of the main window.
struct ChannelSetupActions
{
    // Reads "Channels.ini" for the current scheme and applies it to the whole program (commands, windows,
    // refresh message, redraw of every open slot).
    std::function<void()> GetChannels;
    // Applies the set-up as it stands to the open graph windows and redraws, without storing it.
    std::function<void()> Apply;
    // The colour scheme in force ("Blue", "Black", "Silver").
    std::function<QString()> Scheme;
    // "Channels.ini" in the settings folder, asked at each store.
    std::function<QString()> FileName;
};

class ChannelSetupDialog : public QDialog
{
    Q_OBJECT
public:
    // Grid columns.
    enum Column { ColName, ColEnable, ColShort, ColFrom, ColTo, ColDescription, ColWindowChannel, ColumnCount };

    // The grid edits `setup` directly, so that the views see an edit at once through "Apply".
    ChannelSetupDialog(ChannelSetup& setup, MessageDialog& dialog, ChannelSetupActions actions,
                       QWidget* parent = nullptr);
    ~ChannelSetupDialog() override;

    QTableWidget* ChannelsGrid() const { return m_Grid; }
    ColourSelector* ColorSelector() const { return m_Selector; }
    QPushButton* OkBtn() const { return m_OkBtn; }
    QPushButton* ApplyBtn() const { return m_ApplyBtn; }
    QPushButton* CancelBtn() const { return m_CancelBtn; }
    QPushButton* DefaultBtn() const { return m_DefaultBtn; }

    // Shows the set-up as it stands in the grid (after it was read or reset).
    void FillGrid();

    void OkBtnClick();
    void ApplyBtnClick();
    void CancelBtnClick();
    void DefaultBtnClick();
    // The first start of an installation: the defaults are put in place and stored as "OK" stores them, when
    // "Channels.ini" holds no channel yet (ChannelSetup::HoldsNoChannel); the user's own set-up is kept. Returns
    // whether the defaults were stored.
    bool StoreDefaults();

protected:
    // The columns are sized to their contents; a dialog too narrow for them grows so that none is cut off.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CellClicked(int line, int column);
    void ItemChanged(QTableWidgetItem* item);
    void SetCellColour(int line, int column, const QColor& colour);
    void ApplySchemeColours();
    void ResizeColumns();

    ChannelSetup& m_Setup;
    MessageDialog& m_Dialog;
    ChannelSetupActions m_Actions;
    QTableWidget* m_Grid = nullptr;
    ColourSelector* m_Selector = nullptr;
    QPushButton* m_DefaultBtn = nullptr;
    QPushButton* m_ApplyBtn = nullptr;
    QPushButton* m_CancelBtn = nullptr;
    QPushButton* m_OkBtn = nullptr;
    int m_Row = 0, m_Col = 0; // the last clicked cell, grid line and column (0: none)
    bool m_Filling = false; // the grid is being filled: change handlers do not write back
};
