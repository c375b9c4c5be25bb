// The main window's driver slots: the open, save and close commands, the driver bar, dropped files and the command line.
#include "app/MainForm.h"
#include "app/MainFormSlotsHost.h"

#include "app/AppFolders.h"
#include "app/DriverSlots.h"
#include "app/LapListWidget.h"
#include "app/StatusBar.h"
#include "platform/CommandBar.h"
#include "platform/FileDialog.h"

#include <QApplication>
#include <QColor>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

void TMainForm::BuildDriverSlots()
{
    if (!m_Context.fileDialog) {
        m_OwnFileDialog = std::make_unique<QtFileDialog>(this);
        m_Context.fileDialog = m_OwnFileDialog.get();
    }
    m_SlotsHost = std::make_unique<SlotsHost>(*this, *m_Pending);
    m_DriverSlots = std::make_unique<DriverSlots>(*m_Session, *m_Context.dialog, *m_StatusBar, *m_Context.fileDialog,
                                                  *m_SlotsHost, *m_SlotsHost);
    // The open dialog of a slot that never opened a file starts in the documents root.
    m_DriverSlots->SetDialogFolder(DocumentsRoot);

    CommandBar& bar = *m_Ribbon;
    auto addCommand = [&bar](const char* name, const char* tab, const char* group, const char* caption,
                             const char* hint, bool enabled, bool visible = true) {
        CommandSpec spec;
        spec.name = QLatin1String(name);
        spec.tab = QLatin1String(tab);
        spec.group = QLatin1String(group);
        spec.caption = QLatin1String(caption);
        spec.hint = QLatin1String(hint);
        spec.enabled = enabled;
        spec.visible = visible;
        return bar.AddCommand(spec);
    };
    struct OpenCommand
    {
        const char* name;
        const char* caption;
        int slot;
        Qt::Key key;
        bool enabled;
    };
    const OpenCommand openCommands[] = {{"OpenRefBarBtn", "Open Reference", 1, Qt::Key_1, true},
                                        {"OpenComp1BarBtn", "Open Compare #1", 2, Qt::Key_2, false},
                                        {"OpenComp2BarBtn", "Open Compare #2", 3, Qt::Key_3, false}};
    for (const OpenCommand& c : openCommands) {
        if (QAction* action = addCommand(c.name, "Home", "File", c.caption, "", c.enabled))
            action->setShortcut(QKeySequence(Qt::CTRL | c.key));
        const int slot = c.slot;
        bar.SetHandler(QLatin1String(c.name), [this, slot] { m_DriverSlots->OpenSlotCommand(slot); });
        bar.AddToQuickAccess(QLatin1String(c.name));
    }
    if (QAction* save = addCommand("SaveBarBtn", "Home", "File", "Save", "", false))
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    bar.SetHandler(QStringLiteral("SaveBarBtn"), [this] { m_DriverSlots->Save(); });
    addCommand("SaveAsBarBtn", "Home", "File", "Save as...", "", false);
    bar.SetHandler(QStringLiteral("SaveAsBarBtn"), [this] { m_DriverSlots->SaveAs(); });
    connect(&bar, &CommandBar::RecentFileChosen, this,
            [this](const QString& file) { m_DriverSlots->OpenFile(file, 1); });

    // The driver bar of the status bar: name, lap and best time per slot, and the close command of the highest slot.
    auto* layout = qobject_cast<QHBoxLayout*>(m_StatusBar->DriverPanel()->layout());
    for (int n = 1; n <= 3; ++n) {
        auto makeButton = [&](const QString& name) {
            auto* button = new QToolButton(m_StatusBar->DriverPanel());
            button->setObjectName(name);
            button->setAutoRaise(true);
            button->setVisible(false);
            if (layout)
                layout->addWidget(button);
            return button;
        };
        m_DriverNameButtons[n - 1] = makeButton(QStringLiteral("Driver%1NameBarBtn").arg(n));
        m_DriverNameButtons[n - 1]->setCheckable(true);
        connect(m_DriverNameButtons[n - 1], &QToolButton::clicked, this, [this, n] { m_DriverSlots->SelectDriver(n); });
        m_DriverLapButtons[n - 1] = makeButton(QStringLiteral("Driver%1LapBarBtn").arg(n));
        m_DriverBestButtons[n - 1] = makeButton(QStringLiteral("Driver%1BestBarBtn").arg(n));
        const QString closeName = QStringLiteral("CloseDriver%1BarBtn").arg(n);
        CommandSpec close;
        close.name = closeName;
        close.caption = QStringLiteral("Close");
        close.hint = QStringLiteral("Close driver");
        close.visible = false;
        // The command catalog may already hold the command; the driver bar's button is made for it either way.
        QAction* action = bar.AddCommand(close);
        if (!action)
            action = bar.Action(closeName);
        if (action) {
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
            auto* closeButton = makeButton(closeName + QStringLiteral("Control"));
            closeButton->setDefaultAction(action);
            // A tool button does not follow its action's visibility by itself: only the highest open slot's shows.
            closeButton->setVisible(action->isVisible());
            connect(action, &QAction::visibleChanged, closeButton,
                    [closeButton, action] { closeButton->setVisible(action->isVisible()); });
            addAction(action);
        }
        bar.SetHandler(closeName, [this, n] {
            if (m_Session->SlotOpen(n))
                m_DriverSlots->CloseDriverSlot(n);
        });
    }
    BuildLapLists();
}

void TMainForm::OpenCommandLineFiles()
{
    QStringList files;
    for (const TCommandLineFile& file : m_CommandLineFiles)
        files << file.FileName;
    m_DriverSlots->OpenCommandLineFiles(files);
}

void TMainForm::CloseDriverSlotsAtEnd()
{
    m_DriverSlots->CloseAll();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    event->acceptProposedAction();
    m_DriverSlots->AcceptFiles(files);
}
