// The trelvik program's entry point.
#include "app/Application.h"
#include "app/Startup.h"
#include "platform/MemoryPools.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ShareOneMemoryPool();
    TrelvikApplication app(argc, argv);
    return RunProgram(app);
}
