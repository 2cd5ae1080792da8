#include "platform/heap_trim.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void returnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
