// The main window's keyboard shortcuts: layout keys (Ctrl+L then a digit) and the data information key I.
#include "app/MainForm.h"

#include "app/StatusBar.h"
#include "platform/CommandBar.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Keys of this window, its controls and the start-up windows pass the main window first, once per key: the
        // application offers a key to the focus widget and then to its parents, and only the first offer counts.
        auto* target = qobject_cast<QWidget*>(watched);
        const QWidget* focus = QApplication::focusWidget();
        const bool firstOffer = target && (target == focus || (!focus && target->isWindow()));
        if (firstOffer) {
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
            if (index < m_LayoutCombo->count())
                m_LayoutCombo->setCurrentIndex(index);
            m_StatusBar->ClearStatusText();
        }
        JumpLayout = false;
    }
    if (key == Qt::Key_L && mods == Qt::ControlModifier) {
        JumpLayout = true;
        m_StatusBar->StatusBarStatusText(QStringLiteral("Now press 0..9 to select the layout"), 106, 3);
    }
    // Ctrl panning, the cursor keys and Shift+Ctrl moves act on the graph window under the mouse, and F1 on the
    // help of the control under the mouse; they join here with the graph windows and the help pages.
}

void TMainForm::FormKeyUp(int key, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    if (CtrlPan) {
        CtrlPan = false;
        PanActivatedGraph = 0;
    }
    if (m_Windows.DataForm && m_Windows.DataForm->isVisible() && key == Qt::Key_I
        && !m_Ribbon->Down(QStringLiteral("InfoToolBtn")))
        m_Windows.DataForm->hide();
}
