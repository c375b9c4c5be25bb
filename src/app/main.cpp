// The trelvik program's entry point.
#include "app/Application.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    TrelvikApplication app(argc, argv);
    return RunProgram(app);
}
