// The main window's laps panel: the three lap lists with their file labels, All, Clear and close buttons, and the pop-up menu.
#include "app/Localizer.h"
#include "app/MainForm.h"
#include "app/MainFormSlotsHost.h"
#include "model/text/Tr.h"
#include "platform/FileDialog.h"

#include "app/DriverSlots.h"
#include "app/LapListWidget.h"
#include "session/Session.h"

#include <QCursor>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// Adds a row of three columns, one per slot, to the panel's vertical layout; each column holds a
// grey file label, All, Clear and Close buttons, and the slot's lap list. The host's layout must
// be a QVBoxLayout, since the cast result is used without a check.
void TMainForm::BuildLapLists()
{
    QWidget* host = m_LapsPanel->widget();
    auto* outer = qobject_cast<QVBoxLayout*>(host->layout());
    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    LapLists& lists = m_DriverSlots->Laps();
    // Slots run from 1 to 3 and the arrays are indexed n - 1; each lambda captures n by value, so
    // every button acts on its own slot.
    for (int n = 1; n <= 3; ++n) {
        auto* columnWidget = new QWidget(host);
        m_LapListColumns[n - 1] = columnWidget;
        auto* column = new QVBoxLayout(columnWidget);
        column->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(NoFileText(), host);
        label->setObjectName(QStringLiteral("lblDriver%1Filename").arg(n));
        label->setProperty(Localizer::DataTextProperty, true); // the slot's file name
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color: #808080"));
        m_DriverFileLabels[n - 1] = label;
        column->addWidget(label);
        auto* buttons = new QHBoxLayout;
        auto* all = new QPushButton(QStringLiteral("All"), host);
        all->setObjectName(QStringLiteral("Driver%1AllBtn").arg(n));
        auto* clear = new QPushButton(Tr("Clear"), host);
        clear->setObjectName(QStringLiteral("Driver%1ClearBtn").arg(n));
        auto* close = new QPushButton(QStringLiteral("Close"), host);
        close->setObjectName(QStringLiteral("agbCloseDriver%1").arg(n));
        close->setEnabled(false);
        buttons->addWidget(all);
        buttons->addWidget(clear);
        buttons->addWidget(close);
        column->addLayout(buttons);
        auto* list = new LapListWidget(lists, n, host);
        m_LapListWidgets[n - 1] = list;
        // A stretch factor of 1 gives the list the column's spare height, below the label and
        // buttons.
        column->addWidget(list, 1);
        row->addWidget(columnWidget);
        connect(all, &QPushButton::clicked, this, [this, n] { m_DriverSlots->Laps().AllLaps(n); });
        connect(clear, &QPushButton::clicked, this, [this, n] { m_DriverSlots->Laps().ClearLaps(n); });
        connect(close, &QPushButton::clicked, this, [this, n] { CloseDriverCommand(n); });
    }
    // Only slot 1's column is shown at first.
    host->setMinimumWidth(LapsPanelWidth1);
    ShowLapListColumns(1);
}

// A count below 1 still shows column 1, because of max(1, count): a count of 2 shows columns 1 and
// 2 and hides 3. Columns not yet built are skipped.
void TMainForm::ShowLapListColumns(int count)
{
    for (int n = 1; n <= 3; ++n) {
        if (m_LapListColumns[n - 1])
            m_LapListColumns[n - 1]->setVisible(n <= std::max(1, count));
    }
}

// Builds the menu on the stack, parented to the slot's lap list. The actions may capture lists by
// reference because exec blocks until a choice is made or the menu is dismissed.
void TMainForm::SlotsHost::OpenLapsPopup(int slot)
{
    LapLists& lists = m_Form.Slots().Laps();
    QMenu menu(m_Form.LapList(slot));
    menu.setObjectName(QStringLiteral("LapsPopupMenu"));
    QMenu* current = menu.addMenu(Tr("Current Run"));
    current->addAction(Tr("Select All"), [&lists] { lists.SelectRun(true); });
    current->addAction(Tr("Clear"), [&lists] { lists.SelectRun(false); });
    QMenu* allRuns = menu.addMenu(Tr("All Runs"));
    allRuns->addAction(Tr("Select All"), [&lists] { lists.AllRunsPopup(true); });
    allRuns->addAction(Tr("Clear"), [&lists] { lists.AllRunsPopup(false); });
    QAction* reference = menu.addAction(Tr("Set Reference Lap"), [&lists] { lists.SetReferencePopup(); });
    // A reference lap can only be set from slot 1's list.
    reference->setEnabled(slot == 1);
    menu.exec(QCursor::pos());
    // The menu took the button's release: the press ends here, once the chosen command has run (the run
    // commands find their list by the press).
    lists.MouseUp(slot);
}
