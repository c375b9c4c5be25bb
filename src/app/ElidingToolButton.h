// A tool button whose text is cut with "…" when it is narrower than the text: the driver bar's name buttons.
#pragma once

#include <QToolButton>

// A tool button with its picture beside its text that a layout may make narrower than its text: the text is then
// drawn cut with "…", so that the driver bar keeps its lap, best-lap and close controls in a narrow window rather
// than pushing them past the window's edge. Its narrowest is the picture and "…".
class ElidingToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ElidingToolButton(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as drawn: the whole text when the button is as wide as its text needs, else its start and "…".
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The width of `text` as the button draws it ("&&" is one "&").
    int TextWidth(const QString& text) const;
};
