// The lap list control of one driver slot: draws the slot's lap-list model and passes mouse and keys to the rules.
#pragma once

#include <QListWidget>

class LapLists;

// The list's font size in pixels, its lines bold.
constexpr int LapListFontPixels = 11;

// A lap line as the list shows it: "LAP 12:  0:42:60" in the interface language, the reference lap marked in front.
QString LapLineShown(int lap, const QString& time, bool reference);

class LapListWidget : public QListWidget
{
    Q_OBJECT
public:
    LapListWidget(LapLists& lists, int slot, QWidget* parent = nullptr);
    // Draws the list's items again (after any change of items, checks or marks).
    void Refresh();
    int Slot() const { return m_Slot; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    LapLists& m_Lists;
    int m_Slot;
};
