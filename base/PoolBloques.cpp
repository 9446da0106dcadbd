#include "base/PoolBloques.h"

#include <new>
#include <sys/mman.h>

void* ReservarTramoGrande(std::size_t bytes) {
    void* tramo = ::operator new(bytes, std::align_val_t(bytes));
#ifdef MADV_HUGEPAGE
    ::madvise(tramo, bytes, MADV_HUGEPAGE); // advice only: without huge pages nothing changes
#endif
    return tramo;
}

void* ReservarTramoDevolvible(std::size_t bytes) {
    void* tramo = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (tramo == MAP_FAILED) throw std::bad_alloc();
    return tramo;
}

void DevolverTramo(void* tramo, std::size_t bytes) noexcept {
    ::munmap(tramo, bytes);
}
