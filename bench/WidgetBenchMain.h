// The main of a benchmark program that times widgets or painting: a QApplication on the offscreen platform
// (unless the environment names another), then every benchmark of the program.
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

inline int RunWidgetBenchmarks(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
