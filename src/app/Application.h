// The program's application object: exceptions escaping event handlers reach one handler.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

// The message of an exception in flight: what() of a std::exception, else a fixed text.
QString ExceptionMessage(const std::exception_ptr& exception);

// Runs `deliver` (an event delivery); an exception escaping it is handed to `handler` with
// its message and the delivery counts as not handled. Exceptions from the handler itself
// are swallowed, so an error can never take the event loop down.
template <typename Deliver>
bool RunGuarded(Deliver&& deliver, const std::function<void(const QString&)>& handler)
{
    try {
        return deliver();
    } catch (...) {
        const QString message = ExceptionMessage(std::current_exception());
        try {
            if (handler)
                handler(message);
        } catch (...) {
        }
        return false;
    }
}

// Qt does not carry exceptions through its event loop, so they are caught where every
// event is delivered and passed to the handler the main window installs.
class TrelvikApplication : public QApplication
{
    Q_OBJECT
public:
    TrelvikApplication(int& argc, char** argv);

    // Installs the handler (the main window does so first thing); an empty one uninstalls.
    void SetExceptionHandler(std::function<void(const QString& message)> handler);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(const QString&)> m_ExceptionHandler;
};
