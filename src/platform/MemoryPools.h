// How the C library pools the memory of the program's threads.
#pragma once

// One memory pool for every thread. The drawing of a day of laps shares its work out to helper threads; with a pool
// of their own each would keep what it once held after it ended, so the program would grow by some megabytes with
// every thread. Call it first thing in main, before any thread starts.
void ShareOneMemoryPool();
