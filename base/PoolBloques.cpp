#include "base/PoolBloques.h"

#include <sys/mman.h>

void* ReservarTramoGrande(std::size_t bytes) {
    void* tramo = ::operator new(bytes, std::align_val_t(bytes));
#ifdef MADV_HUGEPAGE
    ::madvise(tramo, bytes, MADV_HUGEPAGE); // advice only: without huge pages nothing changes
#endif
    return tramo;
}
