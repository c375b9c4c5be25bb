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
    // The text as drawn, on one line (line breaks as blanks): the whole text when it fits the label's width, else
    // its start and "…".
    QString ShownText() const;
    // One line high, whatever line breaks the text holds; as wide as the shown text, at least as "…", so that a long
    // text never widens the window the label sits in.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateToolTip();
};
