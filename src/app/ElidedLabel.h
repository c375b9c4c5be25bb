// A one-line label that cuts a text too long for its width with "…" and then shows the whole text as its tool tip.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Sets the whole text (what `text()` answers); the label shows as much of it as fits.
    void SetFullText(const QString& text);
    // The text as drawn: the whole text when it fits the label's width, else its start and "…".
    QString ShownText() const;
    // As narrow as "…": a long text never widens the window the label sits in.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateToolTip();
};
