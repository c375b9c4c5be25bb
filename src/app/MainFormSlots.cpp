// The main window's driver slots: the open, save and close commands, the driver bar, dropped files and the command line.
#include "app/MainForm.h"
#include "app/MainFormSlotsHost.h"
#include "model/text/Tr.h"
#include "platform/CommandNames.h"

#include "app/AppFolders.h"
#include "app/CommandIcons.h"
#include "app/DriverSlots.h"
#include "app/ElidingToolButton.h"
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
        m_OwnFileDialog = std::make_unique<QtFileDialog>(this, m_Context.dialog);
        m_Context.fileDialog = m_OwnFileDialog.get();
    }
    m_SlotsHost = std::make_unique<SlotsHost>(*this, *m_Pending);
    m_DriverSlots = std::make_unique<DriverSlots>(*m_Session, *m_Context.dialog, *m_StatusBar, *m_Context.fileDialog,
                                                  *m_SlotsHost, *m_SlotsHost);
    // The open dialog of a slot that never opened a file starts in the documents root.
    m_DriverSlots->SetDialogFolder(DocumentsRoot);

    CommandBar& bar = *m_Ribbon;
    // The open and save commands come from the command table; their shortcuts act wherever the focus is in the
    // window, whichever tab is shown.
    const struct
    {
        QLatin1StringView name;
        QKeyCombination key;
        std::function<void()> handler;
    } fileCommands[] = {
        {Cmd::OpenRefBarBtn, Qt::CTRL | Qt::Key_1, [this] { m_DriverSlots->OpenSlotCommand(1); }},
        {Cmd::OpenComp1BarBtn, Qt::CTRL | Qt::Key_2, [this] { m_DriverSlots->OpenSlotCommand(2); }},
        {Cmd::OpenComp2BarBtn, Qt::CTRL | Qt::Key_3, [this] { m_DriverSlots->OpenSlotCommand(3); }},
        {Cmd::SaveBarBtn, Qt::CTRL | Qt::Key_S, [this] { m_DriverSlots->Save(); }},
        {Cmd::SaveAsBarBtn, QKeyCombination(), [this] { m_DriverSlots->SaveAs(); }},
    };
    for (const auto& c : fileCommands) {
        bar.SetHandler(c.name, c.handler);
        QAction* action = bar.Action(c.name);
        if (action && c.key != QKeyCombination()) {
            action->setShortcut(QKeySequence(c.key));
            addAction(action);
        }
    }
    for (QLatin1StringView name : {Cmd::OpenRefBarBtn, Cmd::OpenComp1BarBtn, Cmd::OpenComp2BarBtn})
        bar.AddToQuickAccess(name);
    connect(&bar, &CommandBar::RecentFileChosen, this,
            [this](const QString& file) { m_DriverSlots->OpenFile(file, 1); });

    // The driver bar of the status bar: name, lap and best time per slot, and the close command of the highest slot.
    auto* layout = qobject_cast<QHBoxLayout*>(m_StatusBar->DriverPanel()->layout());
    for (int n = 1; n <= 3; ++n) {
        auto makeButton = [&](const QString& name, QToolButton* button) {
            button->setObjectName(name);
            button->setAutoRaise(true);
            button->setVisible(false);
            if (layout)
                layout->addWidget(button);
            return button;
        };
        // The name gives way first when the window is narrow: cut with "…", it keeps the rest of the bar in view.
        m_DriverNameButtons[n - 1] =
            makeButton(QStringLiteral("Driver%1NameBarBtn").arg(n), new ElidingToolButton(m_StatusBar->DriverPanel()));
        m_DriverNameButtons[n - 1]->setCheckable(true);
        // The slot's picture (images 132, 133 and 134) beside the driver's name.
        m_DriverNameButtons[n - 1]->setIcon(CommandIcon(QStringLiteral("Driver%1NameBarBtn").arg(n)));
        connect(m_DriverNameButtons[n - 1], &QToolButton::clicked, this, [this, n] { SelectDriverExecute(n); });
        m_DriverLapButtons[n - 1] =
            makeButton(QStringLiteral("Driver%1LapBarBtn").arg(n), new QToolButton(m_StatusBar->DriverPanel()));
        m_DriverBestButtons[n - 1] =
            makeButton(QStringLiteral("Driver%1BestBarBtn").arg(n), new QToolButton(m_StatusBar->DriverPanel()));
        const QString closeName = QStringLiteral("CloseDriver%1BarBtn").arg(n);
        CommandSpec close;
        close.name = closeName;
        close.caption = QStringLiteral("Close");
        close.hint = Tr("Close driver");
        close.visible = false;
        // The command catalog may already hold the command; the driver bar's button is made for it either way.
        QAction* action = bar.AddCommand(close);
        if (!action)
            action = bar.Action(closeName);
        if (action) {
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
            auto* closeButton =
                makeButton(closeName + QStringLiteral("Control"), new QToolButton(m_StatusBar->DriverPanel()));
            closeButton->setDefaultAction(action);
            // A tool button does not follow its action's visibility by itself: only the highest open slot's shows.
            closeButton->setVisible(action->isVisible());
            connect(action, &QAction::visibleChanged, closeButton,
                    [closeButton, action] { closeButton->setVisible(action->isVisible()); });
            addAction(action);
        }
        bar.SetHandler(closeName, [this, n] { CloseDriverCommand(n); });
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
