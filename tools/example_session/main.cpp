// Writes the example session's lap file sets into a folder: make_example_session <folder>.
#include "ExampleSessionWriter.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: make_example_session <folder>\n";
        return 2;
    }
    QString error;
    if (!WriteExampleSets(args[1], &error)) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
