// Keeps the splash from covering a dialog: the splash ends as soon as a modal window opens.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// While it lives, watches every window shown: a modal one (a question, a notice, a file dialog) makes the
// splash, which stays above all windows, go at once, so that the dialog can be seen and answered.
class SplashGuard : public QObject
{
public:
    explicit SplashGuard(QWidget* splash);
    ~SplashGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_Splash;
};
