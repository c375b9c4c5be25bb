// ColourSelector: the pop-up colour palette of the channel set-up grid (automatic, 40 fixed colours, more colours).
#pragma once

#include <QColor>
#include <QFrame>

#include <functional>
#include <optional>

class ColourSelector : public QFrame
{
    Q_OBJECT
public:
    // The palette's fixed colours, entries 1..40.
    static constexpr int FixedColourCount = 40;
    static QColor FixedColour(int entry);
    // The colour "Automatic" (entry 0) stands for.
    static QColor AutomaticColour() { return Qt::black; }

    explicit ColourSelector(QWidget* parent = nullptr);

    QColor SelectedColor() const { return m_Selected; }
    void SetSelectedColor(const QColor& colour) { m_Selected = colour; }
    // The system colour dialog behind "More Colors..."; none when it was cancelled. Replaceable for tests.
    void SetMoreColoursDialog(std::function<std::optional<QColor>(const QColor&)> dialog);

    // Shows the palette below a point in global coordinates.
    void Popup(const QPoint& globalPos);

signals:
    // A colour was picked: a palette entry or the colour dialog's answer.
    void SelectColor(const QColor& colour);

private:
    void Pick(const QColor& colour);
    void MoreColours();

    QColor m_Selected = Qt::black;
    std::function<std::optional<QColor>(const QColor&)> m_MoreDialog;
};
