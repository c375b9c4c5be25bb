// The splash window: the program's picture with two text lines, faded in at start and out when the main window is up.
#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

class TSplashForm : public QWidget
{
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // Raise the window's alpha from 0 to 255 (or lower it from 255 to 0) in steps of `step`.
    void FadeIn(double step);
    void FadeOut(double step);
    // Writes line 1 or 2 into the picture (an empty text only blanks the line); other line numbers draw nothing.
    void UpdateText(const QString& text, int lineNo);

    int Alpha() const { return m_Alpha; }
    const QImage& Picture() const { return m_Image; }

    // The alpha values a fade shows, in order: up from 0 (fadeIn) or down from 255, always ending at 255 or 0.
    static std::vector<int> FadeSteps(double step, bool fadeIn);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ShowAlpha(int alpha);

    QImage m_Image;
    int m_Alpha = 0;
};
