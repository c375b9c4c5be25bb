// One memory pool for all threads (see MemoryPools.h).
#include "platform/MemoryPools.h"

#include <cstdlib> // defines __GLIBC__ on the C library that has the pools

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ShareOneMemoryPool()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}
