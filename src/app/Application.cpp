// Event delivery that hands escaping exceptions to the program's exception handler.
#include "app/Application.h"
#include "model/text/Tr.h"

#include <QDebug>

#include <clocale>

QString ExceptionMessage(const std::exception_ptr& exception)
{
    try {
        if (exception)
            std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return Tr("Unknown exception");
}

TrelvikApplication::TrelvikApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The application object takes the user's locale for the C library; its decimal comma (German, Danish, Italian)
    // would reach every number a library writes with printf. Numbers are always written with a point.
    std::setlocale(LC_NUMERIC, "C");
}

void TrelvikApplication::SetExceptionHandler(std::function<void(const QString&)> handler)
{
    m_ExceptionHandler = std::move(handler);
}

bool TrelvikApplication::notify(QObject* receiver, QEvent* event)
{
    static const std::function<void(const QString&)> fallback = [](const QString& message) {
        qWarning().noquote() << "Unhandled exception:" << message;
    };
    return RunGuarded([&] { return QApplication::notify(receiver, event); },
                      m_ExceptionHandler ? m_ExceptionHandler : fallback);
}
