// What every benchmark checks after its loop: that the work it times was done. A fixture the program refuses, an
// empty chart or a file that opened nothing would otherwise give a fast figure of nothing; it ends as an error
// instead, and ./bench.sh fails on it.
#pragma once

#include <QImage>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// TRELVIK_BENCH_HANG=<program name> ("bench_ini_file") makes that benchmark program hang here for ever, at its
// first benchmark's check: a way to see ./bench.sh end a program that runs past its time limit, and fail naming it.
inline void HangWhenAsked()
{
    const char* program = std::getenv("TRELVIK_BENCH_HANG");
    if (program && std::strcmp(program, program_invocation_short_name) == 0)
        for (;;)
            pause();
}

inline void RequireWork(benchmark::State& state, bool done, const char* what)
{
    HangWhenAsked();
    if (!done)
        state.SkipWithError(what);
}

// True when the picture shows more than one colour: something was drawn on its background.
inline bool Painted(const QImage& image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}
