// The splash window: the program's picture with per-pixel alpha and two text lines, faded in at start and out
// when the main window is up; also the About display.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// The picture the program ships (a resource of the program).
inline const QString SplashPictureName = QStringLiteral(":/SPLASH");

// A picture as a 32-bit image with per-pixel alpha: every pixel cleared to transparent, the picture drawn over
// it at (0, 0) in its full size. A null image when the picture is missing, unreadable or has no size.
QImage LoadSplashPicture(const QString& name);

class TSplashForm : public QWidget
{
public:
    // Shows the picture centred on the screen at alpha 0. Without a picture the window has no size and is never
    // shown: the fades and the text lines then do nothing visible.
    explicit TSplashForm(const QString& pictureName = SplashPictureName, QWidget* parent = nullptr);
    ~TSplashForm() override;

    // Raise the window's alpha from 0 to 255 (or lower it from 255 to 0) in steps of `step`.
    void FadeIn(double step);
    void FadeOut(double step);
    // Writes line 1 or 2 into the picture (an empty text only blanks the line's box) and shows it at alpha 255;
    // other line numbers draw nothing. The text stands with the top of its line (the font's ascent) at the box's
    // top and is drawn whole, also where it is wider than its box; it stays until something is written over it.
    void UpdateText(const QString& text, int lineNo);

    int Alpha() const { return m_Alpha; }
    const QImage& Picture() const { return m_Image; }
    QString LineText(int lineNo) const { return lineNo == 1 || lineNo == 2 ? m_Lines[lineNo - 1] : QString(); }
    // A modal dialog came up while the splash was shown: the splash has gone for good, so that it never covers
    // a question the user must answer.
    bool Dismissed() const { return m_Dismissed; }
    // The beeps given: a press of any mouse button on the (disabled) window only beeps.
    int Beeps() const { return m_Beeps; }

    // The alpha values a fade shows, in order: up from 0 (fadeIn) or down from 255, always ending at 255 or 0.
    // Steps below 1 show every alpha level once; a step of 0 or less (or not a number) goes straight to the end.
    static std::vector<int> FadeSteps(double step, bool fadeIn);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowAlpha(int alpha);
    void Dismiss();

    QImage m_Image; // the picture with its text lines, premultiplied alpha
    QString m_Lines[2];
    int m_Alpha = 0; // 0..255
    bool m_Dismissed = false;
    int m_Beeps = 0;
};

// The About display: a splash of its own faded in with step 10, the version on line 1, then "3", "2" and "1" on
// line 2 for a second each (`sleep` blocks for the milliseconds given), line 2 emptied, faded out with step 10.
void ShowAboutSplash(const QString& version, const std::function<void(int ms)>& sleep,
                     const QString& pictureName = SplashPictureName);
