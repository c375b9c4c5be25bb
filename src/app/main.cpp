// The trelvik program's entry point.
#include <cstdio>

int main(int, char**)
{
    std::puts("Trelvik " TRELVIK_VERSION ": the main window is not built yet.\n"
              "This build holds the lap data model library; its tests run with ./test.sh.");
    return 0;
}
