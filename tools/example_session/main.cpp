// Writes the example session's lap file sets into a folder and, when a second folder is named, the example
// circuit's track into it: make_example_session <folder> [<tracks folder>].
#include "ExampleSessionWriter.h"
#include "ExampleTrack.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The track's picture is drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 2 && args.size() != 3) {
        err << "usage: make_example_session <folder> [<tracks folder>]\n";
        return 2;
    }
    QString error;
    if (!WriteExampleSets(args[1], &error)) {
        err << error << "\n";
        return 1;
    }
    if (args.size() == 3 && !WriteExampleTrack(args[1], args[2], &error)) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
