// The main window's keyboard shortcuts: layout keys (Ctrl+L then a digit), help (F1), the data information key I, and the
// keys that act on the graph window under the mouse (Ctrl panning, cursor steps, moving the highlighted lap).
#include "app/MainForm.h"
#include "platform/CommandNames.h"
#include "session/Session.h"

#include "app/AppFolders.h"
#include "app/MainFormTracks.h"
#include "app/StatusBar.h"
#include "model/text/Tr.h"
#include "platform/CommandBar.h"
#include "session/Session.h"
#include "views/GraphForm.h"
#include "views/ViewManager.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Keys of this window, its controls and the start-up windows pass the main window first, once per key: the
        // application offers a key to the focus widget and then to its parents, and only the first offer counts.
        auto* target = qobject_cast<QWidget*>(watched);
        const QWidget* focus = QApplication::focusWidget();
        const bool firstOffer = target && (target == focus || (!focus && target->isWindow()));
        if (target && target == QApplication::activePopupWidget()) {
            // An open menu takes the keys; of those only F1 (help on the entry under the mouse) is the window's.
            auto* key = static_cast<QKeyEvent*>(event);
            const QWidget* owner = target->parentWidget();
            if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_F1 && owner && owner->window() == this)
                FormKeyDown(key->key(), key->modifiers());
        } else if (firstOffer) {
            const QWidget* window = target->window();
            if (window == this || window->parentWidget() == this) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (event->type() == QEvent::KeyPress)
                    FormKeyDown(key->key(), key->modifiers());
                else if (!key->isAutoRepeat())
                    FormKeyUp(key->key(), key->modifiers());
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (JumpLayout) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            const int index = key - Qt::Key_0;
            if (index < m_LayoutCombo->count()) {
                m_LayoutCombo->setCurrentIndex(index);
                LayoutComboChange();
            }
            m_StatusBar->ClearStatusText();
        }
        JumpLayout = false;
    }
    if (key == Qt::Key_L && mods == Qt::ControlModifier) {
        JumpLayout = true;
        m_StatusBar->StatusBarStatusText(Tr("Now press 0..9 to select the layout"), 106, 3);
    }
    if (key == Qt::Key_F1 && mods == Qt::NoModifier)
        HelpUnderMouse();
    if (!m_Views)
        return;
    // Ctrl over the active graph window pans its chart until Ctrl is released.
    if (mods & Qt::ControlModifier)
        m_Views->StartCtrlPan();
    auto* graph = dynamic_cast<TGraphForm*>(m_Views->GraphUnderMouse());
    if (!graph)
        return;
    if (key == Qt::Key_I && mods == Qt::NoModifier && m_Windows.DataForm && !m_Ribbon->Down(Cmd::InfoToolBtn)
        && graph->ZoomMode() == 2)
        m_Windows.DataForm->show();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // The arrows step the cursor like the Alt wheel: one sample, ten with Alt; other modifiers act as on
        // the wheel.
        const int direction = key == Qt::Key_Left ? -1 : 1;
        if (mods == Qt::AltModifier)
            graph->ChartWheel(Qt::AltModifier, direction * 1200);
        else if (mods == Qt::NoModifier)
            graph->ChartWheel(Qt::AltModifier, direction * 120);
        else
            graph->ChartWheel(mods, direction * 120);
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && (mods == Qt::NoModifier || mods == Qt::ShiftModifier))
        graph->ChartWheel(Qt::NoModifier, key == Qt::Key_Up ? 120 : -120);
    const int highlighted = m_Session->Laps().HighLightDriver();
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && mods == (Qt::ShiftModifier | Qt::ControlModifier)
        && highlighted > 0) {
        // Moves the highlighted lap half a unit along X and redraws its slot.
        m_Session->SetGraphOffset(m_Session->GraphOffset() + (key == Qt::Key_Left ? -0.5 : 0.5));
        DrawAllChecked(highlighted);
    }
}

void TMainForm::HelpUnderMouse()
{
    // Help on the control of this program under the mouse: its topic is found, the menus are closed, and a
    // topic opens its page (a control without a topic opens nothing).
    const QPoint at = QCursor::pos();
    const QWidget* under = QApplication::widgetAt(at);
    if (!under)
        return;
    const QWidget* window = under->window();
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (window != this && owner != this)
        return;
    // A track window with a ribbon of its own: F1 looks up its commands there.
    const CommandBar* bar = m_Tracks ? m_Tracks->RibbonOf(window) : nullptr;
    int topic = HelpTopicAt(bar ? *bar : *m_Ribbon, at);
    // In a window of its own (the track windows) a control without a topic takes the window's.
    if (topic == 0 && window != this)
        topic = window->property("HelpContext").toInt();
    m_Ribbon->CloseMenus();
    for (int open = 0; open < 16 && QApplication::activePopupWidget(); ++open)
        QApplication::activePopupWidget()->close();
    if (topic != 0)
        ShowHelp(topic);
}

void TMainForm::ShowHelp(int topic)
{
    const QString page = HelpPageFile(HelpFolder, topic);
    if (!QFileInfo(page).isFile()) {
        m_StatusBar->StatusBarStatusText(Tr("The help pages are missing: %1").arg(page), 72, 5);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(page);
    const bool opened = m_Context.openUrl ? m_Context.openUrl(url) : QDesktopServices::openUrl(url);
    if (!opened)
        m_StatusBar->StatusBarStatusText(Tr("No browser could open the help pages: %1").arg(page), 72, 5);
}

void TMainForm::FormKeyUp(int key, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    if (m_Views)
        m_Views->EndCtrlPan();
    if (m_Windows.DataForm && m_Windows.DataForm->isVisible() && key == Qt::Key_I && !m_Ribbon->Down(Cmd::InfoToolBtn))
        m_Windows.DataForm->hide();
}
